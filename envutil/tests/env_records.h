// Environment records for tests: read from a record listing (one field a line, "LABEL=value",
// "LABEL[n]=value" for an element of an array, "Errors n=value" for a further error text with
// that number; the value is every byte after "=") and stored with the file module.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lxev/files.h"

namespace lxev::test {

struct EnvCase {
  EnvRecord env;
  std::vector<ErrorsRecord> errors;  // ENVID set when stored
};

EnvCase parse_env_case(std::string_view listing);
EnvCase read_env_case(const std::filesystem::path& listing);
// Sets one text field of the record by its label ("AM", "FULLMONTHNAME[3]", "OKBUTTON").
void set_field(EnvRecord& env, std::string_view label, std::string_view value);

// Adds the records to the files FileName::Env and FileName::Errors (made when missing), each
// case's further texts under the number its record gets. Throws when a file refuses.
void store_env_cases(std::vector<EnvCase>& cases);

std::string read_bytes(const std::filesystem::path& path);

}  // namespace lxev::test
