// Translation files of the converters' tests, made from and compared with the listings of the
// golden folders (tests/data/conversions/README.md). Files are read with lxsm_test.h's file_text.
#pragma once

#include <filesystem>
#include <string>

namespace lxsm::test {

// The extension of the source and of the target of a choice of the wizard.
std::string source_kind(int choice);
std::string target_kind(int choice);
// The folder of the golden cases.
std::filesystem::path conversion_cases();
// A TYP, STR or TRN file (by its extension) made from a listing file, and a file's listing
// ("" when the file does not exist).
void make_file(const std::filesystem::path& name, const std::filesystem::path& listing);
std::string listing_of(const std::filesystem::path& name);
// The dictionary G:DCT names ("dictionary.ldf") made from a listing: one entry a line, language,
// lookup and replacement separated by tabs.
void make_dictionary(const std::filesystem::path& listing);

}  // namespace lxsm::test
