// The language-file browse and the entry forms used through the robot: showing one entry type
// or a filter text, sorting, editing in place, deleting, Apply, the dictionary look-up, Auto
// Edit and the entry form.
#include "lxta/edit_lang_file.h"

#include <gtest/gtest.h>

#include "fw/list_kit.h"
#include "lx/entry_types.h"
#include "lx/filter_window.h"
#include "lx/shared_layouts.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/entry_forms.h"
#include "lxta/files.h"
#include "lxta/frame.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta_fixture.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxta {
namespace {

using test::Entry;
using namespace edit_lang_file;
using Texts = std::vector<std::string>;

// Fields in order: lookup, lookup hot key, replacement, replacement hot key, entry type. The
// entries are already in lookup order, and only Edit and Open lack a translation.
const std::vector<Entry> six = {{"Cancel", "C", "Abbrechen", "A", "Text"},
                                {"Edit", "E", "", "", "Menu"},
                                {"File", "F", "Datei", "D", "Menu"},
                                {"Open", "O", "", "", "MenuItem"},
                                {"Save", "S", "Speichern", "S", "MenuItem"},
                                {"Save changes?", "", "Aenderungen speichern?", "", "Message"}};

// Runs the language-file browse by itself, loaded the way the frame would load it, so each test
// can drive it and then check the queue and the written file.
class LangFileBrowseTest : public test::LxtaTest {
 protected:
  // The file written and loaded as LXTA loads it; then the browse runs on a thread of its own,
  // as the frame starts it, beside the robot.
  void browse(const std::vector<Entry>& entries, std::function<void(rt::Robot&, rt::Window&)> use,
              lx::FileKind kind = lx::FileKind::Typ) {
    // The file on disk matches the kind, so Apply and saving write back to the right format.
    kind == lx::FileKind::Str ? test::write_str("lang.str", entries) : test::write_typ("lang.typ", entries);
    load(entries, kind);
    const int code = run(
        [] {
          // The browse's thread needs the INI manager and the translator set up the way the
          // program sets them up. The translator is released only after that thread has ended.
          INIMgr.Init("lxta.INI");
          lx::GlobalTranslator.INIT(lx::LXTrn, nullptr, 0);
          const int thread = rt::START(&EditLangFile);
          // POST to the thread returns false once the thread has ended, so this waits for the
          // browse to close.
          rt::wait_until([thread] { return !rt::POST(0, 0, thread); }, "the browse's thread to end");
          lx::GlobalTranslator.KILL();
        },
        [&](rt::Robot& robot) {
          rt::Window& w = test::window(robot, "EditLangFile");
          use(robot, w);
          // If the test left the browse open, Cancel closes it, so the thread ends and run can
          // return.
          if (robot.is_open(w)) robot.press(w, CANCELBUTTON);
        });
    ASSERT_EQ(code, 0) << transcript.str();
  }

  static void load(const std::vector<Entry>& entries, lx::FileKind kind) {
    std::vector<Entry> rows = entries;
    // A .str file has no entry types, so every row is given the type String, including rows whose
    // type was left empty.
    if (kind == lx::FileKind::Str)
      for (Entry& row : rows) row.entry_type = "String";
    test::fill_list(LangFileQueue, rows);
    // Sorted by lookup and then entry type, the order the browse expects its queue to be in.
    LangFileQueue.SORT(&LangFileEntry::LOOKUP, &LangFileEntry::ENTRYTYPE);
    G::CurLangFile.select(kind, kind == lx::FileKind::Str ? "lang.str" : "lang.typ");
    // Without this flag, EditLangFile opens no window, as the test without a file shows.
    G::LangFileLoaded = 1;
  }

  static Texts column(rt::Robot& robot, rt::Window& w, int col) {
    const rt::ListView view = robot.list(w, LIST);
    Texts texts;
    for (int row = 1; row <= view.rows(); ++row) texts.push_back(rt::CLIP(view.cell(row, col)));
    return texts;
  }

  static void click_header(rt::Robot& robot, rt::Window& w, int col) {
    // Row 0 stands for the header, so together with the field this makes a click on a column
    // title.
    w[LIST].set(rt::PROP::MouseDownRow, 0);
    w[LIST].set(rt::PROP::MouseDownField, col);
    robot.press_key(w, LIST, rt::KEY::MouseLeft);
  }

