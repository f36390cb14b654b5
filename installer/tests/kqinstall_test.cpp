// kqinstall run as installation scripts run it: headless, answers file, its own INI files,
// and a DDE service started in this process that records what it receives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "installation.h"
#include "kqinstall/kqinstall.h"
#include "program_waits.h"
#include "rt/dde.h"
#include "rt/ini.h"
#include "rt/thread.h"

namespace kq::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The running test's name, used to name its temporary installation.
std::string test_name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

class KqInstallTest : public ::testing::Test {
 protected:
  // Each test gets its own installation. LORVANE_DDE_DIR is also set in this process, so DDE
  // services started here share a folder with the spawned program. The configured program does not
  // exist, so a test cannot start an environment unless it configures a real one.
  KqInstallTest() : inst(test_name()) {
    ::setenv("LORVANE_DDE_DIR", inst.dde_dir().c_str(), 1);
    inst.configure((inst.env_root() / "missing-program").string());
  }

  std::string env_value(const std::string& section, const std::string& key) const {
    // Reads the environment's INI file. "<absent>" marks a missing key.
    return rt::GETINI(section, key, "<absent>", inst.env_ini().string());
  }
  // A line of the environment's INI file as written (values are read back without trailing blanks).
  bool env_ini_has_line(const std::string& line) const {
    // Prefixing a newline lets the file's first line match as well.
    return ("\n" + read_file(inst.env_ini())).find("\n" + line + "\n") != std::string::npos;
  }
  std::string log_value(const std::string& key) const {
    // KQDE.LOG is written in the work folder, because that is the program's current directory.
    return rt::GETINI("Connect", key, "<absent>", (inst.work_dir() / "KQDE.LOG").string());
  }

  Installation inst;
};

// ---- Finding the environment ----

TEST_F(KqInstallTest, MissingConfigurationStopsEveryVerb) {
  // Without KQCL60.ini and with nothing in WIN.INI, the verb stops with "Entry Not Found" and exit
  // code 1. The environment's INI file is never created.
  std::filesystem::remove(inst.kqcl_ini());
  const Outcome out = inst.run({"LIBSRC", "/lib"});
  EXPECT_EQ(out.exit_code, 1);
  EXPECT_THAT(out.boxes(), ElementsAre(HasSubstr(
      "caption=\"Entry Not Found\" text=\"[exclamation] The KQ Command Line program looks for Clarion information in "
      "the WIN.INI file.  Required information was not found.\"")));
  EXPECT_FALSE(std::filesystem::exists(inst.env_ini()));
}

TEST_F(KqInstallTest, RootWithoutProgramIsMissingConfiguration) {
  // A root with no program name under WIN.INI's [Clarion 6.0] still counts as missing.
  std::filesystem::remove(inst.kqcl_ini());
  rt::PUTINI("Clarion 6.0", "root", inst.root_text(), inst.win_ini().string());
  const Outcome out = inst.run({"CMD"});
  EXPECT_EQ(out.exit_code, 1);
  EXPECT_THAT(out.boxes(), ElementsAre(HasSubstr("caption=\"Entry Not Found\"")));
}

// Each choice is seen through LIBSRC, which writes into the environment's INI file and names it.
TEST_F(KqInstallTest, ConfigurationComesFromTheFirstPlaceThatHasIt) {
  // The section name holds two blanks before "Enterprise".
  const std::string enterprise = "Clarion 6.0  Enterprise Edition";
  std::filesystem::remove(inst.kqcl_ini());
  // Only WIN.INI's [Clarion 6.0] is set, pointing at /nowhere. The stop box names the INI file
  // built from that root, and the answer "Ignore" lets the run go on.
  rt::PUTINI("Clarion 6.0", "root", "/nowhere/", inst.win_ini().string());
  rt::PUTINI("Clarion 6.0", "exename", "/nowhere/c60.sh", inst.win_ini().string());

  // Third choice: WIN.INI [Clarion 6.0].
  Outcome out = inst.run({"LIBSRC", "third"}, {"Ignore"});
  EXPECT_THAT(out.boxes(), ElementsAre(HasSubstr("File: /nowhere/Bin\\\\C60ee.ini")));

  // Second choice: WIN.INI's enterprise section; the INI file is ROOT followed by Bin\C60ee.ini.
  rt::PUTINI(enterprise, "root", inst.root_text(), inst.win_ini().string());
  rt::PUTINI(enterprise, "exename", "c60.sh", inst.win_ini().string());
  out = inst.run({"LIBSRC", "second"}, {"Ignore"});
  EXPECT_EQ(out.exit_code, 0);
  // The path is stored upper-cased.
  EXPECT_EQ(env_value("Paths", "Libsrc"), "SECOND");

  // First choice: KQCL60.ini, with its own IniFile.
  const auto own_ini = inst.config_dir() / "own.ini";
  rt::PUTINI("Clarion", "root", inst.root_text(), inst.kqcl_ini().string());
  rt::PUTINI("Clarion", "ExeName", "c60.sh", inst.kqcl_ini().string());
  // IniFile in KQCL60.ini redirects the writes to own.ini, while the environment's INI file keeps
  // the earlier "SECOND".
  rt::PUTINI("Clarion", "IniFile", own_ini.string(), inst.kqcl_ini().string());
  out = inst.run({"LIBSRC", "first"}, {"Ignore"});
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_EQ(rt::GETINI("Paths", "Libsrc", "", own_ini.string()), "FIRST");
  EXPECT_EQ(env_value("Paths", "Libsrc"), "SECOND");
}

