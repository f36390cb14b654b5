// The window's toolbar: the standard buttons 3001-3010 mapped to the window's
// controls, and the targets (list boxes) they act on. The target whose list
// has the focus takes the buttons.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fw/window_manager.h"

namespace fw {

class BrowseClass;
class ToolbarClass;

// A list box as the toolbar's target: Insert, Change, Delete and Select press
// the list's own buttons; the navigation buttons move its highlight.
class ToolbarListboxClass {
 public:
  virtual ~ToolbarListboxClass() = default;
  int CONTROL = 0;
  int HELPBUTTON = 0;
  int INSERTBUTTON = 0;
  int CHANGEBUTTON = 0;
  int DELETEBUTTON = 0;
  int SELECTBUTTON = 0;
  int LOCATEBUTTON = 0;
  BrowseClass* BROWSE = nullptr;

  // Takes over the toolbar when its list becomes current: shows its buttons.
  virtual void TakeToolbar(ToolbarClass& toolbar);
  // Tips of the standard buttons, and which of them can be used with this target.
  virtual void DisplayButtons(ToolbarClass& toolbar);
  // A standard button pressed while this target is current.
  virtual void TakeButton(ToolbarClass& toolbar, int standard);
};

class ToolbarClass : public WindowComponent {
 public:
  void Init(rt::Window& window, TranslatorClass* translator = nullptr);
  // The window's control for a standard button.
  void AddButton(int standard, int feq) { buttons_[standard] = feq; }
  int Control(int standard) const;
  int StandardButton(int feq) const;  // 0 for a control that is none
  rt::Window& Win() { return *window_; }
  TranslatorClass* Translator() { return translator_; }

  void AddTarget(ToolbarListboxClass& target, int list);
  // The target of that list becomes current and takes over the toolbar.
  void SetTarget(int list);
  ToolbarListboxClass* Target() { return current_; }

  int TakeEvent() override;

 private:
  rt::Window* window_ = nullptr;
  TranslatorClass* translator_ = nullptr;
  std::map<int, int> buttons_;
  std::vector<std::pair<int, ToolbarListboxClass*>> targets_;
  ToolbarListboxClass* current_ = nullptr;
};

// The English tip of a standard button ("Go to the Next Page" ...); empty for none.
std::string standard_button_tip(int standard);

}  // namespace fw
