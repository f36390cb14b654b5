// FileListF: the form of one file of the current project's file list: its path and name, its
// description and whether it is source code or a TLF text file.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "fw/constants.h"
#include "lx/path_tools.h"
#include "lxsmb/browses.h"
#include "lxsmf/browse_conventions.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/message.h"
#include "rt/text.h"
#include "rt/window.h"

namespace lxsm::LXSMB {

namespace {

enum Field : int {
  FILEPROMPT = 1, FIL_FILENAME, FILEBUTTON, DESCRIPTIONPROMPT, FIL_DESCRIPTION, FIL_SOURCEFILE, TLFRADIO,
  SOURCERADIO, HINT, OK, CANCEL, ACTIONMESSAGE
};

void build_window(rt::Window& w) {
  w.set(rt::PROP::Width, 300);
  w.set(rt::PROP::Height, 130);
  add_at(w, rt::CREATE::prompt, "&File Name:", 0, 6, 8, 60, 10);
  add_at(w, rt::CREATE::entry, "@s64", rt::USE(FILELIST->FILENAME), 0, 70, 6, 206, 12);
  add_at(w, rt::CREATE::button, "...", 0, 280, 6, 14, 12);
  add_at(w, rt::CREATE::prompt, "&Description:", 0, 6, 26, 60, 10);
  add_at(w, rt::CREATE::entry, "@s60", rt::USE(FILELIST->DESCRIPTION), 0, 70, 24, 224, 12);
  add_at(w, rt::CREATE::option, "File and String Type", rt::USE(FILELIST->SOURCEFILE), 0, 6, 42, 288, 26);
  add_at(w, rt::CREATE::radio, "TLF (TextFile)", FIL_SOURCEFILE, 12, 52, 100, 10);
  add_at(w, rt::CREATE::radio, "Source Code", FIL_SOURCEFILE, 120, 52, 100, 10);
  add_at(w, rt::CREATE::string,
         "TLF: created with the Text Utility Template.  Source code:  CLW, TPL, TPW, TXA, INC, TRN Files", 0, 6, 74,
         288, 20);
  add_at(w, rt::CREATE::button, "OK", 0, 190, 110, 50, 14);
  add_at(w, rt::CREATE::button, "Cancel", 0, 244, 110, 50, 14);
  add_at(w, rt::CREATE::string, {}, 0, 6, 112, 160, 10);
  w[FIL_FILENAME].set(rt::PROP::Msg, "Path and name of text resource file.");
  w[FIL_FILENAME].set(rt::PROP::Req, 1);
  w[FIL_DESCRIPTION].set(rt::PROP::Msg, "Text resource file description.");
  w[TLFRADIO].set(rt::PROP::RadioValue, 0);
  w[SOURCERADIO].set(rt::PROP::RadioValue, 1);
  w[OK].set(rt::PROP::Default, 1);
  w[CANCEL].set(rt::PROP::Std, 1);
}

// Whether a file of this name is source code by the form's list: the text after the first "." of
// its name is one of CLW, TXA, TPW, TPL, INC and TRN, or the beginning of one. Nothing for a name
// without ".". The name is taken without its folder, whose dots say nothing of the file.
std::optional<bool> named_as_source(std::string_view file_name) {
  const std::string name = lx::EXTRACTNAME(rt::CLIP(file_name));
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return std::nullopt;
  const std::string extension = rt::UPPER(name.substr(dot + 1));
  constexpr std::array<std::string_view, 6> sources = {"CLW", "TXA", "TPW", "TPL", "INC", "TRN"};
  return !extension.empty() &&
         std::any_of(sources.begin(), sources.end(), [&](std::string_view s) { return s.starts_with(extension); });
}

class FileListForm : public LibraryWindow {
 public:
  FileListForm() : LibraryWindow(LXSMB::frame(), "FileListF", window_) {
    build_window(window_);
    AddFile(Relate::FILELIST());
    AddUpdateFile(Relate::FILELIST());
    OkControl = OK;
    CancelControl = CANCEL;
    ActionMessageControl = ACTIONMESSAGE;
    use_global_action_messages(*this);
  }

  int TakeAccepted() override;

 protected:
  bool PrimeUpdate() override;
  void SetupObjects() override { colour_required(window_, {FIL_FILENAME}); }

 private:
  void choose_file();

  rt::Window window_{"Text File"};
};

bool FileListForm::PrimeUpdate() {
  if (!LibraryWindow::PrimeUpdate()) return false;
  if (Request == fw::Request::Insert) FILELIST->PROID = PROJECTS->PROID;
  return true;
}

// The file dialog starts from the file named; a chosen name longer than the record holds is
// refused by name, not cut into another file's name.
void FileListForm::choose_file() {
  std::string name = FILELIST->FILENAME.str();
  if (!rt::FILEDIALOG("Source File", name,
                      "TLF File|*.tlf|TXA File|*.txa|TPL File|*.tpl|TPW File|*.tpw|INC File|*.inc|TRN File|*.trn|"
                      "All|*.*",
                      rt::FileDialogFlag::KeepDir | rt::FileDialogFlag::LongName))
    return;
  if (!name_fits(name, FILELIST->FILENAME.size)) return;
  FILELIST->FILENAME = name;
  window_.DISPLAY(FIL_FILENAME);
}

int FileListForm::TakeAccepted() {
  switch (rt::FIELD()) {
    case FILEBUTTON:
      choose_file();
      break;
    case FIL_FILENAME:
      // Typing a new file's name sets its type; OK's pass over the fields leaves the type chosen.
      if (Request != fw::Request::Insert || InAcceptAll()) break;
      if (const auto source = named_as_source(FILELIST->FILENAME)) {
        FILELIST->SOURCEFILE = *source ? 1 : 0;
        window_.DISPLAY(FIL_SOURCEFILE);
      }
      break;
  }
  return LibraryWindow::TakeAccepted();
}

}  // namespace

void FileListF() { FileListForm().Run(); }

}  // namespace lxsm::LXSMB
