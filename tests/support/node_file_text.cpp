/*
 * Holds two whole node files as literals, and the builders from which tests put together files of
 * their own. Such a file starts with Head2D and goes on with a Step header and one Line2D per node
 * for each time step. Right gives both kinds of line their fixed columns.
 */
#include "node_file_text.h"

namespace zelvane::testing {

// Numbers come with an E, with a D and with no exponent letter at all: 5.0000000-02 is 0.05. Step
// 0 lists one of the three nodes and step 2 two, so only step 1 is complete.
const std::string ExampleNodeFile2D =
    "## Example node file (2-D layout)\n"
    "##\n"
    "\n"
    "## 2-D mesh, 3 nodes\n"
    "## TIME STEP        0\n"
    "      1         0.0         0.0   9.990000E+02   0.000000E+00\n"
    "## TIME STEP        1\n"
    "      1         0.0         0.0   1.000000E+05   1.000000E-01\n"
    "      2         1.0         0.0   9.500000D+04   5.0000000-02\n"
    "      3         2.0         0.0   9.000000E+04   0.000000E+00\n"
    "## TIME STEP        2\n"
    "      1         0.0         0.0   1.100000E+05   1.000000E-01\n"
    "      2         1.0         0.0   1.0500000+05   6.000000E-02\n";

const std::string ExampleNodeFile3D =
    "## Example node file (3-D layout)\n"
    "##\n"
    "##\n"
    "## 3-D mesh, 2 nodes\n"
    "## ----------------------------------------\n"
    "## TIME STEP        5\n"
    "      1          0.0          0.0          0.0   2.000000E+05   2.000000E+01\n"
    "      2          0.0          0.0          1.0   1.950000E+05   2.000000E+01\n"
    "## RUN TERMINATED\n";

const std::string Head2D = "## title\n##\n##\n## 2-D mesh\n";

// Text of Width or more characters comes back whole, never cut; testing this first also keeps
// Width - s.size() from wrapping around.
std::string Right(std::string_view Text, std::size_t Width) {
  std::string s(Text);
  return s.size() >= Width ? s : std::string(Width - s.size(), ' ') + s;
}

// The 31 blanks stand for the node number and two coordinates (7 + 12 + 12 characters in the
// example above).
std::string Line2D(std::string_view Pressure, std::string_view Concentration) {
  return std::string(31, ' ') + Right(Pressure, 15) + Right(Concentration, 15) + "\n";
}

std::string Step(std::string_view Number) { return "## TIME STEP" + Right(Number, 9) + "\n"; }

std::vector<TSpecPresNode> HenryPressureEntries() {
  const double specified[] = {0.,        1004.4902, 2008.9804, 3013.4706, 4017.9608, 5022.451,
                              6026.9412, 7031.4314, 8035.9216, 9040.4118, 10044.902};
  std::vector<TSpecPresNode> entries;
  // Entries count nodes from 0: 220 is node 221.
  for (int i = 0; i < 11; ++i) entries.push_back({220 + i, specified[i], 0.0357});
  return entries;
}

}  // namespace zelvane::testing
