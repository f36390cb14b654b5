/*
 * Holds windows and their controls. A window owns its controls in creation order, and that order,
 * not field number, drives next_field, range and button_for_key. Properties are text maps keyed by
 * property and index, and a few are derived instead of stored. Accepted property changes, and most
 * other changes to controls, call changed(feq), which forwards to the observer attached to the
 * window, if any. A registry of live windows lets window_exists tell whether a pointer still names
 * a Window without dereferencing it.
 */
#include "rt/window.h"

#include "rt/accept.h"
#include "rt/control_kinds.h"
#include "rt/format.h"
#include "rt/list_control.h"
#include "rt/number_text.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace rt {

namespace {

// The constructor adds each window here and the destructor removes it, so a remembered pointer can
// be checked after its window is gone.
std::vector<const Window*>& live_windows() {
  static std::vector<const Window*> live;
  return live;
}

// A control moves onto the window (0) or into a control outside itself: a
// parent inside it would make its chain of parents endless.
void check_new_parent(const Window& w, const Control& moved, int parent) {
  if (parent != 0 && !w.find(parent)) throw std::out_of_range("no parent control " + std::to_string(parent));
  // Walks up from the new parent; meeting moved means it would become its own ancestor. With 1
  // holding 2, making 1's parent 2 walks 2, then 1, and throws.
  for (const Control* p = w.find(parent); p; p = w.find(p->parent()))
    if (p == &moved)
      throw std::invalid_argument("control " + std::to_string(moved.feq()) + " cannot go inside itself");
}

}  // namespace

Control::Control(Window& owner, int feq, int type, int parent)
    : owner_(&owner), feq_(feq), type_(type), parent_(parent) {}

// Type and Parent come from fields, and Items, ColumnHeader and ColumnPicture are computed by
// ListView. Any other property is stored text, empty when never set.
std::string Control::get(int prop, int index) const {
  if (prop == PROP::Type) return std::to_string(type_);
  if (prop == PROP::Parent) return std::to_string(parent_);
  // A list's columns and rows are read from its Format and its source.
  if (prop == PROP::Items) return std::to_string(ListView(*this).rows());
  if (prop == PROP::ColumnHeader) return ListView(*this).header(index);
  if (prop == PROP::ColumnPicture) return ListView(*this).picture(index);
  const auto it = props_.find({prop, index});
  return it == props_.end() ? std::string() : it->second;
}

long Control::get_number(int prop, int index) const { return integer_from_text<long>(get(prop, index)); }

void Control::set(int prop, std::string_view value, int index) {
  // Column headers and pictures live inside the Format text, so setting one rewrites Format
  // through a nested set.
  if (prop == PROP::Type || prop == PROP::Items) throw std::invalid_argument("read-only property " + std::to_string(prop));
  if (prop == PROP::ColumnHeader) {
    set(PROP::Format, with_column_header(get(PROP::Format), index, value));
  } else if (prop == PROP::ColumnPicture) {
    set(PROP::Format, with_column_picture(get(PROP::Format), index, value));
  } else if (prop == PROP::Parent) {
    const int parent = integer_from_text<int>(value);
    // The check comes before the assignment, so a refused move leaves parent_ as it was.
    check_new_parent(*owner_, *this, parent);
    parent_ = parent;
  } else {
    props_[{prop, index}] = std::string(value);
  }
  owner_->changed(feq_);
}

void Control::set(int prop, long value, int index) { set(prop, std::to_string(value), index); }

bool picture_checks_typing(std::string_view picture) {
  // One leading '@' is skipped. "@s20" and "" do not check typing; "@n9" does.
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  return !picture.empty() && picture.front() != 's' && picture.front() != 'S';
}

std::optional<std::string> typed_value(const Control& c, std::string_view typed) {
  const std::string picture = c.get(PROP::Text);
  // The picture is the control's Text property. Unchecked pictures pass the typed text through
  // unchanged.
  if (!picture_checks_typing(picture)) return std::string(typed);
  return deformat_checked(typed, picture);
}

