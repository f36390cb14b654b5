// The runtime's system target: process-wide properties (the system font name
// and character set, the DDE time-out, the help file, the seven hooks).
#pragma once

#include <string>
#include <string_view>

namespace rt {

class SystemTarget {
 public:
  // An unset property reads as an empty text. A hook property reads as the
  // address of the procedure in force, 0 for the runtime's own operation.
  std::string get(int prop, int index = 0) const;
  long get_number(int prop, int index = 0) const;
  // A hook property accepts 0 or the address of a procedure that was once in
  // force for that hook (read back from it); any other number is refused with
  // std::invalid_argument, never called.
  void set(int prop, std::string_view value, int index = 0);
  void set(int prop, long value, int index = 0);
};

extern SystemTarget SYSTEM;

}  // namespace rt
