// Texts compared without regard to letter case. There are three rules, one function each; the
// module's README says which kind of text takes which rule.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Only the letters A-Z and a-z: names of the program's own (keywords, setting names, field
// labels, built-in picture names).
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);
// The letters a-z upper-cased, every other byte left as it is: such names written in capitals.
char ascii_upper(char c);
std::string ascii_upper(std::string_view s);
// The same into `out`, whose buffer is reused (a word looked up for every line of a source).
void ascii_upper_into(std::string_view s, std::string& out);

// Every letter of the ANSI code page in force (CharUpperA), as Windows compares names: file
// names, INI sections and keys, captions, case-insensitive record keys.
bool equal_ignoring_ansi_case(std::string_view a, std::string_view b);
// The same rule as an order: each byte upper-cased by CharUpperA, then compared as unsigned.
int compare_ignoring_ansi_case(std::string_view a, std::string_view b);

// The runtime's case tables in force (UPPER): texts a program compares as the runtime does,
// such as month and day names typed into a date.
bool equal_as_upper(std::string_view a, std::string_view b);

}  // namespace rt
