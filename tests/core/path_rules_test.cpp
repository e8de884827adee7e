/*
 * Checks how a path splits into folder and bare name, and which node file name is proposed for it.
 * Each row of the table carries its own path style, so Windows and POSIX rules are both tested on
 * whatever platform runs the tests. GoogleTest hands one row at a time to the test body, which
 * passes the same path to the three functions. The test creates no files for these paths.
 */
#include <gtest/gtest.h>

#include "path_rules.h"

namespace zelvane {
namespace {

struct TPathCase {
  TPathStyle Style;
  const char* Path;
  const char* Folder;
  const char* BareName;
  const char* NodeFile;
};

class PathRules : public ::testing::TestWithParam<TPathCase> {};

TEST_P(PathRules, FolderBareNameAndProposedNodeFile) {
  const TPathCase& c = GetParam();
  EXPECT_EQ(FolderOf(c.Path, c.Style), c.Folder);
  EXPECT_EQ(BareNameOf(c.Path, c.Style), c.BareName);
  EXPECT_EQ(NodeFileNameFor(c.Path, c.Style), c.NodeFile);
}

constexpr TPathStyle W = TPathStyle::Windows;
constexpr TPathStyle P = TPathStyle::Posix;

INSTANTIATE_TEST_SUITE_P(
    Cases, PathRules,
    ::testing::Values(
        TPathCase{W, R"(C:\runs\model.inp)", R"(C:\runs)", "model.inp", R"(C:\runs\model.nod)"},
        TPathCase{W, R"(C:\model.inp)", R"(C:\)", "model.inp", R"(C:\model.nod)"},
        TPathCase{W, R"(C:model.inp)", "C:", "model.inp", R"(C:model.nod)"},
        TPathCase{W, R"(C:\runs\a.b.inp)", R"(C:\runs)", "a.b.inp", R"(C:\runs\a.b.nod)"},
        TPathCase{W, R"(C:\runs.old\model)", R"(C:\runs.old)", "model", R"(C:\runs.old\model.nod)"},
        TPathCase{W, R"(\\server\share\m.inp)", R"(\\server\share)", "m.inp", R"(\\server\share\m.nod)"},
        TPathCase{W, R"(\\m.inp)", R"(\\)", "m.inp", R"(\\m.nod)"},
        TPathCase{W, R"(\m.inp)", R"(\)", "m.inp", R"(\m.nod)"},
        TPathCase{W, "model.inp", "", "model.inp", "model.nod"},
        // In the Windows style "/" is an ordinary character of the name.
        TPathCase{W, "a/b.inp", "", "a/b.inp", "a/b.nod"},
        TPathCase{P, "/runs/model.inp", "/runs", "model.inp", "/runs/model.nod"},
        TPathCase{P, "/model.inp", "/", "model.inp", "/model.nod"},
        TPathCase{P, "//model.inp", "//", "model.inp", "//model.nod"},
        TPathCase{P, "/runs.old/model", "/runs.old", "model", "/runs.old/model.nod"},
        TPathCase{P, "/runs/a.b.inp", "/runs", "a.b.inp", "/runs/a.b.nod"},
        TPathCase{P, "/runs/.hidden", "/runs", ".hidden", "/runs/.nod"},
        TPathCase{P, "rel/model.inp", "rel", "model.inp", "rel/model.nod"},
        TPathCase{P, "model.inp", "", "model.inp", "model.nod"},
        TPathCase{P, R"(C:\runs\model.inp)", "", R"(C:\runs\model.inp)", R"(C:\runs\model.nod)"},
        TPathCase{P, "/runs/", "/runs", "", "/runs/.nod"}));

}  // namespace
}  // namespace zelvane
