// Writes the files that the whole-command benchmarks read: a language file (TYP) of a given
// number of entries, and the same entries as a gettext catalogue (.po) for the peer programs.
//
//   lx_bench_files <entries> <file.typ> <file.po>
//
// Each entry holds about 45 bytes of text: a lookup of 25 to 30 characters and, for nine
// entries in ten, a replacement of about 20; the ten entry types in turn, and a hot key on the
// types that carry one. The catalogue gives each entry its type as context, so that both files
// hold the same number of distinct entries, and writes the hot keys back into the texts.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "lx/record_translation_files.h"

namespace {

constexpr const char* types[] = {"String", "Text",    "Message",  "ToolTip", "Menu",
                                 "MenuItem", "WinTitle", "HelpItem", "LBoxFmt", "Picture"};

bool carries_hot_key(const std::string& type) { return type == "Text" || type == "Menu" || type == "MenuItem"; }

lx::TranslationEntry entry_number(int i) {
  lx::TranslationEntry entry;
  const std::string type = types[i % 10];
  entry.entry_type = type;
  entry.lookup = "Open the file number " + std::to_string(i);
  if (i % 10 != 0) entry.replacement = "Ouvrir le fichier " + std::to_string(i);
  if (carries_hot_key(type)) {
    entry.lookup_hot_key = "O";
    if (!entry.replacement.blank()) entry.replacement_hot_key = "O";
  }
  return entry;
}

// A text with its hot key put back before the first occurrence of the letter.
std::string with_hot_key(std::string_view text, std::string_view hot_key) {
  std::string shown(text);
  if (hot_key.empty()) return shown;
  const std::size_t at = shown.find(hot_key.front());
  if (at != std::string::npos) shown.insert(at, "&");
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: lx_bench_files <entries> <file.typ> <file.po>\n";
    return 2;
  }
  const int entries = std::atoi(argv[1]);
  lx::LangFileWriter typ(argv[2]);
  std::ofstream po(argv[3], std::ios::binary);
  po << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
  for (int i = 0; i < entries; ++i) {
    const lx::TranslationEntry entry = entry_number(i);
    if (typ.add(entry) != lx::AddResult::Added) {
      std::cerr << "lx_bench_files: " << typ.failure().text << "\n";
      return 1;
    }
    po << "msgctxt \"" << entry.entry_type.clipped() << "\"\nmsgid \""
       << with_hot_key(entry.lookup.clipped(), entry.lookup_hot_key.clipped()) << "\"\nmsgstr \""
       << with_hot_key(entry.replacement.clipped(), entry.replacement_hot_key.clipped()) << "\"\n\n";
  }
  if (!typ.commit() || !po.flush()) {
    std::cerr << "lx_bench_files: the files could not be written\n";
    return 1;
  }
  return 0;
}
