// A full disk for a test: a limit on the size of the files the process writes, with the signal
// the limit raises ignored, so that a write that would pass the limit fails as on a full disk.
#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <functional>

namespace lx::test {

// The limit in force while this lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previous_handler_)(int) = nullptr;
};

// Runs body in a child process under the limit. True when the child ran to its end and body
// returned true.
bool holds_under_file_size_limit(std::size_t bytes, const std::function<bool()>& body);

}  // namespace lx::test
