/*
 * Builds a table of ControlKind flags at compile time, indexed by control type number from 0
 * through CREATE::tab, and answers lookups from it.
 */
#include "rt/control_kinds.h"

#include <array>

#include "rt/ui_equates.h"

namespace rt {

namespace {

constexpr int type_count = CREATE::tab + 1;

constexpr std::array<ControlKind, type_count> kinds() {
  std::array<ControlKind, type_count> k{};
  for (int bar : {CREATE::menubar, CREATE::toolbar}) k[bar].bar = true;
  for (int typed : {CREATE::entry, CREATE::spin, CREATE::text, CREATE::combo, CREATE::dropcombo}) {
    k[typed].typed = true;
    k[typed].pictured = true;
    k[typed].input = true;
  }
  k[CREATE::sstring].pictured = true;
  for (int input : {CREATE::check, CREATE::option, CREATE::droplist}) k[input].input = true;
  for (int grower : {CREATE::list, CREATE::sheet, CREATE::text}) k[grower].grows = true;
  // Spin is typed, pictured and input but not edits_text, so the clipboard commands leave it
  // alone.
  for (int edited : {CREATE::entry, CREATE::text, CREATE::combo, CREATE::dropcombo}) k[edited].edits_text = true;
  return k;
}

constexpr std::array<ControlKind, type_count> table = kinds();

}  // namespace

// Any type outside the table, negative or past CREATE::tab, gets a default ControlKind instead of
// a read out of bounds.
const ControlKind& control_kind(int type) {
  static constexpr ControlKind none{};
  return type >= 0 && type < type_count ? table[type] : none;
}

}  // namespace rt
