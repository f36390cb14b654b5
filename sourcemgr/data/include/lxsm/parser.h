// The text parser and the label parser of the source import.
//
// PARSERCT splits a text into tokens at its delimiter characters. A token that starts with a
// delimiter is a delimited token: it runs to the delimiter that closes it, which belongs to it.
// With INIT(1) a delimited token is closed by the same character that opened it ("~Name~",
// "@d6@"); with INIT(0) by the next delimiter of any kind ("<13,10>"). A token that does not
// start with a delimiter runs up to the next delimiter. Between a pair of quote characters
// (ADDDELIMITPAIR) no delimiter counts.
//
// LABELPARSERCT finds the registered labels in a line of Clarion source and the literal texts
// that belong to each: a label occurrence is the label's name, in any letter case, standing as a
// whole name (letters, digits, "_" and ":") outside a literal and followed (after blanks) by "(";
// its texts are the quoted literals inside its parentheses (a doubled quote read
// as one quote), and, for a label of the type "Picture", its pictures (arguments that start with
// "@"). Literals inside the parentheses of another occurrence belong to that one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lxsm {

class PARSERCT {
 public:
  virtual ~PARSERCT() = default;
  // flag 1: a delimited token closes at the character that opened it; 0: at the next delimiter.
  virtual void INIT(std::uint8_t flag);
  virtual void KILL();
  void SETDELIMITER(std::string_view delimiters);
  // A quote character: the text between two of them is never split.
  void ADDDELIMITPAIR(std::string_view quote);
  // Forgets the text and what was found in it.
  virtual void RESET();
  virtual void SETSTRING(std::string_view text);
  long GETTOKENCOUNT() const;
  // Token k (from 1) as it stands, the delimiters that open and close it included.
  std::string GETDELIMTOKEN(long k) const;
  // Token k without its delimiters.
  std::string GETTOKEN(long k) const;
  // Token k, delimiters included, replaced by the text.
  void PUTDELIMITEDTOKEN(long k, std::string_view text);
  // The whole text with every replacement made.
  std::string GETSTRING() const;

 protected:
  bool is_delimiter(char c) const;
  bool is_quote(char c) const;
  std::string delimiters_;
  std::string quotes_;
  std::string text_;

 private:
  void split();
  struct Token {
    std::string text;
    bool opened = false;  // starts with a delimiter
    bool closed = false;  // ends with the delimiter that closes it
  };
  std::vector<Token> tokens_;
  std::uint8_t flag_ = 0;
};

class LABELPARSERCT : public PARSERCT {
 public:
  void KILL() override;
  void RESET() override;
  void SETSTRING(std::string_view text) override;

  // The built-in map: a short count, then per pair the label and its entry type, each a byte
  // of length and the text.
  void ADDLABELS(std::string_view label_map);
  // Registers a label with its entry type, replacing the type of a label registered already.
  void ADDLABEL(std::string_view label, std::string_view type);
  void DELETELABEL(std::string_view label);
  // Every label registered with that type.
  void DELETETYPE(std::string_view type);

  long GETLABELCOUNT() const;
  // The name of occurrence i as registered; occurrence i becomes the current one.
  std::string GETLABEL(long i);
  std::string GETLABELTYPE(long i) const;
  long GETLABELTOKENCOUNT() const;
  // Text j of the current occurrence, without its quotes.
  std::string GETLABELTOKEN(long j) const;

 private:
  struct Label {
    std::string name;  // upper case
    std::string type;
  };
  struct Occurrence {
    Label label;
    std::vector<std::string> texts;
  };
  const Label* find_label(std::string_view name) const;
  void find_occurrences();
  std::vector<Label> labels_;
  std::vector<Occurrence> occurrences_;
  long current_ = 0;
};

}  // namespace lxsm
