// The client side: one socket per conversation, each call one line out and one line back.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <map>
#include <mutex>

#include "rt/dde.h"
#include "service_folder.h"
#include "wire.h"

namespace rt::dde {
namespace {

constexpr int kDefaultTimeout = 100;

struct Conversation {
  explicit Conversation(int socket) : fd(socket), reader(socket) {}
  int fd;
  wire::LineReader reader;
  bool lost = false;  // a late answer would be taken for the next one: the channel is dead
};

struct ClientState {
  std::mutex mutex;
  int timeout_hundredths = kDefaultTimeout;
  std::map<int, Conversation> channels;
  int error_code = kNoError;
  std::string error_text;
};

ClientState& state() {
  static ClientState s;
  return s;
}

void set_error(int code, std::string text) {
  state().error_code = code;
  state().error_text = std::move(text);
}

int timeout_ms() { return state().timeout_hundredths * 10; }

int lowest_free_channel() {
  int channel = 1;
  for (const auto& [number, conversation] : state().channels) {
    if (number != channel) break;
    ++channel;
  }
  return channel;
}

// Empty when the server at the other end of fd runs as this user; else why not. Only this
// user can put a socket into a trusted folder, but one left from a time the folder was open to
// others would otherwise pose as the service.
std::string foreign_server(int fd) {
  ucred peer{};
  socklen_t len = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0) return "DDE service: its user cannot be told";
  if (peer.uid != ::geteuid()) return "DDE service belongs to another user";
  return {};
}

// Connects a non-blocking socket to the service; -1 when nobody of this user listens there.
int open_socket(std::string_view service) {
  const auto path = socket_path(service);
  const auto address = wire::unix_address(path);
  if (!address) {
    set_error(kBadArgument, path.empty() ? "invalid DDE service name" : "DDE socket path too long");
    return -1;
  }
  if (const std::string problem = untrusted_folder(path.parent_path()); !problem.empty()) {
    set_error(kNoService, problem);
    return -1;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    set_error(kNoService, "cannot create a socket");
    return -1;
  }
  int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
  if (rc < 0 && (errno == EAGAIN || errno == EINPROGRESS)) {
    pollfd p{fd, POLLOUT, 0};
    int so_error = 0;
    socklen_t len = sizeof so_error;
    if (::poll(&p, 1, timeout_ms()) == 1 &&
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &so_error, &len) == 0 && so_error == 0)
      rc = 0;
  }
  if (rc < 0) {
    ::close(fd);
    set_error(kNoService, "DDE service not available");
    return -1;
  }
  if (const std::string problem = foreign_server(fd); !problem.empty()) {
    ::close(fd);
    set_error(kNoService, problem);
    return -1;
  }
  return fd;
}

// Sends one request line and reads the answer; on success returns the text after "OK".
// A failed write or read marks the conversation lost; a refusal by the server does not.
std::optional<std::string> transact(Conversation& conversation, const std::string& line) {
  if (!wire::write_all(conversation.fd, line + "\n", timeout_ms())) {
    conversation.lost = true;
    set_error(kChannelClosed, "DDE conversation lost");
    return std::nullopt;
  }
  std::string answer;
  switch (conversation.reader.read_line(answer, timeout_ms())) {
    case wire::ReadStatus::TimedOut:
      conversation.lost = true;
      set_error(kTimeOut, "DDE time-out");
      return std::nullopt;
    case wire::ReadStatus::Closed:
      conversation.lost = true;
      set_error(kChannelClosed, "DDE conversation lost");
      return std::nullopt;
    case wire::ReadStatus::Line:
      break;
  }
  const auto [verb, rest] = wire::split_verb(answer);
  if (verb == "OK") {
    set_error(kNoError, {});
    return unescape_field(rest);
  }
  const auto [code_text, text] = wire::split_verb(rest);
  int code = 0;
  std::from_chars(code_text.data(), code_text.data() + code_text.size(), code);
  set_error(code > 0 ? code : kRefused, text.empty() ? "DDE request refused" : unescape_field(text));
  return std::nullopt;
}

// Runs one request on an open channel; an unknown channel sets the error.
std::optional<std::string> on_channel(int channel, const std::string& line) {
  auto found = state().channels.find(channel);
  if (found == state().channels.end()) {
    set_error(kInvalidChannel, "invalid DDE channel");
    return std::nullopt;
  }
  Conversation& conversation = found->second;
  if (conversation.lost) {
    set_error(kChannelClosed, "DDE conversation lost");
    return std::nullopt;
  }
  return transact(conversation, line);
}

}  // namespace

void set_timeout(int hundredths) {
  std::lock_guard lock(state().mutex);
  state().timeout_hundredths = hundredths < 1 ? kDefaultTimeout : hundredths;
}

int timeout() {
  std::lock_guard lock(state().mutex);
  return state().timeout_hundredths;
}

int connect(std::string_view service, std::string_view topic) {
  std::lock_guard lock(state().mutex);
  const int fd = open_socket(service);
  if (fd < 0) return 0;
  Conversation conversation(fd);
  if (!transact(conversation, "CONNECT " + escape_field(topic))) {
    ::close(fd);
    return 0;
  }
  const int channel = lowest_free_channel();
  state().channels.emplace(channel, std::move(conversation));
  return channel;
}

bool execute(int channel, std::string_view command) {
  std::lock_guard lock(state().mutex);
  return on_channel(channel, "EXECUTE " + escape_field(command)).has_value();
}

std::optional<std::string> request(int channel, std::string_view item) {
  std::lock_guard lock(state().mutex);
  return on_channel(channel, "REQUEST " + escape_field(item));
}

bool poke(int channel, std::string_view item, std::string_view value) {
  std::lock_guard lock(state().mutex);
  if (item.find('=') != std::string_view::npos) {
    set_error(kBadArgument, "a DDE item name cannot hold '='");
    return false;
  }
  return on_channel(channel, "POKE " + escape_field(item) + "=" + escape_field(value)).has_value();
}

void close(int channel) {
  std::lock_guard lock(state().mutex);
  auto found = state().channels.find(channel);
  if (found == state().channels.end()) {
    set_error(kInvalidChannel, "invalid DDE channel");
    return;
  }
  if (!found->second.lost) transact(found->second, "CLOSE");
  ::close(found->second.fd);
  state().channels.erase(found);
}

int error_code() {
  std::lock_guard lock(state().mutex);
  return state().error_code;
}

std::string error_text() {
  std::lock_guard lock(state().mutex);
  return state().error_text;
}

}  // namespace rt::dde
