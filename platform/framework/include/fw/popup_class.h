// A popup menu whose items each work as a control of the window does: the
// item chosen posts Accepted to its control.
#pragma once

#include <string>
#include <vector>

namespace fw {

class TranslatorClass;

class PopupClass {
 public:
  struct Item {
    std::string text;  // "-" for a separator
    int control = 0;
  };
  void Init(TranslatorClass* translator = nullptr) {
    translator_ = translator;
    items_.clear();
  }
  void AddItem(std::string text, int control) { items_.push_back({std::move(text), control}); }
  void AddSeparator() { items_.push_back({"-", 0}); }
  const std::vector<Item>& Items() const { return items_; }
  // Shows the items (translated); the one chosen posts Accepted to its control,
  // which is returned (0 when none was chosen). Disabled or hidden controls are shown disabled.
  int Ask(const std::vector<Item>& leading = {});
  // The control the last Ask chose (0 when none was chosen), for a window that treats a
  // command chosen in the menu otherwise than the same command from its control.
  int Chosen() const { return chosen_; }

 private:
  TranslatorClass* translator_ = nullptr;
  int chosen_ = 0;
  std::vector<Item> items_;
};

}  // namespace fw
