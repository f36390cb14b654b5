// The browse-list kit: a click on a column header sorts the browse by that
// column's field (again: the other way), the browse's ranges staying in force;
// a program's own list over a queue is served the same way through KitList;
// the list's format (column widths) and sort are kept in the program's INI
// file under the procedure's section; the list can be exported to CSV or HTML.
// Keys: Alt+M the kit's menu, Alt+F11 export to CSV, Alt+F12 export to HTML,
// Alt+R the list's own format and sort back.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/window_manager.h"

namespace fw {

class BrowseClass;
class INIClass;

// The list a kit serves. A browse is one already (ListKit::Init with the browse); a program
// that shows a queue of its own implements this.
class KitList {
 public:
  virtual ~KitList() = default;
  virtual rt::Window& ListWindow() = 0;
  virtual int ListControl() const = 0;
  // Whether the list's row field `field` (1-based, as its format numbers them) can order it.
  virtual bool CanOrderBy(int field) const = 0;
  // Orders the list by that field, or in its own order for field 0; Reload shows it so.
  virtual void OrderBy(int field, bool descending) = 0;
  virtual void Reload() = 0;
};

class ListKit : public WindowComponent {
 public:
  ListKit();
  ~ListKit() override;
  // Restores the saved format and sort at once; entry is the INI key ("?List", "?Browse:1").
  void Init(BrowseClass& browse, INIClass& ini, std::string section, std::string entry = "?List");
  void Init(KitList& list, INIClass& ini, std::string section, std::string entry = "?List");
  void Kill() override;
  void SetAlerts() override;
  int TakeEvent() override;

  // Sorts by the field shown in a column (1-based); the same column again reverses the order.
  void SortByColumn(int column);
  // A sort the program made itself (a tab of its own): kept as the kit's, so that it is saved
  // and a click on that column reverses it. Column 0: the list's own order.
  void SortedBy(int column, bool descending);
  // The list's format and sort back as the program declared them.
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

  class BrowseList;
  std::unique_ptr<BrowseList> browse_list_;
  KitList* list_ = nullptr;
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
