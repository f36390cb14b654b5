/*
 * Starts the shared program objects and file managers, runs the frame again for as long as it sets
 * G::RESTART, then ends them.
 */
#include "lxev/program.h"

#include "lx/program_start.h"
#include "lxev/files.h"
#include "lxev/frame.h"
#include "lxev/globals.h"

namespace lxev {

void LXEV() {
  lx::start_program_objects("LXEV.HLP", INIMgr, "lxev.INI", FuzzyMatcher);
  FileManagersInit();
  {
    const lx::ThreadSetup each_thread(FileManagersInit, FileManagersKill);
    G::RESTART = 1;
    while (G::RESTART) {
      G::RESTART = 0;
      Main();
    }
  }
  lx::end_program_objects(INIMgr, FuzzyMatcher);
  FileManagersKill();
}

}  // namespace lxev
