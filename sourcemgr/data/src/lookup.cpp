/*
 * KQLOOKUPCT ties an entry control to a keyed file: the lookup button always runs the select
 * procedure, and accepting a non-blank entry that is not found by key runs it too. A completed
 * select copies the chosen record's field into the entry, redisplays it and calls AFTERLOOKUP.
 * With LU_InitField a blank entry is first filled from the first record in key order.
 */
#include "lxsmf/lookup.h"

#include <cstring>

#include "fw/constants.h"
#include "fw/record_fields.h"
#include "rt/accept.h"
#include "rt/record_file.h"

namespace lxsm {

namespace {

// Puts a value into a text field of a record buffer, as an assignment to the field would.
void set_text_field(const rt::Layout& layout, char* record, int index, std::string_view value) {
  const rt::FieldDecl& field = layout.fields.at(index);
  char* at = record + field.offset;
  // CText keeps a terminator: width 10 takes at most 9 characters and zero-fills the rest; Text
  // takes 10 and pads with blanks, so "abc" at width 5 becomes "abc  ".
  const std::size_t n = std::min(value.size(), field.type == rt::FieldType::CText ? field.width - 1 : field.width);
  std::memcpy(at, value.data(), n);
  std::memset(at + n, field.type == rt::FieldType::CText ? 0 : ' ', field.width - n);
}

}  // namespace

void KQLOOKUPCT::INIT(fw::WindowManager& window, rt::UseVariable entry, fw::FileManager& file,
                      std::string_view field, std::string_view key, std::uint32_t flags, int procedure,
                      int entry_control, int button) {
  lu_ = {&window, std::move(entry), &file, std::string(field), std::string(key), flags, procedure, entry_control, button};
  // Only a blank entry is filled; a given value is kept.
  if ((flags & LU_InitField) && rt::clip_view(lu_.entry.read()).empty()) prime_blank_entry();
}

void KQLOOKUPCT::prime_blank_entry() {
  rt::RecordFile& file = *lu_.file->File();
  rt::SET(file.key(lu_.key));
  // SET then NEXT reads the first record in key order; on an error, such as an empty file, the
  // entry stays blank.
  rt::NEXT(file);
  if (rt::ERRORCODE() != 0) return;
  const rt::Layout& layout = file.layout();
  lu_.entry.write(fw::field_text(layout, file.record_bytes(), fw::field_index(layout, lu_.field)));
  show_entry();
}

void KQLOOKUPCT::show_entry() {
  // Shown only when the window is open and has the control.
  if (rt::Window* w = lu_.window->Win; w && w->is_open() && w->find(lu_.entry_control)) w->DISPLAY(lu_.entry_control);
}

bool KQLOOKUPCT::FOUND() {
  const std::string value(rt::clip_view(lu_.entry.read()));
  // A blank entry is never found.
  if (value.empty()) return false;
  const rt::Layout& layout = *lu_.file->RecordLayout();
  // The value goes into the file's own record buffer, replacing that field, and is then fetched by
  // key.
  set_text_field(layout, lu_.file->RecordBytes(), fw::field_index(layout, lu_.field), value);
  return lu_.file->TryFetch(lu_.key) == fw::Level::Benign;
}

void KQLOOKUPCT::select() {
  // Anything but a completed select leaves the entry as it was.
  if (lu_.window->Run(lu_.procedure, fw::Request::Select) != fw::Response::Completed) return;
  const rt::Layout& layout = *lu_.file->RecordLayout();
  lu_.entry.write(fw::field_text(layout, lu_.file->RecordBytes(), fw::field_index(layout, lu_.field)));
  show_entry();
  AFTERLOOKUP();
}

int KQLOOKUPCT::TakeEvent() {
  if (rt::event() != rt::EVENT::Accepted || rt::FIELD() == 0) return fw::Level::Benign;
  if (rt::FIELD() == lu_.button) {
    select();
  } else if (rt::FIELD() == lu_.entry_control && !rt::clip_view(lu_.entry.read()).empty() && !FOUND()) {
    select();
  }
  return fw::Level::Benign;
}

}  // namespace lxsm
