// The five shared record layouts as stored files: field order and names, keys and their
// attributes, and the dictionary's owner password setting.
#include <gtest/gtest.h>

#include <cstdlib>

#include "lx/shared_layouts.h"
#include "rt/errors.h"
#include "rt/ini.h"
#include "rt/layout.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "translation_fixture.h"

namespace lx {
namespace {

// Each test works in its own folder and points LORVANE_WININI at a win.ini there, so the ini the
// dictionary test changes belongs to that test alone.
class SharedLayouts : public test::TranslationTest {
 protected:
  void SetUp() override {
    test::TranslationTest::SetUp();
    // Set after the base SetUp so that rt::PATH() already names the new test folder.
    setenv("LORVANE_WININI", (rt::PATH() + "/win.ini").c_str(), 1);
  }
  void TearDown() override {
    // Unset before the base TearDown puts the earlier path back, so no later test sees this test's
    // ini.
    unsetenv("LORVANE_WININI");
    test::TranslationTest::TearDown();
  }
};

TEST_F(SharedLayouts, FieldsKeysAndExternalNamesAreDeclaredAsTheToolsShareThem) {
  EXPECT_EQ(dict_file_layout().record_size, 519u);
  EXPECT_EQ(codes_layout().record_size, 33u);
  EXPECT_EQ(ctl_layout().record_size, 304u);
  EXPECT_EQ(str_file_layout().record_size, 510u);
  EXPECT_EQ(lang_file_layout().record_size, 520u);

  // The dictionary has exactly one key; it is unique and optional, and it is not case-insensitive.
  const rt::KeyDecl& dictionary = dict_file_layout().keys.at(0);
  EXPECT_EQ(dictionary.description, "Dct:LookupKey");
  EXPECT_TRUE(dictionary.options.unique && dictionary.options.opt && !dictionary.options.nocase);
  EXPECT_EQ(dict_file_layout().keys.size(), 1u);

  const rt::Layout& codes = codes_layout();
  EXPECT_EQ(codes.fields.at(1).external_name, "Code");
  EXPECT_TRUE(codes.keys.at(0).options.autonumber && codes.keys.at(0).options.primary);
  EXPECT_TRUE(codes.keys.at(1).options.nocase && !codes.keys.at(1).options.unique);
  EXPECT_EQ(codes.keys.at(2).description, "by Code");

  EXPECT_TRUE(ctl_layout().keys.empty());

  const rt::Layout& lang = lang_file_layout();
  EXPECT_EQ(lang.fields.at(0).external_name, "Lookup");
  EXPECT_EQ(lang.fields.at(4).external_name, "EntryType");
  EXPECT_EQ(lang.keys.at(0).external_name, "LookupKey");
  EXPECT_TRUE(lang.keys.at(0).options.unique && !lang.keys.at(0).options.opt);
}

TEST_F(SharedLayouts, LangFileHoldsOneEntryPerSourceAndEntryType) {
  LangFile file(lang_file_layout(), rt::fixed_name("lang.ltf"));
  rt::CREATE(file);
  rt::OPEN(file, rt::ReadWrite | rt::DenyNone);
  ASSERT_EQ(rt::ERRORCODE(), 0);
  // "Open" with "String" and then with "Text" are both accepted, so the unique key covers the
  // entry type as well as the lookup; the third add repeats "Open"/"Text" and is refused.
  for (const char* type : {"String", "Text", "Text"}) {
    // Cleared each time so that no field of the record added before carries over.
    file.clear();
    file->LOOKUP = "Open";
    file->ENTRYTYPE = type;
    rt::ADD(file);
  }
  // ERRORCODE reflects only the last ADD, the refused duplicate.
  EXPECT_EQ(rt::ERRORCODE(), rt::err::DupKey);
  EXPECT_EQ(rt::RECORDS(file), 2);
  rt::CLOSE(file);
}

TEST_F(SharedLayouts, StrFileKeepsTheAmpersandInItsKey) {
  StrFile file(str_file_layout(), rt::fixed_name("texts.str"));
  rt::CREATE(file);
  rt::OPEN(file, rt::ReadWrite | rt::DenyNone);
  // The two sources differ only by the ampersand, yet both are added: the key keeps the '&'
  // instead of dropping it.
  for (const char* source : {"&Open", "Open"}) {
    file->SOURCE = source;
    rt::ADD(file);
    EXPECT_EQ(rt::ERRORCODE(), 0) << source;
  }
  EXPECT_EQ(rt::RECORDS(file), 2);
  rt::CLOSE(file);
}

TEST_F(SharedLayouts, CodesAreNumberedByTheDriver) {
  CodesFile file(codes_layout(), rt::fixed_name("Codes.tps"));
  rt::CREATE(file);
  rt::OPEN(file, rt::ReadWrite | rt::DenyNone);
  for (const char* code : {"fra", "deu"}) {
    file.clear();
    file->CODEX = code;
    rt::ADD(file);
    ASSERT_EQ(rt::ERRORCODE(), 0);
    // CODEID is zero after clear(); a nonzero value after ADD means the driver filled in the
    // autonumbered key.
    EXPECT_NE(file->CODEID, 0u);
  }
  rt::CLOSE(file);
}

TEST_F(SharedLayouts, DictionaryOpensWithTheOwnerSettingOnly) {
  // The owner setting read from the ini is 8 characters long.
  EXPECT_EQ(dictionary_owner().size(), 8u);
  rt::text<40> owner(dictionary_owner());
  rt::RecordFileOptions options;
  options.owner = rt::name_of(owner);
  DictFile dictionary(dict_file_layout(), rt::fixed_name(std::string(dictionary_default_name)),
                      options);
  rt::CREATE(dictionary);
  rt::OPEN(dictionary, rt::ReadWrite | rt::DenyNone);
  ASSERT_EQ(rt::ERRORCODE(), 0) << rt::ERROR();
  for (const char* language : {"fra", "deu"}) {
    dictionary->LANGUAGE = language;
    dictionary->LOOKUP = "Open";
    rt::ADD(dictionary);
    EXPECT_EQ(rt::ERRORCODE(), 0) << language;
  }
  rt::CLOSE(dictionary);

  // The file was created under the earlier owner setting; once the ini names another owner and
  // owner takes it, the open is expected to fail.
  ASSERT_TRUE(rt::PUTINI("KQ Lorvane V5", "DictOwner", "Other123"));
  EXPECT_EQ(dictionary_owner(), "Other123");
  owner = dictionary_owner();
  rt::OPEN(dictionary, rt::ReadWrite | rt::DenyNone);
  EXPECT_NE(rt::ERRORCODE(), 0);
}

}  // namespace
}  // namespace lx
