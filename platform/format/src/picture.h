// Pictures taken apart, and the formatting and reading of each kind.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace rt::detail {

struct StringPicture {
  int size = 0;
};

struct NumberPicture {
  std::string currency_before;  // "$" or the text between tildes
  std::string currency_after;
  char sign_before = 0;  // '-' or '('
  char sign_after = 0;   // '-' or ')'
  char fill = 0;         // '0', '_', '*' or none
  int size = 0;          // characters of sign, digits, grouping and decimal mark
  char grouping = ',';   // as shown: ',', '.', '-', ' ', or 0 for none
  char decimal = '.';    // as shown: '.' or ','
  int places = 0;
  bool blank_when_zero = false;
};

struct DatePicture {
  int number = 0;        // 1 to 18
  char separator = '/';  // as shown
  char justify = 0;      // '<', '>' or none
  bool blank_when_zero = false;
};

struct TimePicture {
  int number = 0;        // 1 to 8
  char separator = ':';  // as shown
  bool blank_when_zero = false;
};

using Picture = std::variant<std::monostate, StringPicture, NumberPicture, DatePicture, TimePicture>;

// monostate for a picture that is not one of these.
Picture parse_picture(std::string_view picture);
std::optional<NumberPicture> parse_number_picture(std::string_view body);

std::string format_number(double value, const NumberPicture& p);
std::optional<std::string> deformat_number(std::string_view text, const NumberPicture& p);

std::string format_date(long date, const DatePicture& p);
std::optional<long> deformat_date(std::string_view text, const DatePicture& p);

std::string format_time(long time, const TimePicture& p);
std::optional<long> deformat_time(std::string_view text, const TimePicture& p);

// Windows date and time pictures ("dddd, MMMM dd, yyyy", "h:mm:ss tt").
std::string format_windows_date(long date, std::string_view pattern);
std::string format_windows_time(long time, std::string_view pattern);
std::optional<long> deformat_windows_date(std::string_view text, std::string_view pattern);

// Shared by the readers.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A date text being read part by part.
struct DateReader {
  std::string_view rest;

  // What separates date parts: anything but letters and digits.
  void skip_separators();
  std::string_view take_digits();
  // The letters of a picture's literal text ("de", "den") must come next, in either case;
  // its other characters are free.
  bool take_literal(std::string_view literal);
  // The name that comes next, after separators or not, as its place in its list (the lists run
  // in parallel: month or day names in several forms). Names are matched as whole texts
  // whatever their letter case, longest first, that no letter follows; failing that, a word of
  // letters is a name without its closing full stop or the first three or more letters of a
  // name of `prefixable`; failing that, a whole name that letters follow.
  std::optional<int> take_name(std::initializer_list<std::span<const std::string>> lists,
                               std::span<const std::string> prefixable);
};
std::string_view trim(std::string_view s);
// A year typed with one or two digits: the one within 79 years before and 20 after this year.
int full_year(int year, int digits);
// The day number of a date read from a text; nullopt when there is no such day (31 February).
std::optional<long> checked_date(int month, int day, int year);
struct TimeParts {
  int hours;
  int minutes;
  int seconds;
};
// The parts of a valid time (1 to last_time).
TimeParts time_parts(long time);
// Time from hours, minutes, seconds and an optional AM/PM mark; nullopt when out of range.
std::optional<long> read_time(std::string_view text, std::string_view am, std::string_view pm);

}  // namespace rt::detail
