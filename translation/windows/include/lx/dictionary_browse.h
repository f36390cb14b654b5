// What the dictionary browses, forms and dictionary choices of the programs share: the browse's
// filter "KQ Filter" with its button, the form's language code kept in lower case, and the
// question before a new dictionary replaces a file.
#pragma once

#include <string>
#include <string_view>

#include "lx/shared_layouts.h"
#include "rt/text.h"

namespace fw {
class BrowseClass;
class INIClass;
class TranslatorClass;
}  // namespace fw

namespace rt {
class Window;
}  // namespace rt

namespace lx {

// A dictionary record's texts laid end to end at their full widths, followed by its date added
// written with `date_picture`: the text a filter looks in.
std::string dictionary_record_text(const DictFileRecord& record, std::string_view date_picture);

// Whether a record passes the text of a "KQ Filter" (a blank one passes every record): the text,
// clipped and upper-cased, occurs in `record_text` upper-cased.
bool filter_text_matches(std::string_view filter, std::string_view record_text);

// The button of a "KQ Filter": whether the filter is on, and the button's look, which follows it.
class FilterButton {
 public:
  // The button `button` of `window`, its texts translated by `translator`; the filter is off.
  void Init(rt::Window& window, int button, fw::TranslatorClass& translator);
  int Button() const { return button_; }
  bool On() const { return on_; }
  // The filter on or off: the button shows the translation of "&Filter On" with icon
  // "~Filter.ico", or of "&Filter Off" with icon "~FilterOff.ico".
  void Switch(bool on);

 private:
  rt::Window* window_ = nullptr;
  int button_ = 0;
  fw::TranslatorClass* translator_ = nullptr;
  bool on_ = false;
};

// Whether a dictionary record passes a filter text (a blank one passes every record): the text,
// clipped and upper-cased, occurs in the record's texts laid end to end at their full widths,
// followed by its date added written with `date_picture`, upper-cased.
bool dictionary_record_matches(const DictFileRecord& record, std::string_view filter, std::string_view date_picture);

// The filter "KQ Filter" of a browse of DictFile records and the button that switches it. While
// no filter is on the button reads "&Filter Off" (icon "~FilterOff.ico"); pressed, it asks for a
// text in the filter window and, when one is given, filters the browse by it and reads
// "&Filter On" (icon "~Filter.ico"); pressed again, it switches the filter off.
class DictionaryFilter {
 public:
  // The browse (initialised, its window built), its filter button, the picture its list shows
  // the date added with, and the INI object the filter window keeps its place in.
  void Init(fw::BrowseClass& browse, int button, std::string date_picture, fw::INIClass& ini);

  bool On() const { return button_.On(); }
  // The filter on with Text, or off (Text blank); the button and the browse follow.
  void Switch(bool on);
  // The button pressed. A text that leaves the browse empty is told (the translations of
  // "No Records match:" and the text, caption "No Records", with `no_records_icon`) and the
  // filter goes off again. The list gets the focus afterwards.
  void TakeButton(std::string_view no_records_icon);
  // After a record was inserted or changed through the form: a filter that is on goes off, so
  // that the record is seen.
  void TakeUpdated();

  rt::text<20> Text;  // Loc:Filter

 private:
  fw::BrowseClass* browse_ = nullptr;
  FilterButton button_;
  std::string date_picture_;
  fw::INIClass* ini_ = nullptr;
};

// A language code typed into `control`, lower-cased by `lower` and shown again. The dictionary's
// language codes are kept in lower case: a code typed in capitals would store a record that the
// browse, the look-up and the synchronisation never find. Each program gives its own lowering.
void keep_code_in_lower_case(rt::Window& window, int control, rt::text<3>& code,
                             std::string (*lower)(std::string_view) = &rt::LOWER);

// Before a new dictionary is created under `name`: true when no file of that name exists, or the
// user agrees that an empty dictionary replaces it (Yes or No, default No, under `caption`).
bool may_replace_dictionary(const std::string& name, std::string_view caption);

}  // namespace lx