  // The filter window that the filter button opens, given a text.
  static void filter_by(rt::Robot& robot, const std::string& text) {
    rt::Window& filter = test::window(robot, "UT:FilterWindow");
    robot.type(filter, lx::UT::filter_window::L_FILTER, text);
    robot.press(filter, lx::UT::filter_window::OKBUTTON);
  }

  // Reads the queue itself and not the list, so it sees every entry whatever filter or entry type
  // the browse showed.
  static Texts listed_lookups() {
    Texts texts;
    for (const LangFileEntry& e : LangFileQueue.rows()) texts.push_back(e.LOOKUP.str());
    return texts;
  }
};

const Texts all_lookups = {"Cancel", "Edit", "File", "Open", "Save", "Save changes?"};

TEST_F(LangFileBrowseTest, OneEntryTypeOrAFilterTextIsShownAndAFilterThatMatchesNothingIsSwitchedOff) {
  browse(six, [&](rt::Robot& robot, rt::Window& w) {
    // The count is shown padded on the left, so it is trimmed before the compare.
    EXPECT_EQ(rt::trim_left(robot.shown(w, RECORDSINQUEUE)), "6");
    // Only the MenuItem entries remain, Open and Save.
    robot.press(w, RADIO_MENUITEMS);
    EXPECT_EQ(column(robot, w, LookupColumn), (Texts{"Open", "Save"}));
    // A filter text shows every entry whose record holds it, in any letter case, whatever the type.
    robot.press(w, FILTERBTN);
    // Lower-case datei matches File's replacement Datei, even though File is a Menu entry and
    // MenuItems were chosen.
    filter_by(robot, "datei");
    EXPECT_EQ(column(robot, w, LookupColumn), (Texts{"File"}));
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Text), "&Filter On");
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Icon), "~Filter.ico");
    robot.press(w, FILTERBTN);  // off: the entry type chosen counts again
    EXPECT_EQ(column(robot, w, LookupColumn), (Texts{"Open", "Save"}));
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Text), "&Filter Off");

    robot.press(w, RADIO_ALL);
    robot.press(w, FILTERBTN);
    // No entry holds this text, so the browse reports it, switches the filter off and shows all
    // six again.
    filter_by(robot, "nowhere");
    EXPECT_EQ(test::answer(robot, "No Records", "OK"), "[exclamation] No Records match: nowhere");
    EXPECT_EQ(column(robot, w, LookupColumn), all_lookups);
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Text), "&Filter Off");
  });
  // The queue still holds all six entries after the filtered view.
  EXPECT_EQ(listed_lookups(), all_lookups);
}

TEST_F(LangFileBrowseTest, TabsAndHeaderClicksSortByLookupOrReplacementAndTheSortIsKept) {
  browse(six, [&](rt::Robot& robot, rt::Window& w) {
    // The replacement tab sorts by replacement, so the two empty ones come first.
    robot.pick_tab(w, REPLACEMENTTAB);
    EXPECT_EQ(column(robot, w, ReplacementColumn),
              (Texts{"", "", "Abbrechen", "Aenderungen speichern?", "Datei", "Speichern"}));
    click_header(robot, w, ReplacementColumn);  // the same order again: reversed
    EXPECT_EQ(column(robot, w, ReplacementColumn),
              (Texts{"Speichern", "Datei", "Aenderungen speichern?", "Abbrechen", "", ""}));
    click_header(robot, w, LookupColumn);
    // A click on the lookup header also selects the lookup tab.
    EXPECT_EQ(w[SORTORDER].get_number(rt::PROP::Selected), LOOKUPTAB);
    // A second click on the same header reverses the order, so Save changes? comes first.
    click_header(robot, w, LookupColumn);
    EXPECT_EQ(column(robot, w, LookupColumn).front(), "Save changes?");
    click_header(robot, w, LookupHotKeyColumn);  // hot keys do not order the list
    EXPECT_EQ(column(robot, w, LookupColumn).front(), "Save changes?");
  });
  // The reversed lookup sort is kept as 1 D, which the next browse reads.
  EXPECT_EQ(rt::GETINI("EditLangFile", "?List Sort", "", "lxta.INI"), "1 D");
  // The next browse opens in the order the user left.
  browse(six, [&](rt::Robot& robot, rt::Window& w) {
    EXPECT_EQ(column(robot, w, LookupColumn), (Texts{"Save changes?", "Save", "Open", "File", "Edit", "Cancel"}));
  });
}

