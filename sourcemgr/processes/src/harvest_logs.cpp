/*
 * Writes three logs through rt's INI writer: the file an import started on (LXSM.LOG), each
 * processed file under the date and time (KQSMLog.txt), and the record count (KQSM.LOG). RecordLog
 * keeps KQSM.LOG mapped, so a count with the same number of digits as the stored one is copied in
 * place.
 */
#include "lxsmp/harvest_logs.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

#include "lx/path_tools.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/ini.h"
#include "rt/paths.h"

namespace lxsm {

namespace {

constexpr std::string_view record_log = ".\\KQSM.LOG";

}  // namespace

void log_import_started(std::string_view file_name) {
  rt::put_ini_log("KQSM", "File", lx::EXTRACTNAME(file_name), ".\\LXSM.LOG");
}

void log_file_processed(std::string_view file_name) {
  const std::string when = rt::FORMAT(rt::TODAY(), "@D12") + " " + rt::FORMAT(rt::CLOCK(), "@T6");
  rt::put_ini_log("Files Processed", when, lx::EXTRACTNAME(file_name), ".\\KQSMLog.txt");
}

RecordLog::~RecordLog() { unmap(); }

// Once 10 is stored through put, counts 11 to 99 are copied into the mapping; 100 has three
// digits, so it goes through put again.
void RecordLog::write(std::int64_t record) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, record);
  const std::string_view value(digits, static_cast<std::size_t>(end - digits));
  if (mapped_ && value.size() == value_width_) {
    std::memcpy(mapped_ + value_at_, value.data(), value.size());
    return;
  }
  put(value);
}

// The mapping is kept only when the value under [KQSM] Line has exactly these digits' width; after
// any failed step or an empty file, nothing stays mapped and the next write goes through put.
void RecordLog::put(std::string_view digits) {
  unmap();
  if (!rt::put_ini_log("KQSM", "Line", digits, record_log)) return;
  const int file = ::open(rt::ini_path(record_log).c_str(), O_RDWR | O_CLOEXEC);
  if (file < 0) return;
  struct stat status {};
  void* bytes = MAP_FAILED;
  if (::fstat(file, &status) == 0 && status.st_size > 0)
    bytes = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  ::close(file);
  if (bytes == MAP_FAILED) return;
  mapped_ = static_cast<char*>(bytes);
  mapped_size_ = static_cast<std::size_t>(status.st_size);
  const auto place = rt::ini_value_place({mapped_, mapped_size_}, "KQSM", "Line");
  if (place && place->end - place->begin == digits.size()) {
    value_at_ = place->begin;
    value_width_ = digits.size();
    return;
  }
  unmap();
}

void RecordLog::unmap() {
  if (mapped_) ::munmap(mapped_, mapped_size_);
  mapped_ = nullptr;
  mapped_size_ = 0;
}

}  // namespace lxsm
