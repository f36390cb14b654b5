#include "lxsm/parser.h"

#include <algorithm>
#include <cctype>

#include "rt/text.h"

namespace lxsm {

// ---- PARSERCT ----

void PARSERCT::INIT(std::uint8_t flag) {
  KILL();
  flag_ = flag;
}

void PARSERCT::KILL() {
  delimiters_.clear();
  quotes_.clear();
  RESET();
}

void PARSERCT::SETDELIMITER(std::string_view delimiters) { delimiters_ = delimiters; }

void PARSERCT::ADDDELIMITPAIR(std::string_view quote) {
  if (!quote.empty() && !is_quote(quote[0])) quotes_ += quote[0];
}

void PARSERCT::RESET() {
  text_.clear();
  tokens_.clear();
}

void PARSERCT::SETSTRING(std::string_view text) {
  text_ = text;
  split();
}

bool PARSERCT::is_delimiter(char c) const { return delimiters_.find(c) != std::string::npos; }
bool PARSERCT::is_quote(char c) const { return quotes_.find(c) != std::string::npos; }

void PARSERCT::split() {
  tokens_.clear();
  const std::size_t n = text_.size();
  std::size_t i = 0;
  // Steps over a quoted part that starts at i; an unclosed one runs to the end.
  auto skip_quoted = [&] {
    const std::size_t close = text_.find(text_[i], i + 1);
    i = close == std::string::npos ? n : close + 1;
  };
  while (i < n) {
    Token token;
    const std::size_t start = i;
    if (is_delimiter(text_[i])) {
      const char opener = text_[i++];
      token.opened = true;
      while (i < n) {
        const char c = text_[i];
        if (is_quote(c)) {
          skip_quoted();
        } else if (flag_ == 1 ? c == opener : is_delimiter(c)) {
          ++i;
          token.closed = true;
          break;
        } else {
          ++i;
        }
      }
    } else {
      while (i < n && !is_delimiter(text_[i])) {
        if (is_quote(text_[i]))
          skip_quoted();
        else
          ++i;
      }
    }
    token.text = text_.substr(start, i - start);
    tokens_.push_back(std::move(token));
  }
}

long PARSERCT::GETTOKENCOUNT() const { return static_cast<long>(tokens_.size()); }

std::string PARSERCT::GETDELIMTOKEN(long k) const {
  if (k < 1 || k > GETTOKENCOUNT()) return {};
  return tokens_[k - 1].text;
}

std::string PARSERCT::GETTOKEN(long k) const {
  if (k < 1 || k > GETTOKENCOUNT()) return {};
  const Token& token = tokens_[k - 1];
  std::string_view inner = token.text;
  if (token.opened) inner.remove_prefix(1);
  if (token.closed && !inner.empty()) inner.remove_suffix(1);
  return std::string(inner);
}

void PARSERCT::PUTDELIMITEDTOKEN(long k, std::string_view text) {
  if (k < 1 || k > GETTOKENCOUNT()) return;
  tokens_[k - 1].text = text;
}

std::string PARSERCT::GETSTRING() const {
  std::string whole;
  for (const Token& token : tokens_) whole += token.text;
  return whole;
}

// ---- LABELPARSERCT ----

namespace {

bool name_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == ':';
}

}  // namespace

void LABELPARSERCT::KILL() {
  labels_.clear();
  PARSERCT::KILL();
}

void LABELPARSERCT::RESET() {
  occurrences_.clear();
  current_ = 0;
  PARSERCT::RESET();
}

void LABELPARSERCT::SETSTRING(std::string_view text) {
  PARSERCT::SETSTRING(text);
  find_occurrences();
}

void LABELPARSERCT::ADDLABELS(std::string_view map) {
  if (map.size() < 2) return;
  const int count = static_cast<unsigned char>(map[0]) | static_cast<unsigned char>(map[1]) << 8;
  std::size_t at = 2;
  auto next_text = [&](std::string& out) {
    if (at >= map.size()) return false;
    const std::size_t length = static_cast<unsigned char>(map[at++]);
    if (at + length > map.size()) return false;
    out = map.substr(at, length);
    at += length;
    return true;
  };
  for (int pair = 0; pair < count; ++pair) {
    std::string label, type;
    if (!next_text(label) || !next_text(type)) return;
    ADDLABEL(label, type);
  }
}

