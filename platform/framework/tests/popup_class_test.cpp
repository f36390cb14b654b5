// The popup menu's items translated through the window's translator.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "fw/popup_class.h"
#include "fw/translator_class.h"
#include "rt/accept.h"
#include "rt/robot.h"
#include "rt/thread.h"

namespace fw {
namespace {

class ListedTranslator : public TranslatorClass {
 public:
  explicit ListedTranslator(std::map<std::string, std::string> translations) : translations_(std::move(translations)) {}
  std::string TranslateString(std::string_view text) override {
    const auto found = translations_.find(std::string(text));
    return found == translations_.end() ? std::string(text) : found->second;
  }

 private:
  std::map<std::string, std::string> translations_;
};

// A translation that would make items of its own, a separator or a disabled item is not used:
// each item keeps its place, so the item chosen is the one posted.
TEST(PopupClassTest, AnItemWhoseTranslationWouldChangeTheMenuKeepsItsText) {
  const rt::VirtualClock clock;
  ListedTranslator translator({{"&Copy", "Co|pier"}, {"Cu&t", "-"}, {"&Delete", "~Supprimer"}, {"&Paste", "&Coller"}});
  int chosen = 0;
  std::vector<std::string> shown;
  std::ostringstream transcript;
  const int code = rt::run_with_robot(
      [&] {
        rt::Window w("Edit");
        const int copy = w.add(rt::CREATE::button, "&Copy");
        const int cut = w.add(rt::CREATE::button, "Cu&t");
        const int remove = w.add(rt::CREATE::button, "&Delete");
        const int paste = w.add(rt::CREATE::button, "&Paste");
        rt::OPEN(w);
        PopupClass popup;
        popup.Init(&translator);
        popup.AddItem("&Copy", copy);
        popup.AddItem("Cu&t", cut);
        popup.AddItem("&Delete", remove);
        popup.AddItem("&Paste", paste);
        chosen = popup.Ask() == paste && popup.Chosen() == paste ? 4 : -1;
        rt::CLOSE(w);
      },
      [&](rt::Robot& robot) {
        shown = robot.wait_modal().choices;
        robot.answer("Coller");
      },
      transcript);
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(shown, (std::vector<std::string>{"Copy", "Cut", "Delete", "Coller"}));
  EXPECT_EQ(chosen, 4);
}

}  // namespace
}  // namespace fw
