/*
 * PARSERCT splits text into plain runs and delimited tokens; a token opens at a delimiter and
 * closes at the next delimiter, or at the same character when same_closes is set, passing over
 * quoted spans. Tokens are worked out on first demand and cached; any setter drops the cache. A
 * replacement can be stored per token, and GETSTRING rebuilds the text with them. LABELPARSERCT
 * adds a case-insensitive label table, and its SETSTRING scans the text for labels followed by
 * parentheses, collecting the literals and pictures inside each.
 */
#include "lxsmf/parser.h"

#include "lxsmf/text_pairs.h"
#include "rt/letter_case.h"
#include "rt/text.h"

namespace lxsm {

// ---- PARSERCT ----

void PARSERCT::INIT(std::uint8_t same_closes) {
  KILL();
  same_closes_ = same_closes != 0;
}

void PARSERCT::SETDELIMITER(std::string_view delimiters) {
  delimiters_ = delimiters;
  delimiter_set_.reset();
  // Indexed through unsigned char, so bytes above 127 land in 128 to 255.
  for (const char c : delimiters_) delimiter_set_.set(static_cast<unsigned char>(c));
  split_ = false;
}

void PARSERCT::ADDDELIMITPAIR(std::string_view quote) {
  quotes_ += quote;
  // Each character becomes a quote on its own; a quoted span ends at the next occurrence of that
  // same character.
  for (const char c : quote) quote_set_.set(static_cast<unsigned char>(c));
  split_ = false;
}

void PARSERCT::RESET() {
  text_.clear();
  tokens_.clear();
  split_ = false;
}

void PARSERCT::SETSTRING(std::string_view text) {
  text_ = text;
  tokens_.clear();
  split_ = false;
}

void PARSERCT::KILL() {
  RESET();
  delimiters_.clear();
  quotes_.clear();
  delimiter_set_.reset();
  quote_set_.reset();
  same_closes_ = false;
}

std::size_t PARSERCT::closing_quote(std::size_t open) const {
  const std::size_t close = text_.find(text_[open], open + 1);
  // An unmatched quote returns its own position, so the scan goes on after it as if it were plain
  // text.
  return close == std::string::npos ? open : close;
}

// The position of the delimiter that closes the token opened at `open`; npos when none does.
std::size_t PARSERCT::closing_delimiter(std::size_t open) const {
  const char opener = text_[open];
  for (std::size_t i = open + 1; i < text_.size(); ++i) {
    const char c = text_[i];
    if (is_quote(c)) {
      i = closing_quote(i);
    } else if (same_closes_ ? c == opener : is_delimiter(c)) {
      return i;
    }
  }
  return std::string::npos;
}

// With delimiter "%" and same_closes, "ab%cd%ef" gives "ab", "%cd%" (open 1, close 1) and "ef".
const std::vector<PARSERCT::Token>& PARSERCT::tokens() const {
  if (split_) return tokens_;
  split_ = true;
  tokens_.clear();
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char c = text_[i];
    if (is_quote(c)) {
      i = closing_quote(i);
      continue;
    }
    if (!is_delimiter(c)) continue;
    if (i > plain) tokens_.push_back({plain, i - plain, 0, 0, {}});
    const std::size_t close = closing_delimiter(i);
    if (close == std::string::npos) {
      // An unclosed delimiter runs to the end with no closer: "ab%cd" ends in "%cd".
      tokens_.push_back({i, text_.size() - i, 1, 0, {}});
      plain = text_.size();
      break;
    }
    tokens_.push_back({i, close - i + 1, 1, 1, {}});
    plain = close + 1;
    i = close;
  }
  if (plain < text_.size()) tokens_.push_back({plain, text_.size() - plain, 0, 0, {}});
  return tokens_;
}

std::int32_t PARSERCT::GETTOKENCOUNT() const { return static_cast<std::int32_t>(tokens().size()); }

const PARSERCT::Token* PARSERCT::token(std::int32_t k) const {
  const auto& all = tokens();
  // Tokens are numbered from 1; out of range gives nullptr and the callers return an empty view.
  if (k < 1 || static_cast<std::size_t>(k) > all.size()) return nullptr;
  return &all[static_cast<std::size_t>(k - 1)];
}

std::string_view PARSERCT::GETDELIMTOKEN(std::int32_t k) const {
  const Token* t = token(k);
  if (!t) return {};
  if (t->replacement) return *t->replacement;
  return std::string_view(text_).substr(t->start, t->length);
}

