// What the fibers need in the sanitizer build, where they run on Boost.Context's ucontext variant
// and tell AddressSanitizer of every switch of stack.
#include <boost/context/fiber.hpp>
#include <dlfcn.h>
#include <sanitizer/asan_interface.h>
#include <ucontext.h>

#include <memory>

namespace boost::context::detail {

// The variant's headers leave the record of the running context to the library, and the Debian
// library is built for the assembler variant only: one record per operating-system thread,
// starting as that thread's own context.
fiber_activation_record*& fiber_activation_record::current() noexcept {
  thread_local const auto thread_context = std::make_unique<fiber_activation_record>();
  thread_local fiber_activation_record* running = thread_context.get();
  return running;
}

}  // namespace boost::context::detail

// AddressSanitizer's own swapcontext clears the shadow of the stack it switches to, and writes to
// standard error, in every process, that it cannot follow such switches. The fibers announce each
// switch, so that warning is wrong here, and it would land in the output that tests compare: this
// swapcontext takes the sanitizer's place and does the same work without the warning.
extern "C" int swapcontext(ucontext_t* from, const ucontext_t* to) {
  using Swap = int (*)(ucontext_t*, const ucontext_t*);
  static const auto system_swap = reinterpret_cast<Swap>(::dlsym(RTLD_NEXT, "swapcontext"));
  // Read before the switch: the target's stack may be gone when this context runs again.
  void* const stack = to->uc_stack.ss_sp;
  const std::size_t size = to->uc_stack.ss_size;
  if (stack) __asan_unpoison_memory_region(stack, size);
  const int result = system_swap(from, to);
  if (stack) __asan_unpoison_memory_region(stack, size);
  return result;
}
