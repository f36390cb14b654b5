// A control's USE variable: any variable of the program (a global, a field of a
// record buffer or of a queue buffer, an element of an array), reached through a
// reference and read and written as text, as the runtime moves values between
// variables and controls.
#pragma once

#include <concepts>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "rt/number_text.h"

namespace rt {

namespace use_detail {
template <class T>
concept TextLike = requires(T t, std::string_view s) {
  t.assign(s);
  { t.str() } -> std::convertible_to<std::string>;
};
}  // namespace use_detail

// Any variable a control can use, as text.
template <class T>
std::string as_text(const T& var) {
  if constexpr (std::is_same_v<T, std::string>) {
    return var;
  } else if constexpr (use_detail::TextLike<T>) {
    return var.str();
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(var);
  } else {
    static_assert(std::is_floating_point_v<T>, "a value of an unsupported type");
    return text_from_number(var);
  }
}

class UseVariable {
 public:
  UseVariable() = default;

  template <class T>
  explicit UseVariable(T& var) {
    read_ = [&var] { return as_text(var); };
    if constexpr (std::is_same_v<T, std::string> || use_detail::TextLike<T>) {
      write_ = [&var](std::string_view s) { var.assign(s); };
    } else if constexpr (std::is_integral_v<T>) {
      write_ = [&var](std::string_view s) { var = integer_from_text<T>(s); };
    } else {
      write_ = [&var](std::string_view s) { var = clamped<T>(number_from_text(s)); };
    }
  }

  // A variable reached through its own reading and writing, such as a number in a packed record
  // buffer, which no reference can bind.
  UseVariable(std::function<std::string()> read, std::function<void(std::string_view)> write)
      : read_(std::move(read)), write_(std::move(write)) {}

  bool bound() const { return static_cast<bool>(read_); }
  std::string read() const { return read_ ? read_() : std::string(); }
  void write(std::string_view value) const {
    if (write_) write_(value);
  }

 private:
  std::function<std::string()> read_;
  std::function<void(std::string_view)> write_;
};

// USE(var): the attribute that binds a control to a variable.
template <class T>
UseVariable USE(T& var) {
  return UseVariable(var);
}

// USE of a whole number in a packed record buffer, which no reference can bind: the buffer is
// found by `record` each time (a per-thread buffer) and the field read and written in place.
template <class Record, class T>
  requires std::is_integral_v<T>
UseVariable USE(Record& (*record)(), T Record::*field) {
  // Copied byte by byte: the field need not be aligned for T.
  return UseVariable(
      [record, field] {
        T value;
        std::memcpy(&value, &(record().*field), sizeof(T));
        return as_text(value);
      },
      [record, field](std::string_view s) {
        const T value = integer_from_text<T>(s);
        std::memcpy(&(record().*field), &value, sizeof(T));
      });
}

}  // namespace rt
