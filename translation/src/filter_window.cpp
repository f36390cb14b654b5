/*
 * Asks for a filter string in a modal window and, on OK, writes the clipped text to the caller's
 * variable. FilterWindow builds the manager and returns its Run result; the two-argument form uses
 * the global error and translator objects. Init builds and opens the window and sets the error
 * object's procedure name to its own. Kill puts the caller's name back.
 */
#include "lx/filter_window.h"

#include <string>
#include <string_view>

#include "fw/error_class.h"
#include "fw/ini_class.h"
#include "lx/error_class.h"
#include "lx/translator_class.h"
#include "lx/window_manager.h"
#include "rt/accept.h"
#include "rt/text.h"
#include "rt/ui_equates.h"

namespace lx::UT {

namespace {

using namespace filter_window;

constexpr std::string_view Procedure = "UT:FilterWindow";
constexpr long EntryColour = 0x8080FF;  // light red, the suite's colour for the entry to fill in

class FilterWindowManager : public KQWINDOWMANAGER {
 public:
  FilterWindowManager(rt::UseVariable filter, fw::INIClass& ini, fw::ErrorClass& errors,
                      fw::TranslatorClass& translator)
      : filter_(std::move(filter)), ini_(ini), errors_(errors), translator_(translator) {}

  int Init() override;
  int Kill() override;
  int TakeAccepted() override;

 private:
  void build_window();

  rt::UseVariable filter_;
  fw::INIClass& ini_;
  fw::ErrorClass& errors_;
  fw::TranslatorClass& translator_;
  std::string caller_procedure_;  // named again in error messages once the window closes
  // Bound to the entry with USE, and copied to filter_ only on OK, so Cancel leaves the caller's
  // variable unchanged.
  rt::text<255> L_Filter;
  rt::Window window_{"Filter"};
};

void FilterWindowManager::build_window() {
  window_.set(rt::PROP::Procedure, std::string(Procedure));
  window_.set(rt::PROP::Modal, 1);
  window_.set(rt::PROP::Width, 260);
  window_.set(rt::PROP::Height, 50);
  // SETPOSITION takes x, y, width and height, in that order.
  rt::SETPOSITION(window_, window_.add(rt::CREATE::prompt, "&Filter String: "), 6, 8, 56, 10);
  rt::SETPOSITION(window_, window_.add(rt::CREATE::entry, "@s255", rt::USE(L_Filter)), 64, 6, 190, 12);
  rt::SETPOSITION(window_, window_.add(rt::CREATE::button, "OK"), 150, 28, 50, 14);
  rt::SETPOSITION(window_, window_.add(rt::CREATE::button, "Cancel"), 204, 28, 50, 14);
  // L_FILTER and OKBUTTON must name the entry and the OK button added above.
  window_[L_FILTER].set(rt::PROP::Color, EntryColour);
  window_[OKBUTTON].set(rt::PROP::Default, 1);
}

int FilterWindowManager::Init() {
  KQWINDOWMANAGER::Init();
  // The caller's procedure name is kept before this window's name replaces it, so errors after the
  // window closes name the caller again.
  caller_procedure_ = errors_.GetProcedureName();
  errors_.SetProcedureName(Procedure);
  build_window();
  Win = &window_;
  CancelControl = CANCELBUTTON;
  AddItem(errors_);
  AddItem(translator_);
  Open();
  // Fetch comes after Open, so the stored place and size apply to the window that is open.
  ini_.Fetch(Procedure, window_);
  return fw::Level::Benign;
}

int FilterWindowManager::Kill() {
  // Only a window that was opened saves its place; the caller's procedure name is restored in
  // every case.
  if (Opened) ini_.Update(Procedure, window_);
  errors_.SetProcedureName(caller_procedure_);
  return KQWINDOWMANAGER::Kill();
}

int FilterWindowManager::TakeAccepted() {
  if (rt::FIELD() == OKBUTTON) {
    // Update copies the entry into L_Filter before it is written. The posted CloseWindow ends the
    // window, and the base handler still runs afterwards.
    Update();
    Response = fw::Response::Completed;
    filter_.write(L_Filter.clipped());
    rt::POST(rt::EVENT::CloseWindow);
  }
  return KQWINDOWMANAGER::TakeAccepted();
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
