#include "src/clipboard.h"

#include <algorithm>
#include <string>

#include "rt/accept.h"
#include "rt/codepage.h"
#include "rt/control_kinds.h"
#include "rt/display.h"
#include "rt/font.h"
#include "rt/window.h"

namespace rt {

namespace {

bool holds_editable_text(const Window& w, int feq) {
  const Control* c = w.find(feq);
  if (!c || !w.visible(feq) || !w.enabled(feq)) return false;
  return control_kind(c->type()).edits_text;
}

int code_page_of(const Window& w, int feq) { return code_page_of_charset(font_of(w, feq).charset); }

// The selection the display keeps, held within the text; without one, the caret after the text.
TextSelection selection_in(const Window& w, int feq, const std::string& text) {
  const TextSelection kept = display().text_selection(w, feq).value_or(TextSelection{text.size(), text.size()});
  const std::size_t first = std::min(kept.first, text.size()), last = std::min(kept.last, text.size());
  return {std::min(first, last), std::max(first, last)};
}

// The edited text goes in as typing does: through the picture, and the program hears of it. The
// event is posted before the value changes, so a window that cannot take input now keeps its text.
void take_edit(Window& w, int feq, const std::string& text, std::size_t caret) {
  const std::optional<std::string> value = typed_value(w[feq], text);
  if (!value) {
    deliver_input(w, EVENT::Rejected, feq);
    return;
  }
  const bool immediate = w[feq].get_number(PROP::Imm) != 0;
  if (!deliver_input(w, immediate ? EVENT::NewSelection : EVENT::Accepted, feq).delivered()) return;
  w.set_value(feq, *value);
  display().text_edited(w, feq, caret);
  if (immediate) deliver_input(w, EVENT::Accepted, feq);
}

void cut_or_copy(int command, Window& w, int feq) {
  std::string text = entry_text(w[feq]);
  if (text.empty()) return;
  TextSelection selected = selection_in(w, feq, text);
  if (selected.first == selected.last) selected = {0, text.size()};
  const std::size_t length = selected.last - selected.first;
  display().copy_to_clipboard(to_utf8(text.substr(selected.first, length), code_page_of(w, feq)));
  if (command == CLIPBOARD_COMMAND::Cut) take_edit(w, feq, text.erase(selected.first, length), selected.first);
}

// The pasted text replaces the selection; a one-line control takes it up to its first line end.
void paste(Window& w, int feq, const std::string& utf8) {
  if (!holds_editable_text(w, feq)) return;
  const int code_page = code_page_of(w, feq);
  const CodePageText ansi = from_utf8_checked(utf8, code_page);
  if (!ansi.held()) {
    refuse_typing(w, feq, ansi.unheld, code_page);
    return;
  }
  std::string pasted = ansi.bytes;
  if (w[feq].type() != CREATE::text) pasted.erase(std::min(pasted.find_first_of("\r\n"), pasted.size()));
  if (pasted.empty()) return;
  std::string text = entry_text(w[feq]);
  const TextSelection selected = selection_in(w, feq, text);
  text.replace(selected.first, selected.last - selected.first, pasted);
  take_edit(w, feq, text, selected.first + pasted.size());
}

}  // namespace

int clipboard_command(const Window& w, int event, int feq) {
  const Control* c = event == EVENT::Accepted && feq < 0 ? w.find(feq) : nullptr;
  const long command = c ? c->get_number(PROP::Std) : 0;
  return command >= CLIPBOARD_COMMAND::Cut && command <= CLIPBOARD_COMMAND::Paste ? static_cast<int>(command) : 0;
}

void carry_out_clipboard_command(int command, Window& w, int feq) {
  if (!holds_editable_text(w, feq)) return;
  if (command != CLIPBOARD_COMMAND::Paste) {
    cut_or_copy(command, w, feq);
    return;
  }
  // The desktop may hand the text over later: the window may be gone by then.
  display().paste_clipboard([window = &w, feq](const std::string& utf8) {
    if (window_exists(window) && window->is_open()) paste(*window, feq, utf8);
  });
}

}  // namespace rt
