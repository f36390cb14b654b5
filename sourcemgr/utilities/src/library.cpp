// LxSmU's frame: its objects built when it loads and destroyed when it unloads, its initialise
// and kill procedures, and its table of exports.
#include <iterator>

#include "lxsmf/data_library.h"
#include "lxsmf/exports.h"
#include "lxsmf/files.h"
#include "lxsmu/utilities.h"

namespace lxsm::LXSMU {

// The frame is a function-local static, so it is built on first use, even when the Attachment
// below touches it during static initialisation, whatever order the library's files are
// initialised in.
LibraryFrame& frame() {
  static LibraryFrame library_frame("lxsmu.INI");
  return library_frame;
}

namespace {
// This object exists only for its constructor and destructor: the frame is attached while the
// library's statics are built and detached when they are destroyed.
struct Attachment {
  Attachment() { frame().attach(); }
  ~Attachment() { frame().detach(); }
} attachment;
}  // namespace

// The nine Access objects are handed to the frame, and LXSMF is initialised only when the frame's
// init returns true.
void INIT(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini) {
  if (!frame().init(errors, ini,
                    {&Access::CTL, &Access::STRINGS, &Access::PROJECTS, &Access::FILELIST, &Access::LANGFILE,
                     &Access::DICTFILE, &Access::SOURCEFILE, &Access::CODES, &Access::LABELS}))
    return;
  LXSMF::INIT(errors, ini);
}

// LXSMF is killed only when the frame's kill returns true.
void KILL() {
  if (frame().kill()) LXSMF::KILL();
}

}  // namespace lxsm::LXSMU

namespace {
using namespace lxsm;
const Export exports[] = {
    export_of("LXSMU:INIT", &LXSMU::INIT),
    export_of("LXSMU:KILL", &LXSMU::KILL),
    export_of("UT:GetPreferences", &UT::GetPreferences),
    export_of("UT:SetPreferences", &UT::SetPreferences),
    export_of("UT:SetFilePaths", &UT::SetFilePaths),
    export_of("UT:RebuildFiles", &UT::RebuildFiles),
    export_of("UT:ExtractHotKey", &UT::ExtractHotKey),
    export_of("UT:SelectFile", &UT::SelectFile),
    export_of("UT:Setup", &UT::Setup),
    export_of("UT:ProF", &UT::ProF),
    export_of("UT:FilterWindow", &UT::FilterWindow),
    export_of("UT:Splash", &UT::Splash),
    export_of("UT:GetDictCodes", &UT::GetDictCodes),
    export_of("UT:OpenPicFile", &UT::OpenPicFile),
};
}  // namespace

// The extern "C" declaration gives the const table external, unmangled linkage; its count is the
// number of entries in exports, fourteen here.
extern "C" const lxsm::ExportTable lxsmu_exports;
const lxsm::ExportTable lxsmu_exports{"LxSmU", exports, static_cast<int>(std::size(exports))};
