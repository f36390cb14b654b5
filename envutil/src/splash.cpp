/*
 * The splash window: an image, the program name and a version line, started by the frame on its
 * own thread. It closes itself on its first timer tick or when it loses focus.
 */
#include "lxev/splash.h"

#include "lx/procedure_window.h"
#include "lx/program_start.h"
#include "lx/translator.h"
#include "rt/accept.h"

namespace lxev {

namespace {

using namespace splash;

constexpr std::string_view Version = "6.10  0001";

// The splash window keeps no place in lxev.INI.
class SplashManager : public lx::ProcedureWindow {
 public:
  SplashManager() : lx::ProcedureWindow("Splash", window_, nullptr) {}
  int Init() override;
  int TakeWindowEvent() override;

 protected:
  void SetupObjects() override;

 private:
  rt::Window window_;
};

// The last string is added empty; SetupObjects writes the translated version line into the VERSION
// control.
void build_window(rt::Window& w) {
  w.set(rt::PROP::Hlp, "~ABOUT");
  w.set(rt::PROP::Width, 200);
  w.set(rt::PROP::Height, 120);
  rt::SETPOSITION(w, w.add(rt::CREATE::image, lx::beside_program("KESTRUM.JPG")), 0, 0, 200, 90);
  rt::SETPOSITION(w, w.add(rt::CREATE::string, "LX Environment Utility"), 8, 94, 184, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::string), 8, 106, 184, 10);
}

int SplashManager::Init() {
  build_window(window_);
  return lx::ProcedureWindow::Init();
}

void SplashManager::SetupObjects() {
  window_[VERSION].set(rt::PROP::Text, rt::CLIP(lx::LXTrn.TRANSLATE("Version:")) + " " + std::string(Version));
  // The timer is set here, so the close countdown starts once the objects are set up.
  window_.set(rt::PROP::Timer, 800);
}

int SplashManager::TakeWindowEvent() {
  // A timer tick or loss of focus posts a close, and the base class still handles the event.
  if (rt::event() == rt::EVENT::Timer || rt::event() == rt::EVENT::LoseFocus) rt::POST(rt::EVENT::CloseWindow);
  return lx::ProcedureWindow::TakeWindowEvent();
}

}  // namespace

void Splash() { SplashManager().Run(); }

}  // namespace lxev
