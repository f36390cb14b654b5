// Pictures among translated texts: a translation file is the user's data, so a translation
// that is no single picture is not put where a picture must stand.
#pragma once

#include <string_view>

namespace lx {

// "@" first and none of the markers after it.
bool is_one_picture(std::string_view text, std::string_view markers);

}  // namespace lx
