// Hot keys: the letter after '&' in a text. Texts are looked up without it and the hot key of
// the translation is put back. Both operations work in place on a fixed-width, blank-padded
// variable and never write past its size.
#pragma once

#include <cstdint>
#include <span>

#include "rt/text.h"

namespace lx {

// Takes the first '&' out of the text and stores the character after it in hot_key. Returns 1
// when a hot key was found; 0 (hot key blank) when there is no '&', when it is the last
// non-blank character, or when it is followed by a blank. A doubled '&' gives the hot key '&'.
std::uint8_t extract_hot_key(std::span<char> text, char& hot_key);

// Puts '&' in front of the first occurrence of hot_key (letter case ignored). Returns 0 when
// inserted; 1, text unchanged, for a blank hot key, a letter the text lacks, or no room.
std::uint8_t insert_hot_key(std::span<char> text, char hot_key);

template <std::size_t N>
std::uint8_t EXTRACTHOTKEY(rt::text<N>& text, rt::text<1>& hot_key) {
  return extract_hot_key({text.data(), N}, hot_key[0]);
}

template <std::size_t N>
std::uint8_t INSERTHOTKEY(rt::text<N>& text, const rt::text<1>& hot_key) {
  return insert_hot_key({text.data(), N}, hot_key[0]);
}

}  // namespace lx
