#include "lxta/lang_file.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "lx/entry_types.h"
#include "lx/path_tools.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/frame.h"
#include "lxta/globals.h"
#include "lxta/operation_progress.h"
#include "lxta/preferences.h"
#include "rt/events.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"

namespace lxta {

namespace {

constexpr std::string_view FileError = "File Error";
constexpr std::string_view OpenError = "Language File Open Error";

// A name chosen relative to the current directory, made absolute: the directory changes back
// after the open, and the name must still find the file when it is saved.
std::string absolute_name(const std::string& chosen) {
  const std::string name(rt::clip_view(chosen));
  if (name.empty() || name.front() == '/') return name;
  return lx::CURRENTPATH() + name;
}

void report_open_error(std::string_view error_text, std::string_view name) {
  lx::LXTrn.MESSAGE(std::string(rt::clip_view(error_text)) + "|" + std::string(name),
                    lx::GlobalTranslator.TranslateString(OpenError), rt::ICON::Hand);
}

// Reads the file that `reader` opened into the list as the current file of this layout, then
// starts the browse. `before` is the file's version from before the reader opened it: a file that
// another program changed meanwhile is read once more, and the version kept is the one from
// before the last read, so that a save asks about any change made since. Gives the failure of a
// read that was not whole (nothing is loaded then).
lx::FileFailure read_whole(std::unique_ptr<lx::TranslationReader> reader, std::optional<rt::FileVersion> before,
                           lx::FileKind kind, const std::string& name) {
  G::CurLangFile.select(kind, name);
  G::LangFileLoaded = 1;
  if (!ReadLangFile(*reader)) return reader->failure();
  if (std::optional<rt::FileVersion> now = rt::version_on_disk(name); now != before) {
    before = std::move(now);
    LangFileQueue.FREE();
    reader = lx::make_reader(kind, name);
    if (!ReadLangFile(*reader)) return reader->failure();
  }
  G::CurLangFile.on_disk = std::move(before);
  rt::POST(rt::EVENT::Accepted, frame::EDITLANGFILE, 1);
  return {};
}

// A file chosen in the dialog: read, then recorded as the last file. One that could not be read
// whole is reported and not recorded.
void load(std::unique_ptr<lx::TranslationReader> reader, const std::optional<rt::FileVersion>& before,
          lx::FileKind kind, const std::string& name) {
  if (const lx::FileFailure failure = read_whole(std::move(reader), before, kind, name)) {
    report_open_error(failure.text, name);
    return;
  }
  Pref::LastFile = name;
  Pref::LastType = last_type_of(kind);
  INIMgr.Update(SetupSection, "LastFile", name);
  INIMgr.Update(SetupSection, "LastType", Pref::LastType);
}

// Whether the save may replace the file on disk: yes unless another program changed it since this
// one began to read it or last wrote it, and then only when the user says so.
bool may_replace_file_on_disk(const std::string& name) {
  const std::optional<rt::FileVersion>& noted = G::CurLangFile.on_disk;
  const std::optional<rt::FileVersion> now = rt::version_on_disk(name);
  if (!noted || !now || now == noted) return true;
  return lx::LXTrn.MESSAGE(lx::GlobalTranslator.TranslateString(
                               "The language file was changed by another program after it was read here:") +
                               "|" + name + "||" +
                               lx::GlobalTranslator.TranslateString("Replace it with the changes made here?"),
                           lx::GlobalTranslator.TranslateString("Language File Changed"), rt::ICON::Question,
                           rt::BUTTON::YES + rt::BUTTON::NO, rt::BUTTON::NO) == rt::BUTTON::YES;
}

// A failed write: the message already translated, the earlier file kept.
void report_write_failure(std::string_view what, const lx::FileFailure& failure) {
  lx::LXTrn.MESSAGE(lx::GlobalTranslator.TranslateString(what) + " " + failure.text + "|" +
                        lx::GlobalTranslator.TranslateString("The language file was left as it was."),
                    FileError, rt::ICON::Exclamation);
}

}  // namespace

std::uint8_t last_type_of(lx::FileKind kind) { return kind == lx::FileKind::Str ? LastType::Str : LastType::LangFile; }

std::optional<lx::FileKind> kind_of_last_type(std::uint8_t last_type) {
  if (last_type == LastType::Str) return lx::FileKind::Str;
  if (last_type == LastType::LangFile) return lx::FileKind::Typ;
  return std::nullopt;
}

void CurrentLangFile::select(lx::FileKind layout, std::string_view name) {
  kind = layout;
  on_disk.reset();
  (kind == lx::FileKind::Str ? G::STRFILE : G::TYPFILE) = name;
}

std::string CurrentLangFile::name() const {
  if (!kind) return {};
  return (kind == lx::FileKind::Str ? G::STRFILE : G::TYPFILE).str();
}

void OpenLangFile() {
  if (G::LangFileLoaded) {
    G::CurLangFile.clear();
    G::LangFileLoaded = 0;
    G::LangBrowseOpen = 0;
  }
  const std::string remembered = rt::PATH();
  const std::string pattern = "*." + G::LFEXT.str();
  G::TYPFILE = pattern;
  INIMgr.Fetch(SetupSection, "LastFile", G::TYPFILE);
  if (rt::EXISTS(G::TYPFILE)) {
    rt::SETPATH(lx::EXTRACTPATH(G::TYPFILE));
    G::TYPFILE = pattern;
  }
  LangFileQueue.FREE();
  std::string chosen = G::TYPFILE.str();
  const bool picked = rt::FILEDIALOG("Select Language File", chosen,
                                     "Type Files|*.Typ|String Files|*.Str|LTF Files|*.Ltf|TopSpeed Files|*.Tps|"
                                     "All Files|*.*",
                                     rt::FileDialogFlag::KeepDir | rt::FileDialogFlag::LongName);
  const std::string name = absolute_name(chosen);
  // The folder of the last file was made current only to start the dialog there.
  rt::SETPATH(remembered);
  if (!picked) return;
  if (name.size() > G::TYPFILE.size) {
    // Cut to fit its name variable, the name would save the list into another file.
    report_open_error(rt::error_text(rt::err::BadName), name);
    return;
  }
  G::TYPFILE = name;

  const std::optional<rt::FileVersion> before = rt::version_on_disk(name);
  std::unique_ptr<lx::TranslationReader> lang = lx::make_reader(lx::FileKind::Typ, name);
  if (!lang->failure()) {
    load(std::move(lang), before, lx::FileKind::Typ, name);
    return;
  }
  const std::string lang_error = lang->failure().text;
  lang.reset();
  std::unique_ptr<lx::TranslationReader> str = lx::make_reader(lx::FileKind::Str, name);
  if (!str->failure()) {
    load(std::move(str), before, lx::FileKind::Str, name);
    return;
  }
  const int code = str->failure().code;
  if (code == rt::err::BadFile || code == rt::err::NotOpen || code == rt::err::InvalidFile) {
    rt::MESSAGE("You Attempted to open a file that|is not a Language file", OpenError, rt::ICON::Hand);
  } else {
    lx::LXTrn.MESSAGE(lang_error.empty() ? str->failure().text : lang_error,
                      lx::GlobalTranslator.TranslateString(OpenError), rt::ICON::Hand);
  }
}

void LoadLastLangFile() {
  LangFileQueue.FREE();
  if (!G::CurLangFile.selected()) return;
  const std::string name = G::CurLangFile.name();
  const std::optional<rt::FileVersion> before = rt::version_on_disk(name);
  std::unique_ptr<lx::TranslationReader> reader = lx::make_reader(*G::CurLangFile.kind, name);
  if (!reader->failure()) read_whole(std::move(reader), before, *G::CurLangFile.kind, name);
}

bool ReadLangFile(lx::TranslationReader& reader) {
  OperationProgress progress("Reading Language Translation File", reader.records());
  LangFileQueue.reserve(LangFileQueue.RECORDS() + static_cast<std::size_t>(std::max<std::int64_t>(0, reader.records())));
  while (std::optional<lx::TranslationEntry> entry = reader.next()) {
    progress.step();
    LangFileQueue.LOOKUP = entry->lookup;
    LangFileQueue.REPLACEMENT = entry->replacement;
    LangFileQueue.LUHOTKEY = entry->lookup_hot_key;
    LangFileQueue.REPHOTKEY = entry->replacement_hot_key;
    LangFileQueue.ENTRYTYPE = entry->entry_type;
    LangFileQueue.ICON = lx::icon_number_of_type_in_any_case(entry->entry_type);
    if (LangFileQueue.ICON == 0) {
      LangFileQueue.ICON = 1;
      LangFileQueue.ENTRYTYPE = "String";
    }
    LangFileQueue.ADD();
  }
  if (reader.failure()) {
    LangFileQueue.FREE();
    G::LangFileLoaded = 0;
    return false;
  }
  LangFileQueue.SORT(&LangFileEntry::LOOKUP, &LangFileEntry::ENTRYTYPE);
  return true;
}

bool WriteLangFile() {
  if (!G::LangFileLoaded || !G::LangFileChanged) return true;
  if (!G::CurLangFile.selected()) {
    rt::MESSAGE("File is not assigned.", FileError, rt::ICON::Exclamation);
    return false;
  }
  const std::string name = G::CurLangFile.name();
  // The writer holds the file from its start until the new file has replaced it: the file the
  // check finds unchanged is the one replaced.
  std::unique_ptr<lx::TranslationWriter> writer = lx::make_writer(*G::CurLangFile.kind, name);
  if (writer->failure()) {
    report_write_failure("Error re-creating LangFile:", writer->failure());
    return false;
  }
  if (!may_replace_file_on_disk(name)) return false;
  const std::vector<LangFileEntry>& rows = G::LangBrowseOpen ? SavedLangFileQueue.rows() : LangFileQueue.rows();
  OperationProgress progress("Writing Language Translation file", static_cast<std::int64_t>(rows.size()));
  const bool str = G::CurLangFile.kind == lx::FileKind::Str;
  for (const LangFileEntry& row : rows) {
    progress.step();
    lx::TranslationEntry entry;
    entry.lookup = row.LOOKUP;
    entry.replacement = row.REPLACEMENT;
    if (!str) {
      entry.entry_type = row.ENTRYTYPE;
      entry.lookup_hot_key = row.LUHOTKEY;
      entry.replacement_hot_key = row.REPHOTKEY;
    }
    if (writer->add(entry) == lx::AddResult::Failed) {
      report_write_failure("Error appending LangFile:", writer->failure());
      return false;
    }
  }
  if (!writer->commit()) {
    report_write_failure("Error writing LangFile:", writer->failure());
    return false;
  }
  G::CurLangFile.on_disk = writer->version_written();
  G::LangFileChanged = 0;
  if (writer->duplicates() > 0)
    lx::LXTrn.MESSAGE(lx::GlobalTranslator.TranslateString("Error appending LangFile:") + " " +
                          rt::CLIP(lx::LXTrn.TRANSLATEWITHPARAMETERS(
                              "%1 entries were left out: the file already held an entry with their key.",
                              std::to_string(writer->duplicates()))),
                      FileError, rt::ICON::Exclamation);
  return true;
}

}  // namespace lxta
