// PRO:Convert, the Translation File Wizard: the user picks one of nine conversions, the source
// and target files and, where needed, the TRN group name and layout, the language and the
// dictionary; Finish leaves the choice and the names in the G: globals. PRO:Exec then starts the
// chosen converter on a thread of its own.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "converters.h"
#include "fw/constants.h"
#include "lx/file_kinds.h"
#include "lx/path_tools.h"
#include "lxsmf/browse_conventions.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmf/lookup.h"
#include "lxsmp/field_highlighter.h"
#include "lxsmp/processes.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/text.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "rt/window.h"

namespace lxsm::PRO {

namespace {

// The controls, in the order they are declared.
enum Field : int {
  WIZARD = 1,
  INTROTAB, INTROTEXT, L_CHOICE, CHOICE_RADIO1,
  OPENTAB = CHOICE_RADIO1 + 9, OPEN1PROMPT, OPEN2PROMPT, OPENGRP, FILE_PROMPT, LDS, SOURCEBTN,
  SAVETAB, SAVE1PROMPT, SAVE2PROMPT, SAVEGRP, TARGET_PROMPT, LDT, TARGETBTN,
  TRNTAB, TRN1PROMPT, TRN2PROMPT, TRNGRP, L_TRNTYPE, SINGLE_RADIO, PAIRS_RADIO, GROUPNAME_PROMPT, L_GROUPNAME,
  DCTTAB, DCT1PROMPT, DCT2PROMPT, DCTGRP, LANGUAGE_PROMPT, L_LANGUAGE, LOOKUP, DCT_PROMPT, L_DCT, DCTBTN,
  FINISHTAB, FINISH1PROMPT, FINISH2PROMPT, FINISHGRP, SOURCE_PROMPT, FINISH_SOURCE, TARGET_SHOWN_PROMPT,
  FINISH_TARGET,
  BACKBTN, NEXTBTN, FINISHBTN, CANCELBTN,
};

// The radios in the order the option lists them, with the choice each stands for.
constexpr std::array<std::pair<const char*, int>, 9> choice_radios{{
    {"&1 TYP to STR", 1},
    {"&2 TYP to TRN", 2},
    {"&3 STR to TYP", 3},
    {"&4 STR to TRN", 4},
    {"&5 TRN to TYP", 5},
    {"&6 TRN to STR", 6},
    {"7 TRN to TRN", 7},
    {"8 Merge STRs", 9},
    {"9 Merge TYPs", 8},
}};

const char* description(int choice) {
  switch (choice) {
    case 1:
      return "Export a Type (TYP) file to a String (STR) file..";
    case 2:
      return "Export a Type (TYP) to a Group (TRN) File";
    case 3:
      return "Export a String (STR) to a Type (TYP) File";
    case 4:
      return "Export a String (STR) file to a Group (TRN) file.";
    case 5:
      return "Export a Group (TRN) file to a Type (TYP) file.";
    case 6:
      return "Export a Group (TRN) file to a String (STR) file.";
    case 7:
      return "Translate a TRN file.";
    case 8:
      return "Merge Type (TYP) Files.";
    case 9:
      return "Merge String (STR) Files.";
  }
  return "";
}

bool is_one_of(int choice, std::initializer_list<int> choices) {
  for (const int c : choices)
    if (c == choice) return true;
  return false;
}

using lx::FileKind;

// The file kinds of a choice's source and target.
FileKind source_kind(int choice) {
  return is_one_of(choice, {1, 2, 8}) ? FileKind::Typ : is_one_of(choice, {3, 4, 9}) ? FileKind::Str : FileKind::Trn;
}
FileKind target_kind(int choice) {
  return is_one_of(choice, {1, 6, 9}) ? FileKind::Str : is_one_of(choice, {3, 5, 8}) ? FileKind::Typ : FileKind::Trn;
}

// Whether a target the conversion is to write anew can be written: a whole-file writer of its
// kind made and dropped, which leaves nothing behind.
lx::FileFailure failure_to_write(FileKind kind, std::string_view name) {
  if (kind == FileKind::Trn) return lx::TrnLinesWriter(name).failure();
  return lx::make_writer(kind, name)->failure();
}

// The target the last Finish chose to write anew; its converter takes it once.
std::string target_written_anew;

// The file names and open flags the file selections write, kept from the wizard's start so that
// a wizard that does not finish leaves them as they were.
struct SelectedFiles {
  rt::text<255> langfile = G::LANGFILE;
  rt::text<255> strings = G::STRINGS;
  rt::text<255> sou = G::SOU;
  rt::text<255> dct = G::DCT;
  std::uint8_t langfile_is_open = G::LANGFILEISOPEN;
  std::uint8_t txt_is_used = G::TXTISUSED;

