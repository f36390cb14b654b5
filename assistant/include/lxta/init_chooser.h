// The start-up language chooser: offers the languages whose translation files a program ships,
// loads the one chosen (or the saved default) into the translator and the picture object.
// LXTA offers none, so its translator keeps its default file; the class is whole for programs
// and tests that add rows.
#pragma once

#include <cstdint>
#include <string_view>

#include "lx/font_group.h"
#include "rt/queue.h"
#include "rt/text.h"

namespace lx {
class LXPICCT;
class LXTYPPICCT;
}  // namespace lx

namespace lxta {

// One language offered.
struct ChooserRow {
  rt::text<120> LANGUAGE;
  std::int32_t ICONNO = 0;
  rt::text<255> FILE;  // its translation file
  rt::text<255> ICON;
  rt::text<3> SOURCELANG;
  rt::text<3> TARGETLANG;
  std::uint32_t LOCALEID = 0;
  lx::FontGroup FONTG;
};

class LXINITCHOOSERCT {
 public:
  virtual ~LXINITCHOOSERCT() = default;

  // Binds the translator and picture object; no_ini set means no INI file of the default.
  void Init(lx::LXTYPPICCT& translator, lx::LXPICCT& picture, std::uint8_t no_ini, std::string_view ini_file);
  // 2 when nothing was offered, a default was applied or the window closed without a choice;
  // otherwise what ApplySelection gave.
  std::uint8_t Ask();
  void Kill();

  // 0 goes on with the event loop; any other value ends it with that result.
  virtual std::uint8_t TakeEvent();
  virtual void TakeFieldEvent();
  // Loads the row in the STRQ buffer: its translation file, its fonts, its locale. Gives 1.
  virtual std::uint8_t ApplySelection();
  virtual void SaveDefault();
  virtual void LoadDefault();
  virtual void ClearDefault();

  lx::LXTYPPICCT* LXTRN = nullptr;
  rt::Queue<ChooserRow> STRQ;
  long LISTFEQ = 0;
  long SELECTFEQ = 0;
  long DEFAULTFEQ = 0;
  std::uint8_t SELECTIONMADE = 0;
  std::uint8_t DEFAULTCK = 0;
  rt::ctext<256> INIFILE;
  lx::LXPICCT* LXPIC = nullptr;
};

// The program's chooser.
inline LXINITCHOOSERCT LXInitChooser;

}  // namespace lxta
