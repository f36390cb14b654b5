// The frame each library of the source manager (LxSmB, LxSmP, LxSmU) shares: the objects it
// builds when it is loaded and destroys when it is unloaded, the error-status object of each
// thread, and the two references every window of the library goes through: the error reference
// and the INI reference, which the library's initialise procedure may point at the main
// program's objects. Each library holds one LibraryFrame; the frames never share objects.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/error_class.h"
#include "fw/file_manager.h"
#include "fw/fuzzy_class.h"
#include "fw/ini_class.h"
#include "lx/error_class.h"
#include "lx/translator_class.h"
#include "rt/thread.h"

namespace lxsm {

// Alive while the main program unloads the libraries: their detach steps run only then.
class Unloading {
 public:
  Unloading();
  ~Unloading();
  Unloading(const Unloading&) = delete;
  Unloading& operator=(const Unloading&) = delete;
  static bool now();
};

class LibraryFrame {
 public:
  // ini_file: the library's own INI file, named without a folder ("lxsmp.INI").
  explicit LibraryFrame(std::string ini_file);
  ~LibraryFrame();
  LibraryFrame(const LibraryFrame&) = delete;
  LibraryFrame& operator=(const LibraryFrame&) = delete;

  // Process attach, in this order: the translator, fuzzy matcher, error object and INI object
  // are made; the loading thread's error status is made and the error object initialised with
  // it; the INI object is initialised on the library's file; the INI reference becomes the INI
  // object, and the error reference the error object unless it was set; the translator is
  // initialised on LXTrn and LXPic with options 0 (which re-initialises LXTrn without a file);
  // the fuzzy matcher gets its options. Then the thread start and end hooks are installed;
  // `thread_start` and `thread_end` run for every thread after the frame's own.
  void attach(std::function<void(int)> thread_start = {}, std::function<void(int)> thread_end = {});
  // Process detach, in this order: `first` (LxSmB's tag shutdown); the fuzzy matcher, the
  // translator and the INI object are killed; both references become null; the INI object, the
  // error object and the translator are destroyed. The thread hooks go first. Only they go
  // unless the running program unloads the library (an Unloading is alive): at the end of the
  // process, also when a thread calls exit(), the objects the other steps act on are being
  // destroyed.
  void detach(const std::function<void()>& first = {});

  // An initialise procedure's guard and steps: false when the library is initialised already.
  // Otherwise a non-null error object or INI object replaces its reference, and the calling
  // thread's managers of `files` (in that order) report to the error reference.
  bool init(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini,
            const std::vector<fw::FileManager& (*)()>& files);
  // A kill procedure's guard: false when the library is killed already.
  bool kill();

  // The references the windows use, and the library's translator.
  lx::KQTYPPICERRORCLASS& Errors() const { return *errors_; }
  fw::INIClass& Ini() const { return *ini_; }
  lx::KQTYPPICTRANSLATORCLASS& Translator() { return objects_->GlobalTranslator; }

 private:
  struct Objects {
    lx::KQTYPPICTRANSLATORCLASS GlobalTranslator;
    fw::FuzzyClass FuzzyMatcher;
    lx::KQTYPPICERRORCLASS GlobalErrors;
    fw::INIClass INIMgr;
  };

  std::string ini_file_;
  std::optional<Objects> objects_;  // inside the frame, so inside the library that holds it
  rt::PerThread<fw::ErrorStatusClass> statuses_;
  // The loading thread's status, which GlobalErrors reports to: it lives as long as the library,
  // while a per-thread value of that thread would go when a run of the program ends.
  fw::ErrorStatusClass loading_status_;
  lx::KQTYPPICERRORCLASS* errors_ = nullptr;
  fw::INIClass* ini_ = nullptr;
  std::vector<int> hooks_;
  bool initialised_ = false;
  bool killed_ = false;
};

}  // namespace lxsm
