/*
 * Turns ICU's locale texts, date patterns and sample formatted amounts into Windows' locale
 * values. Texts are normalised by windows_text, or by ascii_text for English names. Date patterns
 * become Windows pictures, and date_order and date_separator then read those pictures through
 * picture_fields. Time facts are read from ICU's time pattern. The currency and negative-number
 * codes come from layout_of, which locates the digits, symbol and sign in a sample amount.
 */
#include "icu_text.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace rt::nls::detail {

namespace {

// Left-to-right mark, right-to-left mark and Arabic letter mark.
bool is_direction_mark(UChar32 c) { return c == 0x200E || c == 0x200F || c == 0x061C; }

// Only ASCII letters are fields in ICU pattern syntax; every other character is literal.
bool is_pattern_letter(UChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// A run of one pattern letter in ICU's notation and its Windows picture ("" when dropped).
std::string windows_field(UChar letter, int count) {
  switch (letter) {
    case u'y':
    case u'Y':
    case u'u':
      return "yyyy";
    case u'M':
    case u'L':
      return std::string(count >= 4 ? 4 : count, 'M');
    case u'd':
      return count == 1 ? "d" : "dd";
    case u'E':
      return count >= 4 ? "dddd" : "ddd";
    case u'c':
    case u'e':
      return count >= 4 ? "dddd" : count == 3 ? "ddd" : "";
    default:
      return "";
  }
}

bool is_date_field(char c) { return c == 'd' || c == 'M' || c == 'y'; }

// Runs of d, M and y in a Windows picture, quoted text skipped.
struct PictureField {
  char letter;
  std::size_t start;
  std::size_t length;
};

// d and dd are day numbers; ddd and dddd are weekday names and do not count as the day's position.
bool is_day_number(const PictureField& field) { return field.letter == 'd' && field.length <= 2; }

// Letters inside quotes are never fields. For "dd'de'MMMM" the result is {d,0,2} and {M,6,4}.
std::vector<PictureField> picture_fields(const std::string& picture) {
  std::vector<PictureField> fields;
  bool quoted = false;
  for (std::size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    if (c == '\'') {
      quoted = !quoted;
      ++i;
    } else if (!quoted && is_date_field(c)) {
      std::size_t end = i;
      while (end < picture.size() && picture[end] == c) ++end;
      fields.push_back({c, i, end - i});
      i = end;
    } else {
      ++i;
    }
  }
  return fields;
}

// The unquoted characters of the literal text between two fields, blanks trimmed;
// a separator of blanks only is one blank.
std::string trimmed_separator(const std::string& literal) {
  std::string out;
  bool quoted = false;
  for (char c : literal) {
    if (c == '\'') {
      quoted = !quoted;
    } else if (!quoted && c != ' ') {
      out += c;
    }
  }
  if (out.empty() && !literal.empty()) return " ";
  return out;
}

// Looks at the half-open range [from, to), so from >= to gives false; no-break spaces count as
// blanks.
bool has_blank(const icu::UnicodeString& s, int32_t from, int32_t to) {
  for (int32_t i = from; i < to; ++i)
    if (u_isWhitespace(s.charAt(i)) || s.charAt(i) == u' ' || s.charAt(i) == 0xA0) return true;
  return false;
}

// Where the digits, the currency symbol and the sign of a formatted amount stand.
struct AmountLayout {
  int32_t first_digit = -1;
  int32_t last_digit = -1;
  int32_t symbol = -1;
  int32_t symbol_end = -1;
  int32_t minus = -1;
  bool parentheses = false;
  bool symbol_first = false;
};

AmountLayout layout_of(const icu::UnicodeString& s, const icu::UnicodeString& symbol) {
  AmountLayout l;
  for (int32_t i = 0; i < s.length(); ++i) {
    const UChar c = s.charAt(i);
    if (u_isdigit(c)) {
      if (l.first_digit < 0) l.first_digit = i;
      l.last_digit = i;
    } else if ((c == u'-' || c == 0x2212) && l.minus < 0) {
      l.minus = i;
    } else if (c == u'(') {
      l.parentheses = true;
    }
  }
  // The first occurrence of the symbol; an empty symbol is never searched for and stays at -1.
  if (!symbol.isEmpty()) l.symbol = s.indexOf(symbol);
  if (l.symbol >= 0) l.symbol_end = l.symbol + symbol.length();
  l.symbol_first = l.symbol >= 0 && l.symbol < l.first_digit;
  return l;
}

// Looks for a blank between the symbol and the digit next to it.
bool symbol_spaced(const icu::UnicodeString& s, const AmountLayout& l) {
  if (l.symbol < 0) return false;
  return l.symbol_first ? has_blank(s, l.symbol_end, l.first_digit)
                        : has_blank(s, l.last_digit + 1, l.symbol);
}

}  // namespace

// Walks by code point so surrogate pairs stay whole; the marks are dropped, and no-break, narrow
// no-break, figure and thin spaces become plain blanks.
std::string windows_text(const icu::UnicodeString& text) {
  icu::UnicodeString out;
  for (int32_t i = 0; i < text.length();) {
    const UChar32 c = text.char32At(i);
    i += U16_LENGTH(c);
    if (is_direction_mark(c)) continue;
    out.append(c == 0xA0 || c == 0x202F || c == 0x2007 || c == 0x2009 ? UChar32(u' ') : c);
  }
  return utf8(out);
}

std::string ascii_text(const icu::UnicodeString& text) {
  // Made once. If ICU cannot make it, text keeps its script and still passes through windows_text.
  static const std::unique_ptr<icu::Transliterator> to_ascii = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(t) : nullptr;
  }();
  icu::UnicodeString ascii(text);
  if (to_ascii) to_ascii->transliterate(ascii);
  return windows_text(ascii);
}