std::string value_shown(const Control& c) {
  const std::string value = c.window().value(c.feq());
  // Only pictured kinds treat Text as a picture; for other kinds Text is a caption and the value
  // is shown raw.
  const bool has_picture = control_kind(c.type()).pictured;
  const std::string picture = has_picture ? c.get(PROP::Text) : "";
  return picture.empty() ? value : FORMAT(std::string_view(value), picture);
}

std::string entry_text(const Control& c) {
  std::string shown = value_shown(c);
  // An all-space text gives npos, and npos + 1 wraps to 0, so everything is erased and the result
  // is "".
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown;
}

std::string radio_value(const Control& radio) {
  const std::string value = radio.get(PROP::RadioValue);
  return value.empty() ? radio.get(PROP::Text) : value;
}

// Only the three window types are allowed. The title becomes Text at index 0.
Window::Window(std::string_view title, int type) : type_(type) {
  if (type != CREATE::window && type != CREATE::application && type != CREATE::report)
    throw std::invalid_argument("a window is a window, an application frame or a report");
  props_[{PROP::Text, 0}] = std::string(title);
  live_windows().push_back(this);
}

bool window_exists(const Window* w) {
  return std::find(live_windows().begin(), live_windows().end(), w) != live_windows().end();
}

Window::~Window() {
  // Closing first lets the session drop its pointer before the window leaves the registry.
  if (open_) CLOSE(*this);
  std::erase(live_windows(), this);
}

bool Window::in_bar(int parent) const {
  // True if parent itself, or any control above it, is a bar kind.
  for (const Control* c = find(parent); c; c = find(c->parent()))
    if (control_kind(c->type()).bar) return true;
  return false;
}

int Window::add(int type, std::string_view text, int parent) {
  // The parent check comes before numbering, so a failed add uses up no field number.
  if (parent != 0 && !find(parent)) throw std::out_of_range("no parent control " + std::to_string(parent));
  const bool negative = control_kind(type).bar || type == CREATE::menu || type == CREATE::item || in_bar(parent);
  // Negative numbers count down and positive ones count up, so bar and menu controls never share a
  // number with the others. add writes props_ directly and sends no notification.
  const int feq = negative ? next_negative_-- : next_positive_++;
  auto control = std::make_unique<Control>(*this, feq, type, parent);
  if (!text.empty()) control->props_[{PROP::Text, 0}] = std::string(text);
  if (type == CREATE::check) {
    control->props_[{PROP::TrueValue, 0}] = "1";
    control->props_[{PROP::FalseValue, 0}] = "0";
  }
  controls_.push_back(std::move(control));
  return feq;
}

int Window::add(int type, std::string_view text, UseVariable var, int parent) {
  const int feq = add(type, text, parent);
  (*this)[feq].use(std::move(var));
  return feq;
}

int Window::CREATE(int type, int parent) {
  // A created control starts hidden, and unlike add it notifies the observer.
  const int feq = add(type, {}, parent);
  (*this)[feq].props_[{PROP::Hide, 0}] = "1";
  changed(feq);
  return feq;
}

void Window::DESTROY(int feq) {
  // Destroying a control destroys what it holds.
  std::vector<int> doomed{feq};
  // doomed grows while it is scanned, so the indexed loop also reaches grandchildren: 3 holding 5
  // holding 7 collects 3, 5, 7. An unknown feq removes nothing but still notifies.
  for (std::size_t i = 0; i < doomed.size(); ++i)
    for (const auto& c : controls_)
      if (c->parent() == doomed[i]) doomed.push_back(c->feq());
  std::erase_if(controls_, [&](const auto& c) {
    return std::find(doomed.begin(), doomed.end(), c->feq()) != doomed.end();
  });
  changed(0);
}

const Control* Window::find(int feq) const {
  for (const auto& c : controls_)
    if (c->feq() == feq) return c.get();
  return nullptr;
}

// The non-const form forwards to the const one; operator[] below does the same and throws on an
// unknown feq.
Control* Window::find(int feq) { return const_cast<Control*>(std::as_const(*this).find(feq)); }

const Control& Window::operator[](int feq) const {
  const Control* c = find(feq);
  if (!c) throw std::out_of_range("no control with field number " + std::to_string(feq));
  return *c;
}

