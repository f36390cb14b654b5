// The source import's parsers: PARSERCT splits a text into tokens at delimiter characters, and
// LABELPARSERCT finds the labels of Clarion source (keywords and procedure names such as STRING,
// PROMPT, MSG or a user's procedure) and the literal texts that belong to each occurrence.
// Texts are ANSI bytes; numbers of tokens and occurrences count from 1, as in the runtime.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lxsm {

// Tokens of a text. A delimiter character opens a token; the token runs to and includes the
// character that closes it, or to the end of the text when nothing closes it. With INIT(0) the
// next delimiter of any kind closes it ("<13,10>"), with INIT(1) only the next occurrence of the
// same character ("~Head@er~", "@d6@"). Text between such tokens forms plain tokens. Between a
// quote character (ADDDELIMITPAIR) and the next one no delimiter counts; a quote that no other
// follows is an ordinary character. The text is split when a token is first asked for.
class PARSERCT {
 public:
  virtual ~PARSERCT() = default;

  virtual void INIT(std::uint8_t same_closes);
  void SETDELIMITER(std::string_view delimiters);
  void ADDDELIMITPAIR(std::string_view quote);
  // Forgets the text, its tokens and its replacements.
  virtual void RESET();
  virtual void SETSTRING(std::string_view text);

  std::int32_t GETTOKENCOUNT() const;
  // Token k as it stands, opening and closing delimiters included (its replacement once
  // PUTDELIMITEDTOKEN replaced it); empty outside 1 to the count.
  std::string_view GETDELIMTOKEN(std::int32_t k) const;
  // Token k without its delimiters.
  std::string_view GETTOKEN(std::int32_t k) const;
  // Replaces token k, delimiters included; the other tokens keep their numbers.
  void PUTDELIMITEDTOKEN(std::int32_t k, std::string_view text);
  // The whole text with every replacement made.
  std::string GETSTRING() const;
  virtual void KILL();

 protected:
  bool is_delimiter(char c) const { return delimiter_set_[static_cast<unsigned char>(c)]; }
  bool is_quote(char c) const { return quote_set_[static_cast<unsigned char>(c)]; }
  const std::string& delimiters() const { return delimiters_; }
  const std::string& text() const { return text_; }

 private:
  struct Token {
    std::size_t start = 0;
    std::size_t length = 0;
    std::size_t open = 0;   // 1 when a delimiter opens it
    std::size_t close = 0;  // 1 when a delimiter closes it
    std::optional<std::string> replacement;
  };
  const std::vector<Token>& tokens() const;
  const Token* token(std::int32_t k) const;
  std::size_t closing_quote(std::size_t open) const;
  std::size_t closing_delimiter(std::size_t open) const;

  bool same_closes_ = false;
  std::string delimiters_;
  std::string quotes_;
  // The same characters as sets, asked for every character of every line a harvest reads.
  std::bitset<256> delimiter_set_;
  std::bitset<256> quote_set_;
  std::string text_;
  mutable std::vector<Token> tokens_;
  mutable bool split_ = false;
};

// Labels and their literal texts. A label occurs where a word (a run of characters that are
// neither delimiters, blanks, tabs, quotes nor parentheses) is followed, blanks aside, by "(": the
// texts that belong to the occurrence are the quoted literals inside its parentheses that no
// inner label's parentheses enclose, each without its quotes and with a doubled quote read as
// one. An occurrence of a label of type "Picture" also owns each unquoted picture ("@" up to a
// blank, comma or parenthesis) written directly among its arguments, string pictures (@S)
// excepted, since those are never translated. Labels match whatever
// their letter case; "!" comments are not recognised here (the import strips them first).
class LABELPARSERCT : public PARSERCT {
 public:
  void INIT(std::uint8_t same_closes) override;
  // A map block: a 16-bit count (least significant byte first), then that many pairs of texts,
  // label and entry type, each one length byte followed by its characters.
  void ADDLABELS(std::string_view label_map);
  // Registers a label, or gives a label already registered the new type (keeping its name).
  void ADDLABEL(std::string_view label, std::string_view type);
  void DELETELABEL(std::string_view label);
  // Forgets every label of that type (compared exactly, trailing blanks aside).
  void DELETETYPE(std::string_view type);

  void RESET() override;
  void SETSTRING(std::string_view text) override;
  void KILL() override;

  std::int32_t GETLABELCOUNT() const { return static_cast<std::int32_t>(occurrences_.size()); }
  // The label of occurrence i as registered; occurrence i becomes the current one.
  std::string_view GETLABEL(std::int32_t i);
  std::string_view GETLABELTYPE(std::int32_t i) const;
  std::int32_t GETLABELTOKENCOUNT() const;
  // Literal text j of the current occurrence.
  std::string_view GETLABELTOKEN(std::int32_t j) const;

 private:
  struct Label {
    std::string name;  // as registered
    std::string type;
  };
  struct Occurrence {
    const Label* label = nullptr;
    std::vector<std::string> texts;
  };
  class Scan;

  const Label* find(std::string_view word) const;
  void forget_occurrences();

  std::unordered_map<std::string, Label> labels_;  // by the label upper-cased
  mutable std::string upper_word_;                  // the word looked up, upper-cased
  std::vector<long> open_parentheses_;              // of the text being scanned
  std::vector<Occurrence> occurrences_;
  std::int32_t current_ = 0;
};

}  // namespace lxsm
