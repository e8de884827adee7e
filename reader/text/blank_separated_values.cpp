#include "text/blank_separated_values.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelvane::reader {
namespace {

constexpr std::size_t Block = 16;

// What a block of the record holds: bit i of each mask stands for byte i.
struct TBlockMasks {
  uint32_t Blank;
  uint32_t Special;  // bytes that make TValueCursor read otherwise than by blanks
};

#if defined(__SSE2__)
TBlockMasks Classify(const char* P) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
  const auto is = [&v](char C) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(C)); };
  const __m128i special = _mm_or_si128(
      _mm_or_si128(_mm_or_si128(is('\t'), is(',')), _mm_or_si128(is('/'), is('\''))),
      _mm_or_si128(is('"'), is('*')));
  return {static_cast<uint32_t>(_mm_movemask_epi8(is(' '))),
          static_cast<uint32_t>(_mm_movemask_epi8(special))};
}
#else
TBlockMasks Classify(const char* P) {
  TBlockMasks masks = {0, 0};
  for (std::size_t i = 0; i < Block; ++i) {
    const char c = P[i];
    if (c == ' ') masks.Blank |= uint32_t{1} << i;
    if (c == '\t' || c == ',' || c == '/' || c == '\'' || c == '"' || c == '*')
      masks.Special |= uint32_t{1} << i;
  }
  return masks;
}
#endif

// The bits set in a block's mask, without the library call that a processor without a
// population count instruction makes of std::popcount.
int CountBits(uint32_t Mask) {
  Mask = Mask - ((Mask >> 1) & 0x5555);
  Mask = (Mask & 0x3333) + ((Mask >> 2) & 0x3333);
  Mask = (Mask + (Mask >> 4)) & 0x0F0F;
  return static_cast<int>((Mask + (Mask >> 8)) & 0x1F);
}

}  // namespace

int CountBlankSeparatedValues(std::string_view Record, std::string_view& First) {
  const char* p = Record.data();
  std::size_t left = Record.size();
  int count = 0;
  // Whether the byte before the block was part of a value.
  uint32_t inValue = 0;
  std::size_t firstStart = Record.size();
  std::size_t firstEnd = Record.size();
  for (std::size_t offset = 0; left != 0; offset += Block) {
    TBlockMasks masks;
    uint32_t valid = 0xFFFF;
    if (left >= Block) {
      masks = Classify(p + offset);
      left -= Block;
    } else {
      // The record's last bytes, never a read past its end: the last sixteen bytes of the
      // record, or a short record copied with blanks after it.
      if (Record.size() >= Block) {
        masks = Classify(p + Record.size() - Block);
        masks.Blank >>= Block - left;
        masks.Special >>= Block - left;
      } else {
        char tail[Block];
        std::memset(tail, ' ', Block);
        std::memcpy(tail, p, left);
        masks = Classify(tail);
      }
      valid = (uint32_t{1} << left) - 1;
      left = 0;
    }
    if ((masks.Special & valid) != 0) return -1;
    const uint32_t value = ~masks.Blank & valid;
    const uint32_t starts = value & ~((value << 1) | inValue);
    if (count == 0 && starts != 0)
      firstStart = offset + static_cast<std::size_t>(std::countr_zero(starts));
    count += CountBits(starts);
    if (count != 0 && firstEnd == Record.size()) {
      // The first blank after the first value's start.
      const std::size_t from = firstStart > offset ? firstStart - offset : 0;
      const uint32_t blanks = masks.Blank & valid & (0xFFFFu << from);
      if (blanks != 0) firstEnd = offset + static_cast<std::size_t>(std::countr_zero(blanks));
    }
    inValue = (value >> 15) & 1;
  }
  if (count > 0) First = Record.substr(firstStart, firstEnd - firstStart);
  return count;
}

}  // namespace zelvane::reader
