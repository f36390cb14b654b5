/*
 * Builds Env and Errors records for tests from a text listing of label=value lines, and stores
 * them. parse_env_case writes each value into the fixed-width text field the layout names, or
 * collects "Errors N" lines as ErrorsRecords. store_env_cases adds each Env record, copies its
 * assigned ENVID into its ErrorsRecords, then adds those. File errors throw.
 */
#include "env_records.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "rt/record_file.h"

namespace lxev::test {

namespace {

// The from_chars result is ignored. Leading digits are parsed, as in "12]" giving 12, and text
// without digits gives 0.
int number_in(std::string_view digits) {
  int n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return n;
}

void check(std::string_view what, rt::RecordFile& file) {
  if (rt::ERRORCODE() != 0) throw std::runtime_error(std::string(what) + " " + file.name() + ": " + rt::ERROR());
}

}  // namespace

void set_field(EnvRecord& env, std::string_view label, std::string_view value) {
  int element = 1;
  // "FULLMONTHNAME[12]" gives element 12 of FULLMONTHNAME; a label without a bracket means element
  // 1.
  if (const auto bracket = label.find('['); bracket != std::string_view::npos) {
    element = number_in(label.substr(bracket + 1));
    label = label.substr(0, bracket);
  }
  const rt::Layout& layout = env_layout();
  const int index = layout.field_index(label);
  if (index < 0) throw std::invalid_argument("no field " + std::string(label));
  const rt::FieldDecl& field = layout.fields[index];
  if (field.type != rt::FieldType::Text || element < 1 || element > static_cast<int>(field.count))
    throw std::invalid_argument("not a text field: " + std::string(label));
  // Element 12, for example, starts 11 widths past the field's offset.
  char* at = reinterpret_cast<char*>(&env) + field.offset + (element - 1) * field.width;
  // Blank-padded first, then copied, so a short value ends in blanks and a long one is cut at the
  // width.
  std::memset(at, ' ', field.width);
  std::memcpy(at, value.data(), std::min(value.size(), field.width));
}

EnvCase parse_env_case(std::string_view listing) {
  EnvCase c;
  std::istringstream in{std::string(listing)};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A CR is stripped for CRLF listings. Blank lines and lines starting with # are skipped.
    if (line.empty() || line[0] == '#') continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) throw std::invalid_argument("no '=' in " + line);
    const std::string_view label = std::string_view(line).substr(0, equals);
    // The split is at the first '=', so a value may itself hold '='.
    const std::string_view value = std::string_view(line).substr(equals + 1);
    if (label.starts_with("Errors ")) {
      ErrorsRecord& e = c.errors.emplace_back();
      // Skips the seven characters of "Errors ", so "Errors 105" gives number 105.
      e.ERRORNUMBER = number_in(label.substr(7));
      e.TRANSLATION = value;
    } else {
      set_field(c.env, label, value);
    }
  }
  return c;
}

EnvCase read_env_case(const std::filesystem::path& listing) { return parse_env_case(read_bytes(listing)); }

void store_env_cases(std::vector<EnvCase>& cases) {
  EnvFile& env = Env();
  ErrorsFile& errors = Errors();
  for (rt::RecordFile* file : {static_cast<rt::RecordFile*>(&env), static_cast<rt::RecordFile*>(&errors)}) {
    rt::OPEN(*file, rt::ReadWrite | rt::DenyNone);
    // A missing file is created and opened again; any other error throws in check.
    if (rt::ERRORCODE() == rt::err::NoFile) {
      rt::CREATE(*file);
      rt::OPEN(*file, rt::ReadWrite | rt::DenyNone);
    }
    check("cannot open", *file);
  }
  for (EnvCase& c : cases) {
    env.record() = c.env;
    rt::ADD(env);
    check("cannot add to", env);
    // The ENVID given by ADD is copied back into the case, so callers see the record as stored.
    c.env.ENVID = env->ENVID;
    for (ErrorsRecord& e : c.errors) {
      e.ENVID = c.env.ENVID;
      errors.record() = e;
      rt::ADD(errors);
      check("cannot add to", errors);
    }
  }
  rt::CLOSE(env);
  rt::CLOSE(errors);
}

// Read in binary so that CRLF line endings come back as written.
std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace lxev::test
