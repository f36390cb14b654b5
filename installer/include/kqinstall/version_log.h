// The version log: a text file of equate lines naming a program's version and build. Each
// session comments out the lines already there, proposes the next line and either appends it
// or makes the last line the active one again.
#pragma once

#include <cstdint>
#include <string>

#include "rt/text.h"
#include "rt/text_file.h"

namespace kq {

// One line of the version file, field by field (241 characters).
struct VersionRecord {
  rt::text<20> LABEL;    // "Version" on the active line, "!Version" on a commented-out one
  rt::text<8> LP;        // "EQUATE('"
  rt::text<5> VER;       // the version, @n4.2, then a blank
  rt::text<1> SP;
  rt::text<4> BUILD;     // the build, @n04
  rt::text<3> RP;        // "')" and a blank
  rt::text<20> ADDED;    // " ! " date @d1 " " time @t2 " -- "
  rt::text<180> NOTE;
};

class VersionLog {
 public:
  static constexpr std::string_view kSettingsIni = ".\\KQCL60.ini";
  static constexpr std::string_view kUpdateOffNote = "Update is turned off";

  // Reads the settings and the version file, comments out its lines and prepares the new line.
  void open();
  // Appends the new line (to the file of a changed name, when it changed) and saves the settings.
  void ok();
  // Closes without a new line: the last line becomes the active line again, as before open.
  void cancel();
  // One tick of the window timer; true on the tick that closes the window.
  bool tick();
  void close_file() { rt::CLOSE(VersionFile); }

  // The status bar's three zones.
  std::string version_zone();
  std::string name_zone() const { return FileName.str(); }
  std::string increment_zone() const { return auto_increment_at_open_ ? "Auto" : "Manual"; }

  bool updates_off_at_open() const { return !on_at_open_; }

  // The version file's record: the line read last, or the new line.
  VersionRecord& VER() { return VersionFile.record(); }
  std::uint8_t OnOff = 1;
  std::uint8_t AutoIncrement = 1;
  rt::ctext<120> FileName;
  bool closing = false;

 private:
  void read_file();
  void open_or_create();
  void prepare_new_line();
  void restore_last_line();

  rt::TextFile<VersionRecord> VersionFile{rt::name_of(FileName)};
  bool on_at_open_ = true;
  bool auto_increment_at_open_ = true;
  std::string name_at_open_;
  std::string last_position_;  // POSITION of the last line read; blank when the file had none
  int ticks_ = 0;
};

}  // namespace kq
