#include "rt/queue.h"

#include "rt/text.h"

namespace rt {

std::weak_ordering compare_texts(std::string_view a, std::string_view b) {
  return clip_view(a) <=> clip_view(b);  // char_traits<char> compares bytes as unsigned
}

}  // namespace rt
