#include "src/window_view.h"

#include "rt/accept.h"
#include "rt/control_kinds.h"
#include "rt/fltk_display.h"
#include "rt/list_control.h"
#include "src/list_widget.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cerrno>
#include <set>

namespace rt {

namespace {

// The window's measures: pixels at 96 dpi, taken at the screen's resolution (dialog units where
// said so).
namespace measure {
// Until the model's size is applied.
inline int first_w() { return scaled(300); }
inline int first_h() { return scaled(200); }
inline int menu_bar_h() { return scaled(24); }
inline int toolbar_h() { return scaled(30); }
inline int status_bar_h() { return scaled(22); }
// Toolbar buttons: an icon's button, or a text's per character plus padding.
inline int tool_w() { return scaled(26); }
inline int tool_char_w() { return scaled(7); }
inline int tool_padding() { return scaled(12); }
inline int tool_gap() { return scaled(2); }  // between buttons, and above and below them
inline int tool_first_x() { return scaled(4); }
// Status bar zones: a zone is as wide as its text plus padding, at least zone_min_w.
constexpr int max_zones = 16;
inline int zone_min_w() { return scaled(60); }
inline int zone_padding() { return scaled(16); }
inline int zone_inset() { return scaled(2); }
inline int first_zone_min_w() { return scaled(10); }
// A window without a size fits its controls, a margin (dialog units)
// beyond them, and is at least this big; the frame leaves room for children.
constexpr int fit_margin_du = 6;
inline int fit_min_w() { return scaled(120); }
inline int fit_min_h() { return scaled(40); }
inline int frame_fit_min_w() { return scaled(780); }
inline int frame_fit_min_h() { return scaled(460); }
// A window that fills the screen's work area, less this at the bottom, is maximized.
inline int maximized_slack_h() { return scaled(40); }
constexpr Fl_Color mdi_area_colour = 0x80808000;  // FLTK's RGB colours: 0xRRGGBB00
// MDI children: a border round the title bar and the window.
inline int child_border() { return scaled(4); }  // wide enough to take hold of
inline int child_offset() { return scaled(10); }  // the first place in the frame
inline int title_h() { return scaled(22); }
constexpr Fl_Color title_colour = 0x1F4E9A00;
inline int title_font_size() { return scaled(12); }
inline int title_button_w() { return scaled(18); }
inline int title_button_h() { return scaled(16); }
inline int title_button_top() { return scaled(3); }
inline int title_button_gap() { return scaled(2); }
inline int title_kept_in_frame() { return scaled(40); }  // of a child dragged to the right
inline int collapsed_w() { return scaled(180); }
}  // namespace measure

// Runtime key codes: the key, plus 100h Shift, 200h Ctrl, 400h Alt.
int runtime_keycode() {
  const int key = Fl::event_key();
  int code = 0;
  if (key >= 'a' && key <= 'z') code = key - 'a' + 'A';
  else if ((key >= '0' && key <= '9') || key == ' ') code = key;
  else if (key >= FL_F + 1 && key <= FL_F + 12) code = 0x70 + (key - FL_F - 1);
  else if (key == FL_Enter || key == FL_KP_Enter) code = KEY::Enter;
  else return 0;
  const int state = Fl::event_state();
  if (state & FL_SHIFT) code += 0x100;
  if (state & FL_CTRL) code += 0x200;
  if (state & FL_ALT) code += KEY::Alt;
  return code;
}

constexpr int f10_key = 0x79;  // the runtime's key code of F10

// FLTK lights no item of a menu it opens from the keyboard. Once the menu is up (its loop runs the
// timeouts), a Down key lights the first enabled item, so that Enter takes it at once.
void light_first_item(void*) {
  Fl_Window* menu = Fl::grab();
  if (!menu) return;
  Fl::e_keysym = FL_Down;
  menu->handle(FL_KEYBOARD);
}

// A menu of the bar opened from the keyboard; what the user picks in it is carried out.
void pull_down(Fl_Menu_Bar& bar, const Fl_Menu_Item* title) {
  Fl::add_timeout(0.0, light_first_item);
  const Fl_Menu_Item* picked = bar.menu()->pulldown(bar.x(), bar.y(), bar.w(), bar.h(), title, &bar, nullptr, 1);
  Fl::remove_timeout(light_first_item);
  bar.picked(picked);
}

// The menu bar: Alt with a menu's hot key, or F10 for the first menu, opens it with its first
// enabled item lit.
class MenuBar : public Fl_Menu_Bar {
 public:
  MenuBar(int x, int y, int w, int h) : Fl_Menu_Bar(x, y, w, h) {}
  bool open_first_menu() {
    for (const Fl_Menu_Item* m = menu(); visible_r() && m && m->text; m = m->next())
      if (m->submenu() && m->activevisible()) {
        pull_down(*this, m);
        return true;
      }
    return false;
  }

 protected:
  int handle(int event) override {
    if (event == FL_SHORTCUT && visible_r() && menu()) {
      const Fl_Menu_Item* title = menu()->find_shortcut(nullptr, true);
      if (title && title->submenu()) {
        pull_down(*this, title);
        return 1;
      }
    }
    return Fl_Menu_Bar::handle(event);
  }
};

class ModelWindow : public Fl_Double_Window {
 public:
  // A top-level window.
  ModelWindow(WindowView& view, int w, int h) : Fl_Double_Window(w, h), view_(view) {}
  // A window inside the current group (an MDI child inside its frame).
  ModelWindow(WindowView& view, int x, int y, int w, int h) : Fl_Double_Window(x, y, w, h), view_(view) {}
  bool applying = false;

 protected:
  int handle(int event) override {
    const int used = Fl_Double_Window::handle(event);
    if (used || event != FL_SHORTCUT) return used;
    const int code = runtime_keycode();
    if (code != 0 && view_.user_key(code)) return 1;
    return code == f10_key && view_.open_first_menu() ? 1 : 0;
  }
  void resize(int x, int y, int w, int h) override {
    const bool sized = w != this->w() || h != this->h(), moved = x != this->x() || y != this->y();
    Fl_Double_Window::resize(x, y, w, h);
    if (applying) return;
    if (sized) view_.user_resized();
    if (moved) view_.user_moved();
  }

