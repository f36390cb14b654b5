// Putting a file written whole in the place of an earlier one.
#pragma once

#include <string>
#include <string_view>

#include <sys/types.h>

namespace rt {

// Renames the written file `from` over `to` (paths of this system), so a reader finds the
// earlier file or the whole new one. The new file takes the permission bits of the file it
// replaces, and it is on the disk before the rename (the folder too, after it), so a crash does
// not leave an empty file where the write was reported done. Returns 0 or the errno of the
// failure; on failure `to` is as it was and `from` is left to the caller.
int rename_over(const std::string& from, const std::string& to);

// The name of a file written beside `target` (a name or a path) before rename_over puts it in
// the target's place: the target's name, ".~", the writing process's id, "-" and a number of
// the process's own, so that no other writer of this or another process uses it.
std::string name_beside(std::string_view target);
// The writing process's id when `name` is a name name_beside gives for a target named
// `target_name` (file names without folders, compared without regard to ASCII case), followed
// by nothing or by `suffix`; else 0.
pid_t writer_of_name_beside(std::string_view name, std::string_view target_name, std::string_view suffix = {});
// Whether the writer whose id such a name carries is gone: another process, no longer running.
// What a gone writer left beside its target is a leftover, never a file still being written.
bool writer_gone(pid_t writer);
// Removes the files beside `path` (a path of this system) that name_beside named for it and whose
// writers are gone: what a writer killed before its rename_over left. For files written whole
// with nothing else beside them (record files have their journals and handles: platform/files).
void remove_left_beside(const std::string& path);

}  // namespace rt
