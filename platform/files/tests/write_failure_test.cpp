// A write that fails halfway (the process may not grow the file, or is killed) leaves the file
// as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sched.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "line_append.h"
#include "rt/record_file.h"
#include "rt/text_file.h"
#include "sample_layouts.h"
#include "scratch_folder.h"

namespace {

using namespace rt;

// Runs body in a child process allowed to write files up to `limit` bytes (until it calls
// lift_file_size_limit); returns its exit code.
template <class Body>
int with_file_size_limit(std::uintmax_t limit, Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit cap{};
    getrlimit(RLIMIT_FSIZE, &cap);
    cap.rlim_cur = static_cast<rlim_t>(limit);
    setrlimit(RLIMIT_FSIZE, &cap);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void lift_file_size_limit() {
  rlimit cap{};
  getrlimit(RLIMIT_FSIZE, &cap);
  cap.rlim_cur = cap.rlim_max;
  setrlimit(RLIMIT_FSIZE, &cap);
}

using WriteFailureTest = ScratchFolder;

#pragma pack(push, 1)
struct Line40 {
  text<40> LINE;
};
#pragma pack(pop)

TEST_F(WriteFailureTest, ALineThatCannotBeWrittenWhollyIsNotWrittenAtAll) {
  write_bytes("log.txt", "first line\n");
  TextFile<Line40> log(fixed_name("log.txt"));
  const int code = with_file_size_limit(16, [&] {
    OPEN(log);
    log->LINE = "a line too long for the space left";
    ADD(log);
    return ERRORCODE();
  });
  EXPECT_EQ(code, err::FileSystem);
  EXPECT_EQ(read_bytes("log.txt"), "first line\n");
}

TEST_F(WriteFailureTest, LinesAStreamCouldNotWriteAreKeptForTheNextFlush) {
  write_bytes("log.txt", "first line\n");
  TextFile<Line40> log(fixed_name("log.txt"));
  const int code = with_file_size_limit(16, [&] {
    OPEN(log);
    STREAM(log);
    log->LINE = "held while the disk is full";
    ADD(log);
    FLUSH(log);
    if (ERRORCODE() != err::FileSystem) return 100 + ERRORCODE();
    lift_file_size_limit();
    log->LINE = "added after";
    ADD(log);
    FLUSH(log);
    CLOSE(log);
    return ERRORCODE();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(read_bytes("log.txt"), "first line\nheld while the disk is full\nadded after\n");
}

// The system writes a file page by page, and a process killed meanwhile keeps the pages already
// written, which may end in the middle of a line. The next OPEN finds such a FLUSH unfinished
// and undoes it: the file holds all its lines or none of them. Each trial kills the writer once
// its FLUSH has grown the file further, from its first byte to nearly all of its lines.
TEST_F(WriteFailureTest, AFlushCutShortByAKilledProcessIsUndoneAtTheNextOpen) {
  const std::string line(39, 'x');
  const std::string before = "first line\n";
  constexpr int held = 60000;
  constexpr int trials = 20;
  const std::size_t all = before.size() + held * (line.size() + 1);
  TextFile<Line40> log(fixed_name("log.txt"));
  for (int trial = 0; trial < trials; ++trial) {
    write_bytes("log.txt", before);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      OPEN(log);
      STREAM(log);
      for (int i = 0; i < held; ++i) {
        log->LINE = line;
        ADD(log);
      }
      (void)!write(ready[1], "x", 1);
      FLUSH(log);
      pause();
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const std::size_t grown = before.size() + 1 + (all - before.size() - 1) * trial / trials;
    bool running = true;
    while (running && std::filesystem::file_size("log.txt") < grown) {
      running = waitpid(pid, nullptr, WNOHANG) == 0;
      sched_yield();
    }
    ASSERT_TRUE(running) << "trial " << trial << ": the writer ended before it was killed";
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    OPEN(log, ReadOnly | DenyNone);
    CLOSE(log);
    const std::string written = read_bytes("log.txt");
    ASSERT_TRUE(written.size() == before.size() || written.size() == all)
        << "trial " << trial << ": " << written.size() << " bytes";
  }
}

TEST_F(WriteFailureTest, AnAppendIsUndoneOnlyOnceItsWriterIsGone) {
  write_bytes("log.txt", "first line\nsecond li");
  const int writer = open("log.txt", O_RDWR);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);
  ASSERT_EQ(fsetxattr(writer, line_append::mark, "11", 2, 0), 0);
  TextFile<Line40> log(fixed_name("log.txt"));
  OPEN(log);
  CLOSE(log);
  EXPECT_EQ(read_bytes("log.txt"), "first line\nsecond li") << "the writer is still at work";
  close(writer);
  OPEN(log);
  CLOSE(log);
  EXPECT_EQ(read_bytes("log.txt"), "first line\n");
}

TEST_F(WriteFailureTest, ARecordFileKeepsItsRecordsWhenAWriteFails) {
  File<sample::LangRecord> lang(sample::lang_layout(), fixed_name("lang.tps"));
  CREATE(lang);
  OPEN(lang);
  lang->LOOKUP = "kept";
  ADD(lang);
  CLOSE(lang);
  const auto size = std::filesystem::file_size("lang.tps");
  // Room to open the file but not to commit the stream.
  const int code = with_file_size_limit(size + 64 * 1024, [&] {
    OPEN(lang);
    if (ERRORCODE() != 0) return 100 + ERRORCODE();
    STREAM(lang);
    for (int i = 0; i < 2000 && ERRORCODE() == 0; ++i) {
      lang->LOOKUP = "lost " + std::to_string(i);
      ADD(lang);
    }
    if (ERRORCODE() == 0) FLUSH(lang);
    return ERRORCODE();
  });
  EXPECT_EQ(code, err::FileSystem);
  OPEN(lang);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(RECORDS(lang), 1);
  SET(lang);
  NEXT(lang);
  EXPECT_EQ(lang->LOOKUP, "kept");
  CLOSE(lang);
}

}  // namespace