 private:
  WindowView& view_;
};

// The title bar of an MDI child: drags the child, raises it, and holds its
// minimise and close buttons.
class TitleBar : public Fl_Box {
 public:
  TitleBar(WindowView& view, int x, int y, int w, int h) : Fl_Box(x, y, w, h), view_(view) {
    box(FL_FLAT_BOX);
    color(measure::title_colour);
    labelcolor(FL_WHITE);
    labelfont(FL_HELVETICA_BOLD);
    labelsize(measure::title_font_size());
    align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  }

 protected:
  int handle(int event) override {
    Fl_Group& outer = view_.outer();
    switch (event) {
      case FL_PUSH: {
        Fl_Group* area = outer.parent();
        area->insert(outer, area->children());  // to the front
        area->redraw();
        if (Fl::event_clicks() > 0 && view_.resizable()) {
          view_.maximise(!view_.maximised());
          return 1;
        }
        grab_x_ = Fl::event_x() - outer.x();
        grab_y_ = Fl::event_y() - outer.y();
        return 1;
      }
      case FL_DRAG: {
        if (view_.maximised()) return 1;
        Fl_Group* area = outer.parent();
        const int x =
            std::clamp(Fl::event_x() - grab_x_, area->x(), area->x() + area->w() - measure::title_kept_in_frame());
        const int y = std::clamp(Fl::event_y() - grab_y_, area->y(), area->y() + area->h() - measure::title_h());
        outer.position(x, y);
        area->redraw();
        return 1;
      }
      case FL_RELEASE:
        return 1;
      default:
        return Fl_Box::handle(event);
    }
  }

 private:
  WindowView& view_;
  int grab_x_ = 0, grab_y_ = 0;
};

// The frame of an MDI child: its title bar, the buttons at the bar's right end (minimise,
// maximise or restore, close), the window, and a border whose right and bottom edges resize the
// child when its window can be resized.
class ChildFrame : public Fl_Group {
 public:
  enum Part { Title, Minimise, Maximise, Close };
  ChildFrame(WindowView& view, int x, int y, int w, int h) : Fl_Group(x, y, w, h), view_(view) {
    box(FL_UP_BOX);
    resizable(nullptr);
  }
  Fl_Widget& part(Part p) const { return *child(p); }

 protected:
  int handle(int event) override {
    switch (event) {
      case FL_ENTER:
      case FL_MOVE:
        show_cursor(edges_under_mouse());
        break;
      case FL_LEAVE:
        show_cursor(0);
        break;
      case FL_PUSH:
        dragged_ = edges_under_mouse();
        if (dragged_ == 0) break;
        from_x_ = Fl::event_x() - w();
        from_y_ = Fl::event_y() - h();
        return 1;
      case FL_DRAG:
      case FL_RELEASE:  // where the drag ended, also when no motion came between
        if (dragged_ == 0) break;
        view_.user_resizes(dragged_ & right_edge ? Fl::event_x() - from_x_ : w(),
                           dragged_ & bottom_edge ? Fl::event_y() - from_y_ : h());
        if (event == FL_RELEASE) dragged_ = 0;
        return 1;
      default:
        break;
    }
    return Fl_Group::handle(event);
  }

 private:
  static constexpr int right_edge = 1, bottom_edge = 2;
  int edges_under_mouse() const {
    if (!view_.resizable() || view_.maximised() || view_.collapsed()) return 0;
    const int grip = measure::child_border();
    return (Fl::event_x() >= x() + w() - grip ? right_edge : 0) | (Fl::event_y() >= y() + h() - grip ? bottom_edge : 0);
  }
  void show_cursor(int edges) {
    if (window()) window()->cursor(edges == (right_edge | bottom_edge) ? FL_CURSOR_NWSE
                                   : edges == right_edge                ? FL_CURSOR_WE
                                   : edges == bottom_edge               ? FL_CURSOR_NS
                                                                        : FL_CURSOR_DEFAULT);
  }

  WindowView& view_;
  int dragged_ = 0;
  int from_x_ = 0, from_y_ = 0;
};

ChildFrame& frame_of(Fl_Group& child_frame) { return static_cast<ChildFrame&>(child_frame); }

// A button of an MDI child's title bar showing a picture, drawn in a square centred on the
// button, its lines as thick as the screen's resolution makes them.
class PictureButton : public Fl_Button {
 public:
  PictureButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {
    clear_visible_focus();  // a click leaves the keyboard focus where it was: no focus frame over it
  }

 protected:
  void draw() override {
    Fl_Button::draw();
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    const int side = std::min(w(), h()) - 2 * scaled(3);
    draw_picture(x() + (w() - side) / 2, y() + (h() - side) / 2, side);
  }
  virtual void draw_picture(int left, int top, int side) = 0;
  static int line() { return scaled(1); }
  static int title_bar() { return scaled(2); }
  static void outline(int x, int y, int w, int h) {
    fl_rectf(x, y, w, title_bar());
    fl_rectf(x, y, line(), h);
    fl_rectf(x + w - line(), y, line(), h);
    fl_rectf(x, y + h - line(), w, line());
  }
};

// The minimise button: a window's title bar at the foot of the square, where the maximise
// button's outline ends.
class MinimiseButton : public PictureButton {
 public:
  using PictureButton::PictureButton;

 protected:
  void draw_picture(int left, int top, int side) override {
    fl_rectf(left, top + side - title_bar(), side, title_bar());
  }
};

// The maximise button: a window's outline with its title bar, or, while the child is maximised,
// the restore picture: two such windows, one behind the other.
class MaximiseButton : public PictureButton {
 public:
  using PictureButton::PictureButton;
  void show_restore(bool restore) {
    restore_ = restore;
    redraw();
  }

 protected:
  void draw_picture(int left, int top, int side) override {
    if (!restore_) return outline(left, top, side, side);
    // The window behind shows above and right of the one in front.
    const int small = side * 7 / 10, offset = side - small;
    fl_rectf(left + offset, top, small, title_bar());
    fl_rectf(left + offset, top, line(), offset);
    fl_rectf(left + offset + small - line(), top, line(), small);
    fl_rectf(left + small, top + small - line(), offset, line());
    outline(left, top + offset, small, small);
  }

