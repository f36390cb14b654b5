// What record files and text files share: open modes, file-name variables, record types and
// the threads' own buffers.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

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

// A record type as the file classes hold it once its name is erased: its size, and how a
// buffer of it is made and unmade.
struct RecordType {
  std::size_t size;
  void (*construct)(void*);
  void (*destroy)(void*);

  template <class R>
  static RecordType of() {
    static_assert(std::is_standard_layout_v<R> && std::is_trivially_copyable_v<R>,
                  "a record is a packed struct of texts and numbers");
    return {sizeof(R), [](void* p) { new (p) R(); }, [](void* p) { static_cast<R*>(p)->~R(); }};
  }
};

// Record buffers exist once per thread, or once for the whole process.
enum class BufferScope { PerThread, Process };

}  // namespace rt
