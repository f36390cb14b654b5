/*
 * Fills a list control from the records a view reads. ResetQueue reads the view from its start and
 * builds one row per record from the field readers, in the order they were added; each row keeps
 * its record's position so that the selected row can be read back into the file's buffer. The
 * Source object shows those rows to the list control by 1-based row and field. Reset picks the
 * sort order from the selected sort tab and then reloads; the first OpenWindow event does this
 * once. List keys, buttons and locators are routed to TakeSelect, TakeUpdate and TakeLocate.
 */
#include "fw/browse_class.h"

#include <algorithm>

#include "fw/file_manager.h"
#include "fw/record_fields.h"
#include "rt/accept.h"
#include "rt/layout.h"
#include "rt/letter_case.h"
#include "rt/list_control.h"
#include "rt/number_text.h"
#include "rt/text.h"

namespace fw {

// The source holds a reference to rows_, so the list always shows the rows as they are now; a row
// or field out of range gives an empty text.
class BrowseClass::Source : public rt::ListSource {
 public:
  explicit Source(const std::vector<BrowseRow>& rows) : rows_(rows) {}
  int rows() const override { return static_cast<int>(rows_.size()); }
  std::string field(int row, int field) const override {
    if (row < 1 || row > rows()) return {};
    const auto& fields = rows_[row - 1].fields;
    return field >= 1 && field <= static_cast<int>(fields.size()) ? fields[field - 1] : std::string();
  }

 private:
  const std::vector<BrowseRow>& rows_;
};

namespace {

// Locating compares numbers as numbers and texts without regard to case.
bool at_or_after(const std::string& row_value, const std::string& wanted, bool numeric) {
  // A text row is compared only over the first wanted.size() characters: wanted "SM" puts "SMITH"
  // at the wanted value (0) and "SN" after it.
  if (numeric) return rt::number_from_text(row_value) >= rt::number_from_text(wanted);
  const std::string row_upper = rt::UPPER(row_value);
  return row_upper.compare(0, wanted.size(), rt::UPPER(wanted)) >= 0;
}

}  // namespace

// The source is built once over rows_; reloads clear and refill that same vector, so the list
// never needs a new source.
BrowseClass::BrowseClass() : source_(std::make_unique<Source>(rows_)) {}
BrowseClass::~BrowseClass() = default;

// Clears fields, readers and rows, so a second Init starts afresh; window.Win must already hold
// the list control, which gets the source at once.
void BrowseClass::Init(int list, FileManager& file, WindowManager& window) {
  ViewManager::Init(file);
  list_ = list;
  window_ = &window;
  field_names_.clear();
  readers_.clear();
  rows_.clear();
  loaded_ = false;
  (*window.Win)[list].set_source(source_.get());
  own_toolbar_item_.CONTROL = list;
  own_toolbar_item_.BROWSE = this;
}

// The source is detached only while the list control still exists, before its rows go away.
void BrowseClass::Kill() {
  if (window_ && window_->Win && window_->Win->find(list_)) (*window_->Win)[list_].set_source(nullptr);
  rows_.clear();
  ViewManager::Kill();
}

void BrowseClass::AddField(std::string_view record_field) {
  const rt::Layout* layout = Primary().RecordLayout();
  // field_index throws std::invalid_argument for a name the layout lacks, so an unknown field
  // fails here rather than at display.
  const int index = layout ? field_index(*layout, record_field) : -1;
  FileManager& file = Primary();
  AddField(std::string(record_field), [layout, index, &file]() -> std::string {
    // With no layout, the whole record buffer, clipped, is the column's text.
    if (!layout) return std::string(rt::clip_view({file.RecordBytes(), file.RecordSize()}));
    return field_text(*layout, file.RecordBytes(), index);
  });
}

void BrowseClass::AddField(std::string name, std::function<std::string()> reader) {
  field_names_.push_back(std::move(name));
  readers_.push_back(std::move(reader));
}

// Names match without regard to ASCII case; the result is 1-based, and 0 when no field has that
// name.
int BrowseClass::FieldNumber(std::string_view name) const {
  for (std::size_t i = 0; i < field_names_.size(); ++i)
    if (rt::equal_ignoring_ascii_case(field_names_[i], name)) return static_cast<int>(i) + 1;
  return 0;
}

void BrowseClass::AddLocator(LocatorClass& locator) {
  // A locator belongs to the sort order added last; with none yet, a file-order sort order is
  // added so the locator gets order 1.
  if (SortOrders() == 0) AddSortOrder();
  locators_[SortOrders()] = &locator;
}

void BrowseClass::AddSortTab(int tab, int order) { tabs_[tab] = order; }

LocatorClass* BrowseClass::locator() {
  const auto it = locators_.find(CurrentOrder());
  return it == locators_.end() ? nullptr : it->second;
}

int BrowseClass::Selected() const {
  return static_cast<int>((*window_->Win)[list_].get_number(rt::PROP::Selected));
}

void BrowseClass::highlight(int row) {
  rt::Control& list = (*window_->Win)[list_];
  // The row is clamped into 1..Records(): row 0 of 5 becomes 1, row 9 becomes 5; with no rows the
  // selection is 0. The chosen record is then read into the buffer.
  list.set(rt::PROP::Selected, rows_.empty() ? 0 : std::clamp(row, 1, Records()));
  UpdateBuffer();
}

void BrowseClass::ResetQueue(std::string_view position) {
  std::string wanted(position);
  const int before = Selected();
  // With no position given, the selected record's position is kept so the highlight follows the
  // same record after the reload.
  if (wanted.empty() && before >= 1 && before <= Records()) wanted = rows_[before - 1].position;
  rows_.clear();
  // Reads until Reset or Next is no longer benign; SetQueueRecord may change each row before it is
  // stored.
  for (int level = ViewManager::Reset(); level == Level::Benign && Next() == Level::Benign;) {
    BrowseRow row;
    for (const auto& reader : readers_) row.fields.push_back(reader());
    row.position = Position();
    SetQueueRecord(row);
    rows_.push_back(std::move(row));
  }
  loaded_ = true;
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const BrowseRow& r) { return r.position == wanted; });
  // When the wanted record is gone, the old row number is kept (at least 1) and highlight clamps
  // it.
  highlight(found != rows_.end() ? static_cast<int>(found - rows_.begin()) + 1 : std::max(before, 1));
  // Only an open window is redrawn; the posted NewSelection makes the buffer follow the new
  // highlight.
  if (window_->Win->is_open()) {
    window_->Win->changed(list_);
    rt::POST(rt::EVENT::NewSelection, list_);
  }
}

