#include "lxsmf/data_library.h"

#include <unistd.h>

#include <filesystem>

#include "lxsmf/files.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm {

namespace {

struct DataLibrary {
  lx::KQTYPPICERRORCLASS own_errors;
  fw::ErrorStatusClass status;
  lx::KQTYPPICERRORCLASS* errors = nullptr;
  fw::INIClass* ini = nullptr;
  bool initialised = false;
  bool killed = false;
  bool pointer_tags_shut_down = false;
  bool position_tags_shut_down = false;
};

// Made when the library loads, so that it outlives the libraries that call it at their detach.
DataLibrary data_library;

DataLibrary& library() { return data_library; }

// Closes the calling thread's handle of a tag file and removes the file.
void remove_tag_file(fw::RelationManager& manager, rt::RecordFile& file) {
  while (manager.Me().UseCount() > 0) manager.Close();
  rt::REMOVE(file);
}

}  // namespace

namespace LXSMF {

void INIT(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini) {
  DataLibrary& data = library();
  if (data.initialised) return;
  data.initialised = true;
  if (errors) data.errors = errors;
  if (ini) data.ini = ini;
}

void KILL() { library().killed = true; }

lx::KQTYPPICERRORCLASS& errors() {
  DataLibrary& data = library();
  if (data.errors) return *data.errors;
  data.own_errors.Init(&data.status);
  data.errors = &data.own_errors;
  return data.own_errors;
}

fw::INIClass* ini() { return library().ini; }

}  // namespace LXSMF

namespace SHUTDOWNTAG {

void PTRM() {
  DataLibrary& data = library();
  if (data.pointer_tags_shut_down) return;
  data.pointer_tags_shut_down = true;
  remove_tag_file(Relate::TAGFILE_(), TAGFILE_);
  remove_tag_file(Relate::TAGSET_(), TAGSET_);
}

void POSM() {
  DataLibrary& data = library();
  if (data.position_tags_shut_down) return;
  data.position_tags_shut_down = true;
  remove_tag_file(Relate::TAGFILEPOS_(), TAGFILEPOS_);
  std::error_code ignored;
  std::filesystem::remove(tag_folder(), ignored);  // once it is empty
}

}  // namespace SHUTDOWNTAG

// In the user's own folder (that of WIN.INI), so that no other user can prepare it.
std::string tag_folder() {
  const std::filesystem::path folder =
      std::filesystem::path(rt::native_path(rt::windows_directory())) / ("lxsm-tags-" + std::to_string(getpid()));
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder.string();
}

std::string VARNISK_VERSION() { return "Varnisk controls 1.0"; }
std::string ORLENTH_VERSION() { return "Orlenth controls 1.0"; }

}  // namespace lxsm
