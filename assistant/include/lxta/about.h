// The About window: the program's name, picture and version; also the frame's start-up screen.
#pragma once

namespace lxta {

// Modal, on the calling thread.
void About();

namespace about {
enum Field : int { IMAGE1 = 1, TITLE, VERSIONSTRING, CONTINUEBUTTON };
}

}  // namespace lxta