  void restore() const {
    G::LANGFILE = langfile;
    G::STRINGS = strings;
    G::SOU = sou;
    G::DCT = dct;
    G::LANGFILEISOPEN = langfile_is_open;
    G::TXTISUSED = txt_is_used;
  }
};

class ConvertWindow : public LibraryWindow {
 public:
  ConvertWindow() : LibraryWindow(LXSMP::frame(), "PRO:Convert", window_) {
    build_window();
    AddFile(Relate::CODES());
    OkControl = FINISHBTN;
    CancelControl = CANCELBTN;
    SetProcedure(1, SelectCodes);
  }

 protected:
  void SetupObjects() override {
    // The language starts blank: Next on the Dct tab asks for it.
    language_lookup_.INIT(*this, rt::USE(language_), Access::CODES(), "CODEX", "KCODE", 0, 1, L_LANGUAGE, LOOKUP);
    AddItem(language_lookup_);
    highlighter_.INIT("lxsmp");
    AddItem(highlighter_);
    enter_tab();
  }

  int TakeAccepted() override {
    switch (rt::FIELD()) {
      case BACKBTN:
        back();
        break;
      case NEXTBTN:
        Update();
        next();
        break;
      case SOURCEBTN:
        select_source();
        break;
      case TARGETBTN:
        select_target();
        break;
      case FINISHBTN:
        if (!new_target_writable()) return fw::Level::Benign;
        break;
      case DCTBTN:
        select_dictionary();
        break;
      case L_LANGUAGE:
        keep_code_in_lower_case(window_, L_LANGUAGE, language_);
        break;
    }
    return LibraryWindow::TakeAccepted();
  }

  int TakeNewSelection() override {
    if (rt::FIELD() == WIZARD) enter_tab();
    return LibraryWindow::TakeNewSelection();
  }

  int TakeCompleted() override {
    finish();
    const int level = LibraryWindow::TakeCompleted();
    rt::POST(rt::EVENT::CloseWindow);
    return level;
  }

  int Kill() override {
    if (Response != fw::Response::Completed) selected_at_start_.restore();
    return LibraryWindow::Kill();
  }

 private:
  void build_window();

  int tab() const { return static_cast<int>(window_[WIZARD].get_number(rt::PROP::Selected)); }
  void show_tab(int tab_control) {
    rt::SELECT(tab_control);
    rt::POST(rt::EVENT::NewSelection, WIZARD);
  }
  void set_text(int control, std::string_view text) { window_[control].set(rt::PROP::Text, LXTrn.TRANSLATE(text)); }

  void enter_tab();
  void forget_files_of_other_kinds();
  void back();
  void next();
  bool select_file(FileKind kind, std::uint8_t create, rt::text<255>& path);
  bool open_file(FileKind kind);
  bool new_target_writable();
  void select_source();
  void select_target();
  void select_dictionary();
  void finish();

