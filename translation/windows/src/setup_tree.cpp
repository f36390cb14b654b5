/*
 * Fills a tree list from fixed rows and shows or hides a sheet as rows are chosen. Attach must
 * come before Fill and TakeEvent, which use its window and field numbers.
 */
#include "lx/setup_tree.h"

#include "rt/accept.h"
#include "rt/window.h"

namespace lx {

void SetupTree::Attach(rt::Window& window, int list, int sheet) {
  window_ = &window;
  list_ = list;
  sheet_ = sheet;
  window[list].set(rt::PROP::Format, "400L(2)T@s250@");
  window[list].set_source(&source_);
}

void SetupTree::Fill() {
  for (const Row& row : rows_) {
    tree_.name = row.name;
    tree_.level = &row == &rows_.front() ? 1 : 2;
    tree_.ADD();
  }
}

int SetupTree::TakeEvent() {
  if (rt::FIELD() == 0 && rt::event() == rt::EVENT::OpenWindow) window_->HIDE(sheet_);
  if (rt::FIELD() != list_ || rt::event() != rt::EVENT::NewSelection) return fw::Level::Benign;
  const int row = rt::CHOICE(list_);
  // CHOICE counts from 1: row 3 gives rows_[2].tab, and 0 or a number past the rows counts as a
  // row without a tab.
  const int tab = row >= 1 && row <= static_cast<int>(rows_.size()) ? rows_[row - 1].tab : 0;
  if (tab == 0) {
    window_->HIDE(sheet_);
  } else {
    window_->UNHIDE(sheet_);
    rt::SELECT(tab);
  }
  if (chosen_) chosen_();
  return fw::Level::Benign;
}

}  // namespace lx
