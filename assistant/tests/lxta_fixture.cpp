/*
 * Supplies shared test data and helpers for LXTA's tests, plus the fixture that gives each test a
 * fresh folder. Record files are written and read back with the rt file module: a generic writer
 * and reader do the opening, error checks and looping, and per-layout lambdas map each Entry to
 * record fields and back. SetUp points the data-home and ini environment variables into a wiped
 * folder, changes the current path there and resets the program's global state. TearDown restores
 * the locale and the earlier path. The run helpers hand the program body and a robot script to
 * rt::run_with_robot, with the fixture's transcript as output.
 */
#include "lxta_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "lx/entry_types.h"
#include "lx/program_start.h"
#include "lx/shared_layouts.h"
#include "lxta/about.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/program.h"
#include "rt/locale.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxta::test {

namespace fs = std::filesystem;

// The third entry has an empty replacement and empty hot keys, so written and read-back files also
// cover blank fields.
const std::vector<Entry> three = {
    {"Cancel", "C", "Abbrechen", "A", "Text"}, {"File", "F", "Datei", "D", "Menu"}, {"Open", "", "", "", "MenuItem"}};

// One robot step per line; the file name itself comes from the answers file. The "expect
// \"Abbrechen\"" step only passes for a file written from `three`, whose first entry carries that
// replacement.
const char* const change_and_save = "window \"About KQ Translation Assistant\"\n"
                                    "press \"Continue\"\n"
                                    "window \"StartUp\"\n"
                                    "menu \"Language|Open Language File\"\n"
                                    "window \"Browse Language File\"\n"
                                    "expect \"Abbrechen\"\n"
                                    "press \"Change\"\n"
                                    "window \"ChangeLangEntry\"\n"
                                    "type \"Replacement\" \"Annuler\"\n"
                                    "press \"OK\"\n"
                                    "window \"Browse Language File\"\n"
                                    "press \"Exit\"\n"
                                    "window \"StartUp\"\n"
                                    "menu \"Language|Save Language File\"\n"
                                    "window \"StartUp\"\n"
                                    "menu \"File|Exit\"\n";

namespace {

// Creates the file anew, then adds one record per entry in the given order. A failing open or add
// throws runtime_error with the file's name and rt::ERROR()'s text.
template <class R>
void write_records(rt::File<R>& file, const std::vector<Entry>& entries, void (*fill)(R&, const Entry&)) {
  rt::CREATE(file);
  rt::OPEN(file, rt::ReadWrite | rt::DenyNone);
  if (rt::ERRORCODE() != 0) throw std::runtime_error("cannot open " + file.name() + ": " + rt::ERROR());
  for (const Entry& e : entries) {
    // Clearing first stops fields that `fill` leaves alone from keeping the previous entry's
    // values; the str lambda sets only two fields.
    file.clear();
    fill(file.record(), e);
    rt::ADD(file);
    if (rt::ERRORCODE() != 0) throw std::runtime_error("cannot add to " + file.name() + ": " + rt::ERROR());
  }
  rt::CLOSE(file);
}

// Walks the file in the order of the named key. NEXT runs until ERRORCODE turns nonzero, so an
// empty file gives an empty vector.
template <class R>
std::vector<Entry> read_records(rt::File<R>& file, std::string_view key, Entry (*entry)(const R&)) {
  rt::OPEN(file, rt::ReadOnly | rt::DenyNone);
  if (rt::ERRORCODE() != 0) throw std::runtime_error("cannot open " + file.name() + ": " + rt::ERROR());
  std::vector<Entry> entries;
  rt::SET(file.key(key));
  for (rt::NEXT(file); rt::ERRORCODE() == 0; rt::NEXT(file)) entries.push_back(entry(file.record()));
  rt::CLOSE(file);
  return entries;
}

// The program runs inside the test process, so its globals, queues and preferences would otherwise
// carry over from the previous test; each is set back to a starting value.
void reset_program_state() {
  G::RESTART = 1;
  G::LangFileLoaded = G::LangFileChanged = G::LangBrowseOpen = G::LangBrowseStarting = 0;
  G::DictFileOpen = G::DictBrowseOpen = 0;
  G::DICTFILE = "";
  G::TYPFILE = G::STRFILE = G::SOURCEFILE = "";
  G::CurLangFile.clear();
  LangFileQueue.FREE();
  SavedLangFileQueue.FREE();
  RepFont = {};
  Pref::Locale = 0;
  Pref::LastFile = "";
  Pref::LastType = 0;
}

}  // namespace

