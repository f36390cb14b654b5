#include <algorithm>
#include <map>
#include <stdexcept>

#include "rt/accept.h"
#include "rt/codepage.h"
#include "rt/display.h"
#include "rt/list_control.h"
#include "rt/message.h"
#include "src/clipboard.h"
#include "src/split.h"

namespace rt {

class WindowSession : public WindowObserver {
 public:
  static WindowSession& get() {
    static WindowSession session;
    return session;
  }

  // A thread that ends leaves none of its windows open, even one that outlives it.
  WindowSession() {
    on_thread_end([this](int thread) {
      while (Window* w = top(thread)) close(*w);
    });
  }

  void open(Window& w);
  void close(Window& w);
  bool accept();
  void cycle() {
    if (Window* w = top(THREAD())) w->cycled_ = true;
  }
  Window* top(int thread) const;
  std::vector<Window*> windows() const { return open_; }
  // `told`, when not empty, is told the user (a message box) before the program hears the event.
  Delivery deliver(Window& w, int event, int feq, int keycode, std::string told = {});
  // SELECT of a control: it takes the keyboard focus, as if the user had moved there.
  void select(Window& w, int feq);
  // The open window whose control the user acted on last.
  Window* active() const;
  bool blocked(const Window& w) const;
  static bool taken(const Window& w, long serial) {
    return !window_exists(&w) || !w.open_ || std::none_of(w.inputs_.begin(), w.inputs_.end(),
                                    [serial](const auto& in) { return in.serial <= serial; });
  }

  void window_changed(Window& w, int feq) override {
    if (feq == 0 && w.open_) apply_timer(w);
    display().window_changed(w, feq);
  }

 private:
  void apply_timer(Window& w);
  void close_mdi_children();
  void take_input(Window& w, const Event& e);
  static void prepare(Window& w, const Event& e);

