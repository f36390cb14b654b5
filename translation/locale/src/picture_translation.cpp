// Translation of @N, @D and @T display pictures to the conventions of the locale record.
#include <algorithm>
#include <string>

#include "lx/locale_record.h"
#include "locale_screen.h"
#include "module_buffers.h"
#include "rt/letter_case.h"

namespace lx {

namespace {

using namespace picflag;

// This mask covers all three sign choices, so they can be tested for or cleared together.
constexpr uint32_t sign_bits = sign_parentheses | leading_minus | trailing_minus;
// A "~text~" currency keeps at most 20 characters, its tildes included.
constexpr std::size_t currency_text_width = 20;
// A date suffix starting at '<' or '>' keeps at most 7 characters.
constexpr std::size_t suffix_width = 7;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank_flag(char c) { return c == 'B' || c == 'b'; }
// Trailing blanks are clipped first, so "9.2b  " counts as ending in b.
bool ends_in_b(std::string_view s) {
  const std::string_view clipped = rt::clip_view(s);
  return !clipped.empty() && is_blank_flag(clipped.back());
}
bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// A picture's separator character for a locale separator; `default_sep` is the picture's own
// default, which is written as nothing, and so is a separator a picture cannot show.
std::string separator_code(char locale_sep, char default_sep) {
  // Worked cases: ',' against a default of ',' gives ""; ',' against '/' gives "`"; ';' gives ""
  // whatever the default.
  if (locale_sep == default_sep) return {};
  switch (locale_sep) {
    case ',': return "`";  // the grave accent shows as a comma
    case ' ': return "_";
    case '.': return ".";
    case '-': return "-";
    default: return {};
  }
}

// The sign characters of a number picture when no sign bit of the picture says otherwise.
void sign_from_negative_currency(uint8_t format, std::string& before, std::string& after) {
  // Format values above 10 set no sign, leaving both strings empty.
  switch (format) {
    case 0: case 4: before = "("; after = ")"; break;
    case 1: case 2: case 5: case 8: case 9: before = "-"; break;
    case 3: case 6: case 7: case 10: after = "-"; break;
    default: break;
  }
}

// The short date pictures of one date order (IDATE 0, 1, 2, and any other), before the separator.
struct ShortDatePictures {
  const char* four_digit_no_day;
  const char* four_digit;
  const char* two_digit_no_day;
  const char* two_digit;
};
// Rows are chosen by IDATE capped at 3. In row 3 the two-digit columns repeat the four-digit
// pictures.
constexpr ShortDatePictures short_date_pictures[] = {
    {"@d14", "@D2", "@D13", "@D1"},
    {"@d14", "@D6", "@D13", "@D5"},
    {"@D16", "@D10", "@D15", "@D9"},
    {"@d14", "@D2", "@d14", "@D2"},
};

// The parts of a number picture after "@N", blanks omitted.
struct NumberParts {
  std::string before;
  std::string fill;
  std::string size;
  std::string grouping;
  std::string decimal;
  std::string after;
  // Example: before "-", size "12", grouping "`", decimal "." and places 2 give "-12`.2". With
  // places 0 the decimal and places are left out.
  std::string digits(int places) const {
    return before + fill + size + grouping + (places ? decimal + std::to_string(places) : "") + after;
  }
};

// The sign characters: the picture's own sign bits, else the locale's negative currency format.
void sign_characters(uint32_t flags, uint8_t negative_currency, NumberParts& parts) {
  // Parentheses take precedence over a leading minus, which takes precedence over a trailing
  // minus.
  if (flags & sign_parentheses) {
    parts.before = "(";
    parts.after = ")";
  } else if (flags & leading_minus) {
    parts.before = "-";
  } else if (flags & trailing_minus) {
    parts.after = "-";
  } else {
    sign_from_negative_currency(negative_currency, parts.before, parts.after);
  }
}

// A currency picture: the symbol before the digits (currency formats 0 and 2) or after them,
// with a blank between them when the format is neither 0 nor 1.
std::string currency_picture(const std::string& digits, const std::string& symbol, uint8_t format,
                             bool no_symbol_part) {
  // Examples with symbol "kr" and digits D: format 0 gives "@N~kr~D", 1 gives "@ND~kr~", 2 gives
  // "@N~kr ~D" and 3 gives "@ND~ kr~". A "$" is written bare only in format 0, and no_symbol_part
  // drops the symbol part entirely.
  const bool spaced = format != 0 && format != 1;
  if (format == 0 || format == 2) {
    std::string symbol_part;
    if (!no_symbol_part) symbol_part = symbol == "$" && !spaced ? "$" : "~" + symbol + (spaced ? " ~" : "~");
    return "@N" + symbol_part + digits;
  }
  if (no_symbol_part) return "@N" + digits;
  return "@N" + digits + (spaced ? "~ " + symbol + "~" : "~" + symbol + "~");
}

}  // namespace

// An operation on a record that holds no locale: error 22 and a blank result.
std::string LXPICCT::not_initialized() {
  LASTERRORCODE = error_not_initialized;
  return cut_to_result_buffer("");
}

// When the record is uninitialized, the clipped picture comes back unchanged except that a leading
// '@' is ensured.
std::string LXPICCT::TRANSLATEPICTURE(std::string_view picture, uint32_t flags, bool use_entry_flags) {
  std::string_view pic = rt::clip_view(picture);
  if (!INITIALIZED) {
    LASTERRORCODE = error_not_initialized;
    return cut_to_result_buffer(!pic.empty() && pic[0] == '@' ? std::string(pic) : "@" + std::string(pic));
  }
  LASTERRORCODE = 0;
  // work is passed by reference to the translators, which may set or clear bits such as
  // blank_when_zero before the B test at the end.
  uint32_t work = use_entry_flags ? IG.ENTRYFLAGS : flags;
  if (!pic.empty() && pic[0] == '@') pic.remove_prefix(1);
  if (ends_in_b(pic)) work |= blank_when_zero;

  std::string result;
  // The letter after '@' picks the translator regardless of case; an empty picture falls to the
  // default case.
  switch (pic.empty() ? ' ' : rt::ascii_upper(pic[0])) {
    case 'N': result = translate_number(pic, work, use_entry_flags); break;
    case 'D': result = translate_date(pic, work); break;
    case 'T': result = translate_time(pic, work); break;
    default: return cut_to_result_buffer("@" + std::string(pic));  // not a locale picture: unchanged
  }
  // Translators may return a picture without '@', such as the refused picture from
  // translate_number, so the '@' is added here.
  if (result.empty() || result[0] != '@') result = "@" + result;
  // B is appended only when the picture does not already end in one. translate_date clears the bit
  // after moving the B into its suffix.
  if ((work & blank_when_zero) && !ends_in_b(result)) result = rt::CLIP(result) + "B";
  return cut_to_result_buffer(result);
}

namespace {

// The scan of a number picture (without its "@"): one method per step, in the order they run.
class NumberScan {
 public:
  // Holds the caller's flags by reference, so each step's bit changes reach translate_number and
  // TRANSLATEPICTURE.
  NumberScan(std::string_view pic, std::string_view source_currency, uint32_t& flags)
      : pic_(pic), source_(source_currency), flags_(flags) {}

