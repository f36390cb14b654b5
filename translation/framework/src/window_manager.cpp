#include "lx/window_manager.h"

#include "fw/translator_class.h"

namespace lx {

int KQWINDOWMANAGER::Open() {
  fw::TranslatorClass* set_aside = Translator;
  Translator = nullptr;
  const int level = fw::WindowManager::Open();
  Translator = set_aside;
  return level;
}

// Only the window this manager opened: when Open did not open it (a delete done without the
// window), the thread's current window is another one, already translated.
int KQWINDOWMANAGER::Ask() {
  if (Translator && Opened) Translator->TranslateWindow(Win);
  return fw::WindowManager::Ask();
}

}  // namespace lx
