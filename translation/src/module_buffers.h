// The buffers that all LXPICCT objects share (process-wide, no lock: calls never overlap
// under the cooperative threads). Every picture and text operation builds its result in the
// 64-character result buffer and returns a clipped copy of it.
#pragma once

#include <string>
#include <string_view>

#include "rt/text.h"

namespace lx::buffers {

rt::text<64>& result();
rt::text<21>& short_date();
rt::text<8>& date_suffix();

// Puts s into the result buffer (cut to its width) and returns the buffer clipped.
std::string deliver(std::string_view s);

}  // namespace lx::buffers
