// The window every converter runs under: its progress window (retitled "Processing Records"),
// the field highlighter, the reading of the source on the window's timer (ConversionProcess),
// and the way a converter reports a file that fails. A converter derives from it, opens its
// source and target in OpenFiles, handles one record in TakeRecord and writes what is left in
// CloseFiles, which runs when the window ends whatever ended it (the end of the source, Cancel,
// a refused registration).
#pragma once

#include <string>
#include <string_view>

#include "conversion_process.h"
#include "fw/file_manager.h"
#include "lx/progress_window.h"
#include "lx/translation_entry.h"
#include "lxsmf/library_window.h"
#include "lxsmp/field_highlighter.h"
#include "rt/window.h"

namespace lxsm {

// The entry type an import gives a text: "Picture" for a picture, "String" for any other.
inline const char* entry_type_of(std::string_view text) { return text.starts_with('@') ? "Picture" : "String"; }

class ConverterWindow : public LibraryWindow {
 public:
  ConverterWindow(std::string procedure, std::string_view caption);

 protected:
  // Opens the source and the target; false ends the run before anything is read.
  virtual bool OpenFiles() = 0;
  // Handles the next record of the source; false at its end, or when the run must stop.
  virtual bool TakeRecord() = 0;
  // How much of the source has been read, 0 to 100.
  virtual int Percent() = 0;
  // Writes what the run leaves to write and closes the files.
  virtual void CloseFiles() = 0;

  void SetupObjects() override;
  int Kill() override;

  // A file's failure reported through the error reference, with the runtime's code and text.
  void report(int error_id, std::string_view file, const lx::FileFailure& failure);
  // A file that cannot be opened, reported; false, so that the run does not start.
  bool open_failed(std::string_view file, const lx::FileFailure& failure);
  // Adds an entry to the target. One whose key the target holds already is reported as the
  // framework reports it for `file` (the duplicate-key message naming the file manager's label and
  // the key) and passed over. False when the write has failed.
  bool add_entry(lx::TranslationWriter& target, const lx::TranslationEntry& entry, const fw::FileManager& file);
  // At the end of the source: false, for TakeRecord to give back. A source that could not be
  // read to its end (a damaged file, a read error) is reported and the run ends without writing
  // its target (see read_failed), which keeps its earlier file.
  bool end_of_source(std::string_view file, const lx::FileFailure& failure);
  bool read_failed() const { return read_failed_; }
  // The run ends after the current record.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }
  // Whether the files are open and the source is being read.
  bool reading() const { return reading_; }

 private:
  rt::Window window_;
  lx::ProgressWindow progress_;
  ConversionProcess process_;
  kqSelect highlighter_;
  bool files_opened_ = false;
  bool reading_ = false;
  bool stopped_ = false;
  bool read_failed_ = false;
};

}  // namespace lxsm
