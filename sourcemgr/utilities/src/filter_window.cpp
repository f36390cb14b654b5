// UT:FilterWindow: the suite's filter window, under LxSmU's error, INI and translator references.
#include "lx/filter_window.h"
#include "lxsmu/utilities.h"

namespace lxsm::UT {

void FilterWindow(rt::UseVariable filter) {
  LibraryFrame& frame = LXSMU::frame();
  lx::UT::FilterWindow(std::move(filter), frame.Ini(), frame.Errors(), frame.Translator());
}

}  // namespace lxsm::UT
