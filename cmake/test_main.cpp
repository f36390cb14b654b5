// Main of every test program: each run gets a fresh folder of its own as current directory,
// with its own configuration folder and DDE service folder, so that test processes started in
// parallel by ctest never see each other's files. The folder is removed when every test passed,
// and named in the output when it is kept. Its name is short: the programs cut paths at 255
// characters, and the tests must pass wherever the source tree was checked out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path make_run_folder() {
  const fs::path folder = fs::current_path() / "runs" / std::to_string(::getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "config");
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const fs::path folder = make_run_folder();
  fs::current_path(folder);
  ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  ::setenv("LORVANE_DDE_DIR", (folder / "dde").c_str(), 1);
  ::unsetenv("LORVANE_WININI");
  ::unsetenv("LORVANE_ANSWERS");
  const int result = RUN_ALL_TESTS();
  if (result != 0) {
    std::cout << "The test's files are kept in " << folder.string() << "\n";
    return result;
  }
  std::error_code ec;
  fs::current_path(folder.parent_path(), ec);
  fs::remove_all(folder, ec);
  return result;
}
