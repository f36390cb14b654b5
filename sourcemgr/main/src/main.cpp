// lxsm: the source manager. `lxsm <export name>` runs that export at once instead of the frame.
#include <filesystem>

#include "lx/program_start.h"
#include "lxsm/program.h"

int main(int argc, char** argv) {
  const std::string folder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  const std::string export_name = argc > 1 ? argv[1] : "";
  return lx::run_suite_program("lxsm", argc, argv, [&] { lxsm::program::LXSM(folder, export_name); });
}
