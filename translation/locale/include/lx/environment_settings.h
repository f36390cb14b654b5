// LXENVCT: sets the runtime's own locale settings (character set, collating sequence,
// digraphs, AM/PM, month names, case tables, button captions, run-time messages) from a
// locale record, from values computed from the system, from fixed keywords, or from the
// program's UI translation file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lx/locale_record.h"
#include "rt/text.h"

namespace lx {

// What LXENVCT asks of the translation object: the translation of a text of entry type
// String, or the text itself when the translation file has no entry for it.
class SettingTranslator {
 public:
  virtual ~SettingTranslator() = default;
  virtual std::string translate_string(std::string_view text) = 0;
};

// Bits of LXENVCT::FLAGS.
namespace envflag {
inline constexpr uint32_t charset = 0x1;
inline constexpr uint32_t colseq = 0x2;
inline constexpr uint32_t digraph = 0x4;
inline constexpr uint32_t ampm = 0x8;
inline constexpr uint32_t month = 0x10;
inline constexpr uint32_t mon = 0x20;
inline constexpr uint32_t casing = 0x40;
inline constexpr uint32_t buttons = 0x80;
inline constexpr uint32_t messages = 0x100;
inline constexpr uint32_t charset_oem = 0x200;
inline constexpr uint32_t charset_windows = 0x400;  // and the collating sequence computed
inline constexpr uint32_t colseq_windows = 0x800;
inline constexpr uint32_t case_windows = 0x1000;
inline constexpr uint32_t case_computed = 0x2000;
inline constexpr uint32_t programs = 0x11FF;  // what the programs pass
}  // namespace envflag

class LXENVCT {
 public:
  static constexpr std::string_view default_buttons = "OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help";

  virtual ~LXENVCT() = default;

  virtual void APPLY();
  virtual void APPLYCHARSET();
  virtual void APPLYCOLSEQ();
  // The characters 32 to 255 in the order of the system's word sort, the space first.
  virtual std::string BUILDCOLLATINGSEQUENCE();
  virtual void APPLYDIGRAPH();
  virtual void APPLYAMPM();
  virtual void APPLYMONTH();
  virtual void APPLYMON();
  virtual void APPLYCASE();
  // "UPPER,lower": the code page's lower-case letters and their upper-case forms.
  virtual std::string BUILDCASETABLES();
  // button: 1, 2, 4 ... 128; a caption with a comma or another value changes nothing.
  virtual void SETBUTTONCAPTION(int16_t button, std::string_view caption);
  virtual void APPLYBUTTONS();
  virtual void SETBUTTONS(std::string_view captions);
  virtual void APPLYMESSAGES(int16_t count);
  // kind 0: LOCALE(name, value); kind 1: LOCALE(name) loads the environment file name.
  virtual void SETLOCALE(std::string_view value, std::string_view name, uint8_t kind);

  void INIT(SettingTranslator& translator, uint32_t flags, LXPICCT& picture);

  SettingTranslator* SC = nullptr;
  uint32_t FLAGS = 0;
  rt::text<255> BUTTONS;
  LXPICCT* PC = nullptr;

 private:
  void apply_from_translation(std::string_view name);
  void fill_buttons();
  void apply_month_names(std::string_view name, const std::array<rt::text<13>, 12>& names,
                         std::size_t width);
};

}  // namespace lx
