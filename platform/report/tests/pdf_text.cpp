/*
 * Reads the text of a PDF back for tests. pdftotext -layout writes the text to the PDF's path plus
 * ".txt", and that text is split into pages at form feeds. Line helpers squeeze runs of blanks to
 * one, so checks compare words regardless of column spacing.
 */
#include "pdf_text.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace rt::testing {

std::vector<std::string> pdf_pages(const std::string& path) {
  const std::string text_file = path + ".txt";
  std::string program = "pdftotext", layout = "-layout", in = path, out = text_file;
  char* argv[] = {program.data(), layout.data(), in.data(), out.data(), nullptr};
  pid_t pid = 0;
  int status = -1;
  // status stays -1 when the program cannot be spawned, so a missing pdftotext fails the test like
  // a nonzero exit.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
  if (status != 0) {
    ADD_FAILURE() << "pdftotext could not read " << path << " (status " << status << ")";
    return {};
  }
  std::ifstream file(text_file, std::ios::binary);
  std::stringstream all;
  all << file.rdbuf();
  std::vector<std::string> pages;
  std::string page;
  while (std::getline(all, page, '\f')) pages.push_back(page);
  // A text ending in a form feed leaves a last piece holding only blanks and newlines, which is
  // not a page.
  if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos) pages.pop_back();
  return pages;
}

std::string squeezed(const std::string& line) {
  std::string out;
  for (char c : line) {
    // Leading blanks and every blank after a blank are skipped: "  a   b " becomes "a b " here and
    // "a b" after the trailing blank goes.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> lines_with(const std::string& page, const std::string& text) {
  std::vector<std::string> found;
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);)
    if (squeezed(line).find(text) != std::string::npos) found.push_back(squeezed(line));
  return found;
}

}  // namespace rt::testing
