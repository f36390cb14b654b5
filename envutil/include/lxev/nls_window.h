// The window "Create NLS File": NLS locale files written for a locale of the system with the
// currency values of a second locale.
#pragma once

namespace lxev {

// A plain window with its own event loop on the calling thread (thread 1, from the frame).
void CreateNLSFile();

namespace nls_window {
enum Field : int { PROMPT1 = 1, LOCALELIST, PROMPT2, CURRLIST, CREATEFILE, CLOSEBUTTON };
}

}  // namespace lxev
