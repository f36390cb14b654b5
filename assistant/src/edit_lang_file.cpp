/*
 * Browses and edits the loaded language file in an MDI window that works on LangFileQueue in
 * place. On opening it keeps a full copy. From then on the item-type radios and the text filter
 * rebuild LangFileQueue as a view of that copy, and changes made in the view are carried into the
 * copy. Closing or Apply shows the whole list again and frees the copy. Rows are changed in a
 * form, edited in place in the replacement or its hot-key column, filled from the dictionary, or
 * synchronised as a whole. Each of these can set G:LangFileChanged, which enables Apply, and Apply
 * writes the file.
 */
#include "lxta/edit_lang_file.h"

#include <cstdint>
#include <string>

#include "fw/list_kit.h"
#include "fw/popup_class.h"
#include "fw/window_resize.h"
#include "lx/dictionary_browse.h"
#include "lx/entry_types.h"
#include "lx/filter_window.h"
#include "lx/frame_bars.h"
#include "lx/procedure_window.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/entry_forms.h"
#include "lxta/files.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/lang_file_view.h"
#include "lxta/sync_dictionary.h"
#include "rt/accept.h"
#include "rt/list_control.h"
#include "rt/message.h"
#include "rt/programs.h"
#include "rt/record_file.h"

namespace lxta {

namespace {

using namespace edit_lang_file;

// The lookup and replacement columns (146 and 136 units) are resizable (M); the two hot-key
// columns take 10 units each.
constexpr std::string_view ListFormat =
    "146L(2)|MI~Lookup Value~L(1)@s255@10L(2)|M~L~L(1)@s1@136L(2)|M~Replacement Value~L(1)@s255@"
    "10L(2)|M~R~L(1)@s1@";
// The row fields the format's columns show: the lookup text is field 1, its icon field 2.
constexpr int LookupField = 1;
// The replacement is field 4, after the lookup hot key at 3, following the member order of rows_;
// its hot key is field 5.
constexpr int ReplacementField = 4;

struct ItemRadio {
  const char* text;
  const char* icon;
  int value;
};
// One radio per item type, each with its icon. The value is what item_to_show_ takes and what
// rebuild_view filters by, with 0 for all types.
constexpr ItemRadio item_radios[] = {
    {"All items", "ASTERISK.ICO", 0},    {"Strings", "STR.ICO", 1},        {"Menu text", "MENU.ICO", 2},
    {"Menu items", "MENUITEM.ICO", 3},   {"Messages", "MESSAGE.ICO", 4},  {"Prompts", "TEXT.ICO", 5},
    {"Tool tips", "TIP.ICO", 6},         {"Window titles", "WINTITLE.ICO", 7},
    {"List box headers", "LBOXFMT.ICO", 8}, {"Help context strings", "HELPITEM.ICO", 9}, {"", "Pic.ico", 11}};

struct ButtonText {
  int feq;
  const char* text;
  const char* tip;
  int width;  // wide enough for the text
};
// Laid out left to right in this order, each `width` wide with a 3 unit gap.
constexpr ButtonText buttons[] = {
    {DICTIONARYBUTTON, "Dictionary &Lookup", "Lookup item from current dictionary", 76},
    {AUTODICTBUTTON, "A&uto Dictionary", "Consolodates file against current dictionary", 68},
    {AUTOEDITBUTTON, "Au&to Edit", "Allows automatic edit sequentially through file", 46},
    {APPLYBUTTON, "&Apply", "Apply changes to file", 34},
    {CHANGEBUTTON, "&Change", "Change current item", 38},
    {DELETEBUTTON, "&Delete", "Delete current item", 38},
    {CANCELBUTTON, "E&xit", "Exit edit window", 32},
    {HELPBUTTON, "&Help", "", 32}};

class LangFileBrowse : public lx::ProcedureWindow, public fw::KitList {
 public:
  LangFileBrowse() : lx::ProcedureWindow("EditLangFile", window_, &INIMgr) {}
  int Init() override;
  int Kill() override;
  int TakeAccepted() override;
  int TakeEvent() override;
  int TakeFieldEvent() override;
  int TakeNewSelection() override;
  int TakeWindowEvent() override;

