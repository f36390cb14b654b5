/*
 * Checks the runtime's program calls: RUN starting a program without a shell, COMMAND rebuilding
 * and splitting the line given to set_command_line, DIRECTORY listing a folder by mask and
 * attributes, and HELP doing nothing without a help file. RUN returns without waiting for the
 * program, so each RUN test waits on the file system for the file the program makes instead of
 * sleeping. The tests create files and folders in the current folder. set_command_line replaces
 * the line COMMAND reads, so each Command test sets its own line first.
 */
#include "rt/programs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rt/codepage.h"
#include "rt/command_words.h"
#include "rt/errors.h"
#include "rt/system_target.h"
#include "rt/ui_equates.h"
#include "program_waits.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// A program started without waiting for it makes the file: the file system tells of it.
bool appears_within_seconds(const fs::path& p, int seconds) {
  // absolute() is needed because a bare name such as "two words.txt" has an empty parent_path; the
  // folder that will hold the file is watched, and fs::exists is checked again on each change for
  // at most `seconds`.
  return test_waits::wait_for_change(fs::absolute(p).parent_path(), [&] { return fs::exists(p); }, seconds);
}

TEST(Run, StartsWithoutAShellAndKeepsQuotedWordsTogether) {
  // A file left by an earlier run would let the check below pass without this RUN doing anything.
  fs::remove("two words.txt");
  // The quoted part reaches touch as one argument, so a single file with a space in its name is
  // made, not "two" and "words.txt".
  EXPECT_EQ(RUN(R"(touch "two words.txt")"), 0);
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_TRUE(appears_within_seconds("two words.txt", 30));
  // Two quotes inside a quoted part stand for one.
  EXPECT_EQ(RUN(R"(touch "say ""hi"".txt")"), 0);
  EXPECT_TRUE(appears_within_seconds(R"(say "hi".txt)", 30));
  // Shell syntax is not interpreted: ';' is just one more file for touch.
  EXPECT_EQ(RUN("touch ; second-word"), 0);
  EXPECT_TRUE(appears_within_seconds(";", 30));
  EXPECT_TRUE(appears_within_seconds("second-word", 30));
}

TEST(Run, WordsAreAnsiAndAProgramInAFolderIsFoundWhateverItsCase) {
  fs::create_directories("Bin");
  std::ofstream("Bin/Make-Note") << "#!/bin/sh\ntouch \"$1\"\n";
  // owner_all makes the script executable, so its "#!/bin/sh" line can start it.
  fs::permissions("Bin/Make-Note", fs::perms::owner_all);
  // The path uses backslashes and another case ("BIN", "make-note") than the files on disk; the
  // argument is built in the ANSI code page and must arrive as the UTF-8 name "note-é.txt".
  EXPECT_EQ(RUN(".\\BIN\\make-note note-" + ansi_char(U'é') + ".txt"), 0) << ERROR();
  EXPECT_TRUE(appears_within_seconds("note-é.txt", 30));
}

TEST(Run, ProgramThatCannotStart) {
  // A program that cannot start gives -4 with NoFile as the error code and some error text; a line
  // of blanks also gives -4.
  EXPECT_EQ(RUN("no-such-program-here --flag"), -4);
  EXPECT_EQ(ERRORCODE(), err::NoFile);
  EXPECT_FALSE(ERROR().empty());
  EXPECT_EQ(RUN("   "), -4);
}

TEST(Command, RebuildsTheLineAndGivesSingleArguments) {
  // argv[0] is the program and is left out of COMMAND(""); the argument with spaces is put back in
  // quotes.
  const char* argv[] = {"kqinstall", "REG", "/opt/My Templates/kq.tpl", "x"};
  set_command_line(4, argv);
  EXPECT_EQ(COMMAND(""), R"(REG "/opt/My Templates/kq.tpl" x)");
  // Arguments count from 1 after the program; number 4 lies past the last one and gives "".
  EXPECT_EQ(COMMAND("1"), "REG");
  EXPECT_EQ(COMMAND("2"), "/opt/My Templates/kq.tpl");
  EXPECT_EQ(COMMAND("4"), "");
  const char* accented[] = {"kqinstall", "REG", "modèle.tpl"};  // as the system gives them: UTF-8
  set_command_line(3, accented);
  EXPECT_EQ(COMMAND("2"), "mod" + ansi_char(U'è') + "le.tpl");
  const char* alone[] = {"kqinstall"};
  set_command_line(1, alone);
  // With only the program name, both the whole line and the first argument are empty.
  EXPECT_EQ(COMMAND(""), "");
  EXPECT_EQ(COMMAND("1"), "");
}

