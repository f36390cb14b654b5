// Main of every test program: each run gets a fresh folder of its own as current directory,
// with its own configuration folder and DDE service folder, so that test processes started in
// parallel by ctest never see each other's files. The folder is removed when every test passed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path make_run_folder() {
  std::string name = ::testing::GTEST_FLAG(filter);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  const fs::path folder = fs::current_path() / "runs" / (name.substr(0, 80) + "-" + std::to_string(::getpid()));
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
  if (result == 0) {
    std::error_code ec;
    fs::current_path(folder.parent_path(), ec);
    fs::remove_all(folder, ec);
  }
  return result;
}
