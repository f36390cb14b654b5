#include "rt/fltk_display.h"

// The project's headers come before FLTK's: FLTK brings in X11, whose macros clash with the runtime's names.
#include "rt/accept.h"
#include "rt/thread.h"
#include "rt/window.h"
#include "src/fltk_options.h"
#include "src/modal_dialogs.h"
#include "src/window_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace rt {

namespace {

// Takes the text the desktop's clipboard hands over (FL_PASTE) for the paste waiting for it.
class ClipboardReceiver : public Fl_Widget {
 public:
  ClipboardReceiver() : Fl_Widget(0, 0, 0, 0) {}
  std::function<void(const std::string&)> receive;

 protected:
  void draw() override {}
  int handle(int event) override {
    if (event != FL_PASTE || !receive) return Fl_Widget::handle(event);
    const auto take = std::move(receive);
    receive = nullptr;
    take(std::string(Fl::event_text(), static_cast<std::size_t>(Fl::event_length())));
    return 1;
  }
};

}  // namespace

struct FltkDisplay::State : ViewHost {
  std::map<const Window*, std::unique_ptr<WindowView>> views;
  std::vector<const Window*> opened;  // in the order their windows opened
  Fl_Window* modal = nullptr;
  Fl_Widget* last_focus = nullptr;
  WindowView* focused_view = nullptr;
  std::chrono::steady_clock::time_point last_flush{};
  std::unique_ptr<ClipboardReceiver> clipboard;

  WindowView* view_of(const Window& w) const {
    const auto it = views.find(&w);
    return it == views.end() ? nullptr : it->second.get();
  }

  WindowView* view_holding(Fl_Widget* widget) const {
    if (!widget) return nullptr;
    // The innermost window that is a view's: an MDI child's, not its frame's.
    const Fl_Window* top = widget->as_window() ? widget->as_window() : widget->window();
    for (const Fl_Window* w = top; w; w = w->window())
      for (const auto& [model, view] : views)
        if (w == &view->window()) return view.get();
    return nullptr;
  }

  WindowView* frame() const {
    for (const auto& [model, view] : views)
      if (view->mdi_area()) return view.get();
    return nullptr;
  }

  std::vector<WindowView*> children_of(const WindowView& frame_view) const {
    std::vector<WindowView*> out;
    for (const auto& [model, view] : views)
      if (view->mdi_child() && view->outer().parent() == frame_view.mdi_area()) out.push_back(view.get());
    return out;
  }

  void mdi_command(int command) override;
  void frame_resized(WindowView& frame_view) override {
    for (WindowView* child : children_of(frame_view)) child->fill_frame();
  }
  // A click in a control and a menu's keys may come in one batch of events, which FLTK handles
  // before the idle handler sees the focus move: the move is taken here first.
  void settle_focus() override {
    track_focus();
    if (WindowView* view = view_holding(Fl::focus())) view->commit_typing();
  }

  // The status bar shows the message of the control the pointer is on.
  void track_pointer() {
    if (WindowView* view = view_holding(Fl::belowmouse())) {
      const int feq = view->feq_of(Fl::belowmouse());
      const Control* c = feq ? view->model().find(feq) : nullptr;
      view->show_message(c ? shown_text(c->get(PROP::Msg), font_of(view->model(), feq)) : std::string());
    }
  }

  // Moves of the keyboard focus become events.
  void track_focus() {
    Fl_Widget* focus = Fl::focus();
    if (focus == last_focus) return;
    last_focus = focus;
    WindowView* view = view_holding(focus);
    if (focused_view && focused_view != view && views_contain(focused_view))
      focused_view->notify(EVENT::LoseFocus, 0);
    focused_view = view;
    if (view) {
      const int feq = view->feq_of(focus);
      if (feq > 0) view->notify(EVENT::Selected, feq);
    }
  }

  // Escape, Tab and Alt with a key on a window of the program: the window's own, before its
  // widgets see them.
  bool window_key(Fl_Window* window) {
    const int key = Fl::event_key(), state = Fl::event_state();
    const bool escape = key == FL_Escape, tab = key == FL_Tab && !(state & (FL_CTRL | FL_ALT | FL_META));
    const bool alt = (state & FL_ALT) && !(state & (FL_CTRL | FL_META));
    if ((!escape && !tab && !alt) || Fl::grab()) return false;
    WindowView* view = view_holding(Fl::focus() ? Fl::focus() : window);
    if (!view || (Fl::modal() && Fl::modal() != &view->window())) return false;  // a question's own keys
    if (alt) return hot_key(*view);
    if (tab) return view->tab(!(state & FL_SHIFT));
    view->user_key(KEY::Esc);
    return true;  // never FLTK's own Escape, which closes the window (a frame: the program)
  }

