#include "owner_password.h"

#include <sodium.h>

#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

#include "rt/text.h"

namespace rt::owner_password {

namespace {

void start_sodium() {
  static const bool started = sodium_init() >= 0;
  if (!started) throw std::runtime_error("libsodium cannot start");
}

// A verified (stored hash, digest of the password) pair is remembered for the process, so that
// threads opening the same file again do not pay for the slow hash each time. The password
// itself is not kept.
std::string digest(std::string_view password) {
  unsigned char out[crypto_generichash_BYTES];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(password.data()),
                     password.size(), nullptr, 0);
  return {reinterpret_cast<const char*>(out), sizeof out};
}

std::mutex verified_mutex;
std::set<std::pair<std::string, std::string>> verified;

}  // namespace

std::string hash(std::string_view password) {
  password = clip_view(password);
  if (password.empty()) return {};
  start_sodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("out of memory while hashing an owner password");
  }
  return out;
}

bool matches(std::string_view stored, std::string_view password) {
  password = clip_view(password);
  if (stored.empty() || password.empty()) return stored.empty() && password.empty();
  start_sodium();
  auto entry = std::make_pair(std::string(stored), digest(password));
  {
    std::lock_guard lock(verified_mutex);
    if (verified.count(entry)) return true;
  }
  const std::string stored_text(stored);
  if (crypto_pwhash_str_verify(stored_text.c_str(), password.data(), password.size()) != 0) {
    return false;
  }
  std::lock_guard lock(verified_mutex);
  verified.insert(std::move(entry));
  return true;
}

}  // namespace rt::owner_password
