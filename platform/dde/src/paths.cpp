#include <unistd.h>

#include <cstdlib>

#include "rt/dde.h"

namespace rt::dde {

std::filesystem::path service_dir() {
  if (const char* dir = std::getenv("LORVANE_DDE_DIR"); dir && *dir) return dir;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    return std::filesystem::path(runtime) / "lorvane-dde";
  return "/tmp/lorvane-dde-" + std::to_string(::getuid());
}

std::filesystem::path socket_path(std::string_view service) {
  if (service.empty() || service == "." || service == ".." ||
      service.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
    return {};
  std::string name(service);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return service_dir() / name;
}

std::string escape_field(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (char c : field) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

std::string unescape_field(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      const char next = field[++i];
      out += next == 'n' ? '\n' : next;
    } else {
      out += field[i];
    }
  }
  return out;
}

}  // namespace rt::dde
