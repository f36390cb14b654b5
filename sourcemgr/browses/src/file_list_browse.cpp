// FileListB: the files of the current project (the project in this thread's PROJECTS buffer),
// tagged and untagged one at a time or all together, searched for the next or previous tagged
// file, filled from a folder (GetFromDirectory) and edited in FileListF.
#include <optional>
#include <string>
#include <utility>

#include "fw/constants.h"
#include "fw/locator.h"
#include "lx/browse_class.h"
#include "lxsmb/browses.h"
#include "lxsmf/browse_conventions.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/format.h"
#include "rt/message.h"
#include "rt/record_file.h"
#include "rt/thread.h"
#include "rt/window.h"

namespace lxsm::LXSMB {

namespace {

enum Field : int {
  LIST = 1, TAGONE, UNTAGONE, FLIPONE, PREVTAG, FILTERBTN, TAGALL, UNTAGALL, FLIPALL, NEXTTAG, DIRECTORYBUTTON,
  DELETETAGGED, SELECT, INSERT, CHANGE, DELETE, CLOSE
};

enum class Change { Tag, Untag, Flip };

constexpr int TaggedIcon = 1;
constexpr int UntaggedIcon = 2;
constexpr int YieldEvery = 10;  // records between two yields of a long loop

void build_window(rt::Window& w) {
  w.set(rt::PROP::Width, 420);
  w.set(rt::PROP::Height, 220);
  w.set(rt::PROP::Hlp, "~TEXT_FILE_BROWSE");
  add_at(w, rt::CREATE::list, {}, 0, 4, 4, 412, 132);
  const char* first_row[] = {"&Tag", "&Untag", "&Flip", "&Prev Tag", "&Filter Off"};
  for (int i = 0; i < 5; ++i) add_at(w, rt::CREATE::button, first_row[i], 0, 4 + i * 60, 142, 56, 14);
  const char* second_row[] = {"Tag &All", "Unta&g All", "F&lip All", "&Next Tag", "Add Files", "De&lete Tagged"};
  for (int i = 0; i < 6; ++i) add_at(w, rt::CREATE::button, second_row[i], 0, 4 + i * 60, 160, 56, 14);
  const char* third_row[] = {"&Select", "&Add", "Edit", "&Delete", "E&xit"};
  for (int i = 0; i < 5; ++i) add_at(w, rt::CREATE::button, third_row[i], 0, 120 + i * 60, 200, 56, 14);
  w[LIST].set(rt::PROP::Format, "40L(4)|_MI@s10@241L(4)|_M~File Name~@s64@240L(4)_M~Description~@s60@");
  w[LIST].set(rt::PROP::IconList, "~BOXCHECK.ICO", TaggedIcon);
  w[LIST].set(rt::PROP::IconList, "~BOXEMPTY.ICO", UntaggedIcon);
  const std::pair<int, const char*> tips[] = {
      {TAGONE, "Tag this item"},       {UNTAGONE, "Untag this item"}, {FLIPONE, "Flip the tag on this item"},
      {PREVTAG, "Go to previous tagged item"}, {TAGALL, "Tag all items"}, {UNTAGALL, "Untag all items"},
      {FLIPALL, "Flip the tags on all items"}, {NEXTTAG, "Go to next tagged item"}};
  for (const auto& [feq, tip] : tips) w[feq].set(rt::PROP::Tip, tip);
}

// The tag a change gives a file (1 tagged, 0 not); nothing when the file keeps its tag.
std::optional<std::uint8_t> changed_tag(Change change, std::uint8_t tag) {
  const bool tagged = tag != 0;
  const bool wanted = change == Change::Tag || (change == Change::Flip && !tagged);
  if (wanted == tagged) return std::nullopt;
  return wanted ? 1 : 0;
}

// The text the filter searches: the record, then its numbers as the list would format them.
std::string record_text(const FileListRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r) + rt::FORMAT(r.PROID, "@n_12") +
         rt::FORMAT(r.TAG, "@n1") + rt::FORMAT(r.SOURCEFILE, "@n3");
}

class FileListBrowse : public LibraryWindow {
 public:
  FileListBrowse() : LibraryWindow(LXSMB::frame(), "FileListB", window_) {
    build_window(window_);
    AddFile(Relate::FILELIST());
    CancelControl = CLOSE;
    SetProcedure(1, &FileListF);
  }

