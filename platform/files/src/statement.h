// What the statements of both drivers share: how a refusal travels and becomes the thread's
// error, and how a statement finds the calling thread's handle of a file and checks that it
// may read or write.
#pragma once

#include <string>
#include <string_view>

#include "rt/errors.h"
#include "rt/file_common.h"
#include "rt/record_file.h"
#include "rt/text_file.h"
#include "rt/view.h"

namespace rt {

// The state behind a declared file (its handles, buffers, schema) or a view: private to the
// drivers, each of which defines its own.
struct FileState {
  static RecordFile::Impl& of(RecordFile& file);
  static LineFile::Impl& of(LineFile& file);
  static RecordView::State& of(RecordView& view);
};

}  // namespace rt

namespace rt::statement {

// A statement refused with one of the runtime's error codes: what is exceptional (a damaged
// file, a write the system refuses, a file that is not open).
struct Refused {
  int code;
};

// How a statement ends that did not fail: `done`, or the runtime's code for a normal outcome
// the caller tests for (33 no record to read: the end of the file, no current record; 35 no
// such record).
using Status = int;
inline constexpr Status done = 0;

// The path OPEN works on; refused with 45 for a blank name, 2 when there is no such file, 3 when
// its folder is missing and 5 when it is not a regular file.
std::string path_to_open(const std::string& name, std::string_view default_extension);
// The path CREATE works on; refused with 45 for a blank name and 3 when its folder is missing.
std::string path_to_create(const std::string& name, std::string_view default_extension);

// Runs a statement's body, which returns its Status, and sets the calling thread's error state
// from its outcome: 0, or the status or refusal's code with the file's name.
template <class File, class Body>
void run(File& file, Body&& body) {
  clear_error();
  try {
    if (const Status status = body(); status != done) set_error(status, file.name());
  } catch (const Refused& refused) {
    set_error(refused.code, file.name());
  }
}

// run for a statement that gives a value: the body sets it and returns its Status. A statement
// that does not end with `done` gives the value type's default.
template <class T, class File, class Body>
T run_for(File& file, Body&& body) {
  T value{};
  run(file, [&] { return body(value); });
  if (ERRORCODE() != 0) value = T{};
  return value;
}

template <class File>
auto& handle_of(File& file) {
  return FileState::of(file).handles.get();
}

template <class File>
auto& open_handle(File& file) {
  auto& handle = handle_of(file);
  if (!handle.open()) throw Refused{err::NotOpen};
  return handle;
}

template <class File>
auto& writable_handle(File& file) {
  auto& handle = open_handle(file);
  if ((handle.mode & 0x0f) == ReadOnly) throw Refused{err::NoAccess};
  return handle;
}

}  // namespace rt::statement
