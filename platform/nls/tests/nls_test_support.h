// Helpers shared by the tests of this module.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/nls.h"

namespace nls_test {

// A text of the ANSI code page built from code points (tests keep sources free of UTF-8 bytes).
inline std::string ansi(std::u32string_view text, int code_page = 1252) {
  std::string out;
  for (char32_t c : text) out += rt::ansi_char(c, code_page);
  return out;
}

// A value read the way the suite reads one: size query, then the read.
inline std::string locale_value(rt::nls::LCID lcid, rt::nls::LCTYPE lctype) {
  const int size = rt::nls::GetLocaleInfoA(lcid, lctype, nullptr, 0);
  if (size == 0) return "<error " + std::to_string(rt::nls::GetLastError()) + ">";
  std::string value(size, '\0');
  rt::nls::GetLocaleInfoA(lcid, lctype, value.data(), size);
  value.resize(size - 1);
  return value;
}

// The locale's own ANSI code page (LOCALE_IDEFAULTANSICODEPAGE).
inline int code_page_of(rt::nls::LCID lcid) {
  return std::stoi(locale_value(lcid, rt::nls::LOCALE_IDEFAULTANSICODEPAGE));
}

// The LCIDs EnumSystemLocalesA lists with these flags.
inline std::vector<rt::nls::LCID> locale_ids(rt::nls::DWORD flags) {
  std::vector<rt::nls::LCID> lcids;
  rt::nls::EnumSystemLocalesA(
      [&](const char* s) {
        lcids.push_back(std::stoul(s, nullptr, 16));
        return true;
      },
      flags);
  return lcids;
}

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
 public:
  void set(const char* name, const char* value) {
    remember(name);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  void remember(const char* name) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace nls_test
