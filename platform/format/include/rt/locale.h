// The runtime's locale settings: LOCALE(name, value), LOCALE(environment file)
// and what they set. English defaults; process-wide.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Empty error: the setting or the file was taken.
struct LocaleResult {
  std::string error;
  explicit operator bool() const { return error.empty(); }
};

// One setting by name (letter case ignored): CLACHARSET, CLACOLSEQ, CLADIGRAPH,
// CLAAMPM, CLAMONTH, CLAMON, CLACASE, CLABUTTON, CLAMSGn. A bad value changes
// nothing and says why.
LocaleResult LOCALE(std::string_view name, std::string_view value);
// Every "name=value" line of an environment file (ANSI bytes, lines ending in
// CR LF or LF, blank lines ignored). All or nothing: a file with a bad line
// or that cannot be read changes no setting.
LocaleResult LOCALE(std::string_view environment_file);
// Back to the English defaults (and ASCII case tables).
void reset_locale();

enum class Collation { byte_order, windows, sequence };

std::string_view character_set();  // CLACHARSET: "WINDOWS" (default), "OEM" or the value given
Collation collation();
std::string_view collating_sequence();  // CLACOLSEQ when a sequence is in force
std::string_view digraphs();            // CLADIGRAPH items without quotes, "" by default
std::string_view am_text();             // CLAAMPM in force ("WINDOWS" takes the Windows locale's)
std::string_view pm_text();
const std::array<std::string, 12>& month_names();        // CLAMONTH
const std::array<std::string, 12>& short_month_names();  // CLAMON
std::string_view case_setting();  // CLACASE: "" (ASCII default), "WINDOWS" or "UPPER,lower"

// CLABUTTON: captions of the buttons 1 OK, 2 Yes, 4 No, 8 Abort, 16 Retry,
// 32 Ignore, 64 Cancel, 128 Help; "" for another value.
std::string_view button_caption(int button);
std::string button_list();
// CLAMSGn: the text set for run-time message n, if any.
std::optional<std::string> runtime_message(int number);

// Orders two texts by the collating sequence in force (digraphs expanded
// first, trailing blanks ignored): negative, 0 or positive.
int compare_text(std::string_view a, std::string_view b);

}  // namespace rt
