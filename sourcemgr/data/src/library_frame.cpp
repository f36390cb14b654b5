/*
 * LibraryFrame owns the framework objects a library needs (its error class, INI manager,
 * translator and fuzzy matcher), built by attach and torn down by detach. Unloading marks the span
 * in which the library is unloading; detach tears down only inside that span. init and kill act
 * once each and report by their result whether this call was the first.
 */
#include "lxsmf/library_frame.h"

#include "lxsmf/globals.h"

namespace lxsm {

namespace {
// A single flag, not a count: the first Unloading to be destroyed clears it even if another is
// still alive.
bool unloading = false;
}

Unloading::Unloading() { unloading = true; }
Unloading::~Unloading() { unloading = false; }
bool Unloading::now() { return unloading; }

LibraryFrame::LibraryFrame(std::string ini_file) : ini_file_(std::move(ini_file)) {}

LibraryFrame::~LibraryFrame() = default;

void LibraryFrame::attach(std::function<void(int)> thread_start, std::function<void(int)> thread_end) {
  objects_.emplace();
  objects_->GlobalErrors.Init(&loading_status_);
  objects_->INIMgr.Init(ini_file_);
  ini_ = &objects_->INIMgr;
  // A set of errors given earlier through init is kept; otherwise the frame's own error class is
  // used.
  if (!errors_) errors_ = &objects_->GlobalErrors;
  objects_->GlobalTranslator.Init();
  objects_->GlobalTranslator.INIT(LXTrn, &LXPic, 0);
  objects_->FuzzyMatcher.Init();
  objects_->FuzzyMatcher.SetOption(1, 1);
  objects_->FuzzyMatcher.SetOption(2, 0);
  hooks_.push_back(rt::on_thread_start([this, thread_start](int thread) {
    // The thread's error status is made before the caller's start hook runs, so that hook can use
    // it.
    statuses_.get();
    if (thread_start) thread_start(thread);
  }));
  // The thread's error status goes with its other per-thread values when the thread ends.
  if (thread_end) hooks_.push_back(rt::on_thread_end(thread_end));
}

void LibraryFrame::detach(const std::function<void()>& first) {
  for (int hook : hooks_) rt::remove_thread_hook(hook);
  hooks_.clear();
  // The hooks are always removed; the objects are torn down only while unloading, when
  // rt::on_thread() holds and attach has run.
  if (!Unloading::now() || !rt::on_thread() || !objects_) return;
  // Runs first so the caller can still use the objects before they are killed.
  if (first) first();
  objects_->FuzzyMatcher.Kill();
  objects_->GlobalTranslator.KILL();
  objects_->INIMgr.Kill();
  ini_ = nullptr;
  errors_ = nullptr;
  objects_.reset();
}

bool LibraryFrame::init(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini,
                        const std::vector<fw::FileManager& (*)()>& files) {
  // A repeat call changes nothing and returns false.
  if (initialised_) return false;
  initialised_ = true;
  if (errors) errors_ = errors;
  if (ini) ini_ = ini;
  // Every listed file manager reports through errors_, which may be the frame's own error class.
  for (auto manager : files) manager().SetErrors(errors_);
  return true;
}

bool LibraryFrame::kill() {
  if (killed_) return false;
  killed_ = true;
  return true;
}

}  // namespace lxsm