 private:
  bool restore_ = false;
};

// The title bar spans the MDI child's frame, its buttons at its right end.
void place_title_bar(ChildFrame& frame) {
  using namespace measure;
  Fl_Widget& title = frame.part(ChildFrame::Title);
  title.resize(frame.x() + child_border(), frame.y() + child_border(), frame.w() - 2 * child_border(), title_h());
  const int step = title_button_w() + title_button_gap(), top = title.y() + title_button_top();
  int right = title.x() + title.w();
  for (auto part : {ChildFrame::Close, ChildFrame::Maximise, ChildFrame::Minimise}) {
    Fl_Widget& button = frame.part(part);
    if (!button.visible()) continue;
    right -= step;
    button.resize(right, top, title_button_w(), title_button_h());
  }
}

void on_menu_item(Fl_Widget* bar, void* data) {
  auto& view = *static_cast<WindowView*>(bar->user_data());
  view.user_event(EVENT::Accepted, static_cast<int>(reinterpret_cast<long>(data)));
}

// A toolbar button's user data is its field number; the toolbar's is the view.
void on_toolbar_button(Fl_Widget* button, void* data) {
  static_cast<WindowView*>(button->parent()->user_data())
      ->user_event(EVENT::Accepted, static_cast<int>(reinterpret_cast<long>(data)));
}

void on_window(Fl_Widget*, void* data) { static_cast<WindowView*>(data)->user_closes(); }

// Menu items showing an icon keep their own text, so that their hot key still works: a label type
// of our own draws the icon found by that text, then the text.
std::map<const char*, Fl_Image*>& item_icons() {
  static std::map<const char*, Fl_Image*> icons;
  return icons;
}

void draw_icon_label(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  int left = x;
  if (Fl_Image* image = item_icons()[label->value]) {
    image->draw(x, y + (h - image->h()) / 2);
    left += image->w() + icon_gap();
  }
  fl_font(label->font, label->size);
  fl_color(static_cast<Fl_Color>(label->color));
  fl_draw(label->value, left, y, w - (left - x), h, align);
}

void measure_icon_label(const Fl_Label* label, int& w, int& h) {
  fl_font(label->font, label->size);
  w = h = 0;
  fl_measure(label->value, w, h);
  if (Fl_Image* image = item_icons()[label->value]) {
    w += image->w() + icon_gap();
    h = std::max(h, image->h());
  }
}

Fl_Labeltype icon_label_type() {
  static const Fl_Labeltype type = [] {
    Fl::set_labeltype(icon_label, draw_icon_label, measure_icon_label);
    return icon_label;
  }();
  return type;
}

}  // namespace

WindowView::WindowView(Window& model, ViewHost& host, Fl_Group* mdi_area) : model_(model), host_(host) {
  units_ = dialog_units(font_of(model_, 0));
  Fl_Group::current(nullptr);
  using namespace measure;
  if (mdi_area) {
    mdi_area->begin();
    auto* frame = new ChildFrame(*this, mdi_area->x() + child_offset(), mdi_area->y() + child_offset(), first_w(),
                                 first_h());
    child_frame_ = frame;
    auto* title = new TitleBar(*this, 0, 0, first_w(), title_h());
    title->user_data(this);
    auto* minimise = new MinimiseButton(0, 0, title_button_w(), title_button_h());
    minimise->callback([](Fl_Widget*, void* v) {
      auto& view = *static_cast<WindowView*>(v);
      view.collapse(!view.collapsed());
    }, this);
    auto* maximise = new MaximiseButton(0, 0, title_button_w(), title_button_h());
    maximise->callback([](Fl_Widget*, void* v) {
      auto& view = *static_cast<WindowView*>(v);
      view.maximise(!view.maximised());
    }, this);
    maximise->hide();  // until the window can be resized
    auto* close = new Fl_Button(0, 0, title_button_w(), title_button_h(), "X");
    close->callback(on_window, this);
    place_title_bar(*frame);
    window_ = new ModelWindow(*this, child_frame_->x() + child_border(), child_frame_->y() + child_border() + title_h(),
                              first_w() - 2 * child_border(), first_h() - title_h() - 2 * child_border());
    child_frame_->end();
    mdi_area->end();
    Fl_Group::current(nullptr);
  } else {
    window_ = new ModelWindow(*this, first_w(), first_h());
  }
  window_->callback(on_window, this);
  window_->resizable(nullptr);
  window_->begin();
  menu_bar_ = new MenuBar(0, 0, first_w(), menu_bar_h());
  menu_bar_->user_data(this);
  menu_bar_->box(FL_FLAT_BOX);
  toolbar_ = new Fl_Group(0, 0, first_w(), toolbar_h());
  toolbar_->box(FL_FLAT_BOX);
  toolbar_->user_data(this);
  toolbar_->resizable(nullptr);
  toolbar_->end();
  client_ = new Fl_Group(0, 0, first_w(), first_h());
  client_->resizable(nullptr);
  client_->end();
  if (model_.type() == CREATE::application) {
    mdi_area_ = client_;
    mdi_area_->box(FL_FLAT_BOX);
    mdi_area_->color(mdi_area_colour);
  }
  status_ = new Fl_Group(0, 0, first_w(), status_bar_h());
  status_->resizable(nullptr);
  status_->end();
  parked_ = new Fl_Group(0, 0, 1, 1);
  parked_->end();
  parked_->hide();
  window_->end();
  Fl_Group::current(nullptr);
  changed(0);
}

WindowView::~WindowView() {
  forget_item_icons();
  if (child_frame_) {
    Fl_Group* area = child_frame_->parent();
    area->remove(child_frame_);
    area->redraw();
    delete child_frame_;
  } else {
    window_->hide();
    delete window_;
  }
}

Fl_Group& WindowView::outer() const { return child_frame_ ? *child_frame_ : *window_; }

Fl_Widget* WindowView::widget(int feq) const {
  const auto it = widgets_.find(feq);
  return it == widgets_.end() ? nullptr : &it->second->widget();
}

int WindowView::feq_of(const Fl_Widget* widget) const {
  for (const Fl_Widget* w = widget; w; w = w->parent())
    for (const auto& [feq, mine] : widgets_)
      if (&mine->widget() == w) return feq;
  if (widget && widget->parent() == toolbar_) return static_cast<int>(widget->argument());
  return 0;
}

void WindowView::show() {
  shown_once_ = true;
  if (model_.get_number(PROP::Hide)) return;
  if (model_.get_number(PROP::Modal) && !child_frame_) window_->set_modal();
  if (child_frame_) child_frame_->show();
  window_->show();
}

int WindowView::bar_control(int type) const {
  for (const auto& c : model_.controls())
    if (c->type() == type) return c->feq();
  return 0;
}

Placement WindowView::placement() const {
  return {units_, client_->x(), client_->y(), model_.get_number(PROP::Pixels) != 0,
          [this](int feq) { return widget(feq); }};
}

Fl_Group& WindowView::parent_for(const Control& c) {
  if (c.type() == CREATE::tab && c.hidden()) return *parked_;
  Fl_Widget* parent = widget(c.parent());
  if (parent && parent->as_group()) return *parent->as_group();
  return *client_;
}

void WindowView::reconcile() {
  // Widgets of controls that are gone.
  for (auto it = widgets_.begin(); it != widgets_.end();) {
    if (model_.find(it->first)) {
      ++it;
      continue;
    }
    Fl_Widget* doomed = &it->second->widget();
    it = widgets_.erase(it);
    if (Fl_Group* group = doomed->as_group())
      for (int i = group->children() - 1; i >= 0; --i)
        if (is_control_widget(group->child(i))) group->remove(i);  // owned by their own entries
    if (doomed->parent()) doomed->parent()->remove(doomed);
    Fl::delete_widget(doomed);
  }
  for (const auto& c : model_.controls()) {
    if (widgets_.count(c->feq()) || drawn_by_a_bar(*c)) continue;
    if (ControlWidget* w = make_control_widget(*c, *this)) {
      widgets_[c->feq()] = w;
      // A sheet lies beneath the other controls of its window or group, also those declared
      // before it, which stand on it whatever tab is chosen (a browse's one list for every tab).
      if (c->type() == CREATE::sheet)
        parent_for(*c).insert(w->widget(), 0);
      else
        parent_for(*c).add(w->widget());
    }
  }
}

bool WindowView::is_control_widget(const Fl_Widget* w) const {
  return std::any_of(widgets_.begin(), widgets_.end(), [w](const auto& entry) { return &entry.second->widget() == w; });
}

bool WindowView::drawn_by_a_bar(const Control& c) const {
  return control_kind(c.type()).bar || c.type() == CREATE::menu || c.type() == CREATE::item || model_.in_bar(c.parent());
}

void WindowView::sync_control(int feq) {
  Control* c = model_.find(feq);
  const auto it = widgets_.find(feq);
  if (!c || it == widgets_.end()) return;
  Fl_Widget& w = it->second->widget();
  Fl_Group& parent = parent_for(*c);
  if (w.parent() != &parent) parent.add(w);  // a tab hidden or shown again
  it->second->sync(*c, font_of(model_, feq), placement());
  place_over_list_cell(*c, w);
}

// The edit control of a list column (the list's PROP::Edit) stands over that column's cell in
// the highlighted row, as the list draws it.
void WindowView::place_over_list_cell(const Control& c, Fl_Widget& w) {
  for (const auto& each : model_.controls()) {
    if (each->type() != CREATE::list) continue;
    auto* list = dynamic_cast<ListWidget*>(widget(each->feq()));
    for (int column = 1; list && column <= list->cols(); ++column) {
      if (each->get_number(PROP::Edit, column) != c.feq()) continue;
      int x = 0, y = 0, width = 0, height = 0;
      if (list->cell_box(static_cast<int>(each->get_number(PROP::Selected)), column, x, y, width, height))
        w.resize(x, y, width, height);
      return;
    }
  }
}

void WindowView::changed(int feq) {
  if (telling_place_) return;  // the place the user gave, on the screen already
  Control* c = feq == 0 ? nullptr : model_.find(feq);
  if (c && drawn_by_a_bar(*c)) {
    rebuild_menus();
    rebuild_toolbar();
    return;
  }
  if (c && widget(feq)) {
    sync_control(feq);
    // An option box's radios show its value.
    if (c->type() == CREATE::option)
      for (const auto& each : model_.controls())
        if (each->parent() == feq && each->type() == CREATE::radio) sync_control(each->feq());
    return;
  }
  reconcile();
  rebuild_menus();
  rebuild_toolbar();
  layout_bars();
  for (const auto& each : model_.controls()) sync_control(each->feq());
  sync_window();
  window_->redraw();
}

void WindowView::rebuild_menus() {
  forget_item_icons();
  menu_bar_->clear();
  const int bar = bar_control(CREATE::menubar);
  if (bar == 0) return;
  std::function<void(int, const std::string&)> add_under = [&](int parent, const std::string& path) {
    for (const auto& c : model_.controls()) {
      if (c->parent() != parent || c->hidden()) continue;
      const FontSpec font = font_of(model_, c->feq());
      const std::string text = shown_text(c->get(PROP::Text), font);
      if (c->type() == CREATE::item && (text.empty() || text == "-")) {
        const int last = menu_bar_->size() - 2;
        if (last >= 0) const_cast<Fl_Menu_Item*>(&menu_bar_->menu()[last])->flags |= FL_MENU_DIVIDER;
        continue;
      }
      const std::string item_path = path + menu_path_part(text);
      const int flags = (c->disabled() ? FL_MENU_INACTIVE : 0) | (c->type() == CREATE::menu ? FL_SUBMENU : 0);
      const int index = menu_bar_->add(item_path.c_str(), 0, c->type() == CREATE::menu ? nullptr : on_menu_item,
                                       reinterpret_cast<void*>(static_cast<long>(c->feq())), flags);
      Fl_Menu_Item* item = const_cast<Fl_Menu_Item*>(&menu_bar_->menu()[index]);
      if (Fl_Image* image = control_icon(*c)) {
        item->labeltype(icon_label_type());
        item_icons()[item->label()] = image;
        icon_items_.push_back(item->label());
      }
      if (c->type() == CREATE::menu) add_under(c->feq(), item_path + "/");
    }
  };
  add_under(bar, "");
  menu_bar_->redraw();
}

// The texts of this menu's items go with the menu: their icons are forgotten first.
void WindowView::forget_item_icons() {
  for (const char* text : icon_items_) item_icons().erase(text);
  icon_items_.clear();
}

void WindowView::rebuild_toolbar() {
  toolbar_->clear();
  toolbar_->resizable(nullptr);  // clear() makes a group resizable again
  const int bar = bar_control(CREATE::toolbar);
  if (bar == 0) return;
  toolbar_->begin();
  using namespace measure;
  int x = toolbar_->x() + tool_first_x();
  for (const auto& c : model_.controls()) {
    if (c->parent() != bar || c->hidden()) continue;
    const FontSpec font = font_of(model_, c->feq());
    Fl_Image* image = control_icon(*c);
    const std::string text = shown_text(c->get(PROP::Text), font);
    const int width =
        image ? tool_w() : std::max(tool_w(), static_cast<int>(text.size()) * tool_char_w() + tool_padding());
    auto* button = new Fl_Button(x, toolbar_->y() + tool_gap(), width, toolbar_h() - 2 * tool_gap());
    button->box(FL_THIN_UP_BOX);
    if (image) button->image(image);
    else button->copy_label(text.c_str());
    button->labelsize(pixel_size(font.size));
    const std::string tip = shown_text(c->get(PROP::Tip), font);
    if (!tip.empty()) button->copy_tooltip(tip.c_str());
    button->callback(on_toolbar_button, reinterpret_cast<void*>(static_cast<long>(c->feq())));
    if (c->disabled()) button->deactivate();
    x += width + tool_gap();
  }
  toolbar_->end();
  Fl_Group::current(nullptr);
  toolbar_->redraw();
}

int WindowView::status_zones() const {
  int zones = 0;
  for (int z = 1; z <= measure::max_zones; ++z)
    if (!model_.get(PROP::StatusText, z).empty()) zones = z;
  return zones == 0 && model_.type() == CREATE::application ? 1 : zones;
}

void WindowView::sync_status() {
  const int zones = status_zones();
  const FontSpec font = font_of(model_, 0);
  status_->clear();
  status_->resizable(nullptr);
  if (zones == 0) return;
  status_->begin();
  std::vector<std::string> texts;
  for (int z = 1; z <= zones; ++z) texts.push_back(shown_text(model_.get(PROP::StatusText, z), font));
  if (!message_.empty()) texts[0] = message_;
  fl_font(fl_face(font), pixel_size(font.size));
  using namespace measure;
  const int top = status_->y() + zone_inset(), height = status_bar_h() - 2 * zone_inset();
  int right = status_->x() + status_->w() - zone_inset();
  std::vector<Fl_Box*> boxes(zones);
  for (int z = zones - 1; z >= 1; --z) {
    const int width = std::max(zone_min_w(), static_cast<int>(fl_width(texts[z].c_str())) + zone_padding());
    right -= width;
    boxes[z] = new Fl_Box(right, top, width - zone_inset(), height);
  }
  boxes[0] = new Fl_Box(status_->x() + zone_inset(), top,
                        std::max(first_zone_min_w(), right - status_->x() - 2 * zone_inset()), height);
  for (int z = 0; z < zones; ++z) {
    boxes[z]->box(FL_THIN_DOWN_BOX);
    boxes[z]->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    boxes[z]->labelfont(fl_face(font));
    boxes[z]->labelsize(pixel_size(font.size));
    boxes[z]->copy_label((" " + texts[z]).c_str());
  }
  status_->end();
  Fl_Group::current(nullptr);
  status_->redraw();
}

bool WindowView::shows_menu_bar() const { return menu_bar_->size() > 1; }
bool WindowView::shows_toolbar() const { return toolbar_->children() > 0; }
bool WindowView::shows_status_bar() const { return status_zones() > 0; }

int WindowView::bars_height() const {
  using namespace measure;
  return (shows_menu_bar() ? menu_bar_h() : 0) + (shows_toolbar() ? toolbar_h() : 0) +
         (shows_status_bar() ? status_bar_h() : 0);
}

void WindowView::layout_bars() {
  using namespace measure;
  const int width = window_->w();
  int top = 0;
  const bool menus = shows_menu_bar(), tools = shows_toolbar(), status = shows_status_bar();
  menus ? menu_bar_->show() : menu_bar_->hide();
  tools ? toolbar_->show() : toolbar_->hide();
  if (menus) {
    menu_bar_->resize(0, top, width, menu_bar_h());
    top += menu_bar_h();
  }
  if (tools) {
    toolbar_->resize(0, top, width, toolbar_h());  // its buttons move with it
    top += toolbar_h();
  }
  const int bottom = window_->h() - (status ? status_bar_h() : 0);
  status_->Fl_Widget::resize(0, bottom, width, status_bar_h());
  status ? status_->show() : status_->hide();
  // Controls keep their places relative to the client area; MDI children stay where they are.
  if (mdi_area_) {
    client_->Fl_Widget::resize(0, top, width, std::max(1, bottom - top));
  } else {
    client_->resize(0, top, width, std::max(1, bottom - top));
  }
  sync_status();
}

void WindowView::sync_window() {
  show_title();
  const auto [client_w, client_h] = client_size();
  apply_size(client_w, client_h + bars_height());
  show_or_hide();
  set_size_range();
  layout_bars();
}

void WindowView::show_title() {
  std::string title = shown_text(model_.get(PROP::Text), font_of(model_, 0));
  // The desktop names a window without a title (a splash window) after the program.
  if (title.empty() && !child_frame_) title = program_invocation_short_name;
  if (!window_->label() || title != window_->label()) window_->copy_label(title.c_str());
  if (child_frame_) frame_of(*child_frame_).part(ChildFrame::Title).copy_label((" " + title).c_str());
}

std::pair<int, int> WindowView::client_size() const {
  using namespace measure;
  const Placement place = placement();
  const long model_w = model_.get_number(PROP::Width), model_h = model_.get_number(PROP::Height);
  // The size the user gave stays while the model holds it: dialog units would round it.
  int client_w = model_w > 0 ? (model_w == user_size_.du_w ? user_size_.px_w : place.across(model_w)) : 0;
  int client_h = model_h > 0 ? (model_h == user_size_.du_h ? user_size_.px_h : place.down(model_h)) : 0;
  if (client_w > 0 && client_h > 0) return {client_w, client_h};
  // Without a size the window fits its controls.
  int right = mdi_area_ ? frame_fit_min_w() : fit_min_w(), bottom = mdi_area_ ? frame_fit_min_h() : fit_min_h();
  for (const auto& [feq, control] : widgets_) {
    if (model_[feq].hidden()) continue;
    const Fl_Widget& w = control->widget();
    right = std::max(right, w.x() - client_->x() + w.w() + units_.px_x(fit_margin_du));
    bottom = std::max(bottom, w.y() - client_->y() + w.h() + units_.px_y(fit_margin_du));
  }
  return {client_w > 0 ? client_w : right, client_h > 0 ? client_h : bottom};
}

void WindowView::apply_size(int w, int h) {
  const std::pair<long, long> model_place{model_.get_number(PROP::Xpos), model_.get_number(PROP::Ypos)};
  const bool moved = model_place != model_place_;
  if (telling_size_ || (w == applied_w_ && h == applied_h_ && !moved)) return;
  applied_w_ = w;
  applied_h_ = h;
  model_place_ = model_place;
  // The size first, then the place for it.
  const auto [fit_w, fit_h] = fitted(w, h);
  auto& model_window = static_cast<ModelWindow&>(*window_);
  model_window.applying = true;
  window_->size(fit_w, fit_h);
  model_window.applying = false;
  using namespace measure;
  if (child_frame_) {
    size_child_frame(fit_w + 2 * child_border(), fit_h + title_h() + 2 * child_border());
    expanded_h_ = child_frame_->h();
  } else {
    model_window.applying = true;
    place_on_screen(moved);
    model_window.applying = false;
  }
  // Made smaller to fit: the program hears its new size, as after the user's resize.
  if (fit_w != w || fit_h != h) user_resized();
}

// A window that can be resized is made as small as its area (the screen's work area; for an MDI
// child the frame's) where its smallest size allows; another keeps its size.
std::pair<int, int> WindowView::fitted(int w, int h) const {
  if (!resizable() && model_.type() != CREATE::application) return {w, h};
  using namespace measure;
  int area_x = 0, area_y = 0, area_w = 0, area_h = 0;
  if (child_frame_) {
    area_w = child_frame_->parent()->w() - 2 * child_border();
    area_h = child_frame_->parent()->h() - title_h() - 2 * child_border();
  } else {
    Fl::screen_work_area(area_x, area_y, area_w, area_h);
  }
  const Placement place = placement();
  const int min_w = place.across(model_.get_number(PROP::MinWidth));
  const int min_h = place.down(model_.get_number(PROP::MinHeight)) + bars_height();
  return {w > area_w ? std::max(min_w, area_w) : w, h > area_h ? std::max(min_h, area_h) : h};
}

// A top-level window goes where the model says, else to the middle of the screen's work area, for
// the size it has; once the user has moved it, only a new place in the model moves it. Either way
// it stays on the work area (a place saved on a bigger screen included).
void WindowView::place_on_screen(bool model_moved) {
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh);
  const int w = window_->w(), h = window_->h();
  int left = window_->x(), top = window_->y();
  const bool where_placed = std::pair{left, top} == placed_at_;
  if (!window_->shown() || model_moved || where_placed) {
    const Placement place = placement();
    const auto [x, y] = *model_place_;
    const bool placed = x > 0 || y > 0;
    // The place the user gave stays while the model holds it: dialog units would round it.
    left = !placed ? sx + (sw - w) / 2 : x == user_place_.du_x ? user_place_.px_x : place.across(x);
    top = !placed ? sy + (sh - h) / 2 : y == user_place_.du_y ? user_place_.px_y : place.down(y);
  }
  left = std::max(sx, std::min(left, sx + sw - w));
  top = std::max(sy, std::min(top, sy + sh - h));
  window_->position(left, top);
  placed_at_ = {left, top};
}

