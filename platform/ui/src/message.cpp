/*
 * Routes the runtime's message box, STOP, HALT and its colour, file, font and printer dialogs
 * through replaceable hook procedures. When no hook applies, the runtime's own versions build a
 * request and hand it to the current display. Each public entry point packs its arguments into an
 * args struct, copying string views into owned strings, then calls dispatch with the matching slot
 * in hooks(). A hook procedure runs unless its slot is already running, so a hook that calls the
 * same entry point gets the own version. Dialog results are written back through pointers in the
 * args struct only when the display returns a choice.
 */
#include "rt/message.h"

#include <filesystem>
#include <stdexcept>

#include "rt/display.h"
#include "rt/native_path.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "src/hook_slots.h"
#include "src/split.h"

namespace rt {

namespace {

// While a hook procedure runs its slot is marked, and the operation it
// replaces goes to the runtime's own for every thread.
template <class Proc, class Args, class Own>
auto dispatch(HookSlot<Proc>& slot, const Args& args, Own own) {
  // A slot with no procedure, or one whose procedure is already on the stack, falls through to
  // own. This is what keeps a hook that calls its own entry point from recursing forever.
  if (slot.proc && !slot.running) {
    // Scope guard that clears the running flag when the hook returns or throws, so a hook that
    // throws does not leave its slot permanently bypassed.
    struct Running {
      bool& flag;
      explicit Running(bool& f) : flag(f) { flag = true; }
      ~Running() { flag = false; }
    } running(slot.running);
    return slot.proc(args);
  }
  return own(args);
}

// Keeps only the bits from OK up to HELP, in ascending bit order, and drops any other bits. A mask
// with none of those bits set yields just OK, so a box always has at least one button.
std::vector<int> button_list(int buttons) {
  std::vector<int> out;
  for (int b = BUTTON::OK; b <= BUTTON::HELP; b <<= 1)
    if (buttons & b) out.push_back(b);
  if (out.empty()) out.push_back(BUTTON::OK);
  return out;
}

int own_message(const MessageArgs& args) {
  MessageBoxRequest request;
  request.caption = args.caption.value_or("");
  request.text = args.text;
  request.icon = args.icon.value_or("");
  request.buttons = button_list(args.buttons.value_or(BUTTON::OK));
  // The first listed button is the default unless args.default_button names one of the listed
  // buttons. A default that is not among them is ignored.
  request.default_button = request.buttons.front();
  for (int b : request.buttons)
    if (b == args.default_button) request.default_button = b;
  request.style = args.style;
  return display().message(request);
}

// STOP's and HALT's box: the stop icon, its first button the default.
int ask_before_ending(std::string kind, std::string caption, std::string text, std::vector<int> buttons) {
  MessageBoxRequest request;
  request.kind = std::move(kind);
  request.caption = std::move(caption);
  request.text = std::move(text);
  request.icon = std::string(ICON::Hand);
  // Read before the move on the next line empties buttons. Both callers pass at least one button,
  // so front() has an element.
  request.default_button = buttons.front();
  request.buttons = std::move(buttons);
  return display().message(request);
}

void own_stop(const StopArgs& args) {
  // Only Abort ends the program; Ignore, or any other result, returns to the caller of STOP.
  const int pressed = ask_before_ending("STOP", "Stop", args.text.value_or(""), {BUTTON::ABORT, BUTTON::IGNORE});
  if (pressed == BUTTON::ABORT) end_program(stop_exit_code);
}

void own_halt(const HaltArgs& args) {
  // A missing or empty text ends the program at once without a box. Otherwise the box shows only
  // OK, and its answer is not consulted.
  if (args.text && !args.text->empty()) ask_before_ending("HALT", "Halt", *args.text, {BUTTON::OK});
  end_program(args.code);
}

std::vector<std::pair<std::string, std::string>> filter_pairs(const std::string& filter) {
  std::vector<std::string> parts = split(filter, '|');
  // Drops one trailing empty part, so "Text|*.txt|" splits the same as "Text|*.txt".
  if (parts.back().empty()) parts.pop_back();  // a closing "|"
  // The parts must alternate description and pattern: "Text|*.txt|All|*.*" gives two pairs, while
  // an odd count throws.
  if (parts.size() % 2 != 0)
    throw std::invalid_argument("a file filter list needs a pattern after each description: " + filter);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

bool own_file_dialog(const FileDialogArgs& args) {
  FileRequest request;
  request.title = args.title.value_or("");
  // The caller's name serves as the starting file name and is overwritten only when a file is
  // chosen.
  request.name = *args.name;
  if (args.filter) request.filters = filter_pairs(*args.filter);
  request.flags = args.flags;
  const std::optional<std::string> chosen = display().choose_file(request);
  if (!chosen) return false;
  *args.name = *chosen;
  // Unless KeepDir is set, the working directory follows the choice. With Directory it moves to
  // the chosen folder itself, otherwise to the chosen file's parent. Errors from the check and
  // from the change go into ec and are dropped.
  if (!(args.flags & FileDialogFlag::KeepDir)) {
    namespace fs = std::filesystem;
    const fs::path path(native_path(*chosen));
    const fs::path folder = (args.flags & FileDialogFlag::Directory) ? path : path.parent_path();
    std::error_code ec;
    if (!folder.empty() && fs::is_directory(folder, ec)) fs::current_path(folder, ec);
  }
  return true;
}

bool own_color_dialog(const ColorDialogArgs& args) {
  // The caller's colour is the starting value and is replaced only when a colour is chosen.
  const std::optional<long> chosen = display().choose_colour({args.title.value_or(""), *args.colour});
  if (!chosen) return false;
  *args.colour = *chosen;
  return true;
}

bool own_font_dialog(const FontDialogArgs& args) {
  FontRequest request;
  request.title = args.title.value_or("");
  request.font.typeface = *args.typeface;
  // Each optional field is sent only when the caller passed a pointer for it, and is written back
  // under the same test.
  if (args.size) request.font.size = *args.size;
  if (args.colour) request.font.colour = *args.colour;
  if (args.style) request.font.style = *args.style;
  if (args.charset) request.font.charset = *args.charset;
  const std::optional<FontChoice> chosen = display().choose_font(request);
  if (!chosen) return false;
  *args.typeface = chosen->typeface;
  if (args.size) *args.size = chosen->size;
  if (args.colour) *args.colour = chosen->colour;
  if (args.style) *args.style = chosen->style;
  if (args.charset) *args.charset = chosen->charset;
  return true;
}

bool own_printer_dialog(const PrinterDialogArgs& args) {
  return display().choose_printer({args.title.value_or("")});
}

std::optional<std::string> copy(std::optional<std::string_view> s) {
  return s ? std::optional<std::string>(std::string(*s)) : std::nullopt;
}

}  // namespace

// Getters return the slot's installed procedure; setters hand the new one to the slot's install.
MessageHookProc message_hook() { return hooks().message.proc; }
void set_message_hook(MessageHookProc proc) { hooks().message.install(proc); }
StopHookProc stop_hook() { return hooks().stop.proc; }
void set_stop_hook(StopHookProc proc) { hooks().stop.install(proc); }
HaltHookProc halt_hook() { return hooks().halt.proc; }
void set_halt_hook(HaltHookProc proc) { hooks().halt.install(proc); }
ColorDialogHookProc color_dialog_hook() { return hooks().color.proc; }
void set_color_dialog_hook(ColorDialogHookProc proc) { hooks().color.install(proc); }
FileDialogHookProc file_dialog_hook() { return hooks().file.proc; }
void set_file_dialog_hook(FileDialogHookProc proc) { hooks().file.install(proc); }
FontDialogHookProc font_dialog_hook() { return hooks().font.proc; }
void set_font_dialog_hook(FontDialogHookProc proc) { hooks().font.install(proc); }
PrinterDialogHookProc printer_dialog_hook() { return hooks().printer.proc; }
void set_printer_dialog_hook(PrinterDialogHookProc proc) { hooks().printer.install(proc); }

int MESSAGE(std::string_view text, std::optional<std::string_view> caption, std::optional<std::string_view> icon,
            std::optional<int> buttons, int default_button, int style) {
  const MessageArgs args{std::string(text), copy(caption), copy(icon), buttons, default_button, style};
  return dispatch(hooks().message, args, own_message);
}

void STOP(std::optional<std::string_view> text) { dispatch(hooks().stop, StopArgs{copy(text)}, own_stop); }

void HALT(int code, std::optional<std::string_view> text) {
  dispatch(hooks().halt, HaltArgs{code, copy(text)}, own_halt);
  end_program(code);  // a hook procedure that returns does not keep the program alive
}

// extra travels only to a hook; own_color_dialog does not read it.
bool COLORDIALOG(std::optional<std::string_view> title, long& colour, std::optional<int> extra) {
  return dispatch(hooks().color, ColorDialogArgs{copy(title), &colour, extra}, own_color_dialog);
}

bool FILEDIALOG(std::optional<std::string_view> title, std::string& name, std::optional<std::string_view> filter,
                int flags) {
  return dispatch(hooks().file, FileDialogArgs{copy(title), &name, copy(filter), flags}, own_file_dialog);
}

bool FONTDIALOG(std::optional<std::string_view> title, std::string& typeface, int* size, long* colour, int* style,
                int* charset, int flags) {
  return dispatch(hooks().font, FontDialogArgs{copy(title), &typeface, size, colour, style, charset, flags},
                  own_font_dialog);
}

// flag likewise reaches only a hook; the own dialog passes just the title.
bool PRINTERDIALOG(std::optional<std::string_view> title, int flag) {
  return dispatch(hooks().printer, PrinterDialogArgs{copy(title), flag}, own_printer_dialog);
}

}  // namespace rt