  rt::Window& ListWindow() override { return window_; }
  int ListControl() const override { return LIST; }
  // Only the lookup and replacement columns can be sorted, the two orders sort_view knows.
  bool CanOrderBy(int field) const override { return field == LookupField || field == ReplacementField; }
  void OrderBy(int field, bool descending) override;
  void Reload() override;

 private:
  void build_window();
  void rebuild_view();
  void sort_by_tab();
  void take_filter_button();
  void switch_filter(bool on);
  void take_list_key(int keycode);
  bool fetch_selected();
  void start_edit(int column);
  void commit_edit();
  void end_edit();
  void change_entry();
  void dictionary_lookup();
  void delete_entry();
  void apply();
  void show_list();
  void restore_full_list();

  rt::Window window_{"Browse Language File"};
  // The list reads LangFileQueue through these members, so whatever view LangFileQueue holds is
  // what the list shows.
  rt::QueueSource<LangFileEntry> rows_{LangFileQueue,          &LangFileEntry::LOOKUP,
                                       &LangFileEntry::ICON,   &LangFileEntry::LUHOTKEY,
                                       &LangFileEntry::REPLACEMENT, &LangFileEntry::REPHOTKEY};
  fw::WindowResizeClass resizer_;
  fw::ListKit kit_;
  fw::PopupClass popup_;
  std::uint8_t item_to_show_ = 0;
  rt::text<20> Loc_Filter;
  bool filtered_ = false;  // the view is a part of the full copy
  lx::FilterButton filter_button_;
  // Shown in the Records string; set only in Init, from the whole list.
  long records_ = 0;
  ViewOrder order_ = ViewOrder::Lookup;
  bool descending_ = false;
  // Edit in place: the column edited (0: none), its row, and the field's value before the edit.
  int edit_column_ = 0;
  int edit_row_ = 0;
  std::string before_edit_;
};

void LangFileBrowse::build_window() {
  rt::Window& w = window_;
  w.set(rt::PROP::MdiChild, 1);
  w.set(rt::PROP::Hlp, "~Editing_Language_Files");
  // Opened wide enough for every text: the resizer keeps that as the smallest size.
  w.set(rt::PROP::Width, 400);
  w.set(rt::PROP::Height, 200);
  w.set(rt::PROP::MinWidth, 315);
  w.set(rt::PROP::MinHeight, 192);
  rt::SETPOSITION(w, w.add(rt::CREATE::option, "&Display", rt::USE(item_to_show_)), 4, 2, 100, 152);
  for (const ItemRadio& r : item_radios) {
    const int radio = w.add(rt::CREATE::radio, r.text, ITEMTOSHOW);
    // Radios are placed by their distance from RADIO_ALL, 12 units apart: RADIO_ALL at y 12,
    // RADIO_ALL + 2 at y 36.
    rt::SETPOSITION(w, radio, 8, 12 + 12 * (radio - RADIO_ALL), 94, 10);
    w[radio].set(rt::PROP::Icon, r.icon);
    w[radio].set(rt::PROP::RadioValue, std::to_string(r.value));
  }
  rt::SETPOSITION(w, w.add(rt::CREATE::button, "&Filter Off"), 4, 158, 56, 14);
  w[FILTERBTN].set(rt::PROP::Icon, "~FilterOff.ico");
  rt::SETPOSITION(w, w.add(rt::CREATE::prompt, "Records:"), 64, 161, 36, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::sstring, "@n12", rt::USE(records_)), 100, 161, 50, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::sheet), 108, 2, 288, 152);
  w.add(rt::CREATE::tab, "List by Lookup &Value", SORTORDER);
  w.add(rt::CREATE::tab, "List by &Replacement Value", SORTORDER);
  rt::SETPOSITION(w, w.add(rt::CREATE::list), 112, 18, 280, 132);
  w[LIST].set(rt::PROP::Format, ListFormat);
  w[LIST].set_source(&rows_);
  for (std::size_t i = 0; i < lx::entry_type_icons.size(); ++i)
    w[LIST].set(rt::PROP::IconList, lx::entry_type_icons[i].icon, static_cast<int>(i) + 1);
  // Double-click, Enter and right double-click on the list arrive as AlertKey field events, which
  // take_list_key handles.
  for (int key : {rt::KEY::MouseLeft2, rt::KEY::Enter, rt::KEY::MouseRight2}) w.ALERT(key, LIST);
  // The hidden entry used for editing in place. Enter and Escape in it are alert keys, so
  // TakeFieldEvent can accept or drop the edit.
  w.add(rt::CREATE::entry, "@s255");
  w.HIDE(EDITINPLACESTRING);
  w.ALERT(rt::KEY::Enter, EDITINPLACESTRING);
  w.ALERT(rt::KEY::Esc, EDITINPLACESTRING);
  int x = 4;
  for (const ButtonText& b : buttons) {
    rt::SETPOSITION(w, w.add(rt::CREATE::button, b.text), x, 180, b.width, 14);
    if (*b.tip) w[b.feq].set(rt::PROP::Tip, b.tip);
    // With these widths the buttons start at x 4, 83, 154, 203, 240, 281, 322 and 357; Help ends
    // at 389, inside the 400 wide window.
    x += b.width + 3;
  }
  // Apply stays disabled until TakeEvent sees G:LangFileChanged.
  w.DISABLE(APPLYBUTTON);
}

