// The logs of the harvest, INI files in the current directory, one value each, overwritten on
// every write: ".\LXSM.LOG" (the source file an import started last), ".\KQSM.LOG" (the record
// an import is about to read) and ".\KQSMLog.txt" (the files a file-list run took). They are
// written as logs (rt::put_ini_log): in place, without waiting for the disk at every file.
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
// written before every record, so it costs a copy of its digits: the value is written as an INI
// file's log (rt::put_ini_log) once and whenever its number of digits changes, and otherwise
// overwritten where that write put it, through a shared mapping of the file it wrote then (the
// system keeps what the file shows, also after a crash of the program).
class RecordLog {
 public:
  RecordLog() = default;
  ~RecordLog();
  RecordLog(const RecordLog&) = delete;
  RecordLog& operator=(const RecordLog&) = delete;

  void write(std::int64_t record);

 private:
  void put(std::string_view digits);
  void unmap();

  char* mapped_ = nullptr;  // the log's bytes, where its value can be overwritten in place
  std::size_t mapped_size_ = 0;
  std::size_t value_at_ = 0;
  std::size_t value_width_ = 0;
};

}  // namespace lxsm
