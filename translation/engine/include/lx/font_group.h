// A font group: the font a translated application applies to its windows or its reports, for
// instance for a language with another character set. A blank or 0 field keeps the control's own.
#pragma once

#include <cstdint>

#include "rt/text.h"

namespace lx {

struct FontGroup {
  std::uint8_t FLAG = 0;  // 1 = apply this group
  rt::text<120> TYPEFACE;
  std::uint8_t SIZE = 0;
  std::int32_t COLOR = 0;
  std::uint32_t STYLE = 0;
  std::int32_t CHARSET = 0;
};

// Selector of the font operations.
namespace FONTGROUP {
inline constexpr std::uint8_t Window = 0;
inline constexpr std::uint8_t Report = 1;
inline constexpr std::uint8_t Both = 2;
}  // namespace FONTGROUP

}  // namespace lx
