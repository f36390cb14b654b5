#include "lxta/dictionary.h"

#include <string>

#include "lx/dictionary_browse.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/files.h"
#include "lxta/globals.h"
#include "lxta/preferences.h"
#include "rt/errors.h"
#include "rt/message.h"
#include "rt/record_file.h"

namespace lxta {

namespace {

constexpr std::string_view OpenError = "Dictionary Open Error";
constexpr int DialogFlags = rt::FileDialogFlag::KeepDir | rt::FileDialogFlag::LongName;

// A name longer than G:DICTFILE holds would be cut into another file's name.
bool name_fits(const std::string& name) {
  if (name.size() < G::DICTFILE.size) return true;
  lx::LXTrn.MESSAGE(std::string(rt::error_text(rt::err::BadName)) + "|" + name,
                    lx::GlobalTranslator.TranslateString(OpenError), rt::ICON::Hand);
  return false;
}

// Assigns the dictionary G:DICTFILE names by opening it on thread 1 (and closing it again). A
// file that does not open is reported, and `earlier` (the name of the dictionary assigned
// before) comes back with G:DictFileOpen as it was.
void assign(const std::string& earlier) {
  rt::OPEN(DictFile(), rt::ReadWrite | rt::DenyWrite);
  const int code = rt::ERRORCODE();
  if (code == 0) {
    G::DictFileOpen = 1;
    INIMgr.Update(SetupSection, "Dict File", G::DICTFILE.str());
    rt::CLOSE(DictFile());
    return;
  }
  const std::string text = rt::ERROR();
  G::DICTFILE = earlier;
  if (code == rt::err::BadFile || code == rt::err::NotOpen || code == rt::err::InvalidFile) {
    rt::MESSAGE("You attempted to open a file that|is not a Dictionary file.", OpenError, rt::ICON::Hand);
  } else {
    lx::LXTrn.MESSAGE(text, lx::GlobalTranslator.TranslateString(OpenError), rt::ICON::Hand);
  }
}

}  // namespace

void NewDictFile() {
  std::string chosen;
  if (!rt::FILEDIALOG("Dictionary Files", chosen, "Dictionary files|*.ldf|TopSpeed files|*.tps|All files|*.*",
                      rt::FileDialogFlag::Save | DialogFlags))
    return;
  const std::string name = rt::CLIP(chosen);
  if (!name_fits(name) || !lx::may_replace_dictionary(name, "New Dictionary File")) return;
  if (G::DictFileOpen) {
    rt::CLOSE(DictFile());
    G::DictBrowseOpen = 0;
  }
  const std::string earlier = G::DICTFILE.str();
  G::DICTFILE = name;
  rt::CREATE(DictFile());
  if (rt::ERRORCODE() != 0)
    rt::STOP(lx::GlobalTranslator.TranslateString("Error creating Dictionary file:") + " " +
             std::to_string(rt::ERRORCODE()));
  assign(earlier);
}

void AssignDictFile() {
  if (G::DictBrowseOpen) return;
  if (G::DictFileOpen) rt::CLOSE(DictFile());
  std::string chosen = INIMgr.Fetch(SetupSection, "Dict File");
  if (!rt::FILEDIALOG("Select Dictionary File", chosen, "Dictionary Files|*.Ldf|TopSpeed Files|*.tps|All Files|*.*",
                      DialogFlags)) {
    rt::CLOSE(DictFile());
    return;
  }
  const std::string name = rt::CLIP(chosen);
  if (!name_fits(name)) return;
  const std::string earlier = G::DICTFILE.str();
  G::DICTFILE = name;
  assign(earlier);
}

}  // namespace lxta
