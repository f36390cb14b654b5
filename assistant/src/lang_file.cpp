#include "lxta/lang_file.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "lx/path_tools.h"
#include "lx/record_translation_files.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/frame.h"
#include "lxta/globals.h"
#include "lxta/preferences.h"
#include "lxta/progress_window.h"
#include "rt/events.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"

namespace lxta {

namespace {

constexpr std::string_view FileError = "File Error";
constexpr std::string_view OpenError = "Language File Open Error";

struct IconOfType {
  std::string_view name;
  std::int32_t icon;
};
constexpr IconOfType type_icons[] = {{"STRING", 1},   {"MENU", 2},    {"MENUITEM", 3}, {"MESSAGE", 4},
                                     {"TEXT", 5},     {"TOOLTIP", 6}, {"WINTITLE", 7}, {"LBOXFMT", 8},
                                     {"HELPITEM", 9}, {"PICTURE", 11}};

// A name chosen relative to the current directory, made absolute: the directory changes back
// after the open, and the name must still find the file when it is saved.
std::string absolute_name(const std::string& chosen) {
  const std::string name(rt::clip_view(chosen));
  if (name.empty() || name.front() == '/') return name;
  return lx::CURRENTPATH() + name;
}

// Reads the file that `reader` opened into the list as the current file of this layout, records
// it as the last file and starts the browse.
void load(lx::TranslationReader& reader, std::uint8_t kind, const std::string& name) {
  G::CurLangFile.select(kind, name);
  G::LangFileLoaded = 1;
  ReadLangFile(reader);
  Pref::LastFile = name;
  Pref::LastType = kind;
  INIMgr.Update(SetupSection, "LastFile", name);
  INIMgr.Update(SetupSection, "LastType", kind);
  rt::POST(rt::EVENT::Accepted, frame::EDITLANGFILE, 1);
}

std::unique_ptr<lx::TranslationReader> reader_of(std::uint8_t kind, const std::string& name) {
  if (kind == LangFileKind::Str) return std::make_unique<lx::StrFileReader>(name);
  return std::make_unique<lx::LangFileReader>(name);
}

std::unique_ptr<lx::TranslationWriter> writer_of(std::uint8_t kind, const std::string& name) {
  if (kind == LangFileKind::Str) return std::make_unique<lx::StrFileWriter>(name);
  return std::make_unique<lx::LangFileWriter>(name);
}

// A failed write: the message already translated, the earlier file kept.
void report_write_failure(std::string_view what, const lx::FileFailure& failure) {
  lx::LXTrn.MESSAGE(lx::GlobalTranslator.TranslateString(what) + " " + failure.text + "|" +
                        lx::GlobalTranslator.TranslateString("The language file was left as it was."),
                    FileError, rt::ICON::Exclamation);
}

}  // namespace

void CurrentLangFile::select(std::uint8_t layout, std::string_view name) {
  kind = layout;
  (kind == LangFileKind::Str ? G::STRFILE : G::TYPFILE) = name;
}

std::string CurrentLangFile::name() const {
  if (kind == LangFileKind::None) return {};
  return (kind == LangFileKind::Str ? G::STRFILE : G::TYPFILE).str();
}

std::int32_t entry_type_icon(std::string_view entry_type) {
  const std::string name = rt::UPPER(rt::clip_view(entry_type));
  for (const IconOfType& row : type_icons)
    if (row.name == name) return row.icon;
  return 0;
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
    lx::LXTrn.MESSAGE(std::string(rt::error_text(rt::err::BadName)) + "|" + name,
                      lx::GlobalTranslator.TranslateString(OpenError), rt::ICON::Hand);
    return;
  }
  G::TYPFILE = name;

  std::unique_ptr<lx::TranslationReader> lang = reader_of(LangFileKind::LangFile, name);
  if (!lang->failure()) {
    load(*lang, LangFileKind::LangFile, name);
    return;
  }
  const std::string lang_error = lang->failure().text;
  lang.reset();
  std::unique_ptr<lx::TranslationReader> str = reader_of(LangFileKind::Str, name);
  if (!str->failure()) {
    load(*str, LangFileKind::Str, name);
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
  std::unique_ptr<lx::TranslationReader> reader = reader_of(G::CurLangFile.kind, G::CurLangFile.name());
  if (reader->failure()) return;
  G::LangFileLoaded = 1;
  ReadLangFile(*reader);
  rt::POST(rt::EVENT::Accepted, frame::EDITLANGFILE, 1);
}

void ReadLangFile(lx::TranslationReader& reader) {
  ProgressWindow progress("Reading Language Translation File", reader.records());
  LangFileQueue.reserve(LangFileQueue.RECORDS() + static_cast<std::size_t>(std::max<std::int64_t>(0, reader.records())));
  while (std::optional<lx::TranslationEntry> entry = reader.next()) {
    progress.step();
    LangFileQueue.LOOKUP = entry->lookup;
    LangFileQueue.REPLACEMENT = entry->replacement;
    LangFileQueue.LUHOTKEY = entry->lookup_hot_key;
    LangFileQueue.REPHOTKEY = entry->replacement_hot_key;
    LangFileQueue.ENTRYTYPE = entry->entry_type;
    LangFileQueue.ICON = entry_type_icon(entry->entry_type);
    if (LangFileQueue.ICON == 0) {
      LangFileQueue.ICON = 1;
      LangFileQueue.ENTRYTYPE = "String";
    }
    LangFileQueue.ADD();
  }
  LangFileQueue.SORT(&LangFileEntry::LOOKUP, &LangFileEntry::ENTRYTYPE);
  // What was read stays loaded, but a save would write only that: the user must know.
  if (const lx::FileFailure& failure = reader.failure())
    lx::LXTrn.MESSAGE(lx::GlobalTranslator.TranslateString("Error reading LangFile:") + " " +
                          std::to_string(failure.code) + " " + failure.text,
                      lx::GlobalTranslator.TranslateString(FileError), rt::ICON::Exclamation);
}

bool WriteLangFile() {
  if (!G::LangFileLoaded || !G::LangFileChanged) return true;
  if (!G::CurLangFile.selected()) {
    rt::MESSAGE("File is not assigned.", FileError, rt::ICON::Exclamation);
    return false;
  }
  const std::vector<LangFileEntry>& rows = G::LangBrowseOpen ? SavedLangFileQueue.rows() : LangFileQueue.rows();
  ProgressWindow progress("Writing Language Translation file", static_cast<std::int64_t>(rows.size()));
  std::unique_ptr<lx::TranslationWriter> writer = writer_of(G::CurLangFile.kind, G::CurLangFile.name());
  if (writer->failure()) {
    report_write_failure("Error re-creating LangFile:", writer->failure());
    return false;
  }
  const bool str = G::CurLangFile.kind == LangFileKind::Str;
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
