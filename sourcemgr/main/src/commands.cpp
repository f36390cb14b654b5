// The commands of the frame and how each is carried out.
#include <cstdint>
#include <iterator>

#include "fw/constants.h"
#include "lxsm/program.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"

namespace lxsm::program {

const Command commands[] = {
    {"&File", "Data Path", "CtlF", false},
    {"&File", "KQ Translation Assistant Setup", "UT:Setup", true},
    {"&File", "Rebuild Files", "UT:RebuildFiles", false},
    {"&Browse", "Browse Projects", "ProB", true},
    {"&Browse", "Browse the Labels File", "BrowseLabels", true},
    {"&Browse", "Browse the DictFile File", "BrowseDictFile", true},
    {"&Process", "Translation File Wizard", "PRO:Convert", true},
    {"&Process", "Translate Pictures", "PRO:TranslatePictures", true},
    {"&Process", "Processing Records", "PRO:FileListP040705", false},
    {"&Help", "KQ Lorvane", "AboutIRF", false},
};
const int command_count = static_cast<int>(std::size(commands));

const Command* command_of(std::string_view export_name) {
  for (const Command& c : commands)
    if (export_name == c.export_name) return &c;
  return nullptr;
}

namespace {

// The form of the control record changes its record, or adds the first one; the data-file
// names follow the path it saved.
void control_form(const Libraries& libraries) {
  Relate::CTL().Open();
  fw::GLOBALREQUEST() = Access::CTL().TryNext() == fw::Level::Benign ? fw::Request::Change : fw::Request::Insert;
  libraries.call("CtlF");
  const bool saved = fw::GLOBALRESPONSE() == fw::Response::Completed;
  Relate::CTL().Close();
  if (saved) libraries.call("UT:SetFilePaths");
}

// The wizard stores the chosen conversion; a completed wizard's conversion is started.
void convert(const Libraries& libraries) {
  libraries.call("PRO:Convert");
  if (fw::GLOBALRESPONSE() != fw::Response::Completed) return;
  if (auto* exec = libraries.procedure<void(long)>("PRO:Exec")) exec(G::CONVERT);
}

}  // namespace

void run_command(const Libraries& libraries, const Command& command) {
  const std::string_view name = command.export_name;
  if (name == "CtlF")
    control_form(libraries);
  else if (name == "PRO:Convert")
    convert(libraries);
  else
    libraries.call(name);
}

}  // namespace lxsm::program
