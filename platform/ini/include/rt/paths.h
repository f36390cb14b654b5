// Where files live: the current directory, WIN.INI and the folder of bare INI names. Names
// are ANSI; native_path (rt/native_path.h) makes them paths of this system.
#pragma once

#include <string>
#include <string_view>

#include "rt/native_path.h"

namespace rt {

// The process-wide current directory, as an ANSI name.
std::string PATH();
bool SETPATH(std::string_view directory);
// The "short form" of a path: the path as it is.
std::string SHORTPATH(std::string_view path);
bool EXISTS(std::string_view name);

// WIN.INI: $LORVANE_WININI, else $XDG_CONFIG_HOME/lorvane/win.ini (default ~/.config/...).
std::string win_ini_path();
// The folder of WIN.INI, which stands for the Windows directory.
std::string windows_directory();
// An INI file name as GETINI/PUTINI take it: empty is WIN.INI; a bare name lives in the
// folder of WIN.INI; a name with any directory (.\ included) is relative to the current one.
std::string ini_path(std::string_view name);

// Writes bytes to a new file beside path (a path of this system) and renames it over path
// (rt::rename_over: the earlier file's permission bits kept, the data on the disk first), so a
// failed write leaves the earlier file whole. False when the file could not be written. What
// writers killed before their rename left beside path goes first (rt::remove_left_beside).
bool write_beside_and_rename(const std::string& path, std::string_view bytes);

}  // namespace rt
