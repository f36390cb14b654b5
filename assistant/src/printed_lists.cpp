#include "lxta/printed_lists.h"

#include <array>
#include <cstdint>
#include <string>

#include "fw/constants.h"
#include "lx/translator.h"
#include "lxta/files.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/operation_progress.h"
#include "rt/accept.h"
#include "rt/date_time.h"
#include "rt/errors.h"
#include "rt/message.h"
#include "rt/record_file.h"
#include "rt/report.h"

namespace lxta {

namespace {

// Landscape, so that two texts of 64 characters stand side by side; thousandths of an inch.
constexpr long Left = 500;
constexpr long HeaderTop = 400;
constexpr long DetailTop = 1700;
constexpr long FooterTop = 7700;
constexpr long Width = rt::paper_a4_landscape.width - 2 * Left;
constexpr long ReplacementColumn = 4950;
constexpr long ThirdColumn = 9900;
constexpr long TextColumnWidth = 4850;

struct Column {
  const char* caption;
  const char* picture;
  rt::UseVariable value;
};

// A printed list: the heading, print date, file and number of entries, the column captions and a
// rule on every page; one line of three columns per entry; the page number at the foot.
class ListReport {
 public:
  ListReport(std::string_view title, std::string_view heading, std::array<Column, 3> columns, std::string file,
             long entries)
      : report(title, rt::paper_a4_landscape), file_(std::move(file)), entries_(entries) {
    report.set(rt::PROP::FontName, "Arial");
    report.set(rt::PROP::FontSize, 8L);
    report.set(rt::PROP::Xpos, Left);
    report.set(rt::PROP::Ypos, DetailTop);
    report.set(rt::PROP::Width, Width);
    report.set(rt::PROP::Height, FooterTop - DetailTop - 100);

    const int header = band(rt::CREATE::header, Left, HeaderTop);
    const int heading_text = add(rt::CREATE::string, heading, {}, header, 0, 0);
    report[heading_text].set(rt::PROP::FontSize, 10L);
    report[heading_text].set(rt::PROP::FontStyle, 700L);
    add(rt::CREATE::string, "Print Date:", {}, header, 0, 350);
    add(rt::CREATE::sstring, "@d6", rt::USE(print_date_), header, 900, 350);
    add(rt::CREATE::string, "Entries:", {}, header, 4000, 350);
    add(rt::CREATE::sstring, "@n8", rt::USE(entries_), header, 4700, 350);
    add(rt::CREATE::string, "File:", {}, header, 0, 600);
    add(rt::CREATE::sstring, "@s128", rt::USE(file_), header, 900, 600, Width - 900);
    const long x[] = {0, ReplacementColumn, ThirdColumn};
    for (std::size_t i = 0; i < columns.size(); ++i) add(rt::CREATE::string, columns[i].caption, {}, header, x[i], 950);
    report[add(rt::CREATE::line, {}, {}, header, 0, 1200)].set(rt::PROP::Width, Width);

    detail = band(rt::CREATE::detail, 0, 0);
    const long widths[] = {TextColumnWidth, TextColumnWidth, Width - ThirdColumn};
    for (std::size_t i = 0; i < columns.size(); ++i)
      add(rt::CREATE::sstring, columns[i].picture, std::move(columns[i].value), detail, x[i], 0, widths[i]);

    const int footer = band(rt::CREATE::footer, Left, FooterTop);
    add(rt::CREATE::string, "Page", {}, footer, 0, 0);
    report[add(rt::CREATE::sstring, "@n_3", {}, footer, 350, 0)].set(rt::PROP::PageNo, 1L);
  }

  rt::Report report;
  int detail = 0;

 private:
  int band(int type, long x, long y) {
    const int feq = report.add(type);
    report[feq].set(rt::PROP::Xpos, x);
    report[feq].set(rt::PROP::Ypos, y);
    return feq;
  }
  int add(int type, std::string_view text, rt::UseVariable value, int band, long x, long y, long width = 0) {
    const int feq = report.add(type, text, std::move(value), band);
    report[feq].set(rt::PROP::Xpos, x);
    report[feq].set(rt::PROP::Ypos, y);
    if (width != 0) report[feq].set(rt::PROP::Width, width);
    return feq;
  }

