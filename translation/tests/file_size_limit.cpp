/*
 * Forks a child that ignores SIGXFSZ, lowers its soft file-size limit and exits with the body's
 * result. The parent reports success only on a normal exit with status zero.
 */
#include "file_size_limit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace lx::test {

bool holds_under_file_size_limit(std::size_t bytes, const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit cap{};
    getrlimit(RLIMIT_FSIZE, &cap);
    cap.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace lx::test
