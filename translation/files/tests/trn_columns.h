// A check of a written TRN group file's columns, independent of the writer's code: the group
// line, the items line with the number of entries, each entry line (continued literals
// included), the end line, and no line longer than a TRN line.
#pragma once

#include <string>
#include <string_view>

#include "lx/trn_group_file.h"

namespace lx::test {

// What is wrong with the group that starts at the file's first line; empty when nothing is.
std::string trn_column_faults(std::string_view file_bytes, TrnLayout layout);

}  // namespace lx::test
