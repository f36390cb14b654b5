#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <future>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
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

// The ids of this process's threads.
std::set<std::string> thread_ids() {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ids.insert(entry.path().filename());
  return ids;
}

// What the kernel counts of a thread of this process: the times it waited (its voluntary context
// switches) and the processor time it used.
struct ThreadUse {
  long waits = 0;
  std::chrono::nanoseconds cpu{};
};

// Reads a thread's counts through files opened once, so that they can be read while the process
// has no descriptor left.
class ThreadCounts {
 public:
  explicit ThreadCounts(const std::string& id)
      : status_(open_task_file(id, "status")), schedstat_(open_task_file(id, "schedstat")) {}
  ~ThreadCounts() {
    ::close(status_);
    ::close(schedstat_);
  }
  ThreadCounts(const ThreadCounts&) = delete;
  ThreadCounts& operator=(const ThreadCounts&) = delete;

  ThreadUse read() const {
    ThreadUse use;
    const std::string status = contents(status_);
    const std::string_view key = "voluntary_ctxt_switches:";
    if (const std::size_t at = status.find(key); at != std::string::npos)
      use.waits = std::strtol(status.c_str() + at + key.size(), nullptr, 10);
    use.cpu = std::chrono::nanoseconds(std::strtoll(contents(schedstat_).c_str(), nullptr, 10));
    return use;
  }

 private:
  static int open_task_file(const std::string& id, const char* name) {
    return ::open(("/proc/self/task/" + id + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
  }
  static std::string contents(int fd) {
    char text[4096];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
  }

  int status_;
  int schedstat_;
};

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

TEST_F(DdeTest, NoServiceGivesChannelZeroQuickly) {
  const auto start = steady_clock::now();
  EXPECT_EQ(connect("Nobody"), 0);
  EXPECT_EQ(error_code(), kNoService);
  EXPECT_LT(steady_clock::now() - start, std::chrono::milliseconds(500));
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
  // A socket file left behind by a server that died.
  std::filesystem::create_directories(dir_);
  const auto stale = socket_path("Once");
  {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, stale.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
  }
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

TEST_F(DdeTest, RunningOutOfDescriptorsWaitsInsteadOfSpinning) {
  const std::set<std::string> others = thread_ids();
  Server server("Crowded");
  std::string server_thread;
  for (const std::string& id : thread_ids())
    if (!others.contains(id)) server_thread = id;
  ASSERT_FALSE(server_thread.empty());
  const ThreadCounts server_counts(server_thread);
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
  const int client = raw_connect(socket_path("Crowded"));  // the last descriptor: queued, not accepted

  // The server thread waits between its attempts to accept: it waits three times (each a pause
  // before it tries again), with little work in between.
  const ThreadUse before = server_counts.read();
  ThreadUse now = before;
  const auto give_up = steady_clock::now() + std::chrono::seconds(30);
  while (now.waits < before.waits + 3 && steady_clock::now() < give_up) {
    sched_yield();
    now = server_counts.read();
  }
  for (int fd : fillers) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &limit);
  ASSERT_GE(client, 0);
  ASSERT_GE(now.waits, before.waits + 3) << "the server never waited";
  EXPECT_LT(now.cpu - before.cpu, std::chrono::milliseconds(20));

  // Once descriptors are free again the waiting client is served.
  ASSERT_EQ(::send(client, "CONNECT\n", 8, MSG_NOSIGNAL), 8);
  EXPECT_EQ(read_bytes(client, 5), "OK 2\n");
  ::close(client);
  ::close(first);
}

}  // namespace
}  // namespace rt::dde
