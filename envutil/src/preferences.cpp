/*
 * Reads the setup section of lxev.INI into the G and Pref values. Each value is given its default
 * first, so a missing key keeps it. File paths are derived from the data path and the working
 * directory. LoadDataPath settles G::DataPath from the CTL file's first record, then reloads the
 * preferences so those paths use it.
 */
#include "lxev/preferences.h"

#include "fw/constants.h"
#include "lx/frame_bars.h"
#include "lxev/files.h"
#include "lxev/globals.h"

namespace lxev {

namespace {

// Clips the folder but not the name: "C:\Data  " with "Env.tps" gives "C:\Data\Env.tps".
std::string in_folder(std::string_view folder, std::string_view name) {
  return std::string(rt::clip_view(folder)) + "\\" + std::string(name);
}

bool ends_in_separator(std::string_view path) {
  path = rt::clip_view(path);
  // Needs more than one character, so a path of only "\" is not treated as ending in a separator.
  return path.size() > 1 && (path.back() == '\\' || path.back() == '/');
}

}  // namespace

void LoadPreferences() {
  G::USERLANGUAGE = "enu";
  INIMgr.Fetch(SetupSection, "UserLanguage", G::USERLANGUAGE);
  INIMgr.Fetch(SetupSection, "Locale", Pref::Locale);
  Pref::sLanguage = "enu";
  INIMgr.Fetch(SetupSection, "sLanguage", Pref::sLanguage);
  Pref::HotKeys = 1;
  INIMgr.Fetch(SetupSection, "Hot Keys", Pref::HotKeys);
  G::LTFEXT = "Typ";
  INIMgr.Fetch(SetupSection, "LtfExt", G::LTFEXT);
  // These paths come from G::DataPath and have no INI key. Paths set before LoadDataPath runs are
  // replaced when it reloads.
  FileName::Env = in_folder(G::DataPath.view(), "Env.tps");
  FileName::Codes = in_folder(G::DataPath.view(), lx::codes_file_name);
  FileName::SourceFile = in_folder(G::DataPath.view(), "TextFile.tlf");
  FileName::Errors = in_folder(G::WorkingDirectory.view(), "Errors.tps");
  G::LXSMLF = in_folder(G::WorkingDirectory.view(), "en_LXSM.ltf");
  INIMgr.Fetch(SetupSection, "LxsmLF", G::LXSMLF);
  G::DICTFILE = in_folder(G::WorkingDirectory.view(), lx::dictionary_default_name);
  INIMgr.Fetch(SetupSection, "DictFile", G::DICTFILE);
  G::DictAvailable = 1;
  lx::post_flags_changed();
}

void LoadDataPath() {
  fw::FileManager& ctl = Access().CTL;
  lx::CTLRecord& record = ctl.Record<lx::CTLRecord>();
  const std::string working = G::WorkingDirectory.str();
  // A folder the field cannot hold is left blank, which reads back as the working directory.
  const std::string storable = working.size() <= decltype(record.PATHTOFILES)::size ? working : "";
  ctl.Open();
  record = {};
  // With no record, one is inserted holding the working directory, or blank if it is too long. A
  // stored "D:\Files\" loses one trailing separator and becomes "D:\Files". A blank stored path is
  // filled when the working directory fits.
  if (ctl.TryNext() != fw::Level::Benign) {
    record.PATHTOFILES = storable;
    ctl.Insert();
  } else if (ends_in_separator(record.PATHTOFILES)) {
    std::string path = record.PATHTOFILES.str();
    path.pop_back();
    record.PATHTOFILES = path;
    ctl.Update();
  } else if (record.PATHTOFILES.blank() && !storable.empty()) {
    record.PATHTOFILES = storable;
    ctl.Update();
  }
  // A blank field reads back as the working directory, whatever was stored.
  G::DataPath = record.PATHTOFILES.blank() ? working : record.PATHTOFILES.str();
  ctl.Close();
  LoadPreferences();
}

}  // namespace lxev
