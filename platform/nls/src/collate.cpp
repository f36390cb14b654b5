#include <unicode/coll.h>
#include <unicode/locid.h>

#include <map>
#include <memory>

#include "locale_table.h"

namespace rt::nls {

namespace {

// One collator per user locale, made on first use; null when ICU has none for it.
const icu::Collator* collator_for(const detail::LocaleEntry& entry) {
  static std::map<LCID, std::unique_ptr<icu::Collator>> collators;
  auto [it, added] = collators.try_emplace(entry.lcid);
  if (added) {
    UErrorCode status = U_ZERO_ERROR;
    it->second.reset(icu::Collator::createInstance(icu::Locale(entry.icu_id.c_str()), status));
    if (U_FAILURE(status)) it->second.reset();
  }
  return it->second.get();
}

bool is_word_sort_special(UChar c) { return c == u'-' || c == u'\''; }

icu::UnicodeString without_specials(const icu::UnicodeString& s) {
  icu::UnicodeString out;
  for (int32_t i = 0; i < s.length(); ++i)
    if (!is_word_sort_special(s.charAt(i))) out.append(s.charAt(i));
  return out;
}

int sign(int n) { return (n > 0) - (n < 0); }

}  // namespace

int lstrcmpA(const char* a, const char* b) {
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  const icu::UnicodeString ua = icu::UnicodeString::fromUTF8(rt::to_utf8(a));
  const icu::UnicodeString ub = icu::UnicodeString::fromUTF8(rt::to_utf8(b));
  const detail::LocaleEntry* user_locale = detail::find_locale(GetSystemDefaultLCID());
  const icu::Collator* collator = user_locale ? collator_for(*user_locale) : nullptr;
  if (!collator) return sign(ua.compare(ub));
  UErrorCode status = U_ZERO_ERROR;
  // Word sort: hyphens and apostrophes weigh only when all else is equal, so that
  // "coop" and "co-op" stay together; then the text with fewer of them comes first.
  const icu::UnicodeString sa = without_specials(ua), sb = without_specials(ub);
  if (const int order = collator->compare(sa, sb, status); order != UCOL_EQUAL) return sign(order);
  if (const int fewer = (ua.length() - sa.length()) - (ub.length() - sb.length())) return sign(fewer);
  return sign(collator->compare(ua, ub, status));
}

}  // namespace rt::nls
