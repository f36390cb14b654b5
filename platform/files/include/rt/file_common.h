// What record files and text files share: open modes, file-name variables and the
// threads' own buffers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

// OPEN modes: access in the low nibble, sharing in the high one (42h = read-write, deny none).
inline constexpr int ReadOnly = 0x00;
inline constexpr int WriteOnly = 0x01;
inline constexpr int ReadWrite = 0x02;
inline constexpr int DenyAll = 0x10;
inline constexpr int DenyWrite = 0x20;
inline constexpr int DenyRead = 0x30;
inline constexpr int DenyNone = 0x40;

// Where a file's name comes from: read each time the file is opened or created.
using NameSource = std::function<std::string()>;

inline NameSource fixed_name(std::string name) {
  return [name = std::move(name)] { return name; };
}
// A name variable (text<N>, ctext<N>, std::string) read at OPEN time.
template <class V>
NameSource name_of(const V& variable) {
  return [&variable] { return std::string(std::string_view(variable)); };
}

// Record buffers exist once per thread, or once for the whole process.
enum class BufferScope { PerThread, Process };

}  // namespace rt
