// The navigation tree of the preferences windows of LXTA, LXEV and the source manager: a tree
// list whose first row stands above the others, each row bringing a tab of the window's sheet
// forward. The sheet is hidden when the window opens, until a row is chosen. What differs from
// program to program is given as arguments: the rows with their tabs (a row without a tab hides
// the sheet again) and what the window does once a row has been chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

#include "fw/window_manager.h"
#include "rt/list_control.h"
#include "rt/queue.h"
#include "rt/text.h"

namespace lx {

class SetupTree : public fw::WindowComponent {
 public:
  struct Row {
    std::string_view name;
    int tab;  // the tab the row brings forward; 0: the row hides the sheet
  };

  // `chosen` runs after each choice of a row, once its tab shows (or the sheet is hidden).
  explicit SetupTree(std::span<const Row> rows, std::function<void()> chosen = {})
      : rows_(rows), chosen_(std::move(chosen)) {}

  // `list` of `window` becomes the tree (its format and its rows) that chooses the tabs of `sheet`.
  void Attach(rt::Window& window, int list, int sheet);
  // Adds the rows, once the window is open: the first at the top level, the others below it.
  void Fill();
  // The window opened: the sheet is hidden. A row chosen: its tab is shown (a row outside the
  // tree shows none), then `chosen` runs.
  int TakeEvent() override;

 private:
  struct TreeRow {
    rt::text<250> name;
    std::int32_t level = 0;
  };

  std::span<const Row> rows_;
  std::function<void()> chosen_;
  rt::Window* window_ = nullptr;
  int list_ = 0;
  int sheet_ = 0;
  rt::Queue<TreeRow> tree_;
  rt::QueueSource<TreeRow> source_{tree_, &TreeRow::name, &TreeRow::level};
};

}  // namespace lx
