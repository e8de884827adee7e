// The error codes of initialize, and the error that carries one through the reading.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelvane::reader {

namespace codes {
inline constexpr int32_t Success = 0;
// The input file, or a file it inserts, cannot be opened or read.
inline constexpr int32_t CannotOpen = 1;
// The file ends before Dataset 20 is complete.
inline constexpr int32_t EndOfFile = 2;
// A record lacks a value, or a value has the wrong type.
inline constexpr int32_t BadValue = 3;
// A keyword that decides the file's structure is not one of those allowed.
inline constexpr int32_t BadKeyword = 4;
// The version in Dataset 2A is not one this library reads.
inline constexpr int32_t BadVersion = 5;
// Counts disagree: NN/NE against the mesh, or a list's length against its count.
inline constexpr int32_t CountMismatch = 6;
// A node number in Datasets 17 to 20 is above NN in size.
inline constexpr int32_t NodeOutOfRange = 7;
// @INSERT nested too deep, or a file inserted while it is still open.
inline constexpr int32_t InsertNesting = 8;
// The library itself failed (memory exhausted or an internal fault).
inline constexpr int32_t InternalFailure = 9;
}  // namespace codes

// The message with every control character written as \xNN. A message quotes what the file
// holds, and it leaves the library as a C string for a terminal or a window: a NUL byte would cut
// it short, and other control characters would act on the terminal.
inline std::string PrintableMessage(std::string_view Message) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text;
  text.reserve(Message.size());
  for (const char c : Message) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte != 127) {
      text += c;
    } else {
      text += "\\x";
      text += Hex[byte >> 4];
      text += Hex[byte & 15];
    }
  }
  return text;
}

// Ends the reading of an input file. The message names file, line and dataset.
class EInputError : public std::runtime_error {
 public:
  EInputError(int32_t Code, std::string_view Message)
      : std::runtime_error(PrintableMessage(Message)), Code_(Code) {}
  int32_t Code() const noexcept { return Code_; }

 private:
  int32_t Code_;
};

}  // namespace zelvane::reader
