#include "picture.h"
#include "rt/codepage.h"
#include "rt/letter_case.h"

namespace rt::detail {

namespace {

using Lists = std::initializer_list<std::span<const std::string>>;

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equal_as_upper(text.substr(0, prefix.size()), prefix);
}

std::string_view without_full_stop(std::string_view name) {
  if (!name.empty() && name.back() == '.') name.remove_suffix(1);
  return name;
}

bool is_separator(char c) { return !is_digit(c) && !IsCharAlphaA(c); }

struct Found {
  int index;
  std::size_t length;
};

// The longest name that text starts with; bounded: one that no letter follows.
std::optional<Found> whole_name(std::string_view text, Lists lists, bool bounded) {
  std::optional<Found> found;
  for (const auto& list : lists) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string& name = list[i];
      if (name.empty() || (found && name.size() <= found->length)) continue;
      if (!starts_with_ignoring_case(text, name)) continue;
      if (bounded && name.size() < text.size() && IsCharAlphaA(text[name.size()])) continue;
      found = Found{static_cast<int>(i), name.size()};
    }
  }
  return found;
}

// The word of letters that text starts with, read as a name typed without its closing full stop
// or as the beginning of a name.
std::optional<Found> word_name(std::string_view text, Lists lists, std::span<const std::string> prefixable) {
  std::size_t length = 0;
  while (length < text.size() && IsCharAlphaA(text[length])) ++length;
  const std::string_view word = text.substr(0, length);
  if (word.empty()) return std::nullopt;
  for (const auto& list : lists)
    for (std::size_t i = 0; i < list.size(); ++i)
      if (equal_as_upper(word, without_full_stop(list[i]))) return Found{static_cast<int>(i), length};
  if (word.size() < 3) return std::nullopt;
  for (std::size_t i = 0; i < prefixable.size(); ++i)
    if (starts_with_ignoring_case(prefixable[i], word)) return Found{static_cast<int>(i), length};
  return std::nullopt;
}

}  // namespace

void DateReader::skip_separators() {
  while (!rest.empty() && is_separator(rest[0])) rest.remove_prefix(1);
}

std::string_view DateReader::take_digits() {
  std::size_t n = 0;
  while (n < rest.size() && is_digit(rest[n])) ++n;
  const std::string_view digits = rest.substr(0, n);
  rest.remove_prefix(n);
  return digits;
}

bool DateReader::take_literal(std::string_view literal) {
  for (char c : literal) {
    if (!IsCharAlphaA(c)) continue;
    skip_separators();
    if (rest.empty() || !equal_as_upper(std::string_view(&c, 1), rest.substr(0, 1))) return false;
    rest.remove_prefix(1);
  }
  return true;
}

std::optional<int> DateReader::take_name(Lists lists, std::span<const std::string> prefixable) {
  // A name may itself start with what would separate ("'t"), so each start is tried.
  std::size_t separators = 0;
  while (separators < rest.size() && is_separator(rest[separators])) ++separators;
  const auto take = [&](std::size_t at, const Found& found) {
    rest.remove_prefix(at + found.length);
    return found.index;
  };
  for (std::size_t at = 0; at <= separators; ++at)
    if (const auto found = whole_name(rest.substr(at), lists, true)) return take(at, *found);
  if (const auto found = word_name(rest.substr(separators), lists, prefixable)) return take(separators, *found);
  // A name that the picture's literal text follows without a break ("urtarrila" + "ren").
  for (std::size_t at = 0; at <= separators; ++at)
    if (const auto found = whole_name(rest.substr(at), lists, false)) return take(at, *found);
  return std::nullopt;
}

}  // namespace rt::detail
