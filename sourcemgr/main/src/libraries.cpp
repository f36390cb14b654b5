/*
 * Loads LxSmB with dlopen from the folder that holds LxSmF, then looks up its three export tables
 * by symbol name. find and procedure search those tables in the order LxSmB, LxSmP, LxSmU, so the
 * first table holding a name wins.
 */
#include "lxsm/libraries.h"

#include <dlfcn.h>

#include <filesystem>

#include "lxsmf/data_library.h"
#include "lxsmf/library_frame.h"

namespace lxsm::program {

std::string library_folder() {
  Dl_info info{};
  // dladdr on LXSMF::INIT gives the file LxSmF was loaded from; "." is used when that cannot be
  // found.
  if (dladdr(reinterpret_cast<void*>(&LXSMF::INIT), &info) == 0 || !info.dli_fname) return ".";
  return std::filesystem::path(info.dli_fname).parent_path().string();
}

bool Libraries::load() {
  if (loaded()) return true;
  const std::string path = library_folder() + "/liblxsmb.so";
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    error_ = reason ? reason : path;
    return false;
  }
  for (const char* symbol : {lxsmb_table_symbol, lxsmp_table_symbol, lxsmu_table_symbol}) {
    const auto* table = static_cast<const ExportTable*>(dlsym(handle_, symbol));
    if (!table) {
      error_ = std::string("no table ") + symbol + " in " + path;
      // A missing table leaves nothing half loaded: unload closes the handle and drops the tables
      // already found.
      unload();
      return false;
    }
    tables_.push_back(table);
  }
  return true;
}

void Libraries::unload() {
  tables_.clear();
  if (!handle_) return;
  const Unloading unloading;
  dlclose(handle_);
  handle_ = nullptr;
}

const Export* Libraries::find(std::string_view name) const {
  for (const ExportTable* table : tables_)
    if (const Export* e = table->find(name)) return e;
  return nullptr;
}

}  // namespace lxsm::program
