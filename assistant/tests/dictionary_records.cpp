/*
 * Writes and reads dictionary files for the tests through the record-file layer. Each file is
 * opened with the shared dictionary layout and an owner value. A write creates the file and adds
 * one record per Record, and a read opens it read-only and walks it along its lookup key into
 * plain Record values. After every open and add the runtime's error code is checked, and a failure
 * becomes a std::runtime_error naming the file, so a broken fixture stops the test at once.
 */
#include "dictionary_records.h"

#include <stdexcept>

#include "lx/shared_layouts.h"
#include "rt/errors.h"
#include "rt/record_file.h"

namespace lxta::test {

namespace {

lx::DictFile dictionary(const std::string& name, const std::string& owner) {
  // The owner string is captured by value, so the callable keeps its own copy rather than
  // referring to the caller's argument.
  return lx::DictFile(lx::dict_file_layout(), rt::fixed_name(name), {.owner = [owner] { return owner; }});
}

void check(lx::DictFile& file, const char* what) {
  // This reads the runtime's last error code, so it must come straight after the call it checks;
  // another call in between would replace that code.
  if (rt::ERRORCODE() != 0) throw std::runtime_error(std::string(what) + " " + file.name() + ": " + rt::ERROR());
}

}  // namespace

void PrintTo(const Record& r, std::ostream* out) {
  *out << "{" << r.language << ", \"" << r.lookup << "\" " << r.lu_hot_key << ", \"" << r.replacement << "\" "
       << r.rep_hot_key << ", " << r.added << "}";
}

void write_dictionary(const std::string& name, const std::vector<Record>& records) {
  write_dictionary(name, records, lx::dictionary_owner());
}

void write_dictionary(const std::string& name, const std::vector<Record>& records, const std::string& owner) {
  lx::DictFile file = dictionary(name, owner);
  rt::CREATE(file);
  rt::OPEN(file, rt::ReadWrite | rt::DenyNone);
  check(file, "cannot open");
  rt::STREAM(file);
  for (const Record& r : records) {
    // Cleared before each record is filled, so that any field of the layout not set below does not
    // keep a value from the record added before it.
    file.clear();
    lx::DictFileRecord& record = file.record();
    record.LANGUAGE = r.language;
    record.LOOKUP = r.lookup;
    record.LUHOTKEY = r.lu_hot_key;
    record.REPLACEMENT = r.replacement;
    record.REPHOTKEY = r.rep_hot_key;
    // Record keeps the day as a long, while the layout stores it as a 32-bit field.
    record.ADDED = static_cast<std::int32_t>(r.added);
    rt::ADD(file);
    check(file, "cannot add to");
  }
  rt::CLOSE(file);
}

std::vector<Record> read_dictionary(const std::string& name) {
  lx::DictFile file = dictionary(name, lx::dictionary_owner());
  rt::OPEN(file, rt::ReadOnly | rt::DenyNone);
  check(file, "cannot open");
  std::vector<Record> records;
  rt::SET(file.key("LOOKUPKEY"));
  // NEXT leaves a non-zero error code once no record is left, which ends the loop. Records come
  // out in LOOKUPKEY order, which the tests compare with their own sort by language and then
  // lookup.
  for (rt::NEXT(file); rt::ERRORCODE() == 0; rt::NEXT(file)) {
    const lx::DictFileRecord& r = file.record();
    records.push_back({r.LANGUAGE.str(), r.LOOKUP.str(), r.REPLACEMENT.str(), r.ADDED, r.LUHOTKEY.str(),
                       r.REPHOTKEY.str()});
  }
  rt::CLOSE(file);
  return records;
}

}  // namespace lxta::test
