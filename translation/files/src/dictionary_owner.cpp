/*
 * Gives the dictionary owner from the INI setting, or the built-in default.
 */
#include "lx/shared_layouts.h"

#include "rt/ini.h"

namespace lx {

namespace {
constexpr std::string_view default_owner = "Kq5Lx!dc";
}

std::string dictionary_owner() {
  // Trailing blanks are clipped, so an all-blank setting counts as unset.
  std::string owner = rt::CLIP(rt::GETINI("KQ Lorvane V5", "DictOwner", {}, {}));
  return owner.empty() ? std::string(default_owner) : owner;
}

}  // namespace lx
