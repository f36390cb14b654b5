// AboutIRF: the about box of the source manager.
#include "fw/constants.h"
#include "lxsmb/browses.h"
#include "lxsmf/data_library.h"
#include "lxsmf/library_window.h"
#include "rt/accept.h"
#include "rt/window.h"

namespace lxsm::LXSMB {

namespace {

// Field numbers follow the order of the add_at calls in build_window, from 1: twelve controls,
// with the Exit button as 12; the two lists must keep the same order.
enum Field : int {
  RESOURCEMANAGERVERSION = 1, VERSION, NOTICE, CONTACT1, CONTACT2, CONTACT3, USING, KQLU, VARNISK, ORLENTH,
  GESSAMIR, BUTTON1
};

void build_window(rt::Window& w) {
  w.set(rt::PROP::Width, 220);
  w.set(rt::PROP::Height, 154);
  w.set(rt::PROP::Hlp, "~RESOURCE_MANAGER");
  // The strings added with no text are filled in by Init.
  add_at(w, rt::CREATE::string, {}, 0, 10, 8, 200, 10);
  add_at(w, rt::CREATE::string, "LX Source Manager", 0, 10, 20, 200, 10);
  add_at(w, rt::CREATE::string, {}, 0, 10, 34, 200, 10);
  add_at(w, rt::CREATE::string, "KQ Lorvane", 0, 10, 48, 200, 10);
  add_at(w, rt::CREATE::string, "Translation tools for Clarion applications", 0, 10, 58, 200, 10);
  add_at(w, rt::CREATE::string, "Support through the distributor of the suite", 0, 10, 68, 200, 10);
  add_at(w, rt::CREATE::string, "Using", 0, 10, 84, 200, 10);
  add_at(w, rt::CREATE::string, "KQ Lorvane translation library", 0, 20, 94, 190, 10);
  add_at(w, rt::CREATE::string, {}, 0, 20, 104, 190, 10);
  add_at(w, rt::CREATE::string, {}, 0, 20, 114, 190, 10);
  add_at(w, rt::CREATE::string, {}, 0, 20, 124, 190, 10);
  add_at(w, rt::CREATE::button, "Exit", 0, 166, 136, 46, 14);
  // The Exit button is the default button.
  w[BUTTON1].set(rt::PROP::Default, 1);
}

class AboutWindow : public LibraryWindow {
 public:
  AboutWindow() : LibraryWindow(LXSMB::frame(), "AboutIRF", window_) { build_window(window_); }

  int Init() override {
    // Any level other than Benign from the base Init is passed on before a text is set.
    if (const int level = LibraryWindow::Init(); level != fw::Level::Benign) return level;
    window_.set(rt::PROP::Text, "KQ Lorvane");
    window_[RESOURCEMANAGERVERSION].set(rt::PROP::Text, "Version: 6.10  0001");
    window_[NOTICE].set(rt::PROP::Text, "All rights reserved by the makers of KQ Lorvane.");
    // The version strings come from VARNISK_VERSION and ORLENTH_VERSION.
    window_[VARNISK].set(rt::PROP::Text, "Varnisk controls: " + VARNISK_VERSION());
    window_[ORLENTH].set(rt::PROP::Text, "Orlenth controls: " + ORLENTH_VERSION());
    window_[GESSAMIR].set(rt::PROP::Text, "Gessamir locale tools");
    return fw::Level::Benign;
  }
  int TakeAccepted() override {
    // Exit posts CloseWindow, and the base still handles the accepted field.
    if (rt::FIELD() == BUTTON1) rt::POST(rt::EVENT::CloseWindow);
    return LibraryWindow::TakeAccepted();
  }

 private:
  rt::Window window_{"KQ Lorvane"};
};

}  // namespace

// The window lives only for the Run call, which returns once it is closed.
void AboutIRF() { AboutWindow().Run(); }

}  // namespace lxsm::LXSMB
