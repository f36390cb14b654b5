/*
 * Removes what a killed writer left beside a file. Each folder's names containing ".~" are cached
 * together with the folder's modification time. Those names are matched against the target's name,
 * directly or with a journal suffix cut off, through writer_of_name_beside, which gives their
 * writer. A match is removed with its journals once that writer is gone and no mark holds it.
 */
#include "leftovers.h"

#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "held_files.h"
#include "rt/rename_over.h"

namespace fs = std::filesystem;

namespace rt::leftovers {

namespace {

// The names in a folder that may be leftovers of any file there, as the folder was when read.
struct Candidates {
  fs::file_time_type read_at;
  std::vector<std::string> names;
};

Candidates read_folder(const fs::path& folder, fs::file_time_type changed) {
  Candidates candidates{changed, {}};
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Names without ".~" are dropped here and are not looked at again until the folder is read
    // anew.
    if (name.find(".~") != std::string::npos) candidates.names.push_back(std::move(name));
  }
  return candidates;
}

// The folders read, by their absolute paths.
std::map<fs::path, Candidates>& folders_read() {
  static auto* folders = new std::map<fs::path, Candidates>;
  return *folders;
}

// The file a leftover belongs to (the name without a journal's suffix), with its writer.
std::map<std::string, pid_t> written_beside(const std::vector<std::string>& names, std::string_view target_name) {
  std::map<std::string, pid_t> written;
  for (const std::string& name : names) {
    if (const pid_t pid = writer_of_name_beside(name, target_name)) written[name] = pid;
    for (std::string_view suffix : journal_suffixes) {
      if (const pid_t pid = writer_of_name_beside(name, target_name, suffix)) {
        // A match with a journal suffix, such as "N-wal", maps to "N", so the file it belongs to
        // is removed together with its journals.
        written[name.substr(0, name.size() - suffix.size())] = pid;
      }
    }
  }
  return written;
}

}  // namespace

void remove_journals(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : journal_suffixes) fs::remove(path + suffix, ec);
}

void remove_beside(const std::string& path) {
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);
  // Falls back to the path as given when it cannot be made absolute; normalizing keeps one cache
  // entry per folder.
  full = (ec ? fs::path(path) : full).lexically_normal();
  const fs::path folder = full.parent_path();
  const fs::file_time_type changed = fs::last_write_time(folder, ec);
  // A folder whose time cannot be read is left alone.
  if (ec) return;
  auto [it, first] = folders_read().try_emplace(folder);
  // The folder is read again only when it is new to the cache or its modification time differs.
  if (first || it->second.read_at != changed) it->second = read_folder(folder, changed);
  bool removed = false;
  for (const auto& [name, pid] : written_beside(it->second.names, full.filename().string())) {
    const fs::path file = folder / name;
    if (writer_gone(pid) && !held_files::in_use(file.string())) {
      fs::remove(file, ec);
      remove_journals(file.string());
      removed = true;
    }
  }
  // After a removal the cache entry is dropped, so the next call reads the folder again rather
  // than trusting its modification time.
  if (removed) folders_read().erase(folder);
}

}  // namespace rt::leftovers
