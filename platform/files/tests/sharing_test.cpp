// Owner passwords, STREAM and FLUSH, and one file used by several threads and processes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "rt/record_file.h"
#include "rt/thread.h"
#include "sample_layouts.h"
#include "scratch_folder.h"

namespace {

using namespace rt;
using sample::WordRecord;

class SharingTest : public ScratchFolder {
 protected:
  // The tests set owner before CREATE or OPEN and expect that value to be the password used; owner
  // is declared before words because members are built in declaration order and words' initializer
  // reads it.
  std::string owner;
  File<WordRecord> words{sample::word_layout(), fixed_name("shared.tps"), {.owner = name_of(owner)}};
  // Taken from words once it exists, so it must stay declared after words; SET(KWORD) reads in
  // (LANG, WORD) order.
  Key KWORD = words.key("KWORD");

  // Closes the handle before the base TearDown goes back to the earlier folder and removes the
  // scratch folder with the file in it.
  void TearDown() override {
    CLOSE(words);
    ScratchFolder::TearDown();
  }

  // Only LANG and WORD are set after clear(), so two adds of the same word collide on the unique
  // KWORD key (LANG, WORD).
  void add(const std::string& word) {
    words.clear();
    words->LANG = "fra";
    words->WORD = word;
    ADD(words);
  }

  // A second handle, read-only and denying nothing, sees only what has been committed, so it shows
  // whether a stream's records are visible yet.
  std::int64_t records_seen_by_a_new_open() {
    File<WordRecord> other(sample::word_layout(), fixed_name("shared.tps"), {.owner = name_of(owner)});
    OPEN(other, ReadOnly | DenyNone);
    const std::int64_t count = RECORDS(other);
    CLOSE(other);
    return count;
  }
};

TEST_F(SharingTest, OwnerPasswordRightWrongAndNone) {
  owner = "Pass1234";
  CREATE(words);
  ASSERT_EQ(ERRORCODE(), 0);
  // The password's bytes must not appear anywhere in the file.
  EXPECT_EQ(read_bytes("shared.tps").find("Pass1234"), std::string::npos) << "never stored in clear";
  OPEN(words);
  EXPECT_EQ(ERRORCODE(), 0);
  CLOSE(words);
  owner = "Pass1235";
  OPEN(words);
  EXPECT_EQ(ERRORCODE(), err::NoAccess);
  EXPECT_EQ(ERROR(), "Access denied.");
  // An empty password is refused as well; it is still empty when the CREATE below runs.
  owner = "";
  OPEN(words);
  EXPECT_EQ(ERRORCODE(), err::NoAccess);
  // A file made without a password does not open with one.
  CREATE(words);
  owner = "Pass1234";
  OPEN(words);
  EXPECT_EQ(ERRORCODE(), err::NoAccess);
}

TEST_F(SharingTest, StreamIsOneTransactionCommittedByFlushOrClose) {
  CREATE(words);
  OPEN(words, ReadWrite | DenyNone);
  STREAM(words);
  add("un");
  add("deux");
  add("un");  // refused inside the stream: only this record is missing
  EXPECT_EQ(ERRORCODE(), err::DupKey);
  // Nothing is committed while the stream is open, so a new open counts 0.
  EXPECT_EQ(records_seen_by_a_new_open(), 0);
  FLUSH(words);
  EXPECT_EQ(ERRORCODE(), 0);
  // "un" and "deux" are committed; the refused duplicate left no record, so 2.
  EXPECT_EQ(records_seen_by_a_new_open(), 2);
  STREAM(words);
  add("trois");
  CLOSE(words);
  // CLOSE commits the second stream: un, deux, trois.
  EXPECT_EQ(records_seen_by_a_new_open(), 3);
}

TEST_F(SharingTest, AStreamNeverFlushedLeavesTheFileAsItWas) {
  CREATE(words);
  OPEN(words);
  add("before");
  CLOSE(words);
  // in_child ends with _exit, which runs no destructors, so the child's stream is neither flushed
  // nor closed; exit status 0 means every one of the 500 adds succeeded.
  const int status = in_child([&] {
    OPEN(words);
    STREAM(words);
    for (int i = 0; i < 500; ++i) add("lost" + std::to_string(i));
    return ERRORCODE();  // the process ends here, its stream never flushed
  });
  EXPECT_EQ(status, 0);
  OPEN(words);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(RECORDS(words), 1);
  // The stream of the dead child leaves nothing behind that stops a later write.
  add("after");
  EXPECT_EQ(ERRORCODE(), 0);
}

TEST_F(SharingTest, TwoProcessesWriteTheSameFileAtOnce) {
  CREATE(words);
  // Forked before either side opens, so each process opens its own handle.
  const pid_t child = fork();
  auto add_many = [&](const std::string& prefix) {
    File<WordRecord> mine(sample::word_layout(), fixed_name("shared.tps"));
    OPEN(mine, ReadWrite | DenyNone);
    // A failed OPEN counts as one failure.
    int failures = ERRORCODE() ? 1 : 0;
    for (int i = 0; i < 300; ++i) {
      mine.clear();
      // The prefixes keep every word distinct, so KWORD never refuses one; LANG stays as clear()
      // left it.
      mine->WORD = prefix + std::to_string(i);
      ADD(mine);
      failures += ERRORCODE() ? 1 : 0;
    }
    CLOSE(mine);
    return failures;
  };
  // The child reports any failure through its exit status.
  if (child == 0) _exit(add_many("child") ? 1 : 0);
  const int parent_failures = add_many("parent");
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(parent_failures, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // 300 records from each process: 300 + 300 = 600.
  EXPECT_EQ(records_seen_by_a_new_open(), 600);
}

// Another program holds the whole file (in its own locking mode): OPEN, which reads
// the file's layout first, waits for the lock as writes do, giving way meanwhile.
TEST_F(SharingTest, OpenWaitsWhileAnotherProcessHoldsTheFile) {
  CREATE(words);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open("shared.tps", &holder), SQLITE_OK);
  // In EXCLUSIVE locking mode SQLite keeps the lock after COMMIT, so the holder keeps other
  // connections out until it is closed.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const int exit_code = run_program([&] {
    START([&] { sqlite3_close(holder); });  // runs once thread 1 gives way
    OPEN(words, ReadWrite | DenyNone);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    add("after the wait");
    EXPECT_EQ(RECORDS(words), 1);
    CLOSE(words);
  });
  EXPECT_EQ(exit_code, 0);
}

