// UT:SetFilePaths, UT:RebuildFiles and UT:ExtractHotKey.
#include <filesystem>
#include <string>

#include "fw/constants.h"
#include "lx/hot_keys.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmu/utilities.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm::UT {

namespace {

std::string without_trailing_separator(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

std::string control_folder() {
  return std::filesystem::path(rt::native_path(control_file_name())).parent_path().string();
}

// The data path as an absolute folder: a blank or relative stored path is taken from the folder
// of CTL, so that the data files do not move when a window changes the current directory.
std::string absolute_data_path(std::string_view stored) {
  const std::string path = without_trailing_separator(std::string(rt::clip_view(stored)));
  if (!path.empty() && path.front() == '/') return path;
  const std::filesystem::path folder(control_folder());
  return without_trailing_separator((path.empty() ? folder : (folder / path).lexically_normal()).string());
}

}  // namespace

// A data path longer than CTL:PATHTOFILES holds is stored as "." (the folder of CTL, which is
// the current directory at the first start) rather than cut into another folder's name.
void SetFilePaths() {
  Relate::CTL().Open();
  if (Access::CTL().TryNext() != fw::Level::Benign) {
    const std::string current = without_trailing_separator(rt::SHORTPATH(rt::PATH()));
    CTL.clear();
    CTL->PATHTOFILES = current.size() <= CTL->PATHTOFILES.size ? current : std::string(".");
    Access::CTL().Insert();
  }
  const std::string path = absolute_data_path(CTL->PATHTOFILES);
  G::PROJECTS = path + "/Projects.tps";
  G::FILELIST = path + "/Filelist.tps";
  G::COD = path + "/Codes.tps";
  G::LABELS = path + "/Labels.tps";
  Relate::CTL().Close();
}

void RebuildFiles() {
  Relate::CODES().Open();
  Relate::LABELS().Open();
  Relate::PROJECTS().Open();
  Relate::FILELIST().Open();
  LXTrn.REBUILDKEYS();
  for (rt::RecordFile* file : std::initializer_list<rt::RecordFile*>{&CODES, &FILELIST, &LABELS, &PROJECTS}) {
    rt::SEND(*file, "FULLBUILD=on");
    rt::BUILD(*file);
  }
  Relate::CODES().Close();
  Relate::LABELS().Close();
  Relate::PROJECTS().Close();
  Relate::FILELIST().Close();
}

std::uint8_t ExtractHotKey(rt::text<255>& text, rt::text<1>& hot_key) {
  if (G::EXTRACTHOTKEYS == 0) return 0;
  lx::EXTRACTHOTKEY(text, hot_key);
  return hot_key.blank() ? 0 : 1;
}

}  // namespace lxsm::UT