// ---- No parameters: the version-log window ----

TEST_F(KqInstallTest, BlanksOnlyOpenTheVersionLogWindow) {
  // Left by its close box (with updates off it would close by itself after three seconds, as a
  // test of the window shows), the window gives the last line back.
  write_file(inst.work_dir() / "KQCL60.ini", "[Status]\nOn=0\n");
  // The version log reads its settings from the KQCL60.ini in the work folder, as the FileName
  // check below shows. On=0 means updates were off at open.
  write_file(inst.work_dir() / "Version.kqi", "Version             EQUATE('1.00  0001')\n");
  // An argument of blanks only opens the window. The robot presses its close box, which runs
  // Cancel.
  const Outcome out = inst.run({"  "}, {}, "window \"WorkLog\"\nclose\n");
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_THAT(out.boxes(), IsEmpty());
  EXPECT_THAT(out.output, IsEmpty());
  // read_file turned the only line into "!Version" and Cancel's restore_last_line put "Version"
  // back, so the file ends as it began.
  EXPECT_EQ(read_file(inst.work_dir() / "Version.kqi"), "Version             EQUATE('1.00  0001')\n");
  // The blank FileName was replaced by the default and written back.
  EXPECT_EQ(rt::GETINI("Name", "FileName", "", (inst.work_dir() / "KQCL60.ini").string()), "Version.kqi");
}

// ---- CMD, about text, no output ----

TEST_F(KqInstallTest, CmdInAnyCaseShowsTheUsage) {
  // The verb is matched in any letter case, and the usage shows in one box with nothing on
  // standard output.
  const Outcome out = inst.run({"cMd"});
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_THAT(out.boxes(), ElementsAre(HasSubstr(
      "caption=\"KQInstall\" text=\"[information] Command Line Parameters are:||     REG TemplateToRegister|")));
  EXPECT_THAT(out.output, IsEmpty());
}

TEST_F(KqInstallTest, UnknownVerbShowsTheAboutTextAndFails) {
  // An unknown verb, HELP included, shows the about text and exits with 1.
  for (const char* verb : {"REGX", "HELP"}) {
    const Outcome out = inst.run({verb, "x.tpl"});
    EXPECT_EQ(out.exit_code, 1) << verb;
    EXPECT_THAT(out.boxes(), ElementsAre(HasSubstr("caption=\"KQInstall\" text=\"[information] The KQInstall is a \\\"Command Line\\\" Clarion 5 "
                                                   "Utility.")))
        << verb;
  }
}

// ---- USERMENU ----

TEST_F(KqInstallTest, UserMenuAddsTheEntryAndItsCommandLine) {
  // In the menu text '+' becomes a blank and '-' becomes '/'. The entry "display|AppRef" goes
  // under the first free number. The command line is the command, a blank, and the parameter with
  // '+' turned into blanks.
  const Outcome out = inst.run({"USERMENU", "MyApp", "Kestrum+Tools-Log", "/opt/x/log.sh", "-v+--all"});
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_THAT(out.boxes(), IsEmpty());
  EXPECT_EQ(env_value("User Menus", "1"), "Kestrum Tools/Log|MyApp");
  EXPECT_EQ(env_value("User Applications", "MyApp"), "/opt/x/log.sh -v --all");
}

