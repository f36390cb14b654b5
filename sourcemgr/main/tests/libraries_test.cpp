// The libraries loaded the main program's way: the initialise chain with and without the main
// program's objects, the windows of each library under the references it ends with, and the
// tag shutdown when LxSmB unloads.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <string>

#include "fw/constants.h"
#include "lx/shared_layouts.h"
#include "lxsm/libraries.h"
#include "lxsm/program.h"
#include "lxsm_test.h"
#include "lxsmf/data_library.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxsm::program {
namespace {

using InitProcedure = void(lx::KQTYPPICERRORCLASS*, fw::INIClass*);

bool exiting_on_a_thread = false;

// The file name of the library an object lies in.
std::string library_of(const void* object) {
  Dl_info info{};
  if (!object || dladdr(object, &info) == 0 || !info.dli_fname) return "(none)";
  return std::filesystem::path(info.dli_fname).filename().string();
}

class Libraries : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::PROGRAMPATH = rt::PATH();
  }
  void load() {
    ASSERT_TRUE(libraries.load()) << libraries.error();
  }
  void init(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini) {
    libraries.procedure<InitProcedure>("LXSMB:INIT")(errors, ini);
  }
  // Opens the export's window, drags it to a new size and closes it; the size it opened with.
  long reopen(const std::string& export_name, const std::string& title, long width) {
    long opened_with = 0;
    auto script = [&](rt::Robot& robot) {
      rt::Window& w = robot.wait_window(title);
      opened_with = w.get_number(rt::PROP::Width);
      robot.resize(w, width, w.get_number(rt::PROP::Height));
      robot.close(w);
      robot.wait_closed(w);
    };
    EXPECT_EQ(run([&] { libraries.procedure<void()>(export_name)(); }, script), 0) << transcript.str();
    return opened_with;
  }
  program::Libraries libraries;
};

TEST_F(Libraries, WithoutObjectsEachLibraryKeepsItsOwnAndTheLastBindingHolds) {
  load();
  std::string other_thread;
  lx::KQTYPPICERRORCLASS errors;
  fw::INIClass ini;
  ASSERT_EQ(run([&] {
              init(nullptr, nullptr);
              for (auto manager : {&Access::CTL, &Access::STRINGS, &Access::PROJECTS, &Access::FILELIST,
                                   &Access::LANGFILE, &Access::DICTFILE, &Access::SOURCEFILE, &Access::CODES,
                                   &Access::LABELS})
                EXPECT_EQ(library_of(manager().Errors()), "liblxsmp.so");
              for (auto manager : {&Access::TAGSET_, &Access::TAGFILE_, &Access::TAGFILEPOS_})
                EXPECT_EQ(library_of(manager().Errors()), "liblxsmb.so");
              // Managers of other threads keep the data library's.
              rt::START([&] { other_thread = library_of(Access::CTL().Errors()); });
              rt::YIELD();
              // A second initialise changes nothing.
              init(&errors, &ini);
              EXPECT_EQ(library_of(Access::CTL().Errors()), "liblxsmp.so");
            }),
            0);
  EXPECT_EQ(other_thread, "liblxsmf.so");
}

TEST_F(Libraries, TheMainProgramsErrorObjectReachesEveryManagerAndNewThreads) {
  load();
  lx::KQTYPPICERRORCLASS errors;
  const fw::ErrorClass* other_thread = nullptr;
  ASSERT_EQ(run([&] {
              init(&errors, nullptr);
              for (auto manager : {&Access::CTL, &Access::CODES, &Access::TAGFILE_})
                EXPECT_EQ(manager().Errors(), &errors);
              rt::START([&] { other_thread = Access::PROJECTS().Errors(); });
              rt::YIELD();
            }),
            0);
  EXPECT_EQ(other_thread, &errors);
}

