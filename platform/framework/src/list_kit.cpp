/*
 * Adds to a list column sorting by header clicks, export to CSV or HTML, and a return to its first
 * format, and keeps format and sort in an INI section. Everything reaches the list through
 * KitList, and BrowseList adapts a BrowseClass to that interface. Init records the format the list
 * starts with, then restore applies the saved format and sort; Kill writes them back through Save.
 * SetAlerts has to run so that TakeEvent receives the click and the Alt keys it handles.
 */
#include "fw/list_kit.h"

#include <sstream>

#include "fw/browse_class.h"
#include "fw/file_manager.h"
#include "fw/ini_class.h"
#include "rt/accept.h"
#include "rt/codepage.h"
#include "rt/layout.h"
#include "rt/list_control.h"
#include "rt/list_format.h"
#include "rt/message.h"
#include "rt/number_text.h"
#include "rt/paths.h"

namespace fw {

namespace {

rt::Control& list_of(KitList& list) { return list.ListWindow()[list.ListControl()]; }

// A saved format is used only when it parses and has as many columns as the list, so a format from
// a list with other columns is passed over.
bool format_readable(const std::string& format, int columns) {
  try {
    return static_cast<int>(rt::parse_list_format(format).columns.size()) == columns;
  } catch (const rt::ListFormatError&) {
    return false;
  }
}

// The first row holds the headers and the rows after it the cells; the view counts rows and
// columns from 1.
std::vector<std::vector<std::string>> shown_table(rt::Control& list) {
  const rt::ListView view(list);
  std::vector<std::vector<std::string>> table(1);
  for (int c = 1; c <= view.columns(); ++c) table[0].push_back(view.header(c));
  for (int r = 1; r <= view.rows(); ++r) {
    table.emplace_back();
    for (int c = 1; c <= view.columns(); ++c) table.back().push_back(view.cell(r, c));
  }
  return table;
}

}  // namespace

// Only a field with a comma, quote, CR or LF is quoted: the fields a and say "hi" give a,"say
// ""hi""".
std::string csv_line(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    const std::string& f = fields[i];
    if (f.find_first_of(",\"\r\n") == std::string::npos) {
      line += f;
      continue;
    }
    line += '"';
    for (char c : f) {
      if (c == '"') line += '"';  // a quote inside a quoted field is doubled
      line += c;
    }
    line += '"';
  }
  return line;
}

// Each character is replaced on its own, so an "&" already in the text becomes "&amp;" and is not
// read as an entity.
std::string html_escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A browse as the kit's list: only a field of the record can order the view.
class ListKit::BrowseList : public KitList {
 public:
  explicit BrowseList(BrowseClass& browse) : browse_(browse) {}
  rt::Window& ListWindow() override { return *browse_.Window().Win; }
  int ListControl() const override { return browse_.ListControl(); }
  // Field 0 and fields past the browse's count are refused, as is a primary file without a layout.
  bool CanOrderBy(int field) const override {
    if (field < 1 || field > browse_.FieldCount()) return false;
    const rt::Layout* layout = browse_.Primary().RecordLayout();
    return layout && layout->field_index(browse_.FieldName(field)) >= 0;
  }
  void OrderBy(int field, bool descending) override {
    // Field 0 clears the ordering by passing an empty field name.
    browse_.SetOrderByField(field == 0 ? std::string() : browse_.FieldName(field), descending);
  }
  void Reload() override { browse_.ResetQueue(); }

 private:
  BrowseClass& browse_;
};

ListKit::ListKit() = default;
ListKit::~ListKit() = default;

void ListKit::Init(BrowseClass& browse, INIClass& ini, std::string section, std::string entry) {
  // The kit owns the adaptor, so it lives as long as the kit does.
  browse_list_ = std::make_unique<BrowseList>(browse);
  Init(*browse_list_, ini, std::move(section), std::move(entry));
}

void ListKit::Init(KitList& list, INIClass& ini, std::string section, std::string entry) {
  list_ = &list;
  ini_ = &ini;
  section_ = std::move(section);
  entry_ = std::move(entry);
  // Taken before restore can change it, so RestoreDefault can put it back.
  default_format_ = list_of(list).get(rt::PROP::Format);
  sort_column_ = 0;
  descending_ = false;
  restore();
}

void ListKit::restore() {
  rt::Control& list = list_of(*list_);
  const int columns = rt::ListView(list).columns();
  if (auto format = ini_->TryFetch(section_, entry_); format && format_readable(*format, columns))
    list.set(rt::PROP::Format, *format);
  // The sort is stored as a column and a letter: "2 D" sorts column 2 descending and "2 A"
  // ascending, and a column outside the list is ignored.
  const std::string sort = ini_->Fetch(section_, sort_key());
  const int column = rt::integer_from_text<int>(sort);
  if (column >= 1 && column <= columns) sort_by(column, sort.find('D') != std::string::npos);
}

void ListKit::Kill() {
  if (list_) Save();
}

