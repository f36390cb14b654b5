// The popup menu: a small borderless window at the mouse, asked like every
// other modal question, so that other threads keep running while it is up.
#include "src/modal_dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace rt {

namespace {

// The frame between the window's edge and the list; run_popup leaves it on every side.
constexpr int inset = 2;

// The list drawn inside the popup, which turns mouse and keys into the caller's chosen value: -1
// while open, 0 when dismissed, row + 1 for a pick. It keeps references to run_popup's texts,
// items and chosen, which outlive it because the window is destroyed first.
class PopupList : public Fl_Widget {
 public:
  PopupList(int x, int y, int w, const std::vector<std::string>& texts, const std::vector<PopupItem>& items,
            const FontSpec& font, int row_height, int& chosen)
      : Fl_Widget(x, y, w, row_height * static_cast<int>(items.size())),
        texts_(texts), items_(items), face_(fl_face(font)), size_(pixel_size(font.size)), row_(row_height),
        chosen_(chosen) {}

 protected:
  // Each row is filled first, selection colour when lit, then its text; disabled rows are drawn
  // inactive even if lit.
  void draw() override {
    fl_font(face_, size_);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
      const int top = y() + i * row_;
      const bool lit = i == highlighted_;
      fl_color(lit ? FL_SELECTION_COLOR : FL_BACKGROUND2_COLOR);
      fl_rectf(x(), top, w(), row_);
      fl_color(!items_[i].enabled ? FL_INACTIVE_COLOR : lit ? FL_WHITE : FL_FOREGROUND_COLOR);
      // Mode 1 makes "&x" underline the letter; the old mode is restored so other drawing is
      // unaffected.
      const char saved = fl_draw_shortcut;
      fl_draw_shortcut = 1;
      fl_draw(texts_[i].c_str(), x() + 10, top, w() - 14, row_, FL_ALIGN_LEFT | FL_ALIGN_CLIP, nullptr, 0);
      fl_draw_shortcut = saved;
    }
  }

  int handle(int event) override {
    switch (event) {
      case FL_ENTER:
        // Nothing is lit until the mouse moves: the menu opens under it.
        still_x_ = Fl::event_x_root();
        still_y_ = Fl::event_y_root();
        return 1;
      case FL_MOVE:
      case FL_DRAG:
        // Lighting waits for the root position to differ from the one stored on FL_ENTER, so the
        // row under a still mouse stays unlit.
        if (Fl::event_x_root() != still_x_ || Fl::event_y_root() != still_y_) highlight(row_at(Fl::event_y()));
        return 1;
      case FL_FOCUS:
      case FL_UNFOCUS:
        return 1;
      case FL_PUSH:
        if (!Fl::event_inside(this)) chosen_ = 0;  // a click anywhere else closes it
        return 1;
      case FL_RELEASE:
        // A release on a disabled row leaves chosen_ at -1, so the menu stays open.
        if (Fl::event_inside(this)) choose(row_at(Fl::event_y()));
        return 1;
      case FL_KEYBOARD:
      case FL_SHORTCUT:  // keys reach the grabbing window as shortcuts
        return key(Fl::event_key());
      default:
        return Fl_Widget::handle(event);
    }
  }

 private:
  // Clamped into the rows, e.g. with y() 2 and rows of 20, an event at 45 gives (45 - 2) / 20 = 2.
  int row_at(int event_y) const { return std::clamp((event_y - y()) / row_, 0, static_cast<int>(items_.size()) - 1); }

  // A disabled row lights nothing (-1); a redraw happens only when the lit row changes.
  void highlight(int row) {
    const int next = items_[row].enabled ? row : -1;
    if (next != highlighted_) {
      highlighted_ = next;
      redraw();
    }
  }

  // Enter with nothing lit passes -1, which does nothing.
  void choose(int row) {
    if (row >= 0 && items_[row].enabled) chosen_ = row + 1;
  }

  // Up and Down step over disabled items; Enter takes the lit one; Escape closes.
  int key(int k) {
    const int n = static_cast<int>(items_.size());
    if (k == FL_Down || k == FL_Up) {
      // Up steps by n - 1, which is -1 modulo n and keeps row non-negative; with nothing lit, Down
      // starts at n - 1 so its first step lands on row 0, and Up starts at 0 to land on n - 1.
      const int step = k == FL_Down ? 1 : n - 1;
      int row = highlighted_ < 0 ? (k == FL_Down ? n - 1 : 0) : highlighted_;
      // At most n tries, so a list of only disabled items ends the loop with nothing lit.
      for (int tries = 0; tries < n; ++tries) {
        row = (row + step) % n;
        if (items_[row].enabled) {
          highlight(row);
          break;
        }
      }
      return 1;
    }
    if (k == FL_Enter || k == FL_KP_Enter) {
      choose(highlighted_);
      return 1;
    }
    if (k == FL_Escape) {
      chosen_ = 0;
      return 1;
    }
    // Returning 0 lets other keys go on to FLTK's handling.
    return 0;
  }

  const std::vector<std::string>& texts_;
  const std::vector<PopupItem>& items_;
  Fl_Font face_;
  int size_;
  int row_;
  int& chosen_;
  // -1 means no row is lit; only enabled rows are ever stored.
  int highlighted_ = -1;
  int still_x_ = -1, still_y_ = -1;
};

}  // namespace

// Returns the 1-based row picked, or 0 when dismissed by Escape or a click elsewhere.
int run_popup(const std::vector<PopupItem>& items, Fl_Window*& current) {
  const FontSpec font = dialog_font();
  std::vector<std::string> texts;
  int widest = 0;
  fl_font(fl_face(font), pixel_size(font.size));
  for (const auto& item : items) {
    texts.push_back(shown_text(item.text, font));
    widest = std::max(widest, static_cast<int>(fl_width(texts.back().c_str())));
  }
  // Rows are the font's pixel height plus 10 pixels at 96 dpi, and 40 more pixels of width leave
  // room for the text's padding.
  const int row_height = pixel_size(font.size) + scaled(10);
  const int width = widest + scaled(40);
  const int height = row_height * static_cast<int>(items.size()) + 2 * inset;
  int mouse_x = 0, mouse_y = 0;
  Fl::get_mouse(mouse_x, mouse_y);
  // Opens at the mouse but is pulled left or up to fit the screen, e.g. width 200 on a 1920 screen
  // with the mouse at 1850 gives x = 1720.
  const int x = std::min(mouse_x, std::max(0, Fl::w() - width));
  const int y = std::min(mouse_y, std::max(0, Fl::h() - height));

  // Without this the window would become a child of whatever group is open.
  Fl_Group::current(nullptr);
  Fl_Menu_Window menu(x, y, width, height);
  menu.box(FL_UP_BOX);
  int chosen = -1;
  // Made inside menu's group, so the window deletes it.
  auto* list = new PopupList(inset, inset, width - 2 * inset, texts, items, font, row_height, chosen);
  menu.end();
  menu.set_override();
  // The grab goes with the menu, also when the program ends while it is up.
  struct ReleaseGrab {
    ~ReleaseGrab() { Fl::grab(nullptr); }
  } release_grab;
  // The grab sends every event to the menu, so a click outside reaches the list as FL_PUSH and
  // keys as FL_SHORTCUT; the loop ends once chosen is 0 or more.
  run_modal(menu, [&chosen] { return chosen >= 0; }, "POPUP", current, [&menu, list] {
    Fl::grab(&menu);
    list->take_focus();
  });
  return chosen;
}

}  // namespace rt
