// Files of a run chosen as the input file by mistake, named for what they are.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "run/run_file_kind.h"
#include "test_files.h"

namespace zelvane::reader {
namespace {

// Kind holds the exact phrase expected, or nullopt for a file that is none of the known kinds.
struct TKindCase {
  std::string Name;
  std::string FileName;
  std::string Content;
  std::optional<std::string> Kind;
};

void PrintTo(const TKindCase& Case, std::ostream* Out) { *Out << Case.Name; }

// The case that uses this head calls its file run.txt, so only the heading lines can give the kind
// away.
const std::string NodeFileHead =
    "## title\n## title 2\n##\n## 2-D, REGULAR MESH   (  5)*(  9) =   45 Nodes (  32 Elems)\n"
    "##\n## ===\n## NODEWISE RESULTS                                5 Time steps printed\n";

// Name goes to gtest unchanged as the test's name, so it must be unique and made of letters and
// digits. The listing case has content that says nothing, so its name has to decide; the .BCS case
// has its extension in capitals.
const TKindCase KindCases[] = {
    {"ANodeFileByItsHeadingWhateverItsName", "run.txt", NodeFileHead,
     "a node file (the model's nodewise results)"},
    {"ARestartFileByItsArrays", "restart6.dat",
     "8.64E+04 1.0 1.0 6 86400.12346\n'NONUNIFORM'\n1. 2. 3. 4.\n",
     "an initial-conditions or restart file"},
    {"ATimeDependentFileByItsName", "tide.BCS", "'bcs_steps'\n'step 3' 0 0 1 0\n",
     "a time-dependent boundary file"},
    {"AFileListByItsLines", "run-files.txt", "INP 50 'model.inp'\nNOD 30 'model.nod'\n",
     "a file list"},
    {"TheListingByItsName", "model.lst", "whatever the model printed\n", "the model's listing"},
    {"AnInputFileIsNoneOfThem", "model.inp",
     "# Dataset 1\ntitle one\ntitle two\n'HALVO VERSION 2.2 SOLUTE TRANSPORT'\n", std::nullopt},
    {"AnEmptyFileIsNoneOfThem", "empty.inp", "", std::nullopt},
};

class RunFileKind : public ::testing::TestWithParam<TKindCase> {};

TEST_P(RunFileKind, NamesWhatAFileOfTheRunIs) {
  const TKindCase& c = GetParam();
  testing::TTempDir dir;
  EXPECT_EQ(RunFileKindOf(dir.Write(c.FileName, c.Content)), c.Kind);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunFileKind, ::testing::ValuesIn(KindCases),
                         [](const auto& info) { return info.param.Name; });

// The name ends in .nod, yet with no file to open the answer is nullopt. This test doesn't clash
// with the parameterized ones, which run under Cases/RunFileKind.
TEST(RunFileKind, AFileThatCannotBeOpenedIsNoneOfThem) {
  testing::TTempDir dir;
  EXPECT_EQ(RunFileKindOf((dir.Path() / "absent.nod").string()), std::nullopt);
}

}  // namespace
}  // namespace zelvane::reader
