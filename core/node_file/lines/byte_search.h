// Searches over byte spans for the node file pass, several bytes at a time where the
// processor allows.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelvane {

// The first occurrence of C in [P, End), or End.
inline const char* FindByte(const char* P, const char* End, char C) {
  const void* hit = P < End ? std::memchr(P, C, static_cast<std::size_t>(End - P)) : nullptr;
  return hit != nullptr ? static_cast<const char*>(hit) : End;
}

// The first line feed in [P, End), or End. Inline rather than memchr: lines are short, and
// the call would cost more than the search.
inline const char* FindLineFeed(const char* P, const char* End) {
#if defined(__SSE2__)
  const __m128i lineFeed = _mm_set1_epi8('\n');
  while (End - P >= 16) {
    const int mask = _mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P)), lineFeed));
    if (mask != 0) return P + __builtin_ctz(static_cast<unsigned>(mask));
    P += 16;
  }
#endif
  for (; P < End; ++P)
    if (*P == '\n') return P;
  return End;
}

// The same searches in a buffer that the caller may write to, as strchr does.
inline char* FindByte(char* P, char* End, char C) {
  return const_cast<char*>(FindByte(static_cast<const char*>(P), End, C));
}
inline char* FindLineFeed(char* P, char* End) {
  return const_cast<char*>(FindLineFeed(static_cast<const char*>(P), End));
}

// The start of the first "---" lying wholly in [P, End), or End. Searched once per block: a
// call of its own keeps its loop out of the register pressure of the loop over the lines.
[[gnu::noinline]] inline const char* FindTripleDash(const char* P, const char* End) {
  const char* const start = P;
#if defined(__SSE2__)
  // Three dashes in a row hold a pair of dashes at an even distance from the start, and such
  // pairs are as rare in a node file as the triples: one comparison of the byte pairs finds
  // every candidate, and each is looked at on both sides.
  const __m128i dashPair = _mm_set1_epi16(0x2D2D);
  const auto pairsAt = [&dashPair](const char* At) {
    return static_cast<uint32_t>(_mm_movemask_epi8(
        _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(At)), dashPair)));
  };
  if (End - P >= 34) {
    // Thirty-two bytes at a time, with two behind them for a triple's last dash.
    for (const char* const last = End - 34; P <= last; P += 32) {
      uint32_t pairs = pairsAt(P) | (pairsAt(P + 16) << 16);
      while (pairs != 0) {
        const auto at = static_cast<unsigned>(__builtin_ctz(pairs));
        const char* const pair = P + at;
        if (pair != start && pair[-1] == '-') return pair - 1;
        if (pair[2] == '-') return pair;
        pairs &= ~(uint32_t{3} << at);
      }
    }
  }
  // A triple that starts on the last byte looked at has no pair among the bytes looked at.
  if (P != start) --P;
#endif
  for (; End - P >= 3; ++P)
    if (P[0] == '-' && P[1] == '-' && P[2] == '-') return P;
  return End;
}

// At or before the first byte in [P, End) that makes a line a header line or that is a
// carriage return: "|", "\r", or a "---", for which the first of a pair of dashes at an even
// distance from P stands (a triple holds such a pair); End when there is none. What stands at
// the answer is only a candidate, for the line that holds it to be looked at closely.
[[gnu::noinline]] inline const char* FindHeaderOrCarriageReturnByte(const char* P,
                                                                    const char* End) {
#if defined(__SSE2__)
  const __m128i dashPair = _mm_set1_epi16(0x2D2D);
  const __m128i bar = _mm_set1_epi8('|');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const auto rareAt = [&](const char* At) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(At));
    return static_cast<uint32_t>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi16(bytes, dashPair),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, bar), _mm_cmpeq_epi8(bytes, carriageReturn)))));
  };
  for (; End - P >= 32; P += 32)
    if (const uint32_t rare = rareAt(P) | (rareAt(P + 16) << 16); rare != 0)
      return P + __builtin_ctz(rare);
  // The last bytes one at a time, dashes now found singly.
#endif
  for (; P < End; ++P)
    if (*P == '|' || *P == '\r' || *P == '-') {
      if (*P != '-' || (End - P >= 2 && P[1] == '-')) return P;
    }
  return End;
}

}  // namespace zelvane
