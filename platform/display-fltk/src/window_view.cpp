#include "src/window_view.h"

#include "rt/accept.h"
#include "rt/fltk_display.h"
#include "rt/format.h"
#include "rt/list_control.h"
#include "src/pictures.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace rt {

namespace {

constexpr int menu_height = 24;
constexpr int toolbar_height = 30;
constexpr int status_height = 22;
constexpr int title_height = 22;
constexpr int max_zones = 16;

bool is_bar(int type) { return type == CREATE::menubar || type == CREATE::toolbar; }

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
    return code != 0 && view_.user_key(code) ? 1 : 0;
  }
  void resize(int x, int y, int w, int h) override {
    const bool sized = w != this->w() || h != this->h();
    Fl_Double_Window::resize(x, y, w, h);
    if (sized && !applying) view_.user_resized();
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
    color(fl_rgb_color(0x1F, 0x4E, 0x9A));
    labelcolor(FL_WHITE);
    labelfont(FL_HELVETICA_BOLD);
    labelsize(12);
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
        grab_x_ = Fl::event_x() - outer.x();
        grab_y_ = Fl::event_y() - outer.y();
        return 1;
      }
      case FL_DRAG: {
        Fl_Group* area = outer.parent();
        const int x = std::clamp(Fl::event_x() - grab_x_, area->x(), area->x() + area->w() - 40);
        const int y = std::clamp(Fl::event_y() - grab_y_, area->y(), area->y() + area->h() - title_height);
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

// The title bar spans the MDI child's frame, its minimise and close buttons
// at its right end.
void place_title_bar(Fl_Group& child_frame) {
  Fl_Widget* title = child_frame.child(0);
  title->resize(child_frame.x() + 2, child_frame.y() + 2, child_frame.w() - 4, title_height);
  child_frame.child(1)->resize(title->x() + title->w() - 40, title->y() + 3, 18, 16);
  child_frame.child(2)->resize(title->x() + title->w() - 20, title->y() + 3, 18, 16);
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

}  // namespace

WindowView::WindowView(Window& model, ViewHost& host, Fl_Group* mdi_area) : model_(model), host_(host) {
  units_ = dialog_units(font_of(model_, 0));
  Fl_Group::current(nullptr);
  if (mdi_area) {
    mdi_area->begin();
    child_frame_ = new Fl_Group(mdi_area->x() + 10, mdi_area->y() + 10, 300, 200);
    child_frame_->box(FL_UP_BOX);
    child_frame_->resizable(nullptr);
    auto* title = new TitleBar(*this, child_frame_->x() + 2, child_frame_->y() + 2, 300 - 4, title_height);
    title->user_data(this);
    auto* minimise = new Fl_Button(0, 0, 18, 16, "_");
    minimise->callback([](Fl_Widget*, void* v) {
      auto& view = *static_cast<WindowView*>(v);
      view.collapse(!view.collapsed());
    }, this);
    auto* close = new Fl_Button(0, 0, 18, 16, "X");
    close->callback(on_window, this);
    window_ = new ModelWindow(*this, child_frame_->x() + 2, child_frame_->y() + 2 + title_height, 296, 170);
    child_frame_->end();
    mdi_area->end();
    Fl_Group::current(nullptr);
  } else {
    window_ = new ModelWindow(*this, 300, 200);
  }
  window_->callback(on_window, this);
  window_->resizable(nullptr);
  window_->begin();
  menu_bar_ = new Fl_Menu_Bar(0, 0, 300, menu_height);
  menu_bar_->user_data(this);
  menu_bar_->box(FL_FLAT_BOX);
  toolbar_ = new Fl_Group(0, 0, 300, toolbar_height);
  toolbar_->box(FL_FLAT_BOX);
  toolbar_->user_data(this);
  toolbar_->resizable(nullptr);
  toolbar_->end();
  client_ = new Fl_Group(0, 0, 300, 200);
  client_->resizable(nullptr);
  client_->end();
  if (model_.type() == CREATE::application) {
    mdi_area_ = client_;
    mdi_area_->box(FL_FLAT_BOX);
    mdi_area_->color(fl_rgb_color(0x80, 0x80, 0x80));
  }
  status_ = new Fl_Group(0, 0, 300, status_height);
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
  for (const auto& [index, text] : replaced_texts_) const_cast<Fl_Menu_Item*>(&menu_bar_->menu()[index])->label(text);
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
  return it == widgets_.end() ? nullptr : it->second;
}

int WindowView::feq_of(const Fl_Widget* widget) const {
  for (const Fl_Widget* w = widget; w; w = w->parent())
    for (const auto& [feq, mine] : widgets_)
      if (mine == w) return feq;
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
    Fl_Widget* doomed = it->second;
    it = widgets_.erase(it);
    if (Fl_Group* group = doomed->as_group())
      for (int i = group->children() - 1; i >= 0; --i)
        for (auto& [feq, w] : widgets_)
          if (w == group->child(i)) group->remove(i);  // owned by their own entries
    if (doomed->parent()) doomed->parent()->remove(doomed);
    Fl::delete_widget(doomed);
  }
  for (const auto& c : model_.controls()) {
    if (!has_own_widget(c->type()) || widgets_.count(c->feq())) continue;
    if (model_.in_bar(c->parent())) continue;
    if (Fl_Widget* w = make_control_widget(*c, *this)) {
      widgets_[c->feq()] = w;
      parent_for(*c).add(w);
    }
  }
}

