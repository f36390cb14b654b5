// Recognising the texts of TRANSLATESTRING( calls in one line of Clarion source.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lxta {

// The texts of the line's TRANSLATESTRING( calls whose argument is one plain string literal, in
// the order of the calls, decoded: a doubled quote is one quote, "%%" one "%". The name is
// found in any letter case, with no blank before its parenthesis. Nothing after a "!" that
// stands before a call (a comment, or a "!" inside an earlier literal) is looked at; an argument
// that joins texts (&), calls something or holds no literal gives nothing, and neither does a
// call that is not closed on the line. Blanks just before a literal's closing quote are dropped;
// a text that is then blank gives nothing.
std::vector<std::string> translate_string_texts(std::string_view line);

// "%%" as the runtime writes "%" in a text, decoded: each pair once, so "%%%%" gives "%%".
std::string decode_percent_pairs(std::string_view text);

}  // namespace lxta
