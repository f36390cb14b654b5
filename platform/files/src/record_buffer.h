// A record buffer, made on first use by the record type's own constructor.
#pragma once

#include <cstddef>
#include <memory>

namespace rt {

class RecordBuffer {
 public:
  RecordBuffer() = default;
  RecordBuffer(const RecordBuffer&) = delete;
  RecordBuffer& operator=(const RecordBuffer&) = delete;
  ~RecordBuffer() {
    if (bytes_) destroy_(bytes_.get());
  }

  template <class Type>
  char* get(const Type& type) {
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

}  // namespace rt
