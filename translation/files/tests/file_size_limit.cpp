/*
 * Lowers RLIMIT_FSIZE's soft limit with SIGXFSZ ignored and restores both on destruction, so a
 * write past the limit fails rather than killing the process. The helper sets the limit only
 * inside a forked child.
 */
#include "file_size_limit.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace lx::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &previous_);
  rlimit cap = previous_;
  cap.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &cap);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previous_handler_);
}

bool holds_under_file_size_limit(std::size_t bytes, const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    const FileSizeLimit limit(bytes);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace lx::test