int LangFileBrowse::Init() {
  StartWindow();
  // A second browse would take the first one's filtered view for the whole file.
  if (!G::LangFileLoaded || G::LangBrowseOpen) {
    G::LangBrowseStarting = 0;
    lx::post_flags_changed();
    return fw::Level::Notify;
  }
  item_to_show_ = 0;
  // The copy is taken before anything can filter, so it holds the whole list.
  keep_full_copy();
  filtered_ = false;
  build_window();
  filter_button_.Init(window_, FILTERBTN, lx::GlobalTranslator);
  OpenWindow();
  G::LangBrowseOpen = 1;
  G::LangBrowseStarting = 0;
  lx::post_flags_changed();
  records_ = static_cast<long>(LangFileQueue.RECORDS());
  window_.DISPLAY(RECORDSINQUEUE);
  resizer_.Init(window_);
  AddItem(resizer_);
  kit_.Init(*this, INIMgr, Procedure());
  AddItem(kit_);
  popup_.Init(&lx::GlobalTranslator);
  popup_.AddItem("Change", CHANGEBUTTON);
  popup_.AddItem("Delete", DELETEBUTTON);
  popup_.AddSeparator();
  popup_.AddItem("Dictionary Lookup", DICTIONARYBUTTON);
  popup_.AddSeparator();
  popup_.AddItem("Apply Changes", APPLYBUTTON);
  SetAlerts();
  FetchPlace();
  return fw::Level::Benign;
}

int LangFileBrowse::Kill() {
  // Only an opened window has a copy to restore. After CloseWindow has restored it, a second call
  // finds filtered_ false and rebuilds nothing.
  if (Opened) restore_full_list();
  return lx::ProcedureWindow::Kill();
}

// The whole list again in LangFileQueue, with every change mirrored into it; the copy goes.
// The browse counts as closed from here on, so that a save never reads the copy once it is gone.
void LangFileBrowse::restore_full_list() {
  if (filtered_) {
    item_to_show_ = 0;
    Loc_Filter = "";
    rebuild_view();
  }
  SavedLangFileQueue.FREE();
  G::LangBrowseOpen = 0;
  lx::post_flags_changed();
}

int LangFileBrowse::TakeEvent() {
  const int level = lx::ProcedureWindow::TakeEvent();
  // Events that come after the window has closed skip the button updates.
  if (!window_.is_open()) return level;
  // Apply is only enabled here, never disabled; apply() disables it after writing.
  if (G::LangFileChanged) window_.ENABLE(APPLYBUTTON);
  // The dictionary buttons follow G:DictFileOpen on every event, so assigning or closing a
  // dictionary while the browse runs shows at once.
  if (G::DictFileOpen)
    window_.ENABLE(DICTIONARYBUTTON, AUTODICTBUTTON);
  else
    window_.DISABLE(DICTIONARYBUTTON, AUTODICTBUTTON);
  return level;
}

