/*
 * Reads a line-based robot script and carries it out against a running program. parse_robot_script
 * splits each line into words and checks the action name, the argument count, row numbers and key
 * names; it skips blank lines and those starting with '#'. ScriptRunner retries each line until it
 * succeeds or its time-out passes. It resolves window, menu, button, prompt, list and tab names to
 * field numbers by loose text comparison and leaves the input itself to Robot. run_robot_script
 * reports and ends the program when a line fails or the program outlives the script.
 * run_user_program uses this mode only when an environment variable names a script file.
 */
#include "rt/robot_script.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "rt/accept.h"
#include "rt/codepage.h"
#include "rt/control_kinds.h"
#include "rt/list_control.h"
#include "rt/robot.h"
#include "rt/text.h"
#include "rt/thread.h"
#include "src/ansi_lines.h"
#include "src/split.h"

namespace rt {

namespace {

// Modifier bits added to a key code.
constexpr int shift = 0x100;
constexpr int ctrl = 0x200;
constexpr int alt = 0x400;
// Equals what key_code_of gives for "ALT+F4": 0x400 + 0x6F + 4.
constexpr int alt_f4 = alt + 0x73;
// Pause between attempts at a line, in hundredths of a second (20 ms).
constexpr int poll_hundredths = 2;
// expect searches status zones 1 through this number.
constexpr int max_status_zones = 16;

// ---- Reading a script ----

struct ActionShape {
  // The exact number of words a line must have after its action name.
  std::size_t arguments;
  bool row;  // the second argument is a row number
};

const std::map<std::string, ActionShape>& actions() {
  static const std::map<std::string, ActionShape> shapes = {
      {"window", {1, false}}, {"menu", {1, false}},  {"press", {1, false}}, {"type", {2, false}},
      {"select", {2, true}},  {"choose", {2, true}}, {"tab", {1, false}},   {"key", {1, false}},
      {"close", {0, false}},  {"expect", {1, false}}};
  return shapes;
}

// Words of a line: a double-quoted text is one word ("" inside it stands for one quote).
std::vector<std::string> words_of(std::string_view line, int number) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      for (++i;; ++i) {
        if (i >= line.size()) throw RobotScriptError("line " + std::to_string(number) + ": a quote is not closed");
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        word += line[i];
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<int> whole_number(std::string_view s) {
  // At most 9 digits, so stoi cannot overflow an int. No sign is accepted.
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return std::stoi(std::string(s));
}

// ---- Texts as the robot compares them ----

// Without its hot-key ampersands ("&&" shows one), clipped, upper-cased.
std::string comparable(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
    } else if (i + 1 < s.size() && s[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return UPPER(clip_view(trim_left(out)));
}

// A name matches a shown text in any letter case and without ampersands; a prompt's closing
// colon may be left out.
bool names(std::string_view name, std::string_view shown) {
  const std::string want = comparable(name);
  std::string have = comparable(shown);
  if (want == have) return true;
  // Only the shown text's colon is dropped, so the name "Name" matches the prompt "Name:".
  if (!have.empty() && have.back() == ':') have.pop_back();
  return want == comparable(have);
}

// "#N": a field number.
std::optional<int> field_number(std::string_view name) {
  // "#5" gives 5 and "#-3" gives -3. "#", "#-" or "#5a" give nothing, so that text is taken as a
  // name.
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool negative = name[1] == '-';
  const std::optional<int> n = whole_number(name.substr(negative ? 2 : 1));
  if (!n) return std::nullopt;
  return negative ? -*n : *n;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

bool is_one_of(int type, std::initializer_list<int> types) {
  for (int t : types)
    if (t == type) return true;
  return false;
}

// What a control shows: its text, or its value through its picture.
std::vector<std::string> texts_shown(const Control& c) {
  // A list yields every cell, row by row.
  if (c.type() == CREATE::list) {
    std::vector<std::string> cells;
    const ListView view(c);
    for (int row = 1; row <= view.rows(); ++row)
      for (int column = 1; column <= view.columns(); ++column) cells.push_back(view.cell(row, column));
    return cells;
  }
  if (control_kind(c.type()).pictured) return {value_shown(c)};
  return {c.get(PROP::Text)};
}

// ---- Carrying a script out ----

// Why a line could not be carried out (yet); empty when it was.
using Outcome = std::string;

class ScriptRunner {
 public:
  ScriptRunner(Robot& robot, std::ostream& transcript) : robot_(robot), transcript_(transcript) {}

  void run(const std::vector<RobotLine>& script);

 private:
  Outcome attempt(const RobotLine& line);
  Window* active();
  bool blocked(const Window& w) const;
  Outcome choose_window(std::string_view name);
  Outcome choose_menu(Window& w, std::string_view path);
  Outcome press(Window& w, std::string_view name);
  Outcome type(Window& w, std::string_view prompt, std::string_view text);
  Outcome pick_row(Window& w, std::string_view list, int row, bool accept);
  Outcome pick_tab(Window& w, std::string_view name);
  Outcome press_key(Window& w, int key);
  Outcome expect(Window& w, std::string_view text);
  // A control named "#N", or the first usable control of these types whose text (or, without
  // text, its tip) the name matches.
  int find_control(Window& w, std::string_view name, std::initializer_list<int> types) const;
  // A control named "#N", or the control that follows the prompt with this text.
  int after_prompt(Window& w, std::string_view name) const;
  bool usable(const Window& w, int feq) const;
  // Carries out a robot action; a refusal is the outcome.
  template <class Action>
  Outcome act(Action action);

  Robot& robot_;
  std::ostream& transcript_;
  Window* chosen_ = nullptr;
};

// Every line gets a fresh deadline. robot_script_timeout counts hundredths, and the factor 10
// turns it into milliseconds.
void ScriptRunner::run(const std::vector<RobotLine>& script) {
  for (const RobotLine& line : script) {
    transcript_ << to_utf8("ROBOT line " + std::to_string(line.number) + ": " + line.text) << std::endl;
    const auto deadline = now() + std::chrono::milliseconds(10LL * robot_script_timeout);
    Outcome outcome = attempt(line);
    while (!outcome.empty() && now() < deadline) {
      sleep_for_hundredths(poll_hundredths);
      outcome = attempt(line);
    }
    // A line still failing at its deadline reports the last reason and ends the whole program with
    // robot_script_exit_code.
    if (!outcome.empty()) {
      transcript_ << to_utf8("ROBOT line " + std::to_string(line.number) + " cannot be carried out: " + outcome)
                  << std::endl;
      end_program(robot_script_exit_code);
    }
  }
}

Outcome ScriptRunner::attempt(const RobotLine& line) {
  const std::vector<std::string>& arg = line.arguments;
  // A window line is tried even when nothing takes input. Every other line needs an active window
  // that accepts input and has no modal window after it.
  if (line.action == "window") return choose_window(arg[0]);
  Window* w = active();
  if (!w) return "no window is open";
  if (!w->accepting() || blocked(*w)) return "the window " + quoted(w->get(PROP::Text)) + " does not take input";
  if (line.action == "menu") return choose_menu(*w, arg[0]);
  if (line.action == "press") return press(*w, arg[0]);
  if (line.action == "type") return type(*w, arg[0], arg[1]);
  if (line.action == "select" || line.action == "choose")
    return pick_row(*w, arg[0], *whole_number(arg[1]), line.action == "choose");
  if (line.action == "tab") return pick_tab(*w, arg[0]);
  if (line.action == "key") return press_key(*w, key_code_of(arg[0]));
  if (line.action == "close") return act([&] { robot_.close(*w); });
  // expect is the only parsed action left at this point.
  return expect(*w, arg[0]);
}

// The window the last `window` line chose while it is open; else the window opened last that
// is shown.
Window* ScriptRunner::active() {
  // chosen_ is dropped once its window closes, after which the last shown window is used until
  // another window line picks one.
  if (chosen_ && window_exists(chosen_) && chosen_->is_open()) return chosen_;
  chosen_ = nullptr;
  Window* last = nullptr;
  for (Window* w : open_windows())
    if (w->get_number(PROP::Hide) == 0) last = w;
  return last;
}

// A window counts as blocked when a modal window comes after it in open_windows() order.
bool ScriptRunner::blocked(const Window& w) const {
  bool after = false;
  for (const Window* each : open_windows()) {
    if (after && each->get_number(PROP::Modal) != 0) return true;
    if (each == &w) after = true;
  }
  return false;
}

template <class Action>
Outcome ScriptRunner::act(Action action) {
  try {
    action();
  } catch (const RobotError& e) {
    return e.what();
  }
  return {};
}

Outcome ScriptRunner::choose_window(std::string_view name) {
  Window* found = nullptr;
  // Later matches win, so among several matching windows the last one in open_windows() order is
  // chosen.
  for (Window* w : open_windows())
    if ((names(name, w->get(PROP::Text)) || names(name, w->procedure())) && w->get_number(PROP::Hide) == 0 &&
        w->accepting() && !blocked(*w))
      found = w;
  if (!found) return "no window " + quoted(name) + " is active";
  chosen_ = found;
  return {};
}

bool ScriptRunner::usable(const Window& w, int feq) const { return w.visible(feq) && w.enabled(feq); }

Outcome ScriptRunner::choose_menu(Window& w, std::string_view path) {
  // The last menu bar becomes the root. Each '|' step of a path such as "File|Save As" looks among
  // the previous step's children for a menu or item whose text matches.
  int parent = 0;
  for (const auto& c : w.controls())
    if (c->type() == CREATE::menubar) parent = c->feq();
  if (parent == 0) return "the window " + quoted(w.get(PROP::Text)) + " has no menu bar";
  for (const std::string& step : split(path, '|')) {
    int found = 0;
    for (const auto& c : w.controls())
      if (c->parent() == parent && is_one_of(c->type(), {CREATE::menu, CREATE::item}) &&
          names(step, c->get(PROP::Text)))
        found = c->feq();
    if (found == 0) return "no menu command " + quoted(path);
    parent = found;
  }
  // The path must end on a command item rather than a menu.
  if (w[parent].type() != CREATE::item) return quoted(path) + " is a menu, not a command";
  if (!usable(w, parent)) return "the menu command " + quoted(path) + " is disabled";
  return act([&] { robot_.press(w, parent); });
}

int ScriptRunner::find_control(Window& w, std::string_view name, std::initializer_list<int> types) const {
  // "#N" skips the type and usability checks and returns N whenever the window has that control.
  if (const std::optional<int> feq = field_number(name)) return w.find(*feq) ? *feq : 0;
  int match = 0;
  for (const auto& c : w.controls()) {
    if (!is_one_of(c->type(), types)) continue;
    const std::string text = c->get(PROP::Text);
    // A control with blank text is matched by its tip. A usable match is returned at once;
    // otherwise the first unusable match is returned, so callers report it as hidden or disabled
    // rather than missing.
    if (!names(name, clip_view(text).empty() ? c->get(PROP::Tip) : text)) continue;
    if (usable(w, c->feq())) return c->feq();
    if (match == 0) match = c->feq();
  }
  return match;
}

int ScriptRunner::after_prompt(Window& w, std::string_view name) const {
  if (const std::optional<int> feq = field_number(name)) return w.find(*feq) ? *feq : 0;
  const int prompt = find_control(w, name, {CREATE::prompt});
  // The entry is the field that follows the prompt.
  return prompt == 0 ? 0 : w.next_field(prompt);
}

Outcome ScriptRunner::press(Window& w, std::string_view name) {
  const int feq = find_control(w, name, {CREATE::button, CREATE::check, CREATE::radio});
  if (feq == 0) return "the window " + quoted(w.get(PROP::Text)) + " has no button " + quoted(name);
  if (!usable(w, feq)) return "the button " + quoted(name) + " is hidden or disabled";
  return act([&] { robot_.press(w, feq); });
}

Outcome ScriptRunner::type(Window& w, std::string_view prompt, std::string_view text) {
  const int feq = after_prompt(w, prompt);
  if (feq == 0 || !control_kind(w[feq].type()).typed)
    return "the window " + quoted(w.get(PROP::Text)) + " has no entry " + quoted(prompt);
  if (!usable(w, feq)) return "the entry " + quoted(prompt) + " is hidden or disabled";
  return act([&] { robot_.type(w, feq, text); });
}

Outcome ScriptRunner::pick_row(Window& w, std::string_view list, int row, bool accept) {
  const int feq = after_prompt(w, list);
  if (feq == 0 || (w[feq].type() != CREATE::list && w[feq].type() != CREATE::droplist))
    return "the window " + quoted(w.get(PROP::Text)) + " has no list " + quoted(list);
  // choose double-clicks, so the list must alert a left double click, which pick_row then sends as
  // its key.
  if (accept && !w.alerted(KEY::MouseLeft2, feq)) return "the list " + quoted(list) + " takes no double click";
  return act([&] { robot_.pick_row(w, feq, row, accept ? KEY::MouseLeft2 : 0); });
}

Outcome ScriptRunner::pick_tab(Window& w, std::string_view name) {
  const int feq = find_control(w, name, {CREATE::tab});
  if (feq == 0) return "the window " + quoted(w.get(PROP::Text)) + " has no tab " + quoted(name);
  return act([&] { robot_.pick_tab(w, feq); });
}

// A key reaches the program when the window or its selected control alerts it; else it presses
// the button it is the key of (Escape: the cancel button), and Alt+F4 closes the window, as the
// desktop does.
Outcome ScriptRunner::press_key(Window& w, int key) {
  if (w.alerted(key, 0)) return act([&] { robot_.press_key(w, 0, key); });
  const int selected = static_cast<int>(w.get_number(PROP::Selected));
  // The selected field number may name no control, so find is checked before alerted.
  if (selected != 0 && w.find(selected) && w.alerted(key, selected))
    return act([&] { robot_.press_key(w, selected, key); });
  if (const int button = button_for_key(w, key)) return act([&] { robot_.press(w, button); });
  if (key == alt_f4) return act([&] { robot_.close(w); });
  return "the window " + quoted(w.get(PROP::Text)) + " does not take that key";
}

Outcome ScriptRunner::expect(Window& w, std::string_view text) {
  // Matching is by substring after comparable, over every visible control and then the status
  // zones. For example, expecting "saved" passes when a zone shows "File saved.".
  const std::string wanted = comparable(text);
  const auto shows = [&wanted](std::string_view shown) { return comparable(shown).find(wanted) != std::string::npos; };
  for (const auto& c : w.controls())
    if (w.visible(c->feq()))
      for (const std::string& shown : texts_shown(*c))
        if (shows(shown)) return {};
  for (int zone = 1; zone <= max_status_zones; ++zone)
    if (shows(w.get(PROP::StatusText, zone))) return {};
  return "no control of the window " + quoted(w.get(PROP::Text)) + " shows " + quoted(text);
}

}  // namespace

std::vector<RobotLine> parse_robot_script(std::string_view text) {
  std::vector<RobotLine> script;
  int number = 0;
  // Blank and comment lines are counted too, so messages name the line as it stands in the text.
  for (std::string line : split(text, '\n')) {
    ++number;
    // Drops the '\r' of a CRLF ending.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = words_of(line, number);
    // Comment lines are split into words before this test, so an unclosed quote in a comment still
    // throws.
    if (words.empty() || words[0].starts_with('#')) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    const auto shape = actions().find(words[0]);
    if (shape == actions().end()) throw RobotScriptError(where + "no action " + quoted(words[0]));
    // Extra or missing arguments are rejected here rather than at run time.
    if (words.size() - 1 != shape->second.arguments)
      throw RobotScriptError(where + words[0] + " takes " + std::to_string(shape->second.arguments) + " argument(s)");
    if (shape->second.row && !whole_number(words[2])) throw RobotScriptError(where + "the row must be a number");
    if (words[0] == "key" && key_code_of(words[1]) == 0) throw RobotScriptError(where + "no key " + quoted(words[1]));
    RobotLine parsed{number, line, words[0], {words.begin() + 1, words.end()}};
    script.push_back(std::move(parsed));
  }
  return script;
}

int key_code_of(std::string_view name) {
  static const std::map<std::string, int> keys = {
      {"ENTER", 0x0D},  {"ESC", 0x1B},    {"TAB", 0x09},  {"SPACE", 0x20}, {"BACKSPACE", 0x08},
      {"INSERT", 0x2D}, {"DELETE", 0x2E}, {"HOME", 0x24}, {"END", 0x23},   {"PGUP", 0x21},
      {"PGDN", 0x22},   {"UP", 0x26},     {"DOWN", 0x28}, {"LEFT", 0x25},  {"RIGHT", 0x27}};
  int modifiers = 0;
  // For example, "Ctrl+Shift+F5" gives 0x200 + 0x100 + 0x6F + 5 = 0x374. Every part but the last
  // must be a modifier; an unknown part gives 0, which the parser reports as no key.
  std::vector<std::string> parts = split(UPPER(name), '+');
  if (parts.empty()) return 0;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i] == "SHIFT")
      modifiers |= shift;
    else if (parts[i] == "CTRL")
      modifiers |= ctrl;
    else if (parts[i] == "ALT")
      modifiers |= alt;
    else
      return 0;
  }
  const std::string& key = parts.back();
  if (const auto it = keys.find(key); it != keys.end()) return modifiers + it->second;
  // Letters and digits give their character code, upper case after UPPER, plus any modifiers.
  if (key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9')))
    return modifiers + key[0];
  if (key.size() >= 2 && key[0] == 'F')
    if (const std::optional<int> n = whole_number(std::string_view(key).substr(1)); n && *n >= 1 && *n <= 12)
      return modifiers + 0x6F + *n;
  return 0;
}

int run_robot_script(const std::vector<RobotLine>& script, std::function<void()> program,
                     std::unique_ptr<HeadlessDisplay> display, std::ostream& transcript) {
  bool program_ended = false;
  // Sets program_ended when thread 1 ends; the guard below removes the hook however this function
  // leaves.
  const int hook = on_thread_end([&program_ended](int thread) { program_ended = program_ended || thread == 1; });
  struct RemoveHook {
    int id;
    ~RemoveHook() { remove_thread_hook(id); }
  } remove{hook};
  const auto carry_out = [&](Robot& robot) {
    ScriptRunner(robot, transcript).run(script);
    // A program left waiting ends with the deadlock report; one kept busy by a timer, after
    // the time-out.
    const auto deadline = now() + std::chrono::milliseconds(10LL * robot_script_timeout);
    wait_until([&] { return program_ended || now() >= deadline; }, "the program to end after the robot script");
    if (program_ended) return;
    transcript << "ROBOT the program did not end after the last line of the script" << std::endl;
    for (const Window* w : open_windows())
      transcript << "  thread " << w->thread() << ": window " << to_utf8(quoted(w->get(PROP::Text))) << " is open"
                 << std::endl;
    // Lists every open window with its thread before ending with deadlock_exit_code.
    end_program(deadlock_exit_code);
  };
  return run_with_robot(std::move(program), carry_out, std::move(display));
}

int run_user_program(std::function<void()> program) {
  const char* path = std::getenv("LORVANE_ROBOT");
  // Without the variable, or with it empty, the program runs normally with no robot.
  if (!path || !*path) return run_program(std::move(program));
  std::vector<RobotLine> script;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RobotScriptError("cannot read the robot script");
    std::ostringstream text;
    text << in.rdbuf();
    script = parse_robot_script(ansi_lines(text.str()));
  } catch (const std::runtime_error& e) {
    std::cerr << "ROBOT " << path << ": " << e.what() << std::endl;
    return robot_script_exit_code;
  }
  // The transcript goes to standard error, and the display is built from the environment.
  return run_robot_script(script, std::move(program), HeadlessDisplay::from_environment(), std::cerr);
}

}  // namespace rt
