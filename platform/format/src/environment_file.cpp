/*
 * Applies a whole environment file of name=value lines to a copy of the locale settings. The copy
 * is committed only if every line is accepted and the file was read without error.
 */
#include <fstream>
#include <string>

#include "locale_state.h"
#include "rt/locale.h"
#include "rt/native_path.h"

namespace rt {

namespace {

std::string_view without_trailing_blanks(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string_view without_leading_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

}  // namespace

LocaleResult LOCALE(std::string_view environment_file) {
  std::ifstream in{native_path(environment_file), std::ios::binary};
  if (!in) return {"cannot open the environment file " + std::string(environment_file)};
  detail::LocaleSettings next = detail::settings();
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    // The value keeps its leading blanks: a collating sequence starts with the space.
    const std::string_view line = without_trailing_blanks(raw);
    // A line of blanks alone is skipped before the '=' check.
    if (without_leading_blanks(line).empty()) continue;
    const auto equals = line.find('=');
    const std::string where = std::string(environment_file) + " line " + std::to_string(number);
    if (equals == std::string_view::npos) return {where + ": no '=' in the line"};
    // The name is trimmed on both sides, while the value has lost only its trailing blanks.
    const auto name = without_trailing_blanks(without_leading_blanks(line.substr(0, equals)));
    if (LocaleResult r = detail::set_one(next, name, line.substr(equals + 1)); !r)
      return {where + ": " + r.error};
  }
  // End of file stops getline without setting bad, so only a real read error lands here.
  if (in.bad()) return {"cannot read the environment file " + std::string(environment_file)};
  detail::commit(std::move(next));
  return {};
}

}  // namespace rt
