// ANSI and OEM code pages, conversion to and from UTF-8, and the Windows
// character functions computed on the code page in force.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Windows code pages 874, 1250-1258; OEM code pages 437 and 850.
bool code_page_supported(int code_page);
// The ANSI code page of the process: 1252 until a program sets the system locale's at its
// start (rt::nls::use_system_code_page); returns false for an unsupported one.
int ansi_code_page();
bool set_ansi_code_page(int code_page);
// The OEM code page: 437 unless LORVANE_OEMCP names another.
int oem_code_page();
// The code page of a font's character set: 0 ANSI and 1 DEFAULT the ANSI code page in force,
// 255 OEM the OEM code page, the Windows sets their single-byte code page (161 Greek 1253,
// 162 Turkish 1254, 163 Vietnamese 1258, 177 Hebrew 1255, 178 Arabic 1256, 186 Baltic 1257,
// 204 Cyrillic 1251, 222 Thai 874, 238 East European 1250); a set without a supported code
// page falls back to the ANSI code page.
int code_page_of_charset(int charset);

// Composed as far as Unicode composes (a letter and a combining mark of 1258 become one
// character).
std::string to_utf8(std::string_view bytes, int code_page);
std::string to_utf8(std::string_view ansi);  // from the ANSI code page

// A UTF-8 text in a code page. The code page holds a character when it has it, or has it as
// a letter followed by combining marks (Vietnamese in 1258); a best-fit substitute (Š as S)
// does not count.
struct CodePageText {
  std::string bytes;    // a character the code page does not hold is its base letter, else '?'
  char32_t unheld = 0;  // the first such character; 0 when the code page holds the whole text
  bool held() const { return unheld == 0; }
};
CodePageText from_utf8_checked(std::string_view utf8, int code_page);
CodePageText from_utf8_checked(std::string_view utf8);  // to the ANSI code page
// Where what is converted can hold only what the code page holds, convert with
// from_utf8_checked and refuse a text that is not held: these lose such characters.
std::string from_utf8(std::string_view utf8, int code_page);
std::string from_utf8(std::string_view utf8);
// What a refusal tells: "CYRILLIC SMALL LETTER ZHE (U+0436) is not a character of code page 1252".
std::string unheld_character_text(char32_t c, int code_page);
std::string unheld_character_text(char32_t c);  // of the ANSI code page

// A character of a code page given by its Unicode code point (tests build accented texts so).
std::string ansi_char(char32_t code_point, int code_page);
std::string ansi_char(char32_t code_point);

// The Windows character functions on the ANSI code page in force.
bool IsCharAlphaA(char c);
bool IsCharAlphaNumericA(char c);
bool IsCharUpperA(char c);
bool IsCharLowerA(char c);
char CharUpperA(char c);
char CharLowerA(char c);
std::string CharUpperA(std::string_view s);
std::string CharLowerA(std::string_view s);
std::string CharToOemA(std::string_view ansi);
std::string OemToCharA(std::string_view oem);

}  // namespace rt
