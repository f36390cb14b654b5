// A full disk for a test: a child process whose files cannot grow beyond a limit.
#pragma once

#include <cstddef>
#include <functional>

namespace lx::test {

// Runs body in a child process whose files cannot grow beyond `bytes` (SIGXFSZ ignored there,
// so a write that would pass the limit fails as on a full disk). True when the child ran to its
// end and body returned true.
bool holds_under_file_size_limit(std::size_t bytes, const std::function<bool()>& body);

}  // namespace lx::test