void WindowView::sync_control(int feq) {
  Control* c = model_.find(feq);
  Fl_Widget* w = widget(feq);
  if (!c || !w) return;
  Fl_Group& parent = parent_for(*c);
  if (w->parent() != &parent) parent.add(w);  // a tab hidden or shown again
  sync_control_widget(*w, *c, font_of(model_, feq), placement());
}

void WindowView::changed(int feq) {
  Control* c = feq == 0 ? nullptr : model_.find(feq);
  const Control* parent = c ? model_.find(c->parent()) : nullptr;
  const bool drawn_by_a_bar =
      c && (!has_own_widget(c->type()) ||
            (!widget(feq) && parent && (is_bar(parent->type()) || parent->type() == CREATE::menu)));
  if (drawn_by_a_bar) {
    rebuild_menus();
    rebuild_toolbar();
    return;
  }
  if (c && widget(feq)) {
    sync_control(feq);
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
  // The menu frees its own copies of the item texts: those are given back first.
  for (const auto& [index, text] : replaced_texts_) const_cast<Fl_Menu_Item*>(&menu_bar_->menu()[index])->label(text);
  replaced_texts_.clear();
  menu_bar_->clear();
  menu_labels_.clear();
  menu_texts_.clear();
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
      if (Fl_Image* image = c->get(PROP::Icon).empty() ? nullptr : icon(c->get(PROP::Icon), 16)) {
        replaced_texts_.emplace_back(index, item->label());
        menu_texts_.push_back(" " + text);
        auto label = std::make_unique<Fl_Multi_Label>();
        label->labela = reinterpret_cast<const char*>(image);
        label->typea = _FL_IMAGE_LABEL;
        label->labelb = menu_texts_.back().c_str();
        label->typeb = FL_NORMAL_LABEL;
        label->label(item);
        menu_labels_.push_back(std::move(label));
      }
      if (c->type() == CREATE::menu) add_under(c->feq(), item_path + "/");
    }
  };
  add_under(bar, "");
  menu_bar_->redraw();
}

void WindowView::rebuild_toolbar() {
  toolbar_->clear();
  toolbar_->resizable(nullptr);  // clear() makes a group resizable again
  const int bar = bar_control(CREATE::toolbar);
  if (bar == 0) return;
  toolbar_->begin();
  int x = toolbar_->x() + 4;
  for (const auto& c : model_.controls()) {
    if (c->parent() != bar || c->hidden()) continue;
    const FontSpec font = font_of(model_, c->feq());
    Fl_Image* image = c->get(PROP::Icon).empty() ? nullptr : icon(c->get(PROP::Icon), 16);
    const std::string text = shown_text(c->get(PROP::Text), font);
    const int width = image ? 26 : std::max(26, static_cast<int>(text.size()) * 7 + 12);
    auto* button = new Fl_Button(x, toolbar_->y() + 2, width, toolbar_height - 4);
    button->box(FL_THIN_UP_BOX);
    if (image) button->image(image);
    else button->copy_label(text.c_str());
    button->labelsize(pixel_size(font.size));
    const std::string tip = shown_text(c->get(PROP::Tip), font);
    if (!tip.empty()) button->copy_tooltip(tip.c_str());
    button->callback(on_toolbar_button, reinterpret_cast<void*>(static_cast<long>(c->feq())));
    if (c->disabled()) button->deactivate();
    x += width + 2;
  }
  toolbar_->end();
  Fl_Group::current(nullptr);
  toolbar_->redraw();
}

