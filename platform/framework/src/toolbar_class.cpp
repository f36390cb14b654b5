/*
 * Ties a window's standard toolbar buttons to list controls. ToolbarClass maps standard button
 * numbers to window controls and keeps the lists added as targets. Its TakeEvent sends an accepted
 * toolbar button to the current target and makes another registered list current when that list
 * gets a new selection. A ToolbarListboxClass sets each button's tip, translation and enabled
 * state, and answers a press by posting Accepted to its own record button or by moving its list's
 * selection. Nothing happens until Init gives the window.
 */
#include "fw/toolbar_class.h"

#include <algorithm>

#include "fw/translator_class.h"
#include "rt/accept.h"
#include "usable_control.h"
#include "rt/list_control.h"

namespace fw {

std::string standard_button_tip(int standard) {
  switch (standard) {
    case ToolbarButton::Insert: return "Insert a new Record";
    case ToolbarButton::Change: return "Change the Record";
    case ToolbarButton::Delete: return "Delete the Record";
    case ToolbarButton::Select: return "Select the Record";
    case ToolbarButton::Bottom: return "Go to the Last Page";
    case ToolbarButton::Top: return "Go to the First Page";
    case ToolbarButton::PageDown: return "Go to the Next Page";
    case ToolbarButton::PageUp: return "Go to the Prior Page";
    case ToolbarButton::Down: return "Go to the Next Record";
    case ToolbarButton::Up: return "Go to the Prior Record";
    default: return {};
  }
}

void ToolbarClass::Init(rt::Window& window, TranslatorClass* translator) {
  window_ = &window;
  translator_ = translator;
}

int ToolbarClass::Control(int standard) const {
  const auto it = buttons_.find(standard);
  return it == buttons_.end() ? 0 : it->second;
}

int ToolbarClass::StandardButton(int feq) const {
  // Returns the first standard number whose control is feq, or 0 when none matches, so 0 reads as
  // no toolbar button.
  for (const auto& [standard, control] : buttons_)
    if (control == feq) return standard;
  return 0;
}

void ToolbarClass::AddTarget(ToolbarListboxClass& target, int list) {
  target.CONTROL = list;
  targets_.emplace_back(list, &target);
}

void ToolbarClass::SetTarget(int list) {
  // When a list was added more than once, each matching target takes the toolbar and the last one
  // stays current.
  for (const auto& [control, target] : targets_) {
    if (control != list) continue;
    current_ = target;
    target->TakeToolbar(*this);
  }
}

int ToolbarClass::TakeEvent() {
  if (!window_) return Level::Benign;
  const int field = rt::FIELD();
  if (rt::event() == rt::EVENT::Accepted) {
    if (const int standard = StandardButton(field); standard != 0 && current_) {
      current_->TakeButton(*this, standard);
      return Level::Notify;  // the button's work is done
    }
  }
  if (rt::event() == rt::EVENT::NewSelection && current_ && current_->CONTROL != field) SetTarget(field);
  return Level::Benign;
}

void ToolbarListboxClass::TakeToolbar(ToolbarClass& toolbar) { DisplayButtons(toolbar); }

void ToolbarListboxClass::DisplayButtons(ToolbarClass& toolbar) {
  rt::Window& w = toolbar.Win();
  for (int standard = ToolbarButton::First; standard <= ToolbarButton::Last; ++standard) {
    const int feq = toolbar.Control(standard);
    if (feq == 0 || !w.find(feq)) continue;
    w[feq].set(rt::PROP::Tip, standard_button_tip(standard));
    if (toolbar.Translator()) toolbar.Translator()->TranslateControl(feq, &w);
    // Navigation buttons follow the list itself; the four record buttons follow the target's own
    // Insert, Change, Delete and Select controls, so a toolbar Delete is disabled while the list's
    // delete button is hidden or disabled.
    int own = CONTROL;
    if (standard == ToolbarButton::Insert) own = INSERTBUTTON;
    if (standard == ToolbarButton::Change) own = CHANGEBUTTON;
    if (standard == ToolbarButton::Delete) own = DELETEBUTTON;
    if (standard == ToolbarButton::Select) own = SELECTBUTTON;
    usable_control(w, own) ? w.ENABLE(feq) : w.DISABLE(feq);
  }
}

void ToolbarListboxClass::TakeButton(ToolbarClass& toolbar, int standard) {
  rt::Window& w = toolbar.Win();
  // A zero button means the list has none, so the press is dropped.
  const auto press = [](int feq) {
    if (feq != 0) rt::POST(rt::EVENT::Accepted, feq);
  };
  switch (standard) {
    case ToolbarButton::Insert: return press(INSERTBUTTON);
    case ToolbarButton::Change: return press(CHANGEBUTTON);
    case ToolbarButton::Delete: return press(DELETEBUTTON);
    case ToolbarButton::Select: return press(SELECTBUTTON);
    default: break;
  }
  const int rows = rt::ListView(w[CONTROL]).rows();
  if (rows == 0) return;
  // A list shorter than one row still pages by 1.
  const int page = std::max(1, static_cast<int>(w[CONTROL].get_number(rt::PROP::Height)) / rt::list_row_height);
  const int row = static_cast<int>(w[CONTROL].get_number(rt::PROP::Selected));
  int next = row;
  switch (standard) {
    case ToolbarButton::Top: next = 1; break;
    case ToolbarButton::Bottom: next = rows; break;
    case ToolbarButton::PageDown: next = row + page; break;
    case ToolbarButton::PageUp: next = row - page; break;
    case ToolbarButton::Down: next = row + 1; break;
    case ToolbarButton::Up: next = row - 1; break;
    default: return;
  }
  // With rows 8, row 3 and page 10, PageDown asks for 13 and lands on 8, and PageUp asks for -7
  // and lands on 1.
  w[CONTROL].set(rt::PROP::Selected, std::clamp(next, 1, rows));
  rt::POST(rt::EVENT::NewSelection, CONTROL);
}

}  // namespace fw
