#include "lxev/program.h"

#include "fw/error_class.h"
#include "lx/error_class.h"
#include "lx/program_start.h"
#include "lx/translator_class.h"
#include "lxev/files.h"
#include "lxev/frame.h"
#include "lxev/globals.h"
#include "rt/system_target.h"
#include "rt/ui_equates.h"

namespace lxev {

void LXEV() {
  rt::SYSTEM.set(rt::PROP::HelpFile, "LXEV.HLP");
  static fw::ErrorStatusClass GlobalErrorStatus;
  lx::GlobalErrors.Init(&GlobalErrorStatus);
  lx::GlobalTranslator.Init();
  FuzzyMatcher.Init();
  FuzzyMatcher.SetOption(1, 1);
  FuzzyMatcher.SetOption(2, 0);
  INIMgr.Init("lxev.INI");
  FileManagersInit();
  {
    const lx::ThreadSetup each_thread(FileManagersInit, FileManagersKill);
    G::RESTART = 1;
    while (G::RESTART) {
      G::RESTART = 0;
      Main();
    }
  }
  INIMgr.Update();
  INIMgr.Kill();
  FuzzyMatcher.Kill();
  lx::GlobalTranslator.KILL();
  FileManagersKill();
}

}  // namespace lxev
