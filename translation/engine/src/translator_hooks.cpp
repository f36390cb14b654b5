// The seven run-time hooks: message boxes, stop and halt, and the colour, file, font and printer
// dialogs shown with their texts translated, and the untranslated MESSAGE and STOP.
#include "lx/translator.h"

namespace lx {

namespace {

// Sets the runtime's hook of one index to the stored procedure or back to the stored default.
void set_hook(LXSTRCT& t, std::uint8_t index, bool stored) {
  // An index outside one to seven matches no case and changes nothing.
  switch (index) {
    case HOOK::Message:
      rt::set_message_hook(stored ? t.MESSAGEHOOK : t.DEFAULTMESSAGEHOOK);
      break;
    case HOOK::Stop:
      rt::set_stop_hook(stored ? t.STOPHOOK : t.DEFAULTSTOPHOOK);
      break;
    case HOOK::Halt:
      rt::set_halt_hook(stored ? t.HALTHOOK : t.DEFAULTHALTHOOK);
      break;
    case HOOK::ColorDialog:
      rt::set_color_dialog_hook(stored ? t.COLORDIALOGHOOK : t.DEFAULTCOLORDIALOGHOOK);
      break;
    case HOOK::FileDialog:
      rt::set_file_dialog_hook(stored ? t.FILEDIALOGHOOK : t.DEFAULTFILEDIALOGHOOK);
      break;
    case HOOK::FontDialog:
      rt::set_font_dialog_hook(stored ? t.FONTDIALOGHOOK : t.DEFAULTFONTDIALOGHOOK);
      break;
    case HOOK::PrinterDialog:
      rt::set_printer_dialog_hook(stored ? t.PRINTERDIALOGHOOK : t.DEFAULTPRINTERDIALOGHOOK);
      break;
  }
}

// REHOOK asks this first, so an index without a stored procedure keeps the hook in force instead
// of getting a null one.
bool has_stored(const LXSTRCT& t, std::uint8_t index) {
  switch (index) {
    case HOOK::Message: return t.MESSAGEHOOK != nullptr;
    case HOOK::Stop: return t.STOPHOOK != nullptr;
    case HOOK::Halt: return t.HALTHOOK != nullptr;
    case HOOK::ColorDialog: return t.COLORDIALOGHOOK != nullptr;
    case HOOK::FileDialog: return t.FILEDIALOGHOOK != nullptr;
    case HOOK::FontDialog: return t.FONTDIALOGHOOK != nullptr;
    case HOOK::PrinterDialog: return t.PRINTERDIALOGHOOK != nullptr;
  }
  return false;
}

// The hooks of an index: all seven for 0, none above 7.
std::uint8_t first_hook(std::uint8_t index) { return index == HOOK::All ? 1 : index; }
std::uint8_t last_hook(std::uint8_t index) { return index == HOOK::All ? 7 : index; }

// A translation comes clipped to the runtime: a cached translation keeps one spare blank at its
// end for a hot key, which a box or dialog must not show.
std::string translated(LXSTRCT& t, std::string_view text) { return rt::CLIP(t.TRANSLATE(text)); }

// Turns one hook off for the duration of a translated operation and back on afterwards.
class Unhooked {
 public:
  // Constructing turns the hook off at once, so work inside the translated call does not come back
  // through this hook. The destructor turns it on again on every way out of the scope, exceptions
  // included.
  Unhooked(LXSTRCT& t, std::uint8_t index) : t_(t), index_(index) { t_.UNHOOK(index_); }
  ~Unhooked() { t_.REHOOK(index_); }
  Unhooked(const Unhooked&) = delete;
  Unhooked& operator=(const Unhooked&) = delete;

