// The import of the texts of TRANSLATESTRING( calls from a source file into the loaded
// language file.
#pragma once

#include <string_view>

namespace lxta {

// Asks for a source or template file and adds every text of its TRANSLATESTRING( calls that
// the list does not hold yet as a String entry without a translation, in key order; marks the
// file changed when it added one. Does nothing while no language file is loaded.
void GetStrings();

// Adds one text as a String entry unless the list, sorted by lookup and entry type, holds it.
// Returns whether it was added.
bool add_string_entry(std::string_view text);

}  // namespace lxta