  // "$" or a "~text~" currency: the source-currency test, then the tilde text is kept unless
  // the picture's currency is the source currency.
  void take_currency(std::string& text) {
    const char c = at();
    if (c != '$' && c != '~') return;
    // Source-currency test: with no source currency set, any picture without '%' counts as the
    // source currency; otherwise the picture must contain the source text.
    if (source_.empty() ? !contains(pic_, "%") : contains(pic_, source_)) flags_ |= source_currency;
    if (c == '$') {
      ++pos_;
      return;
    }
    // The tilde text runs to the closing '~' inclusive, or to the end of the picture. It is kept,
    // cut to 20 characters, only when the source-currency bit is not set.
    const std::size_t close = pic_.find('~', pos_ + 1);
    const std::size_t end = close == std::string_view::npos ? pic_.size() : close + 1;
    if (!(flags_ & source_currency)) text = pic_.substr(pos_, std::min(end - pos_, currency_text_width));
    pos_ = end;
  }

  // A leading sign; without one, sign bits that did not come from the entry flags go.
  void take_leading_sign(bool flags_from_entry) {
    // Without a leading sign, explicitly passed flags lose their sign bits, so the picture alone
    // decides the sign; entry flags keep theirs.
    if (at() == '-' || at() == '(') {
      flags_ |= at() == '-' ? leading_minus : sign_parentheses;
      leading_sign_ = true;
      ++pos_;
    } else if (!flags_from_entry) {
      flags_ &= ~sign_bits;
    }
  }

  char take_fill() {
    // Any other character is left unconsumed and means a blank fill.
    if (at() != '0' && at() != '_' && at() != '*') return ' ';
    return pic_[pos_++];
  }

