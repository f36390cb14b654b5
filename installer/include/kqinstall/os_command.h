// The command line the installer was started with, and starting another program.
#pragma once

#include <string>
#include <string_view>

namespace kq {

// The command line after the program name as one text, the way it was typed: the arguments
// joined by blanks, an argument that holds a blank (or is empty) inside double quotes.
std::string command_text(int argc, char** argv);

// Starts a program without waiting for it. Returns 0 after a good start and -4 when it cannot
// be started; then error holds the system's reason.
int start_program(std::string_view program, std::string& error);

}  // namespace kq
