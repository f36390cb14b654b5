// The runtime's INI access. Sections and keys match whatever their letter case.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// The value of key in section, or def when the key is absent (a present empty key gives "").
// file: see ini_path() in rt/paths.h; empty means WIN.INI.
std::string GETINI(std::string_view section, std::string_view key, std::string_view def = {},
                   std::string_view file = {});

// Writes key=value: creates the file and section when missing, replaces an existing key in
// place and appends a new one at the end of its section; the rest of the file is kept. The file
// is replaced only once the new one is complete. Returns false when it could not be written.
bool PUTINI(std::string_view section, std::string_view key, std::string_view value,
            std::string_view file = {});

struct IniEntry {
  std::string_view key;
  std::string_view value;
};

// Writes several keys of one section as PUTINI writes each, in one replacement of the file: all
// of them, or none when one cannot be written (false, the file unchanged).
bool put_ini_entries(std::string_view section, std::span<const IniEntry> entries, std::string_view file = {});

// PUTINI for a log overwritten at every step of long work: the file holds what PUTINI makes of
// it, written over its old bytes in place, without waiting for the disk. A log needs no crash
// safety, and waiting for the disk at every step would cost more than the work logged.
bool put_ini_log(std::string_view section, std::string_view key, std::string_view value,
                 std::string_view file = {});

// Where PUTINI writes a present key's value in a file's bytes: from the value's first byte to
// the end of its line (line end excluded). For a writer that keeps a value of one width current
// in place, cheaply, between PUTINIs.
struct IniValuePlace {
  std::size_t begin = 0;
  std::size_t end = 0;
};
std::optional<IniValuePlace> ini_value_place(std::string_view file_bytes, std::string_view section,
                                             std::string_view key);

}  // namespace rt