void BrowseClass::ResetSort(bool force) {
  int order = 0;
  rt::Window& w = *window_->Win;
  for (const auto& [tab, tab_order] : tabs_) {
    const rt::Control* tab_control = w.find(tab);
    // A tab counts as selected when its sheet's Selected value is the tab's own control.
    if (tab_control && w.find(tab_control->parent()) && w[tab_control->parent()].get_number(rt::PROP::Selected) == tab)
      order = tab_order;
  }
  // No tab selected: the first sort order no tab claims is used. Orders 1-3 with tabs for 2 and 3
  // give 1.
  if (order == 0) {
    for (int candidate = 1; candidate <= SortOrders() && order == 0; ++candidate)
      if (std::none_of(tabs_.begin(), tabs_.end(), [&](const auto& t) { return t.second == candidate; }))
        order = candidate;
  }
  if (order == 0) order = 1;
  // The locator is reset only when the order really changes or the reset is forced.
  if (order != CurrentOrder() || force) {
    SetOrder(order);
    if (LocatorClass* l = locator()) l->Reset();
  }
}

int BrowseClass::UpdateBuffer() {
  const int row = Selected();
  // Notify tells callers that no record was read: nothing is selected.
  if (row < 1 || row > Records()) return Level::Notify;
  return Reget(rows_[row - 1].position);
}

void BrowseClass::Reset(bool force) {
  ResetSort(force);
  ResetQueue();
}

void BrowseClass::prepare_buttons() {
  rt::Window& w = *window_->Win;
  // Select requests keep the select button; view requests hide the buttons that would change
  // records.
  if (window_->Request == Request::Select) Selecting = true;
  if (window_->Request == Request::View) {
    for (int feq : {InsertControl, ChangeControl, DeleteControl})
      if (feq != 0) w.HIDE(feq);
  }
  if (SelectControl != 0 && !Selecting) w.HIDE(SelectControl);
}

void BrowseClass::SetAlerts() {
  rt::Window& w = *window_->Win;
  // Letters, digits, space and backspace reach the list as alert keys, so take_list_key can feed
  // them to the locator.
  for (char c = 'a'; c <= 'z'; ++c) {
    w.ALERT(key_of_char(c), list_);
    w.ALERT(key_of_char(static_cast<char>(c - 'a' + 'A')), list_);
  }
  for (char c : std::string("0123456789 \b")) w.ALERT(key_of_char(c), list_);
  w.ALERT(rt::KEY::MouseLeft2, list_);
  w.ALERT(rt::KEY::MouseRight, list_);
  w.ALERT(rt::KEY::Enter, list_);
}

