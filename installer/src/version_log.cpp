/*
 * Keeps a file of version lines. open reads the On, Auto Increment and FileName settings, and
 * read_file then opens or creates the file, turns every older line into a '!' line and prepares a
 * new line in the shared VER() record. ok formats that line, adds it to the file and saves the
 * settings. cancel instead reloads the last line and gives it back its live label. tick lets a
 * window whose updates are off cancel by itself after a few timer ticks.
 */
#include "kqinstall/version_log.h"

#include <algorithm>
#include <cstdlib>

#include "rt/date_time.h"
#include "rt/errors.h"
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

// A line's position as a number, for messages.
std::uint32_t position_number(std::string_view position) {
  // Bytes are read from the last one back, so the first byte ends lowest. For example, "\x01\x02"
  // gives 2 and then 0x201, which is 513.
  std::uint32_t number = 0;
  for (std::size_t i = position.size(); i-- > 0;) number = number << 8 | static_cast<unsigned char>(position[i]);
  return number;
}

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

void VersionLog::open() {
  // Any nonzero number counts as on. A missing key reads as "1".
  OnOff = number_in(rt::GETINI("Status", "On", "1", kSettingsIni)) != 0 ? 1 : 0;
  AutoIncrement = number_in(rt::GETINI("Status", "Auto Increment", "1", kSettingsIni)) != 0 ? 1 : 0;
  // The state at open is kept apart from OnOff, which the window's check box can change later.
  on_at_open_ = OnOff != 0;
  auto_increment_at_open_ = AutoIncrement != 0;
  FileName = rt::GETINI("Name", "FileName", "", kSettingsIni);
  // A blank name falls back to Version.kqi and is written back, so later runs read it from the
  // settings.
  if (FileName.blank()) {
    FileName = kDefaultFileName;
    rt::PUTINI("Name", "FileName", FileName.view(), kSettingsIni);
  }
  name_at_open_ = FileName.str();
  read_file();
}

void VersionLog::open_or_create() {
  // When the open fails, the file is created and then opened again with the same access.
  rt::OPEN(VersionFile, rt::ReadWrite | rt::DenyWrite);
  if (rt::ERRORCODE() == 0) return;
  rt::CREATE(VersionFile);
  rt::OPEN(VersionFile, rt::ReadWrite | rt::DenyWrite);
}

void VersionLog::read_file() {
  open_or_create();
  // Clearing the position first means an empty file leaves it empty, which is the case tested
  // further down.
  last_position_.clear();
  VersionFile.clear();
  rt::SET(VersionFile);
  // NEXT sets an error code at the end of the file, and that ends the loop.
  for (rt::NEXT(VersionFile); rt::ERRORCODE() == 0; rt::NEXT(VersionFile)) {
    last_position_ = rt::POSITION(VersionFile);
    // Each line not already starting with '!' gets "!Version" and is written back. The last line
    // restore_last_line may later undo.
    if (VER().LABEL[0] != '!') {
      VER().LABEL = "!Version";
      rt::PUT(VersionFile);
    }
  }
  // VER() still holds the last record read, so its version and build carry over. Auto increment
  // raises a build of "0041" to 42, capped at 9999. The result "42" is padded to "0042" later, by
  // build_text in ok.
  if (last_position_.empty()) {
    VER().VER = "1.00";
    VER().BUILD = "0001";
  } else if (AutoIncrement) {
    VER().BUILD = std::to_string(std::min(number_in(VER().BUILD.str()) + 1, kLastBuild));
  }
  prepare_new_line();
}

void VersionLog::prepare_new_line() {
  VersionRecord& line = VER();
  line.LABEL = "Version";
  line.LP = "EQUATE('";
  line.RP = "')";
  line.ADDED = " ! " + rt::FORMAT(static_cast<double>(rt::TODAY()), "@d1") + " " +
               rt::FORMAT(static_cast<double>(rt::CLOCK()), "@t2") + " -- ";
  // With updates off at open, the new line's note is kUpdateOffNote.
  line.NOTE = on_at_open_ ? "" : kUpdateOffNote;
}

void VersionLog::ok() {
  VersionRecord& line = VER();
  // closing is set first so that the window's close handling lets the window go.
  closing = true;
  line.BUILD = build_text(line.BUILD.str());
  line.VER = version_text(line.VER.str());
  line.SP = "";
  // When the name has changed, the line goes into the newly named file, which is opened or created
  // after the old one is closed.
  if (!FileName.blank() && FileName.view() != name_at_open_) {
    rt::CLOSE(VersionFile);
    rt::PUTINI("Name", "FileName", FileName.view(), kSettingsIni);
    open_or_create();
  }
  rt::ADD(VersionFile);
  // A failed ADD only shows a message, and the settings are still saved.
  if (rt::ERRORCODE() != 0) rt::MESSAGE(rt::ERROR());
  rt::PUTINI("Status", "On", OnOff ? "1" : "0", kSettingsIni);
  rt::PUTINI("Status", "Auto Increment", AutoIncrement ? "1" : "0", kSettingsIni);
}

void VersionLog::restore_last_line() {
  // An empty file at open leaves nothing to restore.
  if (last_position_.empty()) return;
  VersionFile.clear();
  // REGET loads the last line into VER(), which replaces the prepared new line.
  rt::REGET(VersionFile, last_position_);
  if (rt::ERRORCODE() != 0) {
    rt::MESSAGE("Error getting last record: " + rt::ERROR() + "|Ptr: " +
                std::to_string(position_number(last_position_)));
    return;
  }
  // This undoes read_file's "!Version" for this one line only.
  VER().LABEL = "Version";
  rt::PUT(VersionFile);
  if (rt::ERRORCODE() != 0) rt::MESSAGE("Error restoring last record: " + rt::ERROR());
}

void VersionLog::cancel() {
  closing = true;
  restore_last_line();
}

bool VersionLog::tick() {
  // Ticks are counted only while updates are off. Ticks 1 and 2 return false, and the third
  // cancels and returns true.
  if (OnOff != 0) return false;
  if (++ticks_ < kTicksBeforeClosing) return false;
  cancel();
  return true;
}

std::string VersionLog::version_zone() {
  // The status-bar text, for example "1.00 0001".
  return version_text(VER().VER.str()) + " " + build_text(VER().BUILD.str());
}

}  // namespace kq