int WindowView::status_zones() const {
  int zones = 0;
  for (int z = 1; z <= max_zones; ++z)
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
  int right = status_->x() + status_->w() - 2;
  std::vector<Fl_Box*> boxes(zones);
  for (int z = zones - 1; z >= 1; --z) {
    const int width = std::max(60, static_cast<int>(fl_width(texts[z].c_str())) + 16);
    right -= width;
    boxes[z] = new Fl_Box(right, status_->y() + 2, width - 2, status_height - 4);
  }
  boxes[0] = new Fl_Box(status_->x() + 2, status_->y() + 2, std::max(10, right - status_->x() - 4), status_height - 4);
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

void WindowView::layout_bars() {
  const int width = window_->w();
  int top = 0;
  const bool menus = menu_bar_->size() > 1;
  const bool tools = toolbar_->children() > 0;
  menus ? menu_bar_->show() : menu_bar_->hide();
  tools ? toolbar_->show() : toolbar_->hide();
  if (menus) {
    menu_bar_->resize(0, top, width, menu_height);
    top += menu_height;
  }
  if (tools) {
    toolbar_->resize(0, top, width, toolbar_height);  // its buttons move with it
    top += toolbar_height;
  }
  const bool status = status_zones() > 0;
  const int bottom = window_->h() - (status ? status_height : 0);
  status_->Fl_Widget::resize(0, bottom, width, status_height);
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
  const FontSpec font = font_of(model_, 0);
  const std::string title = shown_text(model_.get(PROP::Text), font);
  if (!window_->label() || title != window_->label()) window_->copy_label(title.c_str());
  if (child_frame_) child_frame_->child(0)->copy_label((" " + title).c_str());
  const bool pixels = model_.get_number(PROP::Pixels) != 0;
  auto px_w = [&](long v) { return pixels ? int(v) : units_.px_x(v); };
  auto px_h = [&](long v) { return pixels ? int(v) : units_.px_y(v); };
  int client_w = model_.get_number(PROP::Width) > 0 ? px_w(model_.get_number(PROP::Width)) : 0;
  int client_h = model_.get_number(PROP::Height) > 0 ? px_h(model_.get_number(PROP::Height)) : 0;
  if (client_w == 0 || client_h == 0) {
    // Without a size the window fits its controls.
    int right = mdi_area_ ? 780 : 120, bottom = mdi_area_ ? 460 : 40;
    for (const auto& [feq, w] : widgets_)
      if (!model_[feq].hidden()) {
        right = std::max(right, w->x() - client_->x() + w->w() + units_.px_x(6));
        bottom = std::max(bottom, w->y() - client_->y() + w->h() + units_.px_y(6));
      }
    if (client_w == 0) client_w = right;
    if (client_h == 0) client_h = bottom;
  }
  const bool menus = menu_bar_->size() > 1;
  const bool tools = toolbar_->children() > 0;
  const bool status = status_zones() > 0;
  const int total_h = client_h + (menus ? menu_height : 0) + (tools ? toolbar_height : 0) + (status ? status_height : 0);
  if (client_w != applied_w_ || total_h != applied_h_) {
    applied_w_ = client_w;
    applied_h_ = total_h;
    auto& model_window = static_cast<ModelWindow&>(*window_);
    model_window.applying = true;
    window_->size(client_w, total_h);
    model_window.applying = false;
    if (child_frame_) {
      child_frame_->Fl_Widget::resize(child_frame_->x(), child_frame_->y(), client_w + 4, total_h + title_height + 4);
      window_->position(child_frame_->x() + 2, child_frame_->y() + 2 + title_height);
      place_title_bar(*child_frame_);
      expanded_h_ = child_frame_->h();
    } else if (!window_->shown()) {
      const long x = model_.get_number(PROP::Xpos), y = model_.get_number(PROP::Ypos);
      if (x > 0 || y > 0) window_->position(px_w(x), px_h(y));
      else window_->position((Fl::w() - client_w) / 2, (Fl::h() - total_h) / 2);
    }
  }
  const bool hidden = model_.get_number(PROP::Hide) != 0;
  if (hidden && outer().visible()) outer().hide();
  if (!hidden && !outer().visible() && shown_once_) show();
  const long min_w = model_.get_number(PROP::MinWidth), min_h = model_.get_number(PROP::MinHeight);
  if (!child_frame_ && (min_w > 0 || min_h > 0 || model_.type() == CREATE::application))
    window_->size_range(std::max(1, px_w(min_w)), std::max(1, px_h(min_h)), 0, 0);
  layout_bars();
}

void WindowView::user_closes() { user_event(EVENT::CloseWindow, 0); }

void WindowView::user_resized() {
  layout_bars();
  const bool pixels = model_.get_number(PROP::Pixels) != 0;
  const int client_w = client_->w(), client_h = client_->h();
  applied_w_ = client_w;
  applied_h_ = window_->h();
  model_.set(PROP::Width, pixels ? long(client_w) : units_.du_x(client_w));
  model_.set(PROP::Height, pixels ? long(client_h) : units_.du_y(client_h));
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh);
  const bool maximized = window_->w() >= sw && window_->h() >= sh - 40;
  user_event(maximized ? EVENT::Maximized : EVENT::Sized, 0);
}

