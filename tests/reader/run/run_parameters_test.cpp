// The run's parameters beside its time control: the factors of Dataset 5, the solver controls
// of Datasets 7A to 7C, the fluid's base density and the gravity, each empty where the file
// does not give it.
#include "run/run_parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "reader_input_sketch.h"
#include "run/run_control.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane::testing {
namespace {

using reader::TRunParameters;

// The example file's parameters: Dataset 5 "0. 0.1 1.", DIRECT solvers, ITRMAX 1, RHOW0 1000
// and gravity (0, -9.8).
TRunParameters Example() {
  TRunParameters parameters;
  parameters.GNUP = 0.1;
  parameters.GNUU = 1.0;
  parameters.ITRMAX = 1;
  parameters.CSOLVP = "DIRECT";
  parameters.CSOLVU = "DIRECT";
  parameters.RHOW0 = 1000.0;
  // Gravity is held as one magnitude, so the downward component -9.8 of the file becomes a
  // positive 9.8.
  parameters.Gravity = 9.8;
  return parameters;
}

// A row states only differences: Change edits a default input sketch and Expected edits the values
// of Example(). A row whose Expected does nothing therefore claims that the example's values are
// read unchanged.
struct TParametersCase {
  std::string Name;
  std::function<void(TInputSketch&)> Change;
  std::function<void(TRunParameters&)> Expected;
};

// googletest finds this by argument-dependent lookup and prints the row's name in a failure, so it
// has to stay in the namespace of the type.
void PrintTo(const TParametersCase& Case, std::ostream* Out) { *Out << Case.Name; }

// The components are chosen so that the magnitude tells which were used: 3 and 4 give sqrt(9 + 16)
// = 5, and with 12 as well sqrt(9 + 16 + 144) = 13.
const std::string Gravity345 = "0. 0. 0. 0.\n3. 4. 12.\n";
// The text ends where the gravity tail begins, so a case appends Gravity345 or its own two lines.
// The fourth number of the first line, 1000., is RHOW0.
const std::string Datasets9To12 =
    "4.47e-10 1. 1.88571e-05 1000. 0. 700. 0.001\n1.e-08 0. 0. 2600.\n'NONE'\n";

const TParametersCase ParametersCases[] = {
    {"the example file", [](TInputSketch&) {}, [](TRunParameters&) {}},
    {"a 2-D mesh takes GRAVX and GRAVY alone",
     [](TInputSketch& s) { s.Datasets9To13 = Datasets9To12 + Gravity345; },
     [](TRunParameters& p) { p.Gravity = 5.0; }},
    {"a 3-D mesh takes GRAVZ as well",
     [](TInputSketch& s) {
       s.Dataset2B = "'3D IRREGULAR MESH'\n";
       s.Datasets9To13 = Datasets9To12 + Gravity345;
     },
     [](TRunParameters& p) { p.Gravity = 13.0; }},
    {"a 3-D mesh without GRAVZ has no gravity",
     [](TInputSketch& s) {
       // In 3-D a missing third component leaves the magnitude empty; it is not counted as zero,
       // which would give 9.8.
       s.Dataset2B = "'3D IRREGULAR MESH'\n";
       s.Datasets9To13 = Datasets9To12 + "0. 0. 0. 0.\n0. -9.8\n";
     },
     [](TRunParameters& p) { p.Gravity.reset(); }},
    {"a 2-D mesh needs no GRAVZ",
     [](TInputSketch& s) { s.Datasets9To13 = Datasets9To12 + "0. 0. 0. 0.\n0. -9.8\n"; },
     [](TRunParameters&) {}},
    {"a run without gravity has a gravity of zero",
     [](TInputSketch& s) { s.Datasets9To13 = Datasets9To12 + "0. 0. 0. 0.\n0. 0.\n"; },
     [](TRunParameters& p) { p.Gravity = 0.0; }},
    {"solvers are the first word as written and ITRMAX an integer",
     [](TInputSketch& s) { s.Dataset7 = "3 1.e-3 1.e-3\n'CG' 300 1.e-8\n\"GMRES KRYLOV\" 300\n"; },
     [](TRunParameters& p) {
       // The double-quoted "GMRES KRYLOV" is cut at its blank, and the numbers after a solver's
       // name play no part here.
       p.ITRMAX = 3;
       p.CSOLVP = "CG";
       p.CSOLVU = "GMRES";
     }},
    {"values that are no numbers of their kind are empty",
     [](TInputSketch& s) {
       // The quoted '0.1' does not count as a number, while the Fortran exponent in 1.D0 does:
       // GNUU stays at the example's 1.0.
       s.Dataset5 = "0. '0.1' 1.D0\n";
       // ITRMAX has to be written as an integer, so "1." leaves it empty; the two solvers on the
       // lines below are still read.
       s.Dataset7 = "1.\n'DIRECT'\n'DIRECT'\n";
       // The word "heavy" stands in the place of RHOW0 and empties that value alone. The gravity
       // further down is still expected as 9.8.
       s.Datasets9To13 = "4.47e-10 1. 1.88571e-05 heavy 0. 700. 0.001\n1.e-08 0. 0. 2600.\n"
                         "'NONE'\n0. 0. 0. 0.\n0. -9.8 0.\n";
     },
     [](TRunParameters& p) {
       p.GNUP.reset();
       p.ITRMAX.reset();
       p.RHOW0.reset();
     }},
    {"a file that ends after Dataset 7 gives what stands before",
     [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset7); },
     [](TRunParameters& p) {
       // Only the values that stand behind the cut are emptied; the factors and the solver
       // controls come before it and keep the example's values.
       p.RHOW0.reset();
       p.Gravity.reset();
     }},
    {"observation points are passed",
     [](TInputSketch& s) {
       // The last number, 2, goes with the two points listed in Dataset 8D. Gravity stands behind
       // them, so reading 5 shows that the walk came out at the right line.
       s.Dataset3 = "6 2 2 1 0 0 2\n";
       s.Dataset8D = "1\n'P1' 1. 0. 'TIME_STEPS' 'OBS'\n'P2' 2. 0. 'TIME_STEPS' 'OBS'\n-\n";
       s.Datasets9To13 = Datasets9To12 + Gravity345;
     },
     [](TRunParameters& p) { p.Gravity = 5.0; }},
    {"the 2.0 layout is walked in its own form",
     [](TInputSketch& s) {
       // These edits belong together, since the heading selects the layout in which the later
       // datasets are walked. One left in the other form would put the walk on a wrong line before
       // it reaches the gravity.
       s.Dataset2A = "'HALVO SOLUTE TRANSPORT'\n";
       s.Dataset3 = "6 2 2 1 0 0 2\n";
       s.Dataset6 = "100 60. 1.e99 9999 1. 1.e99 1 1\n";
       s.Dataset8A = "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y'\n";
       s.Dataset8D = "1 2\n5 0\n";
       s.Dataset8E.clear();
       s.Datasets9To13 = Datasets9To12 + Gravity345;
     },
     [](TRunParameters& p) { p.Gravity = 5.0; }},
    {"a Dataset 6 the typed reading refuses still leads on",
     [](TInputSketch& s) {
       // The same text makes TimeControlFailure non-empty in the test below; here it only has to
       // be passed over so that the gravity behind it is found.
       s.Dataset6 = "1 1 1\n'TIME_STEPS_TOO_LONG' 'TIME CYCLE' 'ELAPSED' 1 100 0 1.e+99 60. "
                    "9999 1. 1.e-20 1.e+99\n-\n";
       s.Datasets9To13 = Datasets9To12 + Gravity345;
     },
     [](TRunParameters& p) { p.Gravity = 5.0; }},
};

