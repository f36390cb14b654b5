// The user-language tab of the preferences windows of LXTA, LXEV and the source manager: the
// five user languages, the user-interface translation file for "Other" with its "..." button,
// and "Apply Language Change", which asks for the frame to be opened again in the new language.
// What differs from program to program is given as settings: the variables the tab edits, the
// kind of its text and the file dialog's patterns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fw/select_file.h"
#include "fw/window_manager.h"
#include "rt/use_variable.h"

namespace rt {
class Window;
}

namespace lx {

// The tab's controls by their distance from the tab's own field number, in the order they are
// added.
namespace user_language_tab {
enum : int {
  TAB, TEXT, USERLANGUAGE, RADIO_ENU, RADIO_ENG, RADIO_FRA, RADIO_DEU, RADIO_OTH,
  FILEGRP, FILEPROMPT, FILE, LOOKUPFILE, RESTART
};
}

class UserLanguageTab : public fw::WindowComponent {
 public:
  struct Settings {
    rt::UseVariable language;  // the user language: "enu", "eng", "fra", "deu" or "OTH"
    rt::UseVariable file;      // the user-interface translation file, chosen for "OTH"
    std::uint8_t& restart;     // the program's restart flag
    int text_kind;             // the tab's text: a rt::CREATE::string or a rt::CREATE::prompt
  };

  explicit UserLanguageTab(Settings settings) : settings_(std::move(settings)) {}

  // Adds the tab to `sheet` with its controls, in the order of user_language_tab's equates;
  // returns the tab's field number.
  int Build(rt::Window& window, int sheet);
  // The file dialog of "...", titled "Translation File", starting in the current directory:
  // `pattern` (such as "*.ltf") is the name proposed and the first mask, under `files`; then
  // TopSpeed files ("*.tps") under `topspeed`, and "All".
  void PrepareFileDialog(const std::string& pattern, std::string_view files, std::string_view topspeed);
  // The user language the window opened with, against which OK asks for a restart.
  void KeepLanguage();
  std::string LanguageAtOpening() const { return language_at_opening_; }

  // Every event while the window is open: the file group can be used only for "OTH". The window
  // adds the tab as one of its components (AddItem).
  int TakeEvent() override;
  // "...": the file chosen in the dialog becomes the translation file; the window is shown again.
  void LookUpFile();
  // OK: the restart flag is set when "Apply Language Change" is ticked and the user language is
  // not the one kept, and then the frame on thread 1 is asked to close; otherwise the flag is
  // cleared. Returns the flag.
  bool TakeRestart();

 private:
  Settings settings_;
  rt::Window* window_ = nullptr;
  int tab_ = 0;
  std::string language_at_opening_;
  // The box: the restart flag follows it only at OK, since a flag set while the window is open
  // would turn any close of the frame into a restart.
  std::uint8_t apply_ = 0;
  fw::SelectFileClass file_dialog_;
};

}  // namespace lx
