// DDE conversations carried over Unix domain sockets: the client side a program uses,
// and a server that runs on a real OS thread beside the program.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::dde {

// Error codes left by the client's operations (0 when the last one succeeded).
enum ErrorCode : int {
  kNoError = 0,
  kInvalidChannel = 601,    // no open conversation has this number
  kChannelClosed = 602,     // the server closed the conversation
  kNoService = 603,         // nobody answers at the service's socket
  kRefused = 604,           // the server answered ERR without a code of its own
  kTimeOut = 605,           // no answer within the DDE time-out
  kBadArgument = 606,       // a service, topic or item name that cannot be sent
};

// ---- Where services live ----

// $LORVANE_DDE_DIR, else $XDG_RUNTIME_DIR/lorvane-dde, else /tmp/lorvane-dde-<uid>.
std::filesystem::path service_dir();
// The socket of a service: its name in lower case inside service_dir().
// Empty for a name that is not a plain file name (empty, ".", "..", or holding '/' or NUL).
std::filesystem::path socket_path(std::string_view service);

// A field on the wire: '\' becomes "\\" and a line feed "\n"; unescape reverses it.
std::string escape_field(std::string_view field);
std::string unescape_field(std::string_view field);

// ---- Client ----

// The DDE time-out in hundredths of a second: how long one call waits for an answer.
// A value below 1 restores the default of 100.
void set_timeout(int hundredths);
int timeout();

// Opens a conversation with a service on a topic (empty: none). Returns the channel
// number (1 up, the lowest free one), or 0 when no service answers or it refuses.
int connect(std::string_view service, std::string_view topic = {});
// Sends a command; true when the server accepted it.
bool execute(int channel, std::string_view command);
// Asks for an item's value; nullopt on failure.
std::optional<std::string> request(int channel, std::string_view item);
// Sets an item's value; true when the server accepted it. An item name holding '=' is refused.
bool poke(int channel, std::string_view item, std::string_view value);
// Ends a conversation; an unknown channel only sets the error code.
void close(int channel);

// The outcome of the last client operation of the process, with its text.
int error_code();
std::string error_text();

// ---- Server ----

struct Reply {
  bool ok = true;
  int code = 0;          // with ok false: the error code sent to the client
  std::string text;      // with ok false: the error text; with ok true: a REQUEST's value
  static Reply accept(std::string value = {}) { return {true, 0, std::move(value)}; }
  static Reply refuse(int code, std::string text) { return {false, code, std::move(text)}; }
};

enum class Kind { Connect, Execute, Request, Poke, Close };

// One line a server received, decoded.
struct Received {
  Kind kind;
  int channel;         // the server's number of the conversation (for Connect: the one it gave)
  std::string text;    // topic, command or item
  std::string value;   // POKE's value
  friend bool operator==(const Received&, const Received&) = default;
};

// What a server does with each request. Every member is optional; they run on the
// server's thread. Defaults: every topic accepted, every command accepted, REQUEST
// answered from the server's items, POKE stored into them.
struct Handlers {
  std::function<bool(std::string_view topic)> accept_topic;
  std::function<Reply(int channel, std::string_view command)> execute;
  std::function<Reply(int channel, std::string_view item)> request;
  std::function<Reply(int channel, std::string_view item, std::string_view value)> poke;
};

// A service listening on its socket from construction to destruction (or stop()).
// Construction throws std::system_error when the socket cannot be set up, and
// std::runtime_error when another server already answers under that name.
class Server {
 public:
  explicit Server(std::string_view service, Handlers handlers = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Everything received so far, in order.
  std::vector<Received> received() const;
  void set_item(std::string_view item, std::string_view value);
  std::optional<std::string> item(std::string_view item) const;
  // Stops listening, ends every conversation and removes the socket.
  void stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace rt::dde
