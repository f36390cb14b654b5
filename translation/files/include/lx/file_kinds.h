// The kinds of translation file that the programs convert between and choose by a code, each
// with its reader and writer: the one place where a code becomes a kind and a kind a file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lx/translation_entry.h"
#include "lx/trn_group_file.h"

namespace lx {

// Each kind's value is its file-kind code: the converters take it as text ("1"), the file
// selection as a number.
enum class FileKind : std::uint8_t {
  Typ = 1,  // the LangFile layout: TYP, LTF and TPS files
  Str = 2,
  Trn = 3,  // a TRN group file
};

// The kind a code names, as text ("1", "2", "3", blanks around it allowed) or as a number; none
// for any other.
std::optional<FileKind> file_kind_of(std::string_view code);
std::optional<FileKind> file_kind_of(int code);
// The code of a kind as the converters take it: "1", "2" or "3".
std::string file_kind_code(FileKind kind);

// The reader of a file of the kind; a TRN file is read in the layout given.
std::unique_ptr<TranslationReader> make_reader(FileKind kind, std::string_view name,
                                               TrnLayout layout = TrnLayout::Pairs);
// The writer of a target of the kind; a TRN target is a group of the name and layout given.
std::unique_ptr<TranslationWriter> make_writer(FileKind kind, std::string_view target,
                                               WriteMode mode = WriteMode::Replace,
                                               std::string_view group_name = {},
                                               TrnLayout layout = TrnLayout::Pairs);

}  // namespace lx