// The instantiation prefix makes this suite "Cases/RunParameters", which keeps it apart from the
// plain TEST cases below that use the name RunParameters without this fixture.
class RunParameters : public ::testing::TestWithParam<TParametersCase> {};

TEST_P(RunParameters, AreReadWhereTheFileGivesThem) {
  const TParametersCase& c = GetParam();
  TInputSketch sketch;
  c.Change(sketch);
  TTempDir dir;
  const reader::TRunControl control = reader::ReadRunControl(dir.Write("model.inp", sketch.Text()));
  TRunParameters expected = Example();
  c.Expected(expected);
  const TRunParameters& read = control.Parameters;
  // Each value is compared by itself, so a failure names the parameter, and an empty optional
  // equals only another empty one. A parameter added to the struct needs its own line here.
  EXPECT_EQ(read.GNUP, expected.GNUP);
  EXPECT_EQ(read.GNUU, expected.GNUU);
  EXPECT_EQ(read.ITRMAX, expected.ITRMAX);
  EXPECT_EQ(read.CSOLVP, expected.CSOLVP);
  EXPECT_EQ(read.CSOLVU, expected.CSOLVU);
  EXPECT_EQ(read.RHOW0, expected.RHOW0);
  EXPECT_EQ(read.Gravity, expected.Gravity);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunParameters, ::testing::ValuesIn(ParametersCases),
                         [](const ::testing::TestParamInfo<TParametersCase>& info) {
                           // googletest refuses duplicate test names, so the sentences in the
                           // table have to stay distinct.
                           return SentenceName(info.param.Name);
                         });

TEST(RunParameters, TheTimeControlFailureIsKeptBeside) {
  TInputSketch sketch;
  sketch.Dataset6 = "1 1 1\n'TIME_STEPS_TOO_LONG' 'TIME CYCLE' 'ELAPSED' 1 100 0 1.e+99 60. "
                    "9999 1. 1.e-20 1.e+99\n-\n";
  TTempDir dir;
  const reader::TRunControl control = reader::ReadRunControl(dir.Write("model.inp", sketch.Text()));
  // The failure is reported as text beside the parameters. GNUP stands before the refused dataset
  // and CSOLVU after it, so the two checks below cover both sides.
  EXPECT_NE(control.TimeControlFailure, "");
  EXPECT_EQ(control.Parameters.GNUP, 0.1);
  EXPECT_EQ(control.Parameters.CSOLVU, "DIRECT");
}

TEST(RunParameters, OfTheRealRuns) {
  const auto runs = RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs are not beside the project";
  const TRunParameters henry = reader::ReadRunControl((runs / "henry" / "henry.inp").string()).Parameters;
  EXPECT_EQ(henry.GNUP, 0.1);
  EXPECT_EQ(henry.GNUU, 1.0);
  EXPECT_EQ(henry.ITRMAX, 1);
  EXPECT_EQ(henry.CSOLVP, "DIRECT");
  EXPECT_EQ(henry.RHOW0, 1000.0);
  EXPECT_EQ(henry.Gravity, 9.8);
  const TRunParameters steady =
      reader::ReadRunControl((runs / "steady-flow" / "test.inp").string()).Parameters;
  EXPECT_EQ(steady.GNUP, 1e10);
  EXPECT_EQ(steady.GNUU, 1e10);
  // A gravity of zero given in the file is a value, not an empty optional.
  EXPECT_EQ(steady.Gravity, 0.0);
}

}  // namespace
}  // namespace zelvane::testing
