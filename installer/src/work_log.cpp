/*
 * Shows the version-log window. build_window declares the controls and binds the entries and check
 * boxes straight to the VersionLog's VER() fields, OnOff, AutoIncrement and FileName, and lay_out
 * places them. WorkLogProcedure::run opens the log, shows the path and status bar, and handles
 * events until ACCEPT ends. Ok and Cancel hand over to the log's ok or cancel and then post
 * CloseWindow, and a close request that comes before either is turned into a Cancel. When updates
 * were off at open, most controls are disabled and a one-second timer lets the log close the
 * window on its own.
 */
#include "kqinstall/work_log.h"

#include "kqinstall/version_log.h"
#include "rt/accept.h"
#include "rt/events.h"
#include "rt/paths.h"
#include "rt/thread.h"
#include "rt/window.h"

namespace kq {
namespace {

// Timer units are hundredths of a second.
constexpr int kOneSecond = 100;

using namespace worklog;

// Position and size in dialog units; a size of 0 leaves the control its natural size.
void place(rt::Window& w, int feq, int x, int y, int width = 0, int height = 0) {
  rt::Control& c = w[feq];
  c.set(rt::PROP::Xpos, x);
  c.set(rt::PROP::Ypos, y);
  // A zero width or height keeps the control's natural size.
  if (width) c.set(rt::PROP::Width, width);
  if (height) c.set(rt::PROP::Height, height);
}

// The controls of the two tabs share the area below the sheet's tabs, because only one tab is
// shown at a time.
void lay_out(rt::Window& w) {
  w.set(rt::PROP::Width, 260);
  w.set(rt::PROP::Height, 168);
  place(w, IMAGE1, 4, 4, 20, 20);
  place(w, STRING1, 30, 10, 200, 10);
  place(w, SHEET1, 4, 28, 252, 136);
  place(w, PATHSTR, 10, 46, 240, 10);
  place(w, ENTRYGROUP, 8, 58, 196, 60);
  place(w, NEXT, 210, 62, 40, 14);
  place(w, PROMPT3, 14, 70, 56, 10);
  place(w, VER_NOTE, 72, 68, 126, 10);
  place(w, PROMPT1, 14, 84, 56, 10);
  place(w, VER_VER, 72, 82, 40, 10);
  place(w, PROMPT2, 14, 98, 56, 10);
  place(w, VER_BUILD, 72, 96, 40, 10);
  place(w, GROUP2, 8, 120, 196, 40);
  place(w, ONOFF, 14, 130);
  place(w, AUTOINCREMENT, 100, 130);
  place(w, FILEPROMT, 14, 145);
  place(w, FILENAME, 40, 144, 158, 10);
  place(w, OKBUTTON, 210, 126, 40, 14);
  place(w, CANCELBUTTON, 210, 144, 40, 14);
  place(w, VERSION, 10, 46);
  place(w, BACK, 210, 42, 40, 14);
  place(w, GROUP4, 8, 62, 244, 32);
  place(w, PROMPT7, 14, 72, 232, 18);
  place(w, GROUP3, 8, 98, 244, 58);
  place(w, PROMPT4, 14, 108, 232, 44);
}

// Declares the window's controls in the order of their field equates.
void build_window(rt::Window& w, VersionLog& log) {
  w.set(rt::PROP::FontName, "Arial");
  w.set(rt::PROP::Procedure, "WorkLog");
  w.add(rt::CREATE::image, "KQCL.Ico");
  w.add(rt::CREATE::string, "Kestrum Commandline Utility");
  w.add(rt::CREATE::sheet);
  // Each tab is parented to SHEET1, and the controls after it name that tab or one of its groups
  // as their parent.
  w.add(rt::CREATE::tab, {}, SHEET1);
  w.add(rt::CREATE::string, {}, TAB1);
  w.add(rt::CREATE::group, "V&ersion Information", TAB1);
  w.add(rt::CREATE::button, "&Next", TAB1);
  w.add(rt::CREATE::prompt, "&Note:", ENTRYGROUP);
  // The entries edit the log's own record, so what the user types is exactly what ok() formats and
  // adds.
  w.add(rt::CREATE::entry, "@s180", rt::UseVariable(log.VER().NOTE), ENTRYGROUP);
  w.add(rt::CREATE::prompt, "&Version:", ENTRYGROUP);
  // The spin's picture allows versions up to 99.99, and version_text narrows the picture again
  // when the line is written.
  w.add(rt::CREATE::spin, "@n5.2", rt::UseVariable(log.VER().VER), ENTRYGROUP);
  w.add(rt::CREATE::prompt, "&Build Number:", ENTRYGROUP);
  w.add(rt::CREATE::spin, "@n04", rt::UseVariable(log.VER().BUILD), ENTRYGROUP);
  w.add(rt::CREATE::group, "&Setup", TAB1);
  // The check boxes change OnOff and AutoIncrement directly, and ok() saves whatever they hold at
  // that time.
  w.add(rt::CREATE::check, "&Enable Updates", rt::UseVariable(log.OnOff), GROUP2);
  w.add(rt::CREATE::check, "&Auto Increment Build", rt::UseVariable(log.AutoIncrement), GROUP2);
  w.add(rt::CREATE::prompt, "&File:", GROUP2);
  w.add(rt::CREATE::entry, "@s120", rt::UseVariable(log.FileName), GROUP2);
  w.add(rt::CREATE::button, "&Ok", TAB1);
  w.add(rt::CREATE::button, "&Cancel", TAB1);
  w.add(rt::CREATE::tab, {}, SHEET1);
  w.add(rt::CREATE::string, {}, TAB2);
  w.add(rt::CREATE::button, "&Back", TAB2);
  w.add(rt::CREATE::group, "Command Line Options", TAB2);
  w.add(rt::CREATE::prompt, "Run KQCL60 with CMD as a command line parameter to see a list of command line options.",
        GROUP4);
  w.add(rt::CREATE::group, "Log/Version Utility", TAB2);
  w.add(rt::CREATE::prompt,
        "This procedure creates an equate called \"VERSION\" and increments the build number.  Each "
        "entry also has a date, time, and comment.  Previous equates and comments are commented out "
        "but remain.",
        GROUP3);
  // Pressing Enter accepts Ok.
  w[OKBUTTON].set(rt::PROP::Default, 1);
  w[CANCELBUTTON].set(rt::PROP::Std, 1);
  lay_out(w);
}

class WorkLogProcedure {
 public:
  // log_ is declared before w_, so it exists when the constructor body binds the window to its
  // fields, and it is destroyed only after the window.
  WorkLogProcedure() { build_window(w_, log_); }
  void run();

