// Where the boundary nodes lie, for the report's map: from the node file's coordinate columns.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "node_file/node_places.h"
#include "node_file_text.h"
#include "test_files.h"

namespace zelvane {
namespace {

using testing::Right;

std::string Fields(std::initializer_list<const char*> Texts) {
  std::string line;
  for (const char* text : Texts) line += Right(text, 15);
  return line + "\n";
}

// Needs a line that ends in "\n", as Fields returns it: pop_back drops that one character, and on
// an empty string it would be undefined.
std::string CrLf(std::string Line) {
  Line.pop_back();
  return Line + "\r\n";
}

const std::string Heading2D =
    "##             X              Y       Pressure  Concentration     Saturation\n";
// Counted from 0, the nodes lie at (0, 1), (2.5, -3) and (5, 0.75). The middle row spells one
// exponent with D, which must read like E.
const std::string Block2D = Heading2D +
                            Fields({"0.0E+00", "1.0E+00", "1.0", "0.1", "1.0"}) +
                            Fields({"2.5E+00", "-3.0D+00", "1.0", "0.1", "1.0"}) +
                            Fields({"5.0E+00", "7.5E-01", "1.0", "0.1", "1.0"});

// Nodes counts from 0, and Places answers it entry by entry, with nullopt for a node without a
// place. Where HasPlaces is false the test returns early, so UpLabel, ThreeD and Places are mere
// fillers there.
struct TPlacesCase {
  std::string Name;
  std::string File;
  std::vector<int32_t> Nodes;
  bool HasPlaces;
  char UpLabel;
  bool ThreeD;
  std::vector<std::optional<TNodePlace>> Places;
};

// Built when the tests are set up: the texts they use are other files' globals.
std::vector<TPlacesCase> PlacesCases() {
  // The first case asks for 2, 0, 2, -1 and expects (5, 0.75), (0, 1), (5, 0.75) and none: order
  // and repeats are kept, and the 9.0 row of step 2 must not come through. A bad field costs just
  // its own node the place, such as node 1 with "x" for Z. The long-line case puts 3 << 20 =
  // 3145728 characters before a good block, which must then yield nothing.
  return {
    {"NodesInAnyOrderAndTwiceFromTheFirstBlock",
     testing::Head2D + testing::Step("1") + Block2D + testing::Step("2") + Heading2D +
         Fields({"9.0", "9.0", "1.0", "0.1", "1.0"}),
     {2, 0, 2, -1},
     true,
     'Y',
     false,
     {TNodePlace{5.0, 0.75}, TNodePlace{0.0, 1.0}, TNodePlace{5.0, 0.75}, std::nullopt}},
    {"ACrossSectionInXAndZWithANodeColumnAndCrLf",
     "## TIME STEP        1\r\n##   Node              X              Z       Pressure  Concentration\r\n"
     "        1" + CrLf(Fields({"1.0", "-20.0", "1.0", "0.1"})) +
         "        2" + Fields({"2.0", "-30.0", "1.0", "0.1"}),
     {1},
     true,
     'Z',
     false,
     {TNodePlace{2.0, -30.0}}},
    {"ABlockWithXYAndZGivesAllThree",
     testing::Step("1") + "##             X              Y              Z       Pressure    Temperature\n" +
         Fields({"1.0", "2.0", "-3.0", "1.0", "20.0"}) + Fields({"4.0", "5.0", "x", "1.0", "20.0"}),
     {0, 1},
     true,
     'Y',
     true,
     {TNodePlace{1.0, 2.0, -3.0}, std::nullopt}},
    {"ANodeBeyondTheBlockOrWithABadFieldHasNoPlace",
     testing::Step("1") + Heading2D + Fields({"1.0", "x", "1.0", "0.1", "1.0"}) +
         Fields({"2.0", "3.0", "1.0", "0.1", "1.0"}) + testing::Step("2"),
     {0, 1, 5},
     true,
     'Y',
     false,
     {std::nullopt, TNodePlace{2.0, 3.0}, std::nullopt}},
    {"AFileWithoutCoordinateColumnsHasNone",
     testing::ExampleNodeFile2D,
     {0},
     false,
     'Y',
     false,
     {}},
    {"AHeadingOnlyAfterTheFirstDataIsNoneOfTheFirstBlocks",
     testing::ExampleNodeFile2D + Block2D,
     {0},
     false,
     'Y',
     false,
     {}},
    {"ALineLongerThanAnyTheModelWritesEndsTheSearch",
     "## " + std::string(std::size_t{3} << 20, 'x') + "\n" + Block2D,
     {0},
     false,
     'Y',
     false,
     {}},
  };
}

// GoogleTest finds this overload through the namespace of its argument and prints the name instead
// of the object's bytes.
void PrintTo(const TPlacesCase& c, std::ostream* out) { *out << c.Name; }

class NodePlaces : public ::testing::TestWithParam<TPlacesCase> {};

TEST_P(NodePlaces, ComeFromTheFirstBlockWithCoordinates) {
  const TPlacesCase& c = GetParam();
  testing::TTempDir dir;
  const std::optional<TNodePlaces> places =
      ReadNodePlaces(dir.Write("model.nod", c.File), c.Nodes, '.');
  // This has to stop the test on a difference, because the code below dereferences places.
  ASSERT_EQ(places.has_value(), c.HasPlaces);
  if (!places) return;
  EXPECT_EQ(places->UpLabel, c.UpLabel);
  EXPECT_EQ(places->ThreeD, c.ThreeD);
  ASSERT_EQ(places->Places.size(), c.Places.size());
  for (std::size_t i = 0; i < c.Places.size(); ++i) {
    ASSERT_EQ(places->Places[i].has_value(), c.Places[i].has_value()) << "node " << c.Nodes[i];
    if (!c.Places[i]) continue;
    EXPECT_EQ(places->Places[i]->Across, c.Places[i]->Across) << "node " << c.Nodes[i];
    EXPECT_EQ(places->Places[i]->Up, c.Places[i]->Up) << "node " << c.Nodes[i];
    // Expected places given as two numbers leave Z at its initial value, so for 2D files this
    // checks that the reader leaves it there too.
    EXPECT_EQ(places->Places[i]->Z, c.Places[i]->Z) << "node " << c.Nodes[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Files, NodePlaces, ::testing::ValuesIn(PlacesCases()),
                         [](const auto& info) { return info.param.Name; });

TEST(NodePlacesOfAFile, ThatCannotBeOpenedAreNone) {
  testing::TTempDir dir;
  const int32_t node = 0;
  // A missing file must come back as an empty optional; an exception would fail the test.
  EXPECT_FALSE(ReadNodePlaces((dir.Path() / "missing.nod").string(), {&node, 1}, '.'));
}

}  // namespace
}  // namespace zelvane
