// A failure in the node file keeps its message and says where it happened: the file, the
// line, the time step, the node and the field; the same however many threads read the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "check_errors.h"
#include "check_run.h"
#include "fake_boundary_reader.h"
#include "node_file_text.h"
#include "test_files.h"

namespace zelvane {
namespace {

using testing::Head2D;
using testing::Line2D;
using testing::Step;

struct TPlaceCase {
  std::string Name;
  std::string NodeFile;
  std::string Message;
  std::string Place;  // the detail after "the node file <path>"
};

void PrintTo(const TPlaceCase& Case, std::ostream* Out) { *Out << Case.Name; }

// Built when the tests run, after the support's globals they use.
std::vector<TPlaceCase> PlaceCases() {
  const std::string good = Line2D("100.", "0.") + Line2D("7.", "0.5");
  return {
      {"APressureFieldNamesItsLineStepAndNode",
       Head2D + Step("1") + good + Step("2") + Line2D("1.x", "0.") + Line2D("7.", "0.5"),
       "'1.x' is not a valid floating point value",
       ", line 9 (time step 2, node 1): the pressure field (characters 32 to 46)"},
      {"AConcentrationFieldBehindAGoodPressure",
       Head2D + Step("3") + Line2D("100.", "0.") + Line2D("7.", "0.5x"),
       "'0.5x' is not a valid floating point value",
       ", line 7 (time step 3, node 2): the concentration/temperature field (characters 47 to "
       "61)"},
      // The carriage return is dropped from the line before its fields are read; the field
      // named is the one read, not what stands there in the file.
      {"ALineWithACarriageReturnInsideIsPlacedByItsFields",
       Head2D + Step("1") + "\r" + Line2D("100.", "0.").substr(0, 46) + "\n" +
           Line2D("7.", "0.5"),
       "'' is not a valid floating point value",
       ", line 6 (time step 1, node 1): the concentration/temperature field (characters 47 to "
       "61)"},
      {"OneDataLineTooManyNamesItsStep", Head2D + Step("1") + good + Line2D("1.", "1."),
       std::string(messages::TooManyDataLines),
       ", line 8: time step 1 has more data lines than the input file's 2 nodes (NN)"},
      // Read apart from the rest, the last line still knows its place in the file.
      {"OneDataLineTooManyWithoutALineEndNamesItsLine",
       Head2D + "\n" + Step("1") + good + "\n" + Line2D("1.", "1.").substr(0, 61),
       std::string(messages::TooManyDataLines),
       ", line 10: time step 1 has more data lines than the input file's 2 nodes (NN)"},
      {"ABadTimeStepNumberNamesItsLine", Head2D + Step("1") + good + Step("2x"),
       "'       2x' is not a valid integer value",
       ", line 8: the time step number (characters 13 to 21)"},
      {"AMeshOfAnotherRunIsRefusedBeforeAnyComparison",
       "## t\n##\n##\n## 2-D, REGULAR MESH   (  3)*(  3) =         9 Nodes (   4 Elems)\n" +
           Step("1") + good,
       "The node file is of a mesh of 9 nodes, the input file's of 2 (NN): the node file "
       "belongs to another run, or the input file changed after the run",
       ""},
  };
}

class NodeFileFailurePlaces
    : public ::testing::TestWithParam<std::tuple<TPlaceCase, unsigned>> {
 protected:
  void SetUp() override { saved_ = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(saved_); }
  testing::TTempDir dir_;
  std::filesystem::path saved_;
};

TEST_P(NodeFileFailurePlaces, KeepTheMessageAndSayWhere) {
  const auto& [c, threads] = GetParam();
  testing::TFakeReaderSetup setup;
  setup.NodeCount = 2;
  setup.PresNodes = {{0, 100., 0.}};
  setup.ConcNodes = {{1, 0.5}};
  testing::ResetFakeReader(setup);
  const std::string nod = dir_.Write("model.nod", c.NodeFile);
  TCheckOptions options;
  options.Reader = &testing::FakeReader();
  options.NodeFile.Threads = threads;
  if (threads > 1) {
    // Every file is shared out, in pieces small enough to cut every line.
    options.NodeFile.ParallelFromBytes = 0;
    options.NodeFile.ChunkBytes = 7;
  }
  try {
    (void)RunBoundaryCheck(dir_.Write("model.inp", ""), nod, options);
    FAIL() << "the check completed";
  } catch (const ECheckFailure& failure) {
    EXPECT_EQ(failure.Message(), c.Message);
    EXPECT_EQ(failure.Detail(), "the node file " + nod + c.Place);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeFileFailurePlaces,
    ::testing::Combine(::testing::ValuesIn(PlaceCases()), ::testing::Values(1u, 3u)),
    [](const auto& info) {
      return std::get<0>(info.param).Name + "_With" + std::to_string(std::get<1>(info.param)) +
             (std::get<1>(info.param) == 1 ? "Thread" : "Threads");
    });

}  // namespace
}  // namespace zelvane
