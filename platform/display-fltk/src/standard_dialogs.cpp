/*
 * Runs the standard colour, font and printer dialogs as modal FLTK windows and returns the user's
 * choice, or nullopt on cancel. Each builds a parentless Fl_Double_Window laid out in 96-dpi units
 * through px, and adds OK and Cancel that set a shared Outcome. ask then centres the window and
 * runs it through run_modal until Outcome leaves Waiting. Text going between the program's
 * code-page bytes and FLTK's UTF-8 passes through to_utf8 and from_utf8_checked; held_name reports
 * a name the code page cannot hold in a message box. spooler_queues lists the printer queues by
 * running lpstat -e.
 */
#include "rt/codepage.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "src/modal_dialogs.h"
#include "src/scaled_widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Spinner.H>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <set>
#include <sstream>

// Passed to posix_spawnp, so lpstat gets this process's environment.
extern char** environ;

namespace rt {

namespace {

// Pixels at 96 dpi, taken at the screen's resolution.
int px(int at_96) { return scaled(at_96); }
int margin() { return px(10); }

// Waiting until OK, Cancel, Escape or the close box sets one of the others.
enum class Outcome { Waiting, Ok, Cancel };

void on_ok(Fl_Widget*, void* data) { *static_cast<Outcome*>(data) = Outcome::Ok; }
void on_cancel(Fl_Widget*, void* data) { *static_cast<Outcome*>(data) = Outcome::Cancel; }

// OK and Cancel at the bottom right of a dialog; Escape and the close box cancel.
void add_ok_cancel(Fl_Window& dialog, Outcome& outcome) {
  const int button_w = px(80), button_h = px(26), top = dialog.h() - button_h - margin();
  // Cancel sits one margin from the right edge and OK one button and margin further left, e.g. in
  // a 300-wide dialog at 96 dpi, OK at x 120 and Cancel at 210.
  auto* ok = new Fl_Button(dialog.w() - 2 * (button_w + margin()), top, button_w, button_h, "OK");
  // Enter presses OK from anywhere in the dialog.
  ok->shortcut(FL_Enter);
  ok->callback(on_ok, &outcome);
  auto* cancel = new Fl_Button(dialog.w() - button_w - margin(), top, button_w, button_h, "Cancel");
  cancel->callback(on_cancel, &outcome);
  // The window's own callback runs on Escape and on the close box, so both count as Cancel.
  dialog.callback(on_cancel, &outcome);
}

// The program's title for a dialog, or the dialog's own name without one.
void set_title(Fl_Window& dialog, const std::string& title, const char* untitled) {
  // copy_label keeps its own copy, which matters because the to_utf8 result dies at the end of the
  // statement.
  dialog.copy_label(title.empty() ? untitled : to_utf8(title).c_str());
}

// end() closes the window's group before it is shown; the result is true only when OK ended the
// dialog.
bool ask(Fl_Double_Window& dialog, Outcome& outcome, const std::string& what, Fl_Window*& current) {
  dialog.end();
  centre_on_work_area(dialog);
  run_modal(dialog, [&outcome] { return outcome != Outcome::Waiting; }, what, current);
  return outcome == Outcome::Ok;
}

}  // namespace

// Gives the code-page bytes when every character is held; otherwise it shows an exclamation box
// naming the character and gives nullopt.
std::optional<std::string> held_name(const char* utf8, Fl_Window*& current) {
  const CodePageText name = from_utf8_checked(utf8);
  if (name.held()) return name.bytes;
  MessageBoxRequest told;
  told.caption = "Code Page";
  told.text = unheld_character_text(name.unheld) + ". The name was not taken.";
  told.icon = std::string(ICON::Exclamation);
  told.buttons = {BUTTON::OK};
  told.default_button = BUTTON::OK;
  run_message_box(told, current);
  return std::nullopt;
}

// The colour is 0x00BBGGRR: red in the low byte, then green, then blue, as the shifts show.
std::optional<long> run_colour_dialog(const ColorRequest& request, Fl_Window*& current) {
  Fl_Group::current(nullptr);
  Fl_Double_Window dialog(px(300), px(230));
  set_title(dialog, request.title, "Colour");
  auto* chooser = new Fl_Color_Chooser(margin(), margin(), px(280), px(170));
  chooser->rgb((request.colour & 0xFF) / 255.0, ((request.colour >> 8) & 0xFF) / 255.0,
               ((request.colour >> 16) & 0xFF) / 255.0);
  Outcome outcome = Outcome::Waiting;
  add_ok_cancel(dialog, outcome);
  if (!ask(dialog, outcome, "COLORDIALOG \"" + request.title + "\"", current)) return std::nullopt;
  // Rounds to the nearest byte, e.g. 0.5 gives 128, and clamps out-of-range values to 0 or 255.
  auto byte = [](double v) { return static_cast<unsigned char>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
  return rgb_of(byte(chooser->r()), byte(chooser->g()), byte(chooser->b()));
}

namespace {

struct Charset {
  int number;
  const char* name;
};
// In list order; run_font_dialog uses the picked item's index straight into this array, so the two
// must stay in step.
constexpr std::array<Charset, 18> charsets = {{{0, "ANSI"},       {1, "DEFAULT"},     {2, "SYMBOL"},
                                               {77, "MAC"},       {128, "SHIFTJIS"},  {129, "HANGEUL"},
                                               {130, "JOHAB"},    {134, "GB2312"},    {136, "CHINESEBIG5"},
                                               {161, "GREEK"},    {162, "TURKISH"},   {177, "HEBREW"},
                                               {178, "ARABIC"},   {186, "BALTIC"},    {204, "CYRILLIC"},
                                               {222, "THAI"},     {238, "EASTEUROPE"}, {255, "OEM"}}};

// The set sorts the names and removes duplicates; the three generic FLTK names are always offered.
std::vector<std::string> font_families() {
  std::set<std::string> names{"sans", "serif", "mono"};
  for (const std::string& face : desktop_faces()) {
    // After FLTK's style letter; a family the ANSI code page cannot name is not offered.
    const std::string family = face.substr(1);
    if (!family.empty() && from_utf8_checked(family).held()) names.insert(family);
  }
  return {names.begin(), names.end()};
}

// The colour button of the font dialog shows the colour chosen.
void show_colour(Fl_Button& button, long colour) {
  // fl_contrast picks a label colour that stays legible on the chosen colour.
  button.color(fl_colour(colour));
  button.labelcolor(fl_contrast(FL_BLACK, fl_colour(colour)));
  button.redraw();
}

}  // namespace

std::optional<FontChoice> run_font_dialog(const FontRequest& request, Fl_Window*& current) {
  Fl_Group::current(nullptr);
  Fl_Double_Window dialog(px(420), px(330));
  set_title(dialog, request.title, "Font");
  auto* families = new Fl_Hold_Browser(margin(), margin() + px(16), px(220), px(200), "Font:");
  families->align(FL_ALIGN_TOP_LEFT);
  const std::vector<std::string> names = font_families();
  const std::string wanted = to_utf8(request.font.typeface);
  for (std::size_t i = 0; i < names.size(); ++i) {
    families->add(names[i].c_str());
    // Browser lines count from 1, hence i + 1.
    if (names[i] == wanted) families->value(static_cast<int>(i) + 1);
  }
  // A typeface missing from the list is added at the end and selected, so OK keeps it.
  if (families->value() == 0 && !wanted.empty()) {
    families->add(wanted.c_str());
    families->value(families->size());
  }
  auto* size = new Fl_Spinner(px(250), margin() + px(16), px(70), px(24), "Size:");
  size->align(FL_ALIGN_TOP_LEFT);
  size->range(4, 96);
  // A size of 0 or less starts at 8; the spinner allows 4 to 96.
  size->value(request.font.size > 0 ? request.font.size : 8);
  auto* bold = new Spaced<Fl_Check_Button>(px(250), px(60), px(150), px(22), "Bold");
  // Any weight of 600 or more counts as bold.
  bold->value((request.font.style & FONTSTYLE::WeightMask) >= 600);
  auto* italic = new Spaced<Fl_Check_Button>(px(250), px(82), px(150), px(22), "Italic");
  italic->value((request.font.style & FONTSTYLE::Italic) != 0);
  auto* underline = new Spaced<Fl_Check_Button>(px(250), px(104), px(150), px(22), "Underline");
  underline->value((request.font.style & FONTSTYLE::Underline) != 0);
  auto* strikeout = new Spaced<Fl_Check_Button>(px(250), px(126), px(150), px(22), "Strikeout");
  strikeout->value((request.font.style & FONTSTYLE::Strikeout) != 0);
  auto* charset = new DropChoice(px(250), px(170), px(150), px(24), "Script:");
  charset->align(FL_ALIGN_TOP_LEFT);
  for (const Charset& c : charsets) {
    charset->add(c.name);
    // An FLTK menu's size() counts its ending item, so size() - 2 is the item just added.
    if (c.number == request.font.charset) charset->value(charset->size() - 2);
  }
  // An unknown charset starts on the first entry.
  if (charset->value() < 0) charset->value(0);
  long colour = request.font.colour;
  auto* colour_button = new Fl_Button(px(250), px(205), px(150), px(24), "Colour...");
  show_colour(*colour_button, colour);
  // pick lives until the function returns, past the dialog, so the callback's pointer to it stays
  // valid; the chooser opened from it is a nested modal.
  struct ColourPick {
    long* colour;
    Fl_Button* button;
  } pick{&colour, colour_button};
  colour_button->callback(
      [](Fl_Widget*, void* data) {
        auto* p = static_cast<ColourPick*>(data);
        uchar r = *p->colour & 0xFF, g = (*p->colour >> 8) & 0xFF, b = (*p->colour >> 16) & 0xFF;
        if (!fl_color_chooser("Colour", r, g, b)) return;
        *p->colour = rgb_of(r, g, b);
        show_colour(*p->button, *p->colour);
      },
      &pick);
  Outcome outcome = Outcome::Waiting;
  add_ok_cancel(dialog, outcome);
  if (!ask(dialog, outcome, "FONTDIALOG \"" + request.title + "\"", current)) return std::nullopt;
  FontChoice chosen = request.font;
  if (families->value() > 0) chosen.typeface = from_utf8_checked(families->text(families->value())).bytes;
  chosen.size = static_cast<int>(size->value());
  int style = bold->value() ? FONTSTYLE::Bold : FONTSTYLE::Regular;
  if (italic->value()) style |= FONTSTYLE::Italic;
  if (underline->value()) style |= FONTSTYLE::Underline;
  if (strikeout->value()) style |= FONTSTYLE::Strikeout;
  // Weight becomes just Bold or Regular, so other weights are not kept; the Fixed bit is carried
  // over from the request.
  chosen.style = style | (request.font.style & FONTSTYLE::Fixed);
  chosen.colour = colour;
  // max keeps the index at 0 or more when nothing is selected.
  chosen.charset = charsets[std::max(0, charset->value())].number;
  return chosen;
}

std::vector<std::string> spooler_queues() {
  std::vector<std::string> queues;
  int out[2];
  // O_CLOEXEC keeps both ends out of other children; adddup2 gives lpstat an inheritable copy on
  // stdout.
  if (pipe2(out, O_CLOEXEC) != 0) return queues;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "lpstat", list_queues[] = "-e";
  char* argv[] = {program, list_queues, nullptr};
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, program, &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end so that read sees end of file once lpstat exits.
  close(out[1]);
  std::string names;
  char buffer[512];
  // Reads until end of file, retrying after EINTR and stopping on any other error; a failed spawn
  // reads nothing and gives an empty list.
  for (ssize_t n; started && (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) names.append(buffer, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  close(out[0]);
  if (started) waitpid(pid, nullptr, 0);
  std::istringstream lines(names);
  for (std::string name; std::getline(lines, name);) {
    // Trailing spaces and carriage returns are cut from each line, and blank lines are dropped.
    name.erase(name.find_last_not_of(" \r") + 1);
    if (!name.empty()) queues.push_back(name);
  }
  return queues;
}

std::optional<PrinterChoice> run_printer_dialog(const PrinterRequest& request, const PrinterChoice& in_force,
                                                Fl_Window*& current) {
  const std::vector<std::string> queues = spooler_queues();
  Fl_Group::current(nullptr);
  Fl_Double_Window dialog(px(420), px(170));
  set_title(dialog, request.title, "Print Setup");
  auto* to_queue = new Spaced<Fl_Round_Button>(margin(), margin(), px(130), px(24), "Printer:");
  to_queue->type(FL_RADIO_BUTTON);
  auto* queue = new DropChoice(px(150), margin(), px(260), px(24));
  for (const auto& q : queues) {
    queue->add(q.c_str());
    // Same rule as the script list: size() - 2 is the item just added.
    if (q == in_force.queue) queue->value(queue->size() - 2);
  }
  if (queue->value() < 0 && !queues.empty()) queue->value(0);
  auto* to_file = new Spaced<Fl_Round_Button>(margin(), margin() + px(34), px(130), px(24), "PDF file:");
  to_file->type(FL_RADIO_BUTTON);
  auto* file = new Fl_Input(px(150), margin() + px(34), px(260), px(24));
  file->value(to_utf8(in_force.pdf_file.empty() ? "output.pdf" : in_force.pdf_file).c_str());
  // With no queues only the file choice is possible; otherwise the file is chosen when a PDF file
  // was already in force.
  if (queues.empty()) {
    to_queue->deactivate();
    queue->deactivate();
    to_file->value(1);
  } else {
    (in_force.pdf_file.empty() ? to_queue : to_file)->value(1);
  }
  Outcome outcome = Outcome::Waiting;
  add_ok_cancel(dialog, outcome);
  if (!ask(dialog, outcome, "PRINTERDIALOG \"" + request.title + "\"", current)) return std::nullopt;
  PrinterChoice chosen;
  // A file name the code page cannot hold, or an empty one, ends the dialog with nullopt as if
  // cancelled.
  if (to_file->value()) {
    const std::optional<std::string> pdf_file = held_name(file->value(), current);
    if (!pdf_file || pdf_file->empty()) return std::nullopt;
    chosen.pdf_file = *pdf_file;
  } else if (queue->value() >= 0) {
    // The list was filled from queues in order, so its index picks the same queue; with nothing
    // selected both fields stay empty.
    chosen.queue = queues[queue->value()];
  }
  return chosen;
}

}  // namespace rt
