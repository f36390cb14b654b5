// The server side: one OS thread polls the listening socket and every conversation.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "rt/dde.h"
#include "wire.h"

namespace rt::dde {
namespace {

constexpr int kAnswerTimeoutMs = 5000;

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
  struct Connection {
    explicit Connection(int fd) : reader(fd) {}
    wire::LineReader reader;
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

  mutable std::mutex mutex;  // guards what the program reads: received and items
  std::vector<Received> received;
  std::map<std::string, std::string, std::less<>> items;

  void record(Received r) {
    std::lock_guard lock(mutex);
    received.push_back(std::move(r));
  }

  void listen_on(std::string_view service);
  void serve();
  void accept_connection();
  // Handles what arrived on one conversation; false when it has ended.
  bool take_input(int fd, Connection& connection);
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
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all, ec);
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
    std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {listen_fd, POLLIN, 0}};
    for (const auto& [fd, connection] : connections) fds.push_back({fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) break;
    if (fds[1].revents & POLLIN) accept_connection();
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      auto found = connections.find(fds[i].fd);
      if (!take_input(fds[i].fd, found->second)) {
        ::close(fds[i].fd);
        connections.erase(found);
      }
    }
  }
  close_all();
}

void Server::State::accept_connection() {
  const int fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd >= 0) connections.emplace(fd, Connection(fd));
}

bool Server::State::take_input(int fd, Connection& connection) {
  const bool open = connection.reader.fill();
  while (auto line = connection.reader.take_line()) {
    auto [reply, goes_on] = answer(connection, *line);
    if (!wire::write_all(fd, answer_line(reply), kAnswerTimeoutMs) || !goes_on) return false;
  }
  return open;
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
