#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <future>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "rt/dde.h"

namespace rt::dde {
namespace {

using std::chrono::steady_clock;

// A client socket of the test's own, blocking; -1 when it cannot connect.
int raw_connect(const std::filesystem::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  ::close(fd);
  return -1;
}

// Bytes read from a socket until count arrived or nothing came for two seconds.
std::string read_bytes(int fd, std::size_t count) {
  std::string data;
  char chunk[65536];
  pollfd p{fd, POLLIN, 0};
  while (data.size() < count && ::poll(&p, 1, 2000) == 1) {
    const ssize_t n = ::recv(fd, chunk, std::min(sizeof chunk, count - data.size()), 0);
    if (n <= 0) break;
    data.append(chunk, static_cast<std::size_t>(n));
  }
  return data;
}

// How many times the calling thread has waited: its voluntary context switches.
long times_this_thread_waited() {
  rusage use{};
  ::getrusage(RUSAGE_THREAD, &use);
  return use.ru_nvcsw;
}

// A socket file such as a server that died leaves: nobody listens at it.
void leave_stale_socket(const std::filesystem::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  ::close(fd);
}

// The attempts of the servers' threads to accept that failed for want of descriptors, each with
// the number of times its thread had waited before it (beyond the first 64 they are only counted).
// The servers call this program's accept4 in place of the C library's.
std::atomic<int> accepts_refused{0};
std::array<long, 64> waits_before_refusal{};

}  // namespace
}  // namespace rt::dde

extern "C" int accept4(int fd, sockaddr* address, socklen_t* length, int flags) {
  const int result = static_cast<int>(::syscall(SYS_accept4, fd, address, length, flags));
  if (result < 0 && (errno == EMFILE || errno == ENFILE)) {
    const int saved = errno;
    const int n = rt::dde::accepts_refused.load();
    if (n < static_cast<int>(rt::dde::waits_before_refusal.size()))
      rt::dde::waits_before_refusal[n] = rt::dde::times_this_thread_waited();
    rt::dde::accepts_refused.store(n + 1);
    errno = saved;
  }
  return result;
}