 private:
  void show_status();
  void switch_entries(bool on);
  void take_close_request();
  void take_accepted(int field);

  VersionLog log_;
  rt::Window w_{"KQInstall"};
};

void WorkLogProcedure::show_status() {
  // Three status zones: version and build, the file name, and the auto-increment state.
  w_.set(rt::PROP::StatusText, log_.version_zone(), 1);
  w_.set(rt::PROP::StatusText, log_.name_zone(), 2);
  w_.set(rt::PROP::StatusText, log_.increment_zone(), 3);
  w_[VERSION].set(rt::PROP::Text, "Version: 1.60  0001");
}

void WorkLogProcedure::switch_entries(bool on) {
  // Enables or disables every control from first to last.
  const auto change = [&](int first, int last) { on ? w_.ENABLE(first, last) : w_.DISABLE(first, last); };
  change(ENTRYGROUP, 0);  // its prompts and entries follow it
  // ONOFF stays outside these ranges, so a user can still turn updates back on.
  change(AUTOINCREMENT, FILENAME);
  change(OKBUTTON, CANCELBUTTON);
  // Sets the same note that prepare_new_line gives a line when updates are off.
  log_.VER().NOTE = on ? "" : VersionLog::kUpdateOffNote;
  // A timer of 0 stops the ticks, and one second starts the ticks that log_.tick counts.
  w_.set(rt::PROP::Timer, on ? 0 : kOneSecond);
}

void WorkLogProcedure::run() {
  log_.open();
  w_[PATHSTR].set(rt::PROP::Text, rt::SHORTPATH(rt::PATH()));
  // Only a log whose updates were off at open starts with its controls disabled and its timer
  // running.
  if (log_.updates_off_at_open()) switch_entries(false);
  show_status();
  rt::OPEN(w_);
  w_.DISPLAY();
  while (rt::ACCEPT()) {
    switch (rt::event()) {
      case rt::EVENT::CloseWindow:
      case rt::EVENT::CloseDown:
        take_close_request();
        break;
      case rt::EVENT::Timer:
        // On the third tick the log has already cancelled, and the posted close finds closing set.
        if (log_.tick()) rt::POST(rt::EVENT::CloseWindow);
        break;
      case rt::EVENT::Accepted:
        take_accepted(rt::FIELD());
        break;
      case rt::EVENT::NewSelection:
        if (rt::FIELD() == VER_VER || rt::FIELD() == VER_BUILD) show_status();
        break;
      // A rejected version or build is blanked and shown again.
      case rt::EVENT::Rejected:
        if (rt::FIELD() == VER_VER) log_.VER().VER = "";
        if (rt::FIELD() == VER_BUILD) log_.VER().BUILD = "";
        w_.DISPLAY();
        break;
    }
  }
  log_.close_file();
}

void WorkLogProcedure::take_close_request() {
  // A close that comes after ok or cancel closes the file and lets the window go.
  if (log_.closing) {
    log_.close_file();
    return;
  }
  // The first close request runs Cancel as if it had been pressed. CYCLE keeps the window open for
  // now, and Cancel's own posted close then ends it through the branch above.
  rt::POST(rt::EVENT::Accepted, CANCELBUTTON);
  rt::CYCLE();
}

void WorkLogProcedure::take_accepted(int field) {
  if (field == NEXT) {
    rt::SELECT(TAB2);
  } else if (field == BACK) {
    rt::SELECT(TAB1);
  } else if (field == VER_VER || field == VER_BUILD) {
    show_status();
  } else if (field == OKBUTTON) {
    log_.ok();
    rt::POST(rt::EVENT::CloseWindow);
  } else if (field == CANCELBUTTON) {
    log_.cancel();
    rt::POST(rt::EVENT::CloseWindow);
  } else if (field == ONOFF) {
    // A window opened with updates on keeps its controls enabled, whatever ONOFF is set to later.
    if (log_.updates_off_at_open()) switch_entries(log_.OnOff != 0);
    w_.DISPLAY();
  }
}

}  // namespace

// Builds the window, runs it until it closes, and then destroys it.
void WorkLog() { WorkLogProcedure().run(); }

}  // namespace kq
