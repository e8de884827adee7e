// A node file's title lines against the input file's Dataset 1, as the model prints them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "node_file/header/title_match.h"

namespace zelvane {
namespace {

struct TTitleCase {
  std::string Name;
  std::string NodeFileLine;
  std::string InputTitle;
  bool Same;
};

void PrintTo(const TTitleCase& Case, std::ostream* Out) { *Out << Case.Name; }

// Text may have at most 80 characters: the subtraction is unsigned, so a longer one would ask for
// a huge run of blanks.
std::string Padded(std::string Text) { return "## " + Text + std::string(80 - Text.size(), ' '); }

// The comma rule runs one way. A comma of the input title may stand as a blank in the node file,
// which gives the two blanks before "and 10", but a comma in the node file does not match a blank
// of the input: "a,b" is not "a b". Of the 90-character title the first 80 count.
const TTitleCase TitleCases[] = {
    {"TheTitlePaddedToItsField", Padded("Henry problem: seawater intrusion"),
     "Henry problem: seawater intrusion", true},
    {"CommasPrintedAsBlanks", Padded("steps 3 (not printed)  and 10"),
     "steps 3 (not printed), and 10", true},
    {"ATrailingCommaLeftOut", Padded("a title"), "a title,", true},
    {"ATitleCutToTheModelsWidth", Padded(std::string(80, 'x')), std::string(90, 'x'), true},
    {"AnEmptyTitle", "##", "", true},
    {"AnotherTitle", Padded("Cooling block"), "Coastal cross-section", false},
    {"ALetterInAnotherCase", Padded("Henry"), "HENRY", false},
    {"MoreThanTheTitle", Padded("a title, longer"), "a title", false},
    {"ABlankIsNoComma", Padded("a,b"), "a b", false},
};

class NodeFileTitle : public ::testing::TestWithParam<TTitleCase> {};

TEST_P(NodeFileTitle, IsTheInputFilesAsTheModelPrintsIt) {
  EXPECT_EQ(SameTitle(GetParam().NodeFileLine, GetParam().InputTitle), GetParam().Same);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeFileTitle, ::testing::ValuesIn(TitleCases),
                         [](const auto& info) { return info.param.Name; });

TEST(NodeFileTitle, IsShownWithoutItsMarksAndPadding) {
  // "Henry problem" has 13 characters, so 67 blanks of padding must go along with the marks.
  EXPECT_EQ(ShownTitle(Padded("Henry problem")), "Henry problem");
  EXPECT_EQ(ShownTitle("##"), "");
}

}  // namespace
}  // namespace zelvane
