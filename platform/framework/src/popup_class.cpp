#include "fw/popup_class.h"

#include "fw/translator_class.h"
#include "rt/accept.h"
#include "usable_control.h"

namespace fw {

namespace {

// An item's text as the menu shows it: a translation that would make items of its own ('|'),
// a separator ("-") or a disabled item ('~' first) is not used, so every item keeps its place.
std::string shown_text(TranslatorClass* translator, const std::string& text) {
  if (!translator) return text;
  const std::string translated = translator->TranslateString(text);
  const bool fits = !translated.empty() && translated != "-" && translated.front() != '~' &&
                    translated.find('|') == std::string::npos;
  return fits ? translated : text;
}

}  // namespace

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
    menu += (usable_control(w, item.control) ? "" : "~") + shown_text(translator_, item.text);
    controls.push_back(item.control);
  }
  const int chosen = rt::POPUP(menu);
  chosen_ = chosen >= 1 && chosen <= static_cast<int>(controls.size()) ? controls[chosen - 1] : 0;
  if (chosen_ != 0) rt::POST(rt::EVENT::Accepted, chosen_);
  return chosen_;
}

}  // namespace fw
