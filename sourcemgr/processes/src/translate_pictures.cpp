// PRO:TranslatePictures: every Picture entry of the language file gets its picture translated
// for the locale of the picture-translation settings as its replacement, under a progress
// window.
#include <string>

#include "fw/constants.h"
#include "lx/locale_record.h"
#include "lx/unheld_locale.h"
#include "lxsmf/files.h"
#include "lxsmf/library_window.h"
#include "lxsmp/field_highlighter.h"
#include "lxsmp/harvest_process.h"
#include "lxsmp/processes.h"
#include "lxsmu/utilities.h"
#include "rt/errors.h"
#include "rt/record_file.h"
#include "rt/text.h"

namespace lxsm::PRO {

namespace {

// The settings of one run, as the settings window gives them back.
struct PictureSettings {
  rt::text<255> file;  // not used afterwards
  std::uint32_t primary = 0;
  std::uint32_t currency = 0;
  rt::text<6> symbol;
  std::uint32_t flags = 0;
};

// Each entry read (Picture entries only, by the view's filter) gets its replacement. A write that
// fails is reported by the access manager; a failure other than a duplicate key ends the run,
// since every entry after it would fail the same way (a file the user cannot write, a full
// disk): one message for the run, not one for each entry.
class PictureProcess : public fw::ProcessClass {
 public:
  explicit PictureProcess(lx::LXPICCT& picture) : picture_(picture) { UsePace(pace_); }
  int TakeRecord() override {
    rt::REGET(LANGFILE, Position());  // the view's record becomes the file's, to be written
    if (rt::ERRORCODE() != 0) return fw::Level::Benign;
    lx::LangFileRecord& entry = LANGFILE.record();
    entry.REPLACEMENT = picture_.TRANSLATEPICTURE(entry.LOOKUP.padded(), 0, true);
    const int level = Access::LANGFILE().Update();
    return level == fw::Level::Benign || rt::ERRORCODE() == rt::err::DupKey ? fw::Level::Benign : fw::Level::Fatal;
  }

 private:
  lx::LXPICCT& picture_;
  fw::ProcessPace pace_;
};

class TranslatePicturesWindow : public LibraryWindow {
 public:
  explicit TranslatePicturesWindow(lx::LXPICCT& picture)
      : LibraryWindow(LXSMP::frame(), "PRO:TranslatePictures", window_), process_(picture) {
    AddFile(Relate::LANGFILE());
    CancelControl = progress_.cancel();
  }

 protected:
  void SetupObjects() override {
    window_.set(rt::PROP::Timer, 10);
    window_.set(rt::PROP::Text, "Processing Records");
    process_.Init(*this, Access::LANGFILE(), progress_.bar(), progress_.percent(), progress_.cancel());
    process_.AddSortOrder("LOOKUPKEY");
    // UPPER(LTF:EntryType)='PICTURE'
    process_.SetFilter<lx::LangFileRecord>(
        [](const lx::LangFileRecord& r) { return rt::UPPER(r.ENTRYTYPE.clipped()) == "PICTURE"; });
    AddItem(process_);
    highlighter_.INIT("lxsmp");
    AddItem(highlighter_);
    rt::SEND(LANGFILE, "QUICKSCAN=on");
  }

 private:
  rt::Window window_;
  lx::ProgressWindow progress_{window_, progress_layout("Progress...", {}, false)};
  PictureProcess process_;
  kqSelect highlighter_;
};

}  // namespace

void TranslatePictures() {
  PictureSettings settings;
  const lx::ProcedureName named(LXSMP::frame().Errors(), "PRO:TranslatePictures");
  if (!UT::OpenPicFile(rt::USE(settings.file), settings.primary, settings.currency, settings.symbol, settings.flags,
                       0))
    return;
  lx::LXPICCT picture;
  picture.INIT(settings.primary, 0, 0);
  // Pictures translated with a value the code page cannot hold would lose it: the user decides.
  if (!lx::blank_values_accepted(picture, picture.IG.SENGCOUNTRY.clipped(), settings.primary, "Translate the pictures"))
    return;
  picture.SETCURRLCID(settings.currency);
  picture.SETSOURCECURR(settings.symbol.clipped());
  picture.SETENTRYFLAGS(settings.flags);
  picture.SETDISPLAYFLAGS(settings.flags);
  TranslatePicturesWindow(picture).Run();
  picture.KILL();
}

}  // namespace lxsm::PRO