void ListKit::Save() {
  ini_->Update(section_, entry_, list_of(*list_).get(rt::PROP::Format));
  ini_->Update(section_, sort_key(),
               sort_column_ == 0 ? std::string() : std::to_string(sort_column_) + (descending_ ? " D" : " A"));
}

void ListKit::SetAlerts() {
  rt::Window& w = list_->ListWindow();
  for (int key : {rt::KEY::AltF11, rt::KEY::AltF12, rt::KEY::AltR, rt::KEY::AltM}) w.ALERT(key);
  // The mouse alert is set on the list control alone.
  w.ALERT(rt::KEY::MouseLeft, list_->ListControl());
}

// The column must exist in the format, since at throws otherwise; state changes only when the list
// can order by that column's field, and reloading is left to the caller.
void ListKit::sort_by(int column, bool descending) {
  const rt::ListView view(list_of(*list_));
  const int field = view.format().columns.at(column - 1).field;
  if (!list_->CanOrderBy(field)) return;
  sort_column_ = column;
  descending_ = descending;
  list_->OrderBy(field, descending);
}

void ListKit::SortByColumn(int column) {
  const rt::ListView view(list_of(*list_));
  if (column < 1 || column > view.columns()) return;
  // Only a second click on a column already sorted ascending sorts it descending; any other click
  // sorts ascending, so clicking column 2 three times gives descending, then ascending.
  sort_by(column, column == sort_column_ && !descending_);
  list_->Reload();
}

// Records a sort made elsewhere without reordering the list.
void ListKit::SortedBy(int column, bool descending) {
  sort_column_ = column;
  descending_ = descending;
}

void ListKit::RestoreDefault() {
  list_of(*list_).set(rt::PROP::Format, default_format_);
  sort_column_ = 0;
  descending_ = false;
  list_->OrderBy(0, false);
  list_->Reload();
}

// The whole text is built in memory and then written beside the target and renamed over it.
bool ListKit::ExportCsv(const std::string& path) {
  std::ostringstream out;
  for (const auto& row : shown_table(list_of(*list_))) out << csv_line(row) << "\r\n";
  return rt::write_beside_and_rename(rt::native_path(path), out.str());
}

bool ListKit::ExportHtml(const std::string& path) {
  const auto table = shown_table(list_of(*list_));
  std::ostringstream out;
  // The texts are bytes of the process's ANSI code page, so the page declares that one.
  out << "<!DOCTYPE html>\n<html><head><meta charset=\"windows-" << rt::ansi_code_page() << "\"><title>"
      << html_escape(list_->ListWindow().get(rt::PROP::Text)) << "</title></head><body>\n<table border=\"1\">\n";
  for (std::size_t r = 0; r < table.size(); ++r) {
    out << "<tr>";
    for (const std::string& cell : table[r]) out << (r == 0 ? "<th>" : "<td>") << html_escape(cell) << (r == 0 ? "</th>" : "</td>");
    out << "</tr>\n";
  }
  out << "</table>\n</body></html>\n";
  return rt::write_beside_and_rename(rt::native_path(path), out.str());
}

void ListKit::export_chosen(bool html) {
  // The dialog may replace the proposed name with the path chosen; a cancelled dialog ends
  // quietly.
  std::string name = html ? "list.html" : "list.csv";
  const char* filter = html ? "HTML files|*.html|All files|*.*" : "CSV files|*.csv|All files|*.*";
  if (!rt::FILEDIALOG("Export the List", name, filter, rt::FileDialogFlag::Save | rt::FileDialogFlag::KeepDir)) return;
  const bool written = html ? ExportHtml(name) : ExportCsv(name);
  if (!written) rt::MESSAGE("The list could not be written to " + name + ".", "Export", rt::ICON::Exclamation);
}

void ListKit::take_menu() {
  // The separator takes no number, so the restore item is the third.
  switch (rt::POPUP("Export to &CSV|Export to &HTML|-|&Restore the List")) {
    case 1: export_chosen(false); break;
    case 2: export_chosen(true); break;
    case 3: RestoreDefault(); break;
    default: break;
  }
}

int ListKit::TakeEvent() {
  if (!list_ || rt::event() != rt::EVENT::AlertKey) return Level::Benign;
  const int key = rt::KEYCODE();
  rt::Control& list = list_of(*list_);
  if (key == rt::KEY::MouseLeft && rt::FIELD() == list_->ListControl()) {
    // A press on a data row is left to the list; only the header row, row 0, sorts.
    if (list.get_number(rt::PROP::MouseDownRow) != 0) return Level::Benign;
    SortByColumn(static_cast<int>(list.get_number(rt::PROP::MouseDownField)));
    return Level::Notify;
  }
  switch (key) {
    case rt::KEY::AltM: take_menu(); break;
    case rt::KEY::AltF11: export_chosen(false); break;
    case rt::KEY::AltF12: export_chosen(true); break;
    case rt::KEY::AltR: RestoreDefault(); break;
    default: return Level::Benign;
  }
  return Level::Notify;
}

}  // namespace fw
