// UT:GetDictCodes: every language of the dictionary that the language-code file does not know
// is added to it.
#include <algorithm>
#include <string>
#include <vector>

#include "fw/constants.h"
#include "lxsmf/files.h"
#include "lxsmu/utilities.h"
#include "rt/record_file.h"

namespace lxsm::UT {

namespace {

// A code missing from CODES (looked up without regard to letter case) is added. False when CODES
// could not take it (its manager has said why).
bool add_code(std::string_view code) {
  CODES.clear();
  CODES->CODEX = code;
  if (Access::CODES().TryFetch("KCODE") == fw::Level::Benign) return true;
  Access::CODES().PrimeRecord();
  CODES->CODEX = code;
  CODES->DESCRIPTIONS = "(From Dictionary)";
  return Access::CODES().Insert() == fw::Level::Benign;
}

}  // namespace

// The dictionary is read one entry per language: after each language the key is raised past
// its last entry (blank lookup, third letter of the language raised by one).
void GetDictCodes() {
  Relate::DICTFILE().Open();
  Relate::CODES().Open();
  DICTFILE.clear();
  const rt::Key key = DICTFILE.key("LOOKUPKEY");
  std::vector<std::string> met;
  for (;;) {
    rt::SET(key, key);
    rt::NEXT(DICTFILE);
    if (rt::ERRORCODE() != 0) break;
    const std::string language = DICTFILE->LANGUAGE.str();
    if (std::find(met.begin(), met.end(), language) != met.end()) break;
    met.push_back(language);
    if (!add_code(language)) break;  // the next codes would fail the same way
    DICTFILE->LOOKUP.clear();
    ++DICTFILE->LANGUAGE[2];
  }
  Relate::CODES().Close();
  Relate::DICTFILE().Close();
}

}  // namespace lxsm::UT
