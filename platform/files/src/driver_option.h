// Driver options sent to a file as "NAME=on|off" (or "NAME" to ask for the setting).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct DriverOption {
  std::string name;           // upper-cased
  std::optional<bool> value;  // none when only asked
  bool valid = true;          // false for a value other than on/off
};

DriverOption parse_driver_option(std::string_view option);

}  // namespace rt
