/*
 * Runs the program without a screen. Each modal question (message boxes, file, colour, font and
 * printer dialogs, popup menus) is answered by a robot through answer(), by the next line of an
 * answers file, or by its default, and is written as one transcript line. Every question method
 * builds a PendingModal and a resolve function that turns answer text into a result, then calls
 * ask. ask picks the source, resolves, logs, and throws on a misfit. The clipboard is one string
 * shared by the whole process.
 */
#include "rt/headless_display.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "rt/codepage.h"
#include "rt/letter_case.h"
#include "rt/locale.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "rt/use_variable.h"
#include "src/ansi_lines.h"
#include "src/split.h"

namespace rt {

namespace {

// "&&" shows one ampersand; a single one marks the hot key and is dropped.
std::string without_ampersand(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // "A&&B" gives "A&B" and "&Open" gives "Open"; a lone trailing '&' is dropped as well.
    if (s[i] == '&' && i + 1 < s.size() && s[i + 1] == '&') {
      out += '&';
      ++i;
    } else if (s[i] != '&') {
      out += s[i];
    }
  }
  return out;
}

std::string trimmed(std::string_view s) {
  // Only spaces and tabs are trimmed; an all-blank answer becomes empty, which ask replaces by the
  // default.
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

bool is_cancel(const std::string& answer) { return equal_ignoring_ansi_case(answer, "cancel"); }

std::optional<long> whole_number(const std::string& s) {
  // Plain digits only, at most ten of them, so "", "-1" and "+5" give no number.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 10) return std::nullopt;
  return std::stol(s);
}

// A field of the transcript: quoted, with quote, backslash and control
// characters escaped, converted from ANSI for the terminal.
std::string quoted(std::string_view ansi) {
  std::string out = "\"";
  for (char c : ansi) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  // Escaping works on the ANSI bytes; the finished field, quotes included, is then converted as a
  // whole.
  return to_utf8(out + "\"");
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "" : ",") + i;
  return out;
}

}  // namespace

std::vector<std::string> read_answers_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the answers file " + path);
  std::ostringstream utf8;
  // The file is read as raw bytes so ansi_lines can check it as UTF-8 and report the failing line.
  utf8 << in.rdbuf();
  std::istringstream text;
  try {
    text.str(ansi_lines(utf8.str()));
  } catch (const std::runtime_error& refused) {
    throw std::runtime_error("the answers file " + path + ", " + refused.what());
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    // Dropping a trailing CR makes CRLF files read like LF ones. A blank line stays as an empty
    // answer and so takes that question's default.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string icon_name(std::string_view icon) {
  static constexpr std::pair<std::string_view, const char*> names[] = {
      {ICON::Application, "application"}, {ICON::Hand, "stop"},          {ICON::Question, "question"},
      {ICON::Exclamation, "exclamation"}, {ICON::Asterisk, "information"}, {ICON::WinLogo, "system"}};
  for (const auto& [bytes, name] : names)
    if (icon == bytes) return name;
  // Any other four-byte value starting 0xFF, 1 is shown with the number its last two bytes make,
  // low byte first: bytes 3 then 1 give "icon 259". Everything else is shown unchanged.
  if (icon.size() == 4 && static_cast<unsigned char>(icon[0]) == 0xFF && icon[1] == 1)
    return "icon " + std::to_string(static_cast<unsigned char>(icon[2]) | static_cast<unsigned char>(icon[3]) << 8);
  return std::string(icon);
}

HeadlessDisplay::HeadlessDisplay(std::ostream& transcript, std::vector<std::string> answers)
    : transcript_(transcript), answers_(answers.begin(), answers.end()) {}

std::unique_ptr<HeadlessDisplay> HeadlessDisplay::from_environment() {
  std::vector<std::string> answers;
  // An unset or empty LORVANE_ANSWERS means no answers file, so every question takes its default;
  // the transcript goes to standard error.
  if (const char* path = std::getenv("LORVANE_ANSWERS"); path && *path) answers = read_answers_file(path);
  return std::make_unique<HeadlessDisplay>(std::cerr, std::move(answers));
}

void HeadlessDisplay::write_line(const PendingModal& modal, const std::string& answer, const char* source) {
  transcript_ << modal.kind << " caption=" << quoted(modal.caption) << " text=" << quoted(modal.text)
              << " choices=" << quoted(joined(modal.choices)) << " answer=" << quoted(answer) << " (" << source
              << ")\n"
              << std::flush;
}