std::string_view PARSERCT::GETTOKEN(std::int32_t k) const {
  const Token* t = token(k);
  if (!t) return {};
  // The delimiters are stripped and any replacement is ignored: "%cd%" gives "cd".
  return std::string_view(text_).substr(t->start + t->open, t->length - t->open - t->close);
}

void PARSERCT::PUTDELIMITEDTOKEN(std::int32_t k, std::string_view text) {
  // The replacement lives in the token cache, so SETSTRING, SETDELIMITER, ADDDELIMITPAIR or RESET
  // discards it.
  if (const Token* t = token(k)) const_cast<Token*>(t)->replacement = std::string(text);
}

std::string PARSERCT::GETSTRING() const {
  std::string out;
  out.reserve(text_.size());
  std::size_t done = 0;
  for (const Token& t : tokens()) {
    // Tokens come in text order, so done only grows and unreplaced stretches are copied unchanged.
    if (!t.replacement) continue;
    out.append(text_, done, t.start - done);
    out += *t.replacement;
    done = t.start + t.length;
  }
  out.append(text_, done);
  return out;
}

// ---- LABELPARSERCT ----

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void LABELPARSERCT::INIT(std::uint8_t same_closes) {
  PARSERCT::INIT(same_closes);
  labels_.clear();
}

void LABELPARSERCT::forget_occurrences() {
  occurrences_.clear();
  // current_ 0 means no label chosen, so GETLABELTOKENCOUNT gives 0.
  current_ = 0;
}

void LABELPARSERCT::ADDLABELS(std::string_view label_map) {
  for (const auto& [label, type] : unpack_text_pairs(label_map)) ADDLABEL(label, type);
}

void LABELPARSERCT::ADDLABEL(std::string_view label, std::string_view type) {
  // Occurrences point at table entries, so every table change drops them until SETSTRING scans
  // again.
  forget_occurrences();
  const std::string_view name = rt::clip_view(label);
  if (name.empty()) return;
  // Keys are upper case; an existing label keeps its first spelling and takes the new type, so
  // ("Prompt", "A") then ("PROMPT", "B") leaves "Prompt" with type "B".
  auto [it, added] = labels_.try_emplace(rt::ascii_upper(name), Label{std::string(name), {}});
  it->second.type = rt::clip_view(type);
}

void LABELPARSERCT::DELETELABEL(std::string_view label) {
  forget_occurrences();
  labels_.erase(rt::ascii_upper(rt::clip_view(label)));
}

void LABELPARSERCT::DELETETYPE(std::string_view type) {
  forget_occurrences();
  std::erase_if(labels_, [&](const auto& row) { return row.second.type == rt::clip_view(type); });
}

const LABELPARSERCT::Label* LABELPARSERCT::find(std::string_view word) const {
  rt::ascii_upper_into(word, upper_word_);
  const auto it = labels_.find(upper_word_);
  return it == labels_.end() ? nullptr : &it->second;
}

void LABELPARSERCT::RESET() {
  PARSERCT::RESET();
  forget_occurrences();
}

void LABELPARSERCT::KILL() {
  PARSERCT::KILL();
  labels_.clear();
  forget_occurrences();
}

// One pass over the text: words, parentheses, literals and pictures.
class LABELPARSERCT::Scan {
 public:
  Scan(LABELPARSERCT& parser, std::string_view text) : p_(parser), s_(text), open_(parser.open_parentheses_) {
    // The parser's parenthesis stack is reused, emptied for each scan.
    open_.clear();
  }