int LangFileBrowse::TakeWindowEvent() {
  switch (rt::event()) {
    case rt::EVENT::OpenWindow:
      rt::SELECT(LIST, 1);
      break;
    case rt::EVENT::CloseWindow:
      restore_full_list();
      break;
  }
  return lx::ProcedureWindow::TakeWindowEvent();
}

int LangFileBrowse::TakeAccepted() {
  const int field = rt::FIELD();
  // Accepting the edit-in-place entry stores it. Any other accepted control first drops an open
  // edit without storing it.
  if (field == EDITINPLACESTRING) {
    commit_edit();
    return lx::ProcedureWindow::TakeAccepted();
  }
  end_edit();
  switch (field) {
    case ITEMTOSHOW:
      rebuild_view();
      break;
    case FILTERBTN:
      take_filter_button();
      break;
    case DICTIONARYBUTTON:
      dictionary_lookup();
      break;
    case AUTODICTBUTTON:
      SyncDictionary();
      // SyncDictionary and AutoEdit change LangFileQueue, so the list is redrawn afterwards with
      // its selection kept in range.
      show_list();
      break;
    case AUTOEDITBUTTON:
      AutoEdit();
      show_list();
      break;
    case APPLYBUTTON:
      apply();
      break;
    case CHANGEBUTTON:
      change_entry();
      break;
    case DELETEBUTTON:
      delete_entry();
      break;
    case CANCELBUTTON:
      rt::POST(rt::EVENT::CloseWindow);
      break;
    case HELPBUTTON:
      rt::HELP();
      break;
  }
  return lx::ProcedureWindow::TakeAccepted();
}

int LangFileBrowse::TakeNewSelection() {
  if (rt::FIELD() == SORTORDER) {
    end_edit();
    sort_by_tab();
  } else if (rt::FIELD() == LIST) {
    end_edit();
  }
  return lx::ProcedureWindow::TakeNewSelection();
}

int LangFileBrowse::TakeFieldEvent() {
  if (rt::event() == rt::EVENT::AlertKey) {
    if (rt::FIELD() == LIST) take_list_key(rt::KEYCODE());
    if (rt::FIELD() == EDITINPLACESTRING && rt::KEYCODE() == rt::KEY::Enter)
      rt::POST(rt::EVENT::Accepted, EDITINPLACESTRING);
    if (rt::FIELD() == EDITINPLACESTRING && rt::KEYCODE() == rt::KEY::Esc) {
      end_edit();  // Escape ends the edit without keeping it
      rt::SELECT(LIST);
    }
  }
  return lx::ProcedureWindow::TakeFieldEvent();
}

// The view from the full copy for the item and the filter: rebuilt whenever either is set,
// and once more to show everything when both were cleared.
void LangFileBrowse::rebuild_view() {
  if (item_to_show_ != 0 || !Loc_Filter.blank()) {
    lxta::rebuild_view(item_to_show_, Loc_Filter.clipped());
    filtered_ = true;
  } else if (filtered_) {
    lxta::rebuild_view(0, {});
    filtered_ = false;
  } else {
    return;
  }
  // A rebuilt view comes back in the browse's current order and direction.
  sort_view(order_, descending_);
  rt::SELECT(LIST, 1);
  show_list();
}

void LangFileBrowse::sort_by_tab() {
  // A tab change resets the order to ascending and tells the list kit, so the column header marks
  // the same order.
  const bool replacement = window_[SORTORDER].get_number(rt::PROP::Selected) == REPLACEMENTTAB;
  order_ = replacement ? ViewOrder::Replacement : ViewOrder::Lookup;
  descending_ = false;
  kit_.SortedBy(replacement ? ReplacementColumn : LookupColumn, false);
  sort_view(order_, descending_);
  show_list();
}

void LangFileBrowse::OrderBy(int field, bool descending) {
  order_ = field == ReplacementField ? ViewOrder::Replacement : ViewOrder::Lookup;
  // Field 0 clears the column sort and gives an ascending lookup order.
  descending_ = field != 0 && descending;
  // The tab is moved to match the column chosen in the list.
  window_[SORTORDER].set(rt::PROP::Selected, order_ == ViewOrder::Replacement ? REPLACEMENTTAB : LOOKUPTAB);
  sort_view(order_, descending_);
}

