// EnvF, the form of one environment record: a new record filled from the system's locale, the
// collating sequence, case tables and month names derived from it, the captions and error texts
// filled from the dictionary or from English, the further error texts, and the environment file
// written from the form.
#pragma once

#include <string>
#include <string_view>

namespace lxev {

// For GLOBALREQUEST's insert, change, delete or view of the record in Env's buffer, on the
// environment browse's thread; GLOBALRESPONSE gets the form's response.
void EnvF();

// The default environment file of a language code: the data path, a separator unless it ends in
// one, the code and ".env".
std::string default_environment_file(std::string_view data_path, std::string_view language_code);

namespace env_form {

// The controls in field order: the sheet and its six tabs with their prompts and entries, then
// the buttons below it. The month entries, the captions and the error texts come in pairs of a
// prompt and its entry (the months a prompt and two entries).
enum Field : int {
  SHEET = 1, GENERALTAB, LANGUAGECODE_PROMPT, ENV_LANGUAGECODE, COUNTRY_PROMPT, ENV_COUNTRY,
  ENVIRONMENTFILE_PROMPT, ENV_ENVIRONMENTFILE, LOOKUPFILE, COLLATINGDROP_PROMPT, ENV_COLLATINGDROP,
  COLLATINGSEQUENCE_PROMPT, ENV_COLLATINGSEQUENCE, AM_PROMPT, ENV_AM, PM_PROMPT, ENV_PM, DIGRAPHS_PROMPT, ENV_DIGRAPHS,
  UPPERCASE_PROMPT, ENV_UPPERCASE, FILLCASE, LOWERCASE_PROMPT, ENV_LOWERCASE,
  MONTHTAB, FIRSTMONTH, MONTHUPPER = FIRSTMONTH + 36, MONTHPROPER, MONUPPER, MONPROPER,
  BUTTONTAB, BUTTONCK, FIRSTCAPTION, BUTTON11 = FIRSTCAPTION + 16,
  ERRORSTAB, FIRSTERROR, TRANSLATEERRORSBUTTON = FIRSTERROR + 24, ERRORDEFAULTSBUTTON,
  ERRORS2TAB, FIRSTERROR2, ERRORS3TAB = FIRSTERROR2 + 22, FIRSTERROR3, MOREERRORSNOTE = FIRSTERROR3 + 14, FIRSTERROR4,
  BUTTON13 = FIRSTERROR4 + 12, OK, CANCEL, ENVFORMBUTTON, ACTIONMESSAGE,
  MENUBAR = -1, ACTIONS = -2, CREATEENVFILE = -3
};

// The entries of a month (0 = January), full and abbreviated.
constexpr int full_month_entry(int month) { return FIRSTMONTH + 3 * month + 1; }
constexpr int short_month_entry(int month) { return FIRSTMONTH + 3 * month + 2; }
// The entry of a caption of caption_fields (0 = OK).
int caption_entry(int caption);
// The entry of an error text of error_fields (0 = error 2).
int error_entry(int error);

}  // namespace env_form

}  // namespace lxev