  // A hot key is the focused window's first: FLTK offers it to the window under the mouse first.
  static bool hot_key(WindowView& view) {
    Fl::e_number = FL_SHORTCUT;
    const bool used = view.window().handle(FL_SHORTCUT) != 0;
    Fl::e_number = FL_KEYBOARD;
    return used;
  }

  bool views_contain(const WindowView* v) const {
    return std::any_of(views.begin(), views.end(), [v](const auto& e) { return e.second.get() == v; });
  }

  void idle(std::optional<std::chrono::steady_clock::time_point> due) {
    double seconds = 0.05;
    if (due) {
      const auto left = std::chrono::duration<double>(*due - std::chrono::steady_clock::now()).count();
      seconds = std::clamp(left, 0.0, 0.05);
    }
    Fl::wait(seconds);
    track_pointer();
    track_focus();
  }
};

void FltkDisplay::State::mdi_command(int command) {
  WindowView* frame_view = frame();
  if (!frame_view) return;
  Fl_Group& area = *frame_view->mdi_area();
  std::vector<WindowView*> open, collapsed;
  for (WindowView* child : children_of(*frame_view)) (child->collapsed() ? collapsed : open).push_back(child);
  if (command == MDI_COMMAND::Tile && !open.empty()) {
    const int n = static_cast<int>(open.size());
    const int columns = static_cast<int>(std::ceil(std::sqrt(n)));
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
      const int w = area.w() / columns, h = area.h() / rows;
      open[i]->move_to(area.x() + (i % columns) * w, area.y() + (i / columns) * h);
      open[i]->resize_to(w, h);
    }
  } else if (command == MDI_COMMAND::Cascade) {
    int offset = 0;
    for (WindowView* child : open) {
      child->move_to(area.x() + offset, area.y() + offset);
      area.insert(child->outer(), area.children());
      offset += 24;
    }
  } else if (command == MDI_COMMAND::ArrangeIcons) {
    int x = area.x();
    for (WindowView* child : collapsed) {
      child->move_to(x, area.y() + area.h() - child->outer().h());
      x += child->outer().w() + 2;
    }
  }
  area.redraw();
}

namespace {

FltkDisplay::State* keys_taker = nullptr;  // the display whose windows take Escape and Tab

int dispatch(int event, Fl_Window* window) {
  if (event == FL_KEYBOARD && keys_taker && keys_taker->window_key(window)) return 1;
  return Fl::handle_(event, window);
}

}  // namespace

void register_fltk_display() {
  register_display("fltk", {desktop_available, [] { return std::make_unique<FltkDisplay>(); }});
}

FltkDisplay::FltkDisplay() : state_(std::make_unique<State>()) {
  if (!desktop_available()) throw std::runtime_error("no desktop display can be opened (DISPLAY)");
  read_screen_dpi();
  use_default_fltk_options();
  Fl::scheme("gtk+");
  Fl_Image::RGB_scaling(FL_RGB_SCALING_BILINEAR);
  Fl_Tooltip::delay(0.5f);
  Fl::visible_focus(1);
  Fl::set_color(FL_SELECTION_COLOR, selection_colour);
  FL_NORMAL_SIZE = scaled(14);  // FLTK's own texts (dialogs, tooltips) follow the screen's resolution
  State* state = state_.get();
  set_idle_handler([state](std::optional<std::chrono::steady_clock::time_point> due) { state->idle(due); });
  keys_taker = state;
  Fl::event_dispatch(dispatch);
}

FltkDisplay::~FltkDisplay() {
  set_idle_handler({});
  if (keys_taker == state_.get()) {
    keys_taker = nullptr;
    Fl::event_dispatch(nullptr);
  }
  // MDI children live inside their frame: they go first.
  std::erase_if(state_->views, [](const auto& entry) { return entry.second->mdi_child(); });
  state_->views.clear();
  Fl::flush();
}