void LABELPARSERCT::ADDLABEL(std::string_view label, std::string_view type) {
  const std::string name = rt::UPPER(rt::CLIP(label));
  if (name.empty()) return;
  const std::string clipped_type = rt::CLIP(type);
  for (Label& existing : labels_)
    if (existing.name == name) {
      existing.type = clipped_type;
      return;
    }
  labels_.push_back({name, clipped_type});
}

void LABELPARSERCT::DELETELABEL(std::string_view label) {
  const std::string name = rt::UPPER(rt::CLIP(label));
  std::erase_if(labels_, [&](const Label& l) { return l.name == name; });
}

void LABELPARSERCT::DELETETYPE(std::string_view type) {
  const std::string clipped_type = rt::CLIP(type);
  std::erase_if(labels_, [&](const Label& l) { return l.type == clipped_type; });
}

const LABELPARSERCT::Label* LABELPARSERCT::find_label(std::string_view name) const {
  const std::string upper = rt::UPPER(name);
  for (const Label& l : labels_)
    if (l.name == upper) return &l;
  return nullptr;
}

// One pass over the line: names followed by "(" open an occurrence that lasts to its closing
// parenthesis; literals (and, for a picture label, pictures) go to the innermost open one.
void LABELPARSERCT::find_occurrences() {
  occurrences_.clear();
  current_ = 0;
  const std::string& s = text_;
  const std::size_t n = s.size();
  struct Open {
    std::size_t occurrence;
    int depth;
  };
  std::vector<Open> open;
  int depth = 0;
  char previous = '(';  // the last character that is not a blank
  std::size_t i = 0;
  while (i < n) {
    const char c = s[i];
    if (c == '\'') {
      std::string literal;
      std::size_t j = i + 1;
      for (; j < n; ++j) {
        if (s[j] != '\'') {
          literal += s[j];
        } else if (j + 1 < n && s[j + 1] == '\'') {
          literal += '\'';
          ++j;
        } else {
          break;
        }
      }
      if (!open.empty()) occurrences_[open.back().occurrence].texts.push_back(std::move(literal));
      i = j + 1;
      previous = '\'';
      continue;
    }
    if (name_char(c) && (i == 0 || !name_char(s[i - 1]))) {
      std::size_t end = i;
      while (end < n && name_char(s[end])) ++end;
      std::size_t after = end;
      while (after < n && s[after] == ' ') ++after;
      const Label* label = after < n && s[after] == '(' ? find_label(std::string_view(s).substr(i, end - i)) : nullptr;
      if (label) {
        occurrences_.push_back({*label, {}});
        open.push_back({occurrences_.size() - 1, ++depth});
        i = after + 1;
        previous = '(';
      } else {
        i = end;
        previous = s[end - 1];
      }
      continue;
    }
    if (c == '@' && (previous == '(' || previous == ',') && !open.empty() && open.back().depth == depth &&
        occurrences_[open.back().occurrence].label.type == "Picture") {
      std::size_t end = i;
      while (end < n && s[end] != ',' && s[end] != ')' && s[end] != ' ') ++end;
      occurrences_[open.back().occurrence].texts.push_back(s.substr(i, end - i));
      i = end;
      previous = '@';
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') {
      if (!open.empty() && open.back().depth == depth) open.pop_back();
      depth = std::max(0, depth - 1);
    }
    if (c != ' ') previous = c;
    ++i;
  }
}

long LABELPARSERCT::GETLABELCOUNT() const { return static_cast<long>(occurrences_.size()); }

std::string LABELPARSERCT::GETLABEL(long i) {
  if (i < 1 || i > GETLABELCOUNT()) return {};
  current_ = i;
  return occurrences_[i - 1].label.name;
}

std::string LABELPARSERCT::GETLABELTYPE(long i) const {
  if (i < 1 || i > GETLABELCOUNT()) return {};
  return occurrences_[i - 1].label.type;
}

long LABELPARSERCT::GETLABELTOKENCOUNT() const {
  if (current_ < 1) return 0;
  return static_cast<long>(occurrences_[current_ - 1].texts.size());
}

std::string LABELPARSERCT::GETLABELTOKEN(long j) const {
  if (j < 1 || j > GETLABELTOKENCOUNT()) return {};
  return occurrences_[current_ - 1].texts[j - 1];
}

}  // namespace lxsm