void WindowView::show_or_hide() {
  const bool hidden = model_.get_number(PROP::Hide) != 0;
  if (hidden && outer().visible()) outer().hide();
  if (!hidden && !outer().visible() && shown_once_) show();
}

bool WindowView::resizable() const {
  return model_.get_number(PROP::MinWidth) > 0 || model_.get_number(PROP::MinHeight) > 0;
}

// A window with a smallest size can be resized and maximised; the application frame always.
void WindowView::set_size_range() {
  if (child_frame_) {
    Fl_Widget& maximise = frame_of(*child_frame_).part(ChildFrame::Maximise);
    if (resizable() != static_cast<bool>(maximise.visible())) {
      resizable() ? maximise.show() : maximise.hide();
      place_title_bar(frame_of(*child_frame_));
    }
    return;
  }
  if (!resizable() && model_.type() != CREATE::application) return;
  const Placement place = placement();
  window_->size_range(std::max(1, place.across(model_.get_number(PROP::MinWidth))),
                      std::max(1, place.down(model_.get_number(PROP::MinHeight))) + bars_height(), 0, 0);
}

void WindowView::user_closes() { user_event(EVENT::CloseWindow, 0); }

void WindowView::user_resized() {
  layout_bars();
  const bool pixels = model_.get_number(PROP::Pixels) != 0;
  const int client_w = client_->w(), client_h = client_->h();
  applied_w_ = client_w;
  applied_h_ = window_->h();
  user_size_ = {pixels ? long(client_w) : units_.du_x(client_w), pixels ? long(client_h) : units_.du_y(client_h),
                client_w, client_h};
  telling_size_ = true;
  model_.set(PROP::Width, user_size_.du_w);
  model_.set(PROP::Height, user_size_.du_h);
  telling_size_ = false;
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh);
  const bool maximized =
      child_frame_ ? maximised_ : window_->w() >= sw && window_->h() >= sh - measure::maximized_slack_h();
  // A window under another of its thread takes the news once that one has closed.
  resize_pending_ = !deliver_input(model_, maximized ? EVENT::Maximized : EVENT::Sized, 0).delivered();
  if (mdi_area_) host_.frame_resized(*this);
}

