/*
 * Test helpers that build TYP, STR and TRN files from text listings and list them back for
 * comparison, choosing the kind by extension. TRN files are written and read as plain text; the
 * others go through record files declared with the shared layouts. source_kind and target_kind map
 * a wizard choice to its two extensions. make_dictionary fills DICTFILE from a tab-separated
 * listing.
 */
#include "conversion_files.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "lx/shared_layouts.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "record_listing.h"

namespace lxsm::test {

namespace fs = std::filesystem;

namespace {

// Any extension other than ".str" is declared as a language file.
std::unique_ptr<rt::RecordFile> declared(const fs::path& name) {
  if (name.extension() == ".str")
    return std::make_unique<lx::StrFile>(lx::str_file_layout(), rt::fixed_name(name.string()));
  return std::make_unique<lx::LangFile>(lx::lang_file_layout(), rt::fixed_name(name.string()));
}

}  // namespace

std::string source_kind(int choice) {
  // For example, choice 2 reads ".typ" and writes ".trn", choice 5 reads ".trn" and writes ".typ",
  // and choice 8 reads and writes ".typ".
  if (choice == 1 || choice == 2 || choice == 8) return ".typ";
  return choice == 3 || choice == 4 || choice == 9 ? ".str" : ".trn";
}

std::string target_kind(int choice) {
  if (choice == 3 || choice == 5 || choice == 8) return ".typ";
  return choice == 1 || choice == 6 || choice == 9 ? ".str" : ".trn";
}

fs::path conversion_cases() { return fs::path(LORVANE_TEST_DATA) / "conversions"; }

void make_file(const fs::path& name, const fs::path& listing) {
  if (name.extension() == ".trn") {
    // Binary mode writes the listing's bytes, line endings included, exactly as text_from_listing
    // gives them.
    std::ofstream(name, std::ios::binary) << lx::test::text_from_listing(file_text(listing.string()));
  } else {
    lx::test::make_from_listing(*declared(name), file_text(listing.string()));
  }
}

std::string listing_of(const fs::path& name) {
  // A missing file lists as "", which is what a case with no expected target compares against.
  if (!fs::exists(name)) return "";
  if (name.extension() == ".trn") return lx::test::text_listing(file_text(name.string()));
  return lx::test::listing_of(*declared(name));
}

void make_dictionary(const fs::path& listing) {
  G::DCT = "dictionary.ldf";
  rt::CREATE(DICTFILE);
  rt::OPEN(DICTFILE);
  std::istringstream lines(file_text(listing.string()));
  for (std::string line; std::getline(lines, line);) {
    const std::string fields = lx::test::text_from_listing(line);
    const std::size_t first = fields.find('\t');
    // Each line needs two tabs: "FR\tSave\tEnregistrer" gives language "FR", lookup "Save" and
    // replacement "Enregistrer".
    const std::size_t second = fields.find('\t', first + 1);
    // Clearing first keeps fields of the previous line's record from carrying over.
    DICTFILE.clear();
    DICTFILE->LANGUAGE = fields.substr(0, first);
    DICTFILE->LOOKUP = fields.substr(first + 1, second - first - 1);
    DICTFILE->REPLACEMENT = fields.substr(second + 1);
    rt::ADD(DICTFILE);
  }
  rt::CLOSE(DICTFILE);
}

}  // namespace lxsm::test
