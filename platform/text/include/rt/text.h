// Fixed-width texts and the runtime's string functions over ANSI byte strings.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace rt {

// Text without its trailing blanks.
std::string_view clip_view(std::string_view s);

// text(n): n bytes, blank-padded on the right; assignment cuts to n bytes;
// comparisons ignore trailing blanks. Its bytes are exactly its n characters,
// so records built of texts have the declared byte layout.
template <std::size_t N>
class text {
 public:
  static constexpr std::size_t size = N;

  text() { std::memset(buf_, ' ', N); }
  text(std::string_view s) { assign(s); }  // NOLINT: implicit like the runtime's assignment
  text(const char* s) { assign(s); }       // NOLINT

  text& operator=(std::string_view s) { assign(s); return *this; }
  text& operator=(const char* s) { assign(s); return *this; }
  template <std::size_t M>
  text& operator=(const text<M>& other) { assign(other.padded()); return *this; }

  void assign(std::string_view s) {
    const std::size_t n = std::min(s.size(), N);
    if (n > 0) std::memmove(buf_, s.data(), n);
    std::memset(buf_ + n, ' ', N - n);
  }
  void clear() { std::memset(buf_, ' ', N); }

  std::string_view padded() const { return {buf_, N}; }
  std::string_view clipped() const { return clip_view(padded()); }
  std::string str() const { return std::string(clipped()); }
  operator std::string_view() const { return clipped(); }  // NOLINT
  bool blank() const { return clipped().empty(); }

  char& operator[](std::size_t i) { return buf_[i]; }
  char operator[](std::size_t i) const { return buf_[i]; }
  char* data() { return buf_; }
  const char* data() const { return buf_; }

  friend bool operator==(const text& a, std::string_view b) { return a.clipped() == clip_view(b); }
  friend auto operator<=>(const text& a, std::string_view b) { return a.clipped() <=> clip_view(b); }
  template <std::size_t M>
  friend bool operator==(const text& a, const text<M>& b) { return a.clipped() == b.clipped(); }
  template <std::size_t M>
  friend auto operator<=>(const text& a, const text<M>& b) { return a.clipped() <=> b.clipped(); }

 private:
  char buf_[N];
};

// text(n) held as long as it is: its bytes without the trailing blanks, for lists of many
// entries whose texts are mostly far shorter than their width. It behaves as a text(n):
// assignment cuts to n bytes, comparisons ignore trailing blanks, and it reads as its clipped
// text (a control that uses it shows and takes all n characters).
template <std::size_t N>
class compact_text {
 public:
  static constexpr std::size_t size = N;

  compact_text() = default;
  compact_text(std::string_view s) { assign(s); }  // NOLINT: implicit like the runtime's assignment
  compact_text(const char* s) { assign(s); }       // NOLINT

  compact_text& operator=(std::string_view s) { assign(s); return *this; }
  compact_text& operator=(const char* s) { assign(s); return *this; }

  void assign(std::string_view s) { bytes_.assign(clip_view(s.substr(0, std::min(s.size(), N)))); }
  void clear() { bytes_.clear(); }

  std::string_view clipped() const { return bytes_; }
  std::string str() const { return bytes_; }
  operator std::string_view() const { return bytes_; }  // NOLINT
  bool blank() const { return bytes_.empty(); }

  friend bool operator==(const compact_text& a, std::string_view b) { return a.clipped() == clip_view(b); }
  friend auto operator<=>(const compact_text& a, std::string_view b) { return a.clipped() <=> clip_view(b); }
  template <std::size_t M>
  friend bool operator==(const compact_text& a, const compact_text<M>& b) { return a.clipped() == b.clipped(); }
  template <std::size_t M>
  friend auto operator<=>(const compact_text& a, const compact_text<M>& b) { return a.clipped() <=> b.clipped(); }
  template <std::size_t M>
  friend bool operator==(const compact_text& a, const text<M>& b) { return a.clipped() == b.clipped(); }
  template <std::size_t M>
  friend auto operator<=>(const compact_text& a, const text<M>& b) { return a.clipped() <=> b.clipped(); }

 private:
  std::string bytes_;
};

// ctext(n): a zero-terminated text in a buffer of n bytes, holding at most n-1 bytes.
template <std::size_t N>
class ctext {
  static_assert(N >= 1);

 public:
  static constexpr std::size_t size = N;

  ctext() { std::memset(buf_, 0, N); }
  ctext(std::string_view s) { assign(s); }  // NOLINT
  ctext(const char* s) { assign(s); }       // NOLINT

  ctext& operator=(std::string_view s) { assign(s); return *this; }
  ctext& operator=(const char* s) { assign(s); return *this; }

  void assign(std::string_view s) {
    const std::size_t n = std::min(s.size(), N - 1);
    if (n > 0) std::memmove(buf_, s.data(), n);
    std::memset(buf_ + n, 0, N - n);
  }
  void clear() { std::memset(buf_, 0, N); }

  std::string_view view() const { return {buf_, std::strlen(buf_)}; }
  std::string_view clipped() const { return clip_view(view()); }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT
  bool blank() const { return clipped().empty(); }

  char* data() { return buf_; }
  const char* data() const { return buf_; }

  friend bool operator==(const ctext& a, std::string_view b) { return a.clipped() == clip_view(b); }
  friend auto operator<=>(const ctext& a, std::string_view b) { return a.clipped() <=> clip_view(b); }

 private:
  char buf_[N];
};

// ---- The runtime's string functions (positions are 1-based, as in the runtime) ----

std::string CLIP(std::string_view s);
// LEFT: leading blanks moved to the end (same length); with n, the result is n long.
std::string LEFT(std::string_view s);
std::string LEFT(std::string_view s, std::size_t n);
std::string RIGHT(std::string_view s, std::size_t n);
std::string CENTER(std::string_view s, std::size_t n);
std::string ALL(std::string_view s, std::size_t n);
// UPPER/LOWER follow the case tables in force (see set_case_*).
std::string UPPER(std::string_view s);
std::string LOWER(std::string_view s);
// INSTRING(needle, haystack, step, start): position of the first match at start, start+step ...,
// counted in steps (so with step 1 it is the byte position); 0 when none.
int INSTRING(std::string_view needle, std::string_view haystack, int step = 1, int start = 1);
// SUB(s, start, length) and the slice s[first : last]; out-of-range parts are empty.
std::string SUB(std::string_view s, int start, int length);
std::string slice(std::string_view s, int first, int last);
std::string_view trim_left(std::string_view s);
// A text padded with blanks or cut to exactly n bytes.
std::string pad(std::string_view s, std::size_t n);

// Case tables used by UPPER/LOWER: ASCII only by default; "WINDOWS" uses the
// code page's own case; or pairs given as an upper-case and a lower-case list.
void set_case_ascii();
void set_case_windows();
void set_case_pairs(std::string_view upper, std::string_view lower);
unsigned char upper_char(unsigned char c);

}  // namespace rt