// A top-level window moved by the user (through the window manager): the model holds its new
// place, as the program reads it and saves it. An MDI child's place is the frame's own.
void WindowView::user_moved() {
  if (child_frame_ || !window_->shown()) return;
  const bool pixels = model_.get_number(PROP::Pixels) != 0;
  const int x = window_->x(), y = window_->y();
  user_place_ = {pixels ? long(x) : units_.du_x(x), pixels ? long(y) : units_.du_y(y), x, y};
  model_place_ = {user_place_.du_x, user_place_.du_y};
  placed_at_ = {x, y};
  telling_place_ = true;
  model_.set(PROP::Xpos, user_place_.du_x);
  model_.set(PROP::Ypos, user_place_.du_y);
  telling_place_ = false;
}

void WindowView::take_pending_resize() {
  if (resize_pending_) user_resized();
}

void WindowView::user_resizes(int w, int h) {
  using namespace measure;
  const Placement place = placement();
  const int min_w = place.across(model_.get_number(PROP::MinWidth)) + 2 * child_border();
  const int min_h = place.down(model_.get_number(PROP::MinHeight)) + bars_height() + title_h() + 2 * child_border();
  resize_to(std::max(w, min_w), std::max(h, min_h));
  if (child_frame_->parent()) child_frame_->parent()->redraw();
}

