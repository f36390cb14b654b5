// The logs of the harvest, INI files in the current directory, one value each, overwritten on
// every write: ".\LXSM.LOG" (the source file an import started last), ".\KQSM.LOG" (the record
// an import is about to read) and ".\KQSMLog.txt" (the files a file-list run took).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lxsm {

// ".\LXSM.LOG", section "KQSM", key "File": the source file's name without its folder.
void log_import_started(std::string_view file_name);

// ".\KQSMLog.txt", section "Files Processed": the file's name without its folder, under the
// date (@D12) and time (@T6) of now.
void log_file_processed(std::string_view file_name);

// ".\KQSM.LOG", section "KQSM", key "Line": the number of the record about to be read. It is
// written before every record, so it costs one small write in place: the value is written by
// PUTINI once and whenever its number of digits changes, and otherwise overwritten where that
// PUTINI put it, in the file it opened then (what the file shows after a crash is the same).
class RecordLog {
 public:
  RecordLog() = default;
  ~RecordLog();
  RecordLog(const RecordLog&) = delete;
  RecordLog& operator=(const RecordLog&) = delete;

  void write(std::int64_t record);

 private:
  void put(const std::string& digits);

  int file_ = -1;  // the log, open where its value can be overwritten in place
  std::size_t value_at_ = 0;
  std::size_t value_width_ = 0;
};

}  // namespace lxsm
