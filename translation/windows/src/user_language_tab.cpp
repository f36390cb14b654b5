/*
 * Builds the language tab of the preferences sheet and handles its events. The tab holds a radio
 * option bound to settings_.language, a file group with an entry and a "..." button, and an apply
 * check. Build must run first, because it stores window_ and tab_, which TakeEvent and LookUpFile
 * use. KeepLanguage records the language when the window opens. TakeRestart compares the current
 * language with that record to decide whether the program restarts.
 */
#include "lx/user_language_tab.h"

#include <utility>

#include "rt/text.h"
#include "rt/thread.h"
#include "rt/window.h"

namespace lx {

namespace {

// Each pair is the radio's label and the code that selecting it stores in settings_.language.
constexpr std::pair<const char*, const char*> user_languages[] = {
    {"US English", "enu"}, {"British English", "eng"}, {"French", "fra"}, {"German", "deu"}, {"Other", "OTH"}};

}  // namespace

int UserLanguageTab::Build(rt::Window& w, int sheet) {
  window_ = &w;
  tab_ = rt::add_at(w, rt::CREATE::tab, "KQTATF", sheet, 0, 0, 0, 0);
  rt::add_at(w, settings_.text_kind,
             "Select the preferred language for running this program.  This will not take affect until the program "
             "is restarted.",
             tab_, 106, 20, 214, 20);
  const int option = rt::add_at(w, rt::CREATE::option, "&User Language", settings_.language, tab_, 106, 44, 110, 70);
  int y = 54;
  // Radios step 12 units down from y 54, so the five sit at 54, 66, 78, 90 and 102, inside the
  // option box that spans y 44 to 114.
  for (const auto& [text, value] : user_languages) {
    const int radio = rt::add_at(w, rt::CREATE::radio, text, option, 112, y, 90, 10);
    w[radio].set(rt::PROP::RadioValue, value);
    y += 12;
  }
  const int group = rt::add_at(w, rt::CREATE::group, {}, tab_, 106, 118, 214, 20);
  rt::add_at(w, rt::CREATE::prompt, "&File:", group, 110, 124, 20, 10);
  rt::add_at(w, rt::CREATE::entry, "@s254", settings_.file, group, 132, 122, 164, 12);
  rt::add_at(w, rt::CREATE::button, "...", group, 300, 122, 14, 12);
  rt::add_at(w, rt::CREATE::check, "&Apply Language Change", rt::USE(apply_), tab_, 106, 144, 120, 10);
  return tab_;
}

// The program's own file pattern is offered first and is also the default, then TopSpeed files,
// then all files.
void UserLanguageTab::PrepareFileDialog(const std::string& pattern, std::string_view files,
                                        std::string_view topspeed) {
  file_dialog_.Init();
  file_dialog_.WindowTitle = "Translation File";
  file_dialog_.InitDirectory = ".\\";
  file_dialog_.DefaultFile = pattern;
  file_dialog_.AddMask(std::string(files), pattern);
  file_dialog_.AddMask(std::string(topspeed), "*.tps");
  file_dialog_.AddMask("All", "*.*");
}

void UserLanguageTab::KeepLanguage() { language_at_opening_ = rt::CLIP(settings_.language.read()); }

int UserLanguageTab::TakeEvent() {
  if (!window_->is_open()) return fw::Level::Benign;
  // The group is found by its offset from tab_ rather than by the id Build got back, so FILEGRP
  // must match the group's place among the tab's controls.
  const int group = tab_ + user_language_tab::FILEGRP;
  // The file entry and its button are usable only while the "Other" radio, value "OTH", is chosen.
  rt::CLIP(settings_.language.read()) == "OTH" ? window_->ENABLE(group) : window_->DISABLE(group);
  return fw::Level::Benign;
}

void UserLanguageTab::LookUpFile() {
  std::string chosen;
  // The file setting changes only when the dialog is confirmed. DISPLAY then redraws so the entry
  // shows the new name.
  if (file_dialog_.Ask(chosen)) settings_.file.write(chosen);
  window_->DISPLAY();
}

bool UserLanguageTab::TakeRestart() {
  // Restart is set only when the apply check is on and the language differs from the one
  // KeepLanguage saved. For example, opened as "enu", changed to "fra" with apply on, gives 1 and
  // posts a close.
  settings_.restart = apply_ && rt::CLIP(settings_.language.read()) != language_at_opening_ ? 1 : 0;
  if (settings_.restart) rt::POST(rt::EVENT::CloseWindow, 0, 1);
  return settings_.restart != 0;
}

}  // namespace lx
