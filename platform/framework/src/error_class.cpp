/*
 * Keeps a table of error entries by id, fills their placeholders and shows them as messages whose
 * result depends on each entry's category. Entries move as a packed block: a count, then for each
 * entry a two-byte little-endian id, one category byte and two texts that each start with a length
 * byte. unpack_error_block reads that block back with BlockReader and stops at the first entry
 * that is cut short. Init clears the table and loads default_errors through that block, and each
 * Throw call ends in ThrowFileMessage, which looks up the entry, fills its texts from context_ and
 * hands it to TakeError. Calls that take section_ nest while it is held: ThrowFileMessage reaches
 * GetError and Message, and AddErrors reaches AddError.
 */
#include "fw/error_class.h"

#include <algorithm>

#include "fw/constants.h"
#include "rt/errors.h"
#include "rt/message.h"
#include "rt/ui_equates.h"

namespace fw {

namespace {

// Low byte first, and only the low 16 bits survive: 0x1234 gives 0x34 then 0x12, and 70000 is
// stored as 4464.
void put_ushort(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// A text longer than 255 bytes is cut to its first 255, since its length must fit one byte; an
// empty text writes a single zero byte.
void put_counted(std::string& out, std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  out.push_back(static_cast<char>(n));
  out.append(text.substr(0, n));
}

// Reads the block from its front, and each successful read consumes what it used; a read returns
// false when too few bytes remain.
class BlockReader {
 public:
  explicit BlockReader(std::string_view block) : block_(block) {}
  bool ushort(int& value) {
    if (block_.size() < 2) return false;
    // Rebuilds the little-endian pair: the bytes 0x34 and 0x12 give 0x1234.
    value = static_cast<unsigned char>(block_[0]) | (static_cast<unsigned char>(block_[1]) << 8);
    block_.remove_prefix(2);
    return true;
  }
  bool byte(int& value) {
    if (block_.empty()) return false;
    value = static_cast<unsigned char>(block_[0]);
    block_.remove_prefix(1);
    return true;
  }
  bool counted(std::string& text) {
    int n = 0;
    // The length byte is consumed even when the text it announces is longer than what remains.
    if (!byte(n) || block_.size() < static_cast<std::size_t>(n)) return false;
    text.assign(block_.substr(0, n));
    block_.remove_prefix(n);
    return true;
  }

 private:
  std::string_view block_;
};

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again.
void replace_all(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

// A count over 65535 would wrap, and only the low 8 bits of each category are written.
std::string pack_error_block(const std::vector<ErrorEntry>& entries) {
  std::string out;
  put_ushort(out, static_cast<int>(entries.size()));
  for (const ErrorEntry& e : entries) {
    put_ushort(out, e.id);
    out.push_back(static_cast<char>(e.category));
    put_counted(out, e.title);
    put_counted(out, e.text);
  }
  return out;
}

// A block shorter than two bytes gives no entries; a count larger than the entries present gives
// only those read whole.
std::vector<ErrorEntry> unpack_error_block(std::string_view block) {
  BlockReader in(block);
  std::vector<ErrorEntry> entries;
  int count = 0;
  if (!in.ushort(count)) return entries;
  for (int i = 0; i < count; ++i) {
    ErrorEntry e;
    if (!in.ushort(e.id) || !in.byte(e.category) || !in.counted(e.title) || !in.counted(e.text)) break;
    entries.push_back(std::move(e));
  }
  return entries;
}

// Built once on the first call; the texts use the placeholders that fill_in replaces.
const std::vector<ErrorEntry>& default_errors() {
  static const std::vector<ErrorEntry> entries = {
      {Msg::OpenFailed, Level::Fatal, "File Open Error",
       "The file %File could not be opened.|Error %ErrorCode: %ErrorText"},
      {Msg::CreateFailed, Level::Fatal, "File Create Error",
       "The file %File could not be created.|Error %ErrorCode: %ErrorText"},
      {Msg::FetchFailed, Level::Notify, "Record Retrieval Error",
       "A record of %File could not be read.|Error %ErrorCode: %ErrorText"},
      {Msg::InsertFailed, Level::Notify, "Record Insert Error",
       "The record could not be added to %File.|Error %ErrorCode: %ErrorText"},
      {Msg::UpdateFailed, Level::Notify, "Record Update Error",
       "The record of %File could not be changed.|Error %ErrorCode: %ErrorText"},
      {Msg::DuplicateKey, Level::Notify, "Duplicate Key",
       "Another record of %File already has the same %Message."},
      {Msg::RequiredField, Level::Notify, "Required Field", "A value is required in the field %Message."},
      {Msg::ConfirmDelete, Level::User, "Confirm Delete", "Are you sure you want to delete the highlighted record?"},
      {Msg::NoRecords, Level::Notify, "No Records", "There are no records available to process."},
      {Msg::CloseFailed, Level::Notify, "File Close Error",
       "The file %File could not be closed.|Error %ErrorCode: %ErrorText"},
      {Msg::ReadFailed, Level::Notify, "File Read Error",
       "The file %File could not be read.|Error %ErrorCode: %ErrorText"},
      {Msg::ConfirmCancel, Level::User, "Confirm Cancel", "Are you sure you want to cancel?"},
      {Msg::DeleteFailed, Level::Notify, "Record Delete Error",
       "The record of %File could not be deleted.|Error %ErrorCode: %ErrorText"},
      {Msg::DeleteNotAllowed, Level::Notify, "Delete Not Allowed", "Records cannot be deleted here."},
  };
  return entries;
}

// Entries added before are dropped, and the defaults pass through the packed block, so their texts
// keep at most 255 bytes.
void ErrorClass::Init(ErrorStatusClass* status) {
  rt::CriticalSection::Guard guard(section_);
  table_.clear();
  status_ = status;
  AddErrors(pack_error_block(default_errors()));
}

void ErrorClass::Kill() {
  rt::CriticalSection::Guard guard(section_);
  table_.clear();
  status_ = nullptr;
}

void ErrorClass::AddError(int id, int category, std::string_view title, std::string_view text) {
  rt::CriticalSection::Guard guard(section_);
  // A second entry with the same id replaces the first, so entries added after Init can override a
  // default.
  table_[id] = ErrorEntry{id, category, std::string(title), std::string(text)};
}

void ErrorClass::AddErrors(std::string_view block) {
  rt::CriticalSection::Guard guard(section_);
  for (const ErrorEntry& e : unpack_error_block(block)) AddError(e.id, e.category, e.title, e.text);
}

int ErrorClass::Message(std::string_view text, std::string_view caption, std::string_view icon, int buttons,
                        int default_button, int style) {
  // The guard is held for as long as the message is shown.
  rt::CriticalSection::Guard guard(section_);
  return rt::MESSAGE(text, caption, icon, buttons, default_button, style);
}

// Passes run in a fixed order over the whole text, so a placeholder carried in by an earlier value
// is filled by a later pass: a file name holding "%Message" gets the message.
std::string ErrorClass::fill_in(std::string_view text, std::string_view file, std::string_view message) {
  const Context& c = context_.get();
  std::string out(text);
  replace_all(out, "%File", file);
  replace_all(out, "%ErrorCode", std::to_string(c.code));
  replace_all(out, "%ErrorText", c.error_text);
  replace_all(out, "%Message", message);
  replace_all(out, "%Procedure", c.procedure);
  return out;
}

// The status object is told before any message is shown; a Benign entry returns at once, a User
// entry asks yes or no and gives Benign for Yes and Cancel otherwise, and every other category
// shows an OK message and returns its own category.
int ErrorClass::TakeError(const ErrorEntry& entry, const std::string& shown_text, const std::string& file) {
  const std::string title = fill_in(entry.title, file, {});
  if (status_) status_->add({entry.id, entry.category, title, shown_text, file, context_.get().procedure});
  switch (entry.category) {
    case Level::Benign:
      return Level::Benign;
    case Level::User: {
      const int yes_no = rt::BUTTON::YES + rt::BUTTON::NO;
      const int pressed = Message(shown_text, title, rt::ICON::Question, yes_no, rt::BUTTON::YES, 0);
      return pressed == rt::BUTTON::YES ? Level::Benign : Level::Cancel;
    }
    default: {
      const auto icon = entry.category == Level::Fatal ? rt::ICON::Hand : rt::ICON::Exclamation;
      Message(shown_text, title, icon, rt::BUTTON::OK, rt::BUTTON::OK, 0);
      return entry.category;
    }
  }
}

// Each shorter form passes empty text for the file or the message it lacks.
int ErrorClass::Throw(int id) { return ThrowMessage(id, {}); }

int ErrorClass::ThrowFile(int id, std::string_view file) { return ThrowFileMessage(id, file, {}); }

int ErrorClass::ThrowMessage(int id, std::string_view message) { return ThrowFileMessage(id, {}, message); }

int ErrorClass::ThrowFileMessage(int id, std::string_view file, std::string_view message) {
  rt::CriticalSection::Guard guard(section_);
  const std::optional<ErrorEntry> entry = GetError(id);
  // An id with no entry shows nothing and returns Level::Program.
  if (!entry) return Level::Program;
  return TakeError(*entry, fill_in(entry->text, file, message), std::string(file));
}

// Takes the runtime's current error code and text, so it has to be called before another runtime
// call replaces them.
int ErrorClass::FileError(int id, std::string_view file) {
  rt::CriticalSection::Guard guard(section_);
  Context& c = context_.get();
  c.code = rt::ERRORCODE();
  c.error_text = rt::ERROR();
  return ThrowFileMessage(id, file, {});
}

void ErrorClass::SetProcedureName(std::string_view name) {
  rt::CriticalSection::Guard guard(section_);
  context_.get().procedure = std::string(name);
}

std::string ErrorClass::GetProcedureName() {
  rt::CriticalSection::Guard guard(section_);
  return context_.get().procedure;
}

// The entry comes back as a copy, so later changes to the table do not reach it.
std::optional<ErrorEntry> ErrorClass::GetError(int id) {
  rt::CriticalSection::Guard guard(section_);
  auto it = table_.find(id);
  if (it == table_.end()) return std::nullopt;
  return it->second;
}

}  // namespace fw
