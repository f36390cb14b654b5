// EnvB, the browse of the environment records, from which a record's environment file is
// written.
#pragma once

namespace lxev {

// Runs on a thread of its own.
void EnvB();

namespace env_browse {
enum Field : int {
  MENUBAR = -1, ACTIONS = -2, CREATEENVFILE = -3,
  LIST = 1, BUTTON6, INSERT, CHANGE, DELETE, SELECT, CLOSE
};
}

}  // namespace lxev
