/*
 * Filters a browse of dictionary records by a typed text and keeps the filter's button in step
 * with it. A record's texts are laid end to end at full width, then its formatted date; the filter
 * looks for its clipped, upper-cased text anywhere in that. DictionaryFilter::Init must run before
 * Switch, TakeButton or TakeUpdated, which reach the browse, window and INI object through its
 * pointers. Switch hands the browse a filter, an empty one when off, under the one name "KQ
 * Filter" and reloads its queue.
 */
#include "lx/dictionary_browse.h"

#include <functional>

#include "fw/browse_class.h"
#include "fw/translator_class.h"
#include "lx/filter_window.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "rt/accept.h"
#include "rt/format.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/window.h"

namespace lx {

namespace {

constexpr std::string_view FilterName = "KQ Filter";

std::string translated(std::string_view text) { return GlobalTranslator.TranslateString(text); }

}  // namespace

std::string dictionary_record_text(const DictFileRecord& record, std::string_view date_picture) {
  std::string texts;
  for (std::string_view field : {record.LANGUAGE.padded(), record.LOOKUP.padded(), record.LUHOTKEY.padded(),
                                 record.REPLACEMENT.padded(), record.REPHOTKEY.padded()})
    texts += field;
  return texts + rt::FORMAT(static_cast<double>(record.ADDED), date_picture);
}

// An all-blank filter clips to empty and passes every record; otherwise case is ignored, so "ouv"
// finds a record holding "Ouvrir".
bool filter_text_matches(std::string_view filter, std::string_view record_text) {
  const std::string wanted = rt::UPPER(rt::clip_view(filter));
  return wanted.empty() || rt::UPPER(record_text).find(wanted) != std::string::npos;
}

void FilterButton::Init(rt::Window& window, int button, fw::TranslatorClass& translator) {
  window_ = &window;
  button_ = button;
  translator_ = &translator;
  on_ = false;
}

void FilterButton::Switch(bool on) {
  on_ = on;
  rt::Control& button = (*window_)[button_];
  button.set(rt::PROP::Text, translator_->TranslateString(on ? "&Filter On" : "&Filter Off"));
  button.set(rt::PROP::Icon, on ? "~Filter.ico" : "~FilterOff.ico");
}

bool dictionary_record_matches(const DictFileRecord& record, std::string_view filter, std::string_view date_picture) {
  return filter_text_matches(filter, dictionary_record_text(record, date_picture));
}

void DictionaryFilter::Init(fw::BrowseClass& browse, int button, std::string date_picture, fw::INIClass& ini) {
  browse_ = &browse;
  date_picture_ = std::move(date_picture);
  ini_ = &ini;
  Text = "";
  rt::Window& w = *browse.Window().Win;
  button_.Init(w, button, GlobalTranslator);
  // The starting caption and icon are set untranslated; later changes go through
  // FilterButton::Switch, which translates them.
  w[button].set(rt::PROP::Text, "&Filter Off");
  w[button].set(rt::PROP::Icon, "~FilterOff.ico");
}

void DictionaryFilter::Switch(bool on) {
  if (!on) Text = "";
  button_.Switch(on);
  std::function<bool(const DictFileRecord&)> filter;
  // The lambda reads Text at each call, so it filters by whatever Text holds until the filter is
  // switched off and Text cleared.
  if (on)
    filter = [this](const DictFileRecord& r) { return dictionary_record_matches(r, Text.clipped(), date_picture_); };
  browse_->SetFilter(std::move(filter), std::string(FilterName));
  browse_->ResetQueue();
}

void DictionaryFilter::TakeButton(std::string_view no_records_icon) {
  // Update brings the window's controls into their variables before the filter state is read or
  // changed.
  browse_->Window().Update();
  if (On()) {
    Switch(false);
  } else {
    // Text is always blank while the filter is off, so a Cancel leaves it blank and nothing is
    // switched.
    UT::FilterWindow(rt::USE(Text), *ini_);
    if (!Text.blank()) {
      Switch(true);
      // A filter that leaves no record is reported and undone at once, so the browse never stays
      // empty because of it.
      if (browse_->Records() == 0) {
        LXTrn.MESSAGE(translated("No Records match:") + " " + Text.str(), translated("No Records"), no_records_icon);
        Switch(false);
      }
    }
  }
  rt::SELECT(browse_->ListControl());
}

void DictionaryFilter::TakeUpdated() {
  if (On()) Switch(false);
}

void keep_code_in_lower_case(rt::Window& window, int control, rt::text<3>& code,
                             std::string (*lower)(std::string_view)) {
  code = lower(code.padded());
  window.DISPLAY(control);
}

bool may_replace_dictionary(const std::string& name, std::string_view caption) {
  if (!rt::EXISTS(name)) return true;
  // Only an explicit Yes agrees; No is the default button.
  return LXTrn.MESSAGE(rt::CLIP(LXTrn.TRANSLATEWITHPARAMETERS(
                           "The file %1 already exists.|Do you want to replace it with an empty dictionary?", name)),
                       translated(caption), rt::ICON::Question, rt::BUTTON::YES + rt::BUTTON::NO,
                       rt::BUTTON::NO) == rt::BUTTON::YES;
}

}  // namespace lx
