#include "kqinstall/tokenize.h"

#include "rt/text.h"

namespace kq {

std::vector<TokenRow> tokenize(std::string_view text) {
  std::vector<TokenRow> rows;
  int open_at = 0;  // 0: no token is open
  bool quoting = false;
  const auto close_token = [&](int i) {
    if (open_at == 0) return;
    rows.push_back({static_cast<std::int16_t>(open_at), static_cast<std::int16_t>(i - 1)});
    open_at = 0;
  };
  const int length = static_cast<int>(rt::CLIP(text).size());
  for (int i = 1; i <= length; ++i) {
    const char c = text[i - 1];
    if (c == ' ') {
      if (!quoting) close_token(i);
    } else if (c == '"') {
      if (quoting) close_token(i);
      quoting = !quoting;
    } else if (open_at == 0) {
      open_at = i;
    }
  }
  close_token(length + 1);
  return rows;
}

}  // namespace kq
