// Translation of a window: its title, then every control property by property, each text with
// the entry type that its control type and property give it.
#include <algorithm>

#include "lx/translator.h"
#include "rt/accept.h"
#include "rt/system_target.h"
#include "rt/window.h"
#include "picture_text.h"
#include "window_target.h"

namespace lx {

namespace {

// A picture-typed control's Text is cut to this many characters before it is looked up, so
// anything past the 40th character is dropped even when no translation is found.
constexpr std::size_t picture_width = 40;

// Control types whose Text property holds an entry picture rather than a caption: entry, string,
// spin and combo.
bool text_is_picture(int control_type) {
  return control_type == rt::CREATE::entry || control_type == rt::CREATE::sstring ||
         control_type == rt::CREATE::spin || control_type == rt::CREATE::combo;
}

}  // namespace

// The window's own Text is translated first, then fields are walked with next_field starting from
// 0 until it returns 0. Each control has its properties translated before its fonts are applied.
void LXSTRCT::TRANSLATEWINDOW(rt::Window* given) {
  rt::Window* w = window_or_target(given);
  if (!w || !INITIALIZED || OFFFLAG) return;
  rt::CriticalSection::Guard guard(CRITSECT);
  w->set(rt::PROP::Text, rt::CLIP(TRANSLATECONTROLTEXT(w)));
  set_system_fonts();
  for (int field = w->next_field(0); field != 0; field = w->next_field(field)) {
    TRANSLATECONTROLPROPERTIES(w, field);
    APPLYFONTS(w, field);
  }
}

void LXSTRCT::TRANSLATECONTROL(rt::Window* w, int field) { TRANSLATECONTROLPROPERTIES(w, field); }

// Both ends are included, and nothing happens when first is greater than last. Field numbers with
// no control are skipped inside TRANSLATECONTROLPROPERTIES.
void LXSTRCT::TRANSLATECONTROLS(rt::Window* w, int first, int last) {
  for (int field = first; field <= last; ++field) TRANSLATECONTROLPROPERTIES(w, field);
}

// For Text, the first TEXTTYPEQ row with this control type decides. Other properties, and a Text
// whose control type has no row there, take the first PROPTYPEQ row with this property. When
// neither table has a row, the type is String.
std::uint8_t LXTYPPICCT::property_entry_type(int control_type, int property) {
  if (property == rt::PROP::Text) {
    auto row = std::find_if(TEXTTYPEQ.begin(), TEXTTYPEQ.end(),
                            [&](const TextTypeRow& r) { return r.CREATETYPE == control_type; });
    if (row != TEXTTYPEQ.end()) return row->TYPE;
  }
  auto row = std::find_if(PROPTYPEQ.begin(), PROPTYPEQ.end(),
                          [&](const PropertyTypeRow& r) { return r.PROPERTY == property; });
  return row != PROPTYPEQ.end() ? row->TYPE : ENTRYTYPE::String;
}

std::string LXTYPPICCT::TRANSLATECONTROLTEXT(rt::Window* given) {
  rt::Window* w = window_or_target(given);
  if (!w) return {};
  rt::CriticalSection::Guard guard(CRITSECT);
  return TRANSLATETYPE(w->get(rt::PROP::Text), property_entry_type(w->type(), rt::PROP::Text));
}

// Results are written back clipped. A control whose Text is its picture keeps its own picture
// when the translation is none.
void LXTYPPICCT::TRANSLATEPROPERTY(rt::Window* given, int field, int property) {
  rt::Window* w = window_or_target(given);
  if (OFFFLAG || !w) return;
  rt::Control* control = w->find(field);
  if (!control) return;
  rt::CriticalSection::Guard guard(CRITSECT);
  const std::string value = control->get(property);
  // A Format is made of pieces, so it goes through the marked-text pass for '@' pictures and '~'
  // headers instead of a single lookup.
  if (property == rt::PROP::Format) {
    control->set(property, TRANSLATEMARKEDTEXT(value));
    return;
  }
  const std::uint8_t type = property_entry_type(control->type(), property);
  if (property == rt::PROP::Text && text_is_picture(control->type())) {
    std::string picture = value.substr(0, picture_width);
    // The leading '@' is added when missing, so "n5" is looked up as "@n5" and is written back as
    // "@n5" even when no translation is used.
    if (picture.empty() || picture[0] != '@') picture = "@" + picture;
    const std::string head = rt::UPPER(picture.substr(0, 2));
    // String pictures are left as they are, in either case, for example "@s20".
    if (head == "@S") return;
    const std::string translated = rt::CLIP(TRANSLATETYPE(picture, type));
    // A translation is used only if it starts with '@' and holds no other '@'. Otherwise the cut
    // and prefixed picture is written.
    control->set(property, is_one_picture(translated, "@") ? translated : picture);
    return;
  }
  std::string picture;
  // translation_view can return a view into picture, so picture has to live until set has copied
  // the text.
  control->set(property, rt::clip_view(translation_view(value, type, picture)));
}

void LXTYPPICCT::TRANSLATECONTROLPROPERTIES(rt::Window* given, int field) {
  rt::Window* w = window_or_target(given);
  if (OFFFLAG || !INITIALIZED || !w) return;
  rt::CriticalSection::Guard guard(CRITSECT);
  const rt::Control* control = w->find(field);
  if (!control) return;
  const int control_type = control->type();
  // Only control types that have a row in CONTROLSQ are touched. The properties of the first
  // matching row are translated in that row's order.
  auto row = std::find_if(CONTROLSQ.begin(), CONTROLSQ.end(),
                          [&](const ControlProperties& r) { return r.CREATETYPE == control_type; });
  if (row == CONTROLSQ.end()) return;
  for (int property : row->PROPERTIES) TRANSLATEPROPERTY(w, field, property);
}

}  // namespace lx