  // One digit (a non-digit counts as 0), and a second one when it follows.
  int take_size() {
    // The character at the current position is consumed even when it is not a digit, and it then
    // counts as 0.
    int size = is_digit(at()) ? at() - '0' : 0;
    ++pos_;
    if (is_digit(at())) size = size * 10 + (pic_[pos_++] - '0');
    return size;
  }

  // Skips the picture's own grouping and decimal characters; the locale's take their place.
  void skip_to_places() {
    // The scan stops at a tilde, a digit, or a '-' that is last or comes before B when no leading
    // sign was taken, because such a '-' is a trailing sign. In "12`.2", for example, the "`." is
    // skipped.
    for (; within(); ++pos_) {
      const char c = rt::ascii_upper(at());
      if (c == '~' || is_digit(c)) return;
      const bool last_or_before_b = pos_ + 1 == pic_.size() || rt::ascii_upper(pic_[pos_ + 1]) == 'B';
      if (c == '-' && last_or_before_b && !leading_sign_) return;
    }
  }

  int take_places() {
    int places = 0;
    // Each step is capped at 255, so a long run of digits still fits the uint8_t that
    // NUMBERPICTURE takes.
    for (; within() && is_digit(at()); ++pos_) places = std::min(places * 10 + (at() - '0'), 255);
    return places;
  }

  void take_trailing_sign() {
    if (!within()) return;
    // A ')' is consumed without setting any bit; any other character clears trailing_minus.
    if (at() == '-') {
      flags_ |= trailing_minus;
      ++pos_;
    } else if (at() == ')') {
      ++pos_;
    } else {
      flags_ &= ~trailing_minus;
    }
  }

  void take_blank_flag() {
    // This only sets the bit; the B itself is not consumed.
    if (is_blank_flag(at())) flags_ |= blank_when_zero;
  }

 private:
  char at() const { return within() ? pic_[pos_] : ' '; }
  bool within() const { return pos_ < pic_.size(); }

