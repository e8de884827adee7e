#include "numbers/fortran_real.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "check_errors.h"

namespace zelvane {

namespace {

bool IsDigit(unsigned char C) { return static_cast<unsigned>(C - '0') < 10; }

bool IsExponentLetter(char C) { return C == 'e' || C == 'E'; }

// The parser stops reading exponent digits once the exponent has reached this value; a digit
// still left after that makes the text no number.
constexpr int ExponentDigitLimit = 500;

// Powers of ten that a double holds exactly: a product or quotient of one of them with an
// exactly held integer is rounded once, which makes it the correctly rounded value.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MaxExactPowerOfTen = 22;
constexpr uint64_t MaxExactInteger = uint64_t{1} << std::numeric_limits<double>::digits;
constexpr int MaxMantissaDigits = std::numeric_limits<uint64_t>::digits10;  // 19

constexpr uint64_t PowersOfTenInteger[] = {1,      10,      100,      1000,     10000,
                                           100000, 1000000, 10000000, 100000000};

// The value of the decimal digits at the start of the eight bytes at P, and their number in
// Count (0 to 8). The bytes are handled as one 64-bit word: the lowest non-digit byte is found
// exactly (carries and borrows only run towards higher bytes, which are then dropped).
inline uint64_t LeadingDigitsOfEight(const unsigned char* P, unsigned& Count) {
  uint64_t word;
  std::memcpy(&word, P, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  const uint64_t nonDigit =
      ((word + 0x4646464646464646) | (word - 0x3030303030303030)) & 0x8080808080808080;
  Count = nonDigit == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(nonDigit)) / 8;
  if (Count == 0) return 0;
  // Digit values with the first digit in the lowest byte; the bytes past the digits are
  // shifted out, leaving leading zero digits.
  uint64_t value = (word - 0x3030303030303030) << (8 * (8 - Count));
  value = value * 10 + (value >> 8);
  value = (((value & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
           (((value >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
          32;
  return value;
}

// Separators that the common-field scan below could confuse with a sign, digit, exponent
// letter or trimmed blank: with these only the literal rewrite-then-parse route is safe.
bool CommonFieldScanUsable(char Separator) {
  const auto c = static_cast<unsigned char>(Separator);
  return c > ' ' && !IsDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E' && c != 'd' &&
         c != 'D';
}

// Node files hold billions of fields such as " 9.9999927E+04", "1.0+05" or "9.500000D+04",
// so they are recognised in one pass over the bytes, without building the rewritten text:
//   [sign] digits [point digits] [(E|e|D|d) [sign] digits | sign digits]
// with at least one mantissa digit, the point being "." or the separator, and nothing else
// between the trimmed ends. For these texts the rewriting only renames the point and the
// exponent letter and puts "E" before a bare exponent sign, so the parser takes them with the
// same digits and exponent. False means "not decided here": anything else, and every value
// that overflows or underflows to zero, is left to the literal route, which also builds the
// failure messages.
bool TryReadCommonField(std::string_view Text, char Separator, double& Value) {
  const auto* p = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* end = p + Text.size();
  const auto point = static_cast<unsigned char>(Separator);
  while (p < end && *p <= ' ') ++p;
  while (end > p && end[-1] <= ' ') --end;
  if (p == end) return false;

  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = *p == '-';
    ++p;
  }

  // Every mantissa digit, leading zeros too, goes into one integer: up to 19 digits cannot
  // overflow it, and a longer mantissa is rare enough for the literal route. Digits are taken
  // up to eight at a time.
  uint64_t mantissa = 0;
  auto readDigits = [&] {
    const auto* begin = p;
    while (end - p >= 8) {
      unsigned count;
      const uint64_t chunk = LeadingDigitsOfEight(p, count);
      mantissa = mantissa * PowersOfTenInteger[count] + chunk;
      p += count;
      if (count < 8 || p - begin > MaxMantissaDigits) return p - begin;
    }
    for (unsigned digit; p < end && (digit = *p - unsigned{'0'}) < 10; ++p)
      mantissa = mantissa * 10 + digit;
    return p - begin;
  };
  std::ptrdiff_t digitCount = readDigits();
  std::ptrdiff_t scale = 0;
  if (p < end && (*p == '.' || *p == point)) {
    ++p;
    scale = -readDigits();
    digitCount -= scale;
  }
  if (digitCount == 0 || digitCount > MaxMantissaDigits) return false;

  int exponent = 0;
  if (p < end) {
    const unsigned char lower = *p | 0x20;
    if (lower == 'e' || lower == 'd') {
      ++p;
    } else if (*p != '+' && *p != '-') {
      return false;
    }
    bool exponentNegative = false;
    if (p < end && (*p == '+' || *p == '-')) {
      exponentNegative = *p == '-';
      ++p;
    }
    for (; p < end && IsDigit(*p); ++p) {
      if (exponent >= ExponentDigitLimit) return false;
      exponent = exponent * 10 + (*p - '0');
    }
    if (p != end) return false;
    if (exponentNegative) exponent = -exponent;
  }

  if (mantissa == 0) {
    Value = negative ? -0.0 : 0.0;
    return true;
  }
  const int power = exponent + static_cast<int>(scale);
  double magnitude;
  if (mantissa <= MaxExactInteger && power >= -MaxExactPowerOfTen &&
      power <= MaxExactPowerOfTen) {
    const auto m = static_cast<double>(mantissa);
    magnitude = power >= 0 ? m * ExactPowersOfTen[power] : m / ExactPowersOfTen[-power];
  } else {
    // Up to 19 mantissa digits, "e", and an exponent of at most 5 digits and a sign.
    char decimal[32];
    char* const last = decimal + sizeof decimal;
    const auto digits = std::to_chars(decimal, last - 8, mantissa);
    if (digits.ec != std::errc{}) return false;
    *digits.ptr = 'e';
    const auto scaled = std::to_chars(digits.ptr + 1, last, power);
    if (scaled.ec != std::errc{}) return false;
    if (std::from_chars(decimal, scaled.ptr, magnitude).ec != std::errc{}) return false;
  }
  Value = negative ? -magnitude : magnitude;
  return true;
}

// The power of ten just above the value's leading digit (the value is 0.d... * 10^power);
// only called for a value that is not zero.
int64_t LeadingDecimalPower(std::string_view IntegerDigits, std::string_view FractionDigits,
                            int Exponent) {
  const auto first = IntegerDigits.find_first_not_of('0');
  if (first != std::string_view::npos)
    return static_cast<int64_t>(IntegerDigits.size() - first) + Exponent;
  return Exponent - static_cast<int64_t>(FractionDigits.find_first_not_of('0'));
}

// Whether a value beyond the largest double is still a finite 80-bit value.
bool FitsExtended(const std::string& Decimal) {
#ifdef _WIN32
  // MinGW's from_chars for long double refuses every value beyond the range of double; its
  // strtold reads the 80-bit format itself. The text is in the C locale's form, which the
  // program never leaves on Windows.
  errno = 0;
  char* end = nullptr;
  const long double extended = std::strtold(Decimal.c_str(), &end);
  return errno != ERANGE && std::isfinite(extended);
#else
  long double extended;
  return std::from_chars(Decimal.data(), Decimal.data() + Decimal.size(), extended).ec !=
         std::errc::result_out_of_range;
#endif
}

}  // namespace

std::string RewriteFortranReal(std::string_view Text, char DecimalSeparator) {
  size_t begin = 0;
  size_t end = Text.size();
  while (begin < end && static_cast<unsigned char>(Text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(Text[end - 1]) <= ' ') --end;
  std::string s(Text.substr(begin, end - begin));

  if (const auto i = s.find('d'); i != std::string::npos) s[i] = 'e';
  if (const auto i = s.find('D'); i != std::string::npos) s[i] = 'E';
  if (DecimalSeparator != '.')
    if (const auto i = s.find('.'); i != std::string::npos) s[i] = DecimalSeparator;

  // Both searches run on the text as it was before any "E" went in, and leave out the first
  // character so that a leading sign stays a sign. An index i into the remainder names the
  // character s[i + 1]; s[i] is the one tested, and the "E" goes in at i + 1 - in front of
  // the sign, unless the first insertion moved the "-" on by one.
  const std::string remainder = s.size() < 2 ? std::string() : s.substr(1);
  if (const auto plus = remainder.find('+'); plus != std::string::npos && !IsExponentLetter(s[plus]))
    s.insert(plus + 1, 1, 'E');
  if (const auto minus = remainder.find('-');
      minus != std::string::npos && !IsExponentLetter(s[minus]))
    s.insert(minus + 1, 1, 'E');
  return s;
}

double StrictStrToFloat(std::string_view Rewritten, char DecimalSeparator) {
  const std::string_view s = Rewritten;
  const auto notANumber = [&] { return ECheckFailure(InvalidFloatMessage(s)); };
  size_t i = 0;
  const size_t n = s.size();
  auto skipBlanks = [&] {
    while (i < n && s[i] == ' ') ++i;
  };
  auto digitsFrom = [&](size_t Begin) {
    while (i < n && IsDigit(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(Begin, i - Begin);
  };

  skipBlanks();
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const std::string_view integerDigits = digitsFrom(i);
  std::string_view fractionDigits;
  bool hasSeparator = false;
  if (i < n && s[i] == DecimalSeparator) {
    hasSeparator = true;
    ++i;
    fractionDigits = digitsFrom(i);
  }
  if (integerDigits.empty() && !hasSeparator) throw notANumber();

  int exponent = 0;
  if (i < n && IsExponentLetter(s[i])) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
      exponentNegative = s[i] == '-';
      ++i;
    }
    while (i < n && IsDigit(static_cast<unsigned char>(s[i])) && exponent < ExponentDigitLimit)
      exponent = exponent * 10 + (s[i++] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  skipBlanks();
  if (i != n) throw notANumber();

  // The same digits and exponent in the one fixed form that from_chars reads, whatever the
  // separator and the process locale.
  std::string decimal;
  decimal.reserve(integerDigits.size() + fractionDigits.size() + 8);
  decimal.append(integerDigits.empty() ? std::string_view("0") : integerDigits);
  if (!fractionDigits.empty()) decimal.append(".").append(fractionDigits);
  decimal.append("e").append(std::to_string(exponent));
  const char* first = decimal.data();
  const char* last = first + decimal.size();

  double magnitude = 0.0;
  if (std::from_chars(first, last, magnitude).ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone both for a value that rounds to zero and for one
    // beyond the largest double; the digits tell which it was.
    if (LeadingDecimalPower(integerDigits, fractionDigits, exponent) <= 0) {
      magnitude = 0.0;
    } else {
      if (!FitsExtended(decimal)) throw notANumber();
      throw ECheckFailure(std::string(messages::FloatingPointOverflow));
    }
  }
  return negative ? -magnitude : magnitude;
}

namespace {

// Which of 16 bytes are of each kind that a plain field holds: bit i for byte i.
struct TFieldBytes {
  uint32_t Blank;  // up to ' ', as trimming takes them
  uint32_t Digit;
  uint32_t Point;
  uint32_t Sign;
  uint32_t Letter;  // exponent letters: e, E, d, D
};

TFieldBytes ClassifySixteen(const unsigned char* P, unsigned char Point) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
  const auto mask = [](__m128i M) { return static_cast<uint32_t>(_mm_movemask_epi8(M)); };
  const auto is = [&v](char C) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(C)); };
  const __m128i fromZero = _mm_sub_epi8(v, _mm_set1_epi8('0'));
  const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
  const auto isLower = [&lower](char C) { return _mm_cmpeq_epi8(lower, _mm_set1_epi8(C)); };
  return {mask(_mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(' ')), v)),
          mask(_mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero)),
          mask(_mm_or_si128(is('.'), is(static_cast<char>(Point)))),
          mask(_mm_or_si128(is('+'), is('-'))), mask(_mm_or_si128(isLower('e'), isLower('d')))};
#else
  TFieldBytes bytes{};
  for (unsigned i = 0; i < 16; ++i) {
    const unsigned char c = P[i];
    const uint32_t bit = uint32_t{1} << i;
    if (c <= ' ') bytes.Blank |= bit;
    if (IsDigit(c)) bytes.Digit |= bit;
    if (c == '.' || c == Point) bytes.Point |= bit;
    if (c == '+' || c == '-') bytes.Sign |= bit;
    if ((c | 0x20) == 'e' || (c | 0x20) == 'd') bytes.Letter |= bit;
  }
  return bytes;
#endif
}

// The shape [sign] digits [point digits] [(letter [sign] | sign) 1 or 2 digits] between
// blanks, read off the masks of the Length (at most 16) bytes that are the text.
bool HasPlainShape(TFieldBytes Bytes, unsigned Length) {
  const uint32_t text = (uint32_t{1} << Length) - 1;
  for (uint32_t* mask : {&Bytes.Blank, &Bytes.Digit, &Bytes.Point, &Bytes.Sign, &Bytes.Letter})
    *mask &= text;
  const uint32_t filled = text & ~Bytes.Blank;
  if (filled == 0) return false;
  const unsigned first = static_cast<unsigned>(std::countr_zero(filled));
  const unsigned last = 31u - static_cast<unsigned>(std::countl_zero(filled));
  // Nothing but the kinds above between the trimmed ends: no blank either.
  const uint32_t inner = ((uint32_t{2} << last) - 1) & ~((uint32_t{1} << first) - 1);
  if ((inner & ~(Bytes.Digit | Bytes.Point | Bytes.Sign | Bytes.Letter)) != 0) return false;
  const auto at = [](uint32_t Mask, unsigned Pos) { return ((Mask >> Pos) & 1) != 0; };
  const auto digitsFrom = [&Bytes](unsigned Pos) {
    return static_cast<unsigned>(std::countr_one(Bytes.Digit >> Pos));
  };
  unsigned pos = first;
  if (at(Bytes.Sign, pos)) ++pos;
  unsigned digits = digitsFrom(pos);
  pos += digits;
  if (at(Bytes.Point, pos)) {
    ++pos;
    const unsigned fraction = digitsFrom(pos);
    digits += fraction;
    pos += fraction;
  }
  // Sixteen bytes hold fewer mantissa digits than the exact integer reading takes (19).
  if (digits == 0) return false;
  if (pos > last) return true;
  if (at(Bytes.Letter, pos)) {
    ++pos;
    if (at(Bytes.Sign, pos)) ++pos;
  } else if (at(Bytes.Sign, pos)) {
    ++pos;
  } else {
    return false;
  }
  // One or two exponent digits up to the end keep the value far from overflow.
  if (pos > last) return false;
  const unsigned exponentDigits = last + 1 - pos;
  return exponentDigits <= 2 && digitsFrom(pos) >= exponentDigits;
}

}  // namespace


TPlainFieldCheck::TPlainFieldCheck(char DecimalSeparator)
    : Separator_(DecimalSeparator), Usable_(CommonFieldScanUsable(DecimalSeparator)) {}

bool TPlainFieldCheck::IsPlainOfAnyShape(std::string_view Text) {
  if (Text.empty() || Text.size() > PlainFieldReadBytes || !Usable_) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(Text.data());
  const auto length = static_cast<uint32_t>(Text.size());
  const uint32_t inText = (uint32_t{1} << length) - 1;
#if defined(__SSE2__)
  // The shapes kept but the one IsPlain tried.
  const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const uint32_t digits = DigitsOf(sixteen);
  for (unsigned i = 0; i < Count_; ++i)
    if (i != Last_ && Shapes_[i].Length == length && Matches(Shapes_[i], sixteen, digits)) {
      Last_ = i;
      return true;
    }
#endif
  const TFieldBytes bytes = ClassifySixteen(p, static_cast<unsigned char>(Separator_));
  if (!HasPlainShape(bytes, length)) return false;
  // A new plain shape, kept in place of another once all places are taken.
  const unsigned slot = Count_ < MaxShapes ? Count_++ : (Last_ + 1) % MaxShapes;
  std::memcpy(Shapes_[slot].Bytes, p, PlainFieldReadBytes);
  Shapes_[slot].Digits = bytes.Digit & inText;
  Shapes_[slot].Length = length;
  Last_ = slot;
  return true;
}

bool IsPlainValidField(std::string_view Text, char DecimalSeparator) {
  if (Text.empty() || Text.size() > PlainFieldReadBytes || !CommonFieldScanUsable(DecimalSeparator))
    return false;
  unsigned char sixteen[PlainFieldReadBytes] = {};
  std::memcpy(sixteen, Text.data(), Text.size());
  return HasPlainShape(ClassifySixteen(sixteen, static_cast<unsigned char>(DecimalSeparator)),
                       static_cast<unsigned>(Text.size()));
}

double FortranStrToFloat(std::string_view Text, char DecimalSeparator) {
  double value;
  if (CommonFieldScanUsable(DecimalSeparator) && TryReadCommonField(Text, DecimalSeparator, value))
    return value;
  return StrictStrToFloat(RewriteFortranReal(Text, DecimalSeparator), DecimalSeparator);
}

}  // namespace zelvane
