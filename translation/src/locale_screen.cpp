/*
 * Shows a warning with the exclamation icon and OK, and redisplays the calling thread's window.
 */
#include "locale_screen.h"

#include "rt/accept.h"
#include "rt/message.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"

namespace lx {

void show_warning(std::string_view text, std::string_view caption) {
  rt::MESSAGE(text, caption, rt::ICON::Exclamation, rt::BUTTON::OK);
}

void redisplay_current_window() {
  const auto windows = rt::open_windows();
  // The list is scanned from its end, so the last listed window of this thread is redisplayed; if
  // the thread has none, nothing happens.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if ((*it)->thread() == rt::THREAD()) {
      (*it)->DISPLAY();
      return;
    }
  }
}

}  // namespace lx
