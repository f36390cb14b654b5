// The file dialog: a folder's files shown through the filter chosen, a name typed or picked. What
// the user types is kept as typed; Enter on a folder's name opens it, on a pattern filters by it.
// The list is used from the keyboard as well: a name selected there is the name, Enter on a
// folder opens it, on a file takes it.
#include "rt/codepage.h"
#include "rt/letter_case.h"
#include "rt/native_path.h"
#include "rt/programs.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "src/modal_dialogs.h"
#include "src/scaled_widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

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

// The folder's names as a desktop's file list takes keys: the arrow and page keys, Home and End
// move the selection, a character typed goes to the next name starting with it, and each move is
// told; Enter is told too. The focused list frames its selected name (else its first) in dots.
class FileList : public Fl_Hold_Browser {
 public:
  FileList(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {}
  std::function<void()> on_move;
  std::function<void()> on_enter;

 protected:
  int handle(int event) override;
  void draw() override;

 private:
  std::optional<int> line_for_key(int key) const;
  int line_starting_with(std::string_view typed) const;
  void select_line(int line);
  int line_height() const { return size() > 0 ? item_height(find_line(1)) : textsize(); }
};

std::optional<int> FileList::line_for_key(int key) const {
  int X = 0, Y = 0, W = 0, H = 0;
  bbox(X, Y, W, H);
  const int page = std::max(1, H / std::max(1, line_height()) - 1);
  switch (key) {
    case FL_Up: return value() - 1;
    case FL_Down: return value() + 1;
    case FL_Page_Up: return value() - page;
    case FL_Page_Down: return value() + page;
    case FL_Home: return 1;
    case FL_End: return size();
    default: return std::nullopt;
  }
}

// After the selected line, round to it: letters compared as the ANSI code page's rule does.
int FileList::line_starting_with(std::string_view typed) const {
  const std::string wanted = from_utf8(typed);
  for (int step = 1; step <= size(); ++step) {
    const int line = (value() + step - 1) % size() + 1;
    const std::string name = from_utf8(text(line));
    if (equal_ignoring_ansi_case(std::string_view(name).substr(0, wanted.size()), wanted)) return line;
  }
  return 0;
}

void FileList::select_line(int line) {
  if (size() == 0) return;
  line = std::clamp(line, 1, size());
  if (line != value()) {
    value(line);
    make_visible(line);
    if (on_move) on_move();
  }
}

int FileList::handle(int event) {
  if (event != FL_KEYBOARD || (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META))) return Fl_Hold_Browser::handle(event);
  const int key = Fl::event_key();
  if (key == FL_Enter || key == FL_KP_Enter) {
    if (on_enter) on_enter();
    return 1;
  }
  if (const std::optional<int> line = line_for_key(key)) {
    select_line(*line);
    return 1;
  }
  const std::string_view typed(Fl::event_text(), static_cast<std::size_t>(Fl::event_length()));
  if (!typed.empty() && static_cast<unsigned char>(typed.front()) > ' ' && typed.front() != 0x7F) {
    if (const int line = line_starting_with(typed)) select_line(line);
    return 1;
  }
  return Fl_Hold_Browser::handle(event);
}

void FileList::draw() {
  Fl_Hold_Browser::draw();
  if (Fl::focus() != this || !Fl::visible_focus()) return;
  int X = 0, Y = 0, W = 0, H = 0;
  bbox(X, Y, W, H);
  const int line = std::max(1, value());
  fl_push_clip(X, Y, W, H);
  fl_color(value() > 0 ? fl_contrast(FL_FOREGROUND_COLOR, selection_color()) : FL_FOREGROUND_COLOR);
  fl_line_style(FL_DOT);
  // Inside the line's box, where the selection's colour is drawn.
  if (size() > 0) fl_rect(X + 1, Y - position() + (line - 1) * line_height() + 1, W - 2, line_height() - 2);
  else fl_rect(X + 1, Y + 1, W - 2, H - 2);
  fl_line_style(0);
  fl_pop_clip();
}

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
  void enter_on_list();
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
  FileList* files_ = nullptr;
  Fl_Input* name_ = nullptr;
  DropChoice* types_ = nullptr;
};

// Each field with its label before it, a gap that grows with the text apart.
FileDialog::FileDialog(const FileRequest& request)
    : request_(request), dialog_(px(480), px(360)) {
  const std::string title = to_utf8(request.title);
  dialog_.copy_label(title.empty() ? (folders_only() ? "Choose a Folder" : "Choose a File") : title.c_str());
  const char* name_label = folders_only() ? "Folder:" : "File name:";
  const char* types_label = "Files of type:";
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  const int m = px(10), row = px(26), gap = px(6), w = dialog_.w(), h = dialog_.h();
  const int field_x = m + static_cast<int>(std::max({fl_width("Look in:"), fl_width(name_label), fl_width(types_label)})) +
                      2 * label_inset + gap;
  const auto label_before = [&](const Fl_Widget& field, const char* text) {
    auto* label = new Fl_Box(m, field.y(), field.x() - gap + label_inset - m, field.h(), text);
    label->align(FL_ALIGN_RIGHT | FL_ALIGN_INSIDE);
  };
  look_in_ = new Fl_Output(field_x, m, w - m - field_x - px(44) - gap, row);
  label_before(*look_in_, "Look in:");
  auto* up = new Fl_Button(w - m - px(44), m, px(44), row, "Up");
  up->callback(on_up, this);
  files_ = new FileList(m, 2 * m + row, w - 2 * m, h - 6 * m - 4 * row);
  files_->format_char(0);  // names are shown as they are
  files_->when(FL_WHEN_RELEASE_ALWAYS);  // a second click on the line picked is a double click
  files_->callback(on_line, this);
  files_->on_move = [this] { take_line(false); };
  files_->on_enter = [this] { enter_on_list(); };
  name_ = new Fl_Input(field_x, h - 3 * m - 3 * row, w - m - field_x, row);
  label_before(*name_, name_label);
  types_ = new DropChoice(field_x, h - 2 * m - 2 * row, w - m - field_x, row);
  if (!request.filters.empty() && !folders_only()) label_before(*types_, types_label);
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

// Enter on the list: the name selected, as a double click on it; else what OK takes.
void FileDialog::enter_on_list() {
  if (files_->value() > 0) take_line(true);
  else take_typed();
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
