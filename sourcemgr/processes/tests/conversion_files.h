// Translation files of the converters' tests, made from and compared with the listings of the
// golden folders (tests/data/conversions/README.md).
#pragma once

#include <filesystem>
#include <string>

namespace lxsm::test {

// The extension of the source and of the target of a choice of the wizard.
std::string source_kind(int choice);
std::string target_kind(int choice);
// The folder of the golden cases.
std::filesystem::path conversion_cases();
std::string read_text(const std::filesystem::path& path);
// A TYP, STR or TRN file (by its extension) made from a listing file, and a file's listing
// ("" when the file does not exist).
void make_file(const std::filesystem::path& name, const std::filesystem::path& listing);
std::string listing_of(const std::filesystem::path& name);
// The dictionary G:DCT names ("dictionary.ldf") made from a listing: one entry a line, language,
// lookup and replacement separated by tabs.
void make_dictionary(const std::filesystem::path& listing);
// The language-code file G:COD names ("Codes.tps") holding these codes.
void make_codes(std::initializer_list<const char*> codes);

}  // namespace lxsm::test