  std::vector<Window*> open_;
  long next_order_ = 0;
  long next_serial_ = 0;
  long next_focus_order_ = 0;
};

namespace {

struct LastEvent {
  int event = 0;
  int field = 0;
  int keycode = 0;
};
PerThread<LastEvent> last_event;
// The window whose events this thread's running ACCEPT loop took last.
PerThread<const Window*> loop_window;

bool is_close_request(int event) { return event == EVENT::CloseWindow || event == EVENT::CloseDown; }

}  // namespace

Window* WindowSession::top(int thread) const {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if ((*it)->thread_ == thread) return *it;
  return nullptr;
}

void WindowSession::apply_timer(Window& w) {
  if (top(w.thread_) != &w) return;
  const int interval = static_cast<int>(w.get_number(PROP::Timer));
  if (interval == w.applied_timer_) return;
  w.applied_timer_ = interval;
  set_timer(w.thread_, interval);
}

void WindowSession::open(Window& w) {
  if (w.open_) throw std::logic_error("the window \"" + w.get(PROP::Text) + "\" is already open");
  w.thread_ = THREAD();
  w.open_ = true;
  w.open_event_pending_ = true;
  w.cycled_ = false;
  w.last_event_ = w.last_field_ = w.keycode_ = 0;
  w.open_order_ = ++next_order_;
  w.applied_timer_ = -1;
  w.focus_ = 0;
  w.focus_order_ = 0;
  open_.push_back(&w);
  // A new window starts its own loop: whatever a loop that was left by a break remembered of
  // its window no longer counts.
  loop_window.get() = nullptr;
  w.observe(this);
  w.DISPLAY();
  display().window_opened(w);
  apply_timer(w);
}

void WindowSession::close(Window& w) {
  if (!w.open_) return;
  const bool frame = w.type() == CREATE::application;
  std::erase(open_, &w);
  w.open_ = false;
  w.accepting_ = false;
  w.inputs_.clear();
  display().window_closed(w);
  w.observe(nullptr);
  if (Window* below = top(w.thread_)) {
    below->applied_timer_ = -1;
    apply_timer(*below);
    // The window below goes on with the event it was handling when this one opened over it.
    if (w.thread_ == THREAD()) last_event.get() = {below->last_event_, below->last_field_, below->keycode_};
  } else if (w.applied_timer_ > 0) {
    set_timer(w.thread_, 0);
  }
  if (frame) close_mdi_children();
}

// Closing the application frame closes its MDI children on their threads, and the windows opened
// over them there (a form called from a browse): a close request reaches a thread's top window,
// so each such thread gets one for every window from its first MDI child up.
void WindowSession::close_mdi_children() {
  std::map<int, long> first_child;  // thread: open order of its first MDI child
  for (const Window* w : open_)
    if (w->get_number(PROP::MdiChild) != 0) {
      auto [at, added] = first_child.emplace(w->thread_, w->open_order_);
      if (!added) at->second = std::min(at->second, w->open_order_);
    }
  for (const Window* w : open_) {
    const auto at = first_child.find(w->thread_);
    if (at != first_child.end() && w->open_order_ >= at->second) POST(EVENT::CloseWindow, 0, w->thread_);
  }
}

void WindowSession::take_input(Window& w, const Event& e) {
  w.keycode_ = 0;
  if (w.inputs_.empty()) return;
  const Window::Input in = w.inputs_.front();
  if (in.event != e.event || in.feq != e.control) return;
  w.keycode_ = in.keycode;
  w.inputs_.erase(w.inputs_.begin());
  if (!in.told.empty()) MESSAGE(in.told, "Code Page", ICON::Exclamation, BUTTON::OK);
}

// What the runtime does before the program sees an event: an accepted
// control's value goes into its USE variable; a list scrolled by one row
// moves its highlight with it.
void WindowSession::prepare(Window& w, const Event& e) {
  Control* c = e.control != 0 ? w.find(e.control) : nullptr;
  if (!c) return;
  if ((e.event == EVENT::Accepted || e.event == EVENT::NewSelection) && c->use_variable().bound()) w.UPDATE(e.control);
  if ((e.event == EVENT::ScrollDown || e.event == EVENT::ScrollUp) && c->type() == CREATE::list) {
    const int rows = ListView(*c).rows();
    const int row = static_cast<int>(c->get_number(PROP::Selected)) + (e.event == EVENT::ScrollDown ? 1 : -1);
    if (rows > 0) c->set(PROP::Selected, std::clamp(row, 1, rows));
  }
}

bool WindowSession::accept() {
  // A loop whose window the program closed itself ends; the loop of the
  // window below goes on at its own next ACCEPT.
  const Window*& looping = loop_window.get();
  if (looping && (!window_exists(looping) || !looping->open_)) {
    looping = nullptr;
    return false;
  }
  Window* w = top(THREAD());
  if (!w) return false;
  if (is_close_request(w->last_event_) && !w->cycled_) {
    close(*w);
    looping = nullptr;
    return false;
  }
  w->cycled_ = false;
  Event e{EVENT::OpenWindow, 0};
  if (w->open_event_pending_) {
    w->open_event_pending_ = false;
    w->keycode_ = 0;
  } else {
    w->accepting_ = true;
    e = wait_event("ACCEPT on window \"" + w->get(PROP::Text) + "\"");
    w->accepting_ = false;
    take_input(*w, e);
    prepare(*w, e);
  }
  w->last_event_ = e.event;
  w->last_field_ = e.control;
  last_event.get() = {e.event, e.control, w->keycode_};
  looping = w;
  return true;
}

bool WindowSession::blocked(const Window& w) const {
  return std::any_of(open_.begin(), open_.end(), [&w](const Window* m) {
    return m != &w && m->get_number(PROP::Modal) != 0 && m->open_order_ > w.open_order_;
  });
}

Delivery WindowSession::deliver(Window& w, int event, int feq, int keycode, std::string told) {
  const auto refused = [&w](std::string_view why_before, std::string_view why_after) {
    return Delivery{0, std::string(why_before) + "\"" + w.get(PROP::Text) + "\"" + std::string(why_after)};
  };
  if (!w.open_) return refused("the window ", " is not open");
  if (top(w.thread_) != &w) return refused("the window ", " waits for a window opened over it");
  if (blocked(w)) return refused("the window ", " is blocked by a modal window");
  if (const int command = clipboard_command(w, event, feq)) {
    if (Window* focused = active()) carry_out_clipboard_command(command, *focused, focused->focus_);
    return {++next_serial_, {}};
  }
  const long serial = ++next_serial_;
  w.inputs_.push_back({serial, event, feq, keycode, std::move(told)});
  if (!POST(event, feq, w.thread_)) {
    w.inputs_.pop_back();
    return refused("the thread of the window ", " has ended");
  }
  if (feq > 0) {
    w.focus_ = feq;
    w.focus_order_ = ++next_focus_order_;
  }
  return {serial, {}};
}

void WindowSession::select(Window& w, int feq) {
  if (!w.open_ || feq <= 0 || w[feq].type() == CREATE::tab) return;
  w.focus_ = feq;
  w.focus_order_ = ++next_focus_order_;
  display().control_selected(w, feq);
}

Window* WindowSession::active() const {
  Window* latest = nullptr;
  for (Window* w : open_)
    if (w->focus_order_ > 0 && (!latest || w->focus_order_ > latest->focus_order_)) latest = w;
  return latest;
}

void OPEN(Window& w) { WindowSession::get().open(w); }
void CLOSE(Window& w) { WindowSession::get().close(w); }
bool ACCEPT() { return WindowSession::get().accept(); }

void CYCLE() { WindowSession::get().cycle(); }

int event() { return last_event.get().event; }
int FIELD() { return last_event.get().field; }
int KEYCODE() { return last_event.get().keycode; }
void SETKEYCODE(int keycode) { last_event.get().keycode = keycode; }

Window* find_target() { return WindowSession::get().top(THREAD()); }

Window& target() {
  Window* w = find_target();
  if (!w) throw std::logic_error("no window is open on thread " + std::to_string(THREAD()));
  return *w;
}

std::vector<Window*> open_windows() { return WindowSession::get().windows(); }

Delivery deliver_input(Window& w, int event, int feq, int keycode) {
  return WindowSession::get().deliver(w, event, feq, keycode);
}

Delivery refuse_typing(Window& w, int feq, char32_t unheld, int code_page) {
  return WindowSession::get().deliver(w, EVENT::Rejected, feq, 0,
                                      unheld_character_text(unheld, code_page) + ". The text was not taken.");
}

bool input_taken(const Window& w, long serial) { return WindowSession::taken(w, serial); }

void SELECT(int feq, int row) {
  Window& w = target();
  Control& c = w[feq];
  if (c.type() == CREATE::tab && c.parent() != 0) w[c.parent()].set(PROP::Selected, feq);
  if (row > 0) c.set(PROP::Selected, row);
  w.set(PROP::Selected, feq);
  WindowSession::get().select(w, feq);
}

int CHOICE(int feq) { return static_cast<int>(target()[feq].get_number(PROP::Selected)); }

int POPUP(std::string_view menu) {
  std::vector<PopupItem> items;
  for (const std::string& item : split(menu, '|')) {
    if (item == "-" || item.empty()) continue;
    const bool disabled = item.front() == '~';
    items.push_back({disabled ? item.substr(1) : item, !disabled});
  }
  if (items.empty()) return 0;
  return display().popup(items);
}

void SETCURSOR(std::string_view cursor) { display().set_cursor(cursor); }
void BEEP() { display().beep(); }

}  // namespace rt
