// What the user is told when the ANSI code page cannot hold values of a locale, which the
// locale reader then leaves blank (lx::LXPICCT::unheld_values).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lx {

class LXPICCT;

// "The month names and the AM designator of <name> (<LCID in hexadecimal>) hold characters that
// code page 1252 cannot hold." and, when the locale has a single-byte code page of its own, how
// to start the program in a system locale that has it.
std::string unheld_locale_text(const std::vector<std::uint32_t>& lctypes, std::string_view name, std::uint32_t lcid);

// When the last READLOCALEINFO of `reader` left values blank, asks the user (caption "Code Page",
// Yes and No, No the default) whether to go on with them blank: `go_on` names what ("Write the
// NLS file"). True when nothing was left blank or the user says Yes.
bool blank_values_accepted(const LXPICCT& reader, std::string_view name, std::uint32_t lcid, std::string_view go_on);

}  // namespace lx