Control& Window::operator[](int feq) { return const_cast<Control&>(std::as_const(*this)[feq]); }

std::string Window::get(int prop, int index) const {
  if (prop == PROP::Type) return std::to_string(type_);
  // Here index is read as a field number, the control whose successor is wanted.
  if (prop == PROP::NextField) return std::to_string(next_field(index));
  if (prop == PROP::Thread) return std::to_string(thread_);
  if (prop == PROP::Active) return open_ ? "1" : "0";
  const auto it = props_.find({prop, index});
  return it == props_.end() ? std::string() : it->second;
}

long Window::get_number(int prop, int index) const { return integer_from_text<long>(get(prop, index)); }

void Window::set(int prop, std::string_view value, int index) {
  // These four are derived, so setting them is refused.
  if (prop == PROP::Type || prop == PROP::NextField || prop == PROP::Thread || prop == PROP::Active)
    throw std::invalid_argument("read-only window property " + std::to_string(prop));
  props_[{prop, index}] = std::string(value);
  changed(0);
}

void Window::set(int prop, long value, int index) { set(prop, std::to_string(value), index); }

std::string Window::get(int feq, int prop, int index) const {
  // feq 0 names the window itself; any other feq must exist or operator[] throws.
  if (feq == 0) return get(prop, index);
  return (*this)[feq].get(prop, index);
}

void Window::set(int feq, int prop, std::string_view value, int index) {
  if (feq == 0) {
    set(prop, value, index);
  } else {
    (*this)[feq].set(prop, value, index);
  }
}

int Window::next_field(int feq) const {
  // Gives 0 for an empty window, an unknown feq or the last control; feq 0 gives the first
  // control.
  if (controls_.empty()) return 0;
  if (feq == 0) return controls_.front()->feq();
  const auto it = std::find_if(controls_.begin(), controls_.end(),
                               [feq](const auto& c) { return c->feq() == feq; });
  if (it == controls_.end() || std::next(it) == controls_.end()) return 0;
  return (*std::next(it))->feq();
}

void Window::DISPLAY(int feq) {
  for (const auto& c : controls_) {
    if (feq != 0 && c->feq() != feq) continue;
    // Writes props_ directly so one notification, for feq or the whole window, follows the loop.
    if (c->use_variable().bound()) c->props_[{PROP::Value, 0}] = c->use_variable().read();
  }
  changed(feq);
}

// The reverse of DISPLAY: Value goes into each bound USE variable, with no notification.
void Window::UPDATE(int feq) {
  for (const auto& c : controls_) {
    if (feq != 0 && c->feq() != feq) continue;
    if (c->use_variable().bound()) c->use_variable().write(c->get(PROP::Value));
  }
}

std::vector<int> Window::range(int first, int last) const {
  // With last 0, first is returned unchecked. Otherwise controls are taken in creation order from
  // first on. With order 1,2,3,4, range(2,3) gives {2,3}, and range(3,2) gives {3,4} because 2 is
  // never met after 3.
  if (last == 0) return {first};
  std::vector<int> out;
  bool inside = false;
  for (const auto& c : controls_) {
    if (c->feq() == first) inside = true;
    if (inside) out.push_back(c->feq());
    if (c->feq() == last) break;
  }
  if (!inside) throw std::out_of_range("no control with field number " + std::to_string(first));
  return out;
}

void Window::set_flag_range(int prop, long value, int first, int last) {
  // Each control's set notifies on its own.
  for (int feq : range(first, last)) (*this)[feq].set(prop, value);
}

void Window::ENABLE(int first, int last) { set_flag_range(PROP::Disable, 0, first, last); }
void Window::DISABLE(int first, int last) { set_flag_range(PROP::Disable, 1, first, last); }
void Window::HIDE(int first, int last) { set_flag_range(PROP::Hide, 1, first, last); }
void Window::UNHIDE(int first, int last) { set_flag_range(PROP::Hide, 0, first, last); }

bool Window::enabled(int feq) const {
  // Any disabled control up the parent chain disables feq; an unknown number throws.
  for (int f = feq; f != 0;) {
    const Control& c = (*this)[f];
    if (c.disabled()) return false;
    f = c.parent();
  }
  return true;
}

