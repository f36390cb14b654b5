// The folder that holds the services' sockets: another user who could create it, or put a socket
// into it, could pose as any service.
#pragma once

#include <filesystem>
#include <string>

namespace rt::dde {

// Empty when the folder is a folder of this user that nobody else may enter; else why not.
std::string untrusted_folder(const std::filesystem::path& folder);

// Creates the folder owner-only when it is missing and closes a folder of this user to others.
// Empty when the folder can then be trusted; else why not.
std::string prepare_folder(const std::filesystem::path& folder);

}  // namespace rt::dde
