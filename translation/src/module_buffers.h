// The result buffer that all LXPICCT objects share (process-wide, no lock: calls never overlap
// under the cooperative threads). Every picture and text operation builds its result in this
// 64-character buffer and returns a clipped copy of it.
#pragma once

#include <string>
#include <string_view>

namespace lx::buffers {

// Puts s into the result buffer (cut to its width) and returns the buffer clipped.
std::string deliver(std::string_view s);

}  // namespace lx::buffers
