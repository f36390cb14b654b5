/*
 * Tests that each thread keeps its own error, that errno values map to the runtime's codes, and
 * that a program's text source overrides ERROR() texts only for the codes it answers.
 */
#include "rt/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "rt/thread.h"

namespace rt {
namespace {

TEST(Errors, EachThreadKeepsItsOwnError) {
  std::string seen_by_second;
  run_program([&] {
    set_error(err::NoFile, "first.tps");
    START([&] {
      // A new thread starts with no error, code 0 and a blank file, so it records "0".
      seen_by_second = std::to_string(ERRORCODE()) + ERRORFILE();
      set_error(err::NoRecord, "second.tps");
    });
    YIELD();
    // The second thread's NoRecord did not reach this thread.
    EXPECT_EQ(ERRORCODE(), err::NoFile);
    EXPECT_EQ(ERROR(), "File not found.");
    EXPECT_EQ(ERRORFILE(), "first.tps");
    clear_error();
    EXPECT_EQ(ERRORCODE(), 0);
    EXPECT_EQ(ERROR(), "");
  });
  EXPECT_EQ(seen_by_second, "0");
}

TEST(Errors, OperatingSystemErrorsBecomeTheRuntimesCodes) {
  const struct {
    int errno_value;
    int code;
  } cases[] = {{ENOENT, err::NoFile}, {ENOTDIR, err::NoPath},  {EMFILE, err::TooMany},
               {ENFILE, err::TooMany}, {EACCES, err::NoAccess}, {EPERM, err::NoAccess},
               {EROFS, err::NoAccess}, {EISDIR, err::NoAccess}, {EIO, err::FileSystem},
               {ENOSPC, err::FileSystem}};
  for (const auto& c : cases) EXPECT_EQ(error_of_errno(c.errno_value), c.code) << c.errno_value;
}

TEST(Errors, AProgramsOwnTextsComeFirstAndTheRuntimesFillTheRest) {
  set_error_text_source([](int code) -> std::optional<std::string> {
    if (code == err::NoFile) return "Fichier introuvable";
    return std::nullopt;
  });
  set_error(err::NoFile);
  EXPECT_EQ(ERROR(), "Fichier introuvable");
  set_error(err::NotOpen);
  EXPECT_EQ(ERROR(), "File not open.");
  EXPECT_EQ(error_text(err::NoFile), "File not found.");
  // Disconnecting the process-wide source and clearing the error leave both as the other tests
  // expect to find them.
  set_error_text_source(nullptr);
  set_error(err::NoFile);
  EXPECT_EQ(ERROR(), "File not found.");
  clear_error();
}

}  // namespace
}  // namespace rt
