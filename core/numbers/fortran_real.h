// Conversion of the number fields of a node file, in the forms Fortran writes reals:
// "D" or "d" as exponent letter, and an exponent sign without a letter (1.0+05, -2.25-105).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelvane {

// The text's value as a double. Fails with ECheckFailure: "'<rewritten text>' is not a valid
// floating point value" when the text is no number (or too large even for the extended type),
// "Floating point overflow" when the value is too large for a double. Tiny values give a
// subnormal or zero. DecimalSeparator is the only character taken between integer and
// fraction digits (a "." in the text is turned into it first).
double FortranStrToFloat(std::string_view Text, char DecimalSeparator);

// The text as the conversion parses it: trimmed, the first "d"/"D" made "e"/"E", the first "."
// made the decimal separator, and an "E" put before an exponent sign that lacks a letter.
// This is also the text that the failure message quotes.
std::string RewriteFortranReal(std::string_view Text, char DecimalSeparator);

// True when the text is a valid number by its shape alone, so that FortranStrToFloat would
// give a value and no failure: at most 16 characters, trimmed, [sign] digits [point digits]
// with at least one digit, and an optional exponent (letter, or sign without letter) of 1 or
// 2 digits, which keeps the value far from overflow. False decides nothing: the text may
// still be valid (FortranStrToFloat says). The node file pass asks TPlainFieldCheck, which
// tells fields alike.
bool IsPlainValidField(std::string_view Text, char DecimalSeparator);

// The bytes TPlainFieldCheck reads from the start of a text, whatever its length: a node
// file's buffer keeps that room behind its data (the bytes past a text's end count for
// nothing; an empty text is never read).
inline constexpr std::size_t PlainFieldReadBytes = 16;

// IsPlainValidField for the fields of one column of a node file. The model writes a
// column with one format, so its fields share a few shapes: those found plain are kept (as
// their bytes apart from the digits), and a field of a kept shape is told by one comparison.
class TPlainFieldCheck {
 public:
  explicit TPlainFieldCheck(char DecimalSeparator);

  // Inline for the field of the shape that matched last, as nearly every field of a column
  // is: a call per field would cost the node file pass more than the comparison itself.
  bool IsPlain(std::string_view Text) {
#if defined(__SSE2__)
    if (Count_ != 0 && Text.size() == Shapes_[Last_].Length) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text.data()));
      if (Matches(Shapes_[Last_], bytes, DigitsOf(bytes))) return true;
    }
#endif
    return IsPlainOfAnyShape(Text);
  }

 private:
  [[gnu::noinline]] bool IsPlainOfAnyShape(std::string_view Text);

  static constexpr unsigned MaxShapes = 4;
  struct TShape {
    alignas(16) unsigned char Bytes[PlainFieldReadBytes];
    uint32_t Digits;  // bit i: byte i is a digit, whichever
    uint32_t Length;
  };

#if defined(__SSE2__)
  // Bit i: byte i of Bytes is a digit.
  static uint32_t DigitsOf(__m128i Bytes) {
    const __m128i fromZero = _mm_sub_epi8(Bytes, _mm_set1_epi8('0'));
    return static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero)));
  }
  // The first Shape.Length of Bytes (whose digits are Digits) are digits where the shape has
  // digits and the very same bytes everywhere else.
  static bool Matches(const TShape& Shape, __m128i Bytes, uint32_t Digits) {
    const auto same = static_cast<uint32_t>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(Bytes, _mm_load_si128(reinterpret_cast<const __m128i*>(Shape.Bytes)))));
    const uint32_t inText = (uint32_t{1} << Shape.Length) - 1;
    return (((Digits & Shape.Digits) | (same & ~Shape.Digits)) & inText) == inText;
  }
#endif

  TShape Shapes_[MaxShapes];
  unsigned Count_ = 0;
  unsigned Last_ = 0;  // the shape that matched last, tried first
  char Separator_;
  bool Usable_;
};

// The strict number parser alone, with the same value and failures: for every text,
// FortranStrToFloat(text, s) behaves as StrictStrToFloat(RewriteFortranReal(text, s), s).
// Rewritten is also the text that the conversion failure quotes.
double StrictStrToFloat(std::string_view Rewritten, char DecimalSeparator);

}  // namespace zelvane
