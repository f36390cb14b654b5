#include "lxta/translate_string_calls.h"

#include "rt/text.h"

namespace lxta {

namespace {

constexpr std::string_view CallName = "TRANSLATESTRING(";
constexpr std::size_t LineFinished = std::string_view::npos;

// The scan of one call's argument.
struct ArgumentScan {
  std::string literal;
  bool inside = false;  // inside a string literal
  bool valid = true;    // the argument is still one plain literal
  int depth = 1;        // parentheses open, the call's own included
  int pending = 0;      // blanks inside the literal not appended yet

  // A character of the literal; one of a nested argument spoils the whole argument.
  void append(char c) {
    if (depth == 1 && valid) {
      literal.append(static_cast<std::size_t>(pending), ' ');
      literal += c;
      pending = 0;
    } else {
      valid = false;
      literal.clear();
    }
  }

  // A run of quotes: outside a literal the first opens one; inside, each pair is one quote
  // of the text and a quote left over closes the literal.
  void take_quotes(std::size_t run) {
    if (!inside) {
      inside = true;
      --run;
    }
    for (; run >= 2; run -= 2) append('\'');
    if (run == 1) inside = false;
  }

  void take_outside(char c) {
    switch (c) {
      case '(':
        if (++depth > 1) valid = false;  // a call inside the argument
        break;
      case ')':
        --depth;
        break;
      case '&':
        valid = false;  // texts joined
        break;
      default:
        break;
    }
  }
};

// Scans the argument up to the call's closing parenthesis and gives its position, or
// LineFinished when the line ends first (the call is dropped).
std::size_t scan_argument(std::string_view argument, ArgumentScan& scan) {
  for (std::size_t i = 0; i < argument.size(); ++i) {
    const char c = argument[i];
    if (c == '\'') {
      std::size_t run = 1;
      while (i + run < argument.size() && argument[i + run] == '\'') ++run;
      if (i + run == argument.size()) return LineFinished;
      scan.take_quotes(run);
      i += run - 1;
    } else if (scan.inside) {
      if (c != ' ')
        scan.append(c);
      else if (scan.depth == 1)
        ++scan.pending;
    } else {
      scan.take_outside(c);
      if (scan.depth == 0) return i;
    }
  }
  return LineFinished;
}

}  // namespace

std::vector<std::string> translate_string_texts(std::string_view line) {
  std::vector<std::string> texts;
  const std::string upper = rt::UPPER(line);
  std::size_t start = 0;
  for (;;) {
    const std::size_t call = upper.find(CallName, start);
    // A "!" before the call, even inside a literal, ends the line.
    if (call == std::string::npos || line.substr(start, call - start).find('!') != std::string_view::npos) break;
    const std::size_t argument_start = call + CallName.size();
    const std::string_view argument = rt::clip_view(line.substr(argument_start));
    ArgumentScan scan;
    const std::size_t close = scan_argument(argument, scan);
    if (close == LineFinished) break;
    if (scan.valid) {
      std::string text = decode_percent_pairs(scan.literal);
      // No literal at all (a variable) or an empty one: no text to translate.
      if (!rt::clip_view(text).empty()) texts.push_back(std::move(text));
    }
    start = argument_start + close;
  }
  return texts;
}

std::string decode_percent_pairs(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    decoded += text[i];
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
  }
  return decoded;
}

}  // namespace lxta
