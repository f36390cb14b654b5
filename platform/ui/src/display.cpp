/*
 * Keeps one current Display for the process, made on the first call to display(). LORVANE_DISPLAY
 * may force "headless" or name a registered factory; otherwise the first available factory is
 * used, and failing that the headless display. set_display swaps in another and hands back the old
 * one.
 */
#include "rt/display.h"

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "rt/headless_display.h"

namespace rt {

namespace {

std::map<std::string, DisplayFactory>& factories() {
  static std::map<std::string, DisplayFactory> registered;
  return registered;
}

std::unique_ptr<Display>& current() {
  static std::unique_ptr<Display> d;
  return d;
}

std::unique_ptr<Display> choose_display() {
  const char* forced = std::getenv("LORVANE_DISPLAY");
  const std::string name = forced ? forced : "";
  if (name == "headless") return HeadlessDisplay::from_environment();
  if (!name.empty()) {
    const auto it = factories().find(name);
    // A name that is set but unknown is an error, not a quiet fallback to another display.
    if (it == factories().end()) throw std::runtime_error("LORVANE_DISPLAY names an unknown display: " + name);
    return it->second.make();
  }
  // The map runs in name order, so the alphabetically first available factory wins. A factory with
  // no availability test is never picked here, only by name.
  for (auto& [display_name, factory] : factories())
    if (factory.available && factory.available()) return factory.make();
  return HeadlessDisplay::from_environment();
}

}  // namespace

Display& display() {
  if (!current()) current() = choose_display();
  return *current();
}

std::unique_ptr<Display> set_display(std::unique_ptr<Display> d) {
  std::unique_ptr<Display> previous = std::move(current());
  current() = std::move(d);
  return previous;
}

bool Display::choose_printer(const PrinterRequest& request) {
  std::optional<PrinterChoice> chosen = ask_printer(request, printer_choice_);
  // A cancelled dialog leaves the remembered choice as it was.
  if (!chosen) return false;
  printer_choice_ = std::move(*chosen);
  return true;
}

std::optional<TextSelection> Display::text_selection(const Window&, int) const { return std::nullopt; }

void Display::text_edited(Window&, int, std::size_t) {}

void Display::control_selected(Window&, int) {}

void register_display(std::string name, DisplayFactory factory) { factories()[std::move(name)] = std::move(factory); }

}  // namespace rt
