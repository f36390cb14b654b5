/*
 * Drives a line-oriented text file. Each thread uses its own LineHandle, which holds a descriptor,
 * a read cache and a stream buffer, and every statement goes through statement::run, so a Refused
 * becomes the thread's error. Reading walks lines from next_offset through a cache filled by
 * pread, and each line is copied into the file's record buffer, blank-padded. ADD writes the
 * clipped record plus the line end at once or, while streaming, queues it in pending until FLUSH,
 * NEXT, REGET, PUT or CLOSE writes it. A position is a line's byte offset as four bytes, lowest
 * first.
 */
#include "rt/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "driver_option.h"
#include "leftovers.h"
#include "line_append.h"
#include "record_buffer.h"
#include "statement.h"
#include "rt/rename_over.h"
#include "rt/text.h"
#include "rt/thread.h"

namespace rt {

namespace {

using statement::Refused;
using statement::Status;
using statement::done;
using statement::run;
using statement::run_for;
using statement::handle_of;
using statement::open_handle;
using statement::writable_handle;
using line_append::file_size;
using line_append::last_line_open;

// Bytes one pread asks for; a longer line is gathered over several fills in read_line.
constexpr std::size_t read_chunk = 64 * 1024;

// One thread's use of the file.
struct LineHandle {
  // -1 while this thread has the file closed; open() tests it.
  int fd = -1;
  // The OPEN mode: its low four bits against ReadOnly choose O_RDONLY or O_RDWR and decide whether
  // writes are refused.
  int mode = 0;
  std::string_view line_end;  // of the lines added, and before them when the last line is open
  // Set only through SEND QUICKSCAN and reported back by it.
  bool quick_scan = false;
  // While true, ADD queues lines in pending instead of writing them.
  bool streaming = false;
  std::string pending;           // lines added during a STREAM, not yet written
  std::int64_t pending_current = -1;  // where the current line starts in pending, or -1
  std::int64_t next_offset = 0;  // where NEXT reads
  // Start of the line last read or added, -1 before any; PUT and POSITION need it to be 0 or more.
  std::int64_t current_offset = -1;
  std::int64_t current_length = 0;  // bytes of the current line before its line end
  std::int64_t last_bytes = -1;     // -1 until a line is read or added
  std::vector<char> cache;          // bytes of the file from cache_start, for reading
  std::int64_t cache_start = 0;