// For example, "EEEE, MMMM d, y" gives "dddd, MMMM d, yyyy", while "G y" loses the era and keeps
// only "yyyy".
std::string windows_date_picture(const icu::UnicodeString& pattern) {
  std::string picture;
  for (int32_t i = 0; i < pattern.length();) {
    const UChar c = pattern.charAt(i);
    if (c == u'\'') {
      // ICU's quoting is Windows' own: '' is a quote, 'text' is literal text.
      int32_t end = i + 1;
      // Stops at a quote that is not doubled; a doubled quote is stepped over as one unit, so it
      // stays inside the literal.
      while (end < pattern.length() && !(pattern.charAt(end) == u'\'' && pattern.charAt(end + 1) != u'\''))
        end += pattern.charAt(end) == u'\'' ? 2 : 1;
      // Doubled quotes are kept doubled, which Windows also reads as one quote.
      picture += "'" + windows_text(pattern.tempSubStringBetween(i + 1, end)) + "'";
      i = end + 1;
    } else if (is_pattern_letter(c)) {
      int32_t end = i;
      while (end < pattern.length() && pattern.charAt(end) == c) ++end;
      picture += windows_field(c, end - i);
      i = end;
    } else {
      picture += windows_text(icu::UnicodeString(c));
      ++i;
    }
  }
  // Dropped fields can leave blanks at either end; a picture of blanks only becomes "".
  const auto first = picture.find_first_not_of(' ');
  const auto last = picture.find_last_not_of(' ');
  return first == std::string::npos ? "" : picture.substr(first, last - first + 1);
}

// An absent field stays at npos, which compares last. "dd.MM.yyyy" gives 1, "yyyy/MM/dd" gives 2
// and "M/d/yyyy" gives 0.
int date_order(const std::string& picture) {
  std::size_t day = std::string::npos, month = day, year = day;
  for (const PictureField& f : picture_fields(picture)) {
    if (is_day_number(f) && day == std::string::npos) day = f.start;
    if (f.letter == 'M' && month == std::string::npos) month = f.start;
    if (f.letter == 'y' && year == std::string::npos) year = f.start;
  }
  if (year < month && year < day) return 2;
  return month < day ? 0 : 1;
}

// Uses the literal after the first field, which may be a weekday name: "dd.MM.yyyy" gives ".", and
// "dddd, MMMM d" gives ",".
std::string date_separator(const std::string& picture) {
  const std::vector<PictureField> fields = picture_fields(picture);
  if (fields.size() < 2) return "";
  const std::size_t from = fields[0].start + fields[0].length;
  return trimmed_separator(picture.substr(from, fields[1].start - from));
}

// Only the first run of an hour letter counts. "HH:mm" gives 24 hours, a leading zero and ":", and
// "h:mm a" gives 12 hours with no zero and ":".
TimeFacts time_facts(const icu::UnicodeString& pattern) {
  TimeFacts facts;
  for (int32_t i = 0; i < pattern.length(); ++i) {
    const UChar c = pattern.charAt(i);
    if (c != u'h' && c != u'H' && c != u'k' && c != u'K') continue;
    int32_t end = i;
    while (end < pattern.length() && pattern.charAt(end) == c) ++end;
    facts.hours_24 = c == u'H' || c == u'k';
    facts.hours_leading_zero = end - i >= 2;
    int32_t next = end;
    while (next < pattern.length() && !is_pattern_letter(pattern.charAt(next))) ++next;
    facts.separator = trimmed_separator(windows_text(pattern.tempSubStringBetween(end, next)));
    break;
  }
  return facts;
}

// 0 means the symbol comes before with no blank, 1 after, 2 before with a blank, 3 after with a
// blank. "$1.10" gives 0 and "1,10 €" gives 3. With no symbol found the result is 0.
int positive_currency_format(const icu::UnicodeString& formatted, const icu::UnicodeString& symbol) {
  const AmountLayout l = layout_of(formatted, symbol);
  if (l.symbol < 0) return 0;
  return (l.symbol_first ? 0 : 1) + (symbol_spaced(formatted, l) ? 2 : 0);
}

// "($1.10)" gives 0, "-$1.10" gives 1 and "-1,10 €" gives 8.
int negative_currency_format(const icu::UnicodeString& formatted, const icu::UnicodeString& symbol) {
  const AmountLayout l = layout_of(formatted, symbol);
  const bool spaced = symbol_spaced(formatted, l);
  // With no symbol, only parentheses or not are told apart.
  if (l.symbol < 0) return negative_number_format(formatted) == 0 ? 0 : 1;
  if (l.parentheses) {
    if (l.symbol_first) return spaced ? 14 : 0;
    return spaced ? 15 : 4;
  }
  if (l.symbol_first) {
    if (l.minus < l.symbol) return spaced ? 9 : 1;
    if (l.minus < l.first_digit) return spaced ? 12 : 2;
    return spaced ? 11 : 3;
  }
  if (l.minus < l.first_digit) return spaced ? 8 : 5;
  if (l.minus < l.symbol) return spaced ? 13 : 6;
  return spaced ? 10 : 7;
}

// "(1.1)" gives 0, "-1.1" gives 1, "- 1.1" gives 2, "1.1-" gives 3 and "1.1 -" gives 4.
int negative_number_format(const icu::UnicodeString& formatted) {
  const AmountLayout l = layout_of(formatted, icu::UnicodeString());
  if (l.parentheses) return 0;
  if (l.minus < l.first_digit) return has_blank(formatted, l.minus + 1, l.first_digit) ? 2 : 1;
  return has_blank(formatted, l.last_digit + 1, l.minus) ? 4 : 3;
}

}  // namespace rt::nls::detail
