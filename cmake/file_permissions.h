// For tests of files a user may not write: the tests run as root, whom a file's or folder's
// permissions do not stop. These helpers take that override away from a child process.
#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <iostream>

namespace lorvane_test {

// From now on the process, and every program it starts, is held to file permissions: the
// capabilities to override them are dropped (a process without them loses nothing).
inline void drop_file_override() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  syscall(SYS_capget, &header, data);
  for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    const unsigned bit = 1u << (capability % 32);
    data[capability / 32].effective &= ~bit;
    data[capability / 32].permitted &= ~bit;
    data[capability / 32].inheritable &= ~bit;
  }
  syscall(SYS_capset, &header, data);
}

// Runs body (returning an int) in a child process held to file permissions; gives the child's
// exit status, or -1 when it did not exit. An exception out of body is written to standard error
// and gives 125.
template <class Body>
int as_ordinary_user(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    drop_file_override();
    try {
      _exit(body());
    } catch (const std::exception& e) {
      std::cerr << "exception in the child process: " << e.what() << std::endl;
    } catch (...) {
      std::cerr << "exception in the child process" << std::endl;
    }
    _exit(125);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lorvane_test