// FREE empties the list first, so it holds only these entries. The queue's fields act as a buffer
// that ADD appends, and ICON is derived from the entry type.
void fill_list(rt::Queue<LangFileEntry>& list, const std::vector<Entry>& entries) {
  list.FREE();
  for (const Entry& e : entries) {
    list.LOOKUP = e.lookup;
    list.LUHOTKEY = e.lu_hot_key;
    list.REPLACEMENT = e.replacement;
    list.REPHOTKEY = e.rep_hot_key;
    list.ENTRYTYPE = e.entry_type;
    list.ICON = lx::icon_number_of_type_in_any_case(e.entry_type);
    list.ADD();
  }
}

// The writer lambda copies all five Entry fields into the lang-file record.
void write_typ(const std::string& name, const std::vector<Entry>& entries) {
  lx::LangFile file(lx::lang_file_layout(), rt::fixed_name(name));
  write_records<lx::LangFileRecord>(file, entries, [](lx::LangFileRecord& r, const Entry& e) {
    r.LOOKUP = e.lookup;
    r.LUHOTKEY = e.lu_hot_key;
    r.REPLACEMENT = e.replacement;
    r.REPHOTKEY = e.rep_hot_key;
    r.ENTRYTYPE = e.entry_type;
  });
}

// Only the source and replacement are stored; hot keys and entry type are dropped.
void write_str(const std::string& name, const std::vector<Entry>& entries) {
  lx::StrFile file(lx::str_file_layout(), rt::fixed_name(name));
  write_records<lx::StrFileRecord>(file, entries, [](lx::StrFileRecord& r, const Entry& e) {
    r.SOURCE = e.lookup;
    r.REPLACEMENT = e.replacement;
  });
}

// Entries come back sorted by the LOOKUPKEY key, not in the order they were written.
std::vector<Entry> read_typ(const std::string& name) {
  lx::LangFile file(lx::lang_file_layout(), rt::fixed_name(name));
  return read_records<lx::LangFileRecord>(file, "LOOKUPKEY", [](const lx::LangFileRecord& r) {
    return Entry{r.LOOKUP.str(), r.LUHOTKEY.str(), r.REPLACEMENT.str(), r.REPHOTKEY.str(), r.ENTRYTYPE.str()};
  });
}

// Read-back entries carry empty hot keys and type, so they equal the written entries only when
// those fields were already empty.
std::vector<Entry> read_str(const std::string& name) {
  lx::StrFile file(lx::str_file_layout(), rt::fixed_name(name));
  return read_records<lx::StrFileRecord>(file, "KSOURCE", [](const lx::StrFileRecord& r) {
    return Entry{r.SOURCE.str(), "", r.REPLACEMENT.str(), "", ""};
  });
}

// previous_ is kept so TearDown can return to it. Removing `base` drops whatever an earlier run
// left there, and both variables are set before data_folder is called. The ASSERT stops the test
// if the current path cannot be changed.
void LxtaTest::SetUp() {
  // Each test process has a folder of its own; names in it stay short enough for the programs'
  // 255-character name variables.
  previous_ = rt::PATH();
  const fs::path base = fs::path(previous_) / "t";
  fs::remove_all(base);
  setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
  setenv("LORVANE_WININI", (base / "win.ini").c_str(), 1);
  folder = lx::data_folder("lxta");
  fs::create_directories(folder);
  ASSERT_TRUE(rt::SETPATH(folder));
  reset_program_state();
}

// The locale is reset here, before the path is restored.
void LxtaTest::TearDown() {
  rt::reset_locale();
  rt::SETPATH(previous_);
}

int LxtaTest::run(std::function<void()> body, std::function<void(rt::Robot&)> script) {
  // Everything the run writes goes into `transcript`, which tests print when a run fails.
  return rt::run_with_robot(std::move(body), std::move(script), transcript);
}

// LXTA is the whole program body.
int LxtaTest::run_lxta(std::function<void(rt::Robot&)> script) { return run(LXTA, std::move(script)); }

rt::Window& started_frame(rt::Robot& robot) {
  // The About window shown at start is closed with its Continue button before the frame is looked
  // up.
  robot.press(window(robot, "About"), about::CONTINUEBUTTON);
  return window(robot, "StartUp");
}

}  // namespace lxta::test