int BrowseClass::TakeEvent() {
  const int field = rt::FIELD();
  const int event = rt::event();
  if (field == 0) {
    // loaded_ makes the first OpenWindow load the list once; later ones leave it as it is.
    if (event == rt::EVENT::OpenWindow && !loaded_) {
      prepare_buttons();
      Reset(true);
    }
    return Level::Benign;
  }
  if (field == list_ && event == rt::EVENT::NewSelection) UpdateBuffer();
  if (field == list_ && event == rt::EVENT::AlertKey) return take_list_key(rt::KEYCODE());
  if (event == rt::EVENT::NewSelection && window_->Win->find(field) &&
      (*window_->Win)[field].type() == rt::CREATE::sheet) {
    // A sheet's new tab reloads the list only when it changes the sort order.
    const int order = CurrentOrder();
    ResetSort(false);
    if (order != CurrentOrder()) ResetQueue();
    return Level::Benign;
  }
  if (event != rt::EVENT::Accepted) return Level::Benign;
  // The window's own TakeAccepted still sees these buttons, after their form has returned.
  if (LocatorClass* l = locator(); l && l->Control() == field && field != 0) {
    if (l->TakeAccepted(window_->Win->value(field))) TakeLocate(*l);
  } else if (field == InsertControl) {
    TakeUpdate(Request::Insert);
  } else if (field == ChangeControl) {
    TakeUpdate(Request::Change);
  } else if (field == DeleteControl) {
    TakeUpdate(Request::Delete);
  } else if (field == SelectControl) {
    TakeSelect();
  }
  return Level::Benign;
}

int BrowseClass::take_list_key(int keycode) {
  if (keycode == rt::KEY::MouseLeft2 || keycode == rt::KEY::Enter) {
    if (Selecting) TakeSelect();
    else if (ChangeControl != 0 && window_->Win->visible(ChangeControl)) TakeUpdate(Request::Change);
    // Notify ends the window's handling of the key after the list has acted on it.
    return Level::Notify;
  }
  if (keycode == rt::KEY::MouseRight) {
    take_popup();
    // The right click's key code is cleared once the popup has been handled.
    rt::SETKEYCODE(0);
    return Level::Notify;
  }
  LocatorClass* l = locator();
  if (l && l->TakeKey(char_of_key(keycode))) TakeLocate(*l);
  return Level::Benign;
}

void BrowseClass::take_popup() {
  std::vector<PopupClass::Item> own;
  for (auto [text, feq] : {std::pair{"&Insert", InsertControl}, {"&Change", ChangeControl},
                           {"&Delete", DeleteControl}, {"&Select", SelectControl}})
    if (feq != 0 && window_->Win->visible(feq)) own.push_back({text, feq});
  Popup.Ask(own);
}

void BrowseClass::TakeLocate(LocatorClass& locator) {
  if (locator.Control() != 0) window_->Win->set_value(locator.Control(), locator.Value());
  const int field = FieldNumber(locator.Field());
  if (field == 0 || rows_.empty()) return;
  const rt::Layout* layout = Primary().RecordLayout();
  const int index = layout ? layout->field_index(locator.Field()) : -1;
  const bool numeric = index >= 0 && is_numeric(*layout, index);
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const BrowseRow& r) {
    const std::string value = field <= static_cast<int>(r.fields.size()) ? r.fields[field - 1] : std::string();
    return at_or_after(value, locator.Value(), numeric);
  });
  // No row at or after the value highlights the last row.
  highlight(found == rows_.end() ? Records() : static_cast<int>(found - rows_.begin()) + 1);
  window_->Win->changed(list_);
}

void BrowseClass::TakeUpdate(int request) {
  if (AskProcedure == 0) return;
  if (request != Request::Insert && UpdateBuffer() != Level::Benign) return;
  const int row = Selected();
  // The changed record's position is taken before the form runs, so the reload can find it again.
  const std::string position = request == Request::Change && row >= 1 ? rows_[row - 1].position : std::string();
  const int response = window_->Run(AskProcedure, request);
  if (response != Response::Completed) {
    // A form not completed still rereads the selected record into the buffer.
    UpdateBuffer();
    return;
  }
  if (request == Request::Insert) {
    ResetQueue(FilePosition());
  } else if (request == Request::Delete) {
    (*window_->Win)[list_].set(rt::PROP::Selected, row);
    ResetQueue();
    highlight(row);
  } else {
    ResetQueue(position);
  }
}

void BrowseClass::TakeSelect() {
  // Nothing selected leaves the window open.
  if (UpdateBuffer() != Level::Benign) return;
  window_->Response = Response::Completed;
  rt::POST(rt::EVENT::CloseWindow);
}

void BrowseClass::AddToolbarTarget(ToolbarClass& toolbar) {
  // The buttons are copied as set now, so the controls must be set before this call; the list
  // becomes the toolbar's current target.
  ToolbarItem->BROWSE = this;
  ToolbarItem->INSERTBUTTON = InsertControl;
  ToolbarItem->CHANGEBUTTON = ChangeControl;
  ToolbarItem->DELETEBUTTON = DeleteControl;
  ToolbarItem->SELECTBUTTON = SelectControl;
  ToolbarItem->LOCATEBUTTON = QueryControl;
  toolbar.AddTarget(*ToolbarItem, list_);
  toolbar.SetTarget(list_);
}

}  // namespace fw
