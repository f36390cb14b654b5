#include <vector>

#include "picture.h"
#include "rt/codepage.h"
#include "rt/date_time.h"
#include "rt/text.h"
#include "rt/windows_locale.h"

namespace rt::detail {

namespace {

// A Windows picture is runs of one field letter (dd, MMMM, yyyy, HH, tt ...)
// and literal text, quoted with ' or standing for itself.
struct Piece {
  char letter = 0;  // 0 for literal text
  int count = 0;
  std::string literal;
};

bool is_field_letter(char c) {
  return c == 'd' || c == 'M' || c == 'y' || c == 'g' || c == 'h' || c == 'H' || c == 'm' ||
         c == 's' || c == 't';
}

std::vector<Piece> pieces_of(std::string_view pattern) {
  std::vector<Piece> pieces;
  const auto literal = [&](char c) {
    if (pieces.empty() || pieces.back().letter) pieces.push_back({});
    pieces.back().literal += c;
  };
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\'') {
      std::size_t j = i + 1;
      for (; j < pattern.size(); ++j) {
        if (pattern[j] != '\'') literal(pattern[j]);
        else if (j + 1 < pattern.size() && pattern[j + 1] == '\'') literal(pattern[++j]);
        else break;
      }
      if (j == i + 1 && j < pattern.size()) literal('\'');  // '' outside quotes
      i = j + 1;
    } else if (is_field_letter(c)) {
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

std::string number(int n, int count) {
  std::string s = std::to_string(n);
  return count >= 2 && s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string format_windows_date(long date, std::string_view pattern) {
  const auto c = civil_date(date);
  if (!c) return "";
  const WindowsLocale& w = windows_locale();
  std::string out;
  for (const Piece& p : pieces_of(pattern)) {
    switch (p.letter) {
      case 'd':
        if (p.count <= 2) out += number(c->day, p.count);
        else out += (p.count == 3 ? w.abbreviated_day_names : w.day_names)[day_of_week(date)];
        break;
      case 'M':
        if (p.count <= 2) out += number(c->month, p.count);
        else out += (p.count == 3 ? w.abbreviated_month_names : w.month_names)[c->month - 1];
        break;
      case 'y':
        out += p.count <= 2 ? number(c->year % 100, p.count) : std::to_string(c->year);
        break;
      case 0: out += p.literal; break;
      default: break;  // era and time letters have no place in a date
    }
  }
  return out;
}

std::string format_windows_time(long time, std::string_view pattern) {
  if (!valid_time(time)) return "";
  const WindowsLocale& w = windows_locale();
  const auto [hours, minutes, seconds] = time_parts(time);
  const std::string& mark = hours < 12 ? w.am : w.pm;
  std::string out;
  for (const Piece& p : pieces_of(pattern)) {
    switch (p.letter) {
      case 'h': out += number(hours % 12 == 0 ? 12 : hours % 12, p.count); break;
      case 'H': out += number(hours, p.count); break;
      case 'm': out += number(minutes, p.count); break;
      case 's': out += number(seconds, p.count); break;
      case 't': out += p.count == 1 ? mark.substr(0, 1) : mark; break;
      case 0: out += p.literal; break;
      default: break;
    }
  }
  return out;
}

namespace {

// The text read so far and what it held.
struct DateReader {
  std::string_view rest;

  void skip_separators() {
    while (!rest.empty() && !is_digit(rest[0]) && !IsCharAlphaA(rest[0]))
      rest.remove_prefix(1);
  }
  std::string take_while(bool digits) {
    std::size_t n = 0;
    while (n < rest.size() && (digits ? is_digit(rest[n]) : IsCharAlphaA(rest[n]))) ++n;
    std::string out(rest.substr(0, n));
    rest.remove_prefix(n);
    return out;
  }
  // Literal words of the picture ("de", "den") must be there; punctuation is free.
  bool take_literal(std::string_view literal) {
    for (char c : literal) {
      if (!IsCharAlphaA(c)) continue;
      skip_separators();
      if (rest.empty() || UPPER(std::string_view(&c, 1)) != UPPER(rest.substr(0, 1))) return false;
      rest.remove_prefix(1);
    }
    return true;
  }
};

template <std::size_t N>
int index_of_name(std::string_view word, const std::array<std::string, N>& names) {
  for (std::size_t i = 0; i < N; ++i) {
    std::string_view name = names[i];
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);  // "janv."
    if (same_ignoring_case(word, name)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::optional<long> deformat_windows_date(std::string_view text, std::string_view pattern) {
  const WindowsLocale& w = windows_locale();
  DateReader r{trim(text)};
  int day = 0, month = 0, year = 0;
  for (const Piece& p : pieces_of(pattern)) {
    if (p.letter == 0) {
      if (!r.take_literal(p.literal)) return std::nullopt;
      continue;
    }
    if (p.letter != 'd' && p.letter != 'M' && p.letter != 'y') continue;
    r.skip_separators();
    const bool by_name = p.letter != 'y' && p.count >= 3;
    const std::string field = r.take_while(!by_name);
    if (field.empty() || (!by_name && field.size() > (p.letter == 'y' ? 4u : 2u))) return std::nullopt;
    if (p.letter == 'y') {
      year = full_year(std::stoi(field), static_cast<int>(field.size()));
    } else if (!by_name) {
      (p.letter == 'd' ? day : month) = std::stoi(field);
    } else if (p.letter == 'M') {
      const int full = index_of_name(field, w.month_names);
      const int abbreviated = index_of_name(field, w.abbreviated_month_names);
      if (full < 0 && abbreviated < 0) return std::nullopt;
      month = (full >= 0 ? full : abbreviated) + 1;
    } else if (index_of_name(field, w.day_names) < 0 && index_of_name(field, w.abbreviated_day_names) < 0) {
      return std::nullopt;
    }
  }
  r.skip_separators();
  if (!r.rest.empty()) return std::nullopt;
  return checked_date(month, day, year);
}

}  // namespace rt::detail
