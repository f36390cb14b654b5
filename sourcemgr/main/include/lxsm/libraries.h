// How the main program loads the source manager's libraries: LxSmB from the folder of LxSmF
// (which loads LxSmP and LxSmU; their process-attach steps run then), and the three tables of
// exports found in it by name. Unloading LxSmB runs the libraries' detach steps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lxsmf/exports.h"

namespace lxsm::program {

// The folder that holds LxSmF, and the other libraries beside it.
std::string library_folder();

class Libraries {
 public:
  Libraries() = default;
  ~Libraries() { unload(); }
  Libraries(const Libraries&) = delete;
  Libraries& operator=(const Libraries&) = delete;

  // Loads LxSmB; false, with the reason in error(), when it or one of its tables is missing.
  bool load();
  void unload();
  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }

  // The export of that name in LxSmB, LxSmP or LxSmU; null when none has it.
  const Export* find(std::string_view name) const;
  // The same as a procedure of type F; null when absent or of another type.
  template <class F>
  F* procedure(std::string_view name) const {
    for (const ExportTable* table : tables_)
      if (F* p = table->procedure<F>(name)) return p;
    return nullptr;
  }
  // Calls the export of that name when it is a procedure without arguments; nothing otherwise.
  void call(std::string_view name) const {
    if (auto* p = procedure<void()>(name)) p();
  }

 private:
  void* handle_ = nullptr;
  std::vector<const ExportTable*> tables_;
  std::string error_;
};

}  // namespace lxsm::program
