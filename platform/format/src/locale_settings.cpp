/*
 * Keeps one process-wide set of locale settings and changes it one named setting at a time, all or
 * nothing. LOCALE copies the settings in force and lets set_one pick a parser by setting name; the
 * parser edits the copy. commit receives the copy only when the parser reports success, and it
 * switches the letter-case tables to match case_setting before it replaces the stored settings.
 * The accessors at the end read the stored settings; the AM/PM texts come from the Windows locale
 * when that keyword was given.
 */
#include <algorithm>
#include <charconv>
#include <vector>

#include "locale_state.h"
#include "rt/letter_case.h"
#include "rt/text.h"
#include "rt/windows_locale.h"

namespace rt {

namespace detail {

namespace {

// Function-local static, built with the LocaleSettings defaults on first use; it is the one object
// that every reader and commit share.
LocaleSettings& current() {
  static LocaleSettings s;
  return s;
}

bool starts_with_ignoring_case(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && equal_ignoring_ascii_case(s.substr(0, prefix.size()), prefix);
}

// Needs at least two characters, so a lone double quote does not count as both the opening and the
// closing quote.
bool quoted(std::string_view v) { return v.size() >= 2 && v.front() == '"' && v.back() == '"'; }

// A sequence written between double quotes has its (first) double quote doubled.
std::string unquote_sequence(std::string_view v) {
  if (!quoted(v)) return std::string(v);
  std::string inner(v.substr(1, v.size() - 2));
  const auto doubled = inner.find("\"\"");
  if (doubled != std::string::npos) inner.erase(doubled, 1);
  return inner;
}

// Comma-separated items, each optionally between double quotes (commas inside quotes kept).
std::vector<std::string> split_items(std::string_view v) {
  // Starts with one empty item, so an empty value gives one empty item and a trailing comma gives
  // an empty last item. The quote characters are dropped: a,"b,c" gives a and b,c.
  std::vector<std::string> items(1);
  bool in_quotes = false;
  for (char c : v) {
    if (c == '"') in_quotes = !in_quotes;
    else if (c == ',' && !in_quotes) items.emplace_back();
    else items.back() += c;
  }
  return items;
}

// The error text is the setting name, a colon and the reason, e.g. CLAMON: expected twelve names
// separated by commas.
LocaleResult error(std::string_view name, std::string_view why) {
  return {std::string(name) + ": " + std::string(why)};
}

LocaleResult set_sequence(LocaleSettings& t, std::string_view name, std::string_view value) {
  if (equal_ignoring_ascii_case(value, "WINDOWS")) {
    t.collation = Collation::windows;
    t.sequence.clear();
    return {};
  }
  // Written to the field's full width when it holds a double quote: the blanks after it are padding.
  std::string seq(clip_view(unquote_sequence(value)));
  // The limit counts characters after clipping and unquoting. An empty result selects plain byte
  // order instead of a sequence.
  if (seq.size() > 224) return error(name, "a collating sequence holds at most 224 characters");
  t.collation = seq.empty() ? Collation::byte_order : Collation::sequence;
  t.sequence = std::move(seq);
  return {};
}

// Kept as the items read, without their quotes, joined by commas: the collation reads every
// fourth character from the first as a digraph.
LocaleResult set_digraphs(LocaleSettings& t, std::string_view name, std::string_view value) {
  std::string items;
  if (!value.empty()) {
    for (const auto& item : split_items(value)) {
      // An empty value clears the digraphs, but an empty item among others, as from a trailing
      // comma, fails this size test. Items Xab and Ycd are stored as Xab,Ycd.
      if (item.size() != 3) return error(name, "each digraph is one character and the two it stands for");
      items += (items.empty() ? "" : ",") + item;
    }
  }
  t.digraphs = std::move(items);
  return {};
}

LocaleResult set_ampm(LocaleSettings& t, std::string_view name, std::string_view value) {
  if (equal_ignoring_ascii_case(value, "WINDOWS")) {
    t.ampm_windows = true;
    return {};
  }
  const auto items = split_items(value);
  // A value with no comma gives one item and fails here. ampm_windows is cleared only once both
  // texts are present; inner blanks in them are kept.
  if (items.size() != 2) return error(name, "expected AM text, comma, PM text");
  t.ampm_windows = false;
  t.am = items[0];
  t.pm = items[1];
  return {};
}

LocaleResult set_months(std::array<std::string, 12>& target, std::string_view name,
                        std::string_view value) {
  const auto items = split_items(value);
  // Needs exactly twelve items; eleven or thirteen fail, and the array is copied only after this
  // check.
  if (items.size() != 12) return error(name, "expected twelve names separated by commas");
  std::copy(items.begin(), items.end(), target.begin());
  return {};
}

LocaleResult set_case(LocaleSettings& t, std::string_view name, std::string_view value) {
  if (equal_ignoring_ascii_case(value, "WINDOWS")) {
    t.case_setting = "WINDOWS";
    return {};
  }
  const auto comma = value.find(',');
  // Needs a comma with as many characters before it as after it. For ABC,abc the comma is at 3 and
  // the size is 7, so 7 - 3 - 1 = 3 matches. The value is stored whole, and commit splits it again
  // at its first comma.
  if (comma == std::string_view::npos || comma != value.size() - comma - 1)
    return error(name, "expected WINDOWS or an upper-case list, comma, lower-case list of one length");
  t.case_setting = std::string(value);
  return {};
}

LocaleResult set_buttons(LocaleSettings& t, std::string_view name, std::string_view value) {
  const auto items = split_items(value);
  // buttons has eight entries, so exactly eight captions are needed.
  if (items.size() != t.buttons.size()) return error(name, "expected eight captions separated by commas");
  std::copy(items.begin(), items.end(), t.buttons.begin());
  return {};
}

LocaleResult set_message(LocaleSettings& t, std::string_view name, std::string_view digits,
                         std::string_view value) {
  // Three digits at most keeps the key between 0 and 999. CLAMSG42 arrives with digits 42 and
  // stores message 42; a later value for the same number replaces the earlier one.
  const bool one_to_three_digits =
      !digits.empty() && digits.size() <= 3 &&
      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!one_to_three_digits) return error(name, "a message number has one to three digits");
  int number = 0;
  // One to three decimal digits always fit an int, so the result is not checked.
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  t.messages[number] = std::string(value);
  return {};
}

}  // namespace

const LocaleSettings& settings() { return current(); }

LocaleResult set_one(LocaleSettings& target, std::string_view name, std::string_view value) {
  value = clip_view(value);  // values come from fixed-width fields: trailing blanks mean nothing
  // Works on a copy so that a failing parser cannot leave target half changed. target is replaced
  // only when r tests true, which is the success case.
  LocaleSettings t = target;
  LocaleResult r;
  if (equal_ignoring_ascii_case(name, "CLACHARSET")) {
    if (value.empty()) return error(name, "no character set given");
    // Only the OEM and WINDOWS keywords are stored upper-cased; any other character set name is
    // kept as written.
    const bool keyword = equal_ignoring_ascii_case(value, "OEM") || equal_ignoring_ascii_case(value, "WINDOWS");
    t.character_set = keyword ? UPPER(value) : std::string(value);
  } else if (equal_ignoring_ascii_case(name, "CLACOLSEQ")) {
    r = set_sequence(t, name, value);
  } else if (equal_ignoring_ascii_case(name, "CLADIGRAPH")) {
    r = set_digraphs(t, name, value);
  } else if (equal_ignoring_ascii_case(name, "CLAAMPM")) {
    r = set_ampm(t, name, value);
  } else if (equal_ignoring_ascii_case(name, "CLAMONTH")) {
    r = set_months(t.months, name, value);
  } else if (equal_ignoring_ascii_case(name, "CLAMON")) {
    r = set_months(t.short_months, name, value);
  } else if (equal_ignoring_ascii_case(name, "CLACASE")) {
    r = set_case(t, name, value);
  } else if (equal_ignoring_ascii_case(name, "CLABUTTON")) {
    r = set_buttons(t, name, value);
  } else if (starts_with_ignoring_case(name, "CLAMSG")) {
    r = set_message(t, name, name.substr(6), value);
  } else {
    // An unknown name fails before target is touched.
    return error(name, "not a locale setting");
  }
  if (r) target = std::move(t);
  return r;
}

void commit(LocaleSettings next) {
  // The case tables are switched before next is stored. A case_setting that is neither empty nor
  // WINDOWS has passed set_case, so it holds a comma with equal halves around it.
  if (next.case_setting.empty()) {
    set_case_ascii();
  } else if (next.case_setting == "WINDOWS") {
    set_case_windows();
  } else {
    const auto comma = next.case_setting.find(',');
    set_case_pairs(std::string_view(next.case_setting).substr(0, comma),
                   std::string_view(next.case_setting).substr(comma + 1));
  }
  current() = std::move(next);
}

}  // namespace detail

