// FLTK widgets whose own measures grow with the screen's resolution: FLTK draws them at their size
// at 96 dpi whatever the resolution, next to text that grows.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input_Choice.H>

#include <algorithm>

#include "src/look.h"

namespace rt {

// A drop list's closed box: its arrows and the room for them.
class DropChoice : public Fl_Choice {
 public:
  DropChoice(int x, int y, int w, int h, const char* label = nullptr) : Fl_Choice(x, y, w, h, label) {}

 protected:
  void draw() override;
};

// A combo: an entry with a button that drops its list, the button and its arrow.
class DropCombo : public Fl_Input_Choice {
 public:
  DropCombo(int x, int y, int w, int h, const char* label = nullptr) : Fl_Input_Choice(x, y, w, h, label) {}
  void resize(int x, int y, int w, int h) override;

 protected:
  void draw() override;
};

// A check box or radio (Fl_Check_Button, Fl_Round_Button): FLTK draws its mark as high as its text
// and its label 2 pixels after it; the label is drawn here instead, icon_gap() after the mark.
template <class Mark>
class Spaced : public Mark {
 public:
  Spaced(int x, int y, int w, int h, const char* label = nullptr) : Mark(x, y, w, h, label) {}

  // Where the label starts, from the widget's left edge.
  int label_x() const { return Fl::box_dx(this->box()) + 2 + this->labelsize() + icon_gap(); }

 protected:
  void draw() override {
    const Fl_Labeltype type = this->labeltype();
    this->labeltype(FL_NO_LABEL);
    Mark::draw();
    this->labeltype(type);
    this->draw_label(this->x() + label_x(), this->y(), std::max(0, this->w() - label_x()), this->h());
  }
};

}  // namespace rt
