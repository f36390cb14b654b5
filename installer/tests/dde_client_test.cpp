// The DDE client class against a service started in this process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kqinstall/dde_client.h"
#include "program_waits.h"
#include "rt/dde.h"
#include "rt/ini.h"
#include "rt/thread.h"

namespace kq {
namespace {

// Each test gets a fresh temporary folder, which is both the current directory and
// LORVANE_DDE_DIR. That way KQDE.LOG and the in-process DDE service both live there and go away
// with it.
class DdeClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kq-dde-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, and a null result means no folder was made.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    ::setenv("LORVANE_DDE_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    // The old directory is restored before removal, so the process never sits in a deleted folder.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  // Reads a [Connect] key from the log in the current directory. "<absent>" marks a key that was
  // never logged.
  static std::string logged(const std::string& key) { return rt::GETINI("Connect", key, "<absent>", ".\\KQDE.LOG"); }

  std::filesystem::path folder_, previous_;
  DDELOGCLASS log_;
  // log_ is declared first, so it exists before client_ is given it.
  DDECLIENTCLASS client_{log_};
};

// With a program path, INIT sets the application name "ClarionWin", that program, a time-out of
// 100 and no topic. A Settings that sets only APP still ends with a time-out of 100.
TEST_F(DdeClientTest, InitTakesTheServiceProgramAndDefaultTimeOut) {
  client_.INIT("/opt/env/c60");
  EXPECT_EQ(client_.DDE.APP, "ClarionWin");
  EXPECT_EQ(client_.DDE.EXE, "/opt/env/c60");
  EXPECT_EQ(client_.DDE.TIMEOUT, 100);
  EXPECT_EQ(client_.DDE.TOPIC, nullptr);

  DDECLIENTCLASS::Settings settings;
  settings.APP = "Other";
  client_.INIT(settings);
  EXPECT_EQ(client_.DDE.APP, "Other");
  EXPECT_EQ(client_.DDE.TIMEOUT, 100);
}

TEST_F(DdeClientTest, ConnectWithATopicAndExecuteInBrackets) {
  rt::dde::Server server("Other");
  // The topic's trailing blanks are clipped, so the connection carries "System". The execute text
  // is clipped too and wrapped in brackets.
  const std::string topic = "System   ";
  DDECLIENTCLASS::Settings settings;
  settings.APP = "Other";
  settings.TOPIC = &topic;
  settings.TIMEOUT = 50;
  client_.INIT(settings);
  EXPECT_EQ(client_.CONNECT(), 1);
  EXPECT_EQ(rt::dde::timeout(), 50);
  EXPECT_EQ(client_.EXECUTE("Open(x)   "), 0);
  client_.KILL();
  // KILL leaves no channel.
  EXPECT_EQ(client_.CHANNEL, 0);
  const auto received = server.received();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].text, "System");
  EXPECT_EQ(received[1].text, "[Open(x)]");
  EXPECT_EQ(logged("App"), "Other");
  EXPECT_EQ(logged("Run Error"), "1");
}

// No service is named "Nobody", so no channel opens. EXECUTE returns kNoService without sending
// anything, and the log's FILE stays blank because nothing was logged.
TEST_F(DdeClientTest, WithoutAChannelNothingIsSentAndTheErrorIsReturned) {
  rt::dde::Server server("ClarionWin");
  DDECLIENTCLASS::Settings settings;
  settings.APP = "Nobody";
  client_.INIT(settings);
  client_.OPENCHANNEL();
  EXPECT_EQ(client_.CHANNEL, 0);
  EXPECT_EQ(client_.EXECUTE("x"), rt::dde::kNoService);
  EXPECT_TRUE(server.received().empty());
  EXPECT_TRUE(log_.FILE.blank());
}

