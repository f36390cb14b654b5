#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "rt/dde.h"

namespace rt::dde {
namespace {

using std::chrono::steady_clock;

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

TEST_F(DdeTest, SilentServerTimesOutWithinTheDdeTimeOut) {
  Handlers handlers;
  handlers.execute = [](int, std::string_view) {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    return Reply::accept();
  };
  Server server("Slow", handlers);
  const int channel = connect("Slow");
  ASSERT_NE(channel, 0);
  set_timeout(20);
  const auto start = steady_clock::now();
  EXPECT_FALSE(execute(channel, "wait"));
  EXPECT_EQ(error_code(), kTimeOut);
  EXPECT_LT(steady_clock::now() - start, std::chrono::milliseconds(500));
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

}  // namespace
}  // namespace rt::dde
