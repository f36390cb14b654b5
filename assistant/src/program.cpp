#include "lxta/program.h"

#include "fw/error_class.h"
#include "lx/error_class.h"
#include "lx/translator_class.h"
#include "lxta/files.h"
#include "lxta/frame.h"
#include "lxta/globals.h"
#include "rt/record_file.h"
#include "rt/system_target.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"

namespace lxta {

void LXTA() {
  rt::SYSTEM.set(rt::PROP::HelpFile, "LXTA.Hlp");
  static fw::ErrorStatusClass GlobalErrorStatus;
  lx::GlobalErrors.Init(&GlobalErrorStatus);
  lx::GlobalTranslator.Init();
  FuzzyMatcher.Init();
  FuzzyMatcher.SetOption(1, 1);
  FuzzyMatcher.SetOption(2, 0);
  INIMgr.Init("lxta.INI");
  FileManagersInit();
  const auto [start_hook, end_hook] = install_file_manager_hooks();
  while (G::RESTART) {
    G::RESTART = 0;
    StartUp();
  }
  if (G::DictFileOpen) rt::CLOSE(DictFile());
  INIMgr.Kill();
  FuzzyMatcher.Kill();
  lx::GlobalTranslator.KILL();
  rt::remove_thread_hook(start_hook);
  rt::remove_thread_hook(end_hook);
  FileManagersKill();
}

}  // namespace lxta
