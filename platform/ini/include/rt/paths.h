// Where files live: the current directory, WIN.INI and the folder of bare INI names,
// names written with Windows separators, and letter-case-blind lookup of existing files.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// The process-wide current directory.
std::string PATH();
bool SETPATH(std::string_view directory);
// The "short form" of a path: the path as it is.
std::string SHORTPATH(std::string_view path);
bool EXISTS(std::string_view name);

// A name written with `\` or `/` separators, with `.\NAME` meaning NAME in the current directory,
// made a path of this system; an existing file is found whatever its letter case.
std::string native_path(std::string_view name);
// The file in a folder whose name matches whatever its letter case, or the name as given.
std::string find_in_folder(std::string_view folder, std::string_view name);

// WIN.INI: $LORVANE_WININI, else $XDG_CONFIG_HOME/lorvane/win.ini (default ~/.config/...).
std::string win_ini_path();
// The folder of WIN.INI, which stands for the Windows directory.
std::string windows_directory();
// An INI file name as GETINI/PUTINI take it: empty is WIN.INI; a bare name lives in the
// folder of WIN.INI; a name with any directory (.\ included) is relative to the current one.
std::string ini_path(std::string_view name);

}  // namespace rt