bool WindowView::user_key(int keycode) {
  const int focused = feq_of(Fl::focus());
  if (!model_.alerted(keycode, focused)) return false;
  user_event(EVENT::AlertKey, focused, keycode);
  return true;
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

void WindowView::collapse(bool collapsed) {
  if (!child_frame_ || collapsed == collapsed_) return;
  collapsed_ = collapsed;
  const int h = collapsed ? title_height + 4 : expanded_h_;
  const int w = collapsed ? 180 : window_->w() + 4;
  child_frame_->Fl_Widget::resize(child_frame_->x(), child_frame_->y(), w, h);
  place_title_bar(*child_frame_);
  collapsed ? window_->hide() : window_->show();
  if (child_frame_->parent()) child_frame_->parent()->redraw();
}

void WindowView::move_to(int x, int y) {
  if (!child_frame_) return;
  child_frame_->position(x, y);
}

void WindowView::resize_to(int w, int h) {
  if (!child_frame_ || collapsed_) return;
  const int client_h = std::max(1, h - title_height - 4);
  window_->size(std::max(1, w - 4), client_h);  // the window reports itself sized
  child_frame_->Fl_Widget::resize(child_frame_->x(), child_frame_->y(), w, h);
  place_title_bar(*child_frame_);
  window_->position(child_frame_->x() + 2, child_frame_->y() + 2 + title_height);
  expanded_h_ = h;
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
  const std::string typed = typed_text(shown, font_of(model_, feq));
  Fl_Widget* w = widget(feq);
  const bool still_typing = c.get_number(PROP::Imm) != 0 && w && Fl::focus() == w && Fl::event() == FL_KEYBOARD;
  const std::string picture = c.get(PROP::Text);
  std::string value = typed;
  if (picture_checks_typing(picture)) {
    const std::optional<std::string> checked = deformat_checked(typed, picture);
    if (!checked) {
      if (!still_typing) user_event(EVENT::Rejected, feq);
      return;
    }
    value = *checked;
  }
  model_.set_value(feq, value);
  user_event(still_typing ? EVENT::NewSelection : EVENT::Accepted, feq);
}

void WindowView::user_event(int event, int feq, int keycode) {
  if (event == EVENT::Accepted && feq < 0) {
    const long command = model_.get(feq, PROP::Std, 0).empty() ? 0 : model_[feq].get_number(PROP::Std);
    if (command >= MDI_COMMAND::Tile && command <= MDI_COMMAND::ArrangeIcons) {
      host_.mdi_command(static_cast<int>(command));
      return;
    }
  }
  if (event == EVENT::Accepted && feq != 0) {
    const Control* c = model_.find(feq);
    if (c && (c->type() == CREATE::button || c->type() == CREATE::item)) commit_typing();
  }
  if (!deliver_input(model_, event, feq, keycode).delivered())
    fl_beep();  // the window cannot take input now (a modal window is over it)
}

void WindowView::notify(int event, int feq) {
  // Focus moving in a window that takes no input now is no event for it: a refusal is dropped.
  deliver_input(model_, event, feq);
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
