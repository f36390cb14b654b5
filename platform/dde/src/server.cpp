// The server side: one OS thread polls the listening socket and every conversation. No call
// waits on one client: answers a client does not take wait in its conversation, which reads
// nothing more until they are sent.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "rt/dde.h"
#include "service_folder.h"
#include "wire.h"

namespace rt::dde {
namespace {

// How long accepting waits after the process ran out of file descriptors.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

[[noreturn]] void throw_errno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

std::string answer_line(const Reply& reply) {
  if (reply.ok) return reply.text.empty() ? "OK\n" : "OK " + escape_field(reply.text) + "\n";
  return "ERR " + std::to_string(reply.code) + " " + escape_field(reply.text) + "\n";
}

// True when a server already answers at the socket (a stale socket file refuses).
bool someone_listens(const sockaddr_un& address) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool listening =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return listening;
}

}  // namespace

struct Server::State {
  using Clock = std::chrono::steady_clock;

  struct Connection {
    explicit Connection(int fd) : reader(fd) {}
    wire::LineReader reader;
    std::string unsent;         // answers the client has not taken yet
    bool input_ended = false;   // the client sent all it will send
    bool closed = false;        // CLOSE answered: nothing more is read
    int channel = 0;
  };

  std::filesystem::path path;
  Handlers handlers;
  int listen_fd = -1;
  int wake[2] = {-1, -1};
  std::thread thread;
  std::atomic<bool> running{false};
  std::map<int, Connection> connections;  // by socket; touched by the server thread only
  int last_channel = 0;
  Clock::time_point accept_again{};  // accepting pauses while descriptors run out

  mutable std::mutex mutex;  // guards what the program reads: received and items
  std::vector<Received> received;
  std::map<std::string, std::string, std::less<>> items;

  void record(Received r) {
    std::lock_guard lock(mutex);
    received.push_back(std::move(r));
  }

  void listen_on(std::string_view service);
  void serve();
  // How long poll may wait: until accepting resumes, or for ever.
  int poll_timeout_ms() const;
  void accept_connections();
  // Sends, reads and answers what the socket is ready for; false when the conversation is over.
  bool serve_connection(int fd, Connection& connection, short revents);
  // Answers the lines read, one at a time, as long as the client takes the answers; false when
  // an answer cannot be sent.
  bool answer_lines(int fd, Connection& connection);
  // Sends what the socket takes now; false on an error.
  static bool send_unsent(int fd, Connection& connection);
  // The answer to one line, and whether the conversation goes on after it.
  std::pair<Reply, bool> answer(Connection& connection, std::string_view line);
  Reply connect(Connection& connection, std::string topic);
  Reply request_default(std::string_view item);
  Reply poke_default(std::string_view item, std::string_view value);
  void store_item(std::string_view item, std::string_view value);
  std::optional<std::string> find_item(std::string_view item) const;
  void close_all();
};

void Server::State::listen_on(std::string_view service) {
  path = socket_path(service);
  const auto address = wire::unix_address(path);
  if (path.empty()) throw std::runtime_error("invalid DDE service name: " + std::string(service));
  if (!address) throw std::runtime_error("DDE socket path too long: " + path.string());
  if (const std::string problem = prepare_folder(path.parent_path()); !problem.empty())
    throw std::runtime_error(problem);
  if (someone_listens(*address))
    throw std::runtime_error("DDE service already running: " + std::string(service));
  ::unlink(path.c_str());
  listen_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listen_fd < 0) throw_errno("socket");
  if (::bind(listen_fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) < 0 ||
      ::listen(listen_fd, 16) < 0) {
    const int saved = errno;
    ::close(listen_fd);
    errno = saved;
    throw_errno("cannot listen at " + path.string());
  }
  if (::pipe2(wake, O_CLOEXEC) < 0) {
    const int saved = errno;
    ::close(listen_fd);
    ::unlink(path.c_str());
    errno = saved;
    throw_errno("pipe");
  }
}

void Server::State::serve() {
  while (running) {
    const bool accepting = Clock::now() >= accept_again;
    std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {accepting ? listen_fd : -1, POLLIN, 0}};
    for (const auto& [fd, connection] : connections) {
      const short events = connection.unsent.empty() ? POLLIN : POLLOUT;
      fds.push_back({fd, events, 0});
    }
    if (::poll(fds.data(), fds.size(), poll_timeout_ms()) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) break;
    if (fds[1].revents & POLLIN) accept_connections();
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      auto found = connections.find(fds[i].fd);
      if (!serve_connection(fds[i].fd, found->second, fds[i].revents)) {
        ::close(fds[i].fd);
        connections.erase(found);
      }
    }
  }
  close_all();
}

int Server::State::poll_timeout_ms() const {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(accept_again - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : -1;
}

void Server::State::accept_connections() {
  for (;;) {
    const int fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0) {
      connections.emplace(fd, Connection(fd));
    } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
      // The client stays queued; polling the listener now would report it again at once.
      accept_again = Clock::now() + kAcceptPause;
      return;
    } else if (errno != EINTR && errno != ECONNABORTED) {
      return;
    }
  }
}

