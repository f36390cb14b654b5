#include "fw/popup_class.h"

#include "fw/translator_class.h"
#include "rt/accept.h"
#include "usable_control.h"

namespace fw {

int PopupClass::Ask(const std::vector<Item>& leading) {
  std::vector<Item> all = leading;
  if (!leading.empty() && !items_.empty() && items_.front().text != "-") all.push_back({"-", 0});
  all.insert(all.end(), items_.begin(), items_.end());
  rt::Window& w = rt::target();
  std::string menu;
  std::vector<int> controls;  // by the number POPUP gives an item
  for (const Item& item : all) {
    if (!menu.empty()) menu += '|';
    if (item.text == "-") {
      menu += '-';
      continue;
    }
    menu += (usable_control(w, item.control) ? "" : "~") + (translator_ ? translator_->TranslateString(item.text) : item.text);
    controls.push_back(item.control);
  }
  const int chosen = rt::POPUP(menu);
  if (chosen < 1 || chosen > static_cast<int>(controls.size())) return 0;
  rt::POST(rt::EVENT::Accepted, controls[chosen - 1]);
  return controls[chosen - 1];
}

}  // namespace fw
