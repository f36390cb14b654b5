/*
 * Runs a converter's source through ConversionProcess under a progress window. SetupObjects has
 * the derived class open its files and wires the process's record and percent callbacks to
 * TakeRecord and Percent. Kill has it close them. File failures reach the frame's error reference
 * through report, which sets the runtime error before logging it.
 */
#include "converter_window.h"

#include "fw/constants.h"
#include "lxsmp/harvest_process.h"
#include "lxsmp/processes.h"
#include "rt/accept.h"
#include "rt/errors.h"
#include "rt/record_file.h"

namespace lxsm {

ConverterWindow::ConverterWindow(std::string procedure, std::string_view caption)
    : LibraryWindow(LXSMP::frame(), std::move(procedure), window_), progress_(window_, progress_layout(caption, {}, false)) {}

void ConverterWindow::SetupObjects() {
  // Set before OpenFiles is called, so Kill runs CloseFiles even when opening fails; CloseFiles
  // must therefore cope with files that were only partly opened.
  files_opened_ = true;
  reading_ = OpenFiles();
  if (!reading_) {
    Response = fw::Response::Cancelled;
    rt::POST(rt::EVENT::CloseWindow);
    return;
  }
  process_.Init(*this, progress_);
  // stopped_ is tested on both sides of the call. A stop raised earlier skips the record. One
  // raised inside it (end_of_source after a read error) ends the run even if TakeRecord returned
  // true.
  process_.TakeRecord = [this] { return !stopped_ && TakeRecord() && !stopped_; };
  process_.Percent = [this] { return Percent(); };
  AddItem(process_);
  // The window is translated before its first event: the title is set as it is written.
  window_.set(rt::PROP::Text, "Processing Records");
  highlighter_.INIT("lxsmp");
  AddItem(highlighter_);
}

int ConverterWindow::Kill() {
  if (files_opened_) CloseFiles();
  files_opened_ = false;
  return LibraryWindow::Kill();
}

void ConverterWindow::report(int error_id, std::string_view file, const lx::FileFailure& failure) {
  rt::set_error(failure.code, file);
  Frame().Errors().FileError(error_id, file);
}

bool ConverterWindow::open_failed(std::string_view file, const lx::FileFailure& failure) {
  report(fw::Msg::OpenFailed, file, failure);
  return false;
}

bool ConverterWindow::end_of_source(std::string_view file, const lx::FileFailure& failure) {
  if (failure) {
    report(fw::Msg::ReadFailed, file, failure);
    read_failed_ = true;
    stop();
  }
  return false;
}

bool ConverterWindow::add_entry(lx::TranslationWriter& target, const lx::TranslationEntry& entry,
                                const fw::FileManager& file) {
  const lx::AddResult added = target.add(entry);
  // Added gives true and Failed gives false; only a Duplicate goes on to be reported.
  if (added != lx::AddResult::Duplicate) return added == lx::AddResult::Added;
  std::string key;
  // The key named is the first unique key's description, or its label when the description is
  // empty; it stays empty when the layout has no unique key.
  for (const rt::KeyDecl& declared : file.File()->layout().keys)
    if (declared.options.unique && key.empty())
      key = declared.description.empty() ? declared.label : declared.description;
  Frame().Errors().ThrowFileMessage(fw::Msg::DuplicateKey, file.Label(), key);
  // True: the duplicate is passed over and the run goes on, unlike a failed write.
  return true;
}

}  // namespace lxsm
