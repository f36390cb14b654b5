/*
 * Colours the tabs of one sheet. The shown tab loses its colour and gets a bold caption; the
 * others take one of two colours by their position among the sheet's tabs and get a thin caption.
 */
#include "tab_colours.h"

#include "rt/window.h"

namespace lxev {

namespace {

constexpr long TabColours[] = {0x808000, 0xFFFF00};
constexpr long ThinCaption = 100;
constexpr long BoldCaption = 700;

}  // namespace

void colour_tabs(rt::Window& w, int sheet) {
  const long selected = w[sheet].get_number(rt::PROP::Selected);
  int index = 0;
  for (const auto& control : w.controls()) {
    if (control->type() != rt::CREATE::tab || control->parent() != sheet) continue;
    // A sheet selection of 0 counts the first tab as shown.
    const bool shown = control->feq() == selected || (selected == 0 && index == 0);
    if (shown) {
      control->set(rt::PROP::Color, "");
    } else {
      control->set(rt::PROP::Color, TabColours[index % 2]);
    }
    control->set(rt::PROP::FontStyle, shown ? BoldCaption : ThinCaption);
    ++index;
  }
}

}  // namespace lxev
