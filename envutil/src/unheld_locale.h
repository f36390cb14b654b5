// What the user is told when the ANSI code page cannot hold values of a locale, which the
// locale reader then leaves blank (lx::LXPICCT::unheld_values).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lxev {

// "The month names and the AM designator of <name> (<LCID in hexadecimal>) hold characters that
// code page 1252 cannot hold." and, when the locale has a single-byte code page of its own, how
// to start the program in a system locale that has it.
std::string unheld_locale_text(const std::vector<std::uint32_t>& lctypes, std::string_view name, std::uint32_t lcid);

}  // namespace lxev
