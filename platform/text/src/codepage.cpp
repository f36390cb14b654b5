/*
 * Converts between single-byte code pages and UTF-8, and answers character-class and case
 * questions for the current ANSI code page. Each known code page is turned once, through an ICU
 * converter, into a CodePageTable that holds both directions of the mapping plus each byte's
 * classes and case partners; table_for hands these tables out. Conversion to UTF-8 maps bytes
 * through to_unicode and NFC-composes the result when the page has combining marks. Conversion
 * from UTF-8 composes first, then gives each character the page's own byte, a letter-plus-marks
 * spelling or a best-fit byte, and notes a character that had none. The ANSI code page is
 * process-wide state that changes only through set_ansi_code_page; the OEM page is fixed on first
 * use.
 */
#include "rt/codepage.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

namespace rt {

namespace {

// Marks a byte the converter could not decode; it is never entered in from_unicode, so no
// character maps back to it.
constexpr char32_t kUnmapped = 0xFFFD;

// One code page as two tables: byte -> code point and code point -> byte.
struct CodePageTable {
  std::array<char32_t, 256> to_unicode{};
  // When several bytes decode to the same code point, the lowest byte is kept, because the loop
  // runs upward and emplace does not overwrite.
  std::unordered_map<char32_t, unsigned char> from_unicode;
  // Character classes and case of each byte, computed once.
  std::array<bool, 256> alpha{}, upper{}, lower{}, digit{};
  // Case partner of each byte, as a byte of the same page; a byte whose partner the page lacks
  // maps to itself.
  std::array<unsigned char, 256> to_upper{}, to_lower{};
  bool has_marks = false;  // combining marks among its characters (1255, 1256, 1258, 874)
};

// The code pages we know, with ICU's names for them.
struct KnownCodePage {
  int number;
  const char* icu_name;
};

// Only these numbers have tables; any other code page number is unsupported.
constexpr KnownCodePage kCodePages[] = {
    {437, "ibm-437"},        {850, "ibm-850"},        {874, "windows-874"},
    {1250, "windows-1250"},  {1251, "windows-1251"},  {1252, "windows-1252"},
    {1253, "windows-1253"},  {1254, "windows-1254"},  {1255, "windows-1255"},
    {1256, "windows-1256"},  {1257, "windows-1257"},  {1258, "windows-1258"},
};

// Byte for the case-mapped code point cased, or c itself when the page has no byte for it, so case
// mapping never leaves the page.
unsigned char mapped_case(const CodePageTable& t, unsigned char c, char32_t cased) {
  const auto it = t.from_unicode.find(cased);
  return it == t.from_unicode.end() ? c : it->second;
}

// Decodes each of the 256 bytes on its own, then derives classes and case maps from ICU's
// properties of the decoded code points; null when ICU has no converter by that name.
std::unique_ptr<CodePageTable> build_table(const char* icu_name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* conv = ucnv_open(icu_name, &status);
  if (U_FAILURE(status)) return nullptr;
  auto t = std::make_unique<CodePageTable>();
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    UChar out[4];
    status = U_ZERO_ERROR;
    // Clears state left by the previous byte so that each byte is decoded alone.
    ucnv_reset(conv);
    const int32_t n = ucnv_toUChars(conv, out, 4, &byte, 1, &status);
    char32_t cp = kUnmapped;
    // U16_GET joins a surrogate pair, so a byte decoding outside the BMP still yields one code
    // point; a failed or empty conversion leaves U+FFFD.
    if (U_SUCCESS(status) && n >= 1) U16_GET(out, 0, 0, n, cp);
    // Bytes below 0x20 and 0x7F keep their ASCII identity in every code page we use.
    if (b < 0x20 || b == 0x7F) cp = static_cast<char32_t>(b);
    t->to_unicode[b] = cp;
    if (cp != kUnmapped) t->from_unicode.emplace(cp, static_cast<unsigned char>(b));
  }
  ucnv_close(conv);
  // Second pass, because mapped_case looks bytes up in from_unicode, which is complete only after
  // the first loop.
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = t->to_unicode[b];
    const auto c = static_cast<unsigned char>(b);
    const bool known = cp != kUnmapped;
    t->alpha[b] = known && u_isalpha(static_cast<UChar32>(cp));
    t->upper[b] = known && u_isupper(static_cast<UChar32>(cp));
    t->lower[b] = known && u_islower(static_cast<UChar32>(cp));
    t->digit[b] = known && u_isdigit(static_cast<UChar32>(cp));
    t->to_upper[b] = known ? mapped_case(*t, c, static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp)))) : c;
    t->to_lower[b] = known ? mapped_case(*t, c, static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp)))) : c;
    // Any byte with a nonzero combining class makes to_utf8 NFC-compose its output.
    t->has_marks = t->has_marks || (known && u_getCombiningClass(static_cast<UChar32>(cp)) != 0);
  }
  return t;
}