TEST(Command, TheLineSplitsBackIntoTheSameArguments) {
  using Arguments = std::vector<std::string>;
  // The cases are the hard ones for quoting: spaces, a leading quote, leading and trailing blanks,
  // quotes inside words, lone and doubled quotes, and an empty argument. Each must come back
  // unchanged from COMMAND("") split again.
  const std::vector<Arguments> cases = {
      {"REG", "my tpl.tpl"},
      {"REG", "\"quoted.tpl"},
      {"REG", " lead.tpl", "trail.tpl "},
      {"a \"b\" c", "\"\"", "\"", "x\"y"},
      {"", "after an empty one"},
  };
  for (const Arguments& args : cases) {
    std::vector<const char*> argv = {"kqinstall"};
    // The pointers point into the strings of `cases`, which outlive the loop body.
    for (const std::string& a : args) argv.push_back(a.c_str());
    set_command_line(static_cast<int>(argv.size()), argv.data());
    Arguments words;
    for (const CommandWord& word : split_command_line(COMMAND(""))) words.push_back(word.text);
    EXPECT_EQ(words, args) << COMMAND("");
  }
}

TEST(Directory, ListsMatchingEntriesSortedByName) {
  fs::create_directories("dir/sub");
  // Each file holds five bytes; ".hidden" starts with a dot.
  for (const char* name : {"dir/b.clw", "dir/A.CLW", "dir/c.txt", "dir/.hidden"}) std::ofstream(name) << "12345";
  std::vector<std::string> names;
  for (const auto& e : DIRECTORY("dir/*.clw")) names.push_back(e.name);
  // The mask matches "A.CLW" whatever its case; the folder "sub", "c.txt" and ".hidden" are left
  // out.
  EXPECT_EQ(names, (std::vector<std::string>{"A.CLW", "b.clw"}));
  names.clear();
  // Without attributes, "*.*" lists files only: "sub" and ".hidden" stay out.
  const auto all = DIRECTORY("dir/*.*");
  for (const auto& e : all) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.CLW", "b.clw", "c.txt"}));
  // The size is the five bytes written; date and time are set for a file just made.
  EXPECT_EQ(all[0].size, 5);
  EXPECT_GT(all[0].date, 0);
  EXPECT_GT(all[0].time, 0);
  names.clear();
  // The Directory and Hidden attributes add "sub" and ".hidden" to the list.
  for (const auto& e : DIRECTORY("dir/*", DirectoryAttribute::Directory | DirectoryAttribute::Hidden))
    names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "A.CLW", "b.clw", "c.txt", "sub"}));
  // A missing folder gives an empty list and NoPath as the error code.
  EXPECT_TRUE(DIRECTORY("missing/*.*").empty());
  EXPECT_EQ(ERRORCODE(), err::NoPath);
}

TEST(Directory, NamesAndMasksAreAnsiAndMatchWhateverTheirCase) {
  fs::create_directories("Accents");
  for (const char* name : {"Accents/Été.clw", "Accents/b.clw"}) std::ofstream(name) << "x";
  const std::string e = ansi_char(U'é'), E = ansi_char(U'É');
  std::vector<std::string> names;
  // Backslashes and upper case in both folder and mask still find the files in "Accents"; names
  // come back in the ANSI code page.
  for (const auto& entry : DIRECTORY(".\\ACCENTS\\*.CLW")) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"b.clw", E + "t" + e + ".clw"}));
  names.clear();
  // Accented letters in the mask match the name in the opposite case.
  for (const auto& entry : DIRECTORY("accents/" + e + "T" + E + "*")) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{E + "t" + e + ".clw"}));
}

// A name the code page cannot hold could only be given with characters lost: it is not listed.
TEST(Directory, NamesTheCodePageCannotHoldAreNotListed) {
  fs::create_directories("Scripts");
  // The UTF-8 form of a letter from code page 1251 gives a file name the ANSI code page cannot
  // hold.
  const std::string cyrillic = to_utf8(ansi_char(U'\u0416', 1251), 1251);
  for (const std::string& name : {"Scripts/" + cyrillic + ".clw", std::string("Scripts/b.clw")}) std::ofstream(name) << "x";
  std::vector<std::string> names;
  for (const auto& entry : DIRECTORY("Scripts/*.*")) names.push_back(entry.name);
  EXPECT_EQ(names, std::vector<std::string>{"b.clw"});
}

TEST(Help, NothingHappensWithoutAHelpFile) {
  HELP("~ABOUT");  // a topic, and no help file set: no opener is started, nothing fails
  EXPECT_EQ(SYSTEM.get(PROP::HelpFile), "");  // a topic is not a help file
  // With an empty name shell_open reports failure.
  EXPECT_FALSE(shell_open(""));
}

}  // namespace
}  // namespace rt
