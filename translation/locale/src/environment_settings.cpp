/*
 * Sets the runtime's locale settings through rt::LOCALE, always reached by way of SETLOCALE. INIT
 * must come first because every other method dereferences the translator SC or the picture record
 * PC. APPLY calls the APPLY methods chosen by the bits of FLAGS. Each one passes a fixed keyword,
 * a value computed from the system, a value from the picture record, or an entry of the
 * translation file.
 */
#include "lx/environment_settings.h"

#include "rt/codepage.h"
#include "rt/locale.h"
#include "rt/nls.h"

namespace lx {

namespace {

using namespace envflag;

// This is 255 - 32 + 1 places: the space and 223 other characters.
constexpr std::size_t sequence_length = 224;  // the characters 32 to 255
constexpr std::size_t case_list_limit = 65;
constexpr std::size_t month_list_width = 168;
constexpr std::size_t short_month_list_width = 85;
constexpr int message_count = 100;

}  // namespace

void LXENVCT::INIT(SettingTranslator& translator, uint32_t flags, LXPICCT& picture) {
  SC = &translator;
  PC = &picture;
  FLAGS = flags;
  fill_buttons();
}

void LXENVCT::fill_buttons() {
  const std::string translated = SC->translate_string("CLABUTTON");
  // translate_string returns its argument when the file has no entry, so an equal text means no
  // CLABUTTON entry. The default list is then translated itself.
  BUTTONS = translated == "CLABUTTON" ? SC->translate_string(default_buttons) : translated;
}

// A setting from the translation file: set only when the file has an entry for its name.
void LXENVCT::apply_from_translation(std::string_view name) {
  const std::string value = SC->translate_string(name);
  // An equal text means the file has no entry, so the runtime's current setting stays as it is.
  if (value != name) SETLOCALE(value, name, 0);
}

void LXENVCT::APPLY() {
  if (FLAGS & charset) APPLYCHARSET();
  if (FLAGS & colseq) APPLYCOLSEQ();
  if (FLAGS & digraph) APPLYDIGRAPH();
  if (FLAGS & ampm) APPLYAMPM();
  if (FLAGS & month) APPLYMONTH();
  if (FLAGS & mon) APPLYMON();
  if (FLAGS & casing) APPLYCASE();
  if (FLAGS & buttons) APPLYBUTTONS();
  if (FLAGS & messages) APPLYMESSAGES(message_count);
}

void LXENVCT::APPLYCHARSET() {
  // When both bits are set, charset_windows wins over charset_oem.
  if (FLAGS & charset_windows)
    SETLOCALE("WINDOWS", "CLACHARSET", 0);
  else if (FLAGS & charset_oem)
    SETLOCALE("OEM", "CLACHARSET", 0);
  else
    apply_from_translation("CLACHARSET");
}

void LXENVCT::APPLYCOLSEQ() {
  // charset_windows without colseq_windows gives a sequence computed from the system sort.
  if (FLAGS & colseq_windows)
    SETLOCALE("WINDOWS", "CLACOLSEQ", 0);
  else if (FLAGS & charset_windows)
    SETLOCALE(BUILDCOLLATINGSEQUENCE(), "CLACOLSEQ", 0);
  else
    apply_from_translation("CLACOLSEQ");
}

std::string LXENVCT::BUILDCOLLATINGSEQUENCE() {
  std::string sequence(sequence_length, ' ');
  for (int code = 32; code <= 255; ++code) {
    const char c = static_cast<char>(code);
    const char one[2] = {c, '\0'};
    // Position 1 keeps the space; a blank further on is a free place.
    for (std::size_t pos = 1; pos < sequence_length; ++pos) {
      // This is an insertion sort. A character goes into the first blank place, or before the
      // first stored character that lstrcmpA sorts after it.
      if (sequence[pos] == ' ') {
        sequence[pos] = c;
        break;
      }
      const char stored[2] = {sequence[pos], '\0'};
      if (rt::nls::lstrcmpA(one, stored) < 0) {
        sequence.insert(pos, 1, c);
        // The insert adds one character. Resizing back to 224 drops the last one, which is still a
        // blank because only 223 characters follow the space.
        sequence.resize(sequence_length);
        break;
      }
    }
  }
  return rt::CLIP(sequence);
}

void LXENVCT::APPLYDIGRAPH() { apply_from_translation("CLADIGRAPH"); }

void LXENVCT::APPLYAMPM() {
  const LocaleGroup& g = PC->IG;
  // padded() keeps each designator at its full field width on both sides of the comma.
  SETLOCALE(std::string(g.S1159.padded()) + "," + std::string(g.S2359.padded()), "CLAAMPM", 0);
}

void LXENVCT::apply_month_names(std::string_view name, const std::array<rt::text<13>, 12>& names,
                                std::size_t width) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) list += (i ? "," : "") + names[i].str();
  list.resize(std::min(list.size(), width));
  // Eleven commas alone mean every one of the twelve names was empty. The translation file then
  // decides instead.
  if (list == std::string(names.size() - 1, ','))
    apply_from_translation(name);
  else
    SETLOCALE(list, name, 0);
}

