// The modal questions of the desktop display: message boxes and the
// standard dialogs. Each runs on the calling fiber: the dialog is shown and
// the fiber waits while the idle handler runs FLTK, until it is answered.
#pragma once

#include <FL/Fl_Window.H>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/display.h"
#include "rt/fltk_display.h"
#include "src/look.h"

namespace rt {

// Shows the dialog modally (as `current` while it is up) until done() holds;
// when_shown runs once it is on the screen.
void run_modal(Fl_Window& dialog, const std::function<bool()>& done, const std::string& what,
               Fl_Window*& current, const std::function<void()>& when_shown = {});

// Places a dialog in the middle of the screen's work area.
void centre_on_work_area(Fl_Window& dialog);

// The font of dialogs: the system font name and character set, 9 points.
FontSpec dialog_font();

int run_message_box(const MessageBoxRequest& request, Fl_Window*& current);

// Whether a file name (ANSI) is found by a filter's patterns ("*.ltf;*.typ", "*.*" for every
// name): whatever its letter case by the ANSI code page's rule, as Windows finds it.
bool file_name_matches(std::string_view ansi_name, std::string_view patterns);
std::optional<std::string> run_file_dialog(const FileRequest& request, Fl_Window*& current);
// A file name chosen or typed (UTF-8) in the ANSI code page; one it cannot hold is told and not taken.
std::optional<std::string> held_name(const char* utf8, Fl_Window*& current);

std::optional<long> run_colour_dialog(const ColorRequest& request, Fl_Window*& current);
std::optional<FontChoice> run_font_dialog(const FontRequest& request, Fl_Window*& current);

// A popup menu at the mouse: the 1-based number of the item chosen, 0 for none.
int run_popup(const std::vector<PopupItem>& items, Fl_Window*& current);

// The print spooler's queues: "lpstat -e" started without a shell (none when
// it is not installed or no spooler answers).
std::vector<std::string> spooler_queues();
// Offers the queues and a PDF file, `in_force` chosen first.
std::optional<PrinterChoice> run_printer_dialog(const PrinterRequest& request, const PrinterChoice& in_force,
                                                Fl_Window*& current);

}  // namespace rt
