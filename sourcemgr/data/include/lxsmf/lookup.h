// The lookup entry: an entry whose value must be a value of one field of a file (a language code
// of CODES). The entry is checked against the file by key when it is accepted; a value that is
// not there, or the lookup button, opens the window's selection procedure (run by number with
// the select request), whose completed selection is written into the entry; AFTERLOOKUP follows
// every selection made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fw/file_manager.h"
#include "fw/window_manager.h"
#include "rt/use_variable.h"

namespace lxsm {

// A blank entry takes the field of the file's first record (in key order) when the window opens.
inline constexpr std::uint32_t LU_InitField = 0x1;

// What a lookup entry is bound to.
struct KQLUCT {
  fw::WindowManager* window = nullptr;
  rt::UseVariable entry;        // the entry's variable
  fw::FileManager* file = nullptr;
  std::string field;            // the lookup field of the file
  std::string key;              // the key the field is looked up by
  std::uint32_t flags = 0;      // LU_InitField; other bits are kept and have no effect
  int procedure = 0;            // the window's selection procedure, by number
  int entry_control = 0;
  int button = 0;
};

class KQLOOKUPCT : public fw::WindowComponent {
 public:
  void INIT(fw::WindowManager& window, rt::UseVariable entry, fw::FileManager& file,
            std::string_view field, std::string_view key, std::uint32_t flags, int procedure,
            int entry_control, int button);
  // After a selection was written into the entry; the window's override acts on the new value.
  virtual void AFTERLOOKUP() {}
  // Whether the entry's value is a value of the field in the file.
  bool FOUND();

  int TakeEvent() override;

 private:
  void prime_blank_entry();
  void select();
  void show_entry();
  KQLUCT lu_;
};

}  // namespace lxsm