TEST_F(KqInstallTest, UserMenuWithoutParmKeepsTheBlank) {
  ASSERT_EQ(inst.run({"USERMENU", "A", "M", "cmd"}).exit_code, 0);
  // Without a parameter, the command line still ends with a blank.
  EXPECT_TRUE(env_ini_has_line("A=cmd "));
}

TEST_F(KqInstallTest, UserMenuWithMissingParametersWritesNothing) {
  // Without a command line, the box lists what was found, and the environment's INI file is never
  // created.
  const Outcome out = inst.run({"USERMENU", "MyApp", "Menu"});
  EXPECT_EQ(out.exit_code, 1);
  EXPECT_THAT(out.boxes(), ElementsAre(HasSubstr(
      "caption=\"Incorrect Command Line\" text=\"[exclamation] Command line paramters are: AppRef MenuDisplay "
      "CommandLine [Parm].  Found were: |   AppRef: MyApp|   MenuDisplay: Menu|   CommandLine: |   "
      "Parm: \"")));
  EXPECT_FALSE(std::filesystem::exists(inst.env_ini()));
}

TEST_F(KqInstallTest, UserMenuSeesAnEqualEntryOnlyBeforeTheFirstBlankKey) {
  const std::string ini = inst.env_ini().string();
  // "MENU|MYAPP" at key 2 matches "Menu|MyApp" in another letter case. Nothing is written, not
  // even the command line.
  rt::PUTINI("User Menus", "1", "Other|X", ini);
  rt::PUTINI("User Menus", "2", "MENU|MYAPP", ini);
  Outcome out = inst.run({"USERMENU", "MyApp", "Menu", "cmd"});
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_EQ(env_value("User Menus", "3"), "<absent>");
  EXPECT_EQ(env_value("User Applications", "MyApp"), "<absent>");

  // Behind a blank key the equal entry is not seen: a second copy goes under the blank key.
  rt::PUTINI("User Menus", "2", "", ini);
  rt::PUTINI("User Menus", "3", "Menu|MyApp", ini);
  out = inst.run({"USERMENU", "MyApp", "Menu", "cmd"});
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_EQ(env_value("User Menus", "2"), "Menu|MyApp");
  EXPECT_TRUE(env_ini_has_line("MyApp=cmd "));
}

TEST_F(KqInstallTest, UserMenuWithAFullListWritesOnlyTheCommandLine) {
  const std::string ini = inst.env_ini().string();
  std::string content = "[User Menus]\n";
  // With keys 1 to 100 filled there is no room. The command line is still written, no menu entry
  // is added, and the run exits with 1.
  for (int i = 1; i <= 100; ++i) content += std::to_string(i) + "=Entry " + std::to_string(i) + "|E\n";
  write_file(ini, content);
  const Outcome out = inst.run({"USERMENU", "MyApp", "Menu", "cmd"});
  EXPECT_EQ(out.exit_code, 1);
  EXPECT_TRUE(env_ini_has_line("MyApp=cmd "));
  EXPECT_EQ(env_value("User Menus", "101"), "<absent>");
  EXPECT_EQ(read_file(ini).find("Menu|MyApp"), std::string::npos);
}

// ---- INCLUDE ----

TEST_F(KqInstallTest, IncludeAppendsTheLineOnlyWhereItIsMissing) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  // The include line the verb appends when it is missing.
  const std::string line = "#INCLUDE('kq.tpw')\n";
  const std::vector<Case> cases = {
      {"last line not blank: an empty line first", "#TEMPLATE(X)\n", "#TEMPLATE(X)\n\n" + line},
      {"last line blank", "#TEMPLATE(X)\n   \n", "#TEMPLATE(X)\n   \n" + line},
      {"empty file", "", line},
      {"already there inside a longer line", "a\n  #INCLUDE('kq.tpw') ! x\nb\n", "a\n  #INCLUDE('kq.tpw') ! x\nb\n"},
      {"other letter case is another line", "#include('kq.tpw')\n", "#include('kq.tpw')\n\n" + line},
  };
  // Each case starts from its own file content.
  for (const Case& c : cases) {
    write_file(inst.work_dir() / "main.tpl", c.before);
    const Outcome out = inst.run({"INCLUDE", "main.tpl", "kq.tpw"});
    EXPECT_EQ(out.exit_code, 0) << c.name;
    EXPECT_EQ(read_file(inst.work_dir() / "main.tpl"), c.after) << c.name;
    EXPECT_THAT(out.boxes(), IsEmpty()) << c.name;
  }
}

