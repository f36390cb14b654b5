// A write that fails halfway (here: the process may not grow the file) leaves the file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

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

TEST_F(WriteFailureTest, ARecordFileKeepsItsRecordsWhenAWriteFails) {
  File<sample::LangRecord> lang(sample::lang_layout(), fixed_name("lang.tps"));
  CREATE(lang);
  OPEN(lang);
  lang->LOOKUP = "kept";
  ADD(lang);
  CLOSE(lang);
  const auto size = std::filesystem::file_size("lang.tps");
  // Room to open the file (its shared-memory index takes 32 KiB) but not to commit the stream.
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