// Every table is built once, on first use, so lookups need no lock afterwards.
const CodePageTable* table_for(int code_page) {
  // A function-local static: built on the first call, thread-safely by the language's rules, and
  // kept for the life of the process.
  static const auto tables = [] {
    std::map<int, std::unique_ptr<CodePageTable>> all;
    // build_table may return null; that entry stays, so table_for yields null and
    // code_page_supported is false for that number.
    for (const auto& known : kCodePages) all.emplace(known.number, build_table(known.icu_name));
    return all;
  }();
  const auto it = tables.find(code_page);
  return it == tables.end() ? nullptr : it->second.get();
}

// The current ANSI code page, 1252 until set_ansi_code_page changes it.
int& current_ansi() {
  static int code_page = 1252;
  return code_page;
}

// No null check: current_ansi changes only through set_ansi_code_page, which first checks that a
// table exists.
const CodePageTable& ansi_table() { return *table_for(current_ansi()); }

void append_utf8(std::string& out, char32_t cp) {
  icu::UnicodeString(static_cast<UChar32>(cp)).toUTF8String(out);
}

const icu::Normalizer2* normalizer(UNormalization2Mode mode) {
  UErrorCode status = U_ZERO_ERROR;
  // A null package with the name "nfc" selects ICU's built-in NFC data; mode picks composition or
  // decomposition.
  const icu::Normalizer2* n = icu::Normalizer2::getInstance(nullptr, "nfc", mode, status);
  return U_SUCCESS(status) ? n : nullptr;
}

const icu::Normalizer2* nfc() { return normalizer(UNORM2_COMPOSE); }
const icu::Normalizer2* nfd() { return normalizer(UNORM2_DECOMPOSE); }

bool has_byte(const CodePageTable& t, char32_t cp) { return t.from_unicode.contains(cp); }

// Uses at(), which throws for a character without a byte, so callers check all_held first.
void append_bytes(std::string& out, const CodePageTable& t, const icu::UnicodeString& chars) {
  for (int32_t i = 0; i < chars.length(); i = chars.moveIndex32(i, 1))
    out += static_cast<char>(t.from_unicode.at(static_cast<char32_t>(chars.char32At(i))));
}

bool all_held(const CodePageTable& t, const icu::UnicodeString& chars) {
  for (int32_t i = 0; i < chars.length(); i = chars.moveIndex32(i, 1))
    if (!has_byte(t, static_cast<char32_t>(chars.char32At(i)))) return false;
  return true;
}