namespace rt::dde {
namespace {

// Each test gets its own service folder, whatever the environment says.
class DdeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("dde-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    ::setenv("LORVANE_DDE_DIR", dir_.c_str(), 1);
    set_timeout(100);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(DdeTest, SocketLivesInTheServiceFolderInLowerCase) {
  EXPECT_EQ(socket_path("ClarionWin"), dir_ / "clarionwin");
  for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_TRUE(socket_path(bad).empty()) << bad;
}

TEST_F(DdeTest, FieldEscapingRoundTrips) {
  const std::string field = "a\\b\nc [x] \\n";
  EXPECT_EQ(escape_field(field), "a\\\\b\\nc [x] \\\\n");
  EXPECT_EQ(unescape_field(escape_field(field)), field);
}

// Nobody listens at a missing socket, nor at one a dead server left: the call fails at once,
// without waiting for the time-out or anything else. (The first call of each is not counted: it
// may wait for the program's code to be read in.)
TEST_F(DdeTest, NoServiceGivesChannelZeroWithoutWaiting) {
  std::filesystem::create_directories(dir_);
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
  leave_stale_socket(socket_path("Stale"));
  for (const char* service : {"Nobody", "Stale"}) {
    connect(service);
    const long waits = times_this_thread_waited();
    const int channel = connect(service);
    EXPECT_EQ(times_this_thread_waited(), waits) << service;
    EXPECT_EQ(channel, 0) << service;
    EXPECT_EQ(error_code(), kNoService) << service;
  }
}

TEST_F(DdeTest, ExecuteArrivesUnchangedAndIsRecorded) {
  Server server("ClarionWin");
  const int channel = connect("ClarionWin");
  ASSERT_NE(channel, 0);
  const std::string command = "[RegisterTemplateChain(/t/my tpl.tpl,0)]";
  const std::string awkward = "two\nlines \\ and a backslash";
  EXPECT_TRUE(execute(channel, command));
  EXPECT_TRUE(execute(channel, awkward));
  EXPECT_EQ(error_code(), kNoError);
  close(channel);
  const std::vector<Received> expected{
      {Kind::Connect, 1, "", ""},
      {Kind::Execute, 1, command, ""},
      {Kind::Execute, 1, awkward, ""},
      {Kind::Close, 1, "", ""},
  };
  EXPECT_EQ(server.received(), expected);
}

TEST_F(DdeTest, PokeAndRequestUseTheServersItems) {
  Server server("Data", {});
  server.set_item("Greeting", "hello");
  const int channel = connect("data", "Topic One");
  ASSERT_NE(channel, 0);
  EXPECT_EQ(request(channel, "Greeting"), "hello");
  EXPECT_TRUE(poke(channel, "Note", "line 1\nline 2"));
  EXPECT_EQ(server.item("Note"), "line 1\nline 2");
  EXPECT_EQ(request(channel, "Note"), "line 1\nline 2");
  EXPECT_EQ(request(channel, "Missing"), std::nullopt);
  EXPECT_EQ(error_code(), kRefused);
  EXPECT_FALSE(poke(channel, "a=b", "x"));
  EXPECT_EQ(error_code(), kBadArgument);
  EXPECT_EQ(server.received().front(), (Received{Kind::Connect, 1, "Topic One", ""}));
  close(channel);
}

TEST_F(DdeTest, HandlersAnswerAndRefuse) {
  Handlers handlers;
  handlers.accept_topic = [](std::string_view topic) { return topic != "Secret"; };
  handlers.execute = [](int, std::string_view command) {
    return command == "bad" ? Reply::refuse(42, "not understood") : Reply::accept();
  };
  Server server("Picky", handlers);
  EXPECT_EQ(connect("Picky", "Secret"), 0);
  EXPECT_EQ(error_code(), kNoService);
  const int channel = connect("Picky", "Open");
  ASSERT_NE(channel, 0);
  EXPECT_FALSE(execute(channel, "bad"));
  EXPECT_EQ(error_code(), 42);
  EXPECT_EQ(error_text(), "not understood");
  EXPECT_TRUE(execute(channel, "good"));
  close(channel);
}

// A server may refuse with any code, also one the client uses for a lost conversation:
// the conversation is still open and answers the next call.
TEST_F(DdeTest, RefusalWithATransportCodeKeepsTheConversation) {
  Handlers handlers;
  handlers.execute = [](int, std::string_view command) {
    if (command == "late") return Reply::refuse(kTimeOut, "too late");
    if (command == "gone") return Reply::refuse(kChannelClosed, "not here");
    return Reply::accept();
  };
  Server server("Codes", handlers);
  const int channel = connect("Codes");
  ASSERT_NE(channel, 0);
  for (auto [command, code] : {std::pair{"late", kTimeOut}, {"gone", kChannelClosed}}) {
    EXPECT_FALSE(execute(channel, command));
    EXPECT_EQ(error_code(), code) << command;
    EXPECT_TRUE(execute(channel, "next")) << command;
  }
  close(channel);
  EXPECT_EQ(server.received().back().kind, Kind::Close);
}

TEST_F(DdeTest, ChannelsAreTheLowestFreeNumbersAndUnknownOnesFail) {
  Server server("Multi");
  const int first = connect("Multi");
  const int second = connect("Multi");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  close(first);
  EXPECT_EQ(connect("Multi"), 1);
  EXPECT_FALSE(execute(first + 10, "x"));
  EXPECT_EQ(error_code(), kInvalidChannel);
  close(1);
  close(2);
}

// The server answers only once the client has given up (or after ten seconds, should the client
// wait for ever), however slowly a loaded machine runs either.
TEST_F(DdeTest, SilentServerTimesOutWithinTheDdeTimeOut) {
  std::promise<void> given_up;
  Handlers handlers;
  handlers.execute = [answer = given_up.get_future().share()](int, std::string_view) {
    answer.wait_for(std::chrono::seconds(10));
    return Reply::accept();
  };
  Server server("Slow", handlers);
  const int channel = connect("Slow");
  ASSERT_NE(channel, 0);
  set_timeout(20);
  EXPECT_FALSE(execute(channel, "wait"));
  EXPECT_EQ(error_code(), kTimeOut);
  given_up.set_value();
  // The late answer must not be taken for the next call's.
  set_timeout(100);
  EXPECT_FALSE(execute(channel, "next"));
  EXPECT_EQ(error_code(), kChannelClosed);
  close(channel);
}

TEST_F(DdeTest, StoppedServerEndsTheConversation) {
  auto server = std::make_unique<Server>("Gone");
  const int channel = connect("Gone");
  ASSERT_NE(channel, 0);
  server.reset();
  EXPECT_FALSE(execute(channel, "x"));
  EXPECT_EQ(error_code(), kChannelClosed);
  close(channel);
  EXPECT_EQ(connect("Gone"), 0);
}

TEST_F(DdeTest, SecondServerOfOneNameIsRefusedButAStaleSocketIsReplaced) {
  {
    Server server("Once");
    EXPECT_THROW(Server("ONCE"), std::runtime_error);
  }
  std::filesystem::create_directories(dir_);
  leave_stale_socket(socket_path("Once"));
  Server again("Once");
  const int channel = connect("Once");
  EXPECT_NE(channel, 0);
  close(channel);
}

// Another user who made the service folder first could pose as any service in it.
TEST_F(DdeTest, AFolderOfAnotherUserOrOpenToOthersIsRefused) {
  std::filesystem::create_directories(dir_);
  ::chmod(dir_.c_str(), 0777);
  {
    Server server("Shared");  // a folder of the user's own is closed to others
    EXPECT_EQ(std::filesystem::status(dir_).permissions(), std::filesystem::perms::owner_all);
    ::chmod(dir_.c_str(), 0777);
    EXPECT_EQ(connect("Shared"), 0);
    EXPECT_EQ(error_code(), kNoService);
    EXPECT_NE(error_text().find("open to others"), std::string::npos) << error_text();
  }
  // Root owns every folder it makes: it gives one away; anyone else finds the root folder.
  std::filesystem::path foreign = "/";
  if (::geteuid() == 0) {
    foreign = dir_ / "foreign";
    std::filesystem::create_directories(foreign);
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
  }
  ::setenv("LORVANE_DDE_DIR", foreign.c_str(), 1);
  EXPECT_THROW(Server("Posing"), std::runtime_error);
  EXPECT_EQ(connect("Posing"), 0);
  EXPECT_EQ(error_code(), kNoService);
  EXPECT_NE(error_text().find("another user"), std::string::npos) << error_text();
}

// A socket another user's server left in a folder that was open to others is no service of ours,
// however it answers.
TEST_F(DdeTest, AServerOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can start a server as another user";
  std::filesystem::create_directories(dir_);
  ::chmod(dir_.c_str(), 0700);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket_path("Posing").c_str());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t server = ::fork();
  if (server == 0) {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::setresuid(65534, 65534, 65534) != 0 || ::listen(listener, 1) != 0)
      ::_exit(1);
    (void)!::write(ready[1], "x", 1);
    const int conversation = ::accept(listener, nullptr, nullptr);
    for (char c; ::read(conversation, &c, 1) == 1;)
      if (c == '\n') (void)!::write(conversation, "OK 1\n", 5);
    ::_exit(0);
  }
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(connect("Posing"), 0);
  EXPECT_EQ(error_code(), kNoService);
  EXPECT_NE(error_text().find("another user"), std::string::npos) << error_text();
  ::kill(server, SIGKILL);
  ::waitpid(server, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(DdeTest, AClientThatNeverReadsDoesNotStallTheOthers) {
  const std::string big(512 * 1024, 'x');  // more than the sockets between them hold
  std::promise<void> answering;
  Handlers handlers;
  handlers.request = [&big, &answering, first = true](int, std::string_view) mutable {
    if (std::exchange(first, false)) answering.set_value();
    return Reply::accept(big);
  };
  Server server("Busy", handlers);
  const int greedy = raw_connect(socket_path("Busy"));
  ASSERT_GE(greedy, 0);
  const std::string asks = "CONNECT\nREQUEST Big\nREQUEST Big\n";
  ASSERT_EQ(::send(greedy, asks.data(), asks.size(), MSG_NOSIGNAL), static_cast<ssize_t>(asks.size()));
  // The server is answering the first REQUEST.
  ASSERT_EQ(answering.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);

  const int channel = connect("Busy");
  ASSERT_NE(channel, 0) << error_text();
  EXPECT_TRUE(execute(channel, "meanwhile"));
  close(channel);

  const std::string answer = "OK " + big + "\n";
  EXPECT_EQ(read_bytes(greedy, 5 + 2 * answer.size()), "OK 1\n" + answer + answer);
  ::close(greedy);
}

// While the process has no descriptor left, the server's thread waits before each new attempt to
// accept instead of trying again at once, however slowly the machine runs.
TEST_F(DdeTest, RunningOutOfDescriptorsWaitsInsteadOfSpinning) {
  Server server("Crowded");
  // The server answers once before descriptors run out: its thread has started (a sanitizer
  // build checks the thread's start with descriptors of its own).
  const int first = raw_connect(socket_path("Crowded"));
  ASSERT_EQ(::send(first, "CONNECT\n", 8, MSG_NOSIGNAL), 8);
  ASSERT_EQ(read_bytes(first, 5), "OK 1\n");
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  const rlimit lowered{64, limit.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
  std::vector<int> fillers;
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fillers.push_back(fd);
  ::close(fillers.back());
  fillers.pop_back();
  accepts_refused = 0;
  const int client = raw_connect(socket_path("Crowded"));  // the last descriptor: queued, not accepted

  const int attempts = 3;
  const auto give_up = steady_clock::now() + std::chrono::seconds(30);
  while (accepts_refused.load() < attempts && steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (int fd : fillers) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &limit);
  ASSERT_GE(client, 0);
  ASSERT_GE(accepts_refused.load(), attempts) << "the server did not try to accept";
  for (int n = 1; n < attempts; ++n)
    EXPECT_GT(waits_before_refusal[n], waits_before_refusal[n - 1]) << "attempt " << n + 1;

  // Once descriptors are free again the waiting client is served.
  ASSERT_EQ(::send(client, "CONNECT\n", 8, MSG_NOSIGNAL), 8);
  EXPECT_EQ(read_bytes(client, 5), "OK 2\n");
  ::close(client);
  ::close(first);
}

}  // namespace
}  // namespace rt::dde
