// The ways a check fails, and the texts it fails with.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace zelvane {

// Any failure of a run other than a reader error: carries the message shown to the user, and
// where it happened (the file, its line, the time step, the node, the field), shown beside it.
class ECheckFailure : public std::runtime_error {
 public:
  explicit ECheckFailure(std::string MessageText, std::string DetailText = {})
      : std::runtime_error(MessageText), Message_(std::move(MessageText)),
        Detail_(std::move(DetailText)) {}
  // The whole message. what() ends at the first NUL byte, and a message that quotes a field
  // of the node file may hold one.
  const std::string& Message() const noexcept { return Message_; }
  // Where: empty when the message says it all.
  const std::string& Detail() const noexcept { return Detail_; }

 private:
  std::string Message_;
  std::string Detail_;
};

// The reader library's initialize gave a non-zero error code. Detail is the library's own
// account of it (empty when it gives none); the window shows only "Error <Code>".
class EReaderError : public std::runtime_error {
 public:
  explicit EReaderError(int32_t ErrorCode, std::string DetailText = {});
  int32_t Code() const noexcept { return Code_; }
  const std::string& Detail() const noexcept { return Detail_; }

 private:
  int32_t Code_;
  std::string Detail_;
};

// The user stopped the check while it read the node file. No failure: nothing is to be shown,
// and the check leaves no results.
class ECheckCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "Check cancelled"; }
};

// Kept word for word, odd as some read: users, scripts and the windows' tests know the failures
// by these exact texts, and "correcting" one would break them.
namespace messages {
inline constexpr std::string_view RangeCheckError = "Range check error";
inline constexpr std::string_view OutOfMemory = "Out of memory";
inline constexpr std::string_view InvalidFloatingPointOperation = "Invalid floating point operation";
inline constexpr std::string_view FloatingPointOverflow = "Floating point overflow";
inline constexpr std::string_view TooManyDataLines =
    "Assertion failure (frmCompareBoundariesUnit, line 376)";
}  // namespace messages

// "'<text>' is not a valid integer value"
std::string InvalidIntegerMessage(std::string_view Text);
// "'<text>' is not a valid floating point value"
std::string InvalidFloatMessage(std::string_view Text);

// Input/output error numbers as the user sees them ("File not found" for 2 ...).
inline constexpr int IoFileNotFound = 2;
inline constexpr int IoInvalidFilename = 3;
inline constexpr int IoTooManyOpenFiles = 4;
inline constexpr int IoAccessDenied = 5;
inline constexpr int IoSharingViolation = 32;
inline constexpr int IoReadBeyondEnd = 100;
std::string IoErrorMessage(int Number);
// The message for a failed open or read with this errno: the texts above where the system's
// error has one of their meanings, else "I/O error <errno>".
std::string IoErrorMessageForErrno(int ErrnoValue);

// A node file whose mesh line states another node count than the input file's NN.
std::string OtherNodeCountMessage(int64_t Stated, int32_t NodeCount);

// The whole message of a failure: ECheckFailure's own text, what() of anything else.
std::string FailureMessage(const std::exception& Failure);

// Where a failure happened: ECheckFailure's detail, empty for anything else.
std::string FailureDetail(const std::exception& Failure);

// A failure message as the error box shows it: "." appended when the text is not empty
// and its last character's code is above that of ".".
std::string MessageForDisplay(std::string_view Message);

}  // namespace zelvane