void WindowView::maximise(bool on) {
  if (!child_frame_ || !resizable() || on == maximised_) return;
  if (collapsed_) collapse(false);
  if (on) restored_ = {child_frame_->x(), child_frame_->y(), child_frame_->w(), child_frame_->h()};
  maximised_ = on;  // before the window reports its new size
  auto& button = static_cast<MaximiseButton&>(frame_of(*child_frame_).part(ChildFrame::Maximise));
  button.tooltip(on ? "Restore" : "Maximise");
  button.show_restore(on);
  if (on) return fill_frame();
  move_to(restored_.x, restored_.y);
  resize_to(restored_.w, restored_.h);
  child_frame_->parent()->redraw();
}

void WindowView::fill_frame() {
  if (!maximised_ || collapsed_) return;
  Fl_Group& area = *child_frame_->parent();
  move_to(area.x(), area.y());
  resize_to(area.w(), area.h());
  area.redraw();
}

bool WindowView::open_first_menu() { return static_cast<MenuBar*>(menu_bar_)->open_first_menu(); }

bool WindowView::user_key(int keycode) {
  // A key the window alerts is the window's event (field 0), else one the focused control alerts
  // is that control's.
  const int focused = feq_of(Fl::focus());
  for (int feq : {0, focused})
    if (model_.alerted(keycode, feq)) {
      user_event(EVENT::AlertKey, feq, keycode);
      return true;
    }
  const int button = button_for_key(model_, keycode);
  if (button != 0) user_event(EVENT::Accepted, button);
  return button != 0;
}

