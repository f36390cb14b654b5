// The version-log window: shown when the installer runs without parameters.
#pragma once

namespace kq {

// Opens the window on the current thread and returns when it has closed.
void WorkLog();

// The window's field equates, in field order.
namespace worklog {
enum Field : int {
  IMAGE1 = 1, STRING1, SHEET1, TAB1, PATHSTR, ENTRYGROUP, NEXT, PROMPT3, VER_NOTE, PROMPT1, VER_VER,
  PROMPT2, VER_BUILD, GROUP2, ONOFF, AUTOINCREMENT, FILEPROMT, FILENAME, OKBUTTON, CANCELBUTTON,
  TAB2, VERSION, BACK, GROUP4, PROMPT7, GROUP3, PROMPT4
};
}  // namespace worklog

}  // namespace kq
