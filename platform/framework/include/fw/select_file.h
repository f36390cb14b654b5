// The file chooser object: a title, masks in order, a start directory and a
// default name, asked through the runtime's file dialog.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fw {

class SelectFileClass {
 public:
  virtual ~SelectFileClass() = default;
  virtual void Init();
  std::string WindowTitle = "Select a File";
  std::string InitDirectory;  // "" or ".\" = the current directory
  std::string DefaultFile;    // "*.ltf", a name ...
  bool LongNames = true;
  bool SaveDialog = false;
  void AddMask(std::string description, std::string pattern) { masks_.emplace_back(std::move(description), std::move(pattern)); }
  // The filter text the dialog gets: "description|pattern|...".
  std::string Filter() const;
  // The name proposed: the default name in the start directory.
  std::string ProposedName() const;
  // Shows the dialog; the chosen name goes into `chosen`. False when cancelled (chosen unchanged).
  virtual bool Ask(std::string& chosen);

 private:
  std::vector<std::pair<std::string, std::string>> masks_;
};

}  // namespace fw