TEST_F(LangFileBrowseTest, AnEditInPlaceMarksTheFileChangedOnlyWhenTheTextChanged) {
  // Seventy characters, longer than 64, so the edit below differs only after the 64th character.
  const std::string long_text(70, 'x');
  std::vector<Entry> entries = six;
  entries[0].replacement = long_text;
  browse(entries, [&](rt::Robot& robot, rt::Window& w) {
    robot.pick_row(w, LIST, 1, rt::KEY::MouseLeft2, ReplacementColumn);
    ASSERT_FALSE(w[EDITINPLACESTRING].hidden());
    EXPECT_EQ(w[LIST].get_number(rt::PROP::Edit, ReplacementColumn), EDITINPLACESTRING);
    EXPECT_EQ(robot.value(w, EDITINPLACESTRING), long_text);
    // The same text typed again closes the editor, but the file is not marked as changed.
    robot.type(w, EDITINPLACESTRING, long_text);  // the same text: nothing changed
    EXPECT_TRUE(w[EDITINPLACESTRING].hidden());
    EXPECT_EQ(G::LangFileChanged, 0);
    EXPECT_FALSE(w.enabled(APPLYBUTTON));

    robot.pick_row(w, LIST, 1, rt::KEY::MouseLeft2, ReplacementColumn);
    // The added character lies past the 64th, so the change is only seen if the whole text is
    // compared.
    robot.type(w, EDITINPLACESTRING, long_text + "y");  // differs beyond the 64th character
    EXPECT_EQ(G::LangFileChanged, 1);
    EXPECT_TRUE(w.enabled(APPLYBUTTON));
    EXPECT_EQ(column(robot, w, ReplacementColumn)[0], long_text + "y");

    // A hot key edited, then another row chosen before it was accepted: nothing is stored.
    robot.pick_row(w, LIST, 3, rt::KEY::MouseLeft2, ReplacementHotKeyColumn);
    EXPECT_EQ(robot.value(w, EDITINPLACESTRING), "D");
    // Set without being accepted. Picking another row then drops the value, so row 3 keeps D.
    w.set_value(EDITINPLACESTRING, "T");
    robot.pick_row(w, LIST, 4);
    EXPECT_TRUE(w[EDITINPLACESTRING].hidden());
    EXPECT_EQ(column(robot, w, ReplacementHotKeyColumn)[2], "D");

    robot.pick_row(w, LIST, 3, rt::KEY::MouseLeft2, ReplacementHotKeyColumn);
    robot.type(w, EDITINPLACESTRING, "T");
    // Apply writes the file and clears the changed flag, which disables the button again.
    robot.press(w, APPLYBUTTON);
    EXPECT_FALSE(w.enabled(APPLYBUTTON));
  });
  std::vector<Entry> expected = entries;
  expected[0].replacement = long_text + "y";
  expected[2].rep_hot_key = "T";
  EXPECT_EQ(test::read_typ("lang.typ"), expected);
  EXPECT_EQ(G::LangFileChanged, 0);
}

TEST_F(LangFileBrowseTest, AnEntryDeletedUnderAFilterIsGoneFromTheWholeListAndApplyWritesEveryEntry) {
  browse(six, [&](rt::Robot& robot, rt::Window& w) {
    robot.press(w, FILTERBTN);
    // The text save matches both Save and Save changes?. Row 2 is Save changes?, which is deleted
    // below.
    filter_by(robot, "save");
    EXPECT_EQ(column(robot, w, LookupColumn), (Texts{"Save", "Save changes?"}));
    robot.pick_row(w, LIST, 2);
    robot.press(w, DELETEBUTTON);
    // Answering No keeps the entry, so both rows stay.
    test::answer(robot, "Confirmation Required", "No");
    EXPECT_EQ(column(robot, w, LookupColumn).size(), 2u);
    robot.press(w, DELETEBUTTON);
    test::answer(robot, "Confirmation Required", "Yes");
    EXPECT_EQ(column(robot, w, LookupColumn), (Texts{"Save"}));
    // The popup's Apply, with the filter still on.
    robot.pick_row(w, LIST, 1, rt::KEY::MouseRight2);
    robot.answer("Apply Changes");
    // After Apply, the filter is off and the whole list is back, without the deleted entry.
    EXPECT_EQ(column(robot, w, LookupColumn), (Texts{"Cancel", "Edit", "File", "Open", "Save"}));
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Text), "&Filter Off");
  });
  std::vector<Entry> expected = six;
  expected.pop_back();
  EXPECT_EQ(test::read_typ("lang.typ"), expected);
}

