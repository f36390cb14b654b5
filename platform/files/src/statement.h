// What the statements of both drivers share: how a refusal travels, and how a statement finds
// the calling thread's handle of a file and checks that it may read or write.
#pragma once

#include "rt/errors.h"
#include "rt/file_common.h"

namespace rt::statement {

// A statement refused with one of the runtime's error codes.
struct Refused {
  int code;
};

template <class File>
auto& handle_of(File& file) {
  return file.impl().handles.get();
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
