// The window and report font groups: applied to controls while a window is translated, stored
// in and read from the INI sections "LX Win Fonts" and "LX Rpt Fonts".
#include <charconv>

#include "lx/translator.h"
#include "rt/ini.h"
#include "rt/system_target.h"
#include "rt/window.h"
#include "window_target.h"

namespace lx {

namespace {

// Each section holds the six keys FontName, FontSize, FontStyle, FontColor, FontCharSet and
// FontFlag.
constexpr std::string_view window_section = "LX Win Fonts";
constexpr std::string_view report_section = "LX Rpt Fonts";

// A number stored as decimal text; blank or not a number reads as 0.
template <class T>
T number_of(std::string_view text) {
  // from_chars does not skip leading blanks, hence trim_left. It stops at the first non-digit, so
  // "12pt" reads 12, and leaves value at 0 on failure. The cast keeps only the low bits, so a
  // FontSize of 300 reads as 44 into a uint8_t.
  const std::string_view digits = rt::trim_left(rt::clip_view(text));
  long long value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return static_cast<T>(value);
}

// A key missing from the file gives the empty default, so that field reads as 0 and the typeface
// as blank.
FontGroup read_group(std::string_view section, std::string_view file) {
  FontGroup group;
  group.TYPEFACE = rt::GETINI(section, "FontName", {}, file);
  group.SIZE = number_of<std::uint8_t>(rt::GETINI(section, "FontSize", {}, file));
  group.STYLE = number_of<std::uint32_t>(rt::GETINI(section, "FontStyle", {}, file));
  group.COLOR = number_of<std::int32_t>(rt::GETINI(section, "FontColor", {}, file));
  group.CHARSET = number_of<std::int32_t>(rt::GETINI(section, "FontCharSet", {}, file));
  group.FLAG = number_of<std::uint8_t>(rt::GETINI(section, "FontFlag", {}, file));
  return group;
}

// Writes all six keys, the numbers as decimal text that number_of reads back; the typeface is
// written clipped.
void write_group(const FontGroup& group, std::string_view section, std::string_view file) {
  rt::PUTINI(section, "FontName", group.TYPEFACE.clipped(), file);
  rt::PUTINI(section, "FontSize", std::to_string(group.SIZE), file);
  rt::PUTINI(section, "FontStyle", std::to_string(group.STYLE), file);
  rt::PUTINI(section, "FontColor", std::to_string(group.COLOR), file);
  rt::PUTINI(section, "FontCharSet", std::to_string(group.CHARSET), file);
  rt::PUTINI(section, "FontFlag", std::to_string(group.FLAG), file);
}

// Both selects both groups; any other value selects neither, so the font methods below then do
// nothing.
bool selects_window(std::uint8_t selector) {
  return selector == FONTGROUP::Window || selector == FONTGROUP::Both;
}
bool selects_report(std::uint8_t selector) {
  return selector == FONTGROUP::Report || selector == FONTGROUP::Both;
}

}  // namespace

void LXSTRCT::LOADFONTS(std::uint8_t selector, std::string_view ini_file) {
  if (selects_window(selector)) WINFONTG = read_group(window_section, ini_file);
  if (selects_report(selector)) RPTFONTG = read_group(report_section, ini_file);
}

void LXSTRCT::SAVEFONTS(std::uint8_t selector, std::string_view ini_file) {
  if (selects_window(selector)) write_group(WINFONTG, window_section, ini_file);
  if (selects_report(selector)) write_group(RPTFONTG, report_section, ini_file);
}

// The flag changes in memory, then the selected groups are saved whole, so any unsaved change to
// their other fields reaches the file too.
void LXSTRCT::SETFONTFLAG(std::uint8_t selector, std::uint8_t flag, std::string_view ini_file) {
  if (selects_window(selector)) WINFONTG.FLAG = flag;
  if (selects_report(selector)) RPTFONTG.FLAG = flag;
  SAVEFONTS(selector, ini_file);
}

// FLAG is forced to 1 whatever the given group holds, so APPLYFONTS and set_system_fonts use the
// choice at once.
void LXSTRCT::SELECTFONTS(const FontGroup& group, std::uint8_t selector) {
  if (selects_window(selector)) {
    WINFONTG = group;
    WINFONTG.FLAG = 1;
  }
  if (selects_report(selector)) {
    RPTFONTG = group;
    RPTFONTG.FLAG = 1;
  }
}

// Application and plain windows take the window group, reports the report group, and any other
// type none. Nothing is set unless that group's FLAG is on and field names a control. A blank
// typeface or a zero number leaves that property of the control as it was.
void LXSTRCT::APPLYFONTS(rt::Window* given, int field) {
  rt::Window* w = window_or_target(given);
  if (!w) return;
  const FontGroup* group = nullptr;
  if (w->type() == rt::CREATE::application || w->type() == rt::CREATE::window)
    group = &WINFONTG;
  else if (w->type() == rt::CREATE::report)
    group = &RPTFONTG;
  rt::Control* control = w->find(field);
  if (!group || !group->FLAG || !control) return;
  if (!group->TYPEFACE.blank()) control->set(rt::PROP::FontName, group->TYPEFACE.clipped());
  if (group->SIZE) control->set(rt::PROP::FontSize, static_cast<long>(group->SIZE));
  if (group->COLOR) control->set(rt::PROP::FontColor, static_cast<long>(group->COLOR));
  if (group->STYLE) control->set(rt::PROP::FontStyle, static_cast<long>(group->STYLE));
  if (group->CHARSET) control->set(rt::PROP::FontCharSet, static_cast<long>(group->CHARSET));
}

// Only typeface and character set are set system-wide, and only while the window group is on;
// size, colour and style are applied per control by APPLYFONTS.
void LXSTRCT::set_system_fonts() {
  if (!WINFONTG.FLAG) return;
  if (!WINFONTG.TYPEFACE.blank()) rt::SYSTEM.set(rt::PROP::FontName, WINFONTG.TYPEFACE.clipped());
  if (WINFONTG.CHARSET) rt::SYSTEM.set(rt::PROP::CharSet, static_cast<long>(WINFONTG.CHARSET));
}

}  // namespace lx
