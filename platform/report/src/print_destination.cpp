/*
 * Sends a finished PDF where the printer choice says: to a named file through
 * write_beside_and_rename, or to the print spooler through lp with a temporary file. Each path
 * returns an empty string on success. On failure it sets the runtime's error code and file through
 * set_error and returns a sentence for the user. send_document clears the error first, so a
 * success leaves none behind.
 */
#include "src/print_destination.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "rt/errors.h"
#include "rt/paths.h"

extern char** environ;

namespace rt {

namespace {

std::string failed(int code, std::string_view file, std::string_view sentence) {
  set_error(code, file);
  return std::string(sentence);
}

std::string to_file(std::string_view pdf, const std::string& name) {
  // errno is cleared first, so a failure that sets no errno is reported as a file-system error
  // rather than with a stale code.
  errno = 0;
  if (write_beside_and_rename(native_path(name), pdf)) return {};
  const int code = errno != 0 ? error_of_errno(errno) : err::FileSystem;
  return failed(code, name, "The PDF file " + name + " could not be written: " + std::string(error_text(code)));
}

// The document in a file of its own for the spooler, removed when it goes.
class SpoolFile {
 public:
  explicit SpoolFile(std::string_view pdf) {
    const char* tmp = std::getenv("TMPDIR");
    path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/lorvane-print-XXXXXX.pdf";
    // The last 4 characters, .pdf, are kept; only the six X's are replaced.
    const int fd = ::mkstemps(path_.data(), 4);
    if (fd < 0) {
      error_ = errno;
      path_.clear();
      return;
    }
    // A partial write continues from where it stopped and an interrupted write is retried; any
    // other error ends the loop.
    for (std::size_t done = 0; done < pdf.size() && error_ == 0;) {
      const ssize_t n = ::write(fd, pdf.data() + done, pdf.size() - done);
      if (n < 0 && errno != EINTR) error_ = errno;
      if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && error_ == 0) error_ = errno;
  }
  ~SpoolFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;

  const std::string& path() const { return path_; }
  int error() const { return error_; }

 private:
  std::string path_;
  int error_ = 0;
};

struct Finished {
  bool started = false;
  int status = 0;
  std::string errors;  // what the program wrote to standard error
};

// Runs a program found in PATH with these arguments, no shell, and waits for it.
Finished run_program(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int err[2];
  // Both pipe ends close at exec. The child's standard error is a dup2 copy of the write end, and
  // that copy carries no close-on-exec flag.
  if (::pipe2(err, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  pid_t pid = 0;
  Finished out;
  out.started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(err[1]);
  while (out.started) {
    char buffer[512];
    const ssize_t n = ::read(err[0], buffer, sizeof buffer);
    if (n > 0) {
      out.errors.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(err[0]);
  // waitpid is retried only when a signal interrupted it.
  while (out.started && ::waitpid(pid, &out.status, 0) < 0 && errno == EINTR) {
  }
  return out;
}

std::string first_line(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return {};
  // With no line break, find_first_of gives npos, and substr then takes the rest of the text.
  return text.substr(start, text.find_first_of("\r\n", start) - start);
}

std::string to_spooler(std::string_view pdf, const std::string& queue, std::string_view title) {
  // This name goes into the error: the queue, or lp for the default destination.
  const std::string where = queue.empty() ? "lp" : queue;
  const SpoolFile file(pdf);
  if (file.error() != 0)
    return failed(error_of_errno(file.error()), file.path(), "The document could not be written for the print spooler.");
  std::vector<std::string> args{"lp"};
  if (!queue.empty()) args.insert(args.end(), {"-d", queue});
  if (!title.empty()) args.insert(args.end(), {"-t", std::string(title)});
  args.push_back(file.path());
  const Finished lp = run_program(args);
  if (!lp.started)
    return failed(err::NoFile, "lp", "The print spooler's lp command could not be started; is it installed?");
  // A program killed by a signal, or one exiting with a nonzero status, counts as a refusal.
  if (!WIFEXITED(lp.status) || WEXITSTATUS(lp.status) != 0) {
    const std::string why = first_line(lp.errors);
    return failed(err::FileSystem, where, "The print spooler refused the document" + (why.empty() ? "." : ": " + why));
  }
  return {};
}

}  // namespace

std::string send_document(std::string_view pdf, const PrinterChoice& where, std::string_view title) {
  clear_error();
  if (!where.pdf_file.empty()) return to_file(pdf, where.pdf_file);
  return to_spooler(pdf, where.queue, title);
}

}  // namespace rt
