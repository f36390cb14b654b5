#include "src/scaled_widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace rt {

// As FLTK draws it in the desktop's scheme (a raised box, the chosen item's text, up and down
// arrows right of a divider), every measure scaled from 96 dpi.
void DropChoice::draw() {
  const int dx = Fl::box_dx(FL_DOWN_BOX), dy = Fl::box_dy(FL_DOWN_BOX);
  const int inner_h = h() - 2 * dy;
  const int button_w = std::min(inner_h, scaled(20));
  draw_box(FL_UP_BOX, color());
  const int centre_x = x() + w() - dx - button_w / 2, centre_y = y() + h() / 2;
  const int half = scaled(3), near = scaled(2), far = scaled(5);
  fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
  fl_polygon(centre_x - half, centre_y - near, centre_x, centre_y - far, centre_x + half, centre_y - near);
  fl_polygon(centre_x - half, centre_y + near, centre_x, centre_y + far, centre_x + half, centre_y + near);
  const int divider_x = x() + w() - dx - button_w, reach = std::min(scaled(8), inner_h / 2 - 1);
  fl_color(fl_darker(color()));
  fl_yxline(divider_x, centre_y - reach, centre_y + reach);
  fl_color(fl_lighter(color()));
  fl_yxline(divider_x + 1, centre_y - reach, centre_y + reach);

  if (const Fl_Menu_Item* item = mvalue()) {
    const int text_x = x() + dx, text_y = y() + dy + 1, text_w = divider_x - text_x, text_h = inner_h - 2;
    const int inset = scaled(label_inset);
    fl_push_clip(text_x, text_y, text_w, text_h);
    Fl_Label shown{};
    shown.value = item->text;
    shown.type = item->labeltype_;
    shown.font = item->labelsize_ || item->labelfont_ ? item->labelfont_ : textfont();
    shown.size = item->labelsize_ ? item->labelsize_ : textsize();
    shown.color = item->labelcolor_ ? item->labelcolor_ : textcolor();
    if (!active_r() || !item->active()) shown.color = fl_inactive(static_cast<Fl_Color>(shown.color));
    fl_draw_shortcut = 2;  // "&&" shows one "&", and no letter is underlined
    shown.draw(text_x + inset, text_y, std::max(0, text_w - 2 * inset), text_h, FL_ALIGN_LEFT);
    fl_draw_shortcut = 0;
    if (Fl::focus() == this) draw_focus(box(), text_x, text_y, text_w, text_h);
    fl_pop_clip();
  }
  draw_label();
}

namespace {

int drop_button_w() { return scaled(20); }

}  // namespace

// Where FLTK puts the entry and the button, the button as wide as the resolution makes it.
void DropCombo::resize(int x, int y, int w, int h) {
  Fl_Input_Choice::resize(x, y, w, h);
  const int dx = Fl::box_dx(box()), dy = Fl::box_dy(box());
  input()->resize(x + dx, y + dy, std::max(1, w - Fl::box_dw(box()) - drop_button_w()), h - Fl::box_dh(box()));
  menubutton()->resize(x + w - drop_button_w() - dx, y + dy, drop_button_w(), h - Fl::box_dh(box()));
}

// FLTK's button draws its arrow at its size at 96 dpi: it is drawn over, as FLTK draws it, scaled.
void DropCombo::draw() {
  Fl_Input_Choice::draw();
  Fl_Menu_Button& button = *menubutton();
  fl_push_clip(button.x(), button.y(), button.w(), button.h());
  fl_draw_box(FL_UP_BOX, button.x(), button.y(), button.w(), button.h(), button.color());
  fl_color(button.active_r() ? button.labelcolor() : fl_inactive(button.labelcolor()));
  const int centre_x = button.x() + button.w() / 2, centre_y = button.y() + button.h() / 2;
  const int half = scaled(5), rise = scaled(3);
  fl_polygon(centre_x - half, centre_y - rise, centre_x + half, centre_y - rise, centre_x, centre_y + rise);
  if (Fl::focus() == &button && Fl::visible_focus()) {
    const int inset = Fl::box_dx(FL_UP_BOX) + 1;
    fl_line_style(FL_DOT);
    fl_rect(button.x() + inset, button.y() + inset, button.w() - 2 * inset, button.h() - 2 * inset);
    fl_line_style(0);
  }
  fl_pop_clip();
}

}  // namespace rt
