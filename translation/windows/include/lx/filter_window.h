// The window in which a browse asks the user for the text of its filter. One window for every
// program of the suite: the browses of LXTA and LXEV and the source manager's export of the
// same name all open this one.
#pragma once

#include "rt/use_variable.h"

namespace fw {
class ErrorClass;
class INIClass;
class TranslatorClass;
}  // namespace fw

namespace lx::UT {

// Field equates of the window "Filter".
namespace filter_window {
enum : int { FILTERPROMPT = 1, L_FILTER, OKBUTTON, CANCELBUTTON };
}

// Runs on the caller's thread. The entry starts blank; OK gives fw::Response::Completed and
// puts the text typed into `filter` (cut to the variable's width; blank when nothing was
// typed, which a browse takes as no filter). Cancel or the close box gives
// fw::Response::Cancelled and leaves `filter` as it was. The window's position is kept in
// `ini` under the section "UT:FilterWindow"; its texts pass through `translator`.
int FilterWindow(rt::UseVariable filter, fw::INIClass& ini, fw::ErrorClass& errors,
                 fw::TranslatorClass& translator);
// The same with the program's GlobalErrors and GlobalTranslator.
int FilterWindow(rt::UseVariable filter, fw::INIClass& ini);

}  // namespace lx::UT