bool WindowView::tab(bool forward) {
  std::vector<int> order;
  for (const auto& c : model_.controls())
    if (takes_tab(*c)) order.push_back(c->feq());
  if (order.empty()) return false;
  const std::size_t n = order.size();
  const auto now = std::find(order.begin(), order.end(), feq_of(Fl::focus()));
  const std::size_t from = now != order.end() ? static_cast<std::size_t>(now - order.begin()) : forward ? n - 1 : 0;
  for (std::size_t step = 1; step <= n; ++step)
    if (focus_by_tab(order[forward ? (from + step) % n : (from + n - step) % n])) return true;
  return false;
}

// A sheet reached by Tab, or given back the focus it had, takes it on its captions, also from a
// control on its tab (which FLTK counts as having it already); other controls take it as FLTK
// gives it.
bool WindowView::focus_by_tab(int feq) {
  Fl_Widget* w = widget(feq);
  if (model_[feq].type() != CREATE::sheet) return w->take_focus();
  if (!w->visible_r() || !w->active_r()) return false;
  Fl::focus(w);
  w->redraw();
  return Fl::focus() == w;
}

// The kinds the user types into or acts on; of the radios of an option box, the one that is on
// (the first while none is).
bool WindowView::takes_tab(const Control& c) const {
  static const std::set<int> kinds = {CREATE::entry,    CREATE::text,  CREATE::button, CREATE::check,
                                      CREATE::radio,    CREATE::list,  CREATE::droplist, CREATE::combo,
                                      CREATE::dropcombo, CREATE::spin, CREATE::sheet};
  Fl_Widget* w = widget(c.feq());
  if (!kinds.count(c.type()) || !w || !w->visible_r() || !w->active_r()) return false;
  if (c.type() != CREATE::radio) return true;
  const auto is_on = [this](int feq) { return static_cast<Fl_Button*>(widget(feq))->value() != 0; };
  int first = 0;
  for (const auto& other : model_.controls()) {
    if (other->type() != CREATE::radio || other->parent() != c.parent() || !widget(other->feq())) continue;
    if (is_on(other->feq())) return other->feq() == c.feq();
    if (first == 0) first = other->feq();
  }
  return first == c.feq();
}

void WindowView::show_message(const std::string& utf8) {
  if (utf8 == message_) return;
  message_ = utf8;
  sync_status();
}

void WindowView::commit_typing() {
  Fl_Widget* focused = Fl::focus();
  auto* input = dynamic_cast<Fl_Input_*>(focused);
  if (!input || !input->changed() || feq_of(input) == 0) return;
  input->clear_changed();
  Fl_Widget* owner = widget(feq_of(input));
  if (owner) owner->do_callback();
}

namespace {

// The text input of an entry, text box or combo.
Fl_Input_* text_input(Fl_Widget* widget) {
  if (auto* input = dynamic_cast<Fl_Input_*>(widget)) return input;
  if (auto* combo = dynamic_cast<Fl_Input_Choice*>(widget)) return combo->input();
  return nullptr;
}

}  // namespace

std::optional<TextSelection> WindowView::text_selection(int feq) const {
  Fl_Input_* input = text_input(widget(feq));
  if (!input) return std::nullopt;
  // FLTK counts bytes of UTF-8; the model counts characters of its code page.
  const FontSpec font = font_of(model_, feq);
  const auto characters = [&](int bytes) {
    return typed_text(std::string_view(input->value(), bytes), font).bytes.size();
  };
  return TextSelection{characters(input->mark()), characters(input->position())};
}

