// UT:Splash: the source manager's splash window, which closes by itself after eight seconds,
// when it loses the focus, or when it is clicked.
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/window.h"

namespace lxsm::UT {

namespace {

enum Field : int { TITLE = 1, NOTICE, VERSION, LOGO, REGION1, ELLIPSE };

constexpr int ShownFor = 800;  // hundredths of a second

void build_window(rt::Window& w) {
  w.set(rt::PROP::Width, 200);
  w.set(rt::PROP::Height, 130);
  w.set(rt::PROP::Timer, ShownFor);
  add_at(w, rt::CREATE::prompt, "Lorvane Source Manager", 0, 8, 96, 140, 10);
  add_at(w, rt::CREATE::string, "Translations for Clarion applications", 0, 8,
         108, 140, 10);
  add_at(w, rt::CREATE::string, "Version 6.10  0001", 0, 8, 118, 184, 10);
  add_at(w, rt::CREATE::image, G::PROGRAMPATH.str() + "/KESTRUM.JPG", 0, 0, 0, 200, 90);
  add_at(w, rt::CREATE::region, {}, 0, 0, 0, 200, 130);
  add_at(w, rt::CREATE::ellipse, {}, 0, 150, 92, 44, 24);
}

class SplashWindow : public LibraryWindow {
 public:
  SplashWindow() : LibraryWindow(LXSMU::frame(), "UT:Splash", window_) { build_window(window_); }

  int TakeWindowEvent() override {
    if (rt::event() == rt::EVENT::Timer || rt::event() == rt::EVENT::LoseFocus) rt::POST(rt::EVENT::CloseWindow);
    return LibraryWindow::TakeWindowEvent();
  }
  int TakeAccepted() override {
    if (rt::FIELD() == REGION1) rt::POST(rt::EVENT::CloseWindow);
    return LibraryWindow::TakeAccepted();
  }

 private:
  rt::Window window_;
};

}  // namespace

void Splash() { SplashWindow().Run(); }

}  // namespace lxsm::UT
