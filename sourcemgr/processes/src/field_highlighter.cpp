/*
 * Colours the selected entry-like control of the target window, frames it, and rewrites control
 * texts through a table of source and replacement pairs. Colours live in one process-wide struct.
 * Replacement pairs are kept per thread: thread 1's queue is the master that ADDREPL writes, and
 * kqSelect_thread_start copies it into other threads under one lock. At open, SetAlerts records
 * into DEFAULTQ each window and control property that TYPEQ lists, so that RESTOREDEFAULTS can put
 * them back. MARKREQUIRED then colours required fields and applies the replacements, and TakeEvent
 * recolours and reframes the control on each Selected event.
 */
#include "lxsmp/field_highlighter.h"

#include <string>

#include "fw/constants.h"
#include "lxsmf/debug_output.h"
#include "lxsmf/text_pairs.h"
#include "rt/accept.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "rt/window.h"

namespace lxsm {

namespace {

// The colours every kqSelect shows (red in the low byte, then green, then blue).
struct Colours {
  long selected = 65535;
  long required = 8421631;
  long required_selected = 3462910;
  long required_disabled = 8421631;
  long box = 8421504;
  long box_required = 8421631;
};
// One instance for the whole process: SETCOLORS resets it to these defaults, and each kqSelect
// constructed afterwards copies its starting colours from it.
Colours& colours() {
  static Colours process_wide;
  return process_wide;
}

// Serialises ADDREPL's writes to thread 1's queue with other threads copying that queue.
rt::CriticalSection& replacement_lock() {
  static rt::CriticalSection lock("kqSelect replacements");
  return lock;
}

rt::PerThread<kqSelectReplacements>& replacement_queues() {
  static rt::PerThread<kqSelectReplacements> queues;
  return queues;
}

// Thread 1's queue is the master list that ADDREPL fills and new threads copy.
kqSelectReplacements& thread_1_replacements() { return replacement_queues().of(1); }

// Controls typed into: entry, spin box, text box and drop combo.
bool typed_into(int type) {
  return type == rt::CREATE::entry || type == rt::CREATE::spin || type == rt::CREATE::text ||
         type == rt::CREATE::dropcombo;
}

// Which property of each control type is recorded and replaced; a button appears twice, so both
// its text and its icon are handled.
constexpr kqSelectType type_table[] = {{rt::CREATE::string, rt::PROP::Text},
                                       {rt::CREATE::entry, rt::PROP::Text},
                                       {rt::CREATE::button, rt::PROP::Text},
                                       {rt::CREATE::button, rt::PROP::Icon},
                                       {rt::CREATE::prompt, rt::PROP::Text}};

// A window has at most this many steps of marking at open, itself included.
constexpr int marking_steps = 500;

// Length-prefixed text pairs, unpacked by unpack_text_pairs into thread 1's replacement queue by
// its first kqSelect.
constexpr char replacement_block[] =
    "\x07\x00"
    "\x07&Insert" "\x04&Add"
    "\x07&Change" "\x05&Edit"
    "\x0C&First Name:" "\x0A&Forename:"
    "\x0B&Last Name:" "\x09&Surname:"
    "\x09Last Name" "\x09&Surname:"
    "\x07&Delete" "\x07&Remove"
    "\x04@d17" "\x03@d7";

// A feq of 0 stands for the window itself, as it does in DEFAULTQ and REPLACETEXTS.
std::string property_of(rt::Window& w, int feq, int property) {
  return feq == 0 ? w.get(property) : w[feq].get(property);
}

void set_property(rt::Window& w, int feq, int property, std::string_view value) {
  if (feq == 0)
    w.set(property, value);
  else
    w[feq].set(property, value);
}

// An empty Color property reads as ColorNone, so that set_background can later restore no colour
// by clearing the property instead of writing a number.
long background_of(const rt::Control& c) {
  return c.get(rt::PROP::Color).empty() ? ColorNone : c.get_number(rt::PROP::Color);
}

void set_background(rt::Control& c, long colour) {
  if (colour == ColorNone)
    c.set(rt::PROP::Color, "");
  else
    c.set(rt::PROP::Color, colour);
}

bool required(const rt::Control& c) { return c.get_number(rt::PROP::Req) != 0; }

}  // namespace

// sizeof counts the literal's trailing null; minus one drops only that, keeping the embedded zero
// bytes inside the block.
std::string_view kqSelect_replacements() { return {replacement_block, sizeof(replacement_block) - 1}; }

kqSelectReplacements& kqSelect_thread_replacements() { return replacement_queues().get(); }

void kqSelect_thread_start() {
  kqSelectReplacements& own = kqSelect_thread_replacements();
  // A thread that starts once the program body has ended has no texts to copy.
  if (rt::THREAD() == 1 || !rt::thread_exists(1)) return;
  rt::CriticalSection::Guard guard(replacement_lock());
  // Emptied first, so a second call replaces the rows rather than doubling them.
  own.FREE();
  for (const kqSelectReplacement& row : thread_1_replacements().rows()) {
    static_cast<kqSelectReplacement&>(own) = row;
    own.ADD();
  }
}

kqSelect::kqSelect()
    : SELECTEDBG(colours().selected),
      REQUIREDBG(colours().required),
      REQUIREDSELECTEDBG(colours().required_selected),
      REQUIREDDISABLEDBG(colours().required_disabled),
      BOXCOLOR(colours().box),
      BOXCOLORREQUIRED(colours().box_required),
      REPLQ(kqSelect_thread_replacements()),
      INIMGR(std::make_unique<fw::INIClass>()) {
  // Only thread 1 loads the built-in pairs; LOADREPLACEMENTS returns at once when the queue
  // already holds rows, so later windows do not load them again.
  if (rt::THREAD() == 1) LOADREPLACEMENTS(kqSelect_replacements());
  for (const kqSelectType& row : type_table) {
    static_cast<kqSelectType&>(TYPEQ) = row;
    TYPEQ.ADD();
  }
  TYPEQ.SORT(&kqSelectType::TYPE);
}

kqSelect::~kqSelect() = default;

void kqSelect::INIT(std::string_view ini_file) {
  INIMGR->Init(ini_file);
  SETCOLORS(true);
}

void kqSelect::SETCOLORS(bool read) {
  // The shared struct is reset to its defaults; the INI values are fetched into this instance's
  // members only.
  colours() = Colours();
  if (!read || !INIMGR) return;
  INIMGR->Fetch("kqSelect", "SelectedBG", SELECTEDBG);
  INIMGR->Fetch("kqSelect", "RequiredBG", REQUIREDBG);
  INIMGR->Fetch("kqSelect", "RequiredSelectedBG", REQUIREDSELECTEDBG);
  INIMGR->Fetch("kqSelect", "RequiredDisabledBG", REQUIREDDISABLEDBG);
  INIMGR->Fetch("kqSelect", "BoxColor", BOXCOLOR);
  INIMGR->Fetch("kqSelect", "BoxColorRequired", BOXCOLORREQUIRED);
}

void kqSelect::DEBUG(std::string_view a, std::string_view b) {
  if (!DEBUGON) return;
  std::string line = "`" + rt::CLIP(a) + "-" + rt::CLIP(b) + " Records: " + std::to_string(REPLQ.RECORDS()) +
                     " Thread: " + std::to_string(rt::THREAD());
  // Output is capped at 254 characters.
  if (line.size() > 254) line.resize(254);
  OutputDebugStringA(line);
}

void kqSelect::LOADREPLACEMENTS(std::string_view block) {
  if (REPLQ.RECORDS() != 0) return;
  DEBUG("Begin--------------", "AddRepl");
  for (const auto& [source, replacement] : unpack_text_pairs(block)) ADDREPL(source, replacement);
  for (const kqSelectReplacement& row : REPLQ.rows()) DEBUG(row.SOURCE.str() + "-" + row.REPL.str(), "Summary");
  DEBUG("End--------------", "AddRepl");
}

// The first pair of a source wins.
void kqSelect::ADDREPL(std::string_view source, std::string_view replacement) {
  // Pairs whose source or replacement is blank after clipping are dropped. A source already in the
  // master keeps its first replacement, and later pairs for it return from the loop below.
  if (rt::clip_view(source).empty() || rt::clip_view(replacement).empty()) return;
  rt::CriticalSection::Guard guard(replacement_lock());
  kqSelectReplacements& master = thread_1_replacements();
  for (const kqSelectReplacement& row : master.rows())
    if (row.SOURCE == source) return;
  master.SOURCE = source;
  master.REPL = replacement;
  master.ADD();
  DEBUG("Add: " + std::string(source) + "-" + std::string(replacement), "AddRepl");
}

void kqSelect::CLEARREPLACEMENTS() { thread_1_replacements().FREE(); }

void kqSelect::SetAlerts() {
  rt::Window& w = rt::target();
  auto record = [&](int feq, int type) {
    for (const kqSelectType& row : TYPEQ.rows()) {
      if (row.TYPE != type) continue;
      DEFAULTQ.FEQ = feq;
      DEFAULTQ.PROPERTY = row.PROPERTY;
      DEFAULTQ.VALUE = property_of(w, feq, row.PROPERTY);
      DEFAULTQ.ADD();
    }
  };
  // The window itself is recorded under feq 0, then each control in turn.
  record(0, w.type());
  for (const auto& control : w.controls()) record(control->feq(), control->type());
  MARKREQUIRED();
}

void kqSelect::MARKREQUIRED() {
  // Sorted on SOURCE for the keyed GET lookups in REPLACETEXTS.
  REPLQ.SORT(&kqSelectReplacement::SOURCE);
  rt::Window& w = rt::target();
  REPLACETEXTS(0);
  // The count starts at 1 for the window itself, so at most 499 controls are marked and replaced;
  // any later ones keep their colours and texts.
  int steps = 1;
  for (const auto& control : w.controls()) {
    if (++steps > marking_steps) break;
    // Only required controls that take typing are coloured, with the disabled shade when the
    // control is disabled.
    if (typed_into(control->type()) && required(*control))
      set_background(*control, control->disabled() ? REQUIREDDISABLEDBG : REQUIREDBG);
    REPLACETEXTS(control->feq());
  }
}

void kqSelect::REPLACETEXTS(int control) {
  rt::Window& w = rt::target();
  const int type = control == 0 ? w.type() : w[control].type();
  for (const kqSelectType& row : TYPEQ.rows()) {
    if (row.TYPE != type) continue;
    const std::string current(rt::clip_view(property_of(w, control, row.PROPERTY)));
    // Blank texts are never looked up.
    if (current.empty()) continue;
    REPLQ.SOURCE = current;
    if (!REPLQ.GET(&kqSelectReplacement::SOURCE)) continue;
    // A row found with a blank side leaves the property unchanged.
    if (REPLQ.SOURCE.blank() || REPLQ.REPL.blank()) continue;
    set_property(w, control, row.PROPERTY, REPLQ.REPL.str());
    DEBUG("Props", "Found: " + REPLQ.SOURCE.str() + " Replacement: " + REPLQ.REPL.str());
  }
}

void kqSelect::RESTOREDEFAULTS() {
  rt::Window& w = rt::target();
  for (const kqSelectDefault& row : DEFAULTQ.rows())
    if (row.FEQ == 0 || w.find(static_cast<int>(row.FEQ)))
      set_property(w, static_cast<int>(row.FEQ), row.PROPERTY, row.VALUE.str());
}

int kqSelect::TakeEvent() {
  // Only events on a field go on to the selection handling.
  if (rt::FIELD() != 0) TAKESELECTED();
  return fw::Level::Benign;
}

// A control selected again keeps the colour it had before its first selection, so that
// leaving it gives that colour back rather than the selection colour.
void kqSelect::TAKESELECTED() {
  if (rt::event() != rt::EVENT::Selected) return;
  rt::Window& w = rt::target();
  const int field = rt::FIELD();
  rt::Control* control = w.find(field);
  if (!control) return;
  CURRENTFIELD = field;
  // Selecting a different field gives the one left its saved background back and forgets it.
  if (LASTFIELD != 0 && LASTFIELD != field) {
    if (rt::Control* last = w.find(static_cast<int>(LASTFIELD))) set_background(*last, LASTCOLOR);
    LASTFIELD = 0;
    LASTCOLOR = 0;
  }
  if (typed_into(control->type())) {
    if (LASTFIELD != field) LASTCOLOR = background_of(*control);
    LASTFIELD = field;
    // The selection shade depends on whether the control is required.
    set_background(*control, required(*control) ? REQUIREDSELECTEDBG : SELECTEDBG);
  }
  DRAWBOX();
}

// The frame is one unit of the window's measure outside the control on every side.
void kqSelect::DRAWBOX() {
  rt::Window& w = rt::target();
  rt::Control* control = w.find(static_cast<int>(CURRENTFIELD));
  if (!control) return;
  // The previous frame is destroyed before a new one is made, so this kqSelect shows at most one
  // frame.
  if (BOXFEQ != 0 && w.find(static_cast<int>(BOXFEQ))) w.DESTROY(static_cast<int>(BOXFEQ));
  // Made in the control's parent, so its position is measured in the same coordinates as the
  // control's.
  const int box = w.CREATE(rt::CREATE::box, control->parent());
  rt::Control& frame = w[box];
  frame.set(rt::PROP::LineWidth, 2);
  w.UNHIDE(box);
  // For example, a control at 10,20 sized 50 by 12 gets a frame at 9,19 sized 53 by 15.
  frame.set(rt::PROP::Xpos, control->get_number(rt::PROP::Xpos) - 1);
  frame.set(rt::PROP::Ypos, control->get_number(rt::PROP::Ypos) - 1);
  frame.set(rt::PROP::Width, control->get_number(rt::PROP::Width) + 3);
  frame.set(rt::PROP::Height, control->get_number(rt::PROP::Height) + 3);
  frame.set(rt::PROP::Color, required(*control) ? BOXCOLORREQUIRED : BOXCOLOR);
  BOXFEQ = box;
}

}  // namespace lxsm
