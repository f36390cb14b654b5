/*
 * Two modal forms edit entry translations in LangFileQueue. ChangeLangEntry edits the one entry
 * the queue buffer holds, while AutoEdit walks the queue from its first entry and stops at each
 * entry whose translation is blank. Both build their window through the shared helpers and keep
 * the loaded translation in a BeforeValues, so it can be compared with the buffer or put back. An
 * edited entry is written back with store_or_stop at the position it was read from. Changes set
 * G::LangFileChanged, which the frame reads to offer saving the language file.
 */
#include "lxta/entry_forms.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "lx/entry_types.h"
#include "lx/procedure_window.h"
#include "lx/translator.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/lang_file_view.h"
#include "rt/accept.h"
#include "rt/message.h"
#include "rt/programs.h"
#include "rt/queue.h"
#include "rt/thread.h"

namespace lxta {

namespace {

// A form's window with the controls both forms share (their field numbers 1 to 7): the lookup
// text and the replacement with their hot keys, and the entry type's picture.
void start_form_window(rt::Window& w, int height) {
  // The height is the caller's: 64 for a single entry, 80 for Auto Edit, which adds a
  // record-number row under the two entries.
  w.set(rt::PROP::Hlp, "~Editing_Language_Files");
  w.set(rt::PROP::Width, 316);
  w.set(rt::PROP::Height, height);
  rt::SETPOSITION(w, w.add(rt::CREATE::prompt, "&Lookup Value:"), 8, 8, 60, 10);
  // Each entry control is bound to a field of the shared LangFileQueue buffer, so the controls
  // show whatever entry the buffer holds when the window is displayed.
  rt::SETPOSITION(w, w.add(rt::CREATE::entry, "@s255", rt::USE(LangFileQueue.LOOKUP)), 70, 6, 200, 12);
  rt::SETPOSITION(w, w.add(rt::CREATE::entry, "@s1", rt::USE(LangFileQueue.LUHOTKEY)), 274, 6, 12, 12);
  rt::SETPOSITION(w, w.add(rt::CREATE::prompt, "&Replacement:"), 8, 26, 60, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::entry, "@s255", rt::USE(LangFileQueue.REPLACEMENT)), 70, 24, 200, 12);
  rt::SETPOSITION(w, w.add(rt::CREATE::entry, "@s1", rt::USE(LangFileQueue.REPHOTKEY)), 274, 24, 12, 12);
  // Each form's Init fills this picture from the entry's type.
  rt::SETPOSITION(w, w.add(rt::CREATE::image), 292, 6, 16, 16);
  // Only the translation is stored: the lookup text and its hot key are shown, not edited.
  w.DISABLE(change_lang_entry::LFQ_LOOKUP, change_lang_entry::LFQ_LUHOTKEY);
}

// Label and tooltip of one of the three form buttons.
struct FormButton {
  const char* text;
  const char* tip;
};

// The form's three buttons and its Help button in a row. The third leaves the form without
// storing the entry: Escape presses it.
void add_form_buttons(rt::Window& w, int y, const FormButton (&buttons)[3]) {
  // Buttons are 50 wide and placed 54 apart from x 70: at 70, 124 and 178, with Help following at
  // 232.
  int x = 70;
  int feq = 0;
  for (const FormButton& b : buttons) {
    feq = w.add(rt::CREATE::button, b.text);
    rt::SETPOSITION(w, feq, x, y, 50, 14);
    w[feq].set(rt::PROP::Tip, b.tip);
    x += 54;
  }
  // After the loop feq is the third button added, so only that button gets this property.
  w[feq].set(rt::PROP::Std, 1);
  const int help = w.add(rt::CREATE::button, "&Help");
  rt::SETPOSITION(w, help, x, y, 50, 14);
  // Help gets its own help topic, apart from the window's topic set in start_form_window.
  w[help].set(rt::PROP::Hlp, "UpdateTranslateItem");
}

// What both forms keep of the entry shown: its translation as it was loaded.
struct BeforeValues {
  rt::text<255> replacement;
  rt::text<1> hot_key;

