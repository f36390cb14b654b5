// The splash window the frame shows at each start: the program's name, version and picture, for
// eight seconds or until the user turns to another window.
#pragma once

namespace lxev {

// Runs on a thread of its own.
void Splash();

namespace splash {
enum Field : int { IMAGE1 = 1, TITLE, VERSION };
}

}  // namespace lxev
