// Owner passwords kept as salted hashes (libsodium's password hashing, interactive limits).
#pragma once

#include <string>
#include <string_view>

namespace rt::owner_password {

// The stored form of a password; blank passwords store as "" (no password).
std::string hash(std::string_view password);
// Whether `password` opens a file whose stored form is `stored`.
bool matches(std::string_view stored, std::string_view password);

}  // namespace rt::owner_password