 private:
  LXSTRCT& t_;
  std::uint8_t index_;
};

}  // namespace

// Records the hooks in force as the defaults that UNHOOK restores, then stores the translation
// procedures without installing them; REHOOK puts them into the runtime. With OFFFLAG set, nothing
// is recorded.
void LXSTRCT::INSTALLHOOKS(rt::MessageHookProc message, rt::StopHookProc stop,
                           rt::HaltHookProc halt, rt::ColorDialogHookProc color,
                           rt::FileDialogHookProc file, rt::FontDialogHookProc font,
                           rt::PrinterDialogHookProc printer) {
  if (OFFFLAG) return;
  DEFAULTMESSAGEHOOK = rt::message_hook();
  DEFAULTSTOPHOOK = rt::stop_hook();
  DEFAULTHALTHOOK = rt::halt_hook();
  DEFAULTCOLORDIALOGHOOK = rt::color_dialog_hook();
  DEFAULTFILEDIALOGHOOK = rt::file_dialog_hook();
  DEFAULTFONTDIALOGHOOK = rt::font_dialog_hook();
  DEFAULTPRINTERDIALOGHOOK = rt::printer_dialog_hook();
  MESSAGEHOOK = message;
  STOPHOOK = stop;
  HALTHOOK = halt;
  COLORDIALOGHOOK = color;
  FILEDIALOGHOOK = file;
  FONTDIALOGHOOK = font;
  PRINTERDIALOGHOOK = printer;
}

void LXSTRCT::REHOOK(std::uint8_t index) {
  // Only hooks with a stored procedure are switched; the others keep what is in force.
  if (OFFFLAG || index > HOOK::PrinterDialog) return;
  for (std::uint8_t i = first_hook(index); i <= last_hook(index); ++i)
    if (has_stored(*this, i)) set_hook(*this, i, true);
}

void LXSTRCT::UNHOOK(std::uint8_t index) {
  // Unlike REHOOK, every hook of the index goes back to its default, whether a procedure was
  // stored or not.
  if (OFFFLAG || index > HOOK::PrinterDialog) return;
  for (std::uint8_t i = first_hook(index); i <= last_hook(index); ++i) set_hook(*this, i, false);
}

int LXSTRCT::TRANSLATEDMESSAGE(const rt::MessageArgs& args) {
  // Text and caption are translated while the hook is off. The icon is not translated, only cut to
  // 255 characters and clipped.
  Unhooked frame(*this, HOOK::Message);
  const std::string text = translated(*this, args.text);
  const std::string caption = translated(*this, args.caption.value_or(""));
  const std::string icon = rt::CLIP(args.icon.value_or("").substr(0, 255));
  return rt::MESSAGE(text, caption, icon, args.buttons, args.default_button, args.style);
}

int LXSTRCT::MESSAGE(std::string_view text, std::optional<std::string_view> caption,
                     std::optional<std::string_view> icon, std::optional<int> buttons,
                     int default_button, int style) {
  // The untranslated counterpart of TRANSLATEDMESSAGE. It still turns the hook off, so the box
  // shows the text as given.
  Unhooked frame(*this, HOOK::Message);
  return rt::MESSAGE(rt::CLIP(text), rt::CLIP(caption.value_or("")),
                     rt::CLIP(icon.value_or("").substr(0, 255)), buttons, default_button, style);
}

void LXSTRCT::TRANSLATEDSTOP(const rt::StopArgs& args) {
  // Without a text the runtime's own STOP runs with no argument, and nothing is translated.
  Unhooked frame(*this, HOOK::Stop);
  if (args.text)
    rt::STOP(translated(*this, *args.text));
  else
    rt::STOP();
}

void LXSTRCT::STOP(std::optional<std::string_view> text) {
  Unhooked frame(*this, HOOK::Stop);
  if (text)
    rt::STOP(rt::CLIP(*text));
  else
    rt::STOP();
}

// UNHOOK is used here rather than an Unhooked frame, so the halt hook is not turned back on. The
// plain rt::HALT is reached when there is no text, or when the call with the text returns.
void LXSTRCT::TRANSLATEDHALT(const rt::HaltArgs& args) {
  UNHOOK(HOOK::Halt);
  if (args.text) rt::HALT(args.code, translated(*this, *args.text));
  rt::HALT(args.code);
}

// A missing title becomes "Select A Color" and is translated like any given title. args.colour is
// dereferenced without a check, so it must be set.
bool LXSTRCT::TRANSLATEDCOLORDIALOG(const rt::ColorDialogArgs& args) {
  Unhooked frame(*this, HOOK::ColorDialog);
  return rt::COLORDIALOG(translated(*this, args.title.value_or("Select A Color")), *args.colour,
                         args.extra);
}

bool LXSTRCT::TRANSLATEDFILEDIALOG(const rt::FileDialogArgs& args) {
  Unhooked frame(*this, HOOK::FileDialog);
  const std::string title = translated(*this, args.title.value_or("Select A File"));
  // Without a filter the dialog gets none; with one, TRANSLATELIST translates the filter texts.
  // args.name is dereferenced in both cases.
  if (!args.filter) return rt::FILEDIALOG(title, *args.name, std::nullopt, args.flags);
  return rt::FILEDIALOG(title, *args.name, TRANSLATELIST(*args.filter), args.flags);
}

bool LXSTRCT::TRANSLATEDFONTDIALOG(const rt::FontDialogArgs& args) {
  Unhooked frame(*this, HOOK::FontDialog);
  // Only the title is translated; typeface, size, colour, style and charset pass through to the
  // dialog unchanged.
  return rt::FONTDIALOG(translated(*this, args.title.value_or("Select A Font")), *args.typeface,
                        args.size, args.colour, args.style, args.charset, args.flags);
}

bool LXSTRCT::TRANSLATEDPRINTERDIALOG(const rt::PrinterDialogArgs& args) {
  Unhooked frame(*this, HOOK::PrinterDialog);
  // As with the other dialogs, only the title is translated, defaulting to "Select A Printer".
  return rt::PRINTERDIALOG(translated(*this, args.title.value_or("Select A Printer")), args.flag);
}

}  // namespace lx

namespace KQ {

// These KQ functions have the plain procedure shapes the runtime's hooks take, and each forwards
// to the matching method of the process-wide LXTrn.
int MessageHook(const rt::MessageArgs& args) { return lx::LXTrn.TRANSLATEDMESSAGE(args); }
void StopHook(const rt::StopArgs& args) { lx::LXTrn.TRANSLATEDSTOP(args); }
void HaltHook(const rt::HaltArgs& args) { lx::LXTrn.TRANSLATEDHALT(args); }
bool ColorDialogHook(const rt::ColorDialogArgs& args) {
  return lx::LXTrn.TRANSLATEDCOLORDIALOG(args);
}
bool FileDialogHook(const rt::FileDialogArgs& args) { return lx::LXTrn.TRANSLATEDFILEDIALOG(args); }
bool FontDialogHook(const rt::FontDialogArgs& args) { return lx::LXTrn.TRANSLATEDFONTDIALOG(args); }
bool PrinterDialogHook(const rt::PrinterDialogArgs& args) {
  return lx::LXTrn.TRANSLATEDPRINTERDIALOG(args);
}

}  // namespace KQ
