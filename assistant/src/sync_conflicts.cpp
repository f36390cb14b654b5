/*
 * Shows the conflicts found by the dictionary sync in a modal window with two lists. The left
 * queue holds dictionary records that will take the translation file's text, and the right queue
 * holds file entries that will take the dictionary's. The arrow buttons move the selected row to
 * the other queue and the remove buttons drop it. Every change repaints both queues, so the row
 * shading always follows position. OK asks for confirmation and then writes both sides back. The
 * queues belong to the caller, so each move and removal changes them.
 */
#include <string>

#include "fw/constants.h"
#include "lx/procedure_window.h"
#include "lxta/files.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/lang_file_view.h"
#include "lxta/sync_dictionary.h"
#include "rt/accept.h"
#include "rt/list_control.h"
#include "rt/message.h"
#include "rt/record_file.h"

namespace lxta {

namespace {

using namespace sync_conflicts;

// Title of both messages that apply shows.
constexpr std::string_view Caption = "Syncronization Changes";

constexpr long Black = 0x000000;
constexpr long White = 0xFFFFFF;
constexpr long Silver = 0xC0C0C0;
constexpr long Highlight = 0xFF0000;

constexpr int Width = 480;
constexpr int Height = 220;

// Odd rows on silver, even rows on white, black text; a selected row white on blue.
void recolour(SyncQueue& conflicts) {
  // Rows are numbered from 1, and the loop stops at the first position GET cannot read; PUT writes
  // the new colours back into the row just read.
  for (std::size_t row = 1; conflicts.GET(row); ++row) {
    // Row 1 is silver, row 2 white, row 3 silver, and so on.
    const std::int32_t background = row % 2 == 1 ? Silver : White;
    const auto paint = [background](std::int32_t& text, std::int32_t& back, std::int32_t& selected_text,
                                    std::int32_t& selected_back) {
      text = Black;
      back = background;
      selected_text = White;
      selected_back = Highlight;
    };
    paint(conflicts.LOOKUPFG, conflicts.LOOKUPBG, conflicts.LOOKUPSF, conflicts.LOOKUPSB);
    paint(conflicts.REPLACEMENTFG, conflicts.REPLACEMENTBG, conflicts.REPLACEMENTSF, conflicts.REPLACEMENTSB);
    paint(conflicts.SYNCFG, conflicts.SYNCBG, conflicts.SYNCSF, conflicts.SYNCSB);
    conflicts.PUT();
  }
}

class SyncConflictsManager : public lx::ProcedureWindow {
 public:
  // Each list reads its rows from its queue through member pointers. For each of the three columns
  // these give the text, foreground, background, selected foreground and selected background.
  SyncConflictsManager(SyncQueue& dictionary_side, SyncQueue& file_side)
      : lx::ProcedureWindow("SyncConflicts", window_, &INIMgr),
        dictionary_side_(dictionary_side), file_side_(file_side),
        dictionary_rows_(dictionary_side, &SyncEntry::LOOKUP, &SyncEntry::LOOKUPFG, &SyncEntry::LOOKUPBG,
                         &SyncEntry::LOOKUPSF, &SyncEntry::LOOKUPSB, &SyncEntry::REPLACEMENT,
                         &SyncEntry::REPLACEMENTFG, &SyncEntry::REPLACEMENTBG, &SyncEntry::REPLACEMENTSF,
                         &SyncEntry::REPLACEMENTSB, &SyncEntry::SYNCFIELD, &SyncEntry::SYNCFG, &SyncEntry::SYNCBG,
                         &SyncEntry::SYNCSF, &SyncEntry::SYNCSB),
        file_rows_(file_side, &SyncEntry::LOOKUP, &SyncEntry::LOOKUPFG, &SyncEntry::LOOKUPBG, &SyncEntry::LOOKUPSF,
                   &SyncEntry::LOOKUPSB, &SyncEntry::REPLACEMENT, &SyncEntry::REPLACEMENTFG,
                   &SyncEntry::REPLACEMENTBG, &SyncEntry::REPLACEMENTSF, &SyncEntry::REPLACEMENTSB,
                   &SyncEntry::SYNCFIELD, &SyncEntry::SYNCFG, &SyncEntry::SYNCBG, &SyncEntry::SYNCSF,
                   &SyncEntry::SYNCSB) {}

  int Init() override;
  int TakeAccepted() override;
  int TakeWindowEvent() override;

 private:
  void build_window();
  void lay_out();
  void move(SyncQueue& from, int list, SyncQueue& to);
  void remove(SyncQueue& from, int list);
  void recolour_lists();
  void apply();