  long print_date_ = rt::TODAY();
  std::string file_;
  long entries_;
};

// Closing the report sends it; what stopped it is told.
void send(rt::Report& report) {
  if (!rt::CLOSE(report)) rt::MESSAGE(report.print_error(), "Print Error", rt::ICON::Exclamation);
}

// The dictionary opened for the print on the calling thread through its file manager. Thread 1
// keeps its dictionary open from the program's start: its open handle is read then.
class OpenDictionary {
 public:
  OpenDictionary() {
    fw::FileManager& file = Access().DictFile;
    opened_ = file.TryOpen() == fw::Level::Benign;
    if (!opened_ && rt::ERRORCODE() != rt::err::IsOpen) usable_ = opened_ = file.Open() == fw::Level::Benign;
  }
  ~OpenDictionary() {
    if (opened_) Access().DictFile.Close();
  }
  OpenDictionary(const OpenDictionary&) = delete;
  OpenDictionary& operator=(const OpenDictionary&) = delete;
  bool usable() const { return usable_; }

 private:
  bool opened_ = false;
  bool usable_ = true;
};

}  // namespace

void PrintDictFile() {
  if (!G::DictFileOpen) {
    rt::MESSAGE("Please open a dictionary file.", "Dictionary Not Open", rt::ICON::Exclamation);
    return;
  }
  const OpenDictionary dictionary;
  if (!dictionary.usable()) return;
  lx::DictFileRecord& record = DictFile().record();
  long added = 0;  // the date's column: a field of the packed record cannot be bound itself
  const long entries = static_cast<long>(rt::RECORDS(DictFile()));
  ListReport list("LX Dictionary File", "Language File Maintenance Utility: Language Dictionary Print",
                  {Column{"Lookup Value", "@s64", rt::USE(record.LOOKUP)},
                   Column{"Replacement Value", "@s64", rt::USE(record.REPLACEMENT)},
                   Column{"Date Added", "@d6", rt::USE(added)}},
                  G::DICTFILE.str(), entries);
  rt::OPEN(list.report);
  lx::LXTrn.TRANSLATEWINDOW(&list.report);
  {
    OperationProgress progress("Printing Dictionary File", entries);
    rt::SETCURSOR(rt::CURSOR::Wait);
    rt::SET(DictFile().key("LOOKUPKEY"));
    for (rt::NEXT(DictFile()); rt::ERRORCODE() == 0; rt::NEXT(DictFile())) {
      added = record.ADDED;
      rt::PRINT(list.report, list.detail);
      progress.step();
    }
    send(list.report);
    rt::SETCURSOR();
  }
}

void PrintLangFile() {
  if (!G::LangFileLoaded) return;
  LangFileEntry entry;  // a copy: the list's own buffer belongs to the windows that edit it
  const long entries = static_cast<long>(LangFileQueue.RECORDS());
  ListReport list("KQTA::LanguageFilePrint", "Language File Maintenance Utility: Language File Print",
                  {Column{"Lookup Value", "@s64", rt::USE(entry.LOOKUP)},
                   Column{"Replacement Value", "@s64", rt::USE(entry.REPLACEMENT)},
                   Column{"Entry Type", "@s8", rt::USE(entry.ENTRYTYPE)}},
                  G::TYPFILE.str(), entries);
  rt::OPEN(list.report);
  OperationProgress progress("Printing Language File", entries);
  rt::SETCURSOR(rt::CURSOR::Wait);
  // Read by position each time: the list may change while the print gives way to other threads.
  for (std::size_t i = 0; i < LangFileQueue.rows().size(); ++i) {
    entry = LangFileQueue.rows()[i];
    rt::PRINT(list.report, list.detail);
    progress.step();
  }
  send(list.report);
  rt::SETCURSOR();
}

}  // namespace lxta
