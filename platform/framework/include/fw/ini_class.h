// The framework's INI object: values of one INI file, and the saved position
// and size of windows under their procedure's section.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "rt/thread.h"
#include "rt/use_variable.h"
#include "rt/window.h"

namespace fw {

class INIClass {
 public:
  // A bare name ("lxta.INI", or "lxsmp" which gets ".INI") lives beside WIN.INI. What writers of
  // the file that are gone left beside it is removed (rt::remove_left_beside).
  virtual void Init(std::string_view file_name);
  virtual void Kill();
  virtual ~INIClass() = default;

  const std::string& FileName() const { return file_; }

  // The value, or the default when the key is absent (a present empty key gives "").
  virtual std::string Fetch(std::string_view section, std::string_view key, std::string_view def = {});
  // Empty when the key is absent.
  virtual std::optional<std::string> TryFetch(std::string_view section, std::string_view key);
  // Reads into a variable, its current value being the default; numbers as decimal text.
  template <class T>
    requires(!std::is_const_v<T> && !std::is_array_v<T>)
  void Fetch(std::string_view section, std::string_view key, T& variable) {
    const rt::UseVariable var(variable);
    var.write(Fetch(section, key, var.read()));
  }
  virtual bool Update(std::string_view section, std::string_view key, std::string_view value);
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
  bool Update(std::string_view section, std::string_view key, const T& value) {
    return Update(section, key, std::string_view(rt::as_text(value)));
  }
  // Values are written as they are updated; nothing is held back.
  virtual void Update() {}

  // Window position and size under the procedure's section: restores what
  // was saved (nothing when never saved); saves the current ones.
  virtual void Fetch(std::string_view procedure, rt::Window& window);
  virtual void Update(std::string_view procedure, rt::Window& window);

 private:
  rt::CriticalSection section_{"INI object"};
  std::string file_;
};

}  // namespace fw
