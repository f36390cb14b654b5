#include "fw/ini_class.h"

#include <algorithm>

#include "rt/ini.h"
#include "rt/number_text.h"
#include "rt/paths.h"
#include "rt/rename_over.h"

namespace fw {

namespace {
constexpr const char* kPositionKeys[] = {"XPos", "YPos", "Width", "Height"};
constexpr int kPositionProps[] = {rt::PROP::Xpos, rt::PROP::Ypos, rt::PROP::Width, rt::PROP::Height};
// A value GETINI cannot give back for a present key: tells an absent key from an empty one.
constexpr std::string_view kAbsent{"\x01" "absent" "\x01"};
}  // namespace

void INIClass::Init(std::string_view file_name) {
  rt::CriticalSection::Guard guard(section_);
  file_ = std::string(file_name);
  if (file_.find('.') == std::string::npos) file_ += ".INI";
  // A program's start: a write of the file that was cut short by a kill left its new file beside it.
  rt::remove_left_beside(rt::ini_path(file_));
}

void INIClass::Kill() {
  rt::CriticalSection::Guard guard(section_);
  file_.clear();
}

std::string INIClass::Fetch(std::string_view section, std::string_view key, std::string_view def) {
  rt::CriticalSection::Guard guard(section_);
  return rt::GETINI(section, key, def, file_);
}

std::optional<std::string> INIClass::TryFetch(std::string_view section, std::string_view key) {
  rt::CriticalSection::Guard guard(section_);
  std::string value = rt::GETINI(section, key, kAbsent, file_);
  if (value == kAbsent) return std::nullopt;
  return value;
}

bool INIClass::Update(std::string_view section, std::string_view key, std::string_view value) {
  rt::CriticalSection::Guard guard(section_);
  return rt::PUTINI(section, key, value, file_);
}

void INIClass::Fetch(std::string_view procedure, rt::Window& window) {
  rt::CriticalSection::Guard guard(section_);
  for (int i = 0; i < 4; ++i) {
    const std::optional<std::string> value = TryFetch(procedure, kPositionKeys[i]);
    if (!value || value->empty()) continue;
    // A number no window coordinate holds is not a place the window was: it keeps its own.
    const double number = rt::number_from_text(*value);
    if (!rt::fits<int>(number)) continue;
    // A size stored before the window needed more opens at the smallest size it allows.
    long kept = static_cast<long>(number);
    if (kPositionProps[i] == rt::PROP::Width) kept = std::max(kept, window.get_number(rt::PROP::MinWidth));
    if (kPositionProps[i] == rt::PROP::Height) kept = std::max(kept, window.get_number(rt::PROP::MinHeight));
    window.set(kPositionProps[i], kept);
  }
}

void INIClass::Update(std::string_view procedure, rt::Window& window) {
  rt::CriticalSection::Guard guard(section_);
  for (int i = 0; i < 4; ++i) Update(procedure, kPositionKeys[i], std::to_string(window.get_number(kPositionProps[i])));
}

}  // namespace fw
