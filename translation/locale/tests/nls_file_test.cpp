/*
 * Tests that LXPICCT::WRITENLSFILE writes a locale as an "[Intl]" section of key=value lines. The
 * tests read the file back with file_lines, key_of and value_of and check several things: the key
 * order and values, that a second write replaces the keys instead of adding to them, and that
 * blank fields give empty values. They also check that a write leaves other sections in place and
 * changes the file in one step, and that the error codes for an unwritable path and an
 * uninitialised record are set. SetUp gives each test an empty nls_files folder.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "locale_fixtures.h"
#include "lx/locale_record.h"

namespace {

namespace fs = std::filesystem;

// Reads the file back, dropping a trailing carriage return and skipping empty lines, so line
// counts ignore CRLF endings and blank separators. A missing file gives an empty vector because
// the stream never opens.
std::vector<std::string> file_lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Text before the first '='; a line without '=' comes back whole, since find gives npos.
std::string key_of(const std::string& line) { return line.substr(0, line.find('=')); }

// Only the first line with the key counts; "<absent>" keeps a missing key apart from an empty
// value, which BlankFieldsWriteEmptyValues relies on.
std::string value_of(const std::vector<std::string>& lines, const std::string& key) {
  for (const auto& line : lines)
    if (key_of(line) == key) return line.substr(key.size() + 1);
  return "<absent>";
}

class NlsFile : public testing::Test {
 protected:
  void SetUp() override {
    // Removed and recreated so that files left by an earlier test or run cannot change the line
    // counts below.
    dir_ = fs::current_path() / "nls_files";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  fs::path dir_;
};

TEST_F(NlsFile, WritesTheKeysOfTheLocaleInOrder) {
  lx::LXPICCT pic;
  pic.INIT(1033, 42, 0);
  const fs::path file = dir_ / "us.nls";
  pic.WRITENLSFILE(file.string());
  const auto lines = file_lines(file);
  // 37 is the "[Intl]" header plus the 36 keys listed below.
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[0], "[Intl]");
  EXPECT_EQ(lines[1], "iLanguage=0409");
  const std::vector<std::string> keys = {
      "iLanguage", "sAbbrevLangName", "sEngLanguage", "sLanguage",   "sNativeLangName", "iCountry",
      "sEngCountry", "sCountry",      "sNativeCtryName", "sList",    "iMeasure",        "sDecimal",
      "sThousand", "iDigits",         "ilZero",       "iNegNumber",  "sCurrency",       "iCurrDigits",
      "iCurrency", "iNegCurrency",    "sDate",        "sTime",       "sShortDate",      "sLongDate",
      "iDate",     "iTime",           "iTLZero",      "s1159",       "s2359",           "MonthStr",
      "MonStr",    "DayStr",          "AbbrevDayStr", "EntryFlags",  "DisplayFlags",    "CurrLCID"};
  // i + 1 skips the header line.
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(key_of(lines[i + 1]), keys[i]);
  EXPECT_EQ(value_of(lines, "DayStr").substr(0, 20), "Sunday       Monday ");
  EXPECT_EQ(value_of(lines, "MonStr").substr(0, 16), "Jan          Feb");
  // Names sit in 13-character slots ("Sunday" plus 7 blanks is 13), so the twelfth begins at 11 *
  // 13 = 143 and has no padding after it.
  EXPECT_EQ(value_of(lines, "MonthStr").substr(11 * 13), "December");  // the last one clipped
  EXPECT_EQ(value_of(lines, "sShortDate"), "M/d/yyyy");
  EXPECT_EQ(value_of(lines, "iCountry"), "1");
  EXPECT_EQ(value_of(lines, "EntryFlags"), "42");
  // With 0 as INIT's third argument, CurrLCID is written as the locale's own 1033.
  EXPECT_EQ(value_of(lines, "CurrLCID"), "1033");
}

TEST_F(NlsFile, WritingTwiceKeepsOneCopyOfEachKey) {
  lx::LXPICCT pic;
  pic.INIT(1033, 0, 0);
  const fs::path file = dir_ / "twice.nls";
  pic.WRITENLSFILE(file.string());
  // Language values now come from 1031 (iLanguage 0407, decimal comma), while the currency comes
  // from the third argument 1033 ("$").
  pic.INIT(1031, 0, 1033);
  pic.WRITENLSFILE(file.string());
  const auto lines = file_lines(file);
  // Still 37 lines, so the second write replaced each key rather than appending a second copy.
  EXPECT_EQ(lines.size(), 37u);
  EXPECT_EQ(value_of(lines, "iLanguage"), "0407");
  EXPECT_EQ(value_of(lines, "sDecimal"), ",");
  EXPECT_EQ(value_of(lines, "sCurrency"), "$");
}

TEST_F(NlsFile, BlankFieldsWriteEmptyValues) {
  lx::LocaleGroup g = lx::testing::german_group();
  g.STHOUSAND = "";
  lx::LXPICCT pic = lx::testing::locale_object(g);
  const fs::path file = dir_ / "blank.nls";
  pic.WRITENLSFILE(file.string());
  const auto lines = file_lines(file);
  // The key must be present with an empty value, not "<absent>".
  EXPECT_EQ(value_of(lines, "sThousand"), "");
  EXPECT_EQ(value_of(lines, "s1159"), "");
  EXPECT_EQ(value_of(lines, "MonthStr"), "");
}

// How often a file of the folder was made or replaced under the name, while body ran.
template <typename Body>
int times_written(const fs::path& folder, const std::string& name, Body body) {
  // The watch is non-blocking, so once the queue is drained read fails and the loop ends.
  // IN_CLOSE_WRITE catches writing the file in place and IN_MOVED_TO catches a file renamed onto
  // the name; either counts once.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  inotify_add_watch(watch, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
  body();
  int count = 0;
  // alignas lets the reinterpret_cast below see a properly aligned inotify_event.
  alignas(inotify_event) char buffer[65536];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      // len is 0 for events about the watched folder itself, which carry no name.
      if (event->len && name == event->name) ++count;
      // Each record is the fixed header followed by len bytes of name, so this steps to the next
      // record.
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  return count;
}

TEST_F(NlsFile, TheKeysAreWrittenInOneReplacementOfTheFile) {
  lx::LXPICCT pic;
  pic.INIT(1033, 0, 0);
  const fs::path file = dir_ / "once.nls";
  // An existing file with another section: afterwards its 2 lines must remain beside the 37
  // written ones.
  std::ofstream(file) << "[Other]\nkept=yes\n";
  EXPECT_EQ(times_written(dir_, "once.nls", [&] { pic.WRITENLSFILE(file.string()); }), 1);
  EXPECT_EQ(pic.LASTERRORCODE, 0);
  const auto lines = file_lines(file);
  EXPECT_EQ(lines.size(), 2u + 37u);
  EXPECT_EQ(value_of(lines, "kept"), "yes");
}

TEST_F(NlsFile, AFileThatCannotBeWrittenIsReported) {
  lx::LXPICCT pic;
  pic.INIT(1033, 0, 0);
  // A plain file named "plain" means no folder can be created beneath it, so the write must fail.
  std::ofstream(dir_ / "plain") << "a file, not a folder";
  const fs::path file = dir_ / "plain" / "sub" / "locale.nls";
  pic.WRITENLSFILE(file.string());
  EXPECT_EQ(pic.LASTERRORCODE, lx::LXPICCT::error_not_written);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(NlsFile, UninitialisedRecordWritesNothing) {
  // No INIT call, so the record stays uninitialised.
  lx::LXPICCT pic;
  const fs::path file = dir_ / "none.nls";
  pic.WRITENLSFILE(file.string());
  EXPECT_EQ(pic.LASTERRORCODE, lx::LXPICCT::error_not_initialized);
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