TEST_F(LangFileBrowseTest, TheFrameClosedWhileAFilterIsOnSavesEveryEntryAndTheListIsWholeAgain) {
  test::write_typ("lang.typ", six);
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    robot.press(frame, frame::OPENLANGFILE);
    test::answer(robot, "Select Language File", "lang.typ");
    rt::Window& w = test::window(robot, "EditLangFile");
    // Among the menu items, row 1 is Open, index 3 of six. That is the entry edited in place.
    robot.press(w, RADIO_MENUITEMS);
    robot.pick_row(w, LIST, 1, rt::KEY::MouseLeft2, ReplacementColumn);
    robot.type(w, EDITINPLACESTRING, "Offnen");
    robot.press(frame, frame::EXIT);
    // Answering Yes to saving on exit writes every entry, not only the ones shown.
    test::answer(robot, "File Changed", "Yes");
  });
  ASSERT_EQ(code, 0) << transcript.str();
  std::vector<Entry> expected = six;
  expected[3].replacement = "Offnen";
  EXPECT_EQ(test::read_typ("lang.typ"), expected);
  EXPECT_EQ(listed_lookups(), all_lookups);
  // The spare queue holds nothing once the frame has closed.
  EXPECT_EQ(SavedLangFileQueue.RECORDS(), 0u);
}

TEST_F(LangFileBrowseTest, TheDictionaryLookUpFindsTheEntryUnderTheLowerCasedLanguageCode) {
  // The dictionary is built with two records, neither under the code in the case given below.
  G::DICTFILE = "dict.ldf";
  {
    lx::DictFile& dict = DictFile();
    rt::CREATE(dict);
    rt::OPEN(dict);
    for (const auto& [language, lookup, replacement] :
         {std::tuple{"fra", "Open", "Ouvrir"}, {"deu", "Edit", "Bearbeiten"}}) {
      dict->LANGUAGE = language;
      dict->LOOKUP = lookup;
      dict->REPLACEMENT = replacement;
      dict->REPHOTKEY = "O";
      rt::ADD(dict);
    }
    rt::CLOSE(dict);
  }
  G::DictFileOpen = 1;
  // Given in capitals, while the records are under fra, so the look-up must lower-case the code to
  // find Open.
  G::SLANGUAGE = "FRA";
  browse(six, [&](rt::Robot& robot, rt::Window& w) {
    // Edit exists only under deu, so the look-up finds nothing and the file stays unchanged.
    robot.pick_row(w, LIST, 2);  // Edit: only under deu
    robot.press(w, DICTIONARYBUTTON);
    test::answer(robot, "Not Found!", "OK");
    EXPECT_EQ(G::LangFileChanged, 0);
    // Row 4 is Open. Its fra record fills in both the replacement and its hot key.
    robot.pick_row(w, LIST, 4);
    robot.press(w, DICTIONARYBUTTON);
    EXPECT_EQ(column(robot, w, ReplacementColumn)[3], "Ouvrir");
    EXPECT_EQ(column(robot, w, ReplacementHotKeyColumn)[3], "O");
    EXPECT_EQ(G::LangFileChanged, 1);
  });
  // The queue is read by record number after the browse has closed, to confirm the stored
  // replacement.
  LangFileQueue.GET(4);
  EXPECT_EQ(LangFileQueue.REPLACEMENT.str(), "Ouvrir");
}

TEST_F(LangFileBrowseTest, WithoutADictionaryItsButtonsAreDisabledAndWithoutAFileNoWindowOpens) {
  browse(six, [&](rt::Robot&, rt::Window& w) {
    EXPECT_FALSE(w.enabled(DICTIONARYBUTTON));
    EXPECT_FALSE(w.enabled(AUTODICTBUTTON));
    EXPECT_EQ(G::LangBrowseOpen, 1);
  });
  // The flag for an open browse is cleared again when the browse closes.
  EXPECT_EQ(G::LangBrowseOpen, 0);
  G::LangFileLoaded = 0;
  // With no file loaded, EditLangFile returns without opening any window.
  const int code = run([] { EditLangFile(); }, [](rt::Robot&) {});
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_TRUE(rt::open_windows().empty());
}

TEST_F(LangFileBrowseTest, EveryButtonIsWideEnoughForItsTextAndStaysInTheWindow) {
  browse(six, [&](rt::Robot&, rt::Window& w) {
    // Walks every button from DICTIONARYBUTTON to HELPBUTTON by its consecutive control number.
    for (int feq = DICTIONARYBUTTON; feq <= HELPBUTTON; ++feq) {
      std::string text = w[feq].get(rt::PROP::Text);
      // The & only marks the hot key and is not drawn, so it is not counted.
      std::erase(text, '&');
      // A dialog unit across is a quarter of an average character.
      EXPECT_GE(w[feq].get_number(rt::PROP::Width), 4 * static_cast<long>(text.size())) << text;
      EXPECT_LE(w[feq].get_number(rt::PROP::Xpos) + w[feq].get_number(rt::PROP::Width),
                w.get_number(rt::PROP::Width))
          << text;
    }
  });
}

