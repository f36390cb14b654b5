#include "kqinstall/version_log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/ini.h"
#include "rt/message.h"
#include "rt/paths.h"

namespace kq {
namespace {

constexpr std::string_view kDefaultFileName = "Version.kqi";
constexpr int kTicksBeforeClosing = 3;
// The widest build the line's four digits hold.
constexpr long kLastBuild = 9999;

std::string error_text() { return std::strerror(errno); }

// The numeric value a text starts with, 0 when it starts with none.
long number_in(const std::string& value) { return std::strtol(value.c_str(), nullptr, 10); }

// The version with two decimals in four characters; 10.00 to 99.99 (all the entry's picture lets
// through) take the field's fifth character instead of being written as "####".
std::string version_text(const std::string& version) {
  const std::string narrow = rt::FORMAT(version, "@n4.2");
  return narrow.find('#') == std::string::npos ? narrow : rt::FORMAT(version, "@n5.2");
}

std::string build_text(const std::string& build) { return rt::FORMAT(build, "@n04"); }

}  // namespace

void VersionRecord::clear() { *this = VersionRecord{}; }

std::string VersionRecord::line() const {
  std::string line;
  for (std::string_view field : {LABEL.padded(), LP.padded(), VER.padded(), SP.padded(),
                                 BUILD.padded(), RP.padded(), ADDED.padded(), NOTE.padded()})
    line += field;
  return rt::CLIP(line);
}

void VersionRecord::assign(std::string_view line) {
  const std::string whole = rt::pad(line, 241);
  std::string_view rest = whole;
  const auto take = [&rest](auto& field) {
    field = rest.substr(0, field.size);
    rest.remove_prefix(field.size);
  };
  take(LABEL), take(LP), take(VER), take(SP), take(BUILD), take(RP), take(ADDED), take(NOTE);
}

void VersionLog::open() {
  OnOff = number_in(rt::GETINI("Status", "On", "1", kSettingsIni)) != 0 ? 1 : 0;
  AutoIncrement = number_in(rt::GETINI("Status", "Auto Increment", "1", kSettingsIni)) != 0 ? 1 : 0;
  on_at_open_ = OnOff != 0;
  auto_increment_at_open_ = AutoIncrement != 0;
  FileName = rt::GETINI("Name", "FileName", "", kSettingsIni);
  if (FileName.blank()) {
    FileName = kDefaultFileName;
    rt::PUTINI("Name", "FileName", FileName.view(), kSettingsIni);
  }
  name_at_open_ = FileName.str();
  read_file();
}

void VersionLog::open_or_create() {
  if (!VersionFile.open(FileName.view())) VersionFile.create(FileName.view());
}

void VersionLog::read_file() {
  open_or_create();
  last_position_.reset();
  VER.clear();
  bool any_line = false;
  while (auto line = VersionFile.next()) {
    any_line = true;
    last_position_ = line->position;
    VER.assign(line->text);
    if (!line->text.starts_with('!')) {
      VER.LABEL = "!Version";
      VersionFile.rewrite(line->position, VER.LABEL.padded());
    }
  }
  if (!any_line) {
    VER.VER = "1.00";
    VER.BUILD = "0001";
  } else if (AutoIncrement) {
    VER.BUILD = std::to_string(std::min(number_in(VER.BUILD.str()) + 1, kLastBuild));
  }
  prepare_new_line();
}

void VersionLog::prepare_new_line() {
  VER.LABEL = "Version";
  VER.LP = "EQUATE('";
  VER.RP = "')";
  VER.ADDED = " ! " + rt::FORMAT(static_cast<double>(rt::TODAY()), "@d1") + " " +
              rt::FORMAT(static_cast<double>(rt::CLOCK()), "@t2") + " -- ";
  VER.NOTE = on_at_open_ ? "" : kUpdateOffNote;
}

void VersionLog::ok() {
  closing = true;
  VER.BUILD = build_text(VER.BUILD.str());
  VER.VER = version_text(VER.VER.str());
  VER.SP = "";
  if (!FileName.blank() && FileName.view() != name_at_open_) {
    VersionFile.close();
    rt::PUTINI("Name", "FileName", FileName.view(), kSettingsIni);
    open_or_create();
  }
  if (!VersionFile.append(VER.line())) rt::MESSAGE(error_text());
  rt::PUTINI("Status", "On", OnOff ? "1" : "0", kSettingsIni);
  rt::PUTINI("Status", "Auto Increment", AutoIncrement ? "1" : "0", kSettingsIni);
}

void VersionLog::restore_last_line() {
  if (!last_position_) return;
  VER.clear();
  const auto line = VersionFile.read_at(*last_position_);
  if (!line) {
    rt::MESSAGE("Error getting last record: " + error_text() + "|Ptr: " + std::to_string(*last_position_));
    return;
  }
  VER.assign(*line);
  VER.LABEL = "Version";
  if (!VersionFile.rewrite(*last_position_, VER.LABEL.padded()))
    rt::MESSAGE("Error restoring last record: " + error_text());
}

void VersionLog::cancel() {
  closing = true;
  restore_last_line();
}

bool VersionLog::tick() {
  if (OnOff != 0) return false;
  if (++ticks_ < kTicksBeforeClosing) return false;
  cancel();
  return true;
}

std::string VersionLog::version_zone() const {
  return version_text(VER.VER.str()) + " " + build_text(VER.BUILD.str());
}

}  // namespace kq
