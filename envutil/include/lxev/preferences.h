// The preferences of section Setup of lxev.INI, the data path of the control file, and the names
// of the data files built from them.
#pragma once

namespace lxev {

// Fetches the preferences (a key that is absent leaves its default), builds the names of Env,
// Codes and SourceFile from the data path and that of Errors from the working directory, and
// makes a dictionary available again. Any thread.
void LoadPreferences();

// Reads the data path from the control record (thread 1): no record gets one holding the working
// directory, a blank path becomes the working directory, and a closing separator is taken off;
// then LoadPreferences builds the names from it. A working directory longer than the record's
// field is kept blank there, since cut it would name another folder.
void LoadDataPath();

}  // namespace lxev
