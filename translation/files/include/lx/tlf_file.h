// TLF text files: a language file written as text, one entry a line: an entry type name, "=",
// the text, and optionally ";" and a comment ("Text=&Open", "ToolTip=Print;old wording").
#pragma once

#include <optional>
#include <string_view>

#include "lx/translation_entry.h"

namespace lx {

// The entry of one line: its type is the text before the first "=" cut to 8 characters, kept as
// written (letter case and leading blanks), and its lookup the text after it up to the first
// ";", hot-key '&' included. Nothing for a line without "=" or whose type, left-justified and
// upper-cased, is none of the ten entry type names.
std::optional<TranslationEntry> tlf_entry(std::string_view line);

}  // namespace lx