  rt::Window window_{"Translation File Wizard"};
  std::uint8_t choice_ = 1;
  rt::text<255> filepath_;
  rt::text<255> targetpath_;
  rt::text<20> displaysource_;
  rt::text<20> displaytarget_;
  rt::text<1> trntype_ = "1";
  rt::text<40> groupname_;
  rt::text<3> language_;
  rt::text<255> dct_;
  std::optional<FileKind> source_kind_;  // the kinds filepath_ and targetpath_ were selected as
  std::optional<FileKind> target_kind_;
  bool new_target_ = false;  // targetpath_ is to be written anew by the conversion
  std::uint8_t str_is_open_ = 0;
  std::uint8_t dct_is_open_ = 0;
  SelectedFiles selected_at_start_;
  KQLOOKUPCT language_lookup_;
  kqSelect highlighter_;
};

// A tab after the first: its two prompts and the group below them, in that order.
void add_tab(rt::Window& w, std::string_view caption, std::string_view group, int group_height) {
  const int tab = add_at(w, rt::CREATE::tab, caption, WIZARD, 0, 0, 0, 0);
  add_at(w, rt::CREATE::prompt, {}, tab, 12, 22, 276, 20);
  add_at(w, rt::CREATE::prompt, {}, tab, 12, 46, 276, 20);
  add_at(w, rt::CREATE::group, group, tab, 12, 72, 276, group_height);
}

// A select button with its tip.
void add_select_button(rt::Window& w, int group, int y, std::string_view tip) {
  const int button = add_at(w, rt::CREATE::button, "&Select", group, 230, y, 50, 14);
  w[button].set(rt::PROP::Tip, tip);
}

void ConvertWindow::build_window() {
  rt::Window& w = window_;
  w.set(rt::PROP::Width, 300);
  w.set(rt::PROP::Height, 200);
  w.set(rt::PROP::FontName, "Arial");
  add_at(w, rt::CREATE::sheet, {}, 0, 4, 4, 292, 172);

  add_at(w, rt::CREATE::tab, "Intro", WIZARD, 0, 0, 0, 0);
  add_at(w, rt::CREATE::string,
         "This wizard can copy files to files of different formats.  Files types can be KQ Lorvane String, Type, or "
         " Translation Groups (TRN) files.",
         INTROTAB, 12, 22, 276, 20);
  add_at(w, rt::CREATE::option, "&What are the Source and Target File Types?", rt::USE(choice_), INTROTAB, 12, 46, 276,
         124);
  for (std::size_t i = 0; i < choice_radios.size(); ++i) {
    const int radio =
        add_at(w, rt::CREATE::radio, choice_radios[i].first, L_CHOICE, 20, 58 + 12 * static_cast<int>(i), 120, 10);
    w[radio].set(rt::PROP::RadioValue, choice_radios[i].second);
  }

  add_tab(w, "Open", {}, 40);
  add_at(w, rt::CREATE::prompt, "File:", OPENGRP, 20, 88, 30, 10);
  add_at(w, rt::CREATE::sstring, "@s20", rt::USE(displaysource_), OPENGRP, 54, 88, 120, 10);
  add_select_button(w, OPENGRP, 84, "Select the Source File");

  add_tab(w, "Save", {}, 40);
  add_at(w, rt::CREATE::prompt, "&Target File:", SAVEGRP, 20, 88, 50, 10);
  add_at(w, rt::CREATE::sstring, "@s20", rt::USE(displaytarget_), SAVEGRP, 74, 88, 120, 10);
  add_select_button(w, SAVEGRP, 84, "Select the Target File");

  add_tab(w, "Trn", "TRN File Type", 90);
  add_at(w, rt::CREATE::option, "&TRN File Type", rt::USE(trntype_), TRNGRP, 20, 84, 200, 40);
  add_at(w, rt::CREATE::radio, "PString -- Single Entry", L_TRNTYPE, 28, 96, 180, 10);
  w[SINGLE_RADIO].set(rt::PROP::RadioValue, "1");
  add_at(w, rt::CREATE::radio, "PString -- Source/Replacement Pairs", L_TRNTYPE, 28, 108, 180, 10);
  w[PAIRS_RADIO].set(rt::PROP::RadioValue, "2");
  add_at(w, rt::CREATE::prompt, "&Group Name", TRNGRP, 20, 134, 50, 10);
  add_at(w, rt::CREATE::entry, "@s40", rt::USE(groupname_), TRNGRP, 74, 132, 170, 12);
  w.HIDE(GROUPNAME_PROMPT, L_GROUPNAME);

  add_tab(w, "Dct", {}, 60);
  add_at(w, rt::CREATE::prompt, "&Language Code:", DCTGRP, 20, 86, 60, 10);
  add_at(w, rt::CREATE::entry, "@s3", rt::USE(language_), DCTGRP, 84, 84, 30, 12);
  add_at(w, rt::CREATE::button, "...", DCTGRP, 118, 84, 14, 12);
  w[LOOKUP].set(rt::PROP::Tip, "Mouse Look Up Button");
  add_at(w, rt::CREATE::prompt, "&Dictionary File:", DCTGRP, 20, 108, 60, 10);
  add_at(w, rt::CREATE::sstring, "@s20", rt::USE(dct_), DCTGRP, 84, 108, 120, 10);
  add_select_button(w, DCTGRP, 104, "Select the Dictionary File");

  add_tab(w, "Finish", {}, 50);
  add_at(w, rt::CREATE::prompt, "Source:", FINISHGRP, 20, 86, 40, 10);
  add_at(w, rt::CREATE::sstring, "@s20", rt::USE(displaysource_), FINISHGRP, 64, 86, 120, 10);
  add_at(w, rt::CREATE::prompt, "Target:", FINISHGRP, 20, 102, 40, 10);
  add_at(w, rt::CREATE::sstring, "@s20", rt::USE(displaytarget_), FINISHGRP, 64, 102, 120, 10);

  add_at(w, rt::CREATE::button, " &Back", 0, 76, 180, 50, 14);
  add_at(w, rt::CREATE::button, "&Next", 0, 130, 180, 50, 14);
  add_at(w, rt::CREATE::button, "&Finish", 0, 184, 180, 50, 14);
  add_at(w, rt::CREATE::button, "&Cancel", 0, 238, 180, 50, 14);
  w[WIZARD].set(rt::PROP::Selected, INTROTAB);
}

void ConvertWindow::enter_tab() {
  rt::Window& w = window_;
  const int current = tab();
  const int choice = choice_;
  forget_files_of_other_kinds();
  current == INTROTAB || current == OPENTAB ? w.DISABLE(BACKBTN) : w.ENABLE(BACKBTN);
  current == FINISHTAB ? w.DISABLE(NEXTBTN) : w.ENABLE(NEXTBTN);
  current == FINISHTAB ? w.ENABLE(FINISHBTN) : w.DISABLE(FINISHBTN);
  switch (current) {
    case OPENTAB:
      set_text(OPEN1PROMPT, description(choice));
      set_text(OPEN2PROMPT, "Press the Select Button to select the Source File.");
      set_text(OPENGRP, "Select the Source File");
      break;
    case SAVETAB:
      set_text(SAVE1PROMPT, choice == 7 ? "Translate a (TRN)." : description(choice));
      set_text(SAVE2PROMPT, "Press the Select Button to enter the Target File");
      set_text(SAVEGRP, "Select the Target file.");
      break;
    case TRNTAB: {
      const bool export_pairs = choice == 2 || choice == 4;
      if (choice == 2) {
        set_text(TRN1PROMPT, "Export a Type (TYP) file translations to a Group (TRN) File");
      } else if (choice == 4) {
        set_text(TRN1PROMPT, "Export a String (STR) translations to to a Group (TRN) file.");
      } else {
        set_text(TRN1PROMPT, description(choice));
      }
      set_text(TRN2PROMPT, export_pairs ? "Select the type of group in the TRN file.  Note that the group will be "
                                          "created with replacement strings."
                                        : "Select the type of group in the TRN file.  Note stings will be treated as "
                                          "source strings unless paired.");
      set_text(TRNGRP, "TRN File Type");
      // The exports always write pairs: they ask for the group's name instead of its layout.
      if (export_pairs) {
        w.UNHIDE(GROUPNAME_PROMPT, L_GROUPNAME);
        w.HIDE(L_TRNTYPE, PAIRS_RADIO);
      } else {
        w.HIDE(GROUPNAME_PROMPT, L_GROUPNAME);
        w.UNHIDE(L_TRNTYPE, PAIRS_RADIO);
      }
      break;
    }
    case DCTTAB:
      set_text(DCT1PROMPT, "Translate a TRN file.");
      set_text(DCT2PROMPT, "Enter the language code and dictionary file to use.");
      set_text(DCTGRP, "TRN to TRN Translation.");
      break;
    case FINISHTAB:
      set_text(FINISH1PROMPT, description(choice));
      set_text(FINISH2PROMPT, "Press the Finish Button to export strings to the Target File.");
      set_text(FINISHGRP, "");
      break;
  }
}

// A choice changed after its files were selected keeps only those of the kinds it converts: the
// wizard never shows a file as the source or target that its conversion would not use.
void ConvertWindow::forget_files_of_other_kinds() {
  if (!filepath_.blank() && source_kind_ != source_kind(choice_)) {
    filepath_.clear();
    displaysource_.clear();
  }
  if (!targetpath_.blank() && target_kind_ != target_kind(choice_)) {
    targetpath_.clear();
    displaytarget_.clear();
  }
  window_.DISPLAY();
}

void ConvertWindow::back() {
  const int choice = choice_;
  switch (tab()) {
    case OPENTAB:
      return show_tab(INTROTAB);
    case SAVETAB:
      return show_tab(OPENTAB);
    case TRNTAB:
      return show_tab(SAVETAB);
    case DCTTAB:
      return show_tab(TRNTAB);
    case FINISHTAB:
      if (choice == 7) return show_tab(DCTTAB);
      return show_tab(is_one_of(choice, {2, 4, 5, 6}) ? TRNTAB : SAVETAB);
  }
}

void ConvertWindow::next() {
  const int choice = choice_;
  switch (tab()) {
    case INTROTAB:
      return show_tab(OPENTAB);
    case OPENTAB:
      if (filepath_.blank()) {
        LXTrn.MESSAGE(LXTrn.TRANSLATE("Please select a Source File"), LXTrn.TRANSLATE("Select File"),
                    rt::ICON::Exclamation, rt::BUTTON::OK);
        return rt::SELECT(SOURCEBTN);
      }
      return show_tab(SAVETAB);
    case SAVETAB:
      if (targetpath_.blank()) {
        LXTrn.MESSAGE(LXTrn.TRANSLATE("Please select a Target File"), LXTrn.TRANSLATE("Select File"),
                    rt::ICON::Exclamation, rt::BUTTON::OK);
        return rt::SELECT(TARGETBTN);
      }
      return show_tab(is_one_of(choice, {2, 4, 5, 6, 7}) ? TRNTAB : FINISHTAB);
    case TRNTAB:
      // A group without a name would not compile.
      if ((choice == 2 || choice == 4) && groupname_.blank()) {
        LXTrn.MESSAGE(LXTrn.TRANSLATE("Please enter a Group Name"), LXTrn.TRANSLATE("Group Name"), rt::ICON::Exclamation,
                    rt::BUTTON::OK);
        return rt::SELECT(L_GROUPNAME);
      }
      return show_tab(choice == 7 ? DCTTAB : FINISHTAB);
    case DCTTAB:
      if (language_.blank()) return rt::SELECT(L_LANGUAGE);
      if (dct_.blank()) return rt::SELECT(DCTBTN);
      return show_tab(FINISHTAB);
  }
}

// A file of a kind chosen into its global, then closed on this thread: the converter opens it on
// its own. A file to be written anew is only chosen: the conversion puts its new file in its place
// as it ends, so that a wizard left with Cancel, or a run cut short, leaves it as it was. True when
// one was chosen: `path` then receives its name, and stays as it was otherwise.
bool ConvertWindow::select_file(FileKind kind, std::uint8_t create, rt::text<255>& path) {
  const bool chosen = create != 0 ? choose_file_to_create(static_cast<std::uint8_t>(kind), name_of_kind(kind))
                                  : open_file(kind);
  if (chosen) path = name_of_kind(kind);
  return chosen;
}

bool ConvertWindow::open_file(FileKind kind) {
  const auto code = static_cast<std::uint8_t>(kind);
  if (kind == FileKind::Typ && UT::SelectFile(code, G::LANGFILE, 0, &G::LANGFILEISOPEN)) {
    rt::CLOSE(LANGFILE);
  } else if (kind == FileKind::Str && UT::SelectFile(code, G::STRINGS, 0, &str_is_open_)) {
    rt::CLOSE(STRINGS);
  } else if (kind == FileKind::Trn && UT::SelectFile(code, G::SOU, 0, &G::TXTISUSED)) {
    rt::CLOSE(SOURCEFILE);
  } else {
    return false;
  }
  return true;
}

// A target chosen to be written anew that cannot be written is reported as Finish starts the
// conversion, and the wizard stays open unless the user retries.
bool ConvertWindow::new_target_writable() {
  if (!new_target_ || targetpath_.blank()) return true;
  for (;;) {
    const lx::FileFailure failure = failure_to_write(target_kind(choice_), targetpath_.clipped());
    if (!failure) return true;
    if (!retry_after_file_error(failure.text, targetpath_.clipped())) return false;
  }
}

void ConvertWindow::select_source() {
  const FileKind kind = source_kind(choice_);
  if (select_file(kind, 0, filepath_)) source_kind_ = kind;
  displaysource_ = rt::UPPER(lx::EXTRACTNAME(filepath_));
  window_.DISPLAY();
}

void ConvertWindow::select_target() {
  const int choice = choice_;
  std::uint8_t create = 0;
  if (is_one_of(choice, {2, 4, 7})) {
    create = 1;
  } else if (is_one_of(choice, {1, 3, 5, 6})) {
    const int answer =
        LXTrn.MESSAGE(LXTrn.TRANSLATE("Append strings to an existing file?"), LXTrn.TRANSLATE("Append File"),
                    rt::ICON::Question, rt::BUTTON::YES + rt::BUTTON::NO);
    create = answer == rt::BUTTON::YES ? 0 : 1;
  }
  const FileKind kind = target_kind(choice);
  if (select_file(kind, create, targetpath_)) {
    target_kind_ = kind;
    new_target_ = create != 0;
  }
  displaytarget_ = rt::UPPER(lx::EXTRACTNAME(targetpath_));
  window_.DISPLAY();
}

void ConvertWindow::select_dictionary() {
  if (UT::SelectFile(4, G::DCT, 0, &dct_is_open_)) dct_ = rt::UPPER(lx::EXTRACTNAME(G::DCT));
  window_.DISPLAY();
}

// The globals name the files the wizard shows: the targets of choices 7 to 9 were selected into
// the global that names the source (the target goes on in G:TARGETPATH), and a later selection
// for another choice may have changed either global.
void ConvertWindow::finish() {
  G::GROUPNAME.clear();
  G::LANGUAGE.clear();
  G::TRNTYPE = 0;
  G::TARGETPATH.clear();
  const int choice = choice_;
  const std::uint8_t trn_type = static_cast<std::uint8_t>(rt::integer_from_text<int>(trntype_));
  if (is_one_of(choice, {7, 8, 9}))
    G::TARGETPATH = targetpath_;
  else
    name_of_kind(target_kind(choice)) = targetpath_;
  name_of_kind(source_kind(choice)) = filepath_;
  if (choice == 2 || choice == 4) {
    G::GROUPNAME = groupname_;
  } else if (choice == 5 || choice == 6) {
    G::TRNTYPE = trn_type;
  } else if (choice == 7) {
    G::LANGUAGE = language_;
    G::TRNTYPE = trn_type;
  }
  G::CONVERT = choice_;
  target_written_anew = new_target_ ? targetpath_.clipped() : std::string();
}

}  // namespace

void Convert() { ConvertWindow().Run(); }

namespace {

int running_conversions = 0;

// A converter on a thread of its own, counted until it returns.
void start_conversion(std::function<void()> converter) {
  constexpr std::size_t stack = 55000;
  ++running_conversions;
  rt::START(
      [converter = std::move(converter)] {
        converter();
        --running_conversions;
      },
      stack);
}

}  // namespace

lx::WriteMode target_write_mode(std::string_view target) {
  if (target_written_anew.empty() || rt::clip_view(target) != target_written_anew) return lx::WriteMode::Append;
  target_written_anew.clear();
  return lx::WriteMode::Replace;
}

rt::text<255>& name_of_kind(FileKind kind) {
  return kind == FileKind::Typ ? G::LANGFILE : kind == FileKind::Str ? G::STRINGS : G::SOU;
}

void Exec(long choice) {
  const std::string group = G::GROUPNAME.str();
  const std::string target = G::TARGETPATH.str();
  const std::string trn_type = std::to_string(G::TRNTYPE);
  const std::string kind = lx::file_kind_code(target_kind(static_cast<int>(choice)));
  switch (choice) {
    case 1:
      return start_conversion([kind] { TypTo("", kind); });
    case 2:
      return start_conversion([group, kind] { TypTo(group, kind); });
    case 3:
      return start_conversion([kind] { StrTo("", kind); });
    case 4:
      return start_conversion([group, kind] { StrTo(group, kind); });
    case 5:
    case 6:
      return start_conversion([trn_type, kind] { GrpTo("", trn_type, kind); });
    case 7:
      return start_conversion([target, trn_type, kind] { GrpTo(target, trn_type, kind); });
    case 8:
      return start_conversion([target, kind] { TypTo(target, kind); });
    case 9:
      return start_conversion([target, kind] { StrTo(target, kind); });
  }
}

void wait_for_conversions() {
  rt::wait_until([] { return running_conversions == 0; }, "the conversions to end");
}

}  // namespace lxsm::PRO
