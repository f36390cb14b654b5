// The browse-list kit: a click on a column header sorts the browse by that
// column's field (again: the other way), the browse's ranges staying in force;
// the list's format (column widths) and sort are kept in the program's INI
// file under the procedure's section; the list can be exported to CSV or HTML.
// Keys: Alt+M the kit's menu, Alt+F11 export to CSV, Alt+F12 export to HTML,
// Alt+R the list's own format and sort back.
#pragma once

#include <string>
#include <string_view>

#include "fw/window_manager.h"

namespace fw {

class BrowseClass;
class INIClass;

class ListKit : public WindowComponent {
 public:
  // Restores the saved format and sort at once; entry is the INI key ("?List", "?Browse:1").
  void Init(BrowseClass& browse, INIClass& ini, std::string section, std::string entry = "?List");
  void Kill() override;
  void SetAlerts() override;
  int TakeEvent() override;

  // Sorts by the field shown in a column (1-based); the same column again reverses the order.
  void SortByColumn(int column);
  int SortColumn() const { return sort_column_; }
  bool SortDescending() const { return descending_; }
  // The list's original format and sort, as the program declared them.
  void RestoreDefault();
  void Save();
  // The rows as shown, with the column headers first. False when the file cannot be written.
  bool ExportCsv(const std::string& path);
  bool ExportHtml(const std::string& path);

 private:
  void restore();
  void sort_by(int column, bool descending);
  void export_chosen(bool html);
  void take_menu();
  std::string sort_key() const { return entry_ + " Sort"; }

  BrowseClass* browse_ = nullptr;
  INIClass* ini_ = nullptr;
  std::string section_;
  std::string entry_;
  std::string default_format_;
  int sort_column_ = 0;
  bool descending_ = false;
};

// CSV: fields separated by commas, a field with a comma, quote or line break in
// quotes with its quotes doubled; HTML: a table with the texts escaped.
std::string csv_line(const std::vector<std::string>& fields);
std::string html_escape(std::string_view text);

}  // namespace fw
