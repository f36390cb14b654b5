// kqSelect, the window component every window of LxSmP carries: it colours the control that gets
// the focus (another colour for a required one) and draws a frame around it, colours required
// entries while they are not selected, and, when the window opens, replaces a few standard
// captions and pictures by the suite's wording ("&Insert" becomes "&Add"). Its colours are
// process-wide, read from the sector "kqSelect" of its INI file; the replacement pairs are
// built in, kept by thread 1 and copied to every other thread when it starts. Each replacement
// is reported on the program's debug channel (lxsmf/debug_output.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "fw/ini_class.h"
#include "fw/window_manager.h"
#include "rt/queue.h"
#include "rt/text.h"

namespace lxsm {

struct kqSelectType {
  std::uint16_t TYPE = 0;      // a control type
  std::uint16_t PROPERTY = 0;  // a property of controls of that type
};
struct kqSelectDefault {
  long FEQ = 0;
  std::uint16_t PROPERTY = 0;
  rt::ctext<255> VALUE;
};
struct kqSelectReplacement {
  rt::ctext<255> SOURCE;
  rt::ctext<255> REPL;
};
using kqSelectReplacements = rt::Queue<kqSelectReplacement>;

// The colour of a control that keeps the display's own (the runtime's COLOR:None).
inline constexpr long ColorNone = -1;

class kqSelect : public fw::WindowComponent {
 public:
  // Debug output on; the colours are the process-wide ones; REPLQ is this thread's replacement
  // queue, which on thread 1 gets the built-in pairs when it is empty.
  kqSelect();
  ~kqSelect() override;
  kqSelect(const kqSelect&) = delete;
  kqSelect& operator=(const kqSelect&) = delete;

  // The INI file the colours are read from ("lxsmp"), then SETCOLORS(true).
  void INIT(std::string_view ini_file);
  void SETCOLORS(bool read);
  void ADDREPL(std::string_view source, std::string_view replacement);
  void DEBUG(std::string_view a, std::string_view b);

  // The window-component interface.
  void Kill() override {}
  void Reset(bool) override {}
  bool ResetRequired() override { return false; }
  void SetAlerts() override;  // SETALERTS: the values at open recorded, then MARKREQUIRED
  int TakeEvent() override;   // TAKESELECTED for an event of a control; always benign
  void Update() override {}
  void UpdateWindow() override {}

  virtual void LOADREPLACEMENTS(std::string_view block);
  virtual void REPLACETEXTS(int control);
  virtual void CLEARREPLACEMENTS();
  virtual void DRAWBOX();
  virtual void RESTOREDEFAULTS();
  virtual void MARKREQUIRED();
  virtual void TAKESELECTED();

  bool DEBUGON = true;
  long LASTFIELD = 0;
  long LASTCOLOR = 0;
  long CURRENTFIELD = 0;
  long BOXFEQ = 0;
  long& SELECTEDBG;
  long& REQUIREDBG;
  long& REQUIREDSELECTEDBG;
  long& REQUIREDDISABLEDBG;
  long& BOXCOLOR;
  long& BOXCOLORREQUIRED;
  rt::Queue<kqSelectType> TYPEQ;
  kqSelectReplacements& REPLQ;
  rt::Queue<kqSelectDefault> DEFAULTQ;
  std::unique_ptr<fw::INIClass> INIMGR;
};

// The built-in replacement pairs: a ushort count, then each source and replacement as a byte of
// length and the text.
std::string_view kqSelect_replacements();
// This thread's replacement queue; a new thread's is filled from thread 1's, under the lock.
kqSelectReplacements& kqSelect_thread_replacements();
// Sets up the calling thread's replacement queue (LxSmP does it for every thread it sees start).
void kqSelect_thread_start();

}  // namespace lxsm
