// The seven process-wide hook slots, shared by the operations and the system target.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rt/message.h"

namespace rt {

template <class Proc>
struct HookSlot {
  Proc proc = nullptr;
  bool running = false;
  std::vector<Proc> known;  // every procedure once in force, for setting by address

  void install(Proc p) {
    proc = p;
    if (p && std::find(known.begin(), known.end(), p) == known.end()) known.push_back(p);
  }
  std::uintptr_t address() const { return reinterpret_cast<std::uintptr_t>(proc); }
  // Installs the known procedure at that address (0 = none); false when unknown.
  bool install_address(std::uintptr_t a) {
    if (a == 0) {
      proc = nullptr;
      return true;
    }
    for (Proc p : known)
      if (reinterpret_cast<std::uintptr_t>(p) == a) {
        proc = p;
        return true;
      }
    return false;
  }
};

struct HookSlots {
  HookSlot<MessageHookProc> message;
  HookSlot<StopHookProc> stop;
  HookSlot<HaltHookProc> halt;
  HookSlot<ColorDialogHookProc> color;
  HookSlot<FileDialogHookProc> file;
  HookSlot<FontDialogHookProc> font;
  HookSlot<PrinterDialogHookProc> printer;
};

HookSlots& hooks();

}  // namespace rt
