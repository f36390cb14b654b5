#include <array>
#include <vector>

#include "picture.h"
#include "rt/date_time.h"
#include "rt/letter_case.h"
#include "rt/locale.h"
#include "rt/text.h"
#include "rt/windows_locale.h"

namespace rt::detail {

namespace {

// Layouts of @T1 to @T6: H hours 0-23, h hours 1-12, m minutes, s seconds,
// X the AM/PM text, : the separator.
constexpr std::array<std::string_view, 7> layouts{"", "H:m", "Hm", "h:mX", "H:m:s", "Hms", "h:m:sX"};

// Hours have no leading zero, except in the layouts without a separator (hhmm, hhmmss), where
// they could not be told from the minutes; minutes and seconds have two digits.
std::string two_digits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

TimeParts time_parts(long time) {
  const long t = time - 1;
  return {static_cast<int>(t / 360000), static_cast<int>(t / 6000 % 60),
          static_cast<int>(t / 100 % 60)};
}

std::string format_time(long time, const TimePicture& p) {
  if (!valid_time(time)) return "";  // 0 is "no time"
  if (p.number == 7) return format_windows_time(time, windows_locale().short_time);
  if (p.number == 8) return format_windows_time(time, windows_locale().long_time);
  const auto [hours, minutes, seconds] = time_parts(time);
  const std::string_view layout = layouts[p.number];
  const bool compact = layout.find(':') == std::string_view::npos;
  std::string out;
  for (char f : layout) {
    switch (f) {
      case 'H': out += compact ? two_digits(hours) : std::to_string(hours); break;
      case 'h': out += std::to_string(hours % 12 == 0 ? 12 : hours % 12); break;
      case 'm': out += two_digits(minutes); break;
      case 's': out += two_digits(seconds); break;
      case 'X': out += hours < 12 ? am_text() : pm_text(); break;
      default: out += p.separator;
    }
  }
  return out;
}

namespace {

// Removes a trailing AM or PM text; tells which (0 none, 1 AM, 2 PM).
int strip_mark(std::string_view& s, std::string_view am, std::string_view pm) {
  for (int mark = 1; mark <= 2; ++mark) {
    const std::string_view text = trim(mark == 1 ? am : pm);
    if (!text.empty() && s.size() >= text.size() && equal_as_upper(s.substr(s.size() - text.size()), text)) {
      s = trim(s.substr(0, s.size() - text.size()));
      return mark;
    }
  }
  return 0;
}

// Runs of digits; a single run longer than two digits is read as hhmm or hhmmss.
std::vector<int> time_fields(std::string_view s) {
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < s.size();) {
    if (!is_digit(s[i])) {
      if (s[i] != ' ' && s[i] != ':' && s[i] != '.' && s[i] != ',' && s[i] != '-') return {};
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && is_digit(s[j])) ++j;
    runs.emplace_back(s.substr(i, j - i));
    i = j;
  }
  if (runs.size() == 1 && runs[0].size() > 2 && runs[0].size() <= 6) {
    const std::string run = runs[0];
    runs.clear();
    const std::size_t head = run.size() % 2 == 0 ? 2 : 1;
    runs.push_back(run.substr(0, head));
    for (std::size_t at = head; at < run.size(); at += 2) runs.push_back(run.substr(at, 2));
  }
  std::vector<int> fields;
  for (const auto& r : runs) {
    if (r.size() > 2) return {};
    fields.push_back(std::stoi(r));
  }
  return fields;
}

}  // namespace

std::optional<long> read_time(std::string_view text, std::string_view am, std::string_view pm) {
  std::string_view s = trim(text);
  const int mark = strip_mark(s, am, pm);
  const auto f = time_fields(s);
  if (f.empty() || f.size() > 3) return std::nullopt;
  int hours = f[0];
  const int minutes = f.size() > 1 ? f[1] : 0;
  const int seconds = f.size() > 2 ? f[2] : 0;
  if (mark != 0) {
    if (hours < 1 || hours > 12) return std::nullopt;
    hours = hours % 12 + (mark == 2 ? 12 : 0);
  }
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  return time_of_day(hours, minutes, seconds);
}

std::optional<long> deformat_time(std::string_view text, const TimePicture& p) {
  if (trim(text).empty()) return 0;
  if (p.number >= 7) return read_time(text, windows_locale().am, windows_locale().pm);
  return read_time(text, am_text(), pm_text());
}

}  // namespace rt::detail
