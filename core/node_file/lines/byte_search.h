// Searches over byte spans for the node file pass, several bytes at a time where the
// processor allows.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelvane {

// The first occurrence of c in [p, end), or end.
inline const char* FindByte(const char* p, const char* end, char c) {
  const void* hit = p < end ? std::memchr(p, c, static_cast<std::size_t>(end - p)) : nullptr;
  return hit != nullptr ? static_cast<const char*>(hit) : end;
}

// The first line feed in [p, end), or end. Inline rather than memchr: lines are short, and
// the call would cost more than the search.
inline const char* FindLineFeed(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i lineFeed = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const int mask = _mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lineFeed));
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  for (; p < end; ++p)
    if (*p == '\n') return p;
  return end;
}

// The same searches in a buffer that the caller may write to, as strchr does.
inline char* FindByte(char* p, char* end, char c) {
  return const_cast<char*>(FindByte(static_cast<const char*>(p), end, c));
}
inline char* FindLineFeed(char* p, char* end) {
  return const_cast<char*>(FindLineFeed(static_cast<const char*>(p), end));
}

// The start of the first "---" lying wholly in [p, end), or end. Searched once per block: a
// call of its own keeps its loop out of the register pressure of the loop over the lines.
[[gnu::noinline]] inline const char* FindTripleDash(const char* p, const char* end) {
  const char* const start = p;
#if defined(__SSE2__)
  // Three dashes in a row hold a pair of dashes at an even distance from the start, and such
  // pairs are as rare in a node file as the triples: one comparison of the byte pairs finds
  // every candidate, and each is looked at on both sides.
  const __m128i dashPair = _mm_set1_epi16(0x2D2D);
  const auto pairsAt = [&dashPair](const char* at) {
    return static_cast<uint32_t>(_mm_movemask_epi8(
        _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), dashPair)));
  };
  if (end - p >= 34) {
    // Thirty-two bytes at a time, with two behind them for a triple's last dash.
    for (const char* const last = end - 34; p <= last; p += 32) {
      uint32_t pairs = pairsAt(p) | (pairsAt(p + 16) << 16);
      while (pairs != 0) {
        const auto at = static_cast<unsigned>(__builtin_ctz(pairs));
        const char* const pair = p + at;
        if (pair != start && pair[-1] == '-') return pair - 1;
        if (pair[2] == '-') return pair;
        pairs &= ~(uint32_t{3} << at);
      }
    }
  }
  // A triple that starts on the last byte looked at has no pair among the bytes looked at.
  if (p != start) --p;
#endif
  for (; end - p >= 3; ++p)
    if (p[0] == '-' && p[1] == '-' && p[2] == '-') return p;
  return end;
}

// At or before the first byte in [p, end) that makes a line a header line or that is a
// carriage return: "|", "\r", or a "---", for which the first of a pair of dashes at an even
// distance from p stands (a triple holds such a pair); end when there is none. What stands at
// the answer is only a candidate, for the line that holds it to be looked at closely.
[[gnu::noinline]] inline const char* FindHeaderOrCarriageReturnByte(const char* p,
                                                                    const char* end) {
#if defined(__SSE2__)
  const __m128i dashPair = _mm_set1_epi16(0x2D2D);
  const __m128i bar = _mm_set1_epi8('|');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const auto rareAt = [&](const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<uint32_t>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi16(bytes, dashPair),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, bar), _mm_cmpeq_epi8(bytes, carriageReturn)))));
  };
  for (; end - p >= 32; p += 32)
    if (const uint32_t rare = rareAt(p) | (rareAt(p + 16) << 16); rare != 0)
      return p + __builtin_ctz(rare);
  // The last bytes one at a time, dashes now found singly.
#endif
  for (; p < end; ++p)
    if (*p == '|' || *p == '\r' || *p == '-') {
      if (*p != '-' || (end - p >= 2 && p[1] == '-')) return p;
    }
  return end;
}

}  // namespace zelvane
