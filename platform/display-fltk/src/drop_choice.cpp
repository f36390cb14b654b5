/*
 * Draws a drop list's closed box with every measure taken through scaled(): a raised box, an up
 * and a down triangle centred in a button area at the right, a dark and a light divider line, then
 * the chosen item's label. The label is clipped to the room left of the divider, gets a focus
 * frame, and the widget's own label is drawn last.
 */
#include "src/drop_choice.h"

#include "src/look.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace rt {

// As FLTK draws it in the desktop's scheme (a raised box, the chosen item's text, up and down
// arrows right of a divider), every measure scaled from 96 dpi.
void DropChoice::draw() {
  const int dx = Fl::box_dx(FL_DOWN_BOX), dy = Fl::box_dy(FL_DOWN_BOX);
  const int inner_h = h() - 2 * dy;
  // The button is as wide as the inner height, at most scaled(20): h 30 with dy 2 gives 26, so 20
  // at 96 dpi.
  const int button_w = std::min(inner_h, scaled(20));
  draw_box(FL_UP_BOX, color());
  const int centre_x = x() + w() - dx - button_w / 2, centre_y = y() + h() / 2;
  const int half = scaled(3), near = scaled(2), far = scaled(5);
  fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
  fl_polygon(centre_x - half, centre_y - near, centre_x, centre_y - far, centre_x + half, centre_y - near);
  fl_polygon(centre_x - half, centre_y + near, centre_x, centre_y + far, centre_x + half, centre_y + near);
  // Keeps the divider inside the box: inner height 26 gives at most 12, so the divider reaches
  // scaled(8), which is 8 at 96 dpi.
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
    // The item's own font is taken if either its size or its font is nonzero; when both are zero,
    // the widget's text font is used.
    shown.font = item->labelsize_ || item->labelfont_ ? item->labelfont_ : textfont();
    shown.size = item->labelsize_ ? item->labelsize_ : textsize();
    shown.color = item->labelcolor_ ? item->labelcolor_ : textcolor();
    if (!active_r() || !item->active()) shown.color = fl_inactive(static_cast<Fl_Color>(shown.color));
    fl_draw_shortcut = 2;  // "&&" shows one "&", and no letter is underlined
    shown.draw(text_x + inset, text_y, std::max(0, text_w - 2 * inset), text_h, FL_ALIGN_LEFT);
    // fl_draw_shortcut is global, so it is reset to keep other widgets' text drawing unaffected.
    fl_draw_shortcut = 0;
    if (Fl::focus() == this) draw_focus(box(), text_x, text_y, text_w, text_h);
    fl_pop_clip();
  }
  // Outside the clip, and drawn even when no item is chosen.
  draw_label();
}

}  // namespace rt
