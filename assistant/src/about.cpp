/*
 * Shows the modal About window: a globe picture beside the program, the program name, a version
 * line and a Continue button. Init builds the controls before the base class opens the window.
 * SetupObjects then writes the version line from the translated word "Version" and the fixed build
 * string. Continue, Enter and Escape each post CloseWindow.
 */
#include "lxta/about.h"

#include "lx/procedure_window.h"
#include "lx/program_start.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/globals.h"
#include "rt/accept.h"
#include "window_layout.h"

namespace lxta {

namespace {

using namespace about;

constexpr std::string_view Version = "6.10  0001";

class AboutManager : public lx::ProcedureWindow {
 public:
  AboutManager() : lx::ProcedureWindow("About", window, &INIMgr) {}
  int Init() override;
  int TakeAccepted() override;
  int TakeWindowEvent() override;

  rt::Window window{"About KQ Translation Assistant"};

 protected:
  void SetupObjects() override;
};

void build_window(rt::Window& w) {
  w.set(rt::PROP::Modal, 1);
  w.set(rt::PROP::Width, 180);
  w.set(rt::PROP::Height, 76);
  rt::SETPOSITION(w, w.add(rt::CREATE::image, lx::beside_program("Globe.gif")), 6, 6, 32, 32);
  rt::SETPOSITION(w, w.add(rt::CREATE::string, "KQ Translation Assistant"), 46, 10, 128, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::string), 46, 24, 128, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::button, "&Continue"), 64, 54, 52, 14);
  w[CONTINUEBUTTON].set(rt::PROP::Default, 1);
  // Enter and Escape are alert keys, so they arrive as AlertKey window events, which
  // TakeWindowEvent turns into a close.
  w.ALERT(rt::KEY::Enter);
  w.ALERT(EscKey);
}

int AboutManager::Init() {
  build_window(window);
  return lx::ProcedureWindow::Init();
}

void AboutManager::SetupObjects() {
  // Only the word "Version" passes through the translator; the build string is appended as it
  // stands.
  window[VERSIONSTRING].set(rt::PROP::Text,
                            lx::GlobalTranslator.TranslateString("Version") + " " + std::string(Version));
}

int AboutManager::TakeAccepted() {
  if (rt::FIELD() == CONTINUEBUTTON) rt::POST(rt::EVENT::CloseWindow);
  return lx::ProcedureWindow::TakeAccepted();
}

int AboutManager::TakeWindowEvent() {
  if (rt::event() == rt::EVENT::AlertKey) rt::POST(rt::EVENT::CloseWindow);
  return lx::ProcedureWindow::TakeWindowEvent();
}

}  // namespace

void About() { AboutManager().Run(); }

}  // namespace lxta
