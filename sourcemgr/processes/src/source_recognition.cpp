/*
 * Picks translatable texts out of a Clarion source line and hands each to a callback with its
 * entry type. The label parser is loaded from a packed table of built-in attribute labels and
 * their types. User labels can be added to or deleted from it, and every Picture label can be
 * dropped. Recognise passes each token of each label found to take with that label's type. FORMAT
 * strings are the exception: they go through the format parser, which yields column headers and,
 * when asked, pictures. set_up must run before Recognise, and kill releases all three parsers.
 */
#include "lxsmp/source_recognition.h"

#include <array>
#include <utility>

#include "rt/text.h"

namespace lxsm {

namespace {

// The count in the array type must match the 29 initializers.
constexpr std::array<std::pair<std::string_view, std::string_view>, 29> built_in_labels{{
    {"APPLICATION", "WinTitle"}, {"BUTTON", "Text"},       {"CHECK", "Text"},
    {"COMBO", "Picture"},        {"ENTRY", "Picture"},     {"EQUATE", "String"},
    {"FORMAT", "String"},        {"FROM", "String"},       {"GROUP", "Text"},
    {"HLP", "HelpItem"},         {"ICON", "String"},       {"IMAGE", "String"},
    {"ITEM", "MenuItem"},        {"MENU", "Menu"},         {"MERGE", "String"},
    {"MERGESTRING", "String"},   {"MESSAGE", "String"},    {"MSG", "Message"},
    {"OPTION", "String"},        {"PROMPT", "Text"},       {"PSTRING", "String"},
    {"RADIO", "Text"},           {"SPIN", "Picture"},      {"STRING", "String"},
    {"TAB", "Text"},             {"TIP", "ToolTip"},       {"TRANSLATESTRING", "String"},
    {"WALLPAPER", "String"},     {"WINDOW", "WinTitle"},
}};

// The layout is a two-byte count, low byte first, then for each pair a length byte and the text,
// first the label and then its type. The start is 29, 0, 11, "APPLICATION", 8, "WinTitle". Each
// text must stay under 256 characters for its length byte.
std::string build_label_map() {
  std::string block;
  block += static_cast<char>(built_in_labels.size() & 0xFF);
  block += static_cast<char>(built_in_labels.size() >> 8);
  for (const auto& [label, type] : built_in_labels)
    for (const std::string_view text : {label, type}) {
      block += static_cast<char>(text.size());
      block += text;
    }
  return block;
}

// The list-box format rule: column headers between tildes, pictures between at-signs.
void take_format(PARSERCT& format, std::string_view text, bool extract_pictures, const TakeText& take) {
  format.SETSTRING(text);
  for (std::int32_t k = 1; k <= format.GETTOKENCOUNT(); ++k) {
    const std::string_view token = format.GETDELIMTOKEN(k);
    if (token.empty()) continue;
    if (token[0] == '@') {
      // Picture tokens beginning "@S" or "@s" are never taken. Others are passed with the "@" the
      // token itself lost restored.
      if (extract_pictures && rt::UPPER(token.substr(0, 2)) != "@S")
        take("@" + std::string(format.GETTOKEN(k)), "Picture");
    } else if (token[0] == '~') {
      take(format.GETTOKEN(k), "LBoxFmt");
    }
  }
}

}  // namespace

const std::string& LABELMAP() {
  // Built on the first call only; later calls return the same block.
  static const std::string block = build_label_map();
  return block;
}

void SourceParsers::set_up() {
  label.INIT(0);
  label.ADDLABELS(LABELMAP());
  // The code parser, split at "<" and ">", is the one ExpandCharCodes relies on.
  label.SETDELIMITER(" .=&,;");
  format.INIT(1);
  format.SETDELIMITER("~@");
  format.ADDDELIMITPAIR("'");
  code.INIT(0);
  code.SETDELIMITER("<>");
}

void SourceParsers::take_user_label(std::string_view name, std::uint32_t flags, std::string_view type) {
  // Bit 1 of flags removes the user label rather than adding it.
  if (flags & 1)
    label.DELETELABEL(name);
  else
    label.ADDLABEL(name, type);
}

void SourceParsers::forget_pictures() { label.DELETETYPE("Picture"); }

void SourceParsers::kill() {
  label.KILL();
  format.KILL();
  code.KILL();
}

void Recognise(SourceParsers& parsers, std::string_view line, bool extract_pictures, const TakeText& take) {
  LABELPARSERCT& labels = parsers.label;
  // RESET clears the previous line's results before the new line is parsed.
  labels.RESET();
  labels.SETSTRING(line);
  for (std::int32_t i = 1; i <= labels.GETLABELCOUNT(); ++i) {
    const bool is_format = labels.GETLABEL(i) == "FORMAT";
    for (std::int32_t j = 1; j <= labels.GETLABELTOKENCOUNT(); ++j) {
      if (is_format)
        take_format(parsers.format, labels.GETLABELTOKEN(j), extract_pictures, take);
      else
        take(labels.GETLABELTOKEN(j), labels.GETLABELTYPE(i));
    }
  }
}

}  // namespace lxsm