// ---- Auto Edit ----

TEST_F(LangFileBrowseTest, AutoEditWalksTheEntriesWithoutATranslationAndStopGivesTheShownOneBack) {
  // Auto Edit opens on the first entry without a translation, Edit, which is record 2 of 6.
  browse(six, [&](rt::Robot& robot, rt::Window& w) {
    robot.press(w, AUTOEDITBUTTON);
    rt::Window& form = test::window(robot, "AutoEdit");
    EXPECT_EQ(robot.value(form, auto_edit::LFQ_LOOKUP), "Edit");
    EXPECT_EQ(robot.shown(form, auto_edit::QUEUEPOINTER), "000002");
    EXPECT_EQ(robot.shown(form, auto_edit::RECORDSINQUEUE), "000006");
    robot.type(form, auto_edit::LFQ_REPLACEMENT, "Bearbeiten");
    robot.press(form, auto_edit::NEXTBUTTON);
    EXPECT_EQ(robot.value(form, auto_edit::LFQ_LOOKUP), "Open");
    robot.type(form, auto_edit::LFQ_REPLACEMENT, "Offnen");
    // Open was the last untranslated entry, so Next moves to the last entry, Save changes?, and
    // Next is disabled.
    robot.press(form, auto_edit::NEXTBUTTON);  // no entry without translation after it: the last one
    EXPECT_EQ(robot.value(form, auto_edit::LFQ_LOOKUP), "Save changes?");
    EXPECT_FALSE(form.enabled(auto_edit::NEXTBUTTON));
    // Edit and Open now have translations, so Previous goes back to Cancel, the first entry, and
    // is then disabled.
    robot.press(form, auto_edit::PREVIOUSBUTTON);  // every entry before has a translation now
    EXPECT_EQ(robot.value(form, auto_edit::LFQ_LOOKUP), "Cancel");
    EXPECT_FALSE(form.enabled(auto_edit::PREVIOUSBUTTON));
    robot.type(form, auto_edit::LFQ_REPLACEMENT, "not kept");
    // Cancel drops the text typed for the entry shown, but the two translations typed earlier
    // stay.
    robot.press(form, auto_edit::CANCELBUTTON);
    robot.wait_closed(form);
    EXPECT_EQ(column(robot, w, ReplacementColumn),
              (Texts{"Abbrechen", "Bearbeiten", "Datei", "Offnen", "Speichern", "Aenderungen speichern?"}));
  });
  EXPECT_EQ(G::LangFileChanged, 1);
}

TEST_F(LangFileBrowseTest, AutoEditOverTranslatedEntriesOpensOnTheLastAndOverNoEntriesSaysSo) {
  // Both entries are translated, so Auto Edit opens on the last, File, with only Previous enabled.
  browse({six[0], six[2]}, [&](rt::Robot& robot, rt::Window& w) {
    robot.press(w, AUTOEDITBUTTON);
    rt::Window& form = test::window(robot, "AutoEdit");
    EXPECT_EQ(robot.value(form, auto_edit::LFQ_LOOKUP), "File");
    EXPECT_FALSE(form.enabled(auto_edit::NEXTBUTTON));
    EXPECT_TRUE(form.enabled(auto_edit::PREVIOUSBUTTON));
    robot.press(form, auto_edit::CANCELBUTTON);
  });
  EXPECT_EQ(G::LangFileChanged, 0);
  // With an empty list, no form opens, and only a message appears.
  browse({}, [&](rt::Robot& robot, rt::Window& w) {
    robot.press(w, AUTOEDITBUTTON);
    EXPECT_EQ(test::answer(robot, "Auto Edit", "OK"),
              "[information] There is nothing to edit: the list holds no entries.");
  });
}

// ---- The entry form ----

