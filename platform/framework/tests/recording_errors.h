// An error object for tests that keeps what it would show instead of showing it.
#pragma once

#include <string>
#include <vector>

#include "fw/error_class.h"

namespace fw::test {

class RecordingErrors : public ErrorClass {
 public:
  struct Shown {
    std::string text;
    std::string caption;
  };
  int Message(std::string_view text, std::string_view caption, std::string_view, int, int, int) override {
    shown.push_back({std::string(text), std::string(caption)});
    return answer;
  }
  std::vector<Shown> shown;
  int answer = 1;  // the button pressed: OK
};

}  // namespace fw::test
