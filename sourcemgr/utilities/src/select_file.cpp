// UT:SelectFile: the file dialog for one of the source manager's four files by kind, and the
// chosen file created (when asked) and opened.
#include <functional>
#include <string>

#include "lx/path_tools.h"
#include "lxsm/files.h"
#include "lxsm/globals.h"
#include "lxsm/utilities.h"
#include "rt/errors.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/text_file.h"
#include "rt/ui_equates.h"

namespace lxsm::UT {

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

Kind kind_of(std::uint8_t kind) {
  switch (kind) {
    case 1: {
      const std::string ext = G::LTFEXT.str();
      return kind_of(LANGFILE, "*." + ext,
                     "TYP File|*." + ext + "|LTF File|*.ltf|TopSpeed|*.tps|Clarion|*.dat|All|*.*");
    }
    case 2:
      return kind_of(STRINGS, "*.str", "STR File|*.str|TopSpeed|*.tps|Clarion|*.dat|All|*.*");
    case 3:
      return kind_of(SOURCEFILE, "*.trn", "TRN File|*.trn|All|*.*");
    default:
      return kind_of(DICTFILE, "*.ldf", "DCT File|*.ldf|TopSpeed File|*.tps|All|*.*");
  }
}

// "Error: " with the error text and the file's name; true for Retry.
bool retry_after_error(std::string_view name) {
  const std::string text = LXTrn.TRANSLATEWITHPARAMETERS("Error: %1", rt::CLIP(rt::ERROR()) + "|" + std::string(name));
  return LXTrn.MESSAGE(text, LXTrn.TRANSLATE("File Error"), rt::ICON::Exclamation,
                       rt::BUTTON::RETRY + rt::BUTTON::CANCEL, rt::BUTTON::RETRY) == rt::BUTTON::RETRY;
}

}  // namespace

// The dialog's title and filter are passed untranslated: the file dialog's translation hook
// translates them (translating them here too would translate the translations again).
std::uint8_t SelectFile(std::uint8_t kind, rt::text<255>& name, std::uint8_t flags, std::uint8_t* is_open) {
  if (!kind_known(kind)) return 0;
  const std::string remembered = rt::SHORTPATH(rt::PATH());
  const bool create = (flags & 0x1) != 0;
  const char* title = create ? "Create File" : "Open File";
  const Kind file = kind_of(kind);
  file.close();
  rt::SETPATH(lx::EXTRACTPATH(name.clipped()));
  std::uint8_t result = 0;
  for (;;) {
    std::string chosen = file.default_name;
    if (!rt::FILEDIALOG(title, chosen, file.filter, flags ^ rt::FileDialogFlag::LongName)) break;
    if (create && !may_replace(chosen, "Create File")) continue;
    file.close();
    name = chosen;
    if (create) {
      file.create();
      if (rt::ERRORCODE() != 0 && !retry_after_error(chosen)) break;
    }
    file.open();
    if (rt::ERRORCODE() == 0) {
      result = 1;
      break;
    }
    if (!retry_after_error(chosen)) break;
  }
  if (is_open) *is_open = result;
  rt::SETPATH(remembered);
  return result;
}

}  // namespace lxsm::UT
