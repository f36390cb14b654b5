// UT:SelectFile: the file dialog for one of the source manager's four files by kind, and the
// chosen file created (when asked) and opened.
#include <functional>
#include <optional>
#include <string>

#include "lx/file_kinds.h"
#include "lx/path_tools.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmu/utilities.h"
#include "rt/errors.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/text_file.h"
#include "rt/ui_equates.h"

namespace lxsm {

namespace UT {

namespace {

// What differs between the kinds: the dialog's default name and filter, and the file.
struct Kind {
  std::string default_name;
  std::string filter;
  std::function<void()> close, create, open;
};

template <class F>
Kind kind_of(F& file, std::string default_name, std::string filter) {
  return {std::move(default_name), std::move(filter), [&file] { rt::CLOSE(file); }, [&file] { rt::CREATE(file); },
          [&file] { rt::OPEN(file, rt::ReadWrite | rt::DenyNone); }};
}

bool kind_known(std::uint8_t kind) { return kind >= 1 && kind <= 4; }

// Kinds 1 to 3 are the translation-file kinds; any other is the dictionary.
Kind kind_of(std::uint8_t kind) {
  const std::optional<lx::FileKind> translation_file = lx::file_kind_of(kind);
  if (!translation_file) return kind_of(DICTFILE, "*.ldf", "DCT File|*.ldf|TopSpeed File|*.tps|All|*.*");
  switch (*translation_file) {
    case lx::FileKind::Typ: {
      const std::string ext = G::LTFEXT.str();
      return kind_of(LANGFILE, "*." + ext,
                     "TYP File|*." + ext + "|LTF File|*.ltf|TopSpeed|*.tps|Clarion|*.dat|All|*.*");
    }
    case lx::FileKind::Str:
      return kind_of(STRINGS, "*.str", "STR File|*.str|TopSpeed|*.tps|Clarion|*.dat|All|*.*");
    case lx::FileKind::Trn:
      break;
  }
  return kind_of(SOURCEFILE, "*.trn", "TRN File|*.trn|All|*.*");
}

// "Error: " with the error text and the file's name; true for Retry.
bool retry_after_error(std::string_view name) { return retry_after_file_error(rt::ERROR(), name); }

// The file dialog until the user chooses a name that fits a variable of `width` characters (cut
// to fit, a longer one would name another file) and, for a file to create, may replace what it
// names; none when the user cancels.
std::optional<std::string> ask_name(const Kind& file, std::uint8_t flags, std::size_t width) {
  const bool create = (flags & 0x1) != 0;
  const char* title = create ? "Create File" : "Open File";
  for (;;) {
    std::string chosen = file.default_name;
    if (!rt::FILEDIALOG(title, chosen, file.filter, flags ^ rt::FileDialogFlag::LongName)) return std::nullopt;
    if (chosen.size() > width) {
      rt::set_error(rt::err::BadName);
      if (!retry_after_error(chosen)) return std::nullopt;
      continue;
    }
    if (create && !may_replace(chosen, "Create File")) continue;
    return chosen;
  }
}

}  // namespace

// The dialog's title and filter are passed untranslated: the file dialog's translation hook
// translates them (translating them here too would translate the translations again).
std::uint8_t SelectFile(std::uint8_t kind, rt::text<255>& name, std::uint8_t flags, std::uint8_t* is_open) {
  if (!kind_known(kind)) return 0;
  const std::string remembered = rt::SHORTPATH(rt::PATH());
  const bool create = (flags & 0x1) != 0;
  const Kind file = kind_of(kind);
  file.close();
  rt::SETPATH(lx::EXTRACTPATH(name.clipped()));
  std::uint8_t result = 0;
  while (const std::optional<std::string> chosen = ask_name(file, flags, name.size)) {
    file.close();
    name = *chosen;
    if (create) {
      file.create();
      if (rt::ERRORCODE() != 0 && !retry_after_error(*chosen)) break;
    }
    file.open();
    if (rt::ERRORCODE() == 0) {
      result = 1;
      break;
    }
    if (!retry_after_error(*chosen)) break;
  }
  if (is_open) *is_open = result;
  rt::SETPATH(remembered);
  return result;
}

}  // namespace UT

bool choose_file_to_create(std::uint8_t kind, rt::text<255>& name) {
  if (!UT::kind_known(kind)) return false;
  const std::string remembered = rt::SHORTPATH(rt::PATH());
  rt::SETPATH(lx::EXTRACTPATH(name.clipped()));
  const std::optional<std::string> chosen = UT::ask_name(UT::kind_of(kind), 0x1, name.size);
  rt::SETPATH(remembered);
  if (chosen) name = *chosen;
  return chosen.has_value();
}

}  // namespace lxsm
