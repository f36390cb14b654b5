/*
 * Runs a file dialog from stored settings: Filter joins the masks, ProposedName joins the starting
 * directory with the default file, and Ask hands both to rt::FILEDIALOG, changing chosen only when
 * the dialog returns true.
 */
#include "fw/select_file.h"

#include "rt/message.h"
#include "rt/ui_equates.h"

namespace fw {

void SelectFileClass::Init() {
  WindowTitle = "Select a File";
  InitDirectory.clear();
  DefaultFile.clear();
  LongNames = true;
  SaveDialog = false;
  masks_.clear();
}

std::string SelectFileClass::Filter() const {
  std::string filter;
  for (const auto& [description, pattern] : masks_) {
    if (!filter.empty()) filter += '|';
    // Masks ("Text", "*.txt") and ("All", "*.*") give "Text|*.txt|All|*.*".
    filter += description + '|' + pattern;
  }
  return filter;
}

std::string SelectFileClass::ProposedName() const {
  std::string directory = InitDirectory;
  if (directory == ".\\" || directory == "./" || directory == ".") directory.clear();
  while (!directory.empty() && (directory.back() == '\\' || directory.back() == '/')) directory.pop_back();
  return directory.empty() ? DefaultFile : directory + '/' + DefaultFile;
}

bool SelectFileClass::Ask(std::string& chosen) {
  std::string name = ProposedName();
  int flags = rt::FileDialogFlag::KeepDir;
  if (LongNames) flags |= rt::FileDialogFlag::LongName;
  if (SaveDialog) flags |= rt::FileDialogFlag::Save;
  const std::string filter = Filter();
  if (!rt::FILEDIALOG(WindowTitle, name, filter.empty() ? std::nullopt : std::optional<std::string_view>(filter), flags))
    return false;
  chosen = name;
  return true;
}

}  // namespace fw
