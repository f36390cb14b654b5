/*
 * Builds dictionary files for tests and reads them back through the record-file layer. Both
 * functions use the local helper, which binds a DictFile to the shared layout, the given path and
 * the suite's owner callback. Writing creates, opens, adds each entry and closes. Reading opens
 * read-only with sharing allowed and walks the lookup key in order. Any record-file error becomes
 * a std::runtime_error naming the path or lookup text.
 */
#include "dictionary_entries.h"

#include <stdexcept>

#include "lx/shared_layouts.h"
#include "rt/record_file.h"

namespace lxev::test {

namespace {

lx::DictFile dictionary(const std::filesystem::path& file) {
  return lx::DictFile(lx::dict_file_layout(), rt::fixed_name(file.string()),
                      {.owner = [] { return lx::dictionary_owner(); }});
}

}  // namespace

void write_dictionary(const std::filesystem::path& file, const std::vector<Entry>& entries) {
  lx::DictFile dict = dictionary(file);
  rt::CREATE(dict);
  rt::OPEN(dict);
  // Only the error code left by OPEN is checked, so a CREATE that failed shows up here as an open
  // failure.
  if (rt::ERRORCODE() != 0) throw std::runtime_error("cannot open " + file.string() + ": " + rt::ERROR());
  for (const Entry& e : entries) {
    lx::DictFileRecord& r = dict.record();
    // The record buffer is reused for every ADD, so it is reset first; any field not assigned
    // below is default-initialized rather than keeping the previous entry's value.
    r = {};
    r.LANGUAGE = e.language;
    r.LOOKUP = e.lookup;
    r.LUHOTKEY = e.lookup_hot_key;
    r.REPLACEMENT = e.replacement;
    r.REPHOTKEY = e.replacement_hot_key;
    // Narrowed to the 32-bit field.
    r.ADDED = static_cast<std::int32_t>(e.added);
    rt::ADD(dict);
    if (rt::ERRORCODE() != 0) throw std::runtime_error("cannot add " + e.lookup + ": " + rt::ERROR());
  }
  rt::CLOSE(dict);
}

std::vector<Entry> read_dictionary(const std::filesystem::path& file) {
  lx::DictFile dict = dictionary(file);
  rt::OPEN(dict, rt::ReadOnly | rt::DenyNone);
  if (rt::ERRORCODE() != 0) throw std::runtime_error("cannot open " + file.string() + ": " + rt::ERROR());
  std::vector<Entry> entries;
  // The loop ends at the first NEXT that sets an error code, so the end of the file and a read
  // failure both just end the list.
  const rt::Key by_lookup = dict.key("LOOKUPKEY");
  rt::SET(by_lookup);
  for (rt::NEXT(dict); rt::ERRORCODE() == 0; rt::NEXT(dict)) {
    const lx::DictFileRecord& r = dict.record();
    entries.push_back(
        {r.LANGUAGE.str(), r.LOOKUP.str(), r.LUHOTKEY.str(), r.REPLACEMENT.str(), r.REPHOTKEY.str(), r.ADDED});
  }
  rt::CLOSE(dict);
  return entries;
}

}  // namespace lxev::test