bool Window::visible(int feq) const {
  for (int f = feq; f != 0;) {
    const Control& c = (*this)[f];
    if (c.hidden()) return false;
    // Only the selected tab of a sheet shows its controls; every tab shows its caption.
    if (c.type() == CREATE::tab && c.parent() != 0 && f != feq) {
      const Control& sheet = (*this)[c.parent()];
      if (sheet.get_number(PROP::Selected) != 0 && sheet.get_number(PROP::Selected) != c.feq())
        return false;
    }
    f = c.parent();
  }
  return true;
}

void Window::set_value(int feq, std::string_view value) {
  Control& c = (*this)[feq];
  if (c.type() == CREATE::radio) {
    // A radio's value goes to its parent as the radio's RadioValue, or its Text when that is
    // empty.
    set_value(c.parent(), radio_value(c));
    return;
  }
  c.props_[{PROP::Value, 0}] = std::string(value);
  // Touched marks the control as set through set_value, which DISPLAY does not do.
  c.props_[{PROP::Touched, 0}] = "1";
  changed(feq);
}

std::string Window::value(int feq) const { return get(feq, PROP::Value, 0); }

void Window::ALERT(int keycode, int feq) {
  // A nonzero feq must exist or this throws; feq 0 records a window-wide alert. Repeated keycodes
  // are appended again.
  if (feq != 0) (void)(*this)[feq];
  alerts_[feq].push_back(keycode);
}

bool Window::alerted(int keycode, int feq) const {
  // Checks the control's own alerts, then the window-wide ones.
  for (int f : {feq, 0}) {
    const auto it = alerts_.find(f);
    if (it != alerts_.end() && std::count(it->second.begin(), it->second.end(), keycode)) return true;
  }
  return false;
}

void Window::changed(int feq) {
  // Without an observer nothing is told. The session observes a window only while it is open.
  if (observer_) observer_->window_changed(*this, feq);
}

int button_for_key(const Window& w, int keycode) {
  const bool escape = keycode == KEY::Esc;
  // An application frame never maps Escape to a button.
  if (escape && w.type() == CREATE::application) return 0;
  int buttons = 0, last = 0;
  for (const auto& c : w.controls()) {
    // Only visible, enabled buttons count, scanned in creation order; the first match wins.
    if (c->type() != CREATE::button || !w.visible(c->feq()) || !w.enabled(c->feq())) continue;
    ++buttons;
    last = c->feq();
    const bool cancels = escape && c->get_number(PROP::Std) == 1;
    // A button with no Key is skipped, so a keycode never matches a missing Key.
    if (cancels || (!c->get(PROP::Key).empty() && c->get_number(PROP::Key) == keycode)) return c->feq();
  }
  // A dialog whose only button is its default (an About window's Continue) is left by Escape too.
  const bool dialog = w.get_number(PROP::MdiChild) == 0;
  // The fallback applies only to Escape in a window that is not an MDI child, with exactly one
  // counted button, and only if that button's Default is set.
  return escape && dialog && buttons == 1 && w[last].get_number(PROP::Default) != 0 ? last : 0;
}

void SETPOSITION(Window& w, int feq, int x, int y, int width, int height) {
  Control& c = w[feq];
  c.set(PROP::Xpos, x);
  c.set(PROP::Ypos, y);
  // A width or height of 0 leaves that size as it was, while x and y are always set.
  if (width) c.set(PROP::Width, width);
  if (height) c.set(PROP::Height, height);
}

int add_at(Window& w, int type, std::string_view text, int parent, int x, int y, int width, int height) {
  // The position sets give the new control its first notification, since add sends none.
  const int feq = w.add(type, text, parent);
  SETPOSITION(w, feq, x, y, width, height);
  return feq;
}

int add_at(Window& w, int type, std::string_view text, UseVariable var, int parent, int x, int y, int width,
           int height) {
  const int feq = w.add(type, text, std::move(var), parent);
  SETPOSITION(w, feq, x, y, width, height);
  return feq;
}

}  // namespace rt
