/*
 * Splits an option at its first '=' into an upper-cased name and, when a value follows, a setting;
 * a value other than ON or OFF marks it invalid.
 */
#include "driver_option.h"

#include "rt/letter_case.h"
#include "rt/text.h"

namespace rt {

DriverOption parse_driver_option(std::string_view option) {
  const std::size_t equals = option.find('=');
  DriverOption parsed;
  parsed.name = ascii_upper(clip_view(trim_left(option.substr(0, equals))));
  if (equals == std::string_view::npos) return parsed;
  const std::string value = ascii_upper(clip_view(trim_left(option.substr(equals + 1))));
  parsed.valid = value == "ON" || value == "OFF";
  // An invalid value still gives value false, so only valid tells it apart from OFF.
  parsed.value = value == "ON";
  return parsed;
}

}  // namespace rt
