/*
 * Pins the wording of failure messages by comparing exact strings: how a text is finished for
 * display, which text an I/O error number or a system error code gives, and what the error types
 * carry. Numbers and system errors lead to the same texts, so a changed wording has to be changed
 * in both groups of assertions. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "check_errors.h"

namespace zelvane {
namespace {

// The last character's code decides: '/' (47) and '2' (50) lie above '.' (46) and get a period,
// while '-' (45) and ')' (41) do not. A text ending in '.' keeps its single one, and an empty text
// stays empty.
TEST(MessageForDisplay, AppendsAPeriodAfterCharactersAboveIt) {
  struct {
    const char* Message;
    const char* Shown;
  } cases[] = {
      {"File not found", "File not found."},
      {"Range check error", "Range check error."},
      {"Assertion failure (frmCompareBoundariesUnit, line 376)",
       "Assertion failure (frmCompareBoundariesUnit, line 376)"},
      {"I/O error 32", "I/O error 32."},
      {"'1E+E2-3' is not a valid floating point value",
       "'1E+E2-3' is not a valid floating point value."},
      {"ends with a period.", "ends with a period."},
      {"ends with a slash/", "ends with a slash/."},
      {"ends with a dash-", "ends with a dash-"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageForDisplay(c.Message), c.Shown) << c.Message;
}

TEST(IoErrors, TextsByNumberAndBySystemError) {
  EXPECT_EQ(IoErrorMessage(2), "File not found");
  EXPECT_EQ(IoErrorMessage(3), "Invalid filename");
  EXPECT_EQ(IoErrorMessage(4), "Too many open files");
  EXPECT_EQ(IoErrorMessage(5), "File access denied");
  EXPECT_EQ(IoErrorMessage(100), "Read beyond end of file");
  EXPECT_EQ(IoErrorMessage(101), "Disk full");
  EXPECT_EQ(IoErrorMessage(106), "Invalid numeric input");
  // A number without a text of its own is shown as the number itself.
  EXPECT_EQ(IoErrorMessage(32), "I/O error 32");

  EXPECT_EQ(IoErrorMessageForErrno(ENOENT), "File not found");
  EXPECT_EQ(IoErrorMessageForErrno(ENOTDIR), "Invalid filename");
  EXPECT_EQ(IoErrorMessageForErrno(ENAMETOOLONG), "Invalid filename");
  EXPECT_EQ(IoErrorMessageForErrno(EMFILE), "Too many open files");
  EXPECT_EQ(IoErrorMessageForErrno(ENFILE), "Too many open files");
  EXPECT_EQ(IoErrorMessageForErrno(EACCES), "File access denied");
  EXPECT_EQ(IoErrorMessageForErrno(EPERM), "File access denied");
  EXPECT_EQ(IoErrorMessageForErrno(EISDIR), "File access denied");
  // Other system errors keep their own number, even where it coincides with one above.
  EXPECT_EQ(IoErrorMessageForErrno(EIO), "I/O error " + std::to_string(EIO));
  // The number is kept here too, rather than the "Disk full" of 101.
  EXPECT_EQ(IoErrorMessageForErrno(ENOSPC), "I/O error " + std::to_string(ENOSPC));
}

TEST(ReaderError, CarriesCodeAndDetail) {
  const EReaderError error(-1, "model.inp, line 3: Dataset 2A is missing");
  EXPECT_EQ(error.Code(), -1);
  // what() gives the code alone; file, line and reason have to be taken from Detail().
  EXPECT_STREQ(error.what(), "Error -1");
  EXPECT_EQ(error.Detail(), "model.inp, line 3: Dataset 2A is missing");
}

}  // namespace
}  // namespace zelvane

namespace zelvane {
namespace {

TEST(FailureMessage, KeepsTextBeyondANulByte) {
  // The explicit length 8 is needed: without it the constructor would stop at the NUL byte and
  // keep just the 3 characters "1.0".
  const std::string quoted = InvalidFloatMessage(std::string("1.0\0E-03", 8));
  EXPECT_EQ(FailureMessage(ECheckFailure(quoted)), quoted);
  EXPECT_EQ(FailureMessage(ECheckFailure(quoted)).size(), quoted.size());
  EXPECT_EQ(FailureMessage(std::runtime_error("plain")), "plain");
}

}  // namespace
}  // namespace zelvane
