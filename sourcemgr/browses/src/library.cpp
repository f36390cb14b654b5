// LxSmB's frame: its objects built when it loads and destroyed when it unloads (the tag managers
// shut down first), its initialise and kill procedures, and its table of exports.
#include <iterator>

#include "lxsmb/browses.h"
#include "lxsmf/data_library.h"
#include "lxsmf/exports.h"
#include "lxsmf/files.h"
#include "lxsmp/processes.h"
#include "lxsmu/utilities.h"

namespace lxsm::LXSMB {

// The frame is a function-local static: it is built on the first call, which the Attachment below
// makes as the library loads, and each procedure in this file reaches it only through this call.
LibraryFrame& frame() {
  static LibraryFrame library_frame("lxsmb.INI");
  return library_frame;
}

namespace {
// Built with the library's statics, it attaches the frame. On destruction it detaches it and hands
// over the shutdown of PTRM and then POSM as the step the detach runs.
struct Attachment {
  Attachment() { frame().attach(); }
  ~Attachment() {
    frame().detach([] {
      SHUTDOWNTAG::PTRM();
      SHUTDOWNTAG::POSM();
    });
  }
} attachment;
}  // namespace

void INIT(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini) {
  // If the frame's init returns false, the three libraries below are not initialised. Otherwise
  // LXSMF, LXSMU and LXSMP follow in that order.
  if (!frame().init(errors, ini,
                    {&Access::CTL, &Access::PROJECTS, &Access::FILELIST, &Access::LANGFILE, &Access::DICTFILE,
                     &Access::CODES, &Access::LABELS, &Access::TAGSET_, &Access::TAGFILE_, &Access::TAGFILEPOS_}))
    return;
  LXSMF::INIT(errors, ini);
  LXSMU::INIT(errors, ini);
  LXSMP::INIT(errors, ini);
}

void KILL() {
  // KILL follows INIT's pattern: it returns early when the frame's kill returns false.
  if (!frame().kill()) return;
  LXSMF::KILL();
  LXSMU::KILL();
  LXSMP::KILL();
}

}  // namespace lxsm::LXSMB

namespace {
using namespace lxsm;
// Callers look procedures up by these strings, not by their C++ names. For example, "BROWSECODES"
// reaches BrowseCODES.
const Export exports[] = {
    export_of("LXSMB:INIT", &LXSMB::INIT),
    export_of("LXSMB:KILL", &LXSMB::KILL),
    export_of("CtlF", &LXSMB::CtlF),
    export_of("AboutIRF", &LXSMB::AboutIRF),
    export_of("ProB", &LXSMB::ProB),
    export_of("FileListB", &LXSMB::FileListB),
    export_of("DeleteTaggedFileList", &LXSMB::DeleteTaggedFileList),
    export_of("BrowseLTF", &LXSMB::BrowseLTF),
    export_of("BrowseDictFile", &LXSMB::BrowseDictFile),
    export_of("BROWSECODES", &LXSMB::BrowseCODES),
    export_of("BrowseLabels", &LXSMB::BrowseLabels),
};
}  // namespace

extern "C" const lxsm::ExportTable lxsmb_exports;
// The count comes from the array itself, 11 entries here, so adding an export needs no other
// change.
const lxsm::ExportTable lxsmb_exports{"LxSmB", exports, static_cast<int>(std::size(exports))};
