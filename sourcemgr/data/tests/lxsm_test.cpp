/*
 * Provides the shared fixture and helpers for the source manager tests. SetUp puts every listed G:
 * global back to its first-seen value, moves the runtime path into a fresh numbered folder, and
 * points LORVANE_WININI and the control file there; TearDown unsets the variable and restores the
 * path. run() drives a program against a robot script and records into transcript. The helpers
 * answer modals in turn, work the filter window, find controls by type and text, report
 * overlapping controls, read files and seed CODES, PROJECTS and CTL.
 */
#include "lxsm_test.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lx/filter_window.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/errors.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxsm::test {

namespace {

// The G: globals as a process starts with them; every test starts from them again, so that a
// test does not see what an earlier one in the same process left (a file name, a flag).
struct Globals {
  // Each member copies its G: variable when at_start is built. restore() must name the same
  // variables, so a global added here also needs a line there.
  rt::text<255> PROGRAMPATH = G::PROGRAMPATH, LANGFILE = G::LANGFILE, SOU = G::SOU, STRINGS = G::STRINGS,
                DCT = G::DCT, LXSMLF = G::LXSMLF, COD = G::COD, FILELIST = G::FILELIST, LABELS = G::LABELS,
                PROJECTS = G::PROJECTS, GROUPNAME = G::GROUPNAME, TARGETPATH = G::TARGETPATH;
  rt::text<3> LANGUAGE = G::LANGUAGE, LTFEXT = G::LTFEXT, SLANGUAGE = G::SLANGUAGE;
  rt::text<20> USERLANGUAGE = G::USERLANGUAGE;
  rt::text<80> COMPANY = G::COMPANY, INSERTMESSAGE = G::INSERTMESSAGE, CHANGEMESSAGE = G::CHANGEMESSAGE;
  std::uint32_t LOCALE = G::LOCALE;
  std::uint8_t PROISUSED = G::PROISUSED, LANGFILEISOPEN = G::LANGFILEISOPEN, TXTISUSED = G::TXTISUSED,
               EXTRACTHOTKEYS = G::EXTRACTHOTKEYS, RESTART = G::RESTART, ISBATCH = G::ISBATCH,
               CONVERT = G::CONVERT, TRNTYPE = G::TRNTYPE;

  void restore() const {
    G::PROGRAMPATH = PROGRAMPATH; G::LANGFILE = LANGFILE; G::SOU = SOU; G::STRINGS = STRINGS; G::DCT = DCT;
    G::LXSMLF = LXSMLF; G::COD = COD; G::FILELIST = FILELIST; G::LABELS = LABELS; G::PROJECTS = PROJECTS;
    G::GROUPNAME = GROUPNAME; G::TARGETPATH = TARGETPATH;
    G::LANGUAGE = LANGUAGE; G::LTFEXT = LTFEXT; G::SLANGUAGE = SLANGUAGE; G::USERLANGUAGE = USERLANGUAGE;
    G::COMPANY = COMPANY; G::INSERTMESSAGE = INSERTMESSAGE; G::CHANGEMESSAGE = CHANGEMESSAGE;
    G::LOCALE = LOCALE;
    G::PROISUSED = PROISUSED; G::LANGFILEISOPEN = LANGFILEISOPEN; G::TXTISUSED = TXTISUSED;
    G::EXTRACTHOTKEYS = EXTRACTHOTKEYS; G::RESTART = RESTART; G::ISBATCH = ISBATCH;
    G::CONVERT = CONVERT; G::TRNTYPE = TRNTYPE;
  }
};

}  // namespace

// The folders are numbered, so that a test's paths grow by a few characters only.
void SourceManagerTest::SetUp() {
  // Built on the first SetUp only, so it holds the globals as they were before that test changed
  // any; later calls only restore.
  static const Globals at_start;
  at_start.restore();
  // The count runs across the process, so the folders go t1, t2, t3 and so on. remove_all clears a
  // folder with the same number left by an earlier process.
  static int tests_run = 0;
  // TearDown returns to this path, so every test's folder sits under the same base rather than
  // under the previous test's folder.
  previous_folder_ = rt::PATH();
  const std::filesystem::path folder =
      std::filesystem::path(previous_folder_) / "cases" / ("t" + std::to_string(++tests_run));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(rt::SETPATH(folder.string()));
  // Points LORVANE_WININI at win.ini in the test's own folder, and TearDown unsets it.
  setenv("LORVANE_WININI", (folder / "win.ini").c_str(), 1);
  name_control_file(rt::PATH());
}