void LangFileBrowse::Reload() { show_list(); }

void LangFileBrowse::show_list() {
  const long rows = static_cast<long>(LangFileQueue.RECORDS());
  rt::Control& list = window_[LIST];
  // When the list has shrunk, for example to 10 rows with row 25 selected, the selection moves to
  // row 10; an empty list sets it to 0.
  if (list.get_number(rt::PROP::Selected) > rows) list.set(rt::PROP::Selected, rows);
  window_.changed(LIST);
}

void LangFileBrowse::take_filter_button() {
  // Reads the window's controls into their variables before the filter is looked at.
  Update();
  if (filter_button_.On()) {
    switch_filter(false);
  } else {
    lx::UT::FilterWindow(rt::USE(Loc_Filter), INIMgr);
    if (!Loc_Filter.blank()) {
      switch_filter(true);
      // A filter that matches nothing is reported and switched off again, rather than leaving an
      // empty view.
      if (LangFileQueue.RECORDS() == 0) {
        lx::LXTrn.MESSAGE(rt::CLIP(lx::LXTrn.TRANSLATEWITHPARAMETERS("No Records match: %1", Loc_Filter.clipped())),
                          lx::GlobalTranslator.TranslateString("No Records"), rt::ICON::Exclamation);
        switch_filter(false);
      }
    }
  }
  rt::SELECT(LIST);
}

void LangFileBrowse::switch_filter(bool on) {
  if (!on) Loc_Filter = "";
  filter_button_.Switch(on);
  rebuild_view();
}

void LangFileBrowse::take_list_key(int keycode) {
  switch (keycode) {
    case rt::KEY::MouseLeft2:
    case rt::KEY::Enter: {
      // MouseDownField gives the column under the mouse. From ReplacementColumn on, the cell is
      // edited in place; left of it, the change form opens.
      const int column = static_cast<int>(window_[LIST].get_number(rt::PROP::MouseDownField));
      if (column >= ReplacementColumn)
        start_edit(column);
      else
        change_entry();
      break;
    }
    case rt::KEY::MouseRight2:
      popup_.Ask();
      break;
  }
}

// The selected entry into the LangFileQueue buffer; false when no row is selected.
bool LangFileBrowse::fetch_selected() { return LangFileQueue.GET(static_cast<std::size_t>(rt::CHOICE(LIST))); }

void LangFileBrowse::start_edit(int column) {
  // An edit still open is dropped before a new one starts.
  end_edit();
  if (!fetch_selected()) return;
  edit_column_ = column;
  edit_row_ = static_cast<int>(LangFileQueue.POINTER());
  rt::Control& list = window_[LIST];
  rt::Control& entry = window_[EDITINPLACESTRING];
  const rt::ListView view(list);
  // The entry takes the column's picture, so a hot-key cell holds one character (@s1).
  entry.set(rt::PROP::Text, view.picture(column));
  if (column == ReplacementColumn) {
    // The entry is bound to the LangFileQueue buffer field, so what is typed lands in the buffer,
    // where commit_edit stores it from.
    entry.use(rt::USE(LangFileQueue.REPLACEMENT));
    before_edit_ = LangFileQueue.REPLACEMENT.str();
  } else {
    entry.use(rt::USE(LangFileQueue.REPHOTKEY));
    before_edit_ = LangFileQueue.REPHOTKEY.str();
  }
  const rt::CellRect cell = view.cell_rect(edit_row_, column);
  rt::SETPOSITION(window_, EDITINPLACESTRING, cell.x, cell.y, cell.width, cell.height);
  list.set(rt::PROP::Edit, EDITINPLACESTRING, column);
  window_.UNHIDE(EDITINPLACESTRING);
  window_.DISPLAY(EDITINPLACESTRING);
  entry.set(rt::PROP::Touched, 1);
  rt::SELECT(EDITINPLACESTRING);
}

