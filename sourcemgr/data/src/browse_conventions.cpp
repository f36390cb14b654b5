/*
 * TextFilter fits a toggle button to a browse: pressing it while off asks for a text through the
 * supplied window procedure and installs a named record filter that keeps records whose text
 * matches. A filter that leaves no records is reported and undone, pressing again while on clears
 * it, and a completed insert or change also clears it. The other functions set form conventions:
 * the colour of required controls, the insert and change messages, and lower-case code entry.
 */
#include "lxsmf/browse_conventions.h"

#include "fw/constants.h"
#include "lx/dictionary_browse.h"
#include "lxsmf/globals.h"
#include "rt/accept.h"
#include "rt/ui_equates.h"

namespace lxsm {

namespace {
constexpr const char* filter_name = "KQ Filter";
}

// Only addresses of the browse and translator are kept, so both must outlive the filter.
void TextFilter::init(fw::BrowseClass& browse, int button, std::function<std::string(const char*)> record_text,
                      FilterWindowProcedure ask, fw::TranslatorClass& translator) {
  browse_ = &browse;
  button_.Init(*browse.Window().Win, button, translator);
  record_text_ = std::move(record_text);
  ask_ = std::move(ask);
  translator_ = &translator;
}

std::string TextFilter::translated(std::string_view text) const { return translator_->TranslateString(text); }

int TextFilter::TakeEvent() {
  // Only accepted events on a real control matter; every other event passes on as Benign.
  if (rt::event() != rt::EVENT::Accepted || rt::FIELD() == 0) return fw::Level::Benign;
  const int field = rt::FIELD();
  if (field == button_.Button()) {
    take_button();
  } else if ((field == browse_->InsertControl || field == browse_->ChangeControl) &&
             fw::GLOBALRESPONSE() == fw::Response::Completed && Active()) {
    // The filter is cleared, so the browse shows every record again after the insert or change.
    turn_off();
    browse_->Window().Reset(true);
  }
  return fw::Level::Benign;
}

void TextFilter::take_button() {
  fw::WindowManager& window = browse_->Window();
  if (button_.On()) {
    turn_off();
    window.Reset(true);
    return;
  }
  // The procedure writes its answer into Filter; a blank answer leaves the filter off.
  ask_(rt::USE(Filter));
  if (Filter.blank()) return;
  turn_on();
  window.Reset(true);
  // Zero records under the filter: the text is reported, the filter turned off and focus sent to
  // the list.
  if (browse_->Records() == 0) {
    LXTrn.MESSAGE(translated("No Records match:") + " " + Filter.str(), translated("No Records"), rt::ICON::None,
                  rt::BUTTON::OK);
    turn_off();
    rt::SELECT(browse_->ListControl());
  }
  window.Reset(true);
}

void TextFilter::turn_on() {
  button_.Switch(true);
  apply();
}

void TextFilter::turn_off() {
  Filter.clear();
  button_.Switch(false);
  apply();
}

void TextFilter::apply() {
  if (Active()) {
    // Each call uses the same name, so the new filter replaces the one set before it.
    browse_->SetFilter(
        [this](const char* record) { return lx::filter_text_matches(Filter.padded(), record_text_(record)); }, filter_name);
  } else {
    // An empty filter under the same name removes the text filter.
    browse_->SetFilter(fw::RecordFilter(), filter_name);
  }
  browse_->ApplyFilter();
}

void colour_required(rt::Window& window, std::initializer_list<int> controls) {
  for (int feq : controls) window[feq].set(rt::PROP::Color, RequiredColour);
}

void use_global_action_messages(fw::WindowManager& form) {
  form.InsertAction = G::INSERTMESSAGE.str();
  form.ChangeAction = G::CHANGEMESSAGE.str();
}

void keep_code_in_lower_case(rt::Window& window, int control, rt::text<3>& code) {
  lx::keep_code_in_lower_case(window, control, code, [](std::string_view s) { return LXChr.LOWER(s); });
}

}  // namespace lxsm
