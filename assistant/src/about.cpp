#include "lxta/about.h"

#include "lx/error_class.h"
#include "lx/program_start.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lx/window_manager.h"
#include "lxta/globals.h"
#include "rt/accept.h"
#include "window_layout.h"

namespace lxta {

namespace {

using namespace about;

constexpr std::string_view Version = "6.10  0001";

class AboutManager : public lx::KQWINDOWMANAGER {
 public:
  int Init() override;
  int Kill() override;
  int TakeAccepted() override;
  int TakeWindowEvent() override;

  rt::Window window{"About KQ Translation Assistant"};
};

void build_window(rt::Window& w) {
  w.set(rt::PROP::Procedure, "About");
  w.set(rt::PROP::Modal, 1);
  w.set(rt::PROP::Width, 180);
  w.set(rt::PROP::Height, 76);
  rt::SETPOSITION(w, w.add(rt::CREATE::image, lx::beside_program("Globe.gif")), 6, 6, 32, 32);
  rt::SETPOSITION(w, w.add(rt::CREATE::string, "KQ Translation Assistant"), 46, 10, 128, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::string), 46, 24, 128, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::button, "&Continue"), 64, 54, 52, 14);
  w[CONTINUEBUTTON].set(rt::PROP::Default, 1);
  w.ALERT(rt::KEY::Enter);
  w.ALERT(EscKey);
}

int AboutManager::Init() {
  lx::KQWINDOWMANAGER::Init();
  lx::GlobalErrors.SetProcedureName("About");
  build_window(window);
  Win = &window;
  AddItem(lx::GlobalErrors);
  AddItem(lx::GlobalTranslator);
  Open();
  window[VERSIONSTRING].set(rt::PROP::Text,
                            lx::GlobalTranslator.TranslateString("Version") + " " + std::string(Version));
  INIMgr.Fetch("About", window);
  return fw::Level::Benign;
}

int AboutManager::Kill() {
  INIMgr.Update("About", window);
  return lx::KQWINDOWMANAGER::Kill();
}

int AboutManager::TakeAccepted() {
  if (rt::FIELD() == CONTINUEBUTTON) rt::POST(rt::EVENT::CloseWindow);
  return lx::KQWINDOWMANAGER::TakeAccepted();
}

int AboutManager::TakeWindowEvent() {
  if (rt::event() == rt::EVENT::AlertKey) rt::POST(rt::EVENT::CloseWindow);
  return lx::KQWINDOWMANAGER::TakeWindowEvent();
}

}  // namespace

void About() { AboutManager().Run(); }

}  // namespace lxta