  void run() {
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '\'') {
        take_literal();
      } else if (c == '(') {
        open_parenthesis();
      } else if (c == ')') {
        // A closing parenthesis with nothing open is ignored.
        if (!open_.empty()) open_.pop_back();
        end_word();
        ++i_;
      } else if (is_blank(c)) {
        // A blank does not end the word: in "PROMPT ('x')" the parenthesis still finds PROMPT, but
        // the next letter starts a new word.
        word_closed_ = true;
        ++i_;
      } else if (p_.is_delimiter(c)) {
        end_word();
        ++i_;
      } else if (c == '@' && picture_owner() >= 0) {
        take_picture();
      } else {
        extend_word();
      }
    }
  }

 private:
  // The occurrence whose parentheses enclose the position most closely; -1 for none.
  long owner() const {
    // Parentheses of non-labels are skipped, so in PROMPT(f('x')) the literal goes to PROMPT.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
      if (*it >= 0) return *it;
    return -1;
  }
  // The occurrence of a Picture label whose own parentheses directly hold the position.
  long picture_owner() const {
    // Only while the innermost parenthesis belongs to a label and no word has started.
    if (open_.empty() || open_.back() < 0 || word_end_ > word_start_) return -1;
    const long o = open_.back();
    return p_.occurrences_[static_cast<std::size_t>(o)].label->type == "Picture" ? o : -1;
  }

  void end_word() {
    word_start_ = word_end_ = 0;
    word_closed_ = false;
  }
  void extend_word() {
    if (word_closed_ || word_end_ == word_start_) {
      word_start_ = i_;
      word_closed_ = false;
    }
    word_end_ = ++i_;
  }

  void open_parenthesis() {
    const Label* label =
        word_end_ > word_start_ ? p_.find(s_.substr(word_start_, word_end_ - word_start_)) : nullptr;
    if (label) {
      open_.push_back(static_cast<long>(p_.occurrences_.size()));
      p_.occurrences_.push_back({label, {}});
    } else {
      open_.push_back(-1);
    }
    end_word();
    ++i_;
  }

  void take_literal() {
    std::string literal;
    ++i_;
    while (i_ < s_.size()) {
      if (s_[i_] != '\'') {
        literal += s_[i_++];
      } else if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
        literal += '\'';
        i_ += 2;
      } else {
        ++i_;
        break;
      }
    }
    // Literals outside every label's parentheses are dropped.
    if (const long o = owner(); o >= 0) p_.occurrences_[static_cast<std::size_t>(o)].texts.push_back(std::move(literal));
    end_word();
  }

  void take_picture() {
    const long o = picture_owner();
    const std::size_t start = i_;
    // A picture ends at a blank, comma, parenthesis or quote; "@n10" is kept, "@s20" is not.
    while (i_ < s_.size() && !is_blank(s_[i_]) && s_[i_] != ',' && s_[i_] != '(' && s_[i_] != ')' &&
           s_[i_] != '\'')
      ++i_;
    const std::string_view picture = s_.substr(start, i_ - start);
    // String pictures are never translated: they are not texts of the occurrence.
    if (picture.size() < 2 || (picture[1] != 's' && picture[1] != 'S'))
      p_.occurrences_[static_cast<std::size_t>(o)].texts.emplace_back(picture);
    end_word();
  }

  LABELPARSERCT& p_;
  std::string_view s_;
  std::size_t i_ = 0;
  std::size_t word_start_ = 0;
  std::size_t word_end_ = 0;
  bool word_closed_ = false;  // blanks followed the word
  std::vector<long>& open_;   // per open parenthesis: its occurrence, or -1
};

void LABELPARSERCT::SETSTRING(std::string_view text) {
  PARSERCT::SETSTRING(text);
  forget_occurrences();
  Scan(*this, this->text()).run();
}

std::string_view LABELPARSERCT::GETLABEL(std::int32_t i) {
  if (i < 1 || i > GETLABELCOUNT()) return {};
  // Makes occurrence i the one GETLABELTOKENCOUNT and GETLABELTOKEN read.
  current_ = i;
  return occurrences_[static_cast<std::size_t>(i - 1)].label->name;
}

std::string_view LABELPARSERCT::GETLABELTYPE(std::int32_t i) const {
  if (i < 1 || i > GETLABELCOUNT()) return {};
  return occurrences_[static_cast<std::size_t>(i - 1)].label->type;
}

std::int32_t LABELPARSERCT::GETLABELTOKENCOUNT() const {
  if (current_ < 1 || current_ > GETLABELCOUNT()) return 0;
  return static_cast<std::int32_t>(occurrences_[static_cast<std::size_t>(current_ - 1)].texts.size());
}

std::string_view LABELPARSERCT::GETLABELTOKEN(std::int32_t j) const {
  // Numbered from 1 within the occurrence last chosen by GETLABEL.
  if (j < 1 || j > GETLABELTOKENCOUNT()) return {};
  return occurrences_[static_cast<std::size_t>(current_ - 1)].texts[static_cast<std::size_t>(j - 1)];
}

}  // namespace lxsm
