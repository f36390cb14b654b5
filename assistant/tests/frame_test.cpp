// The frame's commands follow the flags of the language file and the dictionary.
#include "lxta/frame.h"

#include <gtest/gtest.h>

#include <map>

#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "rt/window.h"

namespace lxta {
namespace {

using namespace frame;

// The five globals that update_commands reads, in the order each case's brace list gives them.
struct Flags {
  long loaded, changed, browsing, dict_open, dict_browsing;
};

// The commands whose state the flags decide whatever they were; every other one stays enabled
// (the language code only follows the dictionary browse while a dictionary is open).
constexpr int governed[] = {EDITLANGFILE,    ABANDONLANGFILE, SAVELANGFILE,      GETSTRINGS,      EDITLANGFILEBTN,
                            SAVELANGFILEBTN, OPENLANGFILE,    SELECTLANGFILEBTN, PRINTLANGFILE,   PRINTLANGFILEBTN,
                            EDITDICT,        ASSIGNDICT,      NEWDICT,           EDITDICTFILEBTN, SELECTDICTFILEBTN,
                            NEWDICTFILEBTN,  PRINTDICTFILE,   PRINTDICTFILEBTN};

// Each case lists exactly the item and button controls that must end disabled, and every other one
// must end enabled. In "loaded, unchanged" {1,0,0,0,0}, for example, saving is off because nothing
// changed and opening is off because a file is already loaded. The dictionary's edit and print
// commands are off in every case without an open dictionary.
TEST(FrameCommands, FollowTheFlags) {
  const struct {
    const char* name;
    Flags flags;
    std::vector<int> disabled;
  } cases[] = {
      {"nothing loaded, no dictionary",
       {0, 0, 0, 0, 0},
       {SAVELANGFILE, ABANDONLANGFILE, EDITLANGFILE, GETSTRINGS, PRINTLANGFILE, SAVELANGFILEBTN, EDITLANGFILEBTN,
        PRINTLANGFILEBTN, EDITDICT, PRINTDICTFILE, EDITDICTFILEBTN, PRINTDICTFILEBTN}},
      {"loaded, unchanged",
       {1, 0, 0, 0, 0},
       {SAVELANGFILE, SAVELANGFILEBTN, OPENLANGFILE, SELECTLANGFILEBTN, EDITDICT, PRINTDICTFILE, EDITDICTFILEBTN,
        PRINTDICTFILEBTN}},
      {"loaded and changed",
       {1, 1, 0, 0, 0},
       {OPENLANGFILE, SELECTLANGFILEBTN, EDITDICT, PRINTDICTFILE, EDITDICTFILEBTN, PRINTDICTFILEBTN}},
      {"changed while the browse runs",
       {1, 1, 1, 0, 0},
       {EDITLANGFILE, ABANDONLANGFILE, SAVELANGFILE, GETSTRINGS, EDITLANGFILEBTN, SAVELANGFILEBTN, OPENLANGFILE,
        SELECTLANGFILEBTN, EDITDICT, PRINTDICTFILE, EDITDICTFILEBTN, PRINTDICTFILEBTN}},
      {"dictionary open",
       {0, 0, 0, 1, 0},
       {SAVELANGFILE, ABANDONLANGFILE, EDITLANGFILE, GETSTRINGS, PRINTLANGFILE, SAVELANGFILEBTN, EDITLANGFILEBTN,
        PRINTLANGFILEBTN}},
      {"dictionary browse runs",
       {1, 0, 0, 1, 1},
       {SAVELANGFILE, SAVELANGFILEBTN, OPENLANGFILE, SELECTLANGFILEBTN, EDITDICT, ASSIGNDICT, NEWDICT, SETLANGUAGECODE,
        EDITDICTFILEBTN, SELECTDICTFILEBTN, NEWDICTFILEBTN}},
  };
  // A fresh window per case, so no state left by an earlier case's update_commands carries over.
  for (const auto& c : cases) {
    rt::Window w("frame", rt::CREATE::application);
    build_window(w);
    // Starting with every governed command disabled means a command that update_commands fails to
    // enable shows up as disabled, instead of passing on the state build_window gave it.
    for (int feq : governed) w.DISABLE(feq);
    G::LangFileLoaded = c.flags.loaded;
    G::LangFileChanged = c.flags.changed;
    G::LangBrowseOpen = c.flags.browsing;
    G::DictFileOpen = c.flags.dict_open;
    G::DictBrowseOpen = c.flags.dict_browsing;
    update_commands(w);
    for (const auto& control : w.controls()) {
      // Only menu items and buttons are compared, and every other control type is skipped.
      if (control->type() != rt::CREATE::item && control->type() != rt::CREATE::button) continue;
      const int feq = control->feq();
      const bool disabled = std::find(c.disabled.begin(), c.disabled.end(), feq) != c.disabled.end();
      // The case name and the control's text identify a failure, since several controls can share
      // a command.
      EXPECT_EQ(w.enabled(feq), !disabled) << c.name << ": " << control->get(rt::PROP::Text);
    }
  }
}

TEST(FrameCommands, FortyTwoControlsInTheBarsAndTheFilesInTheStatusBar) {
  rt::Window w("frame", rt::CREATE::application);
  build_window(w);
  int in_bars = 0;
  // Each control with a negative feq adds one to the count (the comparison yields 0 or 1).
  for (const auto& control : w.controls()) in_bars += control->feq() < 0;
  EXPECT_EQ(in_bars, 42);
  EXPECT_EQ(w[EDITLANGFILE].get(rt::PROP::Text), "&Edit Language File");
  EXPECT_EQ(w[SETLANGUAGECODEBTN].get(rt::PROP::Tip), "(Use by Dictionary)");
  G::LangFileLoaded = 1;
  // The name mixes '/' and '\\' separators. The status zone must still show only the bare file
  // name, upper-cased: "/data/lang\\Deutsch.typ" becomes "DEUTSCH.TYP".
  G::CurLangFile.select(lx::FileKind::Typ, "/data/lang\\Deutsch.typ");
  G::DictFileOpen = 1;
  G::DICTFILE = "dict/DictFile.ldf";
  update_commands(w);
  EXPECT_EQ(w.get(rt::PROP::StatusText, LangFileZone), "DEUTSCH.TYP");
  EXPECT_EQ(w.get(rt::PROP::StatusText, DictFileZone), "DICTFILE.LDF");
  // Only the flags are cleared, and the stored names stay. The zones must therefore follow the
  // flags, not whether a name is set.
  G::LangFileLoaded = G::DictFileOpen = 0;
  update_commands(w);
  EXPECT_EQ(w.get(rt::PROP::StatusText, LangFileZone), "No Language File Loaded");
  EXPECT_EQ(w.get(rt::PROP::StatusText, DictFileZone), "No Dictionary Assigned");
}

}  // namespace
}  // namespace lxta
