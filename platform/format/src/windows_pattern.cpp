/*
 * Writes and reads dates and times through Windows-style pictures. pieces_of splits a picture into
 * runs of one field letter and into literal text, given which letters are fields for dates or for
 * times. The writers emit each piece from the date or time parts and from the names in the Windows
 * locale. deformat_windows_date consumes text piece by piece through a DateReader and then checks
 * the day it found.
 */
#include <vector>

#include "picture.h"
#include "rt/date_time.h"
#include "rt/windows_date.h"
#include "rt/windows_locale.h"

namespace rt {

namespace {

// A Windows picture is runs of one field letter (dd, MMMM, yyyy, HH, tt ...)
// and literal text, quoted with ' or standing for itself.
struct Piece {
  char letter = 0;  // 0 for literal text
  int count = 0;
  std::string literal;
};

// fields: the letters that are fields in this kind of picture; any other stands for itself.
std::vector<Piece> pieces_of(std::string_view pattern, std::string_view fields) {
  std::vector<Piece> pieces;
  // Neighbouring literal characters, quoted or not, gather into one literal piece; a field piece
  // between them starts a new one.
  const auto literal = [&](char c) {
    if (pieces.empty() || pieces.back().letter) pieces.push_back({});
    pieces.back().literal += c;
  };
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    // Inside quotes, two quotes stand for one quote and a single quote ends the quoting. A '' with
    // nothing between gives one quote, and an unclosed quote runs to the end of the picture.
    if (c == '\'') {
      std::size_t j = i + 1;
      for (; j < pattern.size(); ++j) {
        if (pattern[j] != '\'') literal(pattern[j]);
        else if (j + 1 < pattern.size() && pattern[j + 1] == '\'') literal(pattern[++j]);
        else break;
      }
      if (j == i + 1 && j < pattern.size()) literal('\'');  // '' outside quotes
      i = j + 1;
    } else if (fields.find(c) != std::string_view::npos) {
      std::size_t j = i;
      while (j < pattern.size() && pattern[j] == c) ++j;
      pieces.push_back({c, static_cast<int>(j - i), {}});
      i = j;
    } else {
      literal(c);
      ++i;
    }
  }
  return pieces;
}

constexpr std::string_view date_fields = "dMy";
constexpr std::string_view time_fields = "hHmst";

// A count of two or more pads to two digits only: 5 with count 2 gives 05, 5 with count 1 gives 5,
// and 2024 is never cut.
std::string number(int n, int count) {
  std::string s = std::to_string(n);
  return count >= 2 && s.size() < 2 ? "0" + s : s;
}

bool writes_day_number(const std::vector<Piece>& pieces) {
  for (const Piece& p : pieces)
    if (p.letter == 'd' && p.count <= 2) return true;
  return false;
}

}  // namespace

std::string write_windows_date(std::chrono::year_month_day date, std::string_view picture,
                               const DateNames& names) {
  const int day = static_cast<int>(static_cast<unsigned>(date.day()));
  const int month = static_cast<int>(static_cast<unsigned>(date.month()));
  const int year = static_cast<int>(date.year());
  // c_encoding gives 0 for Sunday, so the day name arrays are indexed from Sunday.
  const unsigned weekday = std::chrono::weekday(std::chrono::sys_days(date)).c_encoding();
  const std::vector<Piece> pieces = pieces_of(picture, date_fields);
  // When d or dd also appears, as in d MMMM, month names come from genitive_months; MMMM without a
  // day number uses months.
  const auto& month_names = writes_day_number(pieces) ? names.genitive_months : names.months;
  std::string out;
  for (const Piece& p : pieces) {
    switch (p.letter) {
      case 'd':
        if (p.count <= 2) out += number(day, p.count);
        else out += (p.count == 3 ? names.abbreviated_days : names.days)[weekday];
        break;
      case 'M':
        if (p.count <= 2) out += number(month, p.count);
        else out += (p.count == 3 ? names.abbreviated_months : month_names)[month - 1];
        break;
      // y and yy write the last two digits of the year, so 2005 becomes 5 or 05; three or more y
      // write the whole year.
      case 'y': out += p.count <= 2 ? number(year % 100, p.count) : std::to_string(year); break;
      default: out += p.literal;
    }
  }
  return out;
}

namespace detail {

std::string format_windows_date(long date, std::string_view pattern) {
  const auto c = civil_date(date);
  // The result is empty when civil_date gives no value.
  if (!c) return "";
  const std::chrono::year_month_day ymd{std::chrono::year(c->year), std::chrono::month(c->month),
                                        std::chrono::day(c->day)};
  return write_windows_date(ymd, pattern, windows_locale().names);
}

std::string format_windows_time(long time, std::string_view pattern) {
  if (!valid_time(time)) return "";
  const WindowsLocale& w = windows_locale();
  const auto [hours, minutes, seconds] = time_parts(time);
  const std::string& mark = hours < 12 ? w.am : w.pm;
  std::string out;
  for (const Piece& p : pieces_of(pattern, time_fields)) {
    switch (p.letter) {
      // Hours 0 and 12 both show as 12.
      case 'h': out += number(hours % 12 == 0 ? 12 : hours % 12, p.count); break;
      case 'H': out += number(hours, p.count); break;
      case 'm': out += number(minutes, p.count); break;
      case 's': out += number(seconds, p.count); break;
      // tt writes the whole AM or PM text and t only its first character; hours below 12 take the
      // AM text.
      case 't': out += p.count == 1 ? mark.substr(0, 1) : mark; break;
      default: out += p.literal;
    }
  }
  return out;
}

std::optional<long> deformat_windows_date(std::string_view text, std::string_view pattern) {
  const DateNames& names = windows_locale().names;
  DateReader r{trim(text)};
  int day = 0, month = 0, year = 0;
  // Pieces are consumed in picture order. A literal must match through take_literal and a name
  // through take_name; a number piece skips separators, then takes up to two digits, or up to four
  // for the year.
  for (const Piece& p : pieces_of(pattern, date_fields)) {
    if (p.letter == 0) {
      if (!r.take_literal(p.literal)) return std::nullopt;
      continue;
    }
    if (p.letter == 'M' && p.count >= 3) {
      const auto m = r.take_name({names.months, names.genitive_months, names.abbreviated_months}, names.months);
      if (!m) return std::nullopt;
      month = *m + 1;
    } else if (p.letter == 'd' && p.count >= 3) {
      // The day name is read only to get past it and is never compared with the date.
      if (!r.take_name({names.days, names.abbreviated_days}, names.days)) return std::nullopt;
    } else {
      r.skip_separators();
      const std::string_view digits = r.take_digits();
      if (digits.empty() || digits.size() > (p.letter == 'y' ? 4u : 2u)) return std::nullopt;
      const int n = std::stoi(std::string(digits));
      if (p.letter == 'y') year = full_year(n, static_cast<int>(digits.size()));
      else (p.letter == 'd' ? day : month) = n;
    }
  }
  r.skip_separators();
  // Leftover text after the last piece, other than separators, rejects the date. A field the
  // picture lacks stays 0 when it reaches checked_date.
  if (!r.rest.empty()) return std::nullopt;
  return checked_date(month, day, year);
}

}  // namespace detail

}  // namespace rt