// A failing value leaves every setting and the case tables as they were.
LocaleResult LOCALE(std::string_view name, std::string_view value) {
  detail::LocaleSettings next = detail::settings();
  LocaleResult r = detail::set_one(next, name, value);
  if (r) detail::commit(std::move(next));
  return r;
}

// Returns to the LocaleSettings defaults. Because case_setting starts empty, this also puts the
// case tables back to ASCII.
void reset_locale() { detail::commit(detail::LocaleSettings{}); }

// These views point into the stored strings, which the next commit reassigns.
std::string_view character_set() { return detail::settings().character_set; }
Collation collation() { return detail::settings().collation; }
std::string_view collating_sequence() { return detail::settings().sequence; }
std::string_view digraphs() { return detail::settings().digraphs; }

std::string_view am_text() {
  const auto& s = detail::settings();
  // With ampm_windows set, the Windows locale texts are used, so later changes to that locale show
  // through.
  return s.ampm_windows ? std::string_view(windows_locale().am) : std::string_view(s.am);
}

std::string_view pm_text() {
  const auto& s = detail::settings();
  return s.ampm_windows ? std::string_view(windows_locale().pm) : std::string_view(s.pm);
}

const std::array<std::string, 12>& month_names() { return detail::settings().months; }
const std::array<std::string, 12>& short_month_names() { return detail::settings().short_months; }
std::string_view case_setting() { return detail::settings().case_setting; }

// button must be a single bit: 1 selects buttons[0], 2 selects buttons[1], and so on up to 128 for
// buttons[7]. Zero, combined bits and any other value give an empty view.
std::string_view button_caption(int button) {
  const auto& buttons = detail::settings().buttons;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (button == 1 << i) return buttons[i];
  return {};
}

std::string button_list() {
  // Joins all eight captions with commas and adds no quotes, even around a caption that holds a
  // comma.
  const auto& buttons = detail::settings().buttons;
  std::string list = buttons[0];
  for (std::size_t i = 1; i < buttons.size(); ++i) list += ',' + buttons[i];
  return list;
}

// Returns a copy of the text, or nullopt for a number that was never set.
std::optional<std::string> runtime_message(int number) {
  const auto& messages = detail::settings().messages;
  const auto it = messages.find(number);
  if (it == messages.end()) return std::nullopt;
  return it->second;
}

}  // namespace rt
