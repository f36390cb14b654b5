// LxSmP's frame: its objects built when it loads and destroyed when it unloads (every thread
// also gets its replacement texts of the field highlighter), its initialise and kill
// procedures, and its table of exports.
#include <iterator>

#include "lxsmf/data_library.h"
#include "lxsmf/exports.h"
#include "lxsmf/files.h"
#include "lxsmp/field_highlighter.h"
#include "lxsmp/processes.h"
#include "lxsmu/utilities.h"

namespace lxsm::LXSMP {

LibraryFrame& frame() {
  static LibraryFrame library_frame("lxsmp.INI");
  return library_frame;
}

namespace {
struct Attachment {
  Attachment() {
    frame().attach([](int) { kqSelect_thread_start(); });
    kqSelect loading_thread;  // sets up the loading thread's replacement texts
  }
  ~Attachment() { frame().detach(); }
} attachment;
}  // namespace

void INIT(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini) {
  if (!frame().init(errors, ini,
                    {&Access::CTL, &Access::STRINGS, &Access::PROJECTS, &Access::FILELIST, &Access::LANGFILE,
                     &Access::DICTFILE, &Access::SOURCEFILE, &Access::CODES, &Access::LABELS}))
    return;
  LXSMF::INIT(errors, ini);
  LXSMU::INIT(errors, ini);
}

void KILL() {
  if (!frame().kill()) return;
  // The library is unloaded after its kill: no conversion may still be running in it.
  PRO::wait_for_conversions();
  LXSMF::KILL();
  LXSMU::KILL();
}

}  // namespace lxsm::LXSMP

namespace {
using namespace lxsm;
const Export exports[] = {
    export_of("LXSMP:INIT", &LXSMP::INIT),
    export_of("LXSMP:KILL", &LXSMP::KILL),
    export_of("PRO:SelectCodes", &PRO::SelectCodes),
    export_of("PRO:TranslatePictures", &PRO::TranslatePictures),
    export_of("PRO:ImportSource", &PRO::ImportSource),
    export_of("PRO:FileListP", &PRO::FileListP),
    export_of("PRO:FileListP040705", &PRO::FileListP040705),
    export_of("PRO:Convert", &PRO::Convert),
    export_of("PRO:Exec", &PRO::Exec),
    export_of("PRO:GrpTo", &PRO::GrpTo),
    export_of("PRO:CopyLangFile", &PRO::CopyLangFile),
};
}  // namespace

extern "C" const lxsm::ExportTable lxsmp_exports;
const lxsm::ExportTable lxsmp_exports{"LxSmP", exports, static_cast<int>(std::size(exports))};
