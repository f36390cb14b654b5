/*
 * Keeps the properties of the SYSTEM target. Hook properties go to slots in one shared HookSlots;
 * every other property is text in a map keyed by property and index. Reading a hook gives its
 * slot's address as decimal text. Setting a hook parses the text as an address and installs it,
 * and throws when the text is not a whole number or the slot refuses it. The numeric getter and
 * setter convert through text.
 */
#include "rt/system_target.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>

#include "rt/number_text.h"
#include "rt/ui_equates.h"
#include "src/hook_slots.h"

namespace rt {

SystemTarget SYSTEM;

HookSlots& hooks() {
  static HookSlots slots;
  return slots;
}

namespace {

std::map<std::pair<int, int>, std::string>& system_properties() {
  static std::map<std::pair<int, int>, std::string> props;
  return props;
}

// Runs f on the hook slot of a hook property; false when prop is not one.
template <class F>
bool with_hook_slot(int prop, F f) {
  HookSlots& h = hooks();
  switch (prop) {
    case PROP::MessageHook: f(h.message); return true;
    case PROP::StopHook: f(h.stop); return true;
    case PROP::HaltHook: f(h.halt); return true;
    case PROP::ColorDialogHook: f(h.color); return true;
    case PROP::FileDialogHook: f(h.file); return true;
    case PROP::FontDialogHook: f(h.font); return true;
    case PROP::PrinterDialogHook: f(h.printer); return true;
    default: return false;
  }
}

}  // namespace

std::string SystemTarget::get(int prop, int index) const {
  std::string value;
  // A hook property ignores index: every index reads the same slot.
  if (with_hook_slot(prop, [&](auto& slot) { value = std::to_string(slot.address()); })) return value;
  const auto it = system_properties().find({prop, index});
  return it == system_properties().end() ? std::string() : it->second;
}

long SystemTarget::get_number(int prop, int index) const {
  return integer_from_text<long>(get(prop, index));
}

void SystemTarget::set(int prop, std::string_view value, int index) {
  bool accepted = true;
  const bool is_hook = with_hook_slot(prop, [&](auto& slot) {
    std::uintptr_t address = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), address);
    // The whole text must be digits: "12x" stops parsing at 'x' and is refused, and "" is refused
    // outright.
    const bool numeric = !value.empty() && ec == std::errc() && end == value.data() + value.size();
    accepted = numeric && slot.install_address(address);
  });
  if (is_hook) {
    if (!accepted) throw std::invalid_argument("not a hook procedure: " + std::string(value));
    return;
  }
  // Non-hook values are stored unchecked, replacing any earlier value at that property and index.
  system_properties()[{prop, index}] = std::string(value);
}

void SystemTarget::set(int prop, long value, int index) { set(prop, std::to_string(value), index); }

}  // namespace rt
