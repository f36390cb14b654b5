// Whole files: a file written beside its target and renamed over it, and a file removed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "rt/record_file.h"
#include "sample_layouts.h"
#include "scratch_folder.h"

namespace {

using namespace rt;
using sample::WordRecord;
namespace fs = std::filesystem;

class ReplaceFileTest : public ScratchFolder {
 protected:
  File<WordRecord> target{sample::word_layout(), fixed_name("words")};
  File<WordRecord> written{sample::word_layout(), fixed_name("words.new")};

  void TearDown() override {
    CLOSE(target);
    CLOSE(written);
    ScratchFolder::TearDown();
  }

  static void make(File<WordRecord>& file, const std::vector<std::string>& words) {
    CREATE(file);
    OPEN(file);
    for (const std::string& word : words) {
      file.clear();
      file->LANG = "fra";
      file->WORD = word;
      ADD(file);
    }
    CLOSE(file);
  }

  std::vector<std::string> words_of_target() {
    std::vector<std::string> seen;
    OPEN(target, ReadOnly | DenyNone);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    SET(target);
    for (NEXT(target); ERRORCODE() == 0; NEXT(target)) seen.push_back(target->WORD.str());
    CLOSE(target);
    return seen;
  }
};

TEST_F(ReplaceFileTest, TheWrittenFileTakesTheTargetsPlace) {
  make(target, {"earlier"});
  const auto kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
  fs::permissions("words.tps", kept);
  make(written, {"chat", "chien"});
  replace_file(target, written);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(fs::status("words.tps").permissions(), kept);
  EXPECT_EQ(words_of_target(), (std::vector<std::string>{"chat", "chien"}));
  EXPECT_FALSE(fs::exists("words.new"));
  // The target's name gets the driver's default extension, as OPEN gives it.
  EXPECT_TRUE(fs::exists("words.tps"));
}

TEST_F(ReplaceFileTest, ATargetInUseIsLeftAsItWas) {
  make(target, {"earlier"});
  make(written, {"new"});
  File<WordRecord> reader(sample::word_layout(), fixed_name("words.tps"));
  OPEN(reader, ReadOnly | DenyNone);
  replace_file(target, written);
  EXPECT_EQ(ERRORCODE(), err::IsLocked);
  CLOSE(reader);
  EXPECT_EQ(words_of_target(), std::vector<std::string>{"earlier"});
  EXPECT_TRUE(fs::exists("words.new"));

  OPEN(target);
  replace_file(target, written);
  EXPECT_EQ(ERRORCODE(), err::IsOpen);
}

// A process that ended with the target open left its journal beside it; the journal must not
// pass to the new file.
TEST_F(ReplaceFileTest, AJournalLeftByAProcessThatDiedStaysWithTheEarlierFile) {
  make(target, {"earlier"});
  const pid_t pid = fork();
  if (pid == 0) {
    OPEN(target);
    target.clear();
    target->LANG = "fra";
    target->WORD = "committed, not folded in";
    ADD(target);
    _exit(ERRORCODE());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists("words.tps-wal"));

  make(written, {"new"});
  replace_file(target, written);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(words_of_target(), std::vector<std::string>{"new"});
}

// The target was moved away by hand after a read-only handle had read it: the journals a
// read-only handle leaves beside the name belong to no file and must not stop the new one.
TEST_F(ReplaceFileTest, JournalsLeftBesideATargetThatIsGoneDoNotStopTheNewFile) {
  make(target, {"earlier"});
  File<WordRecord> reader(sample::word_layout(), fixed_name("words.tps"));
  OPEN(reader, ReadOnly | DenyNone);
  CLOSE(reader);
  ASSERT_TRUE(fs::exists("words.tps-shm"));
  fs::rename("words.tps", "words.moved");
  make(written, {"new"});
  replace_file(target, written);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(words_of_target(), std::vector<std::string>{"new"});
}

// Moved away while another process still has it open: its journals are that process's, and the
// new file is not put in their place.
TEST_F(ReplaceFileTest, JournalsOfATargetThatIsGoneButStillOpenElsewhereKeepTheNewFileOut) {
  make(target, {"earlier"});
  int ready[2];
  int done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    OPEN(target);
    target.clear();
    target->LANG = "fra";
    target->WORD = "still open";
    ADD(target);
    char byte = 0;
    if (write(ready[1], &byte, 1) != 1 || read(done[0], &byte, 1) != 1) _exit(1);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  fs::rename("words.tps", "words.moved");
  make(written, {"new"});
  replace_file(target, written);
  EXPECT_EQ(ERRORCODE(), err::IsLocked);
  EXPECT_TRUE(fs::exists("words.new"));
  ASSERT_EQ(write(done[1], &byte, 1), 1);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The written file's last commit still in its journal (its process died before CLOSE), and no
// room to fold it into the file: the disk's error, not "in use", and the target stays.
TEST_F(ReplaceFileTest, NoRoomToFoldTheWrittenFilesJournalInIsAFileSystemError) {
  make(target, {"earlier"});
  make(written, {});
  const auto in_child = [](auto body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(in_child([&] {
              OPEN(written);
              STREAM(written);
              for (int i = 0; i < 2000; ++i) {
                written.clear();
                written->LANG = "fra";
                written->WORD = "word " + std::to_string(i);
                ADD(written);
              }
              FLUSH(written);
              return ERRORCODE();
            }),
            0);
  const auto size = fs::file_size("words.new");
  ASSERT_GT(fs::file_size("words.new-wal"), size);
  const int code = in_child([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit cap{};
    getrlimit(RLIMIT_FSIZE, &cap);
    cap.rlim_cur = static_cast<rlim_t>(size + 4096);
    setrlimit(RLIMIT_FSIZE, &cap);
    replace_file(target, written);
    return ERRORCODE();
  });
  EXPECT_EQ(code, err::FileSystem);
  EXPECT_EQ(words_of_target(), std::vector<std::string>{"earlier"});
}

TEST_F(ReplaceFileTest, RemoveErasesAClosedFileAndItsJournals) {
  make(written, {"gone"});
  OPEN(written);
  REMOVE(written);
  EXPECT_EQ(ERRORCODE(), err::IsOpen);
  CLOSE(written);
  REMOVE(written);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  for (const char* name : {"words.new", "words.new-wal", "words.new-shm"}) EXPECT_FALSE(fs::exists(name)) << name;
  REMOVE(written);
  EXPECT_EQ(ERRORCODE(), err::NoFile);
}

}  // namespace
