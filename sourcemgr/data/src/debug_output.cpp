/*
 * Sends debug text where LORVANE_DEBUG says: unset or empty drops it, "stderr" writes to standard
 * error, any other value is a file path appended to.
 */
#include "lxsmf/debug_output.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "rt/paths.h"

namespace lxsm {

void OutputDebugStringA(std::string_view text) {
  const char* channel = std::getenv("LORVANE_DEBUG");
  if (!channel || !*channel) return;
  if (std::string_view(channel) == "stderr") {
    std::cerr << text << std::endl;
    return;
  }
  std::ofstream(rt::native_path(channel), std::ios::app) << text << '\n';
}

}  // namespace lxsm
