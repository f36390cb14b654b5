/*
 * Builds the modal "Filter" window in code and runs it through ProcedureWindow under
 * "UT:FilterWindow", which also names its INI section. The entry is bound to a local 255-character
 * text. Only OK copies that text, clipped, into the caller's variable and posts the close. Cancel
 * goes through the framework's cancel control and writes nothing.
 */
#include "lx/filter_window.h"

#include <string>
#include <string_view>

#include "lx/error_class.h"
#include "lx/procedure_window.h"
#include "lx/translator_class.h"
#include "rt/accept.h"
#include "rt/text.h"
#include "rt/ui_equates.h"

namespace lx::UT {

namespace {

using namespace filter_window;

constexpr long EntryColour = 0x8080FF;  // light red, the suite's colour for the entry to fill in

class FilterWindowManager : public ProcedureWindow {
 public:
  FilterWindowManager(rt::UseVariable filter, fw::INIClass& ini, fw::ErrorClass& errors,
                      fw::TranslatorClass& translator)
      : ProcedureWindow("UT:FilterWindow", window_, errors, translator, &ini), filter_(std::move(filter)) {
    build_window();
    CancelControl = CANCELBUTTON;
  }

  int TakeAccepted() override;

 private:
  void build_window();

  rt::UseVariable filter_;
  rt::text<255> L_Filter;
  rt::Window window_{"Filter"};
};

void FilterWindowManager::build_window() {
  window_.set(rt::PROP::Modal, 1);
  window_.set(rt::PROP::Width, 260);
  window_.set(rt::PROP::Height, 50);
  // Controls must be added in the order of the filter_window equates, since L_FILTER and OKBUTTON
  // are used below as their field numbers.
  rt::SETPOSITION(window_, window_.add(rt::CREATE::prompt, "&Filter String: "), 6, 8, 56, 10);
  rt::SETPOSITION(window_, window_.add(rt::CREATE::entry, "@s255", rt::USE(L_Filter)), 64, 6, 190, 12);
  rt::SETPOSITION(window_, window_.add(rt::CREATE::button, "OK"), 150, 28, 50, 14);
  rt::SETPOSITION(window_, window_.add(rt::CREATE::button, "Cancel"), 204, 28, 50, 14);
  window_[L_FILTER].set(rt::PROP::Color, EntryColour);
  window_[OKBUTTON].set(rt::PROP::Default, 1);
}

int FilterWindowManager::TakeAccepted() {
  if (rt::FIELD() == OKBUTTON) {
    // Update copies what was typed into L_Filter before it is read.
    Update();
    // Response is set before the close is posted, so Run returns Completed.
    Response = fw::Response::Completed;
    filter_.write(L_Filter.clipped());
    rt::POST(rt::EVENT::CloseWindow);
  }
  // The base handling still runs for every accepted field, including Cancel.
  return ProcedureWindow::TakeAccepted();
}

}  // namespace

int FilterWindow(rt::UseVariable filter, fw::INIClass& ini, fw::ErrorClass& errors,
                 fw::TranslatorClass& translator) {
  return FilterWindowManager(std::move(filter), ini, errors, translator).Run();
}

int FilterWindow(rt::UseVariable filter, fw::INIClass& ini) {
  return FilterWindow(std::move(filter), ini, GlobalErrors, GlobalTranslator);
}

}  // namespace lx::UT