TEST_F(KqInstallTest, IncludeFindsATemplateWhoseNameHoldsAccentedLetters) {
  write_file(inst.work_dir() / "Modèle.tpl", "#TEMPLATE(X)\n");
  // The name differs in letter case, accented letter included, from the file on disk, and the file
  // is still found.
  const Outcome out = inst.run({"INCLUDE", "MODÈLE.TPL", "kq.tpw"});  // the shell gives UTF-8
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_EQ(read_file(inst.work_dir() / "Modèle.tpl"), "#TEMPLATE(X)\n\n#INCLUDE('kq.tpw')\n");
  EXPECT_THAT(out.boxes(), IsEmpty());
}

TEST_F(KqInstallTest, IncludeWithoutItsNamesOrFileDoesNothingAndFails) {
  write_file(inst.work_dir() / "main.tpl", "x\n");
  // A missing name or a missing template file gives exit code 1 with no box.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"INCLUDE", "main.tpl"}, {"INCLUDE"}, {"INCLUDE", "absent.tpl", "kq.tpw"}}) {
    const Outcome out = inst.run(args);
    EXPECT_EQ(out.exit_code, 1) << args.size();
    EXPECT_THAT(out.boxes(), IsEmpty());
  }
  EXPECT_EQ(read_file(inst.work_dir() / "main.tpl"), "x\n");
  // A missing template file is not created.
  EXPECT_FALSE(std::filesystem::exists(inst.work_dir() / "absent.tpl"));
}

// ---- LIBSRC ----

TEST_F(KqInstallTest, LibSrcWritesThePathThenAsksToGoOn) {
  // The path is stored upper-cased, while the stop box shows it as given. "Ignore" goes on, and
  // exit code 0 follows.
  const Outcome ignored = inst.run({"LIBSRC", "/src/abc lib"}, {"Ignore"});
  EXPECT_EQ(ignored.exit_code, 0);
  EXPECT_EQ(env_value("Paths", "Libsrc"), "/SRC/ABC LIB");
  EXPECT_THAT(ignored.boxes(), ElementsAre(HasSubstr(
      "STOP caption=\"Stop\" text=\"[stop] PUTINI PATH: /src/abc lib File: " + inst.root_text() + "Bin\\\\C60ee.ini\"")));

  // Abort ends the program at once; the path is already written.
  const Outcome aborted = inst.run({"LIBSRC", "/src/other"}, {"Abort"});
  // "Abort" ends the run with exit code 1, after the path has been written.
  EXPECT_EQ(aborted.exit_code, 1);  // STOP's Abort
  EXPECT_EQ(env_value("Paths", "Libsrc"), "/SRC/OTHER");
}

