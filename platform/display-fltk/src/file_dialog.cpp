// The file dialog: a folder's files shown through the filter chosen, a name typed or picked. What
// the user types is kept as typed; Enter on a folder's name opens it, on a pattern filters by it.
#include "rt/codepage.h"
#include "rt/letter_case.h"
#include "rt/native_path.h"
#include "rt/programs.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "src/modal_dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <filesystem>

namespace rt {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> patterns_of(std::string_view patterns) {
  std::vector<std::string> out;
  for (std::size_t start = 0; start <= patterns.size();) {
    std::size_t end = patterns.find(';', start);
    if (end == std::string_view::npos) end = patterns.size();
    std::string part(patterns.substr(start, end - start));
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    if (!part.empty()) out.push_back(part);
    start = end + 1;
  }
  return out;
}

bool has_wildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// Pixels at 96 dpi, taken at the screen's resolution.
int px(int at_96) { return scaled(at_96); }

enum class Outcome { Waiting, Chosen, Cancelled };

class FileDialog {
 public:
  explicit FileDialog(const FileRequest& request);
  std::optional<std::string> ask(Fl_Window*& current);

 private:
  bool folders_only() const { return (request_.flags & FileDialogFlag::Directory) != 0; }
  std::string current_patterns() const;
  void go_to(const fs::path& folder);
  void list();
  void take_typed();
  void take_line(bool twice);
  void choose(const fs::path& path);

  static void on_ok(Fl_Widget*, void* data) { static_cast<FileDialog*>(data)->take_typed(); }
  static void on_cancel(Fl_Widget*, void* data) { static_cast<FileDialog*>(data)->outcome_ = Outcome::Cancelled; }
  static void on_line(Fl_Widget*, void* data) {
    static_cast<FileDialog*>(data)->take_line(Fl::event_clicks() > 0);
  }
  static void on_type(Fl_Widget*, void* data) {
    auto* self = static_cast<FileDialog*>(data);
    self->typed_pattern_.clear();
    self->list();
  }
  static void on_up(Fl_Widget*, void* data) {
    auto* self = static_cast<FileDialog*>(data);
    self->go_to(self->folder_.parent_path());
  }

  const FileRequest& request_;
  fs::path folder_;
  std::string typed_pattern_;  // a pattern typed as the name filters until a type is chosen
  std::vector<std::string> type_captions_;
  std::vector<fs::path> lines_;  // the browser's lines, from 1
  Outcome outcome_ = Outcome::Waiting;
  std::string chosen_;
  Fl_Double_Window dialog_;
  Fl_Output* look_in_ = nullptr;
  Fl_Hold_Browser* files_ = nullptr;
  Fl_Input* name_ = nullptr;
  Fl_Choice* types_ = nullptr;
};

FileDialog::FileDialog(const FileRequest& request)
    : request_(request), dialog_(px(480), px(360)) {
  const std::string title = to_utf8(request.title);
  dialog_.copy_label(title.empty() ? (folders_only() ? "Choose a Folder" : "Choose a File") : title.c_str());
  const int m = px(10), row = px(26), label_w = px(90), w = dialog_.w(), h = dialog_.h();
  look_in_ = new Fl_Output(m + label_w, m, w - 2 * m - label_w - px(50), row, "Look in:");
  auto* up = new Fl_Button(w - m - px(44), m, px(44), row, "Up");
  up->callback(on_up, this);
  files_ = new Fl_Hold_Browser(m, 2 * m + row, w - 2 * m, h - 7 * m - 4 * row);
  files_->format_char(0);  // names are shown as they are
  files_->when(FL_WHEN_RELEASE_ALWAYS);  // a second click on the line picked is a double click
  files_->callback(on_line, this);
  name_ = new Fl_Input(m + label_w, h - 3 * m - 3 * row, w - 2 * m - label_w, row,
                       folders_only() ? "Folder:" : "File name:");
  types_ = new Fl_Choice(m + label_w, h - 2 * m - 2 * row, w - 2 * m - label_w, row, "Files of type:");
  // Each type as the program gives it, its patterns added when its description leaves them out.
  for (const auto& [description, patterns] : request.filters) {
    std::string caption;
    for (char c : to_utf8(description)) caption += c == '&' ? std::string("&&") : std::string(1, c);
    if (description.find(patterns) == std::string::npos) caption += " (" + to_utf8(patterns) + ")";
    type_captions_.push_back(caption);
  }
  std::vector<Fl_Menu_Item> items(type_captions_.size() + 1, Fl_Menu_Item{});
  for (std::size_t i = 0; i < type_captions_.size(); ++i) items[i].text = type_captions_[i].c_str();
  types_->copy(items.data());  // as written: "/" opens no submenu
  if (request.filters.empty() || folders_only()) types_->hide();
  types_->value(0);
  types_->callback(on_type, this);
  auto* ok = new Fl_Button(w - 2 * (px(80) + m), h - m - row, px(80), row, "OK");
  ok->shortcut(FL_Enter);
  ok->callback(on_ok, this);
  auto* cancel = new Fl_Button(w - px(80) - m, h - m - row, px(80), row, "Cancel");
  cancel->callback(on_cancel, this);
  dialog_.callback(on_cancel, this);  // Escape and the close box
  dialog_.end();

  // The name proposed: its folder is shown, its name (or pattern) is in the name's box.
  const fs::path proposed(native_path(request.name));
  std::error_code ec;
  const fs::path start = proposed.has_parent_path() ? proposed.parent_path() : fs::path(".");
  folder_ = fs::absolute(fs::is_directory(start, ec) ? start : fs::path("."), ec).lexically_normal();
  const std::string name = proposed.filename().string();
  if (has_wildcard(name)) typed_pattern_ = from_utf8(name);
  name_->value(name.c_str());
  go_to(folder_);
}

std::string FileDialog::current_patterns() const {
  if (!typed_pattern_.empty()) return typed_pattern_;
  const int type = std::max(0, types_->value());
  return type < static_cast<int>(request_.filters.size()) ? request_.filters[type].second : std::string("*");
}

void FileDialog::go_to(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fl_beep();
    return;
  }
  folder_ = folder.lexically_normal();
  if (folder_.has_relative_path() && folder_.filename().empty()) folder_ = folder_.parent_path();  // no "/" at its end
  look_in_->value(folder_.string().c_str());
  list();
}

