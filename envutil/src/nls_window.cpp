/*
 * A dialog that writes an NLS file from the installed locales. Two lists, locale and currency, are
 * filled by the same GetLocales call, and each row shows name, language code and ID. Choosing a
 * locale moves the currency list to the row with the same ID. Create File reads the chosen
 * locale's settings with the chosen currency's LCID, checks for blank values, asks for a file name
 * and writes it. The dialog runs its own ACCEPT loop on the calling thread, and the queues stay on
 * its stack, where the lists read them through QueueSource objects for the window's whole life.
 */
#include "lxev/nls_window.h"

#include "lx/lcid_text.h"
#include "lx/locale_record.h"
#include "lx/locale_tools.h"
#include "lx/translator.h"
#include "lx/unheld_locale.h"
#include "rt/accept.h"
#include "rt/list_control.h"
#include "rt/message.h"
#include "rt/window.h"

namespace lxev {

namespace {

using namespace nls_window;

// GetLocales: the installed locales, with English names.
constexpr std::int32_t InstalledLocales = 1;

using LocaleList = rt::Queue<lx::LocaleEntry>;

void build_window(rt::Window& w) {
  w.set(rt::PROP::Procedure, "CreateNLSFile");
  w.set(rt::PROP::Hlp, "~CREATING_NLS_FILES");
  w.set(rt::PROP::Width, 300);
  w.set(rt::PROP::Height, 186);
  // Three columns, 110, 24 and 36 units wide, for name, code and ID, in the order the QueueSource
  // fields are given.
  const char* format = "110L(2)|M~Locale~@s25@24L(2)|M~Code~@s3@36L(2)|M~Locale ID~@s8@";
  // Builds the Locale pair at y 4 and the Currency pair at y 84, each list sitting 12 units below
  // its prompt. Adding in this order gives prompt, list, prompt, list, then the two buttons.
  for (int y : {4, 84}) {
    rt::SETPOSITION(w, w.add(rt::CREATE::prompt, y == 4 ? "&Locale:" : "&Currency:"), 4, y, 60, 10);
    const int list = w.add(rt::CREATE::list);
    w[list].set(rt::PROP::Format, format);
    rt::SETPOSITION(w, list, 4, y + 12, 220, 64);
  }
  rt::SETPOSITION(w, w.add(rt::CREATE::button, "C&reate File"), 232, 16, 62, 16);
  rt::SETPOSITION(w, w.add(rt::CREATE::button, "Close"), 232, 38, 62, 16);
}

// Selected is 1-based: a value of 3 returns rows()[2]. A value of 0, or one past RECORDS(), gives
// nullptr.
const lx::LocaleEntry* selected_row(const rt::Window& w, int list, const LocaleList& rows) {
  const long row = w[list].get_number(rt::PROP::Selected);
  return row >= 1 && row <= static_cast<long>(rows.RECORDS()) ? &rows.rows()[row - 1] : nullptr;
}

// The currency follows the locale chosen, until another currency is chosen.
void follow_locale(rt::Window& w, const LocaleList& locales, const LocaleList& currencies) {
  const lx::LocaleEntry* locale = selected_row(w, LOCALELIST, locales);
  if (!locale) return;
  // Linear search for the first currency row with the same ID. With no match, the currency
  // selection stays as it was.
  for (std::size_t row = 0; row < currencies.RECORDS(); ++row) {
    if (currencies.rows()[row].LOCALEID == locale->LOCALEID.view()) {
      w[CURRLIST].set(rt::PROP::Selected, static_cast<long>(row + 1));
      return;
    }
  }
}

// Reads the chosen locale with the chosen currency, asks for the file and writes it. The window's
// own picture object writes: LXPic, which every thread's pictures go through, never holds
// another locale.
void create_file(const rt::Window& w, const LocaleList& locales, const LocaleList& currencies,
                 lx::LocaleGroup& new_record) {
  const lx::LocaleEntry* locale = selected_row(w, LOCALELIST, locales);
  const lx::LocaleEntry* currency = selected_row(w, CURRLIST, currencies);
  if (!locale || !currency) return;
  // The IDs are hex text, so "0409" becomes 1033. CURRLCID is set before READLOCALEINFO fills
  // new_record for the locale's LCID.
  new_record.CURRLCID = static_cast<std::uint32_t>(lx::HexToDec(currency->LOCALEID.view()));
  lx::LXPICCT writer;
  const auto lcid = static_cast<std::uint32_t>(lx::HexToDec(locale->LOCALEID.view()));
  writer.READLOCALEINFO(new_record, lcid);
  // If the user declines the blank values, nothing is written and no file dialog appears.
  if (!lx::blank_values_accepted(writer, locale->LOCALENAME.clipped(), lcid, "Write the NLS file")) return;
  // The suggested name is the record's language field plus ".nls". The dialog may replace it, and
  // cancelling it writes nothing.
  std::string name = new_record.SLANGUAGE.str() + ".nls";
  if (!rt::FILEDIALOG("NLS File", name, "Nls File|*.nls",
                      rt::FileDialogFlag::Save | rt::FileDialogFlag::KeepDir | rt::FileDialogFlag::LongName))
    return;
  rt::SETCURSOR(rt::CURSOR::Wait);
  writer.PUTLOCALE(new_record);
  writer.WRITENLSFILE(name);
  rt::SETCURSOR(rt::CURSOR::Arrow);
  // The wait cursor is already gone when a non-zero error code brings up the message that names
  // the file.
  if (writer.LASTERRORCODE != 0)
    lx::LXTrn.MESSAGE(rt::CLIP(lx::LXTrn.TRANSLATE("The NLS file could not be written:")) + " " + name,
                      rt::CLIP(lx::LXTrn.TRANSLATE("File Error")), rt::ICON::Exclamation, rt::BUTTON::OK);
}

}  // namespace

void CreateNLSFile() {
  LocaleList locales;
  LocaleList currencies;
  // One record serves every Create File press during this dialog.
  lx::LocaleGroup new_record;
  lx::GetLocales(locales, InstalledLocales);
  lx::GetLocales(currencies, InstalledLocales);
  rt::Window w("Create NLS File");
  build_window(w);
  rt::QueueSource<lx::LocaleEntry> locale_rows(locales, &lx::LocaleEntry::LOCALENAME, &lx::LocaleEntry::SLANGUAGE,
                                               &lx::LocaleEntry::LOCALEID);
  rt::QueueSource<lx::LocaleEntry> currency_rows(currencies, &lx::LocaleEntry::LOCALENAME, &lx::LocaleEntry::SLANGUAGE,
                                                 &lx::LocaleEntry::LOCALEID);
  w[LOCALELIST].set_source(&locale_rows);
  w[CURRLIST].set_source(&currency_rows);
  rt::OPEN(w);
  // Both lists start on their first row. The currency matches the locale only after a locale
  // selection event.
  w[LOCALELIST].set(rt::PROP::Selected, 1);
  w[CURRLIST].set(rt::PROP::Selected, 1);
  while (rt::ACCEPT()) {
    const int event = rt::event();
    // Only Accepted and NewSelection events are handled. A new selection in the locale list moves
    // the currency, while the buttons act only on Accepted.
    if (event != rt::EVENT::Accepted && event != rt::EVENT::NewSelection) continue;
    switch (rt::FIELD()) {
      case LOCALELIST:
        follow_locale(w, locales, currencies);
        break;
      case CREATEFILE:
        if (event == rt::EVENT::Accepted) create_file(w, locales, currencies, new_record);
        break;
      case CLOSEBUTTON:
        if (event == rt::EVENT::Accepted) rt::POST(rt::EVENT::CloseWindow);
        break;
    }
  }
}

}  // namespace lxev