TEST_F(SharingTest, OneFileOnTwoThreadsWithTheirOwnBuffers) {
  CREATE(words);
  const int exit_code = run_program([&] {
    OPEN(words, ReadWrite | DenyNone);
    add("from1");
    bool done = false;
    START([&] {
      OPEN(words, ReadWrite | DenyWrite);  // a deny mode does not refuse another thread
      EXPECT_EQ(ERRORCODE(), 0);
      EXPECT_TRUE(words->WORD.blank()) << "thread 2 has its own record buffer";
      // Thread 2 reads in KWORD order and finds thread 1's committed record.
      SET(KWORD);
      NEXT(words);
      EXPECT_EQ(words->WORD, "from1");
      add("from2");
      EXPECT_EQ(ERRORCODE(), 0);
      done = true;
    });  // thread 2 ends with the file open: it is closed for it
    wait_until([&] { return done; }, "thread 2");
    // Thread 2's add did not touch thread 1's buffer.
    EXPECT_EQ(words->WORD, "from1");
    EXPECT_EQ(RECORDS(words), 2);
    CLOSE(words);
  });
  EXPECT_EQ(exit_code, 0);
}

TEST_F(SharingTest, AThreadEndingWithTheFileOpenClosesItAsCloseDoes) {
  CREATE(words);
  const int exit_code = run_program([&] {
    bool done = false;
    START([&] {
      OPEN(words);
      STREAM(words);
      add("streamed by 2");
      done = true;
    });
    wait_until([&] { return done; }, "thread 2");
    YIELD();  // thread 2 ends
    EXPECT_EQ(records_seen_by_a_new_open(), 1);
  });
  EXPECT_EQ(exit_code, 0);
}

