// What the browses and forms of the source manager share beyond the window conventions: the
// text filter of a browse, switched on and off by its filter button, the forms' action
// messages and required entries, and the language codes entered in lower case.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "fw/browse_class.h"
#include "fw/translator_class.h"
#include "fw/window_manager.h"
#include "lx/dictionary_browse.h"
#include "rt/text.h"
#include "rt/use_variable.h"

namespace lxsm {

// The window that asks for a filter text (UT:FilterWindow): the variable receives it on OK.
using FilterWindowProcedure = std::function<void(rt::UseVariable)>;

// A browse's text filter "KQ Filter": while the filter text is not blank, a record is shown only
// when the filter text, upper-cased, occurs in the upper-cased text the browse makes of it (the
// browse's filter expression, written as a C++ function of the record).
//
// Added to the window after the browse, it takes the filter button: with no filter on, the
// filter window asks for the text; a text that is not blank switches the filter on ("&Filter On",
// icon "~Filter.ico"); when the browse then shows no record, "No Records match:" and the text are
// shown and the filter goes off again. With the filter on, the button switches it off ("&Filter
// Off", icon "~FilterOff.ico"). A form completed from the Insert or Change button switches it
// off too, so the record is seen.
class TextFilter : public fw::WindowComponent {
 public:
  template <class R>
  void Init(fw::BrowseClass& browse, int button, std::function<std::string(const R&)> record_text,
            FilterWindowProcedure ask, fw::TranslatorClass& translator) {
    init(browse, button,
         [record_text](const char* record) { return record_text(*reinterpret_cast<const R*>(record)); },
         std::move(ask), translator);
  }

  rt::text<20> Filter;  // Loc:Filter
  bool Active() const { return !Filter.blank(); }
  int TakeEvent() override;

 private:
  void init(fw::BrowseClass& browse, int button, std::function<std::string(const char*)> record_text,
            FilterWindowProcedure ask, fw::TranslatorClass& translator);
  void take_button();
  void turn_on();
  void turn_off();
  void apply();
  std::string translated(std::string_view text) const;

  fw::BrowseClass* browse_ = nullptr;
  lx::FilterButton button_;
  std::function<std::string(const char*)> record_text_;
  FilterWindowProcedure ask_;
  fw::TranslatorClass* translator_ = nullptr;
};

// The colour of required entries (red FFh, green 80h, blue 80h).
inline constexpr long RequiredColour = 0x8080FF;
// Gives those controls the required colour.
void colour_required(rt::Window& window, std::initializer_list<int> controls);

// A form whose action messages for insert and change are G:INSERTMESSAGE and G:CHANGEMESSAGE
// (the first 39 characters); view shows "View Record".
void use_global_action_messages(fw::WindowManager& form);

// A language code entered in `control`, lower-cased and shown again: codes and the dictionary's
// languages are kept in lower case (a look-up finds a code in any case, the dictionary only as it
// is kept).
void keep_code_in_lower_case(rt::Window& window, int control, rt::text<3>& code);

}  // namespace lxsm
