// Where a finished document goes: a PDF file the printer dialog named, or a
// queue of the print spooler (its default queue when none was named).
#pragma once

#include <string>
#include <string_view>

#include "rt/display.h"

namespace rt {

// Sends the PDF. Blank when it went; otherwise a sentence saying why not,
// with ERRORCODE() and ERRORFILE() set.
std::string send_document(std::string_view pdf, const PrinterChoice& where, std::string_view title);

}  // namespace rt