bool Server::State::serve_connection(int fd, Connection& connection, short revents) {
  if (!connection.unsent.empty()) {
    // Only writing was asked for: a hang-up or an error means the answers cannot arrive.
    if (!(revents & POLLOUT) || !send_unsent(fd, connection)) return false;
  } else if (!connection.input_ended) {
    connection.input_ended = !connection.reader.fill();
  }
  if (!answer_lines(fd, connection)) return false;
  return !connection.unsent.empty() || !(connection.closed || connection.input_ended);
}

bool Server::State::answer_lines(int fd, Connection& connection) {
  while (connection.unsent.empty() && !connection.closed) {
    const auto line = connection.reader.take_line();
    if (!line) break;
    auto [reply, goes_on] = answer(connection, *line);
    connection.unsent = answer_line(reply);
    connection.closed = !goes_on;
    if (!send_unsent(fd, connection)) return false;
  }
  return true;
}

bool Server::State::send_unsent(int fd, Connection& connection) {
  while (!connection.unsent.empty()) {
    const ssize_t n = ::send(fd, connection.unsent.data(), connection.unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      connection.unsent.erase(0, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }
  return true;
}

std::pair<Reply, bool> Server::State::answer(Connection& connection, std::string_view line) {
  const auto [verb, rest] = wire::split_verb(line);
  if (verb == "CONNECT") return {connect(connection, unescape_field(rest)), true};
  if (connection.channel == 0) return {Reply::refuse(kInvalidChannel, "no conversation"), true};
  const int channel = connection.channel;
  if (verb == "EXECUTE") {
    std::string command = unescape_field(rest);
    record({Kind::Execute, channel, command, {}});
    return {handlers.execute ? handlers.execute(channel, command) : Reply::accept(), true};
  }
  if (verb == "REQUEST") {
    std::string item = unescape_field(rest);
    record({Kind::Request, channel, item, {}});
    return {handlers.request ? handlers.request(channel, item) : request_default(item), true};
  }
  if (verb == "POKE") {
    const auto equals = rest.find('=');
    if (equals == std::string_view::npos) return {Reply::refuse(kBadArgument, "POKE needs item=value"), true};
    std::string item = unescape_field(rest.substr(0, equals));
    std::string value = unescape_field(rest.substr(equals + 1));
    record({Kind::Poke, channel, item, value});
    return {handlers.poke ? handlers.poke(channel, item, value) : poke_default(item, value), true};
  }
  if (verb == "CLOSE") {
    record({Kind::Close, channel, {}, {}});
    return {Reply::accept(), false};
  }
  return {Reply::refuse(kBadArgument, "unknown request"), true};
}

Reply Server::State::connect(Connection& connection, std::string topic) {
  if (connection.channel != 0) return Reply::refuse(kBadArgument, "conversation already open");
  if (handlers.accept_topic && !handlers.accept_topic(topic))
    return Reply::refuse(kNoService, "topic not served");
  connection.channel = ++last_channel;
  record({Kind::Connect, connection.channel, std::move(topic), {}});
  return Reply::accept(std::to_string(connection.channel));
}

Reply Server::State::request_default(std::string_view item) {
  std::optional<std::string> value = find_item(item);
  return value ? Reply::accept(std::move(*value)) : Reply::refuse(kRefused, "unknown item");
}

Reply Server::State::poke_default(std::string_view item, std::string_view value) {
  store_item(item, value);
  return Reply::accept();
}

void Server::State::store_item(std::string_view item, std::string_view value) {
  std::lock_guard lock(mutex);
  items.insert_or_assign(std::string(item), std::string(value));
}

std::optional<std::string> Server::State::find_item(std::string_view item) const {
  std::lock_guard lock(mutex);
  const auto found = items.find(item);
  if (found == items.end()) return std::nullopt;
  return found->second;
}

void Server::State::close_all() {
  for (const auto& [fd, connection] : connections) ::close(fd);
  connections.clear();
}

Server::Server(std::string_view service, Handlers handlers) : state_(std::make_unique<State>()) {
  state_->handlers = std::move(handlers);
  state_->listen_on(service);
  state_->running = true;
  state_->thread = std::thread([s = state_.get()] { s->serve(); });
}

Server::~Server() { stop(); }

void Server::stop() {
  if (!state_->running.exchange(false)) return;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(state_->wake[1], &byte, 1);
  state_->thread.join();
  ::close(state_->listen_fd);
  ::close(state_->wake[0]);
  ::close(state_->wake[1]);
  ::unlink(state_->path.c_str());
}

std::vector<Received> Server::received() const {
  std::lock_guard lock(state_->mutex);
  return state_->received;
}

void Server::set_item(std::string_view item, std::string_view value) { state_->store_item(item, value); }

std::optional<std::string> Server::item(std::string_view item) const { return state_->find_item(item); }

}  // namespace rt::dde
