// The filter of the dictionary browses: which records a filter text lets through.
#include <gtest/gtest.h>

#include "lx/dictionary_browse.h"
#include "rt/date_time.h"
#include "rt/format.h"

namespace lx {
namespace {

TEST(DictionaryFilter, MatchesTheTextsAndTheDateAsTheListShowsItInAnyLetterCase) {
  DictFileRecord record;
  record.LANGUAGE = "fra";
  record.LOOKUP = "Open";
  record.REPLACEMENT = "Ouvrir";
  record.ADDED = static_cast<std::int32_t>(rt::DATE(7, 1, 2020));
  const std::string short_date = rt::FORMAT(static_cast<double>(record.ADDED), "@d17");
  const struct {
    const char* filter;
    const char* picture;
    bool matches;
  } cases[] = {
      {"", "@d6", true},           {"ouvr  ", "@d6", true},       {"FRAOPEN", "@d6", true},
      {"2020", "@d6", true},       {"2019", "@d6", false},        {"Fermer", "@d6", false},
      {"1/07/", "@d6", true},      {"7/1/", "@d6", false},        {short_date.c_str(), "@d17", true},
      {"open      ", "@d17", true},  // a blank-padded text: the filter is clipped
  };
  for (const auto& c : cases)
    EXPECT_EQ(dictionary_record_matches(record, c.filter, c.picture), c.matches) << c.filter << " " << c.picture;
}

}  // namespace
}  // namespace lx