  bool open() const { return fd >= 0; }
  ~LineHandle();
};

// A line as read: where it starts, its content and its size with the line end.
struct Line {
  std::int64_t offset = 0;
  std::string content;
  std::int64_t bytes = 0;
};

// Lines a STREAM holds stay held until they are written, so a FLUSH that fails can be repeated.
void write_pending(LineHandle& handle) {
  if (handle.pending.empty()) return;
  handle.cache.clear();
  const std::int64_t begin = line_append::append(handle.fd, handle.pending, handle.line_end);
  // The current line was queued: its offset becomes where the append began plus its place in
  // pending, replacing the estimate ADD made.
  if (handle.pending_current >= 0) handle.current_offset = begin + handle.pending_current;
  handle.pending_current = -1;
  handle.pending.clear();
}

// Writes what a STREAM holds and closes the file, also when that write fails.
void close_handle(LineHandle& handle) {
  // Streaming ends first; if the write is refused, the descriptor is still closed and fd reset
  // before the refusal goes on, so the handle ends up closed either way.
  handle.streaming = false;
  try {
    write_pending(handle);
  } catch (const Refused&) {
    ::close(std::exchange(handle.fd, -1));
    throw;
  }
  ::close(std::exchange(handle.fd, -1));
}

LineHandle::~LineHandle() {
  // Only an open handle has lines to write or a descriptor to close; a thread that ends while
  // streaming still gets its pending lines written.
  if (fd < 0) return;
  try {
    close_handle(*this);
  } catch (const Refused&) {
    // the thread is ending: nothing left to report to
  }
}

// Replaces the cache with up to read_chunk bytes from offset from and retries when a signal
// interrupts pread; false only at end of file, and a read error is refused with its errno's code.
bool fill_cache(LineHandle& handle, std::int64_t from) {
  handle.cache.resize(read_chunk);
  ssize_t n;
  do {
    n = pread(handle.fd, handle.cache.data(), read_chunk, from);
  } while (n < 0 && errno == EINTR);
  if (n < 0) throw Refused{error_of_errno(errno)};
  handle.cache.resize(static_cast<std::size_t>(n));
  handle.cache_start = from;
  return n > 0;
}

// The line starting at offset, or false at the end of the file.
bool read_line(LineHandle& handle, std::int64_t offset, Line& line) {
  // Gathers bytes up to and including the next newline, refilling whenever the cursor leaves the
  // cache. For example "ab\r\n" at offset 10 gives content "ab" and bytes 4, so the next read
  // starts at 14.
  line = {offset, {}, 0};
  std::int64_t at = offset;
  for (;;) {
    const std::int64_t end = handle.cache_start + static_cast<std::int64_t>(handle.cache.size());
    // Also true for an empty cache, where start and end are equal.
    if (at < handle.cache_start || at >= end) {
      if (!fill_cache(handle, at)) break;
      continue;
    }
    const char* begin = handle.cache.data() + (at - handle.cache_start);
    const std::size_t available = static_cast<std::size_t>(end - at);
    const void* newline = std::memchr(begin, '\n', available);
    const std::size_t take = newline ? static_cast<const char*>(newline) - begin + 1 : available;
    line.content.append(begin, take);
    at += static_cast<std::int64_t>(take);
    if (newline) break;
  }
  line.bytes = at - offset;
  // No bytes at all means offset is at or past the end; an empty line still has bytes 1.
  if (line.bytes == 0) return false;
  if (!line.content.empty() && line.content.back() == '\n') line.content.pop_back();
  // The carriage return is dropped only after a newline was, so CRLF and LF lines read the same.
  if (!line.content.empty() && line.content.back() == '\r') line.content.pop_back();
  return true;
}

// For example offset 0x20200102 gives the bytes 02 01 20 20.
std::string encode_position(std::int64_t offset) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((offset >> (8 * i)) & 0xff);
  return bytes;
}

// A position kept in a blank-padded text may have lost trailing blanks: they come back.
std::int64_t decode_position(std::string_view position) {
  // Only the first four bytes count, and missing ones read as blanks: 02 01, clipped from 02 01 20
  // 20, decodes back to 0x20200102.
  if (position.size() > 4) position = position.substr(0, 4);
  std::int64_t offset = 0;
  for (int i = 0; i < 4; ++i) {
    const unsigned char byte = i < static_cast<int>(position.size()) ? position[i] : ' ';
    offset |= static_cast<std::int64_t>(byte) << (8 * i);
  }
  return offset;
}

}  // namespace

// One per declared file: its name, options and record buffers, and a LineHandle for each thread,
// so each thread opens, reads and writes through its own descriptor.
struct LineFile::Impl {
  Impl(NameSource name_in, TextFileOptions options_in, RecordType type)
      : name(std::move(name_in)), options(options_in), buffers(type, options.buffer) {}

  NameSource name;
  TextFileOptions options;
  RecordBuffers buffers;
  PerThread<LineHandle> handles;
};

namespace {

// A handle starts afresh at each OPEN, its driver settings too.
void start_handle(LineHandle& handle, int fd, int mode, LineEnd line_end) {
  handle.fd = fd;
  handle.mode = mode;
  handle.line_end = line_end == LineEnd::CRLF ? "\r\n" : "\n";
  // Every field is reset, so a previous OPEN's stream, offsets or cache cannot carry into this
  // one.
  handle.quick_scan = false;
  handle.streaming = false;
  handle.pending.clear();
  handle.pending_current = -1;
  handle.next_offset = 0;
  handle.current_offset = -1;
  handle.current_length = 0;
  handle.last_bytes = -1;
  handle.cache.clear();
}

// Puts a line into the record: blank-padded, cut at the record's size.
void load_line(LineFile& file, LineHandle& handle, const Line& line) {
  char* record = file.record_bytes();
  const std::size_t size = file.record_size();
  const std::size_t n = std::min(size, line.content.size());
  std::memcpy(record, line.content.data(), n);
  std::memset(record + n, ' ', size - n);
  handle.current_offset = line.offset;
  // The full length is kept even when the record cut the line, so PUT rewrites at most that many
  // bytes.
  handle.current_length = static_cast<std::int64_t>(line.content.size());
  handle.last_bytes = line.bytes;
}

}  // namespace

