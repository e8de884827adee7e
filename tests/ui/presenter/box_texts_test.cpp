// The boxes after a check: the "." rule of failures, the reader's code, and the warnings.
#include "box_texts.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "check_errors.h"
#include "test_names.h"

namespace zelvane {
namespace {

// Message goes into the exception and Shown is the whole text the box must then hold; Name only
// labels the case.
struct TFailureCase {
  std::string Name;
  std::string Message;
  std::string Shown;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is printed by its name and
// not as raw bytes.
void PrintTo(const TFailureCase& Case, std::ostream* Out) { *Out << Case.Name; }

class FailureBoxRule : public ::testing::TestWithParam<TFailureCase> {};

// "Above" is meant by character code, the period being 46: 'd' (100) and '5' (53) gain a period,
// while ')' (41), ',' (44) and the period itself do not. An empty message has no last character to
// judge and stays empty.
TEST_P(FailureBoxRule, AppendsAPeriodOnlyAfterCharactersAboveIt) {
  const TBoxText box = FailureBox(ECheckFailure(GetParam().Message, "the node file a.nod, line 3"));
  EXPECT_EQ(box.Text, GetParam().Shown);
  EXPECT_EQ(box.Icon, TBoxIcon::Stop);
  EXPECT_EQ(box.Details, "the node file a.nod, line 3");
}

INSTANTIATE_TEST_SUITE_P(Messages, FailureBoxRule,
                         ::testing::ValuesIn(std::vector<TFailureCase>{
                             {"after a letter", "File not found", "File not found."},
                             {"after a digit", "I/O error 5", "I/O error 5."},
                             {"none after a closing bracket",
                              "Assertion failure (frmCompareBoundariesUnit, line 376)",
                              "Assertion failure (frmCompareBoundariesUnit, line 376)"},
                             {"none after a period", "Done.", "Done."},
                             {"none after a comma", "a,", "a,"},
                             {"none for an empty message", "", ""},
                         }),
                         [](const ::testing::TestParamInfo<TFailureCase>& info) {
                           // GoogleTest does not accept spaces in test names, so the case's name
                           // cannot be returned as it is.
                           return testing::SentenceName(info.param.Name);
                         });

// The what() text of std::bad_alloc is left to the implementation, so the box has to supply fixed
// words for it.
TEST(FailureBox, AnyOtherErrorShowsItsOwnTextAndTheLackOfMemoryReadsOutOfMemory) {
  EXPECT_EQ(FailureBox(std::runtime_error("Range check error")).Text, "Range check error.");
  EXPECT_EQ(FailureBox(std::runtime_error("Range check error")).Details, "");
  EXPECT_EQ(FailureBox(std::bad_alloc()).Text, "Out of memory.");
}

// "Error -1" ends in a digit, which would earn a period in a failure box; a reader error does not
// follow that rule.
TEST(ReaderErrorBox, ShowsTheCodeWithoutIconOrPeriodAndTheLibrarysAccountAsDetails) {
  const TBoxText box = ReaderErrorBox(EReaderError(-1, "model.inp, line 6: NUBC is missing"));
  EXPECT_EQ(box.Text, "Error -1");
  EXPECT_EQ(box.Icon, TBoxIcon::None);
  EXPECT_EQ(box.Details, "model.inp, line 6: NUBC is missing");
}

TEST(WarningBox, OneParagraphForEachWarningNoneWithout) {
  TCheckResults results;
  results.Notes = {{TNoteKind::FileList, "File list: a.fil"},
                   {TNoteKind::ListNotCompared, "no pressure value was compared"}};
  // Neither note so far is of a warning kind, so there is no box at all, not an empty one.
  EXPECT_FALSE(WarningBox(results).has_value());

  // The second paragraph expected below takes its "up to time step 4" from this field, not from
  // the note's text.
  results.LastPrintedStep = 4;
  results.Notes.push_back({TNoteKind::NodeFileCutShort, "the node file is cut short: x"});
  results.Notes.push_back({TNoteKind::ModelRunFailed, "the model's run ended in an error (...)"});
  const std::optional<TBoxText> box = WarningBox(results);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->Icon, TBoxIcon::Warning);
  EXPECT_EQ(box->Text,
            "The node file is cut short: x.\n\n"
            "The model's run ended in an error. The results cover only the time steps it "
            "printed, up to time step 4.");
}

}  // namespace
}  // namespace zelvane