  std::string_view pic_;
  std::string_view source_;
  uint32_t& flags_;
  std::size_t pos_ = 1;  // the character after "N"
  bool leading_sign_ = false;
};

}  // namespace

// Example with SDECIMAL "," and STHOUSAND ".": "N12.2-" takes size 12, skips the '.', and takes
// places 2 and a trailing minus. NUMBERPICTURE then writes grouping "." and decimal "`", giving
// "@N12.`2-".
std::string LXPICCT::translate_number(std::string_view pic, uint32_t& flags, bool flags_from_entry) {
  NumberScan scan(pic, IG.SOURCECURRENCY.clipped(), flags);
  std::string leading_text;
  std::string trailing_text;
  scan.take_currency(leading_text);
  scan.take_leading_sign(flags_from_entry);
  const char fill = scan.take_fill();
  const int size = scan.take_size();
  scan.skip_to_places();
  int places = scan.take_places();
  scan.take_trailing_sign();
  scan.take_currency(trailing_text);
  scan.take_blank_flag();
  // no_sign stops NUMBERPICTURE from taking sign characters from INEGCURRENCY when the picture has
  // no sign.
  if (!(flags & sign_bits)) flags |= no_sign;
  // With currency_places and a source currency, ICURRDIGITS replaces the picture's places.
  if ((flags & currency_places) && (flags & source_currency)) places = IG.ICURRDIGITS;

  std::string built = NUMBERPICTURE(static_cast<uint8_t>(size), static_cast<uint8_t>(places), false,
                                    std::string(1, fill), false, flags, false, false);
  if (built.empty()) return std::string(pic);  // refused (size above 32): the picture unchanged
  // Leading currency text is spliced in right after "@N". Trailing text goes before a final B, so
  // the B stays last.
  if (!leading_text.empty()) built = "@N" + leading_text + built.substr(2);
  if (!trailing_text.empty()) {
    if (built.back() == 'B')
      built.insert(built.size() - 1, trailing_text);
    else
      built += trailing_text;
  }
  return built;
}

// use_entry_flags replaces flags with ENTRYFLAGS, and locale_places replaces places with IDIGITS
// further on.
std::string LXPICCT::NUMBERPICTURE(uint8_t size, uint8_t places, bool fixed_size, std::string_view fill,
                                   bool use_entry_flags, uint32_t flags, bool ignore_fill,
                                   bool locale_places) {
  if (!INITIALIZED) return not_initialized();
  if (use_entry_flags) flags = IG.ENTRYFLAGS;

  // For the fill, a blank fill becomes '_' under no_grouping, and any character other than '0',
  // '_' or '*' becomes blank.
  char fill_char = ignore_fill || rt::clip_view(fill).empty() ? ' ' : fill[0];
  if (fill_char == ' ' && (flags & no_grouping)) fill_char = '_';  // a fill suppresses grouping
  if (fill_char != '0' && fill_char != '_' && fill_char != '*') fill_char = ' ';

  // A size above 32 shows a warning and returns a blank result, which translate_number takes as a
  // refusal.
  if (size > 32) {
    show_warning("Too many places (" + std::to_string(size) + ") specified.", "Error Message");
    return cut_to_result_buffer("");
  }

  NumberParts parts;
  if (!(flags & no_sign)) sign_characters(flags, IG.INEGCURRENCY, parts);
  parts.fill = fill_char == ' ' ? "" : std::string(1, fill_char);
  // Grouping is written only for a blank fill; a '"' thousand separator is written as "_".
  if (!(flags & no_grouping) && fill_char == ' ') {
    const char thousand = IG.STHOUSAND[0];
    parts.grouping = thousand == '"' ? "_" : separator_code(thousand, ',');
  }
  if (locale_places) places = IG.IDIGITS;
  // A comma decimal is written as the grave accent; any other decimal is written as '.'.
  parts.decimal = IG.SDECIMAL == "," ? "`" : ".";

  std::string result;
  if (!(flags & source_currency)) {
    parts.size = std::to_string(size);
    result = "@N" + parts.digits(places);
  } else {
    // Unless locale places are asked for, the currency places are the smaller of places and
    // ICURRDIGITS: places 4 with ICURRDIGITS 2 gives 2, and places 0 gives 0.
    const int currency_places = places < IG.ICURRDIGITS && !locale_places ? places : IG.ICURRDIGITS;
    // fixed_size writes size 15 whatever size was passed.
    parts.size = std::to_string(fixed_size ? 15 : size);
    const std::string symbol = (flags & no_symbol) ? "" : IG.SCURRENCY.str();
    result = currency_picture(parts.digits(currency_places), symbol, IG.ICURRENCY, flags & no_symbol);
  }
  if (flags & blank_when_zero) result += "B";
  return cut_to_result_buffer(result);
}

// Digits after 'D' form the picture number, capped at 1000, and a 'b' sets blank_when_zero. A '<'
// or '>' starts a suffix of up to 7 characters and ends the scan; the blank bit moves into the
// suffix and is cleared, so B is written once, at the end.
std::string LXPICCT::translate_date(std::string_view pic, uint32_t& flags) {
  int number = 0;
  std::string suffix;
  for (std::size_t pos = 1; pos < pic.size(); ++pos) {
    const char c = pic[pos];
    if (c == '<' || c == '>') {
      suffix = pic.substr(pos, suffix_width);
      if (!is_blank_flag(suffix.back()) && (flags & blank_when_zero)) suffix += "B";
      flags &= ~blank_when_zero;
      break;
    }
    if (is_digit(c))
      number = std::min(number * 10 + (c - '0'), 1000);
    else if (is_blank_flag(c))
      flags |= blank_when_zero;
  }

  auto long_date = [&] {
    if (flags & (day_name | abbrev_day_name))
      return std::string("@D18") + ((flags & blank_when_zero) ? "B" : "");
    return LONGDATEPICTURE(flags, false);
  };

  std::string result;
  // Example with IDATE 1, SSHORTDATE "dd.MM.yy" and SDATE ".": "D1" sets two_digit_year and gives
  // row 1's "@D5" followed by ".", so the result is "@D5.".
  switch (number) {
    case 1: case 5: case 9: case 13: case 15:
      if (!(flags & four_digit_year)) flags |= two_digit_year;
      if (number == 13 || number == 15) flags |= no_day;
      result = SHORTDATEPICTURE(flags, false);
      break;
    case 2: case 6: case 10: case 14: case 16:
      if (!(flags & two_digit_year)) flags |= four_digit_year;
      if (number == 14 || number == 16) flags |= no_day;
      result = SHORTDATEPICTURE(flags, false);
      break;
    case 3: case 7: case 8:
      flags |= abbrev_month_name | (number == 7 ? two_digit_year : four_digit_year);
      result = long_date();
      break;
    case 4:
      flags |= month_name | four_digit_year;
      result = long_date();
      break;
    // Numbers outside these cases return the picture unchanged apart from the leading '@'.
    default:
      return "@" + std::string(pic);
  }
  // The suffix is added only when the built picture has no '<' or '>' of its own.
  if (!suffix.empty() && !contains(result, "<") && !contains(result, ">"))
    result = rt::CLIP(result) + suffix;
  return result;
}

std::string LXPICCT::SHORTDATEPICTURE(uint32_t flags, bool use_entry_flags) {
  if (!INITIALIZED) return not_initialized();
  if (use_entry_flags) flags = IG.ENTRYFLAGS;
  // "YYYY" is looked for regardless of case, and two_digit_year overrides both the format and
  // four_digit_year.
  const bool four_digit =
      (contains(rt::UPPER(IG.SSHORTDATE.clipped()), "YYYY") || (flags & four_digit_year)) &&
      !(flags & two_digit_year);
  const std::string sep = separator_code(IG.SDATE[0], '/');
  const bool without_day = flags & no_day;

  const ShortDatePictures& row = short_date_pictures[std::min<std::size_t>(IG.IDATE, 3)];
  std::string picture = four_digit ? (without_day ? row.four_digit_no_day : row.four_digit)
                                   : (without_day ? row.two_digit_no_day : row.two_digit);
  // In month-first order the two-digit month-and-year picture takes no separator.
  if (IG.IDATE != 0 || four_digit || !without_day) picture += sep;
  if (flags & blank_when_zero) picture += "B";
  return cut_to_result_buffer(picture);
}

std::string LXPICCT::LONGDATEPICTURE(uint32_t flags, bool use_display_flags) {
  if (!INITIALIZED) return not_initialized();
  if (use_display_flags) flags = IG.DISPLAYFLAGS;
  const std::string_view format = IG.SLONGDATE.clipped();
  // Here "yyy" and "MMMM" are matched exactly as written. IDATE 0 uses only full_month, IDATE 1
  // uses only four_digit, and any other order always gives @D4.
  const bool four_digit = (contains(format, "yyy") || (flags & four_digit_year)) && !(flags & two_digit_year);
  const bool full_month = (contains(format, "MMMM") || (flags & month_name)) && !(flags & abbrev_month_name);
  std::string picture;
  switch (IG.IDATE) {
    case 0: picture = full_month ? "@D4" : "@D3"; break;
    case 1: picture = four_digit ? "@D8" : "@D7"; break;
    default: picture = "@D4"; break;
  }
  if (flags & blank_when_zero) picture += "B";
  return cut_to_result_buffer(picture);
}

std::string LXPICCT::translate_time(std::string_view pic, uint32_t& flags) {
  int number = 0;
  // Digits form the picture number, capped at 1000, and a 'b' anywhere sets blank_when_zero.
  for (std::size_t pos = 1; pos < pic.size(); ++pos) {
    if (is_digit(pic[pos]))
      number = std::min(number * 10 + (pic[pos] - '0'), 1000);
    else if (is_blank_flag(pic[pos]))
      flags |= blank_when_zero;
  }
  // Pictures 2, 5, 7 and 8 are kept as written, in upper case.
  if (number == 2 || number == 5 || number == 7 || number == 8) {
    return "@" + rt::ascii_upper(pic);
  }
  if (number == 4 || number == 6) flags |= seconds;
  // When no bits are set, TIMEPICTURE uses ENTRYFLAGS instead.
  return TIMEPICTURE(flags);
}

std::string LXPICCT::TIMEPICTURE(uint32_t flags) {
  if (!INITIALIZED) return not_initialized();
  if (flags == 0) flags = IG.ENTRYFLAGS;
  // Example with ITIME 1: STIME ":" gives "@T1", "." gives "@T1.", and a character with no code,
  // such as "h", gives "@T2". In 12-hour time a character with no code gives "@T3".
  const char locale_sep = IG.STIME[0];
  const std::string sep = locale_sep == ':' ? ":" : separator_code(locale_sep, ':');
  const bool twenty_four_hours = IG.ITIME == 1;
  std::string picture;
  if (flags & (seconds | hundredths)) {
    if (twenty_four_hours)
      picture = sep.empty() ? "@T5" : sep == ":" ? "@T4" : "@T4" + sep;
    else
      picture = sep == ":" ? "@T6" : "@T6" + sep;
  } else {
    if (twenty_four_hours)
      picture = sep.empty() ? "@T2" : sep == ":" ? "@T1" : "@T1" + sep;
    else
      picture = sep == ":" ? "@T3" : "@T3" + sep;
  }
  // No B is added here; TRANSLATEPICTURE appends it when needed.
  return cut_to_result_buffer(picture);
}

// Both of these work on the caller's variable, not on the flags held in IG.
void LXPICCT::CLEARFLAGS(uint32_t& flags, uint32_t bits) { flags &= ~bits; }

void LXPICCT::SETFLAGS(uint32_t& flags, uint32_t bits) { flags |= bits; }

}  // namespace lx
