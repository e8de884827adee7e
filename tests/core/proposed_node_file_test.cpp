// The node file proposed for an input file, looked for in its folder in any letter case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "proposed_node_file.h"
#include "reader_input_sketch.h"
#include "test_files.h"
#include "test_names.h"
#include "text/file_names.h"

namespace zelvane {
namespace {

namespace fs = std::filesystem;
using testing::SentenceName;

// Input and Proposed are bare names; the test puts the same folder in front of both. Folders comes
// last with a default so that rows without subfolders can leave it out.
struct TProposalCase {
  const char* Name;
  const char* Input;
  std::vector<const char*> Files;  // beside the input file
  const char* Proposed;
  std::vector<const char*> Folders = {};
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TProposalCase; a failing case is then reported by its name.
void PrintTo(const TProposalCase& c, std::ostream* out) { *out << c.Name; }

class ProposedNodeFiles : public ::testing::TestWithParam<TProposalCase> {};

TEST_P(ProposedNodeFiles, FollowTheFolder) {
#ifdef _WIN32
  // GTEST_SKIP returns from the test body. Rows that need MODEL.NOD and model.nod side by side
  // cannot be set up where both names mean one file.
  GTEST_SKIP() << "Windows file names are the same in any letter case";
#endif
  const TProposalCase& c = GetParam();
  testing::TTempDir dir;
  for (const char* file : c.Files) dir.Write(file, "node file\n");
  for (const char* folder : c.Folders) fs::create_directory(dir.Path() / folder);
  const std::string folder = reader::FileNameOf(dir.Path());
  // The folder is part of the expected text, so the lookup must return it as it was given and may
  // change the case of the file name alone.
  EXPECT_EQ(ProposedNodeFile(folder + "/" + c.Input, TPathStyle::Posix),
            folder + "/" + c.Proposed);
}

// An exact match wins, then a single case variant that is a file; with two variants or none, the
// lower-case .nod name stands. In the last row the first letters are C5 BD and C5 BE in UTF-8,
// which do not match because folding stops at A to Z. Those literals are split because the E or e
// that follows would otherwise be read as another hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProposedNodeFiles,
    ::testing::Values(
        TProposalCase{"the exact name where it is there", "model.inp", {"model.nod"}, "model.nod"},
        TProposalCase{"the exact name before a case variant", "model.inp",
                      {"MODEL.NOD", "model.nod"}, "model.nod"},
        TProposalCase{"the only upper-case name", "MODEL.INP", {"MODEL.NOD"}, "MODEL.NOD"},
        TProposalCase{"the only name of another case of the extension", "Model.inp",
                      {"Model.NOD", "other.NOD"}, "Model.NOD"},
        TProposalCase{"no guess between two case variants", "model.inp",
                      {"MODEL.NOD", "Model.Nod"}, "model.nod"},
        TProposalCase{"the proposed name where none is there", "model.inp",
                      {"model.inp", "model.nod.old", "models.nod"}, "model.nod"},
        TProposalCase{"the proposed name where the variant is a folder", "model.inp", {},
                      "model.nod", {"MODEL.NOD"}},
        TProposalCase{"only the letters A to Z in any case", "\xC5\xBD" "elva.inp",
                      {"\xC5\xBE" "ELVA.NOD"}, "\xC5\xBD" "elva.nod"}),
    [](const ::testing::TestParamInfo<TProposalCase>& info) {
      return SentenceName(info.param.Name);
    });

TEST(ProposedNodeFile, InTheWorkingDirectoryAndInAFolderThatIsNotThere) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows file names are the same in any letter case";
#endif
  testing::TTempDir dir;
  dir.Write("RUN.NOD", "node file\n");
  {
    // A bare input name has no folder part, so the search must use the working directory and the
    // result must stay bare too. The inner block ends the life of inRun before the second half
    // begins.
    const testing::TWorkingDirectory inRun(dir.Path());
    EXPECT_EQ(ProposedNodeFile("run.inp", TPathStyle::Posix), "RUN.NOD");
  }
  // The folder missing is never created, so there is nothing to list; the proposed name must come
  // back unchanged rather than an exception.
  const std::string missing = reader::FileNameOf(dir.Path() / "missing" / "run.inp");
  EXPECT_EQ(ProposedNodeFile(missing, TPathStyle::Posix),
            reader::FileNameOf(dir.Path() / "missing" / "run.nod"));
}

}  // namespace
}  // namespace zelvane
