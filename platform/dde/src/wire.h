// Line transport shared by the client and the server: bounded waits on one socket.
#pragma once

#include <sys/un.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt::dde::wire {

// Longest line either side accepts; a longer one ends the conversation.
inline constexpr std::size_t kMaxLine = 1 << 20;

enum class ReadStatus { Line, TimedOut, Closed };

// Sends all of data, waiting at most timeout_ms in total; false on error or time-out.
bool write_all(int fd, std::string_view data, int timeout_ms);

// Collects bytes of one socket and hands them out line by line.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  // The next whole line without its line feed, waiting at most timeout_ms.
  ReadStatus read_line(std::string& line, int timeout_ms);
  // Reads what is available now without waiting; false at the end of the stream, on an error,
  // or when a line grows beyond kMaxLine.
  bool fill();
  // A whole line already buffered.
  std::optional<std::string> take_line();

 private:
  int fd_;
  std::string buffer_;
};

// The socket address of a path; nullopt when the path does not fit.
std::optional<sockaddr_un> unix_address(const std::filesystem::path& path);

// "VERB rest" split at the first blank; rest is empty when there is no blank.
struct Split {
  std::string_view verb;
  std::string_view rest;
};
Split split_verb(std::string_view line);

}  // namespace rt::dde::wire
