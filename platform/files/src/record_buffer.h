// Record buffers, each made on first use by the record type's own constructor.
#pragma once

#include <memory>

#include "rt/file_common.h"
#include "rt/thread.h"

namespace rt {

class RecordBuffer {
 public:
  RecordBuffer() = default;
  RecordBuffer(const RecordBuffer&) = delete;
  RecordBuffer& operator=(const RecordBuffer&) = delete;
  ~RecordBuffer() {
    if (bytes_) destroy_(bytes_.get());
  }

  char* get(const RecordType& type) {
    if (!bytes_) {
      bytes_ = std::make_unique<char[]>(type.size);
      type.construct(bytes_.get());
      destroy_ = type.destroy;
    }
    return bytes_.get();
  }

 private:
  std::unique_ptr<char[]> bytes_;
  void (*destroy_)(void*) = nullptr;
};

// The record buffers of one declared file: the calling thread's own, or the process's one.
class RecordBuffers {
 public:
  RecordBuffers(RecordType type, BufferScope scope) : type_(type), scope_(scope) {}

  char* get() { return (scope_ == BufferScope::Process ? process_ : threads_.get()).get(type_); }
  const RecordType& type() const { return type_; }

 private:
  RecordType type_;
  BufferScope scope_;
  RecordBuffer process_;
  PerThread<RecordBuffer> threads_;
};

}  // namespace rt
