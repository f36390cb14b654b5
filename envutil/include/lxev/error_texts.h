// The texts of an environment record's message-box captions and run-time errors: filled from the
// dictionary in the record's language or from their English defaults, and the record's further
// error texts browsed and edited. All of it works on the record in Env's buffer, on the thread of
// the environment browse.
#pragma once

#include <string>
#include <string_view>

#include "lxev/files.h"

namespace lxev {

// A caption field of the record and its English default.
struct CaptionField {
  rt::text<20> EnvButtons::*field;
  const char* english;
};
// In the group's order: OK, Yes, No, Abort, Retry, Ignore, Cancel, Help.
extern const CaptionField caption_fields[8];
// The error texts the dictionary is asked for: the first 33 of error_fields.
inline constexpr int translated_error_fields = 33;

// The translation of an English text in the dictionary for the record's language code: looked
// up without its hot key under the code, then under its first two letters and "_"; the
// translation's hot key is put back when the text had one. Blank when neither holds the text,
// when no dictionary is named or the record has no language code (both told to the user).
std::string DictTranslate(std::string_view english);

// Each blank caption gets the translation of its English default; each of the first 33 error
// texts that is blank the translation of its English text. A missing dictionary name or language
// code is told once, and nothing is filled. Fields already filled are kept.
void TranslateButtonTexts();
void TranslateErrorTexts();
// Each blank error text of the 36 gets its English text.
void DefaultErrorTexts();

// The browse of the further error texts of the record in Env's buffer; returns the framework's
// response.
int BrowseErrors();
// The form of one further error text, for GLOBALREQUEST's insert, change, delete or view.
void UpdateErrors();

namespace browse_errors {
enum Field : int { BROWSE_1 = 1, INSERT_2, CHANGE_2, DELETE_2, CLOSE };
}

namespace update_errors {
enum Field : int {
  SHEET = 1, TAB, NUMBERPROMPT, ERR_ERRORNUMBER, SOURCEPROMPT, ERR_SOURCE, TRANSLATIONPROMPT, ERR_TRANSLATION,
  BUTTON4, OK, CANCEL
};
}

}  // namespace lxev
