/*
 * Socket input and output with deadlines, plus line parsing. write_all sends until all data is
 * gone or the deadline passes. LineReader gathers received bytes and hands them out split at line
 * feeds. read_line combines waiting, filling and taking a line. Each call fixes its deadline once,
 * so retries after EINTR and partial sends never stretch the total wait.
 */
#include "wire.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace rt::dde::wire {
namespace {

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
  // duration_cast truncates, so a deadline less than 1 ms away, or already past, gives 0, and poll
  // then returns at once.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for the socket to become ready for events; false on time-out or error.
bool wait_ready(int fd, short events, Clock::time_point deadline) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = ::poll(&p, 1, remaining_ms(deadline));
    // A hang-up or error also counts as ready; the caller's next send or recv reports it.
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

}  // namespace

bool write_all(int fd, std::string_view data, int timeout_ms) {
  // For example, with 1000 ms and two partial sends, if the first wait takes 600 ms, the second
  // gets only the 400 ms left.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!data.empty()) {
    // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE.
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      data.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!wait_ready(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

std::optional<std::string> LineReader::take_line() {
  const auto end = buffer_.find('\n');
  if (end == std::string::npos) return std::nullopt;
  std::string line = buffer_.substr(0, end);
  // The line feed is removed from the buffer but not returned; a carriage return before it stays
  // in the line.
  buffer_.erase(0, end + 1);
  return line;
}

bool LineReader::fill() {
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(n));
      // The limit applies only while no line feed is buffered, so many complete short lines may
      // exceed kMaxLine.
      if (buffer_.size() > kMaxLine && buffer_.find('\n') == std::string::npos) return false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 means the peer closed, which gives false; EAGAIN means the socket is drained
    // for now, which gives true.
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

ReadStatus LineReader::read_line(std::string& line, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (auto whole = take_line()) {
      line = std::move(*whole);
      return ReadStatus::Line;
    }
    if (!wait_ready(fd_, POLLIN, deadline)) return ReadStatus::TimedOut;
    if (!fill()) {
      // A last line may have arrived together with the end of the stream; bytes after the final
      // line feed are never returned.
      if (auto whole = take_line()) {
        line = std::move(*whole);
        return ReadStatus::Line;
      }
      return ReadStatus::Closed;
    }
  }
}

std::optional<sockaddr_un> unix_address(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  // sun_path must also hold the terminating NUL, so a path exactly as long as sun_path is
  // rejected.
  if (text.empty() || text.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

Split split_verb(std::string_view line) {
  const auto blank = line.find(' ');
  // Only the first blank splits: "ERR 42 not understood" gives the verb "ERR" and the rest "42 not
  // understood".
  if (blank == std::string_view::npos) return {line, {}};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

}  // namespace rt::dde::wire