TEST_F(KqInstallTest, LibSrcStartsTheEnvironmentOnlyForAThirdParameter) {
  const auto marker = inst.work_dir() / "started";
  // The blank in "Program Files" must reach the program whole.
  const auto program = inst.env_root() / "Program Files" / "c60.sh";  // a blank in the path
  std::filesystem::create_directory(program.parent_path());
  // Each start of the environment adds a line to the marker.
  write_file(program, "#!/bin/sh\necho started >>'" + marker.string() + "'\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  inst.configure(program.string());

  // Only the run with a third parameter starts the environment, which leaves exactly one line in
  // the marker.
  EXPECT_EQ(inst.run({"LIBSRC", "/lib"}, {"Ignore"}).exit_code, 0);
  EXPECT_EQ(inst.run({"LIBSRC", "/lib", "run"}, {"Ignore"}).exit_code, 0);
  EXPECT_TRUE(rt::test_waits::wait_for_change(inst.work_dir(), [&] { return read_file(marker) == "started\n"; }))
      << "started once, by the second run: " << read_file(marker);
}

TEST_F(KqInstallTest, LibSrcWithoutPathSaysSo) {
  // A lower-case verb with no path shows the "Set ABC Library Directory" box and exits with 1.
  const Outcome out = inst.run({"libsrc"});
  EXPECT_EQ(out.exit_code, 1);
  EXPECT_THAT(out.boxes(), ElementsAre(HasSubstr(
      "caption=\"Set ABC Library Directory\" text=\"[exclamation] File parameter missing from command line\"")));
}

// ---- REG ----

class RegTest : public KqInstallTest {
 protected:
  // The template name holds a blank, and it reaches the service unquoted.
  RegTest() { write_file(inst.work_dir() / "my tpl.tpl", "#TEMPLATE(Mine)\n"); }
};

TEST_F(RegTest, RegistersTheTemplateWithTheRunningEnvironment) {
  // AutoPick is "off" while the execute is handled, and "maybe" is restored afterwards.
  rt::PUTINI("Environment", "AutoPick", "maybe", inst.env_ini().string());
  std::string auto_pick_during_call;
  rt::dde::Handlers handlers;
  handlers.execute = [&](int, std::string_view) {
    auto_pick_during_call = env_value("Environment", "AutoPick");
    return rt::dde::Reply::accept();
  };
  rt::dde::Server environment("ClarionWin", handlers);

  const Outcome out = inst.run({"reg", "my tpl.tpl"});
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_THAT(out.boxes(), IsEmpty());
  using rt::dde::Kind;
  // One connection, one execute of the bracketed RegisterTemplateChain with ",0", and one close.
  const std::vector<rt::dde::Received> expected = {
      {Kind::Connect, 1, "", ""},
      {Kind::Execute, 1, "[RegisterTemplateChain(my tpl.tpl,0)]", ""},
      {Kind::Close, 1, "", ""},
  };
  EXPECT_EQ(environment.received(), expected);
  EXPECT_EQ(auto_pick_during_call, "off");
  EXPECT_EQ(env_value("Environment", "AutoPick"), "maybe");
  EXPECT_EQ(log_value("App"), "ClarionWin");
  EXPECT_EQ(log_value("Before Open Channel"), "ClarionWin");
  // The service answered at once, so the program was never started and "Before Run" was never
  // logged.
  EXPECT_EQ(log_value("Before Run"), "<absent>");
  EXPECT_EQ(log_value("Run Error"), "1");
}

TEST_F(RegTest, NamesWithLeadingBlanksAndQuotesAreFoundAndSentAsTheyAre) {
  rt::dde::Server environment("ClarionWin");
  // Leading blanks and quotes stay in the name. received.end()[-2] is the execute, just before the
  // close.
  for (const std::string name : {" lead.tpl", "\"quoted.tpl", "a \"b\" c.tpl", "end\""}) {
    write_file(inst.work_dir() / name, "");
    const Outcome out = inst.run({"REG", name});
    EXPECT_EQ(out.exit_code, 0) << name;
    EXPECT_THAT(out.boxes(), IsEmpty()) << name;
    const std::vector<rt::dde::Received> received = environment.received();
    ASSERT_GE(received.size(), 2u) << name;
    EXPECT_EQ(received.end()[-2].text, "[RegisterTemplateChain(" + name + ",0)]");
  }
}

TEST_F(RegTest, ALineTooLongToReadWholeIsRefused) {
  // The file named by the first 250 characters exists, so the refusal comes from the 300-character
  // length alone.
  const std::string long_name(300, 'x');
  write_file(inst.work_dir() / long_name.substr(0, 250), "");
  rt::dde::Server environment("ClarionWin");
  const Outcome out = inst.run({"REG", long_name});
  EXPECT_EQ(out.exit_code, 1);
  EXPECT_THAT(out.boxes(), ElementsAre(HasSubstr(
      "caption=\"KQ Install Error\" text=\"[exclamation] The command line is longer than 254 characters")));
  // Nothing is sent to the service.
  EXPECT_THAT(environment.received(), IsEmpty());
}

TEST_F(RegTest, AutoPickAbsentBeforeIsWrittenOnAfterwards) {
  write_file(inst.work_dir() / "plain.tpl", "");
  rt::dde::Server environment("ClarionWin");
  // With AutoPick absent beforehand, it reads "on" afterwards.
  EXPECT_EQ(inst.run({"REG", "plain.tpl"}).exit_code, 0);
  EXPECT_EQ(environment.received().at(1).text, "[RegisterTemplateChain(plain.tpl,0)]");
  EXPECT_EQ(env_value("Environment", "AutoPick"), "on");
}

TEST_F(RegTest, RefusedRegistrationFails) {
  rt::dde::Handlers handlers;
  // A service that refuses the execute makes the run exit with 1.
  handlers.execute = [](int, std::string_view) { return rt::dde::Reply::refuse(1, "no such template"); };
  rt::dde::Server environment("ClarionWin", handlers);
  EXPECT_EQ(inst.run({"REG", "my tpl.tpl"}).exit_code, 1);
}

TEST_F(RegTest, BadTemplateArgumentsSendNothing) {
  // A name holding "]" and "[" is refused before anything is sent.
  write_file(inst.work_dir() / "x]+[Quit()", "");
  struct Case {
    std::vector<std::string> args;
    std::string box;
  };
  const std::vector<Case> cases = {
      {{"REG"}, "caption=\"KQ Install Error\" text=\"[exclamation] Command line must include a template name as the second parameter.\""},
      {{"REG", "absent.tpl"}, "caption=\"Register Error\" text=\"[exclamation] Template file does not exist.\""},
      {{"REG", "x]+[Quit()"}, "caption=\"Register Error\" text=\"[exclamation] A template name cannot hold"},
  };
  rt::dde::Server environment("ClarionWin");
  for (const Case& c : cases) {
    const Outcome out = inst.run(c.args);
    EXPECT_EQ(out.exit_code, 1) << c.box;
    EXPECT_THAT(out.boxes(), ElementsAre(HasSubstr(c.box)));
  }
  // No case reaches the service, writes the environment's INI file or starts a log.
  EXPECT_THAT(environment.received(), IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(inst.env_ini()));
  EXPECT_FALSE(std::filesystem::exists(inst.work_dir() / "KQDE.LOG"));
}

TEST_F(RegTest, StartsTheEnvironmentWhenNobodyAnswers) {
  const auto marker = inst.work_dir() / "started";
  const auto program = inst.env_root() / "c60.sh";
  write_file(program, "#!/bin/sh\ntouch '" + marker.string() + "'\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  inst.configure(program.string());
  // The environment comes up once kqinstall has started it, however long kqinstall took to ask.
  std::unique_ptr<rt::dde::Server> environment;
  std::atomic<bool> ended = false;
  // The starter waits until kqinstall's started program leaves the marker, then starts the service
  // that a later CONNECT attempt finds. ended and the "ended" file wake the starter if kqinstall
  // never starts the program.
  std::thread starter([&] {
    rt::test_waits::wait_for_change(inst.work_dir(), [&] { return ended || std::filesystem::exists(marker); });
    if (!ended) environment = std::make_unique<rt::dde::Server>("ClarionWin");
  });
  const Outcome out = inst.run({"REG", "my tpl.tpl"});
  ended = true;
  write_file(inst.work_dir() / "ended", "");  // news for the starter, still waiting if kqinstall never started it
  starter.join();
  EXPECT_EQ(out.exit_code, 0);
  // No service answered at first, so the program was started before a connection was made.
  EXPECT_EQ(log_value("Before Run"), "ClarionWin");
  EXPECT_EQ(log_value("Run Error"), "1");
  ASSERT_TRUE(environment) << "kqinstall never started the environment";
  // A connection the environment answered too late for kqinstall's time-out comes before it.
  EXPECT_THAT(environment->received(),
              Contains(AllOf(Field(&rt::dde::Received::kind, rt::dde::Kind::Execute),
                             Field(&rt::dde::Received::text, "[RegisterTemplateChain(my tpl.tpl,0)]"))));
}

// In this process, on the scheduler's virtual clock: the 30 seconds pass at once.
TEST_F(RegTest, GivesUpAfterThirtySecondsWhenTheProgramCannotStart) {
  // KQInstall runs in this process, so the current directory and the LORVANE_ variables are set
  // here rather than by run.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(inst.work_dir());
  ::setenv("LORVANE_WININI", inst.win_ini().c_str(), 1);
  ::setenv("LORVANE_DISPLAY", "headless", 1);
  const rt::VirtualClock clock;
  bool registered = true;
  std::chrono::steady_clock::duration took{};
  rt::run_program([&] {
    const auto start = rt::now();
    // The quoted name is passed in a single command-line text.
    registered = KQInstall("REG \"my tpl.tpl\"");
    took = rt::now() - start;
  });
  std::filesystem::current_path(previous);
  EXPECT_FALSE(registered);
  EXPECT_EQ(log_value("App"), "ClarionWin");
  EXPECT_EQ(log_value("Before Run"), "ClarionWin");
  // Starting the program failed with 252, and CONNECT gave up after 30 seconds of virtual time.
  EXPECT_EQ(log_value("Run Error"), "252");
  EXPECT_GE(took, std::chrono::seconds(30));
  EXPECT_LT(took, std::chrono::seconds(31));
  // AutoPick reads "on" after the failed registration too.
  EXPECT_EQ(env_value("Environment", "AutoPick"), "on");
}

}  // namespace
}  // namespace kq::testing
