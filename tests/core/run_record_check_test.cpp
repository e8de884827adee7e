// The listing's echo against the input file as read, on echoes built here: what the listing
// does not print is not compared, nodes the user's code sets are compared by number alone, and
// values agree to the digits the listing prints.
#include "run_record_check.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvane {
namespace {

reader::TPrintedValue Printed(const std::string& Text, double Value, int32_t Digits) {
  reader::TPrintedValue printed;
  printed.SetText(Text);
  printed.Value = Value;
  printed.SignificantDigits = Digits;
  return printed;
}

// Node 41 at 1004.4902 (inflow 0.0357) and node 7, set by the user's code; node 20 at 0.0357.
struct TEchoRun {
  TEchoRun() {
    Control.Counts.NN = 45;
    Control.Counts.NE = 32;
    Control.Counts.NPBC = 2;
    Control.Counts.NUBC = 1;
    Control.Parameters.GNUP = 0.1;
    Control.Parameters.GNUU = 1.0;
    Lists.NodeCount = 45;
    Lists.Pressures = {{40, 1004.4902, 0.0357}, {-7, 0.0, 0.0}};
    Lists.Concentrations = {{19, 0.0357}};
    Echo.NN = 45;
    Echo.NE = 32;
    Echo.NPBC = 2;
    Echo.NUBC = 1;
    Echo.GNUP = Printed("1.0000E-01", 0.1, 5);
    Echo.GNUU = Printed("1.0000E+00", 1.0, 5);
    reader::TEchoedPressure pressure{41, true, Printed("1.0044902000000E+03", 1004.4902, 14),
                                     Printed("3.5700000000000E-02", 0.0357, 14)};
    Echo.Pressures.Rows = {pressure, {-7, false, {}, {}}};
    Echo.Pressures.Complete = true;
    Echo.Concentrations.Rows = {{20, true, Printed("3.5700000000000E-02", 0.0357, 14)}};
    Echo.Concentrations.Complete = true;
  }
  std::string Difference() const { return EchoDifference(Echo, Control, Lists); }

  reader::TInputEcho Echo;
  reader::TRunControl Control;
  TInputLists Lists;
};

TEST(EchoDifference, IsNoneWhereTheInputIsWhatTheModelRead) {
  TEchoRun run;
  EXPECT_EQ(run.Difference(), "");
  // GNUP printed to 5 digits: the input's 0.100001 is the same factor.
  run.Control.Parameters.GNUP = 0.100001;
  EXPECT_EQ(run.Difference(), "");
}

TEST(EchoDifference, LeavesOutWhatTheListingDoesNotPrint) {
  TEchoRun run;
  // A 3.0 executable prints no factors; a listing cut short ends before its tables' ends.
  run.Echo.GNUP.reset();
  run.Echo.NE.reset();
  run.Control.Parameters.GNUP = 0.001;
  run.Control.Counts.NE = 99;
  run.Echo.Concentrations.Rows.clear();
  run.Echo.Concentrations.Complete = false;
  EXPECT_EQ(run.Difference(), "");
  // A complete table with a row fewer than the input file's is a difference.
  run.Echo.Concentrations.Complete = true;
  EXPECT_EQ(run.Difference(),
            "the listing lists 0 specified-concentration/temperature nodes, the input file 1: "
            "the input file changed after the run");
}

TEST(EchoDifference, ComparesANodeTheUsersCodeSetsByItsNumberAlone) {
  TEchoRun run;
  run.Lists.Pressures[1] = {-8, 0.0, 0.0};
  EXPECT_EQ(run.Difference(),
            "the listing says specified-pressure entry 2 is node -7, the input file says node -8: "
            "the input file changed after the run");
}

TEST(EchoDifference, NamesTheFirstDifferenceInTheListingsOrder) {
  TEchoRun run;
  run.Lists.Concentrations[0].Concentration = 0.5;
  run.Control.Parameters.GNUU = 2.0;
  run.Control.Counts.NN = 46;
  EXPECT_EQ(run.Difference(),
            "the listing says the run has 45 nodes (NN), the input file says 46: the input file "
            "changed after the run");
  run.Control.Counts.NN = 45;
  EXPECT_EQ(run.Difference(),
            "the listing says the run used GNUU = 1, the input file says 2: the input file "
            "changed after the run");
  run.Control.Parameters.GNUU = 1.0;
  EXPECT_EQ(run.Difference(),
            "the listing says the run used a specified concentration or temperature of 0.0357 at "
            "node 20, the input file says 0.5: the input file changed after the run");
}

TEST(EchoDifference, TakesTheSolversInAnyLetterCase) {
  TEchoRun run;
  run.Echo.CSOLVP = "DIRECT";
  run.Control.Parameters.CSOLVP = "direct";
  EXPECT_EQ(run.Difference(), "");
  run.Control.Parameters.CSOLVP = "CG";
  EXPECT_EQ(run.Difference(),
            "the listing says the run used CSOLVP = DIRECT, the input file says CG: the input "
            "file changed after the run");
}

}  // namespace
}  // namespace zelvane