TEST_F(Libraries, WithoutAnIniObjectEachLibrarysWindowsKeepTheirPlaceInItsOwnFile) {
  load();
  init(nullptr, nullptr);
  G::COD = rt::PATH() + "/Codes.tps";
  const struct {
    const char* export_name;
    const char* title;
    const char* ini_file;
  } windows[] = {{"AboutIRF", "KQ Lorvane", "lxsmb.INI"},
                 {"PRO:SelectCodes", "Browse the Codes File", "lxsmp.INI"},
                 {"UT:Setup", "KQ Translation Assistant Setup", "lxsmu.INI"}};
  for (const auto& w : windows) {
    const long designed = reopen(w.export_name, w.title, 400);
    EXPECT_EQ(rt::GETINI(w.export_name, "Width", "", w.ini_file), "400") << w.export_name;
    EXPECT_EQ(reopen(w.export_name, w.title, designed), 400) << w.export_name;
  }
  EXPECT_FALSE(std::filesystem::exists(rt::ini_path("LXSM.INI")));
}

TEST_F(Libraries, WithTheMainProgramsIniObjectEveryWindowKeepsItsPlaceThereTranslated) {
  {
    lx::LangFile file(lx::lang_file_layout(), rt::fixed_name(rt::PATH() + "/en_LXSM.ltf"));
    rt::CREATE(file);
    rt::OPEN(file);
    for (const char* title : {"KQ Lorvane", "Browse the Codes File", "KQ Translation Assistant Setup"}) {
      file.clear();
      file->LOOKUP = title;
      file->REPLACEMENT = std::string(title) + " (fr)";
      file->ENTRYTYPE = "WinTitle";
      rt::ADD(file);
    }
    rt::CLOSE(file);
  }
  load();
  INIMgr.Init("LXSM.INI");
  init(nullptr, &INIMgr);
  ASSERT_EQ(run([&] { start_steps(libraries); }), 0) << transcript.str();
  const struct {
    const char* export_name;
    const char* title;
  } windows[] = {{"AboutIRF", "KQ Lorvane (fr)"},
                 {"PRO:SelectCodes", "Browse the Codes File (fr)"},
                 {"UT:Setup", "KQ Translation Assistant Setup (fr)"}};
  for (const auto& w : windows) {
    reopen(w.export_name, w.title, 390);
    EXPECT_EQ(rt::GETINI(w.export_name, "Width", "", "LXSM.INI"), "390") << w.export_name;
  }
  for (const char* own : {"lxsmb.INI", "lxsmp.INI", "lxsmu.INI"})
    EXPECT_FALSE(std::filesystem::exists(rt::ini_path(own))) << own;
}

TEST_F(Libraries, UnloadingLxSmBShutsTheTagManagersDownAndLxSmUAloneDoesNot) {
  const std::string folder = tag_folder();
  const auto open_tag_files = [] {
    for (auto relate : {&Relate::TAGSET_, &Relate::TAGFILE_, &Relate::TAGFILEPOS_}) relate().Open();
  };
  // Unloaded while the program runs, as the main program unloads them.
  ASSERT_EQ(run([&] {
              void* utilities = dlopen((library_folder() + "/liblxsmu.so").c_str(), RTLD_NOW | RTLD_LOCAL);
              ASSERT_NE(utilities, nullptr) << dlerror();
              open_tag_files();
              dlclose(utilities);
              for (const char* name : {"TagSet_.tps", "TagFile_.tps", "TagFilePos_.tps"})
                EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
              load();
              libraries.unload();
              EXPECT_EQ(Access::TAGFILE_().UseCount(), 0);
            }),
            0);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// A thread that ends the process with exit() (a display library does when it loses its
// server) unloads nothing: the libraries' detach steps would act on objects being destroyed.
TEST_F(Libraries, AThreadThatEndsTheProcessEndsItCleanly) {
  const pid_t pid = fork();
  if (pid == 0) {
    load();
    init(nullptr, nullptr);
    run([] {
      for (auto relate : {&Relate::TAGSET_, &Relate::TAGFILE_, &Relate::TAGFILEPOS_}) relate().Open();
      exiting_on_a_thread = true;
      std::exit(7);
    });
    _exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
}  // namespace lxsm::program

// exit() on a thread leaves what the stacks hold where the leak checker of a sanitizer build
// does not look (the other threads' stacks, run_program's caller): no check in that process.
extern "C" int __lsan_is_turned_off() { return lxsm::program::exiting_on_a_thread; }