  // Must run right after the buffer is loaded with the entry, because it copies whatever the
  // buffer holds at that moment.
  void keep() {
    replacement = LangFileQueue.REPLACEMENT;
    hot_key = LangFileQueue.REPHOTKEY;
  }
  // The replacement is compared with trailing spaces clipped, so padding alone never counts as a
  // change; the one-character hot key is compared as stored.
  bool differ() const {
    return LangFileQueue.REPLACEMENT.clipped() != replacement.clipped() || LangFileQueue.REPHOTKEY != hot_key;
  }
  // Puts the loaded translation back into the buffer, so a later display or store sees the entry
  // as it was.
  void give_back() const {
    LangFileQueue.REPLACEMENT = replacement;
    LangFileQueue.REPHOTKEY = hot_key;
  }
};

// Stores the buffer's translation at its position; a failure is told as the runtime's STOP does.
void store_or_stop(std::size_t position) {
  if (store_translation(position)) return;
  // The message always carries the queue's not-found error number, whatever made the store fail.
  lx::LXTrn.STOP(rt::CLIP(lx::LXTrn.TRANSLATEWITHPARAMETERS("Error putting LangFileQueue: %1",
                                                            std::to_string(rt::QUEUE_ENTRY_NOT_FOUND))));
}

// ---- ChangeLangEntry ----

class ChangeEntryForm : public lx::ProcedureWindow {
 public:
  ChangeEntryForm() : lx::ProcedureWindow("ChangeLangEntry", window_, &INIMgr) {}
  int Init() override;
  int Kill() override;
  int TakeEvent() override;
  int TakeAccepted() override;
  int TakeWindowEvent() override;

 private:
  void build_window();
  void apply_replacement_font();

  rt::Window window_{"Update Translation Item"};
  BeforeValues before_;
  // Queue position of the entry being edited, read at Init; OK stores the translation back there.
  std::size_t position_ = 0;
  // Set to 1 once the buffer's translation has differed from the loaded one. Only Undo and Cancel
  // clear it, so typing the old text back keeps it set.
  long dirty_ = 0;
};

void ChangeEntryForm::build_window() {
  using namespace change_lang_entry;
  rt::Window& w = window_;
  start_form_window(w, 64);
  w[LFQ_LOOKUP].set(rt::PROP::Tip, "Lookup Value");
  w[LFQ_LUHOTKEY].set(rt::PROP::Tip, "Lookup Accelerator Character");
  add_form_buttons(w, 44, {{"&Undo", "Undo changes"},
                           {"OK", "Save changes to this item"},
                           {"Cancel", "Abandon changes to this item"}});
  w[OKBUTTON].set(rt::PROP::Default, 1);
  w.DISABLE(UNDOBUTTON);
}

int ChangeEntryForm::Init() {
  using namespace change_lang_entry;
  StartWindow();
  // The position comes from the queue pointer, so the caller must leave the entry to edit as the
  // queue's current entry. keep runs before the window is built, so the snapshot is the
  // translation as loaded.
  position_ = LangFileQueue.POINTER();
  before_.keep();
  build_window();
  OpenAtPlace();
  // For the Str file kind neither hot key can be edited, so the replacement hot key is disabled as
  // well.
  if (G::CurLangFile.kind == lx::FileKind::Str) {
    window_.DISABLE(LFQ_LUHOTKEY);
    window_.DISABLE(LFQ_REPHOTKEY);
  }
  window_[ICON].set(rt::PROP::Text, lx::change_form_icon(LangFileQueue.ENTRYTYPE));
  return fw::Level::Benign;
}

int ChangeEntryForm::Kill() {
  // Closed by other means than OK or Cancel with the translation changed.
  if (dirty_) G::LangFileChanged = 1;
  return lx::ProcedureWindow::Kill();
}

void ChangeEntryForm::apply_replacement_font() {
  using namespace change_lang_entry;
  // Without the flag, the controls keep the window's own font.
  if (!RepFont.FLAG) return;
  // The replacement and its hot key get the same typeface, size, colour, style and character set.
  for (int feq : {LFQ_REPLACEMENT, LFQ_REPHOTKEY}) {
    rt::Control& c = window_[feq];
    c.set(rt::PROP::FontName, RepFont.TYPEFACE.clipped());
    c.set(rt::PROP::FontSize, static_cast<long>(RepFont.SIZE));
    c.set(rt::PROP::FontColor, static_cast<long>(RepFont.COLOR));
    c.set(rt::PROP::FontStyle, static_cast<long>(RepFont.STYLE));
    c.set(rt::PROP::FontCharSet, static_cast<long>(RepFont.CHARSET));
  }
}

int ChangeEntryForm::TakeWindowEvent() {
  // On opening, the font is applied and the focus is put in the translation.
  if (rt::event() == rt::EVENT::OpenWindow) {
    apply_replacement_font();
    rt::SELECT(change_lang_entry::LFQ_REPLACEMENT);
  }
  return lx::ProcedureWindow::TakeWindowEvent();
}

int ChangeEntryForm::TakeEvent() {
  using namespace change_lang_entry;
  const int level = lx::ProcedureWindow::TakeEvent();
  // After the window has closed, or when Cancel was just accepted (which already restored the
  // buffer and cleared dirty_), the Undo button is left as it is.
  if (!window_.is_open() || (rt::event() == rt::EVENT::Accepted && rt::FIELD() == CANCELBUTTON)) return level;
  if (before_.differ()) dirty_ = 1;
  // Undo is enabled exactly while dirty_ is set.
  dirty_ ? window_.ENABLE(UNDOBUTTON) : window_.DISABLE(UNDOBUTTON);
  return level;
}

int ChangeEntryForm::TakeAccepted() {
  using namespace change_lang_entry;
  switch (rt::FIELD()) {
    case UNDOBUTTON:
      // Update first copies the controls into the buffer. give_back then overwrites that, and
      // DISPLAY redraws the controls from the restored buffer.
      Update();
      before_.give_back();
      dirty_ = 0;
      window_.DISPLAY();
      break;
    case OKBUTTON:
      Update();
      // The buffer is compared again here, so a change typed just before OK still counts.
      if (before_.differ()) dirty_ = 1;
      // An unchanged entry is not stored; the form closes either way.
      if (dirty_) {
        store_or_stop(position_);
        G::LangFileChanged = 1;
      }
      rt::POST(rt::EVENT::CloseDown);
      break;
    case CANCELBUTTON:
      Update();
      // With the buffer restored and dirty_ cleared, Kill leaves G::LangFileChanged as it was.
      before_.give_back();
      dirty_ = 0;
      rt::POST(rt::EVENT::CloseWindow);
      break;
    case HELPBUTTON:
      rt::HELP();
      break;
  }
  return lx::ProcedureWindow::TakeAccepted();
}

// ---- AutoEdit ----

class AutoEditForm : public lx::ProcedureWindow {
 public:
  AutoEditForm() : lx::ProcedureWindow("AutoEdit", window_, &INIMgr) {}
  int Init() override;
  int TakeEvent() override;
  int TakeAccepted() override;
  int TakeWindowEvent() override;

