// Translation of whole windows: the title, every control's properties with the entry type of
// its kind, list formats, pictures handed to the picture object, and the font groups.
#include <gtest/gtest.h>

#include "lx/locale_record.h"
#include "lx/translator.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/system_target.h"
#include "rt/window.h"
#include "translation_fixture.h"

namespace lx {
namespace {

constexpr int button = rt::CREATE::button;
using rt::PROP::Msg;
using rt::PROP::Text;
using rt::PROP::Tip;

class WindowTranslation : public test::TranslationTest {
 protected:
  // INIT(7) on a translation file of these rows, with a German picture object bound.
  void with_translator(const std::vector<test::Row>& rows, const std::function<void()>& body) {
    test::write_translation_file("KQLX_.typ", rows);
    // The picture object is initialised before INIT, and TRANSLATEWINDOW sends pictures to it once
    // SETPICTURECLASS binds it.
    ASSERT_EQ(pictures.INIT(1031, 0, 1031), 1);
    ASSERT_EQ(test::run([&] {
                t.INIT(7);
                t.SETPICTURECLASS(&pictures);
                body();
                t.KILL();
              }),
              0);
  }
  LXTYPPICCT t;
  LXPICCT pictures;
};

TEST_F(WindowTranslation, EachControlIsTranslatedWithTheEntryTypeOfItsKind) {
  with_translator(
      {{"Customers", "", "Clients", "", "WinTitle"},
       {"Customers", "", "wrong type", "", "String"},
       {"Cancel", "C", "Annuler", "A", "Text"},
       {"Close the window", "", "Ferme la fenetre", "", "Message"},
       {"Leave", "", "Quitter", "", "ToolTip"},
       {"Active", "", "Actif", "", "String"},
       {"Name", "", "Nom", "", "LBoxFmt"},
       {"Body", "", "Corps", "", "String"},
       {"Body", "", "Corps", "", "Text"},
       {"Region", "", "Zone", "", "ToolTip"}},
      [&] {
        rt::Window w("Customers");
        const int cancel = w.add(button, "&Cancel");
        w[cancel].set(Msg, "Close the window");
        w[cancel].set(Tip, "Leave");
        const int check = w.add(rt::CREATE::check, "Active");
        const int list = w.add(rt::CREATE::list, "Name");
        w[list].set(rt::PROP::Format, "80L(2)|M~Name~@s20@60R(2)|M~Date~@d2@");
        // One entry holds "@d2" and the other the bare "d2"; both are expected to come back as the
        // translated picture "@D6.".
        const int date = w.add(rt::CREATE::entry, "@d2");
        const int bare = w.add(rt::CREATE::entry, "d2");
        const int string_picture = w.add(rt::CREATE::entry, "@s20");
        const int text_box = w.add(rt::CREATE::text, "Body");
        w[text_box].set(Tip, "Leave");
        const int region = w.add(rt::CREATE::region, "Body");
        w[region].set(Tip, "Region");
        w[region].set(Msg, "Close the window");
        const int line = w.add(rt::CREATE::line, "Body");

        t.TRANSLATEWINDOW(&w);

        EXPECT_EQ(w.get(Text), "Clients");
        EXPECT_EQ(w[cancel].get(Text), "&Annuler");
        EXPECT_EQ(w[cancel].get(Msg), "Ferme la fenetre");
        EXPECT_EQ(w[cancel].get(Tip), "Quitter");
        EXPECT_EQ(w[check].get(Text), "Actif");
        // In a list, only the format is translated: headers as LBoxFmt and pictures through the
        // picture object. The list's own text stays "Name" although an LBoxFmt entry for it
        // exists.
        EXPECT_EQ(w[list].get(rt::PROP::Format), "80L(2)|M~Nom~@s20@60R(2)|M~Date~@D6.@");
        EXPECT_EQ(w[list].get(Text), "Name");
        EXPECT_EQ(w[date].get(Text), "@D6.");
        EXPECT_EQ(w[bare].get(Text), "@D6.");
        EXPECT_EQ(w[string_picture].get(Text), "@s20");
        // "Body" has String and Text entries, yet the text box keeps its text; only its tooltip is
        // translated.
        EXPECT_EQ(w[text_box].get(Text), "Body");
        EXPECT_EQ(w[text_box].get(Tip), "Quitter");
        EXPECT_EQ(w[region].get(Text), "Body");
        EXPECT_EQ(w[region].get(Tip), "Zone");
        // A region gets its tooltip translated but keeps its message, although a Message entry
        // matches it.
        EXPECT_EQ(w[region].get(Msg), "Close the window");
        // A line keeps its text even though entries match it.
        EXPECT_EQ(w[line].get(Text), "Body");
      });
}

// Translations that would break the format or picture they go into are not used: the list
// keeps the source header or picture there, and still reads.
TEST_F(WindowTranslation, AListHeaderOrPictureThatWouldBreakTheFormatStaysUntranslated) {
  // Rejected: a header with a tilde, a picture without "@", one that would become two pictures,
  // and one with a tilde. "@n-8" and the header "Ville" are kept because they fit.
  with_translator({{"Name", "", "Na~me", "", "LBoxFmt"},
                   {"Town", "", "Ville", "", "LBoxFmt"},
                   {"@n5", "", "n5", "", "Picture"},
                   {"@n6", "", "@n6@n7", "", "Picture"},
                   {"@n7", "", "@n~7", "", "Picture"},
                   {"@n8", "", "@n-8", "", "Picture"},
                   {"@k##k", "", "k##k", "", "Picture"}},
                  [&] {
                    rt::Window w("Customers");
                    const int list = w.add(rt::CREATE::list);
                    const std::string format =
                        "80L(2)|M~Name~@s20@40L~Town~@n5@40L~N~@n6@40L~N~@n7@40L~N~@n8@";
                    w[list].set(rt::PROP::Format, format);
                    const int entry = w.add(rt::CREATE::entry, "@k##k");
                    t.TRANSLATEWINDOW(&w);
                    EXPECT_EQ(w[list].get(rt::PROP::Format),
                              "80L(2)|M~Name~@s20@40L~Ville~@n5@40L~N~@n6@40L~N~@n7@40L~N~@n-8@");
                    // Column 1 still reads "Name", so the format with kept source parts still
                    // parses.
                    EXPECT_EQ(w[list].get(rt::PROP::ColumnHeader, 1), "Name");
                    // The Picture entry "k##k" lacks its "@", so the entry control keeps its
                    // source picture.
                    EXPECT_EQ(w[entry].get(rt::PROP::Text), "@k##k");
                  });
}

TEST_F(WindowTranslation, WindowWithoutControlsGetsOnlyItsTitle) {
  with_translator({{"Empty", "", "Vide", "", "WinTitle"}}, [&] {
    rt::Window w("Empty");
    t.TRANSLATEWINDOW(&w);
    EXPECT_EQ(w.get(Text), "Vide");
  });
}

TEST_F(WindowTranslation, MenusAndItemsHaveTheirOwnTypesAndHotKeys) {
  with_translator({{"File", "F", "Fichier", "F", "Menu"}, {"Open", "O", "Ouvrir", "O", "MenuItem"}},
                  [&] {
                    // An application frame takes menus, and items are added under the menu given
                    // as the last argument.
                    rt::Window w("Frame", rt::CREATE::application);
                    const int menu = w.add(rt::CREATE::menu, "&File");
                    const int item = w.add(rt::CREATE::item, "&Open", menu);
                    t.TRANSLATEWINDOW(&w);
                    // Menus and items use the Menu and MenuItem types, each with its own hot key.
                    EXPECT_EQ(w[menu].get(Text), "&Fichier");
                    EXPECT_EQ(w[item].get(Text), "&Ouvrir");
                  });
}

TEST_F(WindowTranslation, ControlRangeAndSingleControl) {
  with_translator({{"One", "", "Un", "", "Text"}, {"Two", "", "Deux", "", "Text"}}, [&] {
    rt::Window w("W");
    const int first = w.add(button, "One");
    const int second = w.add(button, "Two");
    const int third = w.add(button, "One");
    // The range is inclusive from first to second; the third control, outside it, stays
    // untranslated until TRANSLATECONTROL handles it alone.
    t.TRANSLATECONTROLS(&w, first, second);
    EXPECT_EQ(w[first].get(Text), "Un");
    EXPECT_EQ(w[second].get(Text), "Deux");
    EXPECT_EQ(w[third].get(Text), "One");
    t.TRANSLATECONTROL(&w, third);
    EXPECT_EQ(w[third].get(Text), "Un");
  });
}

TEST_F(WindowTranslation, LoadFromInsideAWindowsLoopLeavesThatLoopRunning) {
  test::write_translation_file("app.typ", {{"Open", "", "Ouvrir", "", "String"}});
  with_translator({}, [&] {
    rt::text<255> name("app.typ");
    t.SETFILE(name);
    rt::Window frame("Frame");
    rt::OPEN(frame);
    int user_events = 0;
    while (rt::ACCEPT()) {
      if (rt::event() == rt::EVENT::OpenWindow) {
        // LOADFILE runs inside the ACCEPT loop. The User event posted afterward must still be
        // delivered once, and the loop must end only on the posted CloseWindow.
        t.LOADFILE();
        rt::POST(rt::EVENT::User);
      } else if (rt::event() == rt::EVENT::User) {
        ++user_events;
        rt::POST(rt::EVENT::CloseWindow);
      }
    }
    EXPECT_EQ(user_events, 1);
    EXPECT_EQ(rt::CLIP(t.TRANSLATE("Open")), "Ouvrir");
  });
}

class FontGroups : public WindowTranslation {
 protected:
  // A relative INI path, so each test's settings stay in its current folder.
  static constexpr std::string_view ini = ".\\fonts.ini";
};

TEST_F(FontGroups, LoadBothGroupsFromTheirSections) {
  rt::PUTINI("LX Win Fonts", "FontName", "Tahoma", ini);
  rt::PUTINI("LX Win Fonts", "FontSize", "9", ini);
  rt::PUTINI("LX Win Fonts", "FontCharSet", "204", ini);
  rt::PUTINI("LX Win Fonts", "FontFlag", "1", ini);
  rt::PUTINI("LX Rpt Fonts", "FontName", "Courier New", ini);
  rt::PUTINI("LX Rpt Fonts", "FontStyle", "700", ini);
  // FONTGROUP::Both reads the window group from "LX Win Fonts" and the report group from "LX Rpt
  // Fonts".
  t.LOADFONTS(FONTGROUP::Both, ini);
  EXPECT_EQ(t.WINFONTG.TYPEFACE.str(), "Tahoma");
  EXPECT_EQ(t.WINFONTG.SIZE, 9);
  EXPECT_EQ(t.WINFONTG.CHARSET, 204);
  EXPECT_EQ(t.WINFONTG.FLAG, 1);
  EXPECT_EQ(t.RPTFONTG.TYPEFACE.str(), "Courier New");
  EXPECT_EQ(t.RPTFONTG.STYLE, 700u);
  // The report section has no FontFlag, so its flag reads as 0.
  EXPECT_EQ(t.RPTFONTG.FLAG, 0);
}

TEST_F(FontGroups, SetFontFlagWritesOnlyTheSelectedSection) {
  // Sets the report group's flag in memory and in its section only, which LOADFONTS then reads
  // back.
  t.SETFONTFLAG(FONTGROUP::Report, 1, ini);
  EXPECT_EQ(t.RPTFONTG.FLAG, 1);
  EXPECT_EQ(t.WINFONTG.FLAG, 0);
  EXPECT_EQ(rt::GETINI("LX Rpt Fonts", "FontFlag", "absent", ini), "1");
  EXPECT_EQ(rt::GETINI("LX Win Fonts", "FontFlag", "absent", ini), "absent");
  t.LOADFONTS(FONTGROUP::Report, ini);
  EXPECT_EQ(t.RPTFONTG.FLAG, 1);
}

TEST_F(FontGroups, UnflaggedGroupFromASectionWithoutFlagIsNotApplied) {
  rt::PUTINI("LX Win Fonts", "FontName", "Tahoma", ini);
  with_translator({}, [&] {
    // The window section has a typeface but no FontFlag, so the group is loaded unflagged and
    // TRANSLATEWINDOW does not apply it.
    t.LOADFONTS(FONTGROUP::Window, ini);
    rt::Window w("W");
    const int b = w.add(button, "x");
    w[b].set(rt::PROP::FontName, "Arial");
    t.TRANSLATEWINDOW(&w);
    EXPECT_EQ(w[b].get(rt::PROP::FontName), "Arial");
  });
}

TEST_F(FontGroups, FlaggedWindowGroupChangesWhatItHoldsAndKeepsTheRest) {
  with_translator({}, [&] {
    FontGroup group;
    group.TYPEFACE = "Tahoma";
    group.CHARSET = 204;
    // The group sets a typeface and a character set but no size. Applying it changes those two on
    // each control and on rt::SYSTEM, while the control's size of 10 stays.
    t.SELECTFONTS(group, FONTGROUP::Window);
    rt::Window w("W");
    const int b = w.add(button, "x");
    w[b].set(rt::PROP::FontName, "Arial");
    w[b].set(rt::PROP::FontSize, 10);
    t.TRANSLATEWINDOW(&w);
    EXPECT_EQ(w[b].get(rt::PROP::FontName), "Tahoma");
    EXPECT_EQ(w[b].get_number(rt::PROP::FontSize), 10);
    EXPECT_EQ(w[b].get_number(rt::PROP::FontCharSet), 204);
    EXPECT_EQ(rt::SYSTEM.get(rt::PROP::FontName), "Tahoma");
    EXPECT_EQ(rt::SYSTEM.get_number(rt::PROP::CharSet), 204);
  });
}

TEST_F(FontGroups, BlankTypefaceLeavesTheSystemFontName) {
  with_translator({}, [&] {
    rt::SYSTEM.set(rt::PROP::FontName, "System Font");
    FontGroup group;
    group.SIZE = 12;
    // The group has a size but a blank typeface, so the system font name is not replaced.
    t.SELECTFONTS(group, FONTGROUP::Window);
    rt::Window w("W");
    t.TRANSLATEWINDOW(&w);
    EXPECT_EQ(rt::SYSTEM.get(rt::PROP::FontName), "System Font");
  });
}

TEST_F(FontGroups, ReportTakesOnlyTheReportGroup) {
  with_translator({}, [&] {
    FontGroup window_group;
    window_group.TYPEFACE = "Tahoma";
    t.SELECTFONTS(window_group, FONTGROUP::Window);
    rt::Window report("R", rt::CREATE::report);
    const int b = report.add(rt::CREATE::string, "x");
    report[b].set(rt::PROP::FontName, "Arial");
    // A report window ignores the window group. The report group is then applied to a single
    // control through APPLYFONTS.
    t.TRANSLATEWINDOW(&report);
    EXPECT_EQ(report[b].get(rt::PROP::FontName), "Arial");
    FontGroup report_group;
    report_group.TYPEFACE = "Courier New";
    t.SELECTFONTS(report_group, FONTGROUP::Report);
    t.APPLYFONTS(&report, b);
    EXPECT_EQ(report[b].get(rt::PROP::FontName), "Courier New");
  });
}

}  // namespace
}  // namespace lx
