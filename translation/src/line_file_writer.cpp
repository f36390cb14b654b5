/*
 * Names a file beside target: "A.TXT" in process 4123 first gives "A.TXT.~4123-1".
 */
#include "lx/line_file_writer.h"

#include <unistd.h>

namespace lx {

std::string name_beside(std::string_view target) {
  static unsigned made = 0;
  return std::string(rt::clip_view(target)) + ".~" + std::to_string(getpid()) + "-" + std::to_string(++made);
}

}  // namespace lx
