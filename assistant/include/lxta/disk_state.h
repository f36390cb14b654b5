// What a file is on disk: which file (device and inode), its size and the time it last changed.
// A save compares it with what it was when this program last read or wrote the file, so that the
// changes another program saved meanwhile are not replaced unasked.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lxta {

struct DiskState {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t changed_ns = 0;

  bool operator==(const DiskState&) const = default;
};

// The state of the record file a name gives, found as the file driver finds it (".tps" added to
// a name without an extension, letters in any case); none when there is no such file.
std::optional<DiskState> disk_state(std::string_view name);

}  // namespace lxta
