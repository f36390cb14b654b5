// The result buffer that all LXPICCT objects share (process-wide, no lock: calls never overlap
// under the cooperative threads). Every picture and text operation builds its result in this
// 64-character buffer and returns a clipped copy of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lx {

// The width of the shared result buffer: a longer result loses its end.
inline constexpr std::size_t result_buffer_width = 64;

// Puts s into the result buffer, cut to its 64 characters, and returns the buffer without its
// trailing blanks.
std::string cut_to_result_buffer(std::string_view s);

}  // namespace lx