void LangFileBrowse::commit_edit() {
  if (edit_column_ == 0) return;
  // Copies the entry's text into the buffer field it is bound to.
  window_.UPDATE(EDITINPLACESTRING);
  const std::string edited =
      edit_column_ == ReplacementColumn ? LangFileQueue.REPLACEMENT.str() : LangFileQueue.REPHOTKEY.str();
  // Stored at the row the edit began on, whatever was read from the list meanwhile.
  store_translation(static_cast<std::size_t>(edit_row_));
  // Only a real difference marks the file changed. Retyping the same text stores it but leaves
  // G:LangFileChanged alone.
  if (edited != before_edit_) G::LangFileChanged = 1;
  end_edit();
  rt::SELECT(LIST);
  show_list();
}

// The edit control leaves the list cell; what it holds is not stored.
void LangFileBrowse::end_edit() {
  if (edit_column_ == 0) return;
  window_[LIST].set(rt::PROP::Edit, 0L, edit_column_);
  window_.HIDE(EDITINPLACESTRING);
  // Unbinding the entry keeps later typing in it away from LangFileQueue's buffer.
  window_[EDITINPLACESTRING].use(rt::UseVariable());
  edit_column_ = 0;
  edit_row_ = 0;
}

void LangFileBrowse::change_entry() {
  if (!fetch_selected()) return;
  ChangeLangEntry();
  show_list();
}

void LangFileBrowse::dictionary_lookup() {
  if (!G::DictFileOpen || !fetch_selected()) return;
  lx::DictFile& dict = DictFile();
  // DenyNone lets other threads keep the dictionary open too, and IsOpen means this thread already
  // has it open; both count as success.
  rt::OPEN(dict, rt::ReadWrite | rt::DenyNone);
  const int code = rt::ERRORCODE();
  if (code != 0 && code != rt::err::IsOpen) {
    lx::LXTrn.MESSAGE(rt::ERROR(), lx::GlobalTranslator.TranslateString("Dictionary Open Error"), rt::ICON::Hand);
    return;
  }
  // The suite keeps language codes in lower case, as the dictionary synchronisation writes them.
  dict->LANGUAGE = rt::LOWER(G::SLANGUAGE.clipped());
  dict->LOOKUP = LangFileQueue.LOOKUP;
  // Looked up by LOOKUPKEY from the language code and lookup text just set in the record buffer.
  rt::GET(dict, dict.key("LOOKUPKEY"));
  const bool found = rt::ERRORCODE() == 0;
  if (found) {
    LangFileQueue.REPLACEMENT = dict->REPLACEMENT;
    LangFileQueue.REPHOTKEY = dict->REPHOTKEY;
  }
  if (code == 0) rt::CLOSE(dict);  // left open when this thread had it open already
  if (!found) {
    rt::MESSAGE("Entry not found in dictionary", "Not Found!", rt::ICON::Hand);
    return;
  }
  G::LangFileChanged = 1;
  // Stored at the row fetched above, which holds the translation copied from the dictionary.
  store_translation(LangFileQueue.POINTER());
  show_list();
}

void LangFileBrowse::delete_entry() {
  if (!fetch_selected()) return;
  // No is the default button, so pressing Enter keeps the entry.
  if (rt::MESSAGE("Delete: Are you sure?", "Confirmation Required", rt::ICON::Hand, rt::BUTTON::YES + rt::BUTTON::NO,
                  rt::BUTTON::NO) != rt::BUTTON::YES)
    return;
  LangFileQueue.DELETE();
  G::LangFileChanged = 1;
  remove_from_full_copy();
  show_list();
}

void LangFileBrowse::apply() {
  // Apply always writes the whole list: the item radio goes back to all, and the filter text is
  // cleared.
  item_to_show_ = 0;
  window_.DISPLAY(ITEMTOSHOW);
  // The filter is off once the whole list is shown again, and the button says so.
  if (filter_button_.On()) {
    switch_filter(false);
  } else {
    Loc_Filter = "";
    rebuild_view();
  }
  // The view has been rebuilt to the whole list first, so WriteLangFile sees every entry, not a
  // filtered part.
  WriteLangFile();
  window_.DISABLE(APPLYBUTTON);
}

}  // namespace

void EditLangFile() { LangFileBrowse().Run(); }

}  // namespace lxta
