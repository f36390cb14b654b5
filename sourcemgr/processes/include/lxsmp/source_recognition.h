// Recognising the user-interface texts of a logical source line: the labels it holds (STRING,
// PROMPT, MSG, TIP, a user's procedure ...), the literal texts that belong to them with their
// entry types, and the column headers and pictures of list-box formats.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lxsmf/parser.h"

namespace lxsm {

// The built-in labels and their entry types, as the map block LABELPARSERCT::ADDLABELS reads.
const std::string& LABELMAP();

// The three parsers of one import: labels, list-box formats ("~@", quotes "'") and character
// codes ("<>").
struct SourceParsers {
  LABELPARSERCT label;
  PARSERCT format;
  PARSERCT code;

  // Initialises the three with their delimiters and the built-in labels.
  void set_up();
  // A user's label row: excluded (flag bit 0) it is forgotten, else registered with its type,
  // replacing the type of a built-in label of the same name.
  void take_user_label(std::string_view label, std::uint32_t flags, std::string_view type);
  // Without picture extraction, no label of type Picture is recognised (COMBO, ENTRY, SPIN ...).
  void forget_pictures();
  void kill();
};

// Receives one harvested text and its entry type name.
using TakeText = std::function<void(std::string_view text, std::string_view entry_type)>;

// Hands every (text, entry type) of the logical line to take, in order. Pictures of list-box
// formats (other than @S pictures) are harvested only with extract_pictures.
void Recognise(SourceParsers& parsers, std::string_view line, bool extract_pictures, const TakeText& take);

}  // namespace lxsm