 private:
  void build_window();
  void load(long position);
  void show_loaded();
  void search_forward(bool pump);
  void search_backward();
  void store_shown();

  rt::Window window_{"Update Translation Item - Auto Edit Mode"};
  BeforeValues before_;
  // One-based number of the entry shown, bound to the record-number display; it is 0 before the
  // first search.
  long position_ = 0;
  // Number of entries in the queue, read once at Init.
  long count_ = 0;
};

void AutoEditForm::build_window() {
  rt::Window& w = window_;
  start_form_window(w, 80);
  rt::SETPOSITION(w, w.add(rt::CREATE::prompt, "&Record Number:"), 70, 42, 56, 10);
  // The record number and the count are bound to position_ and count_, so DISPLAY shows their
  // current values.
  rt::SETPOSITION(w, w.add(rt::CREATE::sstring, "@n06", rt::USE(position_)), 128, 42, 30, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::prompt, "of"), 160, 42, 10, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::sstring, "@n06", rt::USE(count_)), 172, 42, 30, 10);
  add_form_buttons(w, 60, {{"&Next", "Save this and get next record"},
                           {"&Previous", "Save this and get previous record"},
                           {"&Stop", "Stop Auto Edit"}});
  w[auto_edit::NEXTBUTTON].set(rt::PROP::Default, 1);
}