void WindowView::text_edited(int feq, std::size_t caret) {
  Fl_Input_* input = text_input(widget(feq));
  if (!input) return;
  const FontSpec font = font_of(model_, feq);
  const std::string text = entry_text(model_[feq]);
  input->value(shown_text(text, font).c_str());
  input->position(static_cast<int>(shown_text(std::string_view(text).substr(0, caret), font).size()));
}

void WindowView::collapse(bool collapsed) {
  if (!child_frame_ || collapsed == collapsed_) return;
  collapsed_ = collapsed;
  using namespace measure;
  const int h = collapsed ? title_h() + 2 * child_border() : expanded_h_;
  const int w = collapsed ? collapsed_w() : window_->w() + 2 * child_border();
  size_child_frame(w, h);
  collapsed ? window_->hide() : window_->show();
  if (child_frame_->parent()) child_frame_->parent()->redraw();
}

void WindowView::move_to(int x, int y) {
  if (!child_frame_) return;
  child_frame_->position(x, y);
}

void WindowView::resize_to(int w, int h) {
  if (!child_frame_ || collapsed_) return;
  using namespace measure;
  size_child_frame(w, h);
  expanded_h_ = h;
  // The window reports itself sized.
  window_->size(std::max(1, w - 2 * child_border()), std::max(1, h - title_h() - 2 * child_border()));
}

void WindowView::size_child_frame(int w, int h) {
  using namespace measure;
  child_frame_->Fl_Widget::resize(child_frame_->x(), child_frame_->y(), w, h);
  place_title_bar(frame_of(*child_frame_));
  window_->position(child_frame_->x() + child_border(), child_frame_->y() + child_border() + title_h());
}

void WindowView::user_sets(int feq, std::string_view value) {
  model_.set_value(feq, value);
  const Control& c = model_[feq];
  user_event(EVENT::Accepted, c.type() == CREATE::radio ? c.parent() : feq);
}

void WindowView::user_checks(int feq, bool on) {
  const Control& c = model_[feq];
  user_sets(feq, c.get(on ? PROP::TrueValue : PROP::FalseValue));
}

void WindowView::user_typed(int feq, const std::string& shown) {
  const Control& c = model_[feq];
  const FontSpec font = font_of(model_, feq);
  const CodePageText ansi = typed_text(shown, font);
  if (!ansi.held()) {
    // A combo's entry takes its keys itself: what it holds now goes back to the control's value.
    text_edited(feq, entry_text(c).size());
    user_refused(feq, ansi.unheld, code_page_of_charset(font.charset));
    return;
  }
  const std::string& typed = ansi.bytes;
  Fl_Widget* w = widget(feq);
  const bool still_typing = c.get_number(PROP::Imm) != 0 && w && Fl::focus() == w && Fl::event() == FL_KEYBOARD;
  const std::optional<std::string> value = typed_value(c, typed);
  if (!value) {
    if (!still_typing) user_event(EVENT::Rejected, feq);
    return;
  }
  model_.set_value(feq, *value);
  user_event(still_typing ? EVENT::NewSelection : EVENT::Accepted, feq);
}

void WindowView::user_refused(int feq, char32_t unheld, int code_page) {
  if (!refuse_typing(model_, feq, unheld, code_page).delivered()) fl_beep();
}

void WindowView::user_event(int event, int feq, int keycode) {
  if (event == EVENT::Accepted && feq < 0) {
    const long command = model_.get(feq, PROP::Std, 0).empty() ? 0 : model_[feq].get_number(PROP::Std);
    if (command >= MDI_COMMAND::Tile && command <= MDI_COMMAND::ArrangeIcons) {
      host_.mdi_command(static_cast<int>(command));
      return;
    }
    // The model carries out a clipboard command on the control focused now and the text it shows.
    if (command >= CLIPBOARD_COMMAND::Cut && command <= CLIPBOARD_COMMAND::Paste) host_.settle_focus();
  }
  if (event == EVENT::Accepted && feq != 0) {
    const Control* c = model_.find(feq);
    if (c && (c->type() == CREATE::button || c->type() == CREATE::item)) commit_typing();
  }
  if (!deliver_input(model_, event, feq, keycode).delivered())
    fl_beep();  // the window cannot take input now (a modal window is over it)
}

void WindowView::notify(int event, int feq) {
  if (event == EVENT::Selected && feq > 0) last_focused_ = feq;
  // Focus moving in a window that takes no input now is no event for it: a refusal is dropped.
  deliver_input(model_, event, feq);
}

void WindowView::focus_control(int feq) {
  Fl_Widget* w = widget(feq);
  if (!w) return;
  last_focused_ = feq;
  if (Fl::modal() && Fl::modal() != window_) return;
  w->take_focus();
}

bool WindowView::take_focus() {
  if (!window_->visible_r() || mdi_area_) return false;
  if (widget(last_focused_) && focus_by_tab(last_focused_)) return true;
  if (Fl_Widget* w = widget(static_cast<int>(model_.get_number(PROP::Selected))); w && w->take_focus()) return true;
  client_->take_focus();
  return true;
}

void WindowView::user_picks_row(int feq, int row) {
  model_[feq].set(PROP::Selected, row);
  user_event(EVENT::NewSelection, feq);
}

void WindowView::user_list_key(int feq, int keycode, int row, int column) {
  Control& list = model_[feq];
  list.set(PROP::MouseDownRow, row);
  list.set(PROP::MouseDownField, column);
  if (model_.alerted(keycode, feq)) user_event(EVENT::AlertKey, feq, keycode);
}

void WindowView::user_picks_tab(int sheet, int tab) {
  model_[sheet].set(PROP::Selected, tab);
  user_event(EVENT::NewSelection, sheet);
}

void WindowView::user_picks_item(int feq, int index) {
  Control& c = model_[feq];
  const ListView view(c);
  if (index < 1 || index > view.rows()) return;
  c.set(PROP::Selected, index);
  model_.set_value(feq, view.raw(index, 1));
  user_event(EVENT::NewSelection, feq);
  user_event(EVENT::Accepted, feq);
}

}  // namespace rt