template <class T>
T HeadlessDisplay::ask(PendingModal modal, const std::string& default_answer,
                       const std::function<std::optional<T>(const std::string&)>& resolve) {
  std::string answer;
  const char* source = "default";
  // With hold_ set, the question waits for a robot. pending_ points at this local modal and at a
  // lambda referring to resolve, both valid only while this frame blocks in wait_until; answer()
  // removes the entry as it sets modal.answer.
  if (hold_) {
    pending_.push_back({&modal, [&resolve](const std::string& a) { return resolve(trimmed(a)).has_value(); }});
    wait_until([&modal] { return modal.answer.has_value(); },
               modal.kind + " \"" + modal.caption + "\" waiting for an answer");
    answer = trimmed(*modal.answer);
    source = "robot";
  } else if (!answers_.empty()) {
    answer = trimmed(answers_.front());
    answers_.pop_front();
    source = "answers file";
  }
  // The default goes through resolve like any answer, so a default that does not fit also throws.
  if (answer.empty()) {
    answer = default_answer;
    source = "default";
  }
  const std::optional<T> result = resolve(answer);
  if (!result) {
    // The misfit is written to the transcript before throwing, so the failing question shows
    // there.
    write_line(modal, answer, "not an answer to this question");
    throw std::runtime_error("the answer \"" + answer + "\" does not fit " + modal.kind + " \"" + modal.caption + "\"");
  }
  write_line(modal, answer, source);
  return *result;
}

const PendingModal* HeadlessDisplay::pending_modal() const {
  // Only the oldest waiting question is offered; nullptr when none waits.
  return pending_.empty() ? nullptr : pending_.front().modal;
}

void HeadlessDisplay::answer(std::string_view answer) {
  if (pending_.empty()) throw std::logic_error("no modal question is waiting for an answer");
  const Waiting& waiting = pending_.front();
  PendingModal* modal = waiting.modal;
  // The answer is checked with the same trimmed resolve that ask will use, so a rejected answer
  // throws here and the question stays pending.
  if (!waiting.accepts(std::string(answer)))
    throw std::invalid_argument("\"" + std::string(answer) + "\" does not answer " + modal->kind + " \"" +
                                modal->caption + "\"");
  // Stored untrimmed; ask trims it again before resolving.
  modal->answer = std::string(answer);
  pending_.pop_front();
}

int HeadlessDisplay::message(const MessageBoxRequest& request) {
  PendingModal modal{request.kind, request.caption, request.text, {}, std::nullopt};
  for (int b : request.buttons) modal.choices.push_back(without_ampersand(button_caption(b)));
  const std::vector<int> buttons = request.buttons;
  // A button matches by its caption, ignoring ANSI case and '&', or by its own button value
  // written as digits, not by its position.
  std::function<std::optional<int>(const std::string&)> resolve = [buttons](const std::string& a) -> std::optional<int> {
    for (int b : buttons) {
      if (equal_ignoring_ansi_case(a, without_ampersand(button_caption(b)))) return b;
      if (whole_number(a) == b) return b;
    }
    return std::nullopt;
  };
  if (!request.icon.empty()) modal.text = "[" + icon_name(request.icon) + "] " + modal.text;
  // The default answer is the default button's caption, which resolves back to that button.
  return ask<int>(std::move(modal), without_ampersand(button_caption(request.default_button)), resolve);
}

std::optional<std::string> HeadlessDisplay::choose_file(const FileRequest& request) {
  PendingModal modal{"FILEDIALOG", request.title, request.name, {}, std::nullopt};
  for (const auto& [description, pattern] : request.filters) modal.choices.push_back(description + " " + pattern);
  using Answer = std::optional<std::string>;
  // Anything but cancel, in any case, is taken as the file name without further checks.
  std::function<std::optional<Answer>(const std::string&)> resolve = [](const std::string& a) -> std::optional<Answer> {
    if (is_cancel(a)) return Answer();
    return Answer(a);
  };
  return ask<Answer>(std::move(modal), "cancel", resolve);
}

std::optional<long> HeadlessDisplay::choose_colour(const ColorRequest& request) {
  PendingModal modal{"COLORDIALOG", request.title, std::to_string(request.colour), {}, std::nullopt};
  using Answer = std::optional<long>;
  std::function<std::optional<Answer>(const std::string&)> resolve = [](const std::string& a) -> std::optional<Answer> {
    if (is_cancel(a)) return Answer();
    // E.g. "255" gives 255; a number above 0xFFFFFF, or anything that is not digits, does not fit.
    if (auto n = whole_number(a); n && *n <= 0xFFFFFF) return Answer(*n);
    return std::nullopt;
  };
  return ask<Answer>(std::move(modal), "cancel", resolve);
}

