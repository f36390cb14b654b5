// The lines of the environment file, in the order and form the run-time reads them.
#include <algorithm>
#include <array>

#include "lxev/env_writer.h"

namespace lxev {

namespace {

// Case is ignored, so "Windows" matches too.
bool is_windows(std::string_view value) { return rt::UPPER(rt::clip_view(value)) == "WINDOWS"; }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Outside "WINDOWS" the sequence stands in double quotes; its first double quote is doubled, and
// the field then follows to its full width.
std::string collating_value(const rt::text<224>& sequence) {
  if (is_windows(sequence)) return "WINDOWS";
  const std::string_view all = sequence.padded();
  // E.g. ab"c in the field gives "ab""c, then the field's padding and a closing quote; with no
  // quote, the clipped text is quoted as it is.
  const auto quote = all.find('"');
  if (quote == std::string_view::npos) return quoted(sequence.clipped());
  return quoted(std::string(all.substr(0, quote + 1)) + std::string(all.substr(quote)));
}

// Twelve names, each clipped and quoted, are joined by commas; a blank name still yields "", so
// every month keeps its place.
std::string month_list(const rt::text<13> (&names)[12]) {
  std::string list;
  for (const auto& name : names) list += (list.empty() ? "" : ",") + quoted(name.clipped());
  return list;
}

// Captions go unquoted. The comma is dropped only before OKBUTTON, found by address, so blank
// captions still keep their slots.
std::string button_list(const EnvButtons& b) {
  std::string list;
  for (const auto* caption : {&b.OKBUTTON, &b.YESBUTTON, &b.NOBUTTON, &b.ABORTBUTTON, &b.RETRYBUTTON, &b.IGNOREBUTTON,
                              &b.CANCELBUTTON, &b.HELPBUTTON})
    list += (caption == &b.OKBUTTON ? "" : ",") + caption->str();
  return list;
}

// What SourceFile's line buffer keeps of a line, as the line-file driver writes it.
std::string as_line(std::string_view key, std::string_view value) {
  // Clipping the padded text removes trailing spaces, so the padding of the last value never
  // reaches the line.
  return rt::CLIP(rt::text<275>(std::string(key) + "=" + std::string(value)).padded());
}

std::string message_line(int number, std::string_view text) { return as_line("ClaMsg" + std::to_string(number), text); }

}  // namespace

std::vector<std::string> environment_lines(const EnvRecord& env) {
  std::vector<std::string> lines;
  lines.push_back(as_line("CLACOLSEQ", collating_value(env.COLLATINGSEQUENCE)));
  // Unless AM reads WINDOWS, PM must be non-blank too.
  if (!env.AM.blank() && (is_windows(env.AM) || !env.PM.blank()))
    lines.push_back(
        as_line("CLAAMPM", is_windows(env.AM) ? "WINDOWS" : env.AM.str() + "," + std::string(env.PM.padded())));
  // Only the first name decides, so a blank first month drops the whole list.
  if (!env.FULLMONTHNAME[0].blank()) lines.push_back(as_line("CLAMONTH", month_list(env.FULLMONTHNAME)));
  if (!env.SHORTMONTHNAME[0].blank()) lines.push_back(as_line("CLAMON", month_list(env.SHORTMONTHNAME)));
  if (!env.DIGRAPHS.blank()) lines.push_back(as_line("CLADIGRAPH", env.DIGRAPHS.padded()));
  if (!env.UPPERCASE.blank())
    lines.push_back(as_line("CLACASE", is_windows(env.UPPERCASE)
                                           ? "WINDOWS"
                                           : env.UPPERCASE.str() + "," + std::string(env.LOWERCASE.padded())));
  if (!env.BUTTONGROUP.OKBUTTON.blank()) lines.push_back(as_line("CLABUTTON", button_list(env.BUTTONGROUP)));

  // Sorting by number puts the ClaMsg lines in ascending order, e.g. INVKEYERROR (38) lands
  // between 37 and 40. The array holds exactly error_fields' 36 entries.
  std::array<const ErrorField*, 36> by_number;
  std::transform(std::begin(error_fields), std::end(error_fields), by_number.begin(), [](const auto& f) { return &f; });
  std::sort(by_number.begin(), by_number.end(), [](auto* a, auto* b) { return a->number < b->number; });
  for (const ErrorField* f : by_number)
    if (const auto& text = env.ERRORGROUP.*(f->field); !text.blank())
      lines.push_back(message_line(f->number, text.padded()));
  return lines;
}

// Leading spaces are trimmed here; an empty result tells the caller to skip the text.
std::string further_error_line(const ErrorsRecord& error) {
  if (error.TRANSLATION.blank()) return {};
  return message_line(error.ERRORNUMBER, rt::trim_left(error.TRANSLATION.padded()));
}

}  // namespace lxev
