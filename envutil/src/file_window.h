// What LXEV's browses and forms share: the caller's request, the procedure named in error
// messages, the file the window works on (open while it runs), and the window's place in
// lxev.INI.
#pragma once

#include <string>
#include <string_view>

#include "fw/constants.h"
#include "lx/window_manager.h"

namespace lxev {

class FileWindowManager : public lx::KQWINDOWMANAGER {
 public:
  int Kill() override;

 protected:
  explicit FileWindowManager(std::string_view procedure) : procedure_(procedure) {}
  // The start of Init, before the window is built: the request, the procedure name, the error
  // and translator objects, and the file opened.
  void start_window(fw::RelationManager& file);
  // The same for a form, whose record is saved through the file.
  void start_form(fw::RelationManager& file);
  // Once Win is set: the window opened and put at its place (benign), or, for a form asked to
  // delete, the record deleted without the window (notify).
  int open_at_place();
  // A form's OK and Cancel, then open_at_place.
  int open_form(int ok, int cancel);

 private:
  std::string procedure_;
  fw::RelationManager* file_ = nullptr;
};

// Runs a form on the caller's thread and gives the caller its response (GLOBALRESPONSE).
template <class Form>
void run_form() {
  Form form;
  form.Run();
  fw::GLOBALRESPONSE() = form.Response;
}

}  // namespace lxev