TEST_F(LangFileBrowseTest, TheEntryFormUndoesCancelsAndStoresAHotKeyChangeInTheReplacementFont) {
  // 200 characters, as the replacement of the fifth entry, Save.
  const std::string long_text(200, 'r');
  std::vector<Entry> entries = six;
  entries[4].replacement = long_text;
  // The replacement font is switched on, so the form draws its replacement fields in this face,
  // while the lookup fields keep the default font.
  RepFont.FLAG = 1;
  RepFont.TYPEFACE = "Serif";
  RepFont.SIZE = 14;
  RepFont.COLOR = 0xFF;
  RepFont.STYLE = 700;
  RepFont.CHARSET = 204;
  browse(entries, [&](rt::Robot& robot, rt::Window& w) {
    // A double click on row 5 opens the change form for Save.
    robot.pick_row(w, LIST, 5, rt::KEY::MouseLeft2, LookupColumn);
    rt::Window& form = test::window(robot, "ChangeLangEntry");
    EXPECT_EQ(form[change_lang_entry::LFQ_REPLACEMENT].get(rt::PROP::FontName), "Serif");
    EXPECT_EQ(form[change_lang_entry::LFQ_REPHOTKEY].get_number(rt::PROP::FontSize), 14);
    EXPECT_EQ(form[change_lang_entry::LFQ_REPLACEMENT].get_number(rt::PROP::FontCharSet), 204);
    EXPECT_EQ(form[change_lang_entry::LFQ_LOOKUP].get(rt::PROP::FontName), "");
    // The icon follows the entry's MenuItem type.
    EXPECT_EQ(form[change_lang_entry::ICON].get(rt::PROP::Text), "~MENUITEM.ICO");
    EXPECT_FALSE(form.enabled(change_lang_entry::LFQ_LOOKUP));  // only the translation is stored
    EXPECT_FALSE(form.enabled(change_lang_entry::LFQ_LUHOTKEY));
    EXPECT_FALSE(form.enabled(change_lang_entry::UNDOBUTTON));
    // Any change enables Undo, and Undo restores the 200-character text and disables itself again.
    robot.type(form, change_lang_entry::LFQ_REPLACEMENT, long_text + "s");
    EXPECT_TRUE(form.enabled(change_lang_entry::UNDOBUTTON));
    robot.press(form, change_lang_entry::UNDOBUTTON);
    EXPECT_EQ(robot.value(form, change_lang_entry::LFQ_REPLACEMENT), long_text);
    EXPECT_FALSE(form.enabled(change_lang_entry::UNDOBUTTON));
    robot.type(form, change_lang_entry::LFQ_REPLACEMENT, "cancelled");
    // Cancel stores nothing, so the file stays unchanged and the list keeps the old text.
    robot.press(form, change_lang_entry::CANCELBUTTON);
    robot.wait_closed(form);
    EXPECT_EQ(G::LangFileChanged, 0);
    EXPECT_EQ(column(robot, w, ReplacementColumn)[4], long_text);

    // The change button opens the form on the row still chosen, row 5.
    robot.press(w, CHANGEBUTTON);
    rt::Window& again = test::window(robot, "ChangeLangEntry");
    robot.type(again, change_lang_entry::LFQ_REPHOTKEY, "P");
    robot.press(again, change_lang_entry::OKBUTTON);
    robot.wait_closed(again);
    EXPECT_EQ(G::LangFileChanged, 1);
    EXPECT_EQ(column(robot, w, ReplacementHotKeyColumn)[4], "P");
  });
  // The queue keeps the new hot key with the replacement unchanged.
  LangFileQueue.GET(5);
  EXPECT_EQ(LangFileQueue.REPHOTKEY.str(), "P");
  EXPECT_EQ(LangFileQueue.REPLACEMENT.str(), long_text);
}

TEST_F(LangFileBrowseTest, InAnStrFileTheEntryFormsHotKeysCannotBeEntered) {
  // The entry type is empty here, and load makes it String. Str entries take no hot keys, and the
  // form shows a different icon.
  browse({{"Open", "", "Ouvrir", "", ""}}, [&](rt::Robot& robot, rt::Window& w) {
    robot.pick_row(w, LIST, 1);
    robot.press(w, CHANGEBUTTON);
    rt::Window& form = test::window(robot, "ChangeLangEntry");
    EXPECT_FALSE(form.enabled(change_lang_entry::LFQ_LUHOTKEY));
    EXPECT_FALSE(form.enabled(change_lang_entry::LFQ_REPHOTKEY));
    EXPECT_EQ(form[change_lang_entry::ICON].get(rt::PROP::Text), "~PIC.ICO");
    robot.press(form, change_lang_entry::CANCELBUTTON);
  }, lx::FileKind::Str);
}

}  // namespace
}  // namespace lxta