  SyncQueue& dictionary_side_;
  SyncQueue& file_side_;
  rt::QueueSource<SyncEntry> dictionary_rows_;
  rt::QueueSource<SyncEntry> file_rows_;
  rt::Window window_{"Syncronize Differences Between Dictionary and Translation Files"};
};

void SyncConflictsManager::build_window() {
  rt::Window& w = window_;
  w.set(rt::PROP::Modal, 1);
  w.set(rt::PROP::Width, Width);
  w.set(rt::PROP::Height, Height);
  w.set(rt::PROP::MinWidth, Width);
  w.set(rt::PROP::MinHeight, Height);
  // The controls are addressed by constants right after they are added, so the order of these adds
  // has to follow LIST1, LIST2, ADDRIGHT, ADDLEFT, REMOVELEFT, REMOVERIGHT, OKBUTTON and
  // CANCELBUTTON.
  w.add(rt::CREATE::list);
  w[LIST1].set(rt::PROP::Format,
               "[92L(2)|M*~Source~S(1020)@s255@/99L(2)|M*~Dict Replacement~S(1020)@s255@1020L(2)|M*~Replace "
               "With~S(1020)@s255@](388)|M~SYNCRONIZED WITH DICTIONARY FILE~S(2040)");
  w[LIST1].set_source(&dictionary_rows_);
  w.add(rt::CREATE::list);
  w[LIST2].set(rt::PROP::Format,
               "[92L(2)|M*~Source~S(1020)/109L(2)|M*~Dict Replacement~S(1020)20L(2)|M*~Replace "
               "With~S(1020)](388)|M~SYNCRONIZED WITH TRANSLATION FILE~S(2040)");
  w[LIST2].set_source(&file_rows_);
  w.add(rt::CREATE::button, ">>");
  w[ADDRIGHT].set(rt::PROP::Tip, "The translation file takes the dictionary's translation");
  w.add(rt::CREATE::button, "<<");
  w[ADDLEFT].set(rt::PROP::Tip, "The dictionary takes the translation file's translation");
  w.add(rt::CREATE::button, "&Remove");
  w.add(rt::CREATE::button, "R&emove");
  w.add(rt::CREATE::button, "OK");
  w.add(rt::CREATE::button, "Cancel");
  // Cancel is the standard button; no default button is set.
  w[CANCELBUTTON].set(rt::PROP::Std, 1);
  lay_out();
}

// The lists share the width between them; the buttons keep to the lists' edges and the bottom.
void SyncConflictsManager::lay_out() {
  rt::Window& w = window_;
  const int width = static_cast<int>(w.get_number(rt::PROP::Width));
  const int height = static_cast<int>(w.get_number(rt::PROP::Height));
  // Each list gets half of the width left after the margins and the arrow column. At the minimum
  // size of 480 by 220, each list is 227 wide and 202 high and the right one starts at x 251. The
  // arrows sit at x 231 and y 90 and 114, and the bottom buttons at y 206.
  const int list_width = (width - 26) / 2;
  rt::SETPOSITION(w, LIST1, 2, 2, list_width, height - 18);
  rt::SETPOSITION(w, LIST2, width - list_width - 2, 2, list_width, height - 18);
  rt::SETPOSITION(w, ADDRIGHT, list_width + 4, height / 2 - 20, 18, 14);
  rt::SETPOSITION(w, ADDLEFT, list_width + 4, height / 2 + 4, 18, 14);
  rt::SETPOSITION(w, REMOVELEFT, 2, height - 14, 44, 12);
  rt::SETPOSITION(w, REMOVERIGHT, list_width + 20, height - 14, 44, 12);
  rt::SETPOSITION(w, OKBUTTON, width - 124, height - 14, 56, 12);
  rt::SETPOSITION(w, CANCELBUTTON, width - 62, height - 14, 56, 12);
}

int SyncConflictsManager::Init() {
  build_window();
  // The controls exist before the base Init runs; afterwards the layout and colours are redone for
  // the size the window has at that point.
  const int level = lx::ProcedureWindow::Init();
  lay_out();
  recolour_lists();
  return level;
}

void SyncConflictsManager::recolour_lists() {
  recolour(dictionary_side_);
  recolour(file_side_);
  // Marks both lists changed so they redraw from the repainted queues.
  window_.changed(LIST1);
  window_.changed(LIST2);
}

// The selected conflict of `list` goes to the top of the other side.
void SyncConflictsManager::move(SyncQueue& from, int list, SyncQueue& to) {
  // Reads the selected row of the list; when GET cannot read that row, nothing moves.
  if (!from.GET(static_cast<std::size_t>(rt::CHOICE(list)))) return;
  // The copy has to come before DELETE, which removes the row just read from the source queue.
  static_cast<SyncEntry&>(to) = from.buffer();
  to.ADD(1);
  from.DELETE();
  recolour_lists();
}

void SyncConflictsManager::remove(SyncQueue& from, int list) {
  // Same guard as in move: an unreadable selected row leaves the queue as it is.
  if (!from.GET(static_cast<std::size_t>(rt::CHOICE(list)))) return;
  from.DELETE();
  recolour_lists();
}

int SyncConflictsManager::TakeAccepted() {
  switch (rt::FIELD()) {
    case ADDRIGHT:
      move(dictionary_side_, LIST1, file_side_);
      break;
    case ADDLEFT:
      move(file_side_, LIST2, dictionary_side_);
      break;
    case REMOVELEFT:
      remove(dictionary_side_, LIST1);
      break;
    case REMOVERIGHT:
      remove(file_side_, LIST2);
      break;
    // The window closes after OK even when apply returned early, whether for empty queues or a
    // cancelled confirmation.
    case OKBUTTON:
      apply();
      rt::POST(rt::EVENT::CloseWindow);
      break;
    case CANCELBUTTON:
      rt::POST(rt::EVENT::CloseWindow);
      break;
  }
  return lx::ProcedureWindow::TakeAccepted();
}

int SyncConflictsManager::TakeWindowEvent() {
  // Lays the window out again on resizing so the two lists keep sharing the width.
  if (rt::event() == rt::EVENT::Sized || rt::event() == rt::EVENT::Maximized) lay_out();
  return lx::ProcedureWindow::TakeWindowEvent();
}

// After the user confirms: each dictionary record of the left side takes the file's translation,
// each entry of the right side the dictionary's.
void SyncConflictsManager::apply() {
  // With both queues empty, only a notice is shown and nothing is written.
  if (dictionary_side_.RECORDS() == 0 && file_side_.RECORDS() == 0) {
    rt::MESSAGE("There are no translation differences to syncronize.", Caption, rt::ICON::Asterisk);
    return;
  }
  // The counts are the sizes of the two queues, e.g. 3 and 2; choosing Cancel writes nothing.
  if (rt::MESSAGE(std::to_string(dictionary_side_.RECORDS()) +
                      " Dictionary File Records will be updated with new translations.||" +
                      std::to_string(file_side_.RECORDS()) +
                      " Translation File Records will be updated with new translations.",
                  Caption, rt::ICON::Asterisk, rt::BUTTON::OK + rt::BUTTON::CANCEL,
                  rt::BUTTON::OK) == rt::BUTTON::CANCEL)
    return;
  // DictFile's record buffer, which each REGET fills from the position saved when the conflict was
  // found.
  lx::DictFileRecord& record = DictFile().record();
  for (const SyncEntry& conflict : dictionary_side_.rows()) {
    // A record that can no longer be read at its saved position is skipped, and the remaining
    // records go on.
    rt::REGET(DictFile(), conflict.DICTPOSITION.clipped());
    if (rt::ERRORCODE() != 0) continue;
    // SYNCFIELD holds the translation file's text, which add_conflict took from LangFileQueue.
    record.REPLACEMENT = conflict.SYNCFIELD;
    record.REPHOTKEY = conflict.SYNCFIELDHOTKEY;
    // The file manager has said why; the other records would fail the same way.
    if (Access().DictFile.Update() != fw::Level::Benign) break;
  }
  for (const SyncEntry& conflict : file_side_.rows()) {
    // A conflict's REPLACEMENT is the dictionary's translation. It is put into the file entry's
    // buffer before store_translation writes it at LANGPOINTER.
    LangFileQueue.REPLACEMENT = conflict.REPLACEMENT;
    LangFileQueue.REPHOTKEY = conflict.REPHOTKEY;
    // The file is marked changed only when a store reports success.
    if (store_translation(static_cast<std::size_t>(conflict.LANGPOINTER))) G::LangFileChanged = 1;
  }
}

}  // namespace

// Runs the window over the caller's queues; on return they hold whatever rows the user left in
// them.
void SyncConflicts(SyncQueue& dictionary_side, SyncQueue& file_side) {
  SyncConflictsManager(dictionary_side, file_side).Run();
}

}  // namespace lxta
