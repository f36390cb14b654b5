// Putting a file written whole in the place of an earlier one.
#pragma once

#include <string>

namespace rt {

// Renames the written file `from` over `to` (paths of this system), so a reader finds the
// earlier file or the whole new one. The new file takes the permission bits of the file it
// replaces, and it is on the disk before the rename (the folder too, after it), so a crash does
// not leave an empty file where the write was reported done. Returns 0 or the errno of the
// failure; on failure `to` is as it was and `from` is left to the caller.
int rename_over(const std::string& from, const std::string& to);

}  // namespace rt
