// The sources the harvest's benchmarks read: blocks of ten lines of Clarion source (a window with
// a prompt, a button with a tip, a list with a format and a string, a comment, a message box with
// its title, a statement), eight harvested texts a block, and the same texts in C, each in a _()
// call, for xgettext -k_. The texts of block n are those of block n % 10,000; none is in every
// block (a text in every block would make xgettext's time grow with the square of its
// occurrences).
#pragma once

#include <ostream>
#include <string>

namespace lxsm::bench {

inline constexpr int lines_per_block = 10;
inline constexpr int literals_per_block = 8;
inline constexpr int variants = 10000;

inline void write_block(std::ostream& clw, std::ostream& cc, int block) {
  const std::string k = std::to_string(block % variants);
  const std::string n = std::to_string(block);
  clw << "Window" << n << " WINDOW('Window " << k << "'),AT(,,200,100),FONT('Arial',8),GRAY\r\n"
      << "  PROMPT('&Name " << k << ":'),AT(8,8),USE(?Prompt" << n << ")\r\n"
      << "  ENTRY(@s20),AT(60,8),USE(Loc:Name" << n << ")\r\n"
      << "  BUTTON('&Save " << k << "'),AT(8,40),USE(?OK" << n << "),TIP('Save record " << k << "')\r\n"
      << "  LIST,AT(8,60,180,30),USE(?List" << n << "),FORMAT('80L(2)|M~Column " << k << "~@s20@'),FROM(Q)\r\n"
      << "  STRING('Total " << k << "'),AT(8,92)\r\n"
      << "END\r\n"
      << "! The record of block " << n << " is saved\r\n"
      << "  MESSAGE('Record " << k << " was saved','Title " << k << "')\r\n"
      << "  X" << n << " = Y + 1\r\n";
  cc << "static void window_" << n << "(void) {\n"
     << "  show_window(_(\"Window " << k << "\"));\n"
     << "  show_prompt(_(\"&Name " << k << ":\"));\n"
     << "  int x = 0;\n"
     << "  show_button(_(\"&Save " << k << "\"), _(\"Save record " << k << "\"));\n"
     << "  show_list(_(\"Column " << k << "\"));\n"
     << "  show_string(_(\"Total " << k << "\"));\n"
     << "  /* The record of block " << n << " is saved */\n"
     << "  message(_(\"Record " << k << " was saved\"), _(\"Title " << k << "\"));\n"
     << "}\n";
}

}  // namespace lxsm::bench