void FltkDisplay::window_opened(Window& w) {
  WindowView* frame_view = state_->frame();
  Fl_Group* area = w.get_number(PROP::MdiChild) != 0 && frame_view ? frame_view->mdi_area() : nullptr;
  auto view = std::make_unique<WindowView>(w, *state_, area);
  WindowView& shown = *view;
  state_->views[&w] = std::move(view);
  state_->opened.push_back(&w);
  shown.show();
  if (!state_->modal) shown.take_focus();
  Fl::flush();
}

void FltkDisplay::window_closed(Window& w) {
  WindowView* view = state_->view_of(w);
  if (!view) return;
  // MDI children live inside their frame: they go first.
  if (view->mdi_area())
    for (WindowView* child : state_->children_of(*view)) state_->views.erase(&child->model());
  if (state_->focused_view == view) state_->focused_view = nullptr;
  state_->last_focus = nullptr;
  state_->views.erase(&w);
  std::erase_if(state_->opened, [this](const Window* open) { return !state_->view_of(*open); });
  for (const auto& [model, view] : state_->views) view->take_pending_resize();
  // The focus was in the window that closed: the window opened last of those left takes it back.
  if (!Fl::focus() && !state_->modal)
    for (auto it = state_->opened.rbegin(); it != state_->opened.rend(); ++it)
      if (state_->view_of(**it)->take_focus()) break;
  Fl::flush();
}

void FltkDisplay::control_selected(Window& w, int feq) {
  if (WindowView* view = state_->view_of(w)) view->focus_control(feq);
}

void FltkDisplay::window_changed(Window& w, int feq) {
  WindowView* view = state_->view_of(w);
  if (!view) return;
  view->changed(feq);
  // Programs busy for a while (progress windows) still get their windows redrawn.
  const auto now = std::chrono::steady_clock::now();
  if (now - state_->last_flush > std::chrono::milliseconds(50)) {
    state_->last_flush = now;
    Fl::flush();
  }
}

int FltkDisplay::message(const MessageBoxRequest& request) { return run_message_box(request, state_->modal); }

std::optional<std::string> FltkDisplay::choose_file(const FileRequest& request) {
  return run_file_dialog(request, state_->modal);
}

std::optional<long> FltkDisplay::choose_colour(const ColorRequest& request) {
  return run_colour_dialog(request, state_->modal);
}

std::optional<FontChoice> FltkDisplay::choose_font(const FontRequest& request) {
  return run_font_dialog(request, state_->modal);
}

std::optional<PrinterChoice> FltkDisplay::ask_printer(const PrinterRequest& request, const PrinterChoice& current) {
  return run_printer_dialog(request, current, state_->modal);
}

int FltkDisplay::popup(const std::vector<PopupItem>& items) { return run_popup(items, state_->modal); }

void FltkDisplay::beep() { fl_beep(); }

void FltkDisplay::set_cursor(std::string_view cursor) {
  const Fl_Cursor shape = cursor == CURSOR::Wait ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT;
  for (const auto& [model, view] : state_->views) view->window().cursor(shape);
  Fl::flush();
}

void FltkDisplay::copy_to_clipboard(const std::string& utf8) {
  Fl::copy(utf8.data(), static_cast<int>(utf8.size()), 1);
}

void FltkDisplay::paste_clipboard(std::function<void(const std::string& utf8)> receive) {
  if (!Fl::first_window()) return;  // the text comes to a window of the program
  if (!state_->clipboard) {
    Fl_Group::current(nullptr);
    state_->clipboard = std::make_unique<ClipboardReceiver>();
  }
  state_->clipboard->receive = std::move(receive);
  Fl::paste(*state_->clipboard, 1);
}

std::optional<TextSelection> FltkDisplay::text_selection(const Window& w, int feq) const {
  WindowView* view = state_->view_of(w);
  return view ? view->text_selection(feq) : std::nullopt;
}

void FltkDisplay::text_edited(Window& w, int feq, std::size_t caret) {
  if (WindowView* view = state_->view_of(w)) view->text_edited(feq, caret);
}

void FltkDisplay::tile() { state_->mdi_command(MDI_COMMAND::Tile); }

Fl_Window* FltkDisplay::desktop_window(const Window& w) const {
  WindowView* view = state_->view_of(w);
  return view ? &view->window() : nullptr;
}

Fl_Widget* FltkDisplay::widget(const Window& w, int feq) const {
  WindowView* view = state_->view_of(w);
  return view ? view->widget(feq) : nullptr;
}

Fl_Window* FltkDisplay::modal_window() const { return state_->modal; }

}  // namespace rt
