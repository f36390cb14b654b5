// Collects what std::cerr receives while it lives.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class CaptureStderr {
 public:
  CaptureStderr() : saved_(std::cerr.rdbuf(captured_.rdbuf())) {}
  ~CaptureStderr() { std::cerr.rdbuf(saved_); }
  std::string text() const { return captured_.str(); }

 private:
  std::ostringstream captured_;
  std::streambuf* saved_;
};
