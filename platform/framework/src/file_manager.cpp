/*
 * Manages one record file or one line file, set by Init, which clears the other pointer so every
 * later choice between them rests on which one is set. Each runtime call is followed by a look at
 * rt::ERRORCODE(), and failures go to ErrorClass through report or duplicate_or, while the Try
 * forms only return Level::Notify. Opens are counted, so nested users share one real open, and a
 * file found already open is never closed here. For an autonumbered key, PrimeRecord adds a blank
 * record at once and keeps its position in reserved_; insert later writes over it and
 * CancelAutoInc deletes it.
 */
#include "fw/file_manager.h"

#include <cstring>

#include "fw/constants.h"
#include "fw/error_class.h"
#include "rt/errors.h"
#include "rt/record_file.h"
#include "rt/text_file.h"
#include "rt/view.h"

namespace fw {

void FileManager::Init(rt::RecordFile& file, ErrorClass* errors, std::string label) {
  file_ = &file;
  lines_ = nullptr;
  errors_ = errors;
  label_ = std::move(label);
}

void FileManager::Init(rt::LineFile& file, ErrorClass* errors, std::string label) {
  lines_ = &file;
  file_ = nullptr;
  errors_ = errors;
  label_ = std::move(label);
}

void FileManager::Kill() {
  while (uses_ > 0) Close();
  keys_.clear();
}

void FileManager::AddKey(std::string_view key, std::string description, bool autonumber) {
  keys_.push_back({std::string(key), std::move(description), autonumber});
}

char* FileManager::RecordBytes() { return file_ ? file_->record_bytes() : lines_->record_bytes(); }

// A line file has no layout, so callers receive null.
const rt::Layout* FileManager::RecordLayout() const { return file_ ? &file_->layout() : nullptr; }

std::size_t FileManager::RecordSize() { return file_ ? file_->layout().record_size : lines_->record_size(); }

// A failure of the file itself names the file the user knows: its name as opened, else its label.
int FileManager::report(int id) {
  // With no ErrorClass nothing is shown and the failure is only Notify.
  if (!errors_) return Level::Notify;
  const std::string name = rt::CLIP(file_ ? file_->name() : lines_->name());
  return errors_->FileError(id, name.empty() ? label_ : name);
}

// Returns zero or the message id of the failure; a file that was already open counts as success
// and is remembered, so Close leaves it open.
int FileManager::open_file() {
  const auto open = [this] { file_ ? rt::OPEN(*file_, OpenMode) : rt::OPEN(*lines_, OpenMode); };
  open();
  opened_before_ = rt::ERRORCODE() == rt::err::IsOpen;
  if (opened_before_) return 0;
  const int error = rt::ERRORCODE();
  // Only when Create is set and the failure means there is nothing to open is the file created and
  // then opened a second time.
  if (Create && (file_ ? rt::nothing_to_open(*file_, error) : error == rt::err::NoFile)) {
    file_ ? rt::CREATE(*file_) : rt::CREATE(*lines_);
    if (rt::ERRORCODE() != 0) return Msg::CreateFailed;
    open();
  }
  // After a create, the second open's error decides the result.
  return rt::ERRORCODE() == 0 ? 0 : Msg::OpenFailed;
}

// Only the first use really opens the file; reading_ is cleared so that the first TryNext starts a
// fresh sequence.
int FileManager::open_counted() {
  if (uses_ > 0) {
    ++uses_;
    return 0;
  }
  const int failure = open_file();
  if (failure != 0) return failure;
  uses_ = 1;
  reading_ = false;
  return 0;
}

// Reports nothing: any failure is Notify.
int FileManager::TryOpen() { return open_counted() == 0 ? Level::Benign : Level::Notify; }

int FileManager::Open() {
  const int failure = open_counted();
  return failure == 0 ? Level::Benign : report(failure);
}

int FileManager::Close() {
  // A Close with no open counted does nothing.
  if (uses_ == 0) return Level::Benign;
  // The count drops first; the real close comes only at zero and only for a file this manager
  // opened itself.
  if (--uses_ > 0 || opened_before_) return Level::Benign;
  file_ ? rt::CLOSE(*file_) : rt::CLOSE(*lines_);
  return rt::ERRORCODE() == 0 ? Level::Benign : report(Msg::CloseFailed);
}

// An empty result means no position, and callers treat it that way.
std::string FileManager::current_position() {
  const std::string position = rt::POSITION(*file_);
  return rt::ERRORCODE() == 0 ? position : std::string();
}

// Tries each unique key in order and stops at the first whose GET finds a record other than own;
// its name is the layout's description, else its label, and an AddKey description for the same key
// wins over both. The buffer and the current record are put back afterwards, and the duplicate-key
// error is set again so that callers still read it.
std::string FileManager::violated_key(const std::string& own) {
  const rt::Layout& layout = file_->layout();
  const std::string saved(RecordBytes(), RecordSize());
  // Each GET below makes the record it finds the current one; the one current before comes back.
  const std::string current = current_position();
  std::string description;
  for (std::size_t k = 0; k < layout.keys.size() && description.empty(); ++k) {
    if (!layout.keys[k].options.unique) continue;
    rt::GET(*file_, rt::Key{file_, static_cast<int>(k)});
    // With no own position, any record found counts as another one.
    const bool other_record = rt::ERRORCODE() == 0 && (own.empty() || rt::POSITION(*file_) != own);
    // The values being written come back before the next key's GET uses them.
    std::memcpy(RecordBytes(), saved.data(), saved.size());
    if (!other_record) continue;
    description = layout.keys[k].description.empty() ? layout.keys[k].label : layout.keys[k].description;
    for (const KeyInfo& added : keys_)
      if (layout.key_index(added.key) == static_cast<int>(k) && !added.description.empty())
        description = added.description;
  }
  if (!current.empty()) rt::REGET(*file_, current);
  std::memcpy(RecordBytes(), saved.data(), saved.size());
  rt::set_error(rt::err::DupKey, file_->name());
  return description;
}

int FileManager::duplicate_or(int id) {
  // Other failures, and any on a line file, get the ordinary report under the given id.
  if (rt::ERRORCODE() != rt::err::DupKey || !file_) return report(id);
  // The record being written holds its own keys: an insert's reserved record, a change's current one.
  const std::string own = id == Msg::UpdateFailed ? current_position() : reserved_;
  const std::string key = violated_key(own);
  // The message names the file by its label and the key by its description.
  return errors_ ? errors_->ThrowFileMessage(Msg::DuplicateKey, label_, key) : Level::Notify;
}

void FileManager::clear_record() {
  if (!file_) {
    // A line file's record is all spaces.
    std::memset(RecordBytes(), ' ', RecordSize());
    return;
  }
  // Texts blank, everything else zero.
  std::memset(RecordBytes(), 0, RecordSize());
  for (const rt::FieldDecl& field : file_->layout().fields)
    if (field.type == rt::FieldType::Text) std::memset(RecordBytes() + field.offset, ' ', field.size());
}

// Writes over a reserved autonumber record when there is one, else adds a new record; on success
// the reservation ends and LastSaved holds the bytes written.
int FileManager::insert(bool reporting) {
  if (lines_) {
    rt::ADD(*lines_);
  } else if (!reserved_.empty()) {
    const std::string wanted(RecordBytes(), RecordSize());
    rt::REGET(*file_, reserved_);
    // REGET fills the buffer with the reserved record, so the wanted values are copied back before
    // PUT, and PUT runs only if REGET worked.
    std::memcpy(RecordBytes(), wanted.data(), wanted.size());
    if (rt::ERRORCODE() == 0) rt::PUT(*file_);
  } else {
    rt::ADD(*file_);
  }
  if (rt::ERRORCODE() == 0) {
    reserved_.clear();
    LastSaved.assign(RecordBytes(), RecordSize());
    return Level::Benign;
  }
  // Without reporting, the reservation is kept, so CancelAutoInc can still remove it.
  return reporting ? duplicate_or(Msg::InsertFailed) : Level::Notify;
}

int FileManager::Insert() { return insert(true); }
int FileManager::TryInsert() { return insert(false); }

// LastSaved changes only when the write succeeds.
int FileManager::TryUpdate() {
  file_ ? rt::PUT(*file_) : rt::PUT(*lines_);
  if (rt::ERRORCODE() != 0) return Level::Notify;
  LastSaved.assign(RecordBytes(), RecordSize());
  return Level::Benign;
}

int FileManager::Update() {
  // Update reads the error code left by the failed PUT to choose between a duplicate-key message
  // and an UpdateFailed report.
  return TryUpdate() == Level::Benign ? Level::Benign : duplicate_or(Msg::UpdateFailed);
}

int FileManager::TryDelete() {
  // A line file cannot delete a record.
  if (!file_) return Level::Notify;
  rt::DELETE(*file_);
  return rt::ERRORCODE() == 0 ? Level::Benign : Level::Notify;
}

int FileManager::Delete() {
  if (TryDelete() == Level::Benign) return Level::Benign;
  return report(Msg::DeleteFailed);
}

// On a miss the buffer is cleared and the GET's error code is set again, so callers still see why
// it failed.
int FileManager::TryFetch(std::string_view key) {
  rt::GET(*file_, file_->key(key));
  if (rt::ERRORCODE() == 0) return Level::Benign;
  const int code = rt::ERRORCODE();
  clear_record();
  rt::set_error(code, file_->name());
  return Level::Notify;
}

int FileManager::Fetch(std::string_view key) {
  rt::GET(*file_, file_->key(key));
  return rt::ERRORCODE() == 0 ? Level::Benign : report(Msg::FetchFailed);
}

int FileManager::TryNext() {
  // The first read after an open sets up the sequence; later calls go on from where the last one
  // stopped.
  if (!reading_) {
    file_ ? rt::SET(*file_) : rt::SET(*lines_);
    reading_ = true;
  }
  file_ ? rt::NEXT(*file_) : rt::NEXT(*lines_);
  return rt::ERRORCODE() == 0 ? Level::Benign : Level::Notify;
}

int FileManager::Next() {
  if (TryNext() == Level::Benign) return Level::Benign;
  if (rt::ERRORCODE() == rt::err::RecordNotAvailable) return Level::Notify;  // the end of the file
  return report(Msg::ReadFailed);
}

// True when any key of the layout or any key added by AddKey is autonumbered; a line file never
// is.
bool FileManager::autonumbered() const {
  if (!file_) return false;
  for (const rt::KeyDecl& key : file_->layout().keys)
    if (key.options.autonumber) return true;
  for (const KeyInfo& key : keys_)
    if (key.autonumber) return true;
  return false;
}

// Any earlier reservation is dropped first; with an autonumbered key the blank record is added
// now, so insert later writes over it.
int FileManager::PrimeRecord() {
  if (!reserved_.empty()) CancelAutoInc();
  clear_record();
  PrimeFields();
  if (!autonumbered()) return Level::Benign;
  rt::ADD(*file_);
  if (rt::ERRORCODE() != 0) return report(Msg::InsertFailed);
  reserved_ = rt::POSITION(*file_);
  return Level::Benign;
}

// Deletes the reserved record while keeping the buffer's values; the reservation ends even when
// REGET or DELETE fails, and that failure is reported as DeleteFailed.
int FileManager::CancelAutoInc() {
  if (reserved_.empty()) return Level::Benign;
  const std::string wanted(RecordBytes(), RecordSize());
  rt::REGET(*file_, reserved_);
  if (rt::ERRORCODE() == 0) rt::DELETE(*file_);
  std::memcpy(RecordBytes(), wanted.data(), wanted.size());
  reserved_.clear();
  return rt::ERRORCODE() == 0 ? Level::Benign : report(Msg::DeleteFailed);
}

}  // namespace fw
