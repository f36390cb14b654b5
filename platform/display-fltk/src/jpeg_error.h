// libjpeg reports an error through error_exit, which by default ends the
// process: ours jumps back to the setjmp of the caller, which then gives up
// on the picture and goes on.
#pragma once

#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace rt {

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// The error manager to give libjpeg: errors jump to error.jump, messages are not printed.
inline jpeg_error_mgr* jump_on_jpeg_error(JpegError& error) {
  jpeg_std_error(&error.manager);
  error.manager.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); };
  error.manager.output_message = [](j_common_ptr) {};
  return &error.manager;
}

}  // namespace rt
