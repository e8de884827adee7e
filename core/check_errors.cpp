/*
 * Builds the texts a failure is shown with and takes them back out of a caught exception. The
 * builders return plain strings; FailureMessage and FailureDetail look at the exception's dynamic
 * type, and MessageForDisplay closes the text for the error box. Nothing here keeps state.
 */
#include "check_errors.h"

#include <cerrno>

namespace zelvane {

EReaderError::EReaderError(int32_t ErrorCode, std::string DetailText)
    : std::runtime_error("Error " + std::to_string(ErrorCode)), Code_(ErrorCode),
      Detail_(std::move(DetailText)) {}

std::string InvalidIntegerMessage(std::string_view Text) {
  std::string m = "'";
  // Appending the view keeps a NUL byte inside the quoted field.
  m.append(Text);
  m.append("' is not a valid integer value");
  return m;
}

std::string InvalidFloatMessage(std::string_view Text) {
  std::string m = "'";
  m.append(Text);
  m.append("' is not a valid floating point value");
  return m;
}

std::string IoErrorMessage(int Number) {
  switch (Number) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(Number);
  }
}

std::string IoErrorMessageForErrno(int ErrnoValue) {
  switch (ErrnoValue) {
    case ENOENT: return IoErrorMessage(IoFileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG: return IoErrorMessage(IoInvalidFilename);
    case EMFILE:
    case ENFILE: return IoErrorMessage(IoTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EISDIR: return IoErrorMessage(IoAccessDenied);
    // The errno does not go through IoErrorMessage, whose numbers mean other things: errno 5 (EIO)
    // gives "I/O error 5", while IoErrorMessage(5) is "File access denied".
    default: return "I/O error " + std::to_string(ErrnoValue);
  }
}

std::string FailureMessage(const std::exception& Failure) {
  const auto* failure = dynamic_cast<const ECheckFailure*>(&Failure);
  return failure != nullptr ? failure->Message() : std::string(Failure.what());
}

// An EReaderError has a Detail of its own that is not returned here; a caller wanting it must
// catch that type.
std::string FailureDetail(const std::exception& Failure) {
  const auto* failure = dynamic_cast<const ECheckFailure*>(&Failure);
  return failure != nullptr ? failure->Detail() : std::string();
}

std::string MessageForDisplay(std::string_view Message) {
  std::string text(Message);
  // Compared as unsigned, so a UTF-8 byte above 127 also gets the full stop. "Error 7" becomes
  // "Error 7.", while a text ending in ")" (41, below 46) stays.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
    text.push_back('.');
  return text;
}

std::string OtherNodeCountMessage(int64_t Stated, int32_t NodeCount) {
  return "The node file is of a mesh of " + std::to_string(Stated) +
         " nodes, the input file's of " + std::to_string(NodeCount) +
         " (NN): the node file belongs to another run, or the input file changed after the run";
}

}  // namespace zelvane