// Folders first, then the files the patterns find (whatever their letter case, by the ANSI code
// page's rule, as Windows does), each part in the order of their names.
void FileDialog::list() {
  std::vector<fs::path> folders, files;
  const std::string patterns = current_patterns();
  std::error_code ec;
  for (fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.front() == '.') continue;
    std::error_code kind;
    if (it->is_directory(kind)) folders.push_back(it->path());
    else if (!folders_only() && file_name_matches(from_utf8(name), patterns)) files.push_back(it->path());
  }
  const auto by_name = [](const fs::path& a, const fs::path& b) {
    return compare_ignoring_ansi_case(a.filename().string(), b.filename().string()) < 0;
  };
  std::sort(folders.begin(), folders.end(), by_name);
  std::sort(files.begin(), files.end(), by_name);
  files_->clear();
  lines_.clear();
  for (const fs::path& f : folders) {
    files_->add((f.filename().string() + "/").c_str());
    lines_.push_back(f);
  }
  for (const fs::path& f : files) {
    files_->add(f.filename().string().c_str());
    lines_.push_back(f);
  }
}

// OK or Enter: the name typed, else the line picked. Typing goes on in the name's box (Enter gave
// the focus to the OK button).
void FileDialog::take_typed() {
  name_->take_focus();
  const std::string typed = name_->value();
  if (typed.empty()) {
    if (files_->value() > 0) return take_line(true);
    if (folders_only()) choose(folder_);
    return;
  }
  const fs::path path = fs::path(typed).is_absolute() ? fs::path(typed) : folder_ / typed;
  std::error_code ec;
  if (has_wildcard(path.filename().string())) {
    typed_pattern_ = from_utf8(path.filename().string());
    go_to(path.parent_path());
    return;
  }
  if (fs::is_directory(path, ec)) {
    if (folders_only()) return choose(path);
    name_->value("");
    return go_to(path);
  }
  if (!fs::is_directory(path.parent_path(), ec)) {
    fl_beep();  // no such folder
    return;
  }
  choose(path);
}

void FileDialog::take_line(bool twice) {
  const int line = files_->value();
  if (line < 1 || line > static_cast<int>(lines_.size())) return;
  const fs::path& picked = lines_[line - 1];
  std::error_code ec;
  if (fs::is_directory(picked, ec)) {
    if (twice) go_to(picked);
    return;
  }
  name_->value(picked.filename().string().c_str());
  if (twice) choose(picked);
}

void FileDialog::choose(const fs::path& path) {
  chosen_ = path.lexically_normal().string();
  outcome_ = Outcome::Chosen;
}

std::optional<std::string> FileDialog::ask(Fl_Window*& current) {
  centre_on_work_area(dialog_);
  run_modal(dialog_, [this] { return outcome_ != Outcome::Waiting; }, "FILEDIALOG \"" + request_.title + "\"",
            current, [this] {
              name_->take_focus();
              name_->position(name_->size(), 0);  // the whole name selected: typing replaces it
            });
  if (outcome_ != Outcome::Chosen) return std::nullopt;
  return held_name(chosen_.c_str(), current);
}

}  // namespace

bool file_name_matches(std::string_view ansi_name, std::string_view patterns) {
  for (const std::string& pattern : patterns_of(patterns))
    if (matches_mask(pattern, ansi_name)) return true;
  return false;
}

std::optional<std::string> run_file_dialog(const FileRequest& request, Fl_Window*& current) {
  Fl_Group::current(nullptr);
  FileDialog dialog(request);
  return dialog.ask(current);
}

}  // namespace rt
