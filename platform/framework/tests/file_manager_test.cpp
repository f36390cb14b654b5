/*
 * Tests FileManager and RelationManager over the languages and notes sample files. Each test
 * begins with both files deleted and both managers bound to their buffers under a label. Every
 * manager reports through one RecordingErrors, which records file, procedure and code in status.
 * The tests read errors.shown and status.last() for that reason. They cover name resolution and
 * creation on open, use counts, duplicate keys on insert and update, auto-numbering with
 * give-back, primed defaults, fetch, next, and cascading deletes through a relation. The last test
 * covers a cascade whose child another handle removes midway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fw/constants.h"
#include "fw/file_manager.h"
#include "recording_errors.h"
#include "rt/errors.h"
#include "rt/view.h"
#include "sample_files.h"

namespace fw {
namespace {

using test::Languages;
using test::Notes;
using test::RecordingErrors;

// Message-box buttons as the runtime numbers them.
constexpr int kYes = 2;
constexpr int kNo = 4;

class FileManagerTest : public ::testing::Test {
 protected:
  // errors gets status first, so every later report is recorded there. Files are removed before
  // the managers are initialised.
  void SetUp() override {
    errors.Init(&status);
    std::filesystem::remove("languages.tps");
    std::filesystem::remove("notes.tps");
    languages.Init(lan, &errors, "Languages");
    notes.Init(note, &errors, "Notes");
  }
  // PrimeRecord clears the buffer and reserves the next ID before the fields are set. An ASSERT
  // failure here fails the test but returns only from this helper.
  void add_language(const char* code, const char* name) {
    languages.PrimeRecord();
    lan->CODE = code;
    lan->NAME = name;
    ASSERT_EQ(languages.Insert(), Level::Benign);
  }
  RecordingErrors errors;
  ErrorStatusClass status;
  Languages lan;
  Notes note;
  FileManager languages;
  FileManager notes;
};

TEST_F(FileManagerTest, OpenTakesTheNameAtOpenAndCreatesAMissingFile) {
  std::string name = "first.tps";
  // The file's name is read from name through rt::name_of. Changing name after Init and before
  // Open makes Open use "second.tps".
  rt::File<test::LanguageRecord> named(test::language_layout(), rt::name_of(name));
  FileManager manager;
  manager.Init(named, &errors, "Named");
  name = "second.tps";
  ASSERT_EQ(manager.Open(), Level::Benign);
  EXPECT_TRUE(std::filesystem::exists("second.tps"));
  EXPECT_FALSE(std::filesystem::exists("first.tps"));
  manager.Close();

  FileManager strict;
  strict.Init(named, &errors, "Named");
  // With Create off, a missing file is fatal.
  strict.Create = false;
  name = "absent.tps";
  EXPECT_EQ(strict.Open(), Level::Fatal);
  ASSERT_EQ(errors.shown.size(), 1u);
  // The message names the file the user knows, not its label.
  EXPECT_NE(errors.shown[0].text.find("absent.tps"), std::string::npos) << errors.shown[0].text;
  EXPECT_EQ(status.last()->file, "absent.tps");
  // With the name empty, the status falls back to the label "Named".
  name.clear();
  EXPECT_EQ(strict.Open(), Level::Fatal);
  EXPECT_EQ(status.last()->file, "Named") << "a file without a name goes by its label";
}

// A file of 0 bytes is a creation cut short: a manager that makes a missing file makes it again,
// with no message; one that does not reports the bad file once.
TEST_F(FileManagerTest, AnEmptyFileIsMadeAgainWhereAMissingOneWouldBe) {
  // Leaves a zero-byte file where the languages file would be created.
  std::ofstream("languages.tps").flush();
  ASSERT_EQ(languages.Open(), Level::Benign);
  EXPECT_TRUE(errors.shown.empty());
  add_language("fra", "French");
  languages.Close();
  EXPECT_GT(std::filesystem::file_size("languages.tps"), 0u);

  std::ofstream("notes.tps").flush();
  // Without Create the empty file is reported as bad and left at 0 bytes.
  notes.Create = false;
  EXPECT_EQ(notes.Open(), Level::Fatal);
  ASSERT_EQ(errors.shown.size(), 1u);
  EXPECT_NE(errors.shown[0].text.find("Bad file error."), std::string::npos) << errors.shown[0].text;
  EXPECT_EQ(std::filesystem::file_size("notes.tps"), 0u);
}

TEST_F(FileManagerTest, TheLastUserClosesTheFile) {
  // Two Opens give a use count of 2. The first Close leaves the file usable, and the second closes
  // it, so SET then reports NotOpen.
  ASSERT_EQ(languages.Open(), Level::Benign);
  ASSERT_EQ(languages.Open(), Level::Benign);
  languages.Close();
  EXPECT_EQ(languages.UseCount(), 1);
  add_language("enu", "English");
  languages.Close();
  EXPECT_EQ(languages.UseCount(), 0);
  rt::SET(lan);
  EXPECT_EQ(rt::ERRORCODE(), rt::err::NotOpen);
}

TEST_F(FileManagerTest, AFileOpenedBeforeTheFirstUserStaysOpenAfterTheLast) {
  // The file is opened directly before the manager's first Open. The manager's last Close leaves
  // it open, so RECORDS still works with no error.
  rt::CREATE(lan);
  rt::OPEN(lan, rt::ReadWrite | rt::DenyNone);
  ASSERT_EQ(languages.Open(), Level::Benign);
  EXPECT_TRUE(errors.shown.empty());
  add_language("enu", "English");
  languages.Close();
  EXPECT_EQ(rt::RECORDS(lan), 1);
  EXPECT_EQ(rt::ERRORCODE(), 0);
  rt::CLOSE(lan);
}

TEST_F(FileManagerTest, DuplicateKeyIsReportedWithTheFileAndKeyWhileTryInsertIsSilent) {
  languages.Open();
  add_language("fra", "French");
  languages.PrimeRecord();
  // Upper-case FRA clashes with fra, so the message names the Languages file and its code key.
  lan->CODE = "FRA";
  EXPECT_EQ(languages.Insert(), Level::Notify);
  ASSERT_EQ(errors.shown.size(), 1u);
  EXPECT_EQ(errors.shown[0].caption, "Duplicate Key");
  EXPECT_NE(errors.shown[0].text.find("Languages"), std::string::npos);
  EXPECT_NE(errors.shown[0].text.find("Language Code Key"), std::string::npos);
  // The number the failed insert held is given back.
  languages.CancelAutoInc();
  EXPECT_EQ(rt::RECORDS(lan), 1);

  lan.clear();
  // TryInsert fails on the same duplicate but adds no message, so shown stays at 1.
  lan->CODE = "fra";
  EXPECT_EQ(languages.TryInsert(), Level::Notify);
  EXPECT_EQ(errors.shown.size(), 1u);
  languages.Close();
}

// The violated key is found by reading the record that holds it: the message names that key
// (not one the changed record holds itself), and the next update still writes the changed record.
TEST_F(FileManagerTest, AnUpdateRefusedForADuplicateKeyNamesItAndStaysOnItsOwnRecord) {
  languages.Open();
  add_language("enu", "English");
  add_language("fra", "French");
  // After enu is fetched, its code is changed to fra, which another record holds, so the update is
  // refused.
  lan->CODE = "enu";
  ASSERT_EQ(languages.Fetch("KCODE"), Level::Benign);
  lan->CODE = "fra";
  EXPECT_EQ(languages.Update(), Level::Notify);
  ASSERT_EQ(errors.shown.size(), 1u);
  EXPECT_NE(errors.shown[0].text.find("Language Code Key"), std::string::npos) << errors.shown[0].text;
  EXPECT_EQ(rt::ERRORCODE(), rt::err::DupKey);
  EXPECT_EQ(lan->NAME, "English");  // the buffer as the user left it
  languages.Close();

  // Notes have one unique key, so the record holding the duplicate is the only one read.
  notes.Open();
  for (auto [number, text] : {std::pair{1, "first"}, {2, "second"}}) {
    note->LANGID = 1;
    note->NUMBER = number;
    note->TEXT = text;
    ASSERT_EQ(notes.Insert(), Level::Benign);
  }
  // Note 1 is fetched and renumbered to 2, which clashes. Renumbering it to 3 succeeds and
  // rewrites note 1's record, leaving notes 2 "second" and 3 "first".
  note->NUMBER = 1;
  ASSERT_EQ(notes.Fetch("KLANG"), Level::Benign);
  note->NUMBER = 2;
  EXPECT_EQ(notes.Update(), Level::Notify);
  note->NUMBER = 3;
  ASSERT_EQ(notes.Update(), Level::Benign);
  for (auto [number, text] : {std::pair{2, "second"}, {3, "first"}}) {
    note->NUMBER = number;
    ASSERT_EQ(notes.TryFetch("KLANG"), Level::Benign) << number;
    EXPECT_EQ(note->TEXT, text) << number;
  }
  EXPECT_EQ(rt::RECORDS(note), 2);
  notes.Close();
}

TEST_F(FileManagerTest, PrimeTakesTheNextNumberAndCancelGivesItBack) {
  languages.Open();
  add_language("enu", "English");
  // The reserved ID 2 already counts in RECORDS. CancelAutoInc takes the count back to 1.
  languages.PrimeRecord();
  const int reserved = lan->ID;
  EXPECT_EQ(reserved, 2);
  EXPECT_EQ(rt::RECORDS(lan), 2);
  languages.CancelAutoInc();
  EXPECT_EQ(rt::RECORDS(lan), 1);
  add_language("deu", "German");
  lan->CODE = "deu";
  ASSERT_EQ(languages.Fetch("KCODE"), Level::Benign);
  EXPECT_EQ(lan->NAME, "German");
  languages.Close();
}

TEST_F(FileManagerTest, PrimeFieldsGiveANewRecordItsDefaults) {
  struct WithDefaults : FileManager {
    // The CODE set before PrimeRecord is cleared and NAME comes back as "None", so the buffer is
    // cleared before PrimeFields runs.
    void PrimeFields() override { static_cast<Languages*>(File())->record().NAME = "None"; }
  } manager;
  manager.Init(lan, &errors, "Languages");
  manager.Open();
  lan->CODE = "old";
  manager.PrimeRecord();
  EXPECT_EQ(lan->NAME, "None");
  EXPECT_EQ(lan->CODE, "");
  // Gives back the reserved number, so no record is left behind.
  manager.CancelAutoInc();
  manager.Close();
}

TEST_F(FileManagerTest, TryFetchClearsTheBufferOnAMissAndFetchReportsIt) {
  languages.Open();
  add_language("enu", "English");
  lan->CODE = "xxx";
  // A miss through TryFetch clears the buffer (empty NAME, ID 0) and shows nothing. Fetch shows
  // one message for the same miss.
  EXPECT_EQ(languages.TryFetch("KCODE"), Level::Notify);
  EXPECT_EQ(lan->NAME, "");
  EXPECT_EQ(lan->ID, 0);
  EXPECT_TRUE(errors.shown.empty());
  lan->CODE = "xxx";
  EXPECT_EQ(languages.Fetch("KCODE"), Level::Notify);
  EXPECT_EQ(errors.shown.size(), 1u);
  languages.Close();
}

TEST_F(FileManagerTest, NextReadsFromTheFirstRecordAndEndsQuietly) {
  languages.Open();
  add_language("enu", "English");
  add_language("fra", "French");
  // Closing and reopening makes Next start from the first record. Reading past the end returns
  // Notify with no message.
  languages.Close();
  languages.Open();
  ASSERT_EQ(languages.Next(), Level::Benign);
  EXPECT_EQ(lan->CODE, "enu");
  ASSERT_EQ(languages.Next(), Level::Benign);
  EXPECT_EQ(languages.Next(), Level::Notify);
  EXPECT_TRUE(errors.shown.empty());
  languages.Close();
}

TEST_F(FileManagerTest, DeletingAParentCascadesToItsChildrenOnly) {
  RelationManager lang_rel;
  RelationManager note_rel;
  lang_rel.Init(languages);
  note_rel.Init(notes);
  lang_rel.AddRelation(note_rel, {"ID"}, {"LANGID"}, true);
  // Opening the parent relation also opens notes, giving it a use count of 1.
  ASSERT_EQ(lang_rel.Open(), Level::Benign);
  EXPECT_EQ(notes.UseCount(), 1);
  add_language("enu", "English");
  add_language("fra", "French");
  // Notes 1 and 2 belong to language 1 and note 3 to language 2. NUMBER is the current count plus
  // one.
  for (int lang : {1, 1, 2}) {
    note->LANGID = lang;
    note->NUMBER = static_cast<int>(rt::RECORDS(note)) + 1;
    ASSERT_EQ(notes.Insert(), Level::Benign);
  }
  lan->CODE = "enu";
  languages.Fetch("KCODE");
  // Answering No to the confirmation cancels the delete and all three notes remain. Yes deletes
  // enu and its two notes, and fra's note stays.
  errors.answer = kNo;
  EXPECT_EQ(lang_rel.Delete(), Level::Cancel);
  EXPECT_EQ(rt::RECORDS(note), 3);
  errors.answer = kYes;
  EXPECT_EQ(lang_rel.Delete(), Level::Benign);
  EXPECT_EQ(rt::RECORDS(lan), 1);
  EXPECT_EQ(rt::RECORDS(note), 1);

  // A child view ranged through the relation sees the current parent's children.
  lan->CODE = "fra";
  languages.Fetch("KCODE");
  rt::RecordView children(note);
  // The child view is ranged by the fetched parent fra, so it holds fra's one note.
  lang_rel.RangeChild(note_rel, children);
  EXPECT_EQ(rt::RECORDS(children), 1);
  lang_rel.Close();
  // Closing the relation also releases notes, taking its use count to 0.
  EXPECT_EQ(notes.UseCount(), 0);
}

// Deleting the first note also removes the second through a handle of its own, as another
// user of the file would while the cascade runs.
struct AnotherUserDeletesNoteTwo : FileManager {
  // After the first base Delete, and only once because of done, a separate handle fetches note 2
  // by KLANG and deletes it.
  int Delete() override {
    const int level = FileManager::Delete();
    if (!done) {
      done = true;
      Notes other;
      rt::OPEN(other, rt::ReadWrite | rt::DenyNone);
      other->LANGID = 1;
      other->NUMBER = 2;
      rt::GET(other, other.key("KLANG"));
      rt::DELETE(other);
      rt::CLOSE(other);
    }
    return level;
  }
  bool done = false;
};

TEST_F(FileManagerTest, ACascadeGoesPastAChildDeletedMeanwhile) {
  AnotherUserDeletesNoteTwo shared_notes;
  shared_notes.Init(note, &errors, "Notes");
  RelationManager lang_rel;
  RelationManager note_rel;
  lang_rel.Init(languages);
  note_rel.Init(shared_notes);
  lang_rel.AddRelation(note_rel, {"ID"}, {"LANGID"}, true);
  ASSERT_EQ(lang_rel.Open(), Level::Benign);
  add_language("enu", "English");
  for (int number : {1, 2, 3}) {
    note->LANGID = 1;
    note->NUMBER = number;
    ASSERT_EQ(shared_notes.Insert(), Level::Benign);
  }
  // The cascade still ends Benign with no message, and both files end empty even though note 2
  // vanished partway through.
  EXPECT_EQ(lang_rel.Delete(false), Level::Benign);
  EXPECT_TRUE(errors.shown.empty());
  EXPECT_EQ(rt::RECORDS(note), 0);
  EXPECT_EQ(rt::RECORDS(lan), 0);
  lang_rel.Close();
}

}  // namespace
}  // namespace fw
