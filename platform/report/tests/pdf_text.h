// For tests: the text of a PDF file read back with pdftotext (poppler-utils),
// laid out as on the page.
#pragma once

#include <string>
#include <vector>

namespace rt::testing {

// The pages of the PDF file, each as pdftotext -layout writes it; a file it
// cannot read fails the calling test and gives none.
std::vector<std::string> pdf_pages(const std::string& path);

// The lines of a page whose text, blanks squeezed to one, contains `text`.
std::vector<std::string> lines_with(const std::string& page, const std::string& text);
// A line with its runs of blanks squeezed to one and no blanks around it.
std::string squeezed(const std::string& line);

}  // namespace rt::testing
