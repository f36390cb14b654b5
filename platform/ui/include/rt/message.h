// MESSAGE, STOP, HALT and the colour, file, font and printer dialogs, each
// behind its process-wide hook. A hook of nullptr means the runtime's own
// operation. While a hook procedure runs, its own hook is off for every
// thread, so the procedure can call the operation it replaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The argument lists hook procedures receive; an empty optional or a null
// pointer is an omitted argument.
struct MessageArgs {
  std::string text;
  std::optional<std::string> caption;
  std::optional<std::string> icon;
  std::optional<int> buttons;
  int default_button = 0;
  int style = 0;
};
struct StopArgs {
  std::optional<std::string> text;
};
struct HaltArgs {
  int code = 0;
  std::optional<std::string> text;
};
struct ColorDialogArgs {
  std::optional<std::string> title;
  long* colour = nullptr;
  std::optional<int> extra;
};
struct FileDialogArgs {
  std::optional<std::string> title;
  std::string* name = nullptr;
  std::optional<std::string> filter;  // "description|pattern|description|pattern..."
  int flags = 0;                      // FileDialogFlag bits
};
struct FontDialogArgs {
  std::optional<std::string> title;
  std::string* typeface = nullptr;
  int* size = nullptr;
  long* colour = nullptr;
  int* style = nullptr;
  int* charset = nullptr;
  int flags = 0;
};
struct PrinterDialogArgs {
  std::optional<std::string> title;
  int flag = 0;
};

using MessageHookProc = int (*)(const MessageArgs&);
using StopHookProc = void (*)(const StopArgs&);
using HaltHookProc = void (*)(const HaltArgs&);
using ColorDialogHookProc = bool (*)(const ColorDialogArgs&);
using FileDialogHookProc = bool (*)(const FileDialogArgs&);
using FontDialogHookProc = bool (*)(const FontDialogArgs&);
using PrinterDialogHookProc = bool (*)(const PrinterDialogArgs&);

// The hook in force, and installing one (nullptr restores the runtime's own).
// The same slots are the system properties 7A30h-7A36h (see system_target.h).
MessageHookProc message_hook();
void set_message_hook(MessageHookProc proc);
StopHookProc stop_hook();
void set_stop_hook(StopHookProc proc);
HaltHookProc halt_hook();
void set_halt_hook(HaltHookProc proc);
ColorDialogHookProc color_dialog_hook();
void set_color_dialog_hook(ColorDialogHookProc proc);
FileDialogHookProc file_dialog_hook();
void set_file_dialog_hook(FileDialogHookProc proc);
FontDialogHookProc font_dialog_hook();
void set_font_dialog_hook(FontDialogHookProc proc);
PrinterDialogHookProc printer_dialog_hook();
void set_printer_dialog_hook(PrinterDialogHookProc proc);

// A message box: "|" in the text breaks the line; icon is blank, one of
// ICON::..., the runtime's 4-byte icon text, or an icon file name; buttons
// add up BUTTON values (OK when omitted or 0); returns the button pressed.
int MESSAGE(std::string_view text, std::optional<std::string_view> caption = std::nullopt,
            std::optional<std::string_view> icon = std::nullopt, std::optional<int> buttons = std::nullopt,
            int default_button = 0, int style = 0);
// A box captioned "Stop" with Abort and Ignore: Abort ends the program with
// exit code 1, Ignore returns.
void STOP(std::optional<std::string_view> text = std::nullopt);
// Shows the text, when given, and ends the program with the code.
[[noreturn]] void HALT(int code = 0, std::optional<std::string_view> text = std::nullopt);

bool COLORDIALOG(std::optional<std::string_view> title, long& colour, std::optional<int> extra = std::nullopt);
// On success the chosen name is in `name`; without FileDialogFlag::KeepDir
// the chosen file's directory becomes the current directory.
bool FILEDIALOG(std::optional<std::string_view> title, std::string& name,
                std::optional<std::string_view> filter = std::nullopt, int flags = 0);
bool FONTDIALOG(std::optional<std::string_view> title, std::string& typeface, int* size = nullptr,
                long* colour = nullptr, int* style = nullptr, int* charset = nullptr, int flags = 0);
bool PRINTERDIALOG(std::optional<std::string_view> title = std::nullopt, int flag = 0);

// Exit code of a program ended by STOP's Abort.
inline constexpr int stop_exit_code = 1;

}  // namespace rt
