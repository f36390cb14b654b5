// The display without a screen: windows exist as models only. Every modal
// question is written to the transcript (standard error) as one line, and
// answered from the answers (one a line, in order), else with its default:
// the default button of a message box, cancel for a dialog, nothing for a
// popup menu. While a robot holds the modals, each one waits on its fiber
// until the robot answers it.
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/display.h"

namespace rt {

struct PendingModal {
  std::string kind;     // MESSAGE, STOP, HALT, FILEDIALOG, COLORDIALOG, FONTDIALOG, PRINTERDIALOG, POPUP
  std::string caption;  // or the dialog's title
  std::string text;
  std::vector<std::string> choices;  // button captions or popup items, ampersands removed
  std::optional<std::string> answer;
};

class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay(std::ostream& transcript, std::vector<std::string> answers);
  // Transcript on standard error; answers from the file LORVANE_ANSWERS names.
  // Throws std::runtime_error when that file cannot be read.
  static std::unique_ptr<HeadlessDisplay> from_environment();

  std::string name() const override { return "headless"; }
  void window_opened(Window&) override {}
  void window_closed(Window&) override {}
  void window_changed(Window&, int) override {}

  int message(const MessageBoxRequest& request) override;
  std::optional<std::string> choose_file(const FileRequest& request) override;
  std::optional<long> choose_colour(const ColorRequest& request) override;
  std::optional<FontChoice> choose_font(const FontRequest& request) override;
  int popup(const std::vector<PopupItem>& items) override;

  void beep() override {}
  void set_cursor(std::string_view) override {}

  // One clipboard for the whole process, shared by every headless display.
  void copy_to_clipboard(const std::string& utf8) override;
  void paste_clipboard(std::function<void(const std::string& utf8)> receive) override;

  void hold_modals(bool on) { hold_ = on; }
  // The modal waiting for an answer while held, or nullptr.
  const PendingModal* pending_modal() const;
  // Answers the pending modal; throws std::logic_error when none waits and
  // std::invalid_argument when the answer fits none of its choices.
  void answer(std::string_view answer);

  std::size_t answers_left() const { return answers_.size(); }

 protected:
  std::optional<PrinterChoice> ask_printer(const PrinterRequest& request, const PrinterChoice& current) override;

 private:
  struct Waiting {
    PendingModal* modal;
    std::function<bool(const std::string&)> accepts;
  };
  template <class T>
  T ask(PendingModal modal, const std::string& default_answer,
        const std::function<std::optional<T>(const std::string&)>& resolve);
  void write_line(const PendingModal& modal, const std::string& answer, const char* source);

  std::ostream& transcript_;
  std::deque<std::string> answers_;
  bool hold_ = false;
  std::deque<Waiting> pending_;
};

// Reads an answers file: one answer a line, CR LF or LF endings.
std::vector<std::string> read_answers_file(const std::string& path);

// The name of a standard icon in the runtime's 4-byte form, or the text itself.
std::string icon_name(std::string_view icon);

}  // namespace rt