int AutoEditForm::Init() {
  using namespace auto_edit;
  StartWindow();
  count_ = static_cast<long>(LangFileQueue.RECORDS());
  // The search needs one entry at least.
  if (count_ == 0) {
    rt::MESSAGE("There is nothing to edit: the list holds no entries.", "Auto Edit", rt::ICON::Asterisk);
    return fw::Level::Notify;
  }
  build_window();
  OpenAtPlace();
  position_ = 0;
  // From position 0 the search loads entry 1 first, and false skips the yield before that first
  // load. For example, with 5 entries where 1 and 2 are translated, it stops at entry 3.
  search_forward(false);
  window_[ICON].set(rt::PROP::Text, lx::auto_edit_icon(LangFileQueue.ENTRYTYPE));
  return fw::Level::Benign;
}

void AutoEditForm::load(long position) {
  position_ = position;
  LangFileQueue.GET(static_cast<std::size_t>(position_));
  before_.keep();
}

// The entry a search stopped at, with Previous and Next as its place allows; the window is
// redrawn once a search stops rather than for every entry it passes.
void AutoEditForm::show_loaded() {
  using namespace auto_edit;
  // Previous is disabled on the first entry and Next on the last; with a single entry both are
  // disabled.
  position_ == 1 ? window_.DISABLE(PREVIOUSBUTTON) : window_.ENABLE(PREVIOUSBUTTON);
  position_ >= count_ ? window_.DISABLE(NEXTBUTTON) : window_.ENABLE(NEXTBUTTON);
  window_.DISPLAY();
}

// On to the next entry without a translation, or the last entry.
void AutoEditForm::search_forward(bool pump) {
  for (;;) {
    // Yielding between entries lets other threads run while a long run of translated entries is
    // passed.
    if (pump) rt::YIELD();
    pump = true;
    // load reads the entry and snapshots it, so the entry the search stops at already has its
    // before values.
    load(position_ + 1);
    // The search stops at the first blank translation after the current entry, or at entry count_.
    // For example, from entry 3 of 5 with entries 4 and 5 translated, it stops at 5.
    if (position_ >= count_ || LangFileQueue.REPLACEMENT.blank()) break;
  }
  show_loaded();
}

// Back to the previous entry without a translation, or the first entry.
void AutoEditForm::search_backward() {
  for (;;) {
    rt::YIELD();
    // Clamped at 1, so the search never goes below the first entry.
    load(std::max(position_ - 1, 1L));
    if (position_ == 1 || LangFileQueue.REPLACEMENT.blank()) break;
  }
  show_loaded();
}

void AutoEditForm::store_shown() {
  Update();
  // The entry is stored even when unchanged; only a change marks the file as changed.
  if (before_.differ()) G::LangFileChanged = 1;
  store_or_stop(static_cast<std::size_t>(position_));
}

int AutoEditForm::TakeWindowEvent() {
  if (rt::event() == rt::EVENT::OpenWindow) rt::SELECT(auto_edit::LFQ_REPLACEMENT);
  return lx::ProcedureWindow::TakeWindowEvent();
}

int AutoEditForm::TakeEvent() {
  const int level = lx::ProcedureWindow::TakeEvent();
  // Any accepted control that leaves the translation different from the loaded one marks the file
  // changed, even before a button stores it.
  if (window_.is_open() && rt::event() == rt::EVENT::Accepted && before_.differ()) G::LangFileChanged = 1;
  return level;
}

int AutoEditForm::TakeAccepted() {
  using namespace auto_edit;
  switch (rt::FIELD()) {
    case NEXTBUTTON:
      // The shown entry is stored before moving on, so both Next and Previous save it.
      store_shown();
      search_forward(true);
      rt::SELECT(LFQ_REPLACEMENT);  // the typing goes on into the next entry's translation
      break;
    case PREVIOUSBUTTON:
      store_shown();
      search_backward();
      rt::SELECT(LFQ_REPLACEMENT);
      break;
    case CANCELBUTTON:
      Update();
      // Stop puts back only the entry shown; entries already stored by Next or Previous stay
      // stored.
      before_.give_back();
      rt::POST(rt::EVENT::CloseWindow);
      break;
    case HELPBUTTON:
      rt::HELP();
      break;
  }
  return lx::ProcedureWindow::TakeAccepted();
}

}  // namespace

// Each call builds a form on the stack and runs it until it closes.
void ChangeLangEntry() { ChangeEntryForm().Run(); }
void AutoEdit() { AutoEditForm().Run(); }

}  // namespace lxta