// Appends the bytes of a character the code page holds: its own byte, or a letter and combining
// marks that together are the character (ệ as ê and a dot below in 1258). False when it has none.
bool append_held(std::string& out, const CodePageTable& t, char32_t cp) {
  if (const auto it = t.from_unicode.find(cp); it != t.from_unicode.end()) {
    out += static_cast<char>(it->second);
    return true;
  }
  // First choice: the full canonical decomposition, when the page holds every part of it.
  const icu::Normalizer2* decomposer = nfd();
  icu::UnicodeString parts;
  if (!decomposer || !decomposer->getDecomposition(static_cast<UChar32>(cp), parts)) return false;
  if (all_held(t, parts)) {
    append_bytes(out, t, parts);
    return true;
  }
  // The letter composed with one of the marks, the other marks after it.
  const UChar32 base = parts.char32At(0);
  // For parts e, dot below and circumflex: pairing e with the dot below gives ẹ, which is skipped
  // if the page lacks it; pairing e with the circumflex gives ê, and ê followed by the dot below
  // is written when both are held.
  for (int32_t i = parts.moveIndex32(0, 1); i < parts.length(); i = parts.moveIndex32(i, 1)) {
    // composePair returns a negative value when the two do not compose.
    const UChar32 letter = nfc()->composePair(base, parts.char32At(i));
    if (letter < 0 || !has_byte(t, static_cast<char32_t>(letter))) continue;
    icu::UnicodeString held(letter);
    for (int32_t j = parts.moveIndex32(0, 1); j < parts.length(); j = parts.moveIndex32(j, 1))
      if (j != i) held.append(parts.char32At(j));
    if (all_held(t, held)) {
      append_bytes(out, t, held);
      return true;
    }
  }
  return false;
}

// The byte for a code point, or, as Windows' best fit does, for its base letter.
char best_fit(const CodePageTable& t, char32_t cp) {
  if (const auto it = t.from_unicode.find(cp); it != t.from_unicode.end())
    return static_cast<char>(it->second);
  // Falls back to the first code point of the canonical decomposition: ā, which decomposes to a
  // and a macron, becomes the byte for a when the page lacks ā.
  icu::UnicodeString decomposed;
  if (const icu::Normalizer2* decomposer = nfd();
      decomposer && decomposer->getDecomposition(static_cast<UChar32>(cp), decomposed) && decomposed.length() > 0) {
    const auto base = static_cast<char32_t>(decomposed.char32At(0));
    if (const auto it = t.from_unicode.find(base); it != t.from_unicode.end()) return static_cast<char>(it->second);
  }
  // Also reached for the U+FFFD of an undecodable byte, since from_unicode never holds it.
  return '?';
}

// Works byte for byte, so the output is as long as the input; each byte goes through its code
// point in from and the best fit in to.
std::string convert(std::string_view bytes, const CodePageTable& from, const CodePageTable& to) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) out += best_fit(to, from.to_unicode[static_cast<unsigned char>(c)]);
  return out;
}

bool ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Pure ASCII is already NFC and skips normalization; when the normalizer is missing or fails, the
// decoded text is returned unnormalized.
icu::UnicodeString composed(std::string_view utf8) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  if (const icu::Normalizer2* composer = nfc(); composer && !ascii(utf8)) {
    icu::UnicodeString normal = composer->normalize(u, status);
    if (U_SUCCESS(status)) return normal;
  }
  return u;
}

}  // namespace

bool code_page_supported(int code_page) { return table_for(code_page) != nullptr; }

int ansi_code_page() { return current_ansi(); }

bool set_ansi_code_page(int code_page) {
  // 437 and 850 have tables but are refused here, so they can never become the ANSI code page.
  if (!code_page_supported(code_page) || code_page == 437 || code_page == 850) return false;
  current_ansi() = code_page;
  return true;
}

// Read once and cached, so a later change to the environment has no effect; an unparsable value
// gives atoi's 0, which has no table, so 437 is used.
int oem_code_page() {
  static const int code_page = [] {
    const char* env = std::getenv("LORVANE_OEMCP");
    const int wanted = env ? std::atoi(env) : 437;
    return code_page_supported(wanted) ? wanted : 437;
  }();
  return code_page;
}

std::string to_utf8(std::string_view bytes, int code_page) {
  const CodePageTable* t = table_for(code_page);
  // An unknown code page passes the bytes through unchanged.
  if (!t) return std::string(bytes);
  std::string out;
  // Room for a quarter more, since each byte from 0x80 up becomes two or more UTF-8 bytes.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) out += c;
    else append_utf8(out, t->to_unicode[b]);
  }
  // A letter byte followed by a combining-mark byte becomes one composed character here: e and a
  // combining acute give é.
  if (t->has_marks && !ascii(out)) {
    std::string normal;
    composed(out).toUTF8String(normal);
    return normal;
  }
  return out;
}

