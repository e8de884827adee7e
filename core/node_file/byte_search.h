// Searches over byte spans for the node file pass, several bytes at a time where the
// processor allows.
#pragma once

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
#if defined(__SSE2__)
  const __m128i dash = _mm_set1_epi8('-');
  while (end - p >= 18) {
    const __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), dash);
    const __m128i b = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)), dash);
    const __m128i c = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2)), dash);
    const int mask = _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(a, b), c));
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  for (; end - p >= 3; ++p)
    if (p[0] == '-' && p[1] == '-' && p[2] == '-') return p;
  return end;
}

}  // namespace zelvane