LineFile::LineFile(NameSource name, TextFileOptions options, RecordType type)
    : impl_(std::make_unique<Impl>(std::move(name), options, type)) {}

LineFile::~LineFile() = default;

LineFile::Impl& FileState::of(LineFile& file) { return *file.impl_; }

std::string LineFile::name() const { return impl_->name ? impl_->name() : std::string(); }

std::size_t LineFile::record_size() const { return impl_->buffers.type().size; }

char* LineFile::record_bytes() { return impl_->buffers.get(); }

void OPEN(LineFile& file, int mode) {
  run(file, [&] {
    LineHandle& handle = handle_of(file);
    // A thread holds at most one open handle per file; a second OPEN is refused with IsOpen.
    if (handle.open()) throw Refused{err::IsOpen};
    const std::string path = statement::path_to_open(file.name(), "");
    leftovers::remove_beside(path);
    line_append::undo_unfinished(path);
    const int fd = ::open(path.c_str(), ((mode & 0x0f) == ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) throw Refused{error_of_errno(errno)};
    start_handle(handle, fd, mode, FileState::of(file).options.line_end);
    return done;
  });
}

// Truncates or creates the file and closes it at once: the thread's handle stays closed, so OPEN
// must follow before lines are read or added.
void CREATE(LineFile& file) {
  run(file, [&] {
    if (handle_of(file).open()) throw Refused{err::IsOpen};
    const std::string path = statement::path_to_create(file.name(), "");
    leftovers::remove_beside(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw Refused{error_of_errno(errno)};
    ::close(fd);
    return done;
  });
}

void CLOSE(LineFile& file) {
  run(file, [&] {
    LineHandle& handle = handle_of(file);
    // CLOSE on a file that is not open is no error; a refused write of pending lines still closes
    // it and reports the refusal.
    if (handle.open()) close_handle(handle);
    return done;
  });
}

// Only sends NEXT back to the start; the current line and any stream are untouched.
void SET(LineFile& file) {
  run(file, [&] {
    open_handle(file).next_offset = 0;
    return done;
  });
}

void NEXT(LineFile& file) {
  run(file, [&]() -> Status {
    LineHandle& handle = open_handle(file);
    // Queued lines are written first, so NEXT also reads lines this handle streamed.
    write_pending(handle);
    Line line;
    // At the end the status is RecordNotAvailable, and the record and the current line stay as
    // they were.
    if (!read_line(handle, handle.next_offset, line)) return err::RecordNotAvailable;
    load_line(file, handle, line);
    handle.next_offset = line.offset + line.bytes;
    return done;
  });
}

void ADD(LineFile& file) {
  run(file, [&] {
    LineHandle& handle = writable_handle(file);
    if (!handle.streaming) write_pending(handle);  // lines a failed FLUSH still holds go first
    // The record is clipped before the line end is added; length counts only the content.
    std::string line(clip_view({file.record_bytes(), file.record_size()}));
    const auto length = static_cast<std::int64_t>(line.size());
    line += handle.line_end;
    if (handle.streaming) {
      // Where the line will stand unless another handle appends first; the FLUSH sets it right.
      const std::int64_t size = file_size(handle.fd);
      // For example: size 100, last line without its end, LF line end and 6 bytes already pending
      // give current_offset 100 + 1 + 6 = 107.
      const std::size_t lead = last_line_open(handle.fd, size) ? handle.line_end.size() : 0;
      handle.current_offset = size + static_cast<std::int64_t>(lead + handle.pending.size());
      handle.pending_current = static_cast<std::int64_t>(handle.pending.size());
      handle.pending += line;
    } else {
      handle.cache.clear();
      // append returns where the line's content starts.
      handle.current_offset = line_append::append(handle.fd, line, handle.line_end);
    }
    handle.current_length = length;
    // Unlike current_length, this includes the line end.
    handle.last_bytes = static_cast<std::int64_t>(line.size());
    return done;
  });
}

void APPEND(LineFile& file) { ADD(file); }

void PUT(LineFile& file) {
  run(file, [&]() -> Status {
    LineHandle& handle = writable_handle(file);
    // Needs a current line from NEXT, REGET or ADD; before any, RecordNotAvailable.
    if (handle.current_offset < 0) return err::RecordNotAvailable;
    // Pending lines go first, so a streamed current line has its real offset.
    write_pending(handle);
    // The line keeps its length; a part beyond the record's size is left as it is.
    const std::string_view record = clip_view({file.record_bytes(), file.record_size()});
    // For example, a 10-byte line with record size 8 holding "abc": "abc" and 5 blanks overwrite
    // the first 8 bytes, while the last 2 and the line end stay.
    const auto length = std::min(static_cast<std::size_t>(handle.current_length), file.record_size());
    std::string content(length, ' ');
    std::memcpy(content.data(), record.data(), std::min(record.size(), content.size()));
    handle.cache.clear();
    line_append::write_at(handle.fd, handle.current_offset, content);
    return done;
  });
}

std::string POSITION(LineFile& file) {
  return run_for<std::string>(file, [&](std::string& position) -> Status {
    LineHandle& handle = open_handle(file);
    // Without a current line, run_for makes the result an empty string.
    if (handle.current_offset < 0) return err::RecordNotAvailable;
    position = encode_position(handle.current_offset);
    return done;
  });
}

// Reads the line at a POSITION and lets NEXT go on after it; an offset at or past the end gives
// NoRecord.
void REGET(LineFile& file, std::string_view position) {
  run(file, [&]() -> Status {
    LineHandle& handle = open_handle(file);
    write_pending(handle);
    Line line;
    if (!read_line(handle, decode_position(position), line)) return err::NoRecord;
    load_line(file, handle, line);
    handle.next_offset = line.offset + line.bytes;
    return done;
  });
}

// Only sets where NEXT reads; the line there is read by the next NEXT.
void RESET(LineFile& file, std::string_view position) {
  run(file, [&] {
    open_handle(file).next_offset = decode_position(position);
    return done;
  });
}

// Size of the last line read or added, with its line end; before any, the file's size plus what a
// stream still holds.
std::int64_t BYTES(LineFile& file) {
  return run_for<std::int64_t>(file, [&](std::int64_t& bytes) {
    LineHandle& handle = open_handle(file);
    bytes = handle.last_bytes >= 0 ? handle.last_bytes
                                   : file_size(handle.fd) + static_cast<std::int64_t>(handle.pending.size());
    return done;
  });
}

void STREAM(LineFile& file) {
  run(file, [&] {
    // Needs write access; lines then queue until FLUSH or another statement writes them.
    writable_handle(file).streaming = true;
    return done;
  });
}

void FLUSH(LineFile& file) {
  run(file, [&] {
    LineHandle& handle = open_handle(file);
    // Streaming ends even if the write is refused, and the lines stay pending for another FLUSH.
    handle.streaming = false;
    write_pending(handle);
    return done;
  });
}

// Only QUICKSCAN is known: with a value it sets the switch, without one it only reports "on" or
// "off".
std::string SEND(LineFile& file, std::string_view option) {
  return run_for<std::string>(file, [&](std::string& value) {
    LineHandle& handle = open_handle(file);
    const DriverOption parsed = parse_driver_option(option);
    if (parsed.name != "QUICKSCAN" || !parsed.valid) throw Refused{err::NotSupported};
    if (parsed.value) handle.quick_scan = *parsed.value;
    value = handle.quick_scan ? "on" : "off";
    return done;
  });
}

std::string name_beside(const LineFile& target) { return name_beside(std::string_view(clip_view(target.name()))); }

void REMOVE(LineFile& file) {
  run(file, [&] {
    // Refused while this thread has the file open; path_to_open refuses a missing file before any
    // remove is tried.
    if (handle_of(file).open()) throw Refused{err::IsOpen};
    std::error_code ec;
    std::filesystem::remove(statement::path_to_open(file.name(), ""), ec);
    if (ec) throw Refused{error_of_errno(ec.value())};
    return done;
  });
}

// Moves written's file onto target's name. Both must be closed in this thread, written must exist,
// target's folder must exist and target must not be a directory; errors carry target's name.
void replace_file(LineFile& target, LineFile& written) {
  run(target, [&] {
    if (handle_of(target).open() || handle_of(written).open()) throw Refused{err::IsOpen};
    const std::string from = statement::path_to_open(written.name(), "");
    const std::string to = statement::path_to_create(target.name(), "");
    std::error_code ec;
    if (std::filesystem::is_directory(to, ec)) throw Refused{err::NoAccess};
    leftovers::remove_beside(to);
    if (const int e = rename_over(from, to); e != 0) throw Refused{error_of_errno(e)};
    return done;
  });
}

}  // namespace rt
