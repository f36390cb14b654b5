/*
 * Lets the user pick a translation language from the rows in STRQ and applies it to the translator
 * and picture given to Init. Init must run before Ask, because Ask and ApplySelection use the
 * stored pointers and INI name; Kill frees the rows. Ask first reads the saved default and, when
 * it names a row, applies that row without showing the window. Otherwise Enter, a double click or
 * Select marks the current row and posts a close, which TakeEvent turns into ApplySelection. The
 * default helpers do nothing when INIFILE is blank.
 */
#include "lxta/init_chooser.h"

#include "lx/locale_record.h"
#include "lx/translator.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/list_control.h"
#include "rt/number_text.h"
#include "rt/window.h"

namespace lxta {

namespace {

// Every key this chooser reads or writes is kept under this one INI section.
constexpr std::string_view Section = "LXInit";

}  // namespace

void LXINITCHOOSERCT::Init(lx::LXTYPPICCT& translator, lx::LXPICCT& picture, std::uint8_t no_ini,
                           std::string_view ini_file) {
  LXTRN = &translator;
  LXPIC = &picture;
  // A nonzero no_ini blanks the name, which turns off every INI read and write below and later
  // disables the default check box.
  INIFILE = no_ini ? std::string_view() : ini_file;
  STRQ.FREE();
}

std::uint8_t LXINITCHOOSERCT::Ask() {
  rt::Window w("LXInit");
  w.set(rt::PROP::Procedure, "LXInit");
  w.set(rt::PROP::Hide, 1);
  w.set(rt::PROP::Width, 180);
  w.set(rt::PROP::Height, 120);
  const int list = w.add(rt::CREATE::list);
  rt::SETPOSITION(w, list, 6, 6, 168, 84);
  const int check = w.add(rt::CREATE::check, "Save Selection As Default", rt::USE(DEFAULTCK));
  rt::SETPOSITION(w, check, 6, 96, 110, 10);
  const int select = w.add(rt::CREATE::button, "&Select");
  rt::SETPOSITION(w, select, 128, 96, 46, 14);
  rt::QueueSource<ChooserRow> rows(STRQ, &ChooserRow::LANGUAGE, &ChooserRow::ICONNO);
  w[list].set_source(&rows);
  w[list].set(rt::PROP::Format, "160L(2)|I@s120@");
  w.ALERT(rt::KEY::Enter, list);
  w.ALERT(rt::KEY::MouseLeft2, list);
  rt::OPEN(w);
  // With nothing to choose from, the window, opened hidden, is closed unseen and 2 is returned.
  if (STRQ.RECORDS() == 0) {
    rt::CLOSE(w);
    return 2;
  }
  LoadDefault();
  if (DEFAULTCK) {
    STRQ.SORT(&ChooserRow::LANGUAGE);
    // The sort lets GET find the row by the language read from the INI; with no match the dialog
    // is shown instead.
    if (STRQ.GET(&ChooserRow::LANGUAGE)) {
      DEFAULTCK = 1;
      ApplySelection();
      rt::CLOSE(w);
      return 2;
    }
  }
  w.set(rt::PROP::Hide, 0);
  if (INIFILE.blank()) w.DISABLE(check);
  LISTFEQ = list;
  SELECTFEQ = select;
  DEFAULTFEQ = check;
  // Rows are renumbered after any sort so that each row's ICONNO matches the icon slot set for it,
  // e.g. row 3 shows icon 3.
  for (std::size_t row = 1; row <= STRQ.RECORDS(); ++row) {
    STRQ.GET(row);
    STRQ.ICONNO = static_cast<std::int32_t>(row);
    STRQ.PUT();
    w[list].set(rt::PROP::IconList, STRQ.ICON.str(), static_cast<int>(row));
  }
  rt::SELECT(list, 1);
  std::uint8_t result = 2;
  while (rt::ACCEPT()) {
    if (const std::uint8_t taken = TakeEvent(); taken != 0) {
      result = taken;
      break;
    }
    TakeFieldEvent();
  }
  rt::CLOSE(w);
  return result;
}

void LXINITCHOOSERCT::Kill() { STRQ.FREE(); }

std::uint8_t LXINITCHOOSERCT::TakeEvent() {
  if (rt::event() != rt::EVENT::CloseWindow) return 0;
  // A close with no selection, such as from the close box, returns 2 and leaves the translator
  // unchanged.
  return SELECTIONMADE ? ApplySelection() : 2;
}

void LXINITCHOOSERCT::TakeFieldEvent() {
  const bool list_key = rt::event() == rt::EVENT::AlertKey && rt::FIELD() == LISTFEQ;
  const bool select = rt::event() == rt::EVENT::Accepted && rt::FIELD() == SELECTFEQ;
  if (!list_key && !select) return;
  STRQ.GET(static_cast<std::size_t>(rt::CHOICE(static_cast<int>(LISTFEQ))));
  SELECTIONMADE = 1;
  rt::POST(rt::EVENT::CloseWindow);
}

std::uint8_t LXINITCHOOSERCT::ApplySelection() {
  LXTRN->SETFILE(lx::TextRef(STRQ.FILE));
  LXTRN->FREEREPLACEMENTS();
  LXTRN->LOADFILE();
  if (STRQ.FONTG.FLAG) LXTRN->SELECTFONTS(STRQ.FONTG, lx::FONTGROUP::Both);
  SaveDefault();
  LXPIC->LOADLOCALE(STRQ.LOCALEID, STRQ.LOCALEID);
  return 1;
}

void LXINITCHOOSERCT::SaveDefault() {
  if (!DEFAULTCK || INIFILE.blank()) return;
  rt::PUTINI(Section, "Language", STRQ.LANGUAGE.str(), INIFILE.str());
  rt::PUTINI(Section, "DefaultOn", std::to_string(DEFAULTCK), INIFILE.str());
}

void LXINITCHOOSERCT::LoadDefault() {
  if (INIFILE.blank()) return;
  DEFAULTCK = rt::number_from_text(rt::GETINI(Section, "DefaultOn", "0", INIFILE.str())) != 0 ? 1 : 0;
  if (DEFAULTCK) STRQ.LANGUAGE = rt::GETINI(Section, "Language", STRQ.LANGUAGE.str(), INIFILE.str());
}

void LXINITCHOOSERCT::ClearDefault() {
  if (INIFILE.blank()) return;
  rt::PUTINI(Section, "Language", "", INIFILE.str());
  rt::PUTINI(Section, "DefaultOn", "0", INIFILE.str());
  STRQ.LANGUAGE = "";
}

}  // namespace lxta
