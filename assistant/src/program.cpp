/*
 * Runs the program: starts the shared objects and file managers, runs StartUp again for as long as
 * G::RESTART is set, then shuts them down in reverse order.
 */
#include "lxta/program.h"

#include "lx/program_start.h"
#include "lxta/files.h"
#include "lxta/frame.h"
#include "lxta/globals.h"
#include "rt/record_file.h"

namespace lxta {

void LXTA() {
  lx::start_program_objects("LXTA.Hlp", INIMgr, "lxta.INI", FuzzyMatcher);
  FileManagersInit();
  {
    const lx::ThreadSetup each_thread(FileManagersInit, FileManagersKill);
    while (G::RESTART) {
      // Cleared before each run, so another run happens only when StartUp sets it again.
      G::RESTART = 0;
      StartUp();
    }
    if (G::DictFileOpen) rt::CLOSE(DictFile());
    lx::end_program_objects(INIMgr, FuzzyMatcher);
  }
  FileManagersKill();
}

}  // namespace lxta
