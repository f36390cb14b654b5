#include "leftovers.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "held_files.h"
#include "rt/rename_over.h"

namespace fs = std::filesystem;

namespace rt::leftovers {

namespace {

// The names in a folder that may be leftovers of any file there.
using Candidates = std::vector<std::string>;

Candidates read_folder(const fs::path& folder) {
  Candidates names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.find(".~") != std::string::npos) names.push_back(std::move(name));
  }
  return names;
}

// The folders read once, with the candidates not yet removed.
std::map<fs::path, Candidates>& read_once() {
  static std::map<fs::path, Candidates> folders;
  return folders;
}

bool process_gone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

// The file a leftover belongs to (the name without a journal's suffix), with its writer.
std::map<std::string, pid_t> written_beside(const Candidates& names, std::string_view target_name) {
  std::map<std::string, pid_t> written;
  for (const std::string& name : names) {
    if (const pid_t pid = writer_of_name_beside(name, target_name)) written[name] = pid;
    for (std::string_view suffix : journal_suffixes) {
      if (const pid_t pid = writer_of_name_beside(name, target_name, suffix)) {
        written[name.substr(0, name.size() - suffix.size())] = pid;
      }
    }
  }
  return written;
}

void remove_with_journals(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  for (const char* suffix : journal_suffixes) fs::remove(file.string() + suffix, ec);
}

// Removes the leftovers of the file at `path` among the names; gives the names that remain.
Candidates remove_among(const Candidates& names, const fs::path& path) {
  const fs::path folder = path.parent_path();
  for (const auto& [name, pid] : written_beside(names, path.filename().string())) {
    const fs::path file = folder / name;
    if (process_gone(pid) && !held_files::in_use(file.string())) remove_with_journals(file);
  }
  Candidates left;
  std::error_code ec;
  for (const std::string& name : names) {
    if (fs::exists(folder / name, ec)) left.push_back(name);
  }
  return left;
}

fs::path absolute(const std::string& path) {
  std::error_code ec;
  const fs::path full = fs::absolute(path, ec);
  return (ec ? fs::path(path) : full).lexically_normal();
}

}  // namespace

void remove_beside(const std::string& path) {
  const fs::path full = absolute(path);
  Candidates left = remove_among(read_folder(full.parent_path()), full);
  if (auto it = read_once().find(full.parent_path()); it != read_once().end()) it->second = std::move(left);
}

void remove_beside_once(const std::string& path) {
  const fs::path full = absolute(path);
  auto [it, first] = read_once().try_emplace(full.parent_path());
  if (first) it->second = read_folder(full.parent_path());
  if (!it->second.empty()) it->second = remove_among(it->second, full);
}

}  // namespace rt::leftovers
