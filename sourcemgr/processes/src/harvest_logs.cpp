#include "lxsm/harvest_logs.h"

#include <fcntl.h>
#include <unistd.h>

#include "lx/path_tools.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/ini.h"
#include "rt/paths.h"

namespace lxsm {

namespace {

constexpr std::string_view record_log = ".\\KQSM.LOG";

std::string whole_file(int file) {
  std::string bytes;
  char block[4096];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(file, block, sizeof block, at);
    if (got <= 0) return bytes;
    bytes.append(block, static_cast<std::size_t>(got));
    at += got;
  }
}

}  // namespace

void log_import_started(std::string_view file_name) {
  rt::PUTINI("KQSM", "File", lx::EXTRACTNAME(file_name), ".\\LXSM.LOG");
}

void log_file_processed(std::string_view file_name) {
  const std::string when = rt::FORMAT(rt::TODAY(), "@D12") + " " + rt::FORMAT(rt::CLOCK(), "@T6");
  rt::PUTINI("Files Processed", when, lx::EXTRACTNAME(file_name), ".\\KQSMLog.txt");
}

RecordLog::~RecordLog() {
  if (file_ >= 0) ::close(file_);
}

void RecordLog::write(std::int64_t record) {
  const std::string digits = std::to_string(record);
  if (file_ >= 0 && digits.size() == value_width_ &&
      ::pwrite(file_, digits.data(), digits.size(), static_cast<off_t>(value_at_)) ==
          static_cast<ssize_t>(digits.size()))
    return;
  put(digits);
}

void RecordLog::put(const std::string& digits) {
  if (file_ >= 0) ::close(file_);
  file_ = -1;
  if (!rt::PUTINI("KQSM", "Line", digits, record_log)) return;
  file_ = ::open(rt::ini_path(record_log).c_str(), O_RDWR | O_CLOEXEC);
  if (file_ < 0) return;
  const auto place = rt::ini_value_place(whole_file(file_), "KQSM", "Line");
  if (place && place->end - place->begin == digits.size()) {
    value_at_ = place->begin;
    value_width_ = digits.size();
    return;
  }
  ::close(file_);
  file_ = -1;
}

}  // namespace lxsm
