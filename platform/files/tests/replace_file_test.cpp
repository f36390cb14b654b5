// Whole files: a file written beside its target and renamed over it, and a file removed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "earlier_format.h"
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

  static void add(File<WordRecord>& file, const std::string& word) {
    file.clear();
    file->LANG = "fra";
    file->WORD = word;
    ADD(file);
  }
  static void make(File<WordRecord>& file, const std::vector<std::string>& words) {
    CREATE(file);
    OPEN(file);
    for (const std::string& word : words) add(file, word);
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

// A new file beside its target is written with its journal in memory: nothing beside it while
// its STREAM runs, and a duplicate refused there undoes only itself.
TEST_F(ReplaceFileTest, ANewFileBesideItsTargetKeepsItsJournalInMemory) {
  make(target, {"earlier"});
  File<WordRecord> beside(sample::word_layout(), fixed_name(name_beside(target)), {.owner = {}, .new_file_beside = true});
  CREATE(beside);
  OPEN(beside);
  STREAM(beside);
  for (const char* word : {"chat", "chat", "chien"}) {
    beside.clear();
    beside->LANG = "fra";
    beside->WORD = word;
    ADD(beside);
  }
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(folder_names(".").size(), 2u) << "the target and the new file, no journal";
  FLUSH(beside);
  CLOSE(beside);
  replace_file(target, beside);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(words_of_target(), (std::vector<std::string>{"chat", "chien"}));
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

// A child process that opens a file and keeps it open until the test lets it go.
class ChildHolding {
 public:
  template <class Open>
  explicit ChildHolding(Open open) {
    if (pipe(ready_) != 0 || pipe(done_) != 0) return;
    pid_ = fork();
    char byte = 0;
    if (pid_ == 0) {
      open();
      _exit(write(ready_[1], &byte, 1) == 1 && read(done_[0], &byte, 1) == 1 ? 0 : 1);
    }
    if (read(ready_[0], &byte, 1) != 1) pid_ = -1;
  }
  ~ChildHolding() { release(); }
  void release() {
    if (pid_ <= 0) return;
    const char byte = 0;
    if (write(done_[1], &byte, 1) == 1) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Ends the child as kill -9 does, whatever it was doing.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  int ready_[2] = {-1, -1};
  int done_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// A writer that dies in the middle of a transaction whose pages already reached the file (its
// page cache holds one page): the journal beside the file holds what they replaced.
void kill_writer_halfway(const std::string& path) {
  ASSERT_EQ(ScratchFolder::in_child([&] { return earlier::write_halfway(path); }), SQLITE_OK);
  ASSERT_TRUE(fs::exists(path + "-journal"));
}

// The journal of a writer killed halfway must not pass to the new file (it would be played back
// into it): it is played back into the earlier file first.
TEST_F(ReplaceFileTest, AJournalLeftByAKilledWriterStaysWithTheEarlierFile) {
  make(target, {"earlier"});
  kill_writer_halfway("words.tps");
  make(written, {"new"});
  replace_file(target, written);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(words_of_target(), std::vector<std::string>{"new"});
  EXPECT_FALSE(fs::exists("words.tps-journal"));
}

// A writer in place killed in its transaction before its first sync leaves a journal whose
// header it never wrote (the file untouched), which SQLite neither plays back nor removes. While
// the writer works, a reader opens the file and leaves its journal alone; once the writer is
// gone, the next open (a reader's too) removes the journal, and so does a replacement.
TEST_F(ReplaceFileTest, AKilledWritersUnsyncedJournalGoesAtTheNextOpenOrReplacement) {
  for (const bool replace_first : {false, true}) {
    SCOPED_TRACE(replace_first ? "replaced first" : "opened first");
    make(target, {"earlier"});
    make(written, {"new"});
    ChildHolding writer([&] {
      OPEN(target);
      STREAM(target);
      for (int i = 0; i < 500; ++i) add(target, "lost " + std::to_string(i));
    });
    ASSERT_EQ(read_bytes("words.tps-journal").substr(0, 1), std::string(1, '\0'));
    EXPECT_EQ(words_of_target(), std::vector<std::string>{"earlier"});
    EXPECT_TRUE(fs::exists("words.tps-journal"));
    writer.kill();
    if (replace_first) {
      replace_file(target, written);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
      EXPECT_EQ(folder_names("."), std::set<std::string>{"words.tps"});
      EXPECT_EQ(words_of_target(), std::vector<std::string>{"new"});
    } else {
      EXPECT_EQ(words_of_target(), std::vector<std::string>{"earlier"});
      EXPECT_EQ(folder_names("."), (std::set<std::string>{"words.new", "words.tps"}));
    }
  }
}

// A handle whose file another was renamed over (as a writer of a whole new file does) cannot
// write any more: its commit would go into a file nobody finds. The new file stays as it is.
TEST_F(ReplaceFileTest, AHandleWhoseFileWasReplacedCannotWriteIntoIt) {
  make(target, {"earlier"});
  make(written, {"new"});
  File<WordRecord> other(sample::word_layout(), fixed_name("words.tps"));
  OPEN(other);
  fs::rename("words.new", "words.tps");
  add(other, "lost");
  EXPECT_EQ(ERRORCODE(), err::IsLocked);
  STREAM(other);
  EXPECT_EQ(ERRORCODE(), err::IsLocked);
  LOCK(other);
  EXPECT_EQ(ERRORCODE(), err::IsLocked);
  CLOSE(other);
  EXPECT_EQ(words_of_target(), std::vector<std::string>{"new"});
}

// A target the caller holds (LOCK) is replaced under its lock, which keeps writers in place
// waiting (taking the file's version meanwhile keeps it too): one that has the file open keeps
// the replacement out (32), and its record goes in once the holder lets go. A holder that wrote
// under its lock is refused (52). Otherwise the new file takes the target's place and the
// holder's handle is closed.
TEST_F(ReplaceFileTest, ATargetTheCallerHoldsIsReplacedUnderItsLock) {
  make(target, {"earlier"});
  make(written, {"new"});
  int go[2];
  int locked[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(locked), 0);
  const pid_t pid = fork();
  char byte = 0;
  if (pid == 0) {
    File<WordRecord> mine(sample::word_layout(), fixed_name("words.tps"));
    if (read(go[0], &byte, 1) != 1) _exit(100);
    OPEN(mine);
    LOCK(mine);
    byte = static_cast<char>(ERRORCODE());
    if (write(locked[1], &byte, 1) != 1) _exit(100);
    add(mine, "theirs");
    _exit(ERRORCODE());
  }
  OPEN(target);
  LOCK(target);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_TRUE(version_on_disk("words"));
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  ASSERT_EQ(read(locked[0], &byte, 1), 1);
  EXPECT_EQ(byte, err::IsLocked);
  replace_file(target, written);
  EXPECT_EQ(ERRORCODE(), err::IsLocked);
  CLOSE(target);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(words_of_target(), (std::vector<std::string>{"earlier", "theirs"}));

  OPEN(target);
  LOCK(target);
  add(target, "mine");
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  replace_file(target, written);
  EXPECT_EQ(ERRORCODE(), err::IsOpen);
  CLOSE(target);

  OPEN(target);
  LOCK(target);
  replace_file(target, written);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(words_of_target(), std::vector<std::string>{"new"});
  EXPECT_EQ(folder_names("."), std::set<std::string>{"words.tps"});
}

// A file's version: the same while nothing happens to it, another after a commit in place, and
// a written file's version is the target's once it has taken the target's place.
TEST_F(ReplaceFileTest, AFilesVersionChangesWithEveryCommitAndStaysThroughTheRename) {
  make(target, {"earlier"});
  const std::optional<FileVersion> earlier = version_on_disk("words");
  ASSERT_TRUE(earlier);
  EXPECT_EQ(version_on_disk("WORDS.TPS"), earlier);
  OPEN(target);
  SET(target);
  NEXT(target);
  target->WORD = "earliex";  // the same size
  PUT(target);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(target);
  EXPECT_NE(version_on_disk("words"), earlier);
  make(written, {"new"});
  const std::optional<FileVersion> new_file = version_on_disk("words.new");
  replace_file(target, written);
  EXPECT_EQ(version_on_disk("words"), new_file);
  EXPECT_EQ(version_on_disk("words.new"), std::nullopt);
}

TEST_F(ReplaceFileTest, ATargetOpenInAnotherProcessIsLeftAsItWas) {
  make(target, {"earlier"});
  make(written, {"new"});
  ChildHolding reader([&] { OPEN(target, ReadOnly | DenyNone); });
  replace_file(target, written);
  EXPECT_EQ(ERRORCODE(), err::IsLocked);
  reader.release();
  EXPECT_EQ(words_of_target(), std::vector<std::string>{"earlier"});
  replace_file(target, written);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
}

// Files of the earlier format keep a write-ahead log and its shared memory beside them while
// they are open, and a read-only connection leaves them there. The target was moved away by
// hand after such a connection read it: those side files belong to no file and must not stop
// the new one.
TEST_F(ReplaceFileTest, SideFilesLeftBesideATargetThatIsGoneDoNotStopTheNewFile) {
  earlier::make_file(target, "words.tps", {});
  sqlite3* reader = earlier::open_raw("words.tps", SQLITE_OPEN_READONLY);
  ASSERT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM records", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(reader);
  ASSERT_TRUE(fs::exists("words.tps-shm"));
  fs::rename("words.tps", "words.moved");
  make(written, {"new"});
  replace_file(target, written);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(words_of_target(), std::vector<std::string>{"new"});
  EXPECT_FALSE(fs::exists("words.tps-shm"));
}

// Moved away while another process still has it open with its write-ahead log: the side files
// are that process's, and the new file is not put in their place.
TEST_F(ReplaceFileTest, SideFilesOfATargetThatIsGoneButStillOpenElsewhereKeepTheNewFileOut) {
  earlier::make_file(target, "words.tps", {});
  ChildHolding reader(
      [] { sqlite3_exec(earlier::open_raw("words.tps"), "SELECT count(*) FROM records", nullptr, nullptr, nullptr); });
  fs::rename("words.tps", "words.moved");
  make(written, {"new"});
  replace_file(target, written);
  EXPECT_EQ(ERRORCODE(), err::IsLocked);
  EXPECT_TRUE(fs::exists("words.new"));
}

// The written file, of the earlier format, has its last commits still in its write-ahead log
// (its process died before closing it), and there is no room to fold them into the file: the
// disk's error, not "in use", and the target stays.
TEST_F(ReplaceFileTest, NoRoomToFoldTheWrittenFilesLogInIsAFileSystemError) {
  make(target, {"earlier"});
  earlier::make_file(written, "words.new", {});
  ASSERT_EQ(in_child([&] {
              return sqlite3_exec(earlier::open_raw("words.new"),
                                  "PRAGMA wal_autocheckpoint = 0;"
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                                  "INSERT INTO records(rec, k1_0, k1_1) SELECT zeroblob(51), 'fra', 'w' || i FROM n",
                                  nullptr, nullptr, nullptr);
            }),
            SQLITE_OK);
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
  kill_writer_halfway("words.new");
  REMOVE(written);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  for (const char* name : {"words.new", "words.new-journal"}) EXPECT_FALSE(fs::exists(name)) << name;
  REMOVE(written);
  EXPECT_EQ(ERRORCODE(), err::NoFile);
}

}  // namespace
