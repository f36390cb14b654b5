#include "lx/tlf_file.h"


#include "rt/errors.h"

namespace lx {

namespace {

// The ten entry type names as one text of 8-character slots; only a whole slot matches.
constexpr std::string_view type_slots = "STRING  TEXT    MESSAGE TOOLTIP MENU    MENUITEMWINTITLEHELPITEMLBOXFMT PICTURE ";

bool is_entry_type_name(std::string_view type) {
  const std::string slot = rt::UPPER(rt::LEFT(type, 8));
  for (std::size_t at = 0; at < type_slots.size(); at += 8)
    if (type_slots.substr(at, 8) == slot) return true;
  return false;
}

}  // namespace

std::optional<TranslationEntry> tlf_entry(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  TranslationEntry entry;
  entry.entry_type = line.substr(0, equals);
  if (!is_entry_type_name(entry.entry_type.padded())) return std::nullopt;
  const std::string_view text = rt::clip_view(line.substr(equals + 1));
  entry.lookup = text.substr(0, text.find(';'));
  return entry;
}

TlfFileReader::TlfFileReader(std::string_view name) : name_(name), file_(rt::name_of(name_)) {
  rt::OPEN(file_, rt::ReadOnly | rt::DenyNone);
  if (rt::ERRORCODE() != 0) {
    failure_ = {rt::ERRORCODE(), rt::ERROR()};
    return;
  }
  open_ = true;
  bytes_total_ = rt::BYTES(file_);
}

TlfFileReader::~TlfFileReader() {
  if (open_) rt::CLOSE(file_);
}

std::optional<TranslationEntry> TlfFileReader::next() {
  if (!open_ || failure_) return std::nullopt;
  for (rt::NEXT(file_); rt::ERRORCODE() == 0; rt::NEXT(file_)) {
    bytes_read_ += rt::BYTES(file_);
    if (auto entry = tlf_entry(file_->LINE.padded())) return entry;
  }
  if (rt::ERRORCODE() != rt::err::RecordNotAvailable) failure_ = {rt::ERRORCODE(), rt::ERROR()};
  return std::nullopt;
}

std::int64_t TlfFileReader::records() {
  if (!open_) return 0;
  rt::TextFile<TlfLineRecord> counting(rt::name_of(name_));
  rt::OPEN(counting, rt::ReadOnly | rt::DenyNone);
  if (rt::ERRORCODE() != 0) return 0;
  std::int64_t entries = 0;
  for (rt::NEXT(counting); rt::ERRORCODE() == 0; rt::NEXT(counting))
    if (tlf_entry(counting->LINE.padded())) ++entries;
  rt::CLOSE(counting);
  return entries;
}

int TlfFileReader::percent() {
  return percent_of(bytes_read_, bytes_total_);
}

}  // namespace lx
