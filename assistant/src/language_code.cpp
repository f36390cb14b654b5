/*
 * Runs a modal dialog that edits the shared language code G::SLANGUAGE in a three-character entry.
 * OK stores the code, lower-cased, in the INI setup section and marks the run completed. Restore
 * Last Entry reloads the stored code. Closing any other way puts back the code saved when Init
 * ran.
 */
#include "lxta/language_code.h"

#include "lx/procedure_window.h"
#include "lxta/globals.h"
#include "lxta/preferences.h"
#include "rt/accept.h"
#include "rt/message.h"

namespace lxta {

namespace {

using namespace language_code;

class LanguageCodeManager : public lx::ProcedureWindow {
 public:
  LanguageCodeManager() : lx::ProcedureWindow("SetLanguageCode", window, &INIMgr) {}
  int Init() override;
  int TakeAccepted() override;
  int TakeWindowEvent() override;

  rt::Window window{"Set Language Code"};

 private:
  void take_ok();
  void restore_last_entry();

  rt::text<3> code_at_opening_;  // the entry edits G:SLANGUAGE itself: given back without OK
};

void build_window(rt::Window& w) {
  w.set(rt::PROP::Modal, 1);
  w.set(rt::PROP::Width, 150);
  w.set(rt::PROP::Height, 56);
  rt::SETPOSITION(w, w.add(rt::CREATE::prompt, "&Language Code:"), 8, 10, 60, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::entry, "@s3", rt::USE(G::SLANGUAGE)), 72, 8, 24, 12);
  rt::SETPOSITION(w, w.add(rt::CREATE::button, "OK"), 8, 34, 40, 14);
  rt::SETPOSITION(w, w.add(rt::CREATE::button, "&Restore Last Entry"), 56, 34, 86, 14);
  w[OKBUTTON].set(rt::PROP::Default, 1);
}

// The snapshot is taken before the window is built and opened, so it holds the code from before
// any edit.
int LanguageCodeManager::Init() {
  code_at_opening_ = G::SLANGUAGE;
  build_window(window);
  return lx::ProcedureWindow::Init();
}

int LanguageCodeManager::TakeAccepted() {
  if (rt::FIELD() == OKBUTTON) take_ok();
  if (rt::FIELD() == RESTOREBUTTON) restore_last_entry();
  return lx::ProcedureWindow::TakeAccepted();
}

void LanguageCodeManager::take_ok() {
  // The code is clipped before the blank test, so an entry of spaces alone is rejected and the
  // window stays open with the entry selected.
  G::SLANGUAGE = rt::LOWER(G::SLANGUAGE.clipped());
  window.DISPLAY(G_SLANGUAGE);
  if (G::SLANGUAGE.blank()) {
    rt::MESSAGE("An entry is required", "No Entry Error", rt::ICON::Exclamation);
    rt::SELECT(G_SLANGUAGE);
    return;
  }
  INIMgr.Update(SetupSection, "sLanguage", G::SLANGUAGE.str());
  Response = fw::Response::Completed;
  rt::POST(rt::EVENT::CloseWindow);
}

int LanguageCodeManager::TakeWindowEvent() {
  // Closed by its close box: the code typed is not taken.
  if (rt::event() == rt::EVENT::CloseWindow && Response != fw::Response::Completed) G::SLANGUAGE = code_at_opening_;
  return lx::ProcedureWindow::TakeWindowEvent();
}

void LanguageCodeManager::restore_last_entry() {
  const std::string stored = rt::CLIP(INIMgr.Fetch(SetupSection, "sLanguage"));
  // An empty stored code falls back to enu; any other is lower-cased, so a stored ENU shows as
  // enu.
  G::SLANGUAGE = stored.empty() ? "enu" : rt::LOWER(stored);
  window.DISPLAY(G_SLANGUAGE);
}

}  // namespace

void SetLanguageCode() { LanguageCodeManager().Run(); }

}  // namespace lxta
