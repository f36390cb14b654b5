#include "lxta/get_strings.h"

#include <string>

#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/files.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/operation_progress.h"
#include "lxta/translate_string_calls.h"
#include "rt/errors.h"
#include "rt/message.h"
#include "rt/ui_equates.h"

namespace lxta {

namespace {

constexpr int StringIcon = 1;

// Opens the source file; false, after telling the user why, when it cannot be read.
bool open_source_file() {
  // Read only: the import never writes the source, which may well be read-only itself.
  rt::OPEN(SourceFile(), rt::ReadOnly | rt::DenyWrite);
  const int code = rt::ERRORCODE();
  if (code == 0) return true;
  if (code == rt::err::BadFile || code == rt::err::NotOpen || code == rt::err::InvalidFile) {
    rt::MESSAGE("You attempted to open a file that|is not a Source file.", "Source File Open Error", rt::ICON::Hand);
  } else {
    lx::LXTrn.MESSAGE(rt::ERROR(),
                      lx::GlobalTranslator.TranslateString("Source Open Error") + ": " + std::to_string(code),
                      rt::ICON::Hand);
  }
  return false;
}

void import_lines() {
  SourceFileType& file = SourceFile();
  file.clear();
  OperationProgress progress("Reading Source File", rt::BYTES(file));
  for (rt::NEXT(file); rt::ERRORCODE() == 0; rt::NEXT(file)) {
    progress.step(rt::BYTES(file));
    for (const std::string& text : translate_string_texts(file->STR.padded()))
      if (add_string_entry(text)) G::LangFileChanged = 1;
  }
}

}  // namespace

bool add_string_entry(std::string_view text) {
  LangFileQueue.LOOKUP = text;
  LangFileQueue.ENTRYTYPE = "String";
  if (LangFileQueue.GET(&LangFileEntry::LOOKUP, &LangFileEntry::ENTRYTYPE)) return false;
  LangFileQueue.ICON = StringIcon;
  LangFileQueue.LUHOTKEY = "";
  LangFileQueue.REPLACEMENT = "";
  LangFileQueue.REPHOTKEY = "";
  LangFileQueue.ADD(&LangFileEntry::LOOKUP, &LangFileEntry::ENTRYTYPE);
  return true;
}

void GetStrings() {
  if (!G::LangFileLoaded) return;
  G::SOURCEFILE = "";
  std::string name;
  // The working directory stays current: files named without a folder (the dictionary) must
  // still be found there after the import.
  if (!rt::FILEDIALOG("Select Source File", name,
                      "Source Files|*.clw|Template Class|*.tpl|Template Include|*.tpw|Txa Files|*.txa|All Files|*.*",
                      rt::FileDialogFlag::KeepDir))
    return;
  if (name.size() > G::SOURCEFILE.size) {
    // Cut to fit its name variable, the name would open another file.
    lx::LXTrn.MESSAGE(std::string(rt::error_text(rt::err::BadName)) + "|" + name,
                      lx::GlobalTranslator.TranslateString("Source File Open Error"), rt::ICON::Hand);
    return;
  }
  G::SOURCEFILE = name;
  if (!open_source_file()) return;
  LangFileQueue.SORT(&LangFileEntry::LOOKUP, &LangFileEntry::ENTRYTYPE);
  import_lines();
  rt::CLOSE(SourceFile());
}

}  // namespace lxta
