/*
 * Runs the program: LXSM names the control file, starts the INI and fuzzy objects, loads the
 * libraries and initialises them, then runs the frame or one export, and ends with LXSMB:KILL and
 * unloading. start_steps is shared by the frame and a direct export.
 */
#include <stdexcept>
#include <string>

#include "fw/fuzzy_class.h"
#include "lx/error_class.h"
#include "lx/program_start.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxsm/program.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/paths.h"
#include "rt/thread.h"

namespace lxsm::program {

fw::INIClass INIMgr;
fw::FuzzyClass FuzzyMatcher;

namespace {

using InitProcedure = void(lx::KQTYPPICERRORCLASS*, fw::INIClass*);

// The export that `lxsm <export name>` runs: a command of the frame, or an export without
// arguments.
void check_export(const Libraries& libraries, std::string_view name) {
  const Export* e = libraries.find(name);
  if (!e) throw std::runtime_error("no library offers the export \"" + std::string(name) + "\"");
  // A frame command passes because run_command carries it out; any other export must take no
  // arguments, since run_export calls it with none.
  if (!command_of(name) && !libraries.procedure<void()>(name))
    throw std::runtime_error("the export \"" + std::string(name) + "\" takes arguments");
}

void run_export(const Libraries& libraries, std::string_view name) {
  start_steps(libraries);
  if (const Command* command = command_of(name))
    run_command(libraries, *command);
  else
    libraries.call(name);
}

}  // namespace

void start_steps(const Libraries& libraries) {
  libraries.call("UT:GetPreferences");
  // A locale of 0 after the preferences falls back to 1033 before the picture object takes it.
  if (G::LOCALE == 0) G::LOCALE = 1033;
  LXPic.INIT(G::LOCALE, 0, 0);
  LXPic.SETENTRYFLAGS(0);
  LXPic.SETDISPLAYFLAGS(0);
  lx::GlobalTranslator.INIT(LXTrn, &LXPic, 7);
  LXTrn.SETFILE(G::LXSMLF);
  LXTrn.FREEREPLACEMENTS();
  LXTrn.LOADFILE();
  LXTrn.SETEXPORTFILE(G::LXSMLF);
  LXTrn.INSTALLHOOKS(&KQ::MessageHook, &KQ::StopHook, &KQ::HaltHook, &KQ::ColorDialogHook, &KQ::FileDialogHook,
                     &KQ::FontDialogHook, &KQ::PrinterDialogHook);
  LXTrn.REHOOK(lx::HOOK::All);
  // Killed before INIT so that each start of the frame builds the error object afresh.
  lx::GlobalErrors.Kill();
  lx::GlobalErrors.INIT(LXTrn, 1);
  lx::apply_environment_settings(LXPic);
  libraries.call("UT:SetFilePaths");
}

void LXSM(std::string_view program_folder, std::string_view export_name) {
  G::PROGRAMPATH = program_folder;
  name_control_file(rt::PATH());
  lx::start_program_objects("LXSM.HLP", INIMgr, "LXSM.INI", FuzzyMatcher);
  Libraries libraries;
  if (!libraries.load()) throw std::runtime_error("the libraries could not be loaded: " + libraries.error());
  // Checked before LXSMB:INIT, so a bad name throws before the libraries are initialised.
  if (!export_name.empty()) check_export(libraries, export_name);
  if (auto* init = libraries.procedure<InitProcedure>("LXSMB:INIT")) init(&lx::GlobalErrors, &INIMgr);
  if (export_name.empty()) {
    G::RESTART = 1;
    while (G::RESTART) {
      // Cleared before each frame; only a frame that sets G::RESTART again brings another round.
      G::RESTART = 0;
      Frame(libraries);
    }
  } else {
    run_export(libraries, export_name);
  }
  libraries.call("LXSMB:KILL");
  lx::end_program_objects(INIMgr, FuzzyMatcher);
  libraries.unload();
}

}  // namespace lxsm::program