void LXENVCT::APPLYMONTH() { apply_month_names("CLAMONTH", PC->IG.MONTHARRAY, month_list_width); }

void LXENVCT::APPLYMON() { apply_month_names("CLAMON", PC->IG.MONARRAY, short_month_list_width); }

void LXENVCT::APPLYCASE() {
  if (FLAGS & case_windows)
    SETLOCALE("WINDOWS", "CLACASE", 0);
  else if (FLAGS & case_computed)
    SETLOCALE(BUILDCASETABLES(), "CLACASE", 0);
  else
    apply_from_translation("CLACASE");
}

std::string LXENVCT::BUILDCASETABLES() {
  std::string upper;
  std::string lower;
  for (int code = 32; code <= 255; ++code) {
    const char c = static_cast<char>(code);
    // Only characters that the code page counts as lower-case letters are kept. Each is paired
    // with its CharUpperA form, for example "ABC,abc".
    if (!rt::IsCharAlphaA(c) || !rt::IsCharLowerA(c)) continue;
    if (lower.size() == case_list_limit) break;
    lower += c;
    upper += rt::CharUpperA(c);
  }
  return rt::CLIP(upper) + "," + rt::CLIP(lower);
}

void LXENVCT::SETBUTTONCAPTION(int16_t button, std::string_view caption) {
  if (caption.find(',') != std::string_view::npos) return;
  int entry = 0;
  // Maps 1→1, 2→2, 4→3 … 128→8. For example, button 4 picks the third caption, "&No" in the
  // default list.
  for (int value = 1, n = 1; value <= 128; value <<= 1, ++n)
    if (button == value) entry = n;
  if (entry == 0) return;

  const std::string list = BUTTONS.str();
  std::size_t start = 0;
  for (int commas = 1; commas < entry; ++commas) {
    const auto comma = list.find(',', start);
    if (comma == std::string::npos) return;  // fewer captions than the entry needs
    start = comma + 1;
  }
  const auto end = list.find(',', start);
  const std::size_t stop = end == std::string::npos ? list.size() : end;
  // Only the caption between the commas is replaced, and the whole list goes to the runtime.
  BUTTONS = list.substr(0, start) + std::string(caption) + list.substr(stop);
  SETLOCALE(BUTTONS.clipped(), "CLABUTTON", 0);
}

void LXENVCT::APPLYBUTTONS() {
  // The list is re-read from the translation file, so earlier SETBUTTONCAPTION changes are lost.
  fill_buttons();
  SETLOCALE(BUTTONS.clipped(), "CLABUTTON", 0);
}

// BUTTONS is not updated, so a later SETBUTTONCAPTION edits the older list.
void LXENVCT::SETBUTTONS(std::string_view captions) { SETLOCALE(captions, "CLABUTTON", 0); }

void LXENVCT::APPLYMESSAGES(int16_t count) {
  // Covers CLAMSG1 through CLAMSG<count>. Each one is set only when the file has an entry for it.
  for (int n = 1; n <= count; ++n) apply_from_translation("CLAMSG" + std::to_string(n));
}

void LXENVCT::SETLOCALE(std::string_view value, std::string_view name, uint8_t kind) {
  // Any kind other than 0 or 1 does nothing.
  if (kind == 0)
    rt::LOCALE(name, value);
  else if (kind == 1)
    rt::LOCALE(name);
}

}  // namespace lx