void SourceManagerTest::TearDown() {
  unsetenv("LORVANE_WININI");
  rt::SETPATH(previous_folder_);
}

int SourceManagerTest::run(std::function<void()> program, std::function<void(rt::Robot&)> script) {
  // A null script is replaced by one that does nothing, so callers may pass only a program.
  if (!script) script = [](rt::Robot&) {};
  return rt::run_with_robot(std::move(program), std::move(script), transcript);
}

std::function<void(rt::Robot&)> answer_in_turn(std::vector<Shown>& shown, std::vector<std::string> answers) {
  // answers is moved into the lambda but shown is captured by reference, so the caller's vector
  // must outlive the run. Each answer waits for the next modal, records its kind, caption, text
  // and choices, then gives the answer.
  return [&shown, answers = std::move(answers)](rt::Robot& robot) {
    for (const std::string& answer : answers) {
      const rt::PendingModal& modal = robot.wait_modal();
      shown.push_back({modal.kind, modal.caption, modal.text, modal.choices});
      robot.answer(answer);
    }
  };
}

// Returns the feq of the first control whose type and text both match, or 0 when none does.
int control_of(const rt::Window& w, int type, std::string_view text) {
  for (const auto& c : w.controls())
    if (c->type() == type && c->get(rt::PROP::Text) == text) return c->feq();
  return 0;
}

void filter_browse(rt::Robot& robot, rt::Window& browse, int button, std::string_view text) {
  robot.press(browse, button);
  rt::Window& ask = robot.wait_window("Filter");
  robot.type(ask, lx::UT::filter_window::L_FILTER, text);
  robot.press(ask, lx::UT::filter_window::OKBUTTON);
  // Waiting here means the caller's next step runs only after the filter window has gone.
  robot.wait_closed(ask);
}

std::string overlapping_controls(const rt::Window& w) {
  struct Place {
    int feq, parent;
    long x, y, width, height;
  };
  std::vector<Place> places;
  for (const auto& c : w.controls()) {
    // Controls with a negative feq, regions, boxes and any with zero width or height are left out.
    if (c->feq() < 0 || c->type() == rt::CREATE::region || c->type() == rt::CREATE::box) continue;
    const Place p{c->feq(), c->parent(), c->get_number(rt::PROP::Xpos), c->get_number(rt::PROP::Ypos),
                  c->get_number(rt::PROP::Width), c->get_number(rt::PROP::Height)};
    if (p.width > 0 && p.height > 0) places.push_back(p);
  }
  std::string found;
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      const Place& a = places[i];
      const Place& b = places[j];
      // Two controls overlap only when they share a parent and their rectangles intersect; edges
      // that just touch do not count. For example, a at x 0 width 10 and b at x 10 fail 10 < 10,
      // so they do not overlap.
      if (a.parent == b.parent && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
          b.y < a.y + a.height)
        found += std::to_string(a.feq) + " and " + std::to_string(b.feq) + "\n";
    }
  // Each overlapping pair is one line; the result is empty when none overlap.
  return found;
}

std::string file_text(const std::string& path) {
  // The file is read in binary, so line endings come back unaltered.
  std::ifstream in(rt::native_path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_codes(std::initializer_list<const char*> codes) {
  rt::CREATE(CODES);
  rt::OPEN(CODES);
  for (const char* code : codes) {
    // The record is cleared before each add, so no field carries over from the previous code.
    CODES.clear();
    CODES->CODEX = code;
    rt::ADD(CODES);
  }
  rt::CLOSE(CODES);
}

int add_project(const char* name, const char* language_file, std::uint32_t flags) {
  rt::OPEN(PROJECTS);
  PROJECTS.clear();
  PROJECTS->PROJECT = name;
  PROJECTS->RESOURCEFILENAME = language_file;
  PROJECTS->FLAGS = flags;
  rt::ADD(PROJECTS);
  // PROID is read after ADD, which fills it through the autonumbered KPROID key.
  const int id = PROJECTS->PROID;
  rt::CLOSE(PROJECTS);
  return id;
}

std::string stored_data_path() {
  rt::OPEN(CTL);
  rt::SET(CTL);
  rt::NEXT(CTL);
  // SET followed by NEXT reads the first CTL record. When NEXT reports an error, such as on an
  // empty file, the result is "(none)".
  std::string path = rt::ERRORCODE() == 0 ? CTL->PATHTOFILES.str() : "(none)";
  rt::CLOSE(CTL);
  return path;
}

}  // namespace lxsm::test