TEST_F(SharingTest, AWriterWaitsForAnotherThreadsStreamWithoutBlockingIt) {
  CREATE(words);
  const int exit_code = run_program([&] {
    OPEN(words, ReadWrite | DenyNone);
    STREAM(words);
    add("streamed");
    bool done = false;
    START([&] {
      OPEN(words, ReadWrite | DenyNone);
      add("waited");  // waits, giving way, until thread 1 flushes
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
      done = true;
    });
    // Thread 2 gets a turn, but thread 1's stream is still open, so its add is still waiting.
    YIELD();
    EXPECT_FALSE(done);
    FLUSH(words);
    wait_until([&] { return done; }, "thread 2");
    EXPECT_EQ(RECORDS(words), 2);
    CLOSE(words);
  });
  EXPECT_EQ(exit_code, 0);
}

TEST_F(SharingTest, CreateWhileAnotherThreadHasTheFileOpenEmptiesItThere) {
  CREATE(words);
  const int exit_code = run_program([&] {
    OPEN(words, ReadWrite | DenyNone);
    add("old");
    bool done = false;
    START([&] {
      CREATE(words);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
      done = true;
    });
    wait_until([&] { return done; }, "thread 2");
    // Thread 2's CREATE emptied the file under thread 1's open handle, which goes on writing.
    EXPECT_EQ(RECORDS(words), 0);
    add("new");
    EXPECT_EQ(ERRORCODE(), 0);
    CLOSE(words);
  });
  EXPECT_EQ(exit_code, 0);
}

TEST_F(SharingTest, LockRefusesAnotherLockUntilUnlocked) {
  CREATE(words);
  const int exit_code = run_program([&] {
    OPEN(words, ReadWrite | DenyNone);
    LOCK(words, 1);
    EXPECT_EQ(ERRORCODE(), 0);
    // Orders the two threads: 1 after thread 2's refused lock, 2 after thread 1 unlocks, 3 after
    // thread 2's own lock and unlock.
    int step = 0;
    START([&] {
      OPEN(words, ReadWrite | DenyNone);
      // While thread 1 holds the lock, a second LOCK is refused at once with IsLocked.
      LOCK(words, 0);
      EXPECT_EQ(ERRORCODE(), err::IsLocked);
      EXPECT_EQ(ERROR(), "File is already locked.");
      step = 1;
      wait_until([&] { return step == 2; }, "unlock");
      LOCK(words, 1);
      EXPECT_EQ(ERRORCODE(), 0);
      UNLOCK(words);
      step = 3;
    });
    wait_until([&] { return step == 1; }, "refused lock");
    UNLOCK(words);
    step = 2;
    wait_until([&] { return step == 3; }, "second lock");
    CLOSE(words);
  });
  EXPECT_EQ(exit_code, 0);
}

TEST_F(SharingTest, ProcessWideBufferIsOneForAllThreads) {
  // Never opened: only its buffer is used, and that buffer is shared by every thread.
  File<WordRecord> env(sample::word_layout(), fixed_name("env.tps"), {.owner = {}, .buffer = BufferScope::Process});
  const int exit_code = run_program([&] {
    env->WORD = "set by 1";
    bool done = false;
    START([&] {
      EXPECT_EQ(env->WORD, "set by 1");
      env->WORD = "set by 2";
      done = true;
    });
    wait_until([&] { return done; }, "thread 2");
    EXPECT_EQ(env->WORD, "set by 2");
  });
  EXPECT_EQ(exit_code, 0);
}

// Each thread has its own error state: thread 2 starts at 0, and its successful CREATE leaves
// thread 1's NotOpen and the file name it reported as they were.
TEST_F(SharingTest, ErrorsArePerThread) {
  const int exit_code = run_program([&] {
    NEXT(words);
    EXPECT_EQ(ERRORCODE(), err::NotOpen);
    bool done = false;
    START([&] {
      EXPECT_EQ(ERRORCODE(), 0);
      CREATE(words);
      EXPECT_EQ(ERRORCODE(), 0);
      done = true;
    });
    wait_until([&] { return done; }, "thread 2");
    EXPECT_EQ(ERRORCODE(), err::NotOpen);
    EXPECT_EQ(ERRORFILE(), "shared.tps");
  });
  EXPECT_EQ(exit_code, 0);
}

}  // namespace
