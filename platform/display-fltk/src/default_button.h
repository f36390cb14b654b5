// A button that may be its window's default: the default answers Enter as well as its own hot key
// ("&Yes": Y). FLTK tries a button's hot key only while it has no shortcut key, and the default's
// shortcut key is Enter.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

namespace rt {

class DefaultButton : public Fl_Button {
 public:
  using Fl_Button::Fl_Button;

 protected:
  int handle(int event) override {
    if (event != FL_SHORTCUT || shortcut() == 0 || Fl::test_shortcut(shortcut()) || !test_shortcut())
      return Fl_Button::handle(event);
    const unsigned int enter = shortcut();
    shortcut(0);
    const int used = Fl_Button::handle(event);
    shortcut(enter);
    return used;
  }
};

}  // namespace rt