std::optional<FontChoice> HeadlessDisplay::choose_font(const FontRequest& request) {
  PendingModal modal{"FONTDIALOG", request.title, request.font.typeface, {}, std::nullopt};
  using Answer = std::optional<FontChoice>;
  const FontChoice proposed = request.font;
  // "typeface[,size[,colour[,style[,charset]]]]"; what is left out stays as proposed.
  std::function<std::optional<Answer>(const std::string&)> resolve = [proposed](const std::string& a) -> std::optional<Answer> {
    if (is_cancel(a)) return Answer();
    FontChoice f = proposed;
    std::vector<std::string> parts = split(a, ',');
    for (std::string& part : parts) part = trimmed(part);
    // E.g. "Arial, 12" keeps the proposed colour, style and charset; "Arial,12,x" fails because x
    // is no number, as does an answer of six or more parts.
    if (parts.size() > 5 || parts[0].empty()) return std::nullopt;
    f.typeface = parts[0];
    std::vector<long> numbers;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const auto n = whole_number(parts[i]);
      if (!n) return std::nullopt;
      numbers.push_back(*n);
    }
    if (numbers.size() > 0) f.size = static_cast<int>(numbers[0]);
    if (numbers.size() > 1) f.colour = numbers[1];
    if (numbers.size() > 2) f.style = static_cast<int>(numbers[2]);
    if (numbers.size() > 3) f.charset = static_cast<int>(numbers[3]);
    return Answer(f);
  };
  return ask<Answer>(std::move(modal), "cancel", resolve);
}

std::optional<PrinterChoice> HeadlessDisplay::ask_printer(const PrinterRequest& request, const PrinterChoice& current) {
  // The transcript shows the PDF file when one is set, else the queue.
  const std::string& now = current.pdf_file.empty() ? current.queue : current.pdf_file;
  PendingModal modal{"PRINTERDIALOG", request.title, now, {"OK", "Cancel"}, std::nullopt};
  using Answer = std::optional<PrinterChoice>;
  // "OK" keeps where prints go; a name ending in ".pdf" sends them to that file.
  std::function<std::optional<Answer>(const std::string&)> resolve = [current](const std::string& a) -> std::optional<Answer> {
    if (is_cancel(a)) return Answer();
    if (equal_ignoring_ansi_case(a, "ok")) return Answer(current);
    // The name must be longer than four characters, so ".pdf" alone does not fit, while "out.PDF"
    // does.
    if (a.size() > 4 && equal_ignoring_ansi_case(std::string_view(a).substr(a.size() - 4), ".pdf"))
      return Answer(PrinterChoice{"", a});
    return std::nullopt;
  };
  return ask<Answer>(std::move(modal), "cancel", resolve);
}

int HeadlessDisplay::popup(const std::vector<PopupItem>& items) {
  PendingModal modal{"POPUP", "", "", {}, std::nullopt};
  for (const auto& item : items) modal.choices.push_back((item.enabled ? "" : "~") + without_ampersand(item.text));
  std::function<std::optional<int>(const std::string&)> resolve = [items](const std::string& a) -> std::optional<int> {
    // Items are numbered from 1, and 0 means cancel. The first item named decides, so naming a
    // disabled one fails even if a later item has the same text.
    if (is_cancel(a)) return 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const bool named = equal_ignoring_ansi_case(a, without_ampersand(items[i].text)) ||
                         whole_number(a) == static_cast<long>(i + 1);
      if (named) return items[i].enabled ? std::optional<int>(static_cast<int>(i + 1)) : std::nullopt;
    }
    return std::nullopt;
  };
  return ask<int>(std::move(modal), "cancel", resolve);
}

namespace {

std::string& process_clipboard() {
  // One string serves every HeadlessDisplay in the process, so text copied through one can be
  // pasted through another.
  static std::string text;
  return text;
}

}  // namespace

void HeadlessDisplay::copy_to_clipboard(const std::string& utf8) { process_clipboard() = utf8; }

void HeadlessDisplay::paste_clipboard(std::function<void(const std::string& utf8)> receive) {
  // An empty clipboard never calls the receiver; otherwise the receiver runs before
  // paste_clipboard returns.
  if (!process_clipboard().empty()) receive(process_clipboard());
}

}  // namespace rt
