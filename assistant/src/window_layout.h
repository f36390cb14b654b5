// Key codes the windows alert.
#pragma once

namespace lxta {

inline constexpr int EscKey = 0x1B;

}  // namespace lxta
