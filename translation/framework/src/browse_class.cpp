#include "lx/browse_class.h"

#include "lx/translator.h"
#include "rt/window.h"

namespace lx {

void KQTYPPICTIPCLASS::TRANSLATECONTROL(int field, rt::Window* window) {
  if (LXTYPPIC) LXTYPPIC->TRANSLATECONTROL(window, field);
}

// The framework's display of the buttons also writes their English tips, so it runs first and
// the tips of the table are put in place and translated after it. A window that is not open yet
// is translated whole when it opens, English tips included; translating them here as well would
// translate them twice and record the translations as texts not found.
void KQTYPPICTOOLBARCLASS::TakeToolbar(fw::ToolbarClass& toolbar) {
  DisplayButtons(toolbar);
  rt::Window& w = toolbar.Win();
  if (!KQTYPPICTIP || !w.is_open()) return;
  for (const ToolbarTip& row : toolbar_tips) {
    const int feq = toolbar.Control(row.control);
    if (feq == 0 || !w.find(feq)) continue;
    w[feq].set(rt::PROP::Tip, row.tip);
    KQTYPPICTIP->TRANSLATECONTROL(feq, &w);
  }
}

void KQTYPPICBROWSECLASS::AddToolbarTarget(fw::ToolbarClass& toolbar) {
  if (!LXTYPPIC) return fw::BrowseClass::AddToolbarTarget(toolbar);
  first_target_ = std::make_unique<KQTYPPICTOOLBARCLASS>();
  tb_item_ = std::make_unique<KQTYPPICTOOLBARCLASS>();
  tip_ = std::make_unique<KQTYPPICTIPCLASS>();
  ToolbarItem = first_target_.get();
  TBITEM = tb_item_.get();
  KQTYPPICTIP = tip_.get();
  KQTYPPICTIP->LXTYPPIC = LXTYPPIC;
  TBITEM->KQTYPPICTIP = KQTYPPICTIP;
  TBITEM->BROWSE = this;
  toolbar.AddTarget(*TBITEM, ListControl());
  if (InsertControl) TBITEM->INSERTBUTTON = InsertControl;
  if (ChangeControl) TBITEM->CHANGEBUTTON = ChangeControl;
  if (DeleteControl) TBITEM->DELETEBUTTON = DeleteControl;
  if (SelectControl) TBITEM->SELECTBUTTON = SelectControl;
  if (QueryControl) first_target_->LOCATEBUTTON = QueryControl;
  toolbar.SetTarget(ListControl());
}

void KQTYPPICBROWSECLASS::Kill() {
  if (TBITEM) TBITEM->KQTYPPICTIP = nullptr;
  KQTYPPICTIP = nullptr;
  tip_.reset();
  fw::BrowseClass::Kill();
}

}  // namespace lx