TEST_F(DdeClientTest, UnstartableProgramLeavesItsErrorAndResult) {
  client_.INIT("/nonexistent/program");
  // A program that cannot be started gives RUNEXE's 252 and an error code of -4, the value
  // start_program returns when posix_spawn fails.
  EXPECT_EQ(client_.RUNEXE(), 252);
  EXPECT_EQ(client_.GETERRORCODE(), -4);
  EXPECT_FALSE(client_.GETERROR().empty());
  EXPECT_EQ(client_.CHANNEL, 0);
}

TEST_F(DdeClientTest, RunExeStartsAProgramWhosePathHoldsBlanks) {
  // The blank in the folder name must reach the program whole. The marker file written by the
  // script proves it ran.
  const auto program = folder_ / "my env" / "c60.sh";
  const auto marker = folder_ / "started";
  std::filesystem::create_directory(program.parent_path());
  std::ofstream(program) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  client_.INIT(program.string());
  EXPECT_EQ(client_.RUNEXE(), 0);
  EXPECT_TRUE(rt::test_waits::wait_for_change(folder_, [&] { return std::filesystem::exists(marker); }));
}

// CONNECT pauses a hundredth between its attempts on the scheduler's clock: the other threads run
// meanwhile, and on the virtual clock the 30 seconds pass in jumps. The scheduler looks at a
// waiting thread a few times for each pause; a CONNECT that kept giving way until the time had
// passed would have it look over and over.
TEST_F(DdeClientTest, ConnectGivesUpAfterThirtySecondsAndOtherThreadsRunMeanwhile) {
  // From here, rt::now and the pauses in CONNECT run on the virtual clock.
  const rt::VirtualClock clock;
  client_.INIT("/nonexistent/program");
  std::uint8_t channel = 99;
  std::chrono::steady_clock::duration took{}, jumped{};
  int other_turns = 0;
  int looks = 0;
  bool connecting = true;
  // Inside run_program, one started thread counts its turns, and another counts how often the
  // scheduler checks its wait condition, while CONNECT runs in the main thread.
  rt::run_program([&] {
    rt::START([&] {
      while (connecting) {  // cleared by the other thread
        rt::test_waits::let_clock_run(100);
        ++other_turns;
      }
    });
    rt::START([&] {
      rt::wait_until(
          [&] {
            ++looks;
            return !connecting;
          },
          "the end of CONNECT");
    });
    const auto start = rt::now();
    channel = client_.CONNECT();
    took = rt::now() - start;
    jumped = clock.skipped();
    // Clearing the flag ends both the counting loop and the wait.
    connecting = false;
  });
  EXPECT_EQ(channel, 0);
  // The give-up time lies between 30 and 31 seconds of clock time.
  EXPECT_GE(took, std::chrono::seconds(30));
  EXPECT_LT(took, std::chrono::seconds(31));
  // At least 30 turns show that the other thread kept running during CONNECT.
  EXPECT_GE(other_turns, 30);
  EXPECT_GT(jumped, std::chrono::steady_clock::duration::zero());
  const int pauses = 3000;  // 30 seconds in hundredths
  // This stays below 12,000 checks, four for each of the 3,000 pauses.
  EXPECT_LT(looks, 4 * pauses);
  EXPECT_EQ(logged("Before Run"), "ClarionWin");
  // Before giving up, CONNECT tried to start the program, and that failed with 252.
  EXPECT_EQ(logged("Run Error"), "252");
}

// A second LOG of a key replaces the first value. FILE is the relative ".\\KQDE.LOG", so after the
// move into "later" both writing and reading use the new folder.
TEST_F(DdeClientTest, LogKeepsOneValuePerKeyInTheCurrentDirectory) {
  log_.LOG("Connect", "Run Error", "252");
  log_.LOG("Connect", "Run Error", "1");
  EXPECT_EQ(log_.FILE, ".\\KQDE.LOG");
  EXPECT_EQ(logged("Run Error"), "1");
  std::filesystem::create_directory("later");
  std::filesystem::current_path("later");
  log_.LOG("Connect", "App", "ClarionWin");
  EXPECT_EQ(logged("App"), "ClarionWin");
}

}  // namespace
}  // namespace kq
