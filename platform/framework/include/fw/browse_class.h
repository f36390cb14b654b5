// A browse: a list control showing the records of a view, one row each, with
// sort orders chosen by tabs, locators, update buttons that call a form, a
// select mode, a popup menu and a toolbar target.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/locator.h"
#include "fw/popup_class.h"
#include "fw/toolbar_class.h"
#include "fw/view_manager.h"
#include "fw/window_manager.h"

namespace fw {

// One row of the list: the browse's fields in the order they were added (the
// list format's fields 1, 2, 3 ...), and the record's position.
struct BrowseRow {
  std::vector<std::string> fields;
  std::string position;
};

class BrowseClass : public ViewManager, public WindowComponent {
 public:
  BrowseClass();
  ~BrowseClass() override;

  void Init(int list, FileManager& file, WindowManager& window);
  void Kill() override;

  // A field of the record, or any value computed from the buffer, as the next row field.
  void AddField(std::string_view record_field);
  void AddField(std::string name, std::function<std::string()> reader);
  int FieldNumber(std::string_view name) const;  // 1-based; 0 when absent
  const std::string& FieldName(int number) const { return field_names_.at(number - 1); }
  int FieldCount() const { return static_cast<int>(field_names_.size()); }
  // A locator for the sort order added last.
  void AddLocator(LocatorClass& locator);
  // Choosing this tab chooses that sort order; with no such tab current, the
  // order not bound to a tab (or the first) is used.
  void AddSortTab(int tab, int order);

  int ListControl() const { return list_; }
  WindowManager& Window() { return *window_; }
  int InsertControl = 0;
  int ChangeControl = 0;
  int DeleteControl = 0;
  int SelectControl = 0;
  int QueryControl = 0;
  int AskProcedure = 0;  // the form, run by number through the window manager
  bool Selecting = false;
  PopupClass Popup;  // the program's items, shown after the browse's own

  const std::vector<BrowseRow>& Rows() const { return rows_; }
  // Rows shown: the records of the view after its ranges and filters.
  int Records() const { return static_cast<int>(rows_.size()); }
  int Selected() const;
  // The row's fields as the program wants them shown (icons, tags ...).
  virtual void SetQueueRecord(BrowseRow&) {}

  // Reads the view again and highlights the record at `position` (or the row
  // highlighted before, when empty); posts NewSelection for the list.
  virtual void ResetQueue(std::string_view position = {});
  virtual void ResetSort(bool force);
  // The highlighted record into the record buffer.
  virtual int UpdateBuffer();
  using ViewManager::Reset;
  void Reset(bool force) override;
  int TakeEvent() override;
  void SetAlerts() override;
  // Runs the form for a request on the highlighted record, then shows the result.
  virtual void TakeUpdate(int request);
  virtual void TakeSelect();
  virtual void TakeLocate(LocatorClass& locator);
  // Adds ToolbarItem to the toolbar for the list, with the browse's buttons, and makes it current.
  virtual void AddToolbarTarget(ToolbarClass& toolbar);
  // The toolbar target of the list; a derived browse may put its own in place.
  ToolbarListboxClass* ToolbarItem = &own_toolbar_item_;

 private:
  class Source;
  int take_list_key(int keycode);
  void take_popup();
  void prepare_buttons();
  void highlight(int row);
  LocatorClass* locator();

  int list_ = 0;
  WindowManager* window_ = nullptr;
  std::vector<std::string> field_names_;
  std::vector<std::function<std::string()>> readers_;
  std::vector<BrowseRow> rows_;
  std::unique_ptr<Source> source_;
  std::map<int, LocatorClass*> locators_;  // by sort order
  std::map<int, int> tabs_;                // tab -> sort order
  ToolbarListboxClass own_toolbar_item_;
  bool loaded_ = false;
};

}  // namespace fw