std::string to_utf8(std::string_view ansi) { return to_utf8(ansi, ansi_code_page()); }

CodePageText from_utf8_checked(std::string_view utf8, int code_page) {
  // A null t (unknown code page) still converts: ASCII passes through and everything else becomes
  // '?'.
  const CodePageTable* t = table_for(code_page);
  const icu::UnicodeString u = composed(utf8);
  CodePageText out;
  out.bytes.reserve(static_cast<std::size_t>(u.length()));
  for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
    const auto cp = static_cast<char32_t>(u.char32At(i));
    if (t && append_held(out.bytes, *t, cp)) continue;
    if (!t && cp < 0x80) {
      out.bytes += static_cast<char>(cp);
      continue;
    }
    // No exact spelling: the best-fit byte or '?' is written, and cp is stored as unheld only
    // while held() still reports true.
    out.bytes += t ? best_fit(*t, cp) : '?';
    if (out.held()) out.unheld = cp;
  }
  return out;
}

CodePageText from_utf8_checked(std::string_view utf8) { return from_utf8_checked(utf8, ansi_code_page()); }

std::string from_utf8(std::string_view utf8, int code_page) { return from_utf8_checked(utf8, code_page).bytes; }

std::string from_utf8(std::string_view utf8) { return from_utf8(utf8, ansi_code_page()); }

std::string unheld_character_text(char32_t c, int code_page) {
  // Zero-filled, so a name call that writes nothing leaves an empty name and the U+ form is used
  // alone.
  char name[128] = {};
  UErrorCode status = U_ZERO_ERROR;
  u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
  char number[16];
  // At least four hex digits: U+00E9, U+1F600.
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
  const std::string named = U_SUCCESS(status) && *name ? std::string(name) + " (" + number + ")" : std::string(number);
  return named + " is not a character of code page " + std::to_string(code_page);
}

std::string unheld_character_text(char32_t c) { return unheld_character_text(c, ansi_code_page()); }

// The result may be one byte, a letter followed by marks, or a best-fit byte.
std::string ansi_char(char32_t code_point, int code_page) {
  std::string utf8;
  append_utf8(utf8, code_point);
  return from_utf8(utf8, code_page);
}

std::string ansi_char(char32_t code_point) { return ansi_char(code_point, ansi_code_page()); }

// These read the table of the current ANSI code page, so their answers change with
// set_ansi_code_page.
bool IsCharAlphaA(char c) { return ansi_table().alpha[static_cast<unsigned char>(c)]; }
bool IsCharAlphaNumericA(char c) {
  const auto b = static_cast<unsigned char>(c);
  return ansi_table().alpha[b] || ansi_table().digit[b];
}
bool IsCharUpperA(char c) { return ansi_table().upper[static_cast<unsigned char>(c)]; }
bool IsCharLowerA(char c) { return ansi_table().lower[static_cast<unsigned char>(c)]; }
char CharUpperA(char c) { return static_cast<char>(ansi_table().to_upper[static_cast<unsigned char>(c)]); }
char CharLowerA(char c) { return static_cast<char>(ansi_table().to_lower[static_cast<unsigned char>(c)]); }

// Byte by byte through the same table, so the length is unchanged.
std::string CharUpperA(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = CharUpperA(c);
  return out;
}

std::string CharLowerA(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = CharLowerA(c);
  return out;
}

// Charset 255 gives the OEM page; a charset not listed, or whose page has no table, gives the
// current ANSI page.
int code_page_of_charset(int charset) {
  static const std::map<int, int> pages = {
      {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
      {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}};
  if (charset == 255) return oem_code_page();
  const auto it = pages.find(charset);
  if (it == pages.end() || !code_page_supported(it->second)) return ansi_code_page();
  return it->second;
}

// A byte-for-byte conversion through best_fit: the length is kept, and a character missing from
// the target becomes its base letter or '?'.
std::string CharToOemA(std::string_view ansi) { return convert(ansi, ansi_table(), *table_for(oem_code_page())); }

std::string OemToCharA(std::string_view oem) { return convert(oem, *table_for(oem_code_page()), ansi_table()); }

}  // namespace rt
