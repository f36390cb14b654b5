// A drop list's closed box at the screen's resolution: FLTK draws its arrows and the room for them
// at their size at 96 dpi whatever the resolution; here they grow with the text.
#pragma once

#include <FL/Fl_Choice.H>

namespace rt {

class DropChoice : public Fl_Choice {
 public:
  DropChoice(int x, int y, int w, int h, const char* label = nullptr) : Fl_Choice(x, y, w, h, label) {}

 protected:
  void draw() override;
};

}  // namespace rt
