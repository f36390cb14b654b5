/*
 * Turns file-kind codes, given as text or number, into a FileKind and back, and makes each kind's
 * reader or writer. Typ and Str get record-file classes with a blank owner, and Trn gets the group
 * classes with the layout given.
 */
#include "lx/file_kinds.h"

#include "lx/record_translation_files.h"
#include "rt/text.h"

namespace lx {

std::optional<FileKind> file_kind_of(int code) {
  // Only 1 to 3 pass: 0 or 4 give none.
  if (code < static_cast<int>(FileKind::Typ) || code > static_cast<int>(FileKind::Trn)) return std::nullopt;
  return static_cast<FileKind>(code);
}

std::optional<FileKind> file_kind_of(std::string_view code) {
  const std::string_view digits = rt::clip_view(rt::trim_left(code));
  // Exactly one character must be left after trimming both sides, so " 2 " gives Str while "12" or
  // "" give none. A non-digit lands outside 1 to 3 and is refused.
  if (digits.size() != 1) return std::nullopt;
  return file_kind_of(digits[0] - '0');
}

std::string file_kind_code(FileKind kind) { return std::to_string(static_cast<int>(kind)); }

std::unique_ptr<TranslationReader> make_reader(FileKind kind, std::string_view name, TrnLayout layout) {
  switch (kind) {
    case FileKind::Typ:
      return std::make_unique<LangFileReader>(name);
    case FileKind::Str:
      return std::make_unique<StrFileReader>(name);
    case FileKind::Trn:
      // Trn, and any value outside the enum, falls through to the TRN group reader.
      break;
  }
  return std::make_unique<TrnGroupReader>(name, layout);
}

std::unique_ptr<TranslationWriter> make_writer(FileKind kind, std::string_view target, WriteMode mode,
                                               std::string_view group_name, TrnLayout layout) {
  switch (kind) {
    case FileKind::Typ:
      return std::make_unique<LangFileWriter>(target, "", mode);
    case FileKind::Str:
      return std::make_unique<StrFileWriter>(target, "", mode);
    case FileKind::Trn:
      break;
  }
  return std::make_unique<TrnGroupWriter>(target, group_name, layout, mode);
}

}  // namespace lx