  int TakeEvent() override;
  int TakeAccepted() override;

 protected:
  void SetupObjects() override;

 private:
  void change_one(Change change);
  void change_all(Change change);
  void find_tagged(bool forward);
  void delete_tagged();
  bool from_popup();
  bool is_tag_command(int feq) const;

  rt::Window window_{"File List"};
  lx::KQTYPPICBROWSECLASS browse_;
  fw::IncrementalLocatorClass locator_;
  TextFilter filter_;
  bool popup_command_ = false;  // the command pending was chosen in the popup menu
};

void FileListBrowse::SetupObjects() {
  browse_.Init(LIST, Access::FILELIST(), *this);
  browse_.AddSortOrder("KFILEIDNAME");
  browse_.AddRange("PROID", [] { return fw::RangeValue(std::int64_t{PROJECTS->PROID}); });
  locator_.Init("FILENAME");
  browse_.AddLocator(locator_);
  browse_.AddField("Tag", [] { return std::string(FILELIST->TAG != 0 ? "*" : ""); });
  browse_.AddField("Icon", [] { return std::to_string(FILELIST->TAG != 0 ? TaggedIcon : UntaggedIcon); });
  for (const char* field : {"FILENAME", "DESCRIPTION", "TAG", "SOURCEFILE", "PROID"}) browse_.AddField(field);
  browse_.InsertControl = INSERT;
  browse_.ChangeControl = CHANGE;
  browse_.DeleteControl = DELETE;
  browse_.SelectControl = SELECT;
  browse_.AskProcedure = 1;
  browse_.Popup.Init(&Frame().Translator());
  const std::pair<const char*, int> groups[] = {
      {"-", 0}, {"&Tag", TAGONE},     {"&Untag", UNTAGONE},     {"&Flip", FLIPONE},
      {"-", 0}, {"Tag &All", TAGALL}, {"Unta&g All", UNTAGALL}, {"F&lip All", FLIPALL},
      {"-", 0}, {"&Prev Tag", PREVTAG}, {"&Next Tag", NEXTTAG}};
  for (const auto& [text, feq] : groups) {
    if (feq == 0)
      browse_.Popup.AddSeparator();
    else
      browse_.Popup.AddItem(text, feq);
  }
  browse_.AddToolbarTarget(Toolbar);
  AddItem(browse_);
  filter_.Init<FileListRecord>(browse_, FILTERBTN, &record_text, &UT::FilterWindow, Frame().Translator());
  AddItem(filter_);
  window_.ALERT(rt::KEY::MouseLeft, LIST);
}

bool FileListBrowse::is_tag_command(int feq) const { return feq >= TAGONE && feq <= NEXTTAG && feq != FILTERBTN; }

// Whether the command being carried out was chosen in the popup menu; asked once per command.
bool FileListBrowse::from_popup() { return std::exchange(popup_command_, false); }

// The popup's commands keep the highlight where it is; a click in the tag column flips the row
// clicked (the click is the window's: the browse has no use for it); the highlight moved by a
// scroll event brings its record into the buffer.
int FileListBrowse::TakeEvent() {
  if (rt::FIELD() == LIST && rt::event() == rt::EVENT::AlertKey) {
    if (rt::KEYCODE() == rt::KEY::MouseRight) {
      const int level = LibraryWindow::TakeEvent();
      popup_command_ = is_tag_command(browse_.Popup.Chosen());
      return level;
    }
    if (rt::KEYCODE() == rt::KEY::MouseLeft) {
      const rt::Control& list = window_[LIST];
      if (list.get_number(rt::PROP::MouseDownField) == 1 && list.get_number(rt::PROP::MouseDownRow) >= 1 &&
          window_.enabled(LIST))
        change_one(Change::Flip);
      return fw::Level::Benign;
    }
  }
  if (rt::FIELD() == LIST && (rt::event() == rt::EVENT::ScrollDown || rt::event() == rt::EVENT::ScrollUp))
    browse_.UpdateBuffer();
  return LibraryWindow::TakeEvent();
}

int FileListBrowse::TakeAccepted() {
  switch (rt::FIELD()) {
    case TAGONE:
      change_one(Change::Tag);
      break;
    case UNTAGONE:
      change_one(Change::Untag);
      break;
    case FLIPONE:
      change_one(Change::Flip);
      break;
    case TAGALL:
      change_all(Change::Tag);
      break;
    case UNTAGALL:
      change_all(Change::Untag);
      break;
    case FLIPALL:
      change_all(Change::Flip);
      break;
    case PREVTAG:
      find_tagged(false);
      break;
    case NEXTTAG:
      find_tagged(true);
      break;
    case DELETETAGGED:
      delete_tagged();
      break;
    case DIRECTORYBUTTON:
      GetFromDirectory();
      browse_.ResetQueue();
      break;
  }
  return LibraryWindow::TakeAccepted();
}

// One row's tag changed; from a button the highlight then moves down one row, from the popup it
// stays. A record that cannot be written is reported by the file's manager.
void FileListBrowse::change_one(Change change) {
  const bool popup = from_popup();
  if (browse_.UpdateBuffer() != fw::Level::Benign) return;
  if (const auto tag = changed_tag(change, FILELIST->TAG)) {
    FILELIST->TAG = *tag;
    Access::FILELIST().Update();
  }
  browse_.ResetQueue();
  rt::SELECT(LIST);
  if (!popup) rt::POST(rt::EVENT::ScrollDown, LIST);
}

// Every row the browse shows (the project's files that pass the filter) in one transaction; the
// first failure, of the lock or of a record, is reported once and ends the command.
void FileListBrowse::change_all(Change change) {
  from_popup();
  rt::SETCURSOR(rt::CURSOR::Wait);
  rt::LOCK(FILELIST, 1);
  if (rt::ERRORCODE() != 0) {
    Frame().Errors().FileError(fw::Msg::UpdateFailed, Access::FILELIST().Label());
  } else {
    browse_.ViewManager::Reset();
    for (int count = 1; browse_.Next() == fw::Level::Benign; ++count) {
      if (count % YieldEvery == 0) rt::YIELD();
      const auto tag = changed_tag(change, FILELIST->TAG);
      if (!tag) continue;
      FILELIST->TAG = *tag;
      if (Access::FILELIST().Update() != fw::Level::Benign) break;
    }
    rt::FLUSH(FILELIST);
    if (rt::ERRORCODE() != 0) Frame().Errors().FileError(fw::Msg::UpdateFailed, Access::FILELIST().Label());
    rt::UNLOCK(FILELIST);
  }
  rt::SETCURSOR();
  browse_.ResetQueue();
  rt::SELECT(LIST);
}

// From the highlighted row onwards (or backwards), the next row whose file is tagged.
void FileListBrowse::find_tagged(bool forward) {
  from_popup();
  const int row = browse_.Selected();
  if (row < 1 || row > browse_.Records()) return;
  rt::SETCURSOR(rt::CURSOR::Wait);
  browse_.ResetAt(browse_.Rows()[row - 1].position);
  auto step = [&] { return forward ? browse_.Next() : browse_.Previous(); };
  step();
  std::string found;
  for (int count = 1; found.empty() && step() == fw::Level::Benign; ++count) {
    if (count % YieldEvery == 0) rt::YIELD();
    if (FILELIST->TAG != 0) found = browse_.Position();
  }
  rt::SETCURSOR();
  if (!found.empty()) {
    browse_.ResetQueue(found);
    return;
  }
  LXTrn.MESSAGE(LXTrn.TRANSLATE("There are no more tagged records!"), std::nullopt, rt::ICON::None, rt::BUTTON::OK);
  browse_.UpdateBuffer();
}

void FileListBrowse::delete_tagged() {
  if (LXTrn.MESSAGE(LXTrn.TRANSLATE("This procedure will delete all tagged records.  Continue?"),
                    LXTrn.TRANSLATE("Delete Tagged Records"), rt::ICON::Question, rt::BUTTON::YES + rt::BUTTON::NO,
                    rt::BUTTON::NO) != rt::BUTTON::YES)
    return;
  DeleteTaggedFileList();
  browse_.ResetQueue();
}

}  // namespace

void FileListB() { FileListBrowse().Run(); }

}  // namespace lxsm::LXSMB
