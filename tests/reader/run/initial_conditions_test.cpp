// The initial-conditions file: the starting time of a run, and the state a restart takes over
// from the run before it.
#include "run/initial_conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "reader_input_sketch.h"
#include "restart_file_text.h"
#include "run/run_control.h"
#include "test_files.h"
#include "test_names.h"
#include "text/input_error.h"

namespace zelvane::reader {
namespace {

using zelvane::testing::RealRunsDir;
using zelvane::testing::TModelRestartFile;
using zelvane::testing::SentenceName;
using zelvane::testing::TTempDir;

// The message of the EInputError that Read throws, or a note that it threw none.
std::string ErrorOf(const std::function<void()>& read) {
  // Only EInputError is turned into text here. An exception of another type goes on to gtest,
  // which fails the test. When read returns normally, the caller gets "(no error)", so a
  // comparison with an expected message fails and shows that nothing was thrown.
  try {
    read();
  } catch (const EInputError& error) {
    return error.what();
  }
  return "(no error)";
}

// Content is the whole text of the file and Tics the time expected from it. Name serves twice:
// through PrintTo in failure output and through SentenceName in the test's name.
struct TStartCase {
  const char* Name;
  const char* Content;
  double Tics;
};
// gtest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it gtest prints the parameter as raw bytes.
void PrintTo(const TStartCase& c, std::ostream* out) { *out << c.Name; }

class StartingTime : public ::testing::TestWithParam<TStartCase> {};

TEST_P(StartingTime, IsTheFirstValueOfTheFirstRecord) {
  // Inserted files are found in the folder given, whatever the working directory.
  TTempDir dir;
  // This file matters only to the case that has an @INSERT line; the others leave it unread. It
  // begins with an empty line, ends its lines with CR LF and carries a second value, so the
  // expected -1250 also shows that the blank line is skipped and that the 7 after the comma is
  // ignored.
  dir.Write("tics.txt", "\r\n-1.25e3, 7\r\n");
  const std::string path = dir.Write("start.ics", GetParam().Content);
  // The comparison is exact, without a tolerance, so each expected time must be the very double
  // that the text stands for.
  EXPECT_EQ(ReadStartingTime(path, dir.Path().string()), GetParam().Tics);
}

// The cases cover number forms as well as layouts. In "3.5D2" the D marks the exponent as E does,
// which gives 350, and "2*6.0e1" stands for two values of 60, of which the first is taken.
INSTANTIATE_TEST_SUITE_P(
    Files, StartingTime,
    ::testing::Values(TStartCase{"a plain value", "0.0\n'UNIFORM'\n0.\n", 0.0},
                      TStartCase{"comments and blank lines before the first record",
                                 "# ICS Dataset 1\n\n    \n  3.5D2 'TICS'\n'UNIFORM'\n", 350.0},
                      TStartCase{"the first record from an inserted file",
                                 "# start\n@INSERT 60 'tics.txt'\n", -1250.0},
                      TStartCase{"a repeat count before the value", "2*6.0e1\n", 60.0}),
    [](const ::testing::TestParamInfo<TStartCase>& info) { return SentenceName(info.param.Name); });

// Message is compared as a whole, so a change of wording in the reader has to be made here too. It
// starts with the bare file name although the reader is given a path inside the temporary folder.
struct TStartErrorCase {
  const char* Name;
  const char* Content;
  const char* Message;
};
void PrintTo(const TStartErrorCase& c, std::ostream* out) { *out << c.Name; }

class StartingTimeErrors : public ::testing::TestWithParam<TStartErrorCase> {};

TEST_P(StartingTimeErrors, TellWhatToFix) {
  TTempDir dir;
  const std::string path = dir.Write("start.ics", GetParam().Content);
  EXPECT_EQ(ErrorOf([&] { ReadStartingTime(path, {}); }), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartingTimeErrors,
    ::testing::Values(
        TStartErrorCase{"a file of comments only", "# no records\n\n",
                        "start.ics, line 2: ICS Dataset 1: the file ends before its first record, "
                        "which holds the starting time TICS"},
        TStartErrorCase{"a keyword where the time stands", "# TICS\n'UNIFORM'\n0.\n",
                        "start.ics, line 2: ICS Dataset 1: TICS = 'UNIFORM' is not a number"},
        TStartErrorCase{"a null starting time", ",5.\n",
                        "start.ics, line 1: ICS Dataset 1: TICS is a null value"}),
    [](const ::testing::TestParamInfo<TStartErrorCase>& info) {
      // gtest accepts only ASCII letters, digits and underscores in the name of a parameterized
      // test, and the names within one suite must differ. The case names are written with spaces,
      // so they go through SentenceName.
      return SentenceName(info.param.Name);
    });

TEST(StartingTimeFile, ThatCannotBeOpenedSaysWhy) {
  TTempDir dir;
  // The file is never written, so opening it fails. The text in parentheses is the operating
  // system's own reason, which ties the expected message to the wording of the platform.
  EXPECT_EQ(ErrorOf([&] { ReadStartingTime((dir.Path() / "gone.ics").string(), {}); }),
            "gone.ics: the file cannot be opened (No such file or directory)");
}

TEST(StartingTimeFile, RealRunsStartAtZero) {
  const std::filesystem::path runs = RealRunsDir();
  // GTEST_SKIP returns from the test, so the paths below are built only when the folder was found.
  if (runs.empty()) GTEST_SKIP() << "the real runs are not beside the project";
  EXPECT_EQ(ReadStartingTime((runs / "changing-sea-level" / "bcs-step-list.ics").string(), {}), 0.0);
  EXPECT_EQ(ReadStartingTime((runs / "steady-flow" / "test.ics").string(), {}), 0.0);
}

// Values written PerRecord to a record, as the model writes its arrays.
std::string Records(const std::vector<std::string>& values, int perRecord = 4) {
  // Five values at four to a record become one line of four and one line of one. An empty list
  // gives no text at all, not even a line end, so a test that needs an empty record must write
  // "\n" itself.
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    text += "  " + values[i];
    // Both conditions can hold for the same value, as for the fourth of four, and joining them in
    // one test gives a single line end there instead of an additional blank line.
    if ((i + 1) % static_cast<std::size_t>(perRecord) == 0 || i + 1 == values.size()) text += "\n";
  }
  return text;
}

// Count values, each telling its array and place ("7.03E+00"), so that a reader that loses
// its place takes a wrong value.
std::vector<std::string> Marked(int array, int count) {
  // Marked(7, 3) gives 7.01E+00, 7.02E+00 and 7.03E+00. Keep count below 10: place 10 would be
  // written 7.010E+00, the same number as place 1, and the marks would no longer tell the places
  // apart.
  std::vector<std::string> values;
  for (int i = 1; i <= count; ++i)
    values.push_back(std::to_string(array) + ".0" + std::to_string(i) + "E+00");
  return values;
}

std::vector<std::string> Integers(int first, int count) {
  std::vector<std::string> values;
  for (int i = 0; i < count; ++i) values.push_back(std::to_string(first + i));
  return values;
}

// A restart file for NN = 5, NSOP = 4, NSOU = 0, NPBC = 2, NUBC = 1: arrays of five values go
// on over two records, NSOP + 1 too. Its labels hold what the model's memory held.
struct TRestartSketch {
  // Only the arrays that are long enough to go on over a second record are built here, because
  // perRecord decides where they break. The short parts have fixed text in their initializers, so
  // perRecord does not change them.
  explicit TRestartSketch(int perRecord = 4) {
    Pressures = "'NONUNIFORM'\n" + Records(Marked(1, 5), perRecord);
    Concentrations = "'NONUNIFORM'\n" + Records(Marked(2, 5), perRecord);
    // Arrays 3 to 9 are the seven node arrays between the concentrations and the sources. Each
    // takes two records for its five values, which makes the 14 lines from 8 to 21 that the error
    // cases count on.
    for (int array = 3; array <= 9; ++array) NodeArrays += Records(Marked(array, 5), perRecord);
    // Five arrays stand here: two of integers, one of reals and two of a single 0, on 2 + 2 + 2 +
    // 1 + 1 = 8 lines. The real array has five values because NN = 5. NSOP + 1 is 5 as well, so
    // this sketch cannot tell the two lengths apart; the test with a million nodes does.
    Sources = Records(Integers(11, 5), perRecord) + Records(Integers(21, 5), perRecord) +
              Records(Marked(11, 5), perRecord) + Records({"0"}, perRecord) +
              Records({"0"}, perRecord);
  }

  // The five values are TSEC = 1200, DELTP = 60, DELTU = 30, IT = 20 and TSTART = 100, the numbers
  // that ExpectSketchState looks for. All of them differ, so a swap of two fields shows up.
  std::string First =
      "  1.2000000000000D+03  6.0000000000000D+01  3.0000000000000D+01"
      "         20  1.0000000000000D+02\n";
  std::string Pressures;
  std::string Concentrations;
  std::string NodeArrays;
  std::string Sources;
  std::string SpecifiedPressures = "  1.0000000000000D+03  2.5000000000000D+03\n";
  std::string PressureInflow = "  3.5700000000000D-02  0.0000000000000D+00\n";
  // One flag for each specified pressure: 0 for the first and 2 for the second. Being different,
  // they also show whether the order is kept.
  std::string PressureStates = "          0          2\n";
  std::string PressureLabels = "                32745            684793024\n";
  std::string SpecifiedConcentrations = "  1.0000000000000D-02\n";
  std::string ConcentrationStates = "         -1\n";
  std::string ConcentrationLabels = "          -1805706016\n";
  // These lines follow the last array the reader needs. They may be left out or be malformed
  // without changing the result, which two of the layout cases check.
  std::string LabelLines = "          2\n'sea'\n'river'\n";

  // The counts must agree with the text of the parts, since the file itself does not say how long
  // its arrays are. A test that changes the length of an array has to change the matching count as
  // well.
  static TDatasetCounts Counts() {
    TDatasetCounts counts;
    counts.NN = 5;
    counts.NSOP = 4;
    counts.NSOU = 0;
    counts.NPBC = 2;
    counts.NUBC = 1;
    return counts;
  }

  std::string Text() const {
    std::string text;
    for (auto part : Parts) text += this->*part;
    return text;
  }
  // Leaves out everything after Last (everything, for null), so that the file ends there.
  void EndAfter(std::string TRestartSketch::*last) {
    // The flag is tested before it is updated, so the part named by last is itself kept and
    // clearing starts with the one after it. For null the flag is true from the start and each
    // part is cleared. Text given to a later part before this call is lost.
    bool after = last == nullptr;
    for (auto part : Parts) {
      if (after) (this->*part).clear();
      after = after || part == last;
    }
  }

  // The order here is the order in the file, used both by Text to write the parts and by EndAfter
  // to decide what comes later. A new part must be entered at its place, or it is neither written
  // nor cleared.
  static constexpr std::string TRestartSketch::*Parts[] = {&TRestartSketch::First,
                                                           &TRestartSketch::Pressures,
                                                           &TRestartSketch::Concentrations,
                                                           &TRestartSketch::NodeArrays,
                                                           &TRestartSketch::Sources,
                                                           &TRestartSketch::SpecifiedPressures,
                                                           &TRestartSketch::PressureInflow,
                                                           &TRestartSketch::PressureStates,
                                                           &TRestartSketch::PressureLabels,
                                                           &TRestartSketch::SpecifiedConcentrations,
                                                           &TRestartSketch::ConcentrationStates,
                                                           &TRestartSketch::ConcentrationLabels,
                                                           &TRestartSketch::LabelLines};
};

// The expected values are those of an unchanged sketch. Every case that ends here may change the
// layout of the file, but has to keep these numbers.
void ExpectSketchState(const TRestartState& state) {
  EXPECT_EQ(state.TSEC, 1200.0);
  EXPECT_EQ(state.DELTP, 60.0);
  EXPECT_EQ(state.DELTU, 30.0);
  EXPECT_EQ(state.IT, 20);
  EXPECT_EQ(state.TSTART, 100.0);
  EXPECT_EQ(state.PBC, (std::vector<double>{1000.0, 2500.0}));
  EXPECT_EQ(state.PressureStates, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(state.UBC, (std::vector<double>{0.01}));
  EXPECT_EQ(state.ConcentrationStates, (std::vector<int32_t>{-1}));
}

// Change edits a fresh sketch in place before its text is written. It may alter how the values are
// laid out, not the values that the reader returns.
struct TRestartCase {
  const char* Name;
  std::function<void(TRestartSketch&)> Change;
};
void PrintTo(const TRestartCase& c, std::ostream* out) { *out << c.Name; }

class RestartFiles : public ::testing::TestWithParam<TRestartCase> {};

TEST_P(RestartFiles, GiveTheFirstRecordAndTheSpecifiedValuesWithTheirStates) {
  TTempDir dir;
  TRestartSketch sketch;
  // The arrays are saved before Change runs, because the case with an inserted file replaces
  // NodeArrays by an @INSERT line that names this very file.
  dir.Write("node-arrays.txt", sketch.NodeArrays);
  GetParam().Change(sketch);
  const std::string path = dir.Write("restart.ics", sketch.Text());
  ExpectSketchState(ReadRestartFile(path, dir.Path().string(), TRestartSketch::Counts()));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RestartFiles,
    ::testing::Values(TRestartCase{"as the model writes it", [](TRestartSketch&) {}},
                      TRestartCase{"with three values a record",
                                   [](TRestartSketch& s) {
                                     // Five values now break as three and two. Concentrations is
                                     // left as it was, at four and one, so the same file mixes
                                     // both widths and the reader cannot rely on a fixed number of
                                     // values to a record.
                                     const TRestartSketch three(3);
                                     s.Pressures = three.Pressures;
                                     s.NodeArrays = three.NodeArrays;
                                     s.Sources = three.Sources;
                                     s.SpecifiedPressures = "1.0D3\n2.5D3\n";
                                     s.PressureStates = "0\n2\n";
                                   }},
                      TRestartCase{"with UNIFORM records as an initial-conditions file has them",
                                   [](TRestartSketch& s) {
                                     // After 'UNIFORM' one value stands for all NN nodes, so the
                                     // next record already belongs to the next array. Reading on
                                     // for five values would swallow the start of the
                                     // concentrations.
                                     s.Pressures = "'UNIFORM'\n9800.\n";
                                     s.Concentrations = "# concentration\n'UNIFORM'\n\n0.0357\n";
                                   }},
                      TRestartCase{"with comments, blank lines and an inserted file between arrays",
                                   [](TRestartSketch& s) {
                                     s.NodeArrays =
                                         "# the node arrays\n\n@INSERT 60 'node-arrays.txt'\n";
                                     s.SpecifiedPressures = "# PBC\n   \n" + s.SpecifiedPressures;
                                   }},
                      TRestartCase{"with repeat counts in the arrays only counted",
                                   [](TRestartSketch& s) {
                                     s.NodeArrays.clear();
                                     // Two zeros and three times 1.5 make the five values of one
                                     // node array, and the loop writes the seven arrays that have
                                     // to be there.
                                     for (int i = 0; i < 7; ++i) s.NodeArrays += "2*0. 3*1.5\n";
                                     // In "4*0,," the second comma adds a null value as the fifth
                                     // of the array. That is accepted because these arrays are
                                     // only counted; a null in UBC, whose values are returned, is
                                     // an error.
                                     s.Sources = "5*0\n4*0,,\n5*0.\n0\n0\n";
                                   }},
                      TRestartCase{"with values beyond an array's count on its last record",
                                   [](TRestartSketch& s) {
                                     // NPBC = 2 values are taken, and the rest of the record is
                                     // dropped without being judged, so the text and the 9.9D9 do
                                     // no harm. The next array starts on a new record. The 7 below
                                     // is no state flag either, but it stands beyond NUBC = 1.
                                     s.SpecifiedPressures = "1.0D3 2.5D3 'not read' 9.9D9\n";
                                     s.ConcentrationStates = "-1 7\n";
                                   }},
                      TRestartCase{"with labels no integer holds",
                                   [](TRestartSketch& s) {
                                     // 99999999999 is above 2147483647, the largest 32-bit
                                     // integer. The case passes only if the labels are passed over
                                     // without being converted to such a number.
                                     s.PressureLabels = "-1805706016 99999999999\n";
                                     s.ConcentrationLabels = "-99999999999\n";
                                   }},
                      TRestartCase{"without the label lines at the end",
                                   [](TRestartSketch& s) {
                                     s.EndAfter(&TRestartSketch::ConcentrationLabels);
                                   }},
                      TRestartCase{"with label lines that are no records",
                                   [](TRestartSketch& s) { s.LabelLines = "'unclosed\n/\n"; }}),
    [](const ::testing::TestParamInfo<TRestartCase>& info) {
      return SentenceName(info.param.Name);
    });

// Message holds the full text, line number included. A change to the sketch that adds or removes a
// line therefore shifts the expected numbers of the cases that fail after it.
struct TRestartErrorCase {
  const char* Name;
  std::function<void(TRestartSketch&)> Change;
  const char* Message;
};
void PrintTo(const TRestartErrorCase& c, std::ostream* out) { *out << c.Name; }

class RestartFileErrors : public ::testing::TestWithParam<TRestartErrorCase> {};

TEST_P(RestartFileErrors, TellWhatToFix) {
  TTempDir dir;
  TRestartSketch sketch;
  GetParam().Change(sketch);
  const std::string path = dir.Write("restart.ics", sketch.Text());
  EXPECT_EQ(ErrorOf([&] { ReadRestartFile(path, {}, TRestartSketch::Counts()); }), GetParam().Message);
}

// Lines of the sketch: 1 the first record, 2 and 5 'NONUNIFORM', 8 to 21 the node arrays,
// 22 to 29 the sources, 30 to 33 the specified pressures, 34 to 36 the concentrations.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RestartFileErrors,
    ::testing::Values(
        TRestartErrorCase{
            "a state flag of 3", [](TRestartSketch& s) { s.PressureStates = "0 3\n"; },
            "restart.ics, line 32: the specified pressures' state flags: value 2 of NPBC = 2 is "
            "'3', not a state flag: -1 (set by the user's own code), 0 or 1 (active), 2 "
            "(inactive)"},
        TRestartErrorCase{
            "a real where a state flag stands",
            [](TRestartSketch& s) { s.ConcentrationStates = "1.0\n"; },
            "restart.ics, line 35: the specified concentrations' state flags: value 1 of NUBC = 1 "
            "is '1.0', not a state flag: -1 (set by the user's own code), 0 or 1 (active), 2 "
            "(inactive)"},
        TRestartErrorCase{"a word where PBC stands",
                          [](TRestartSketch& s) { s.SpecifiedPressures = "1.0D3 'high'\n"; },
                          "restart.ics, line 30: the specified pressures (PBC): value 2 of NPBC = "
                          "2 is 'high', not a number"},
        TRestartErrorCase{"a null UBC",
                          [](TRestartSketch& s) { s.SpecifiedConcentrations = ", 1.0\n"; },
                          "restart.ics, line 34: the specified concentrations (UBC): value 1 of "
                          "NUBC = 1 is a null value"},
        TRestartErrorCase{"a real where IT stands",
                          [](TRestartSketch& s) { s.First = "1200. 60. 30. 20.5 100.\n"; },
                          "restart.ics, line 1: the first record (TSEC DELTP DELTU IT TSTART): "
                          "IT = '20.5' is not an integer"},
        TRestartErrorCase{"a first record without TSTART",
                          [](TRestartSketch& s) { s.First = "1200. 60. 30. 20\n"; },
                          "restart.ics, line 1: the first record (TSEC DELTP DELTU IT TSTART): "
                          "TSTART is missing"},
        TRestartErrorCase{"an empty file", [](TRestartSketch& s) { s.EndAfter(nullptr); },
                          "restart.ics, line 1: the first record (TSEC DELTP DELTU IT TSTART): "
                          "the file ends before this record"},
        TRestartErrorCase{
            "neither NONUNIFORM nor UNIFORM",
            [](TRestartSketch& s) { s.Concentrations = "'NODEWISE'\n" + Records(Marked(2, 5)); },
            "restart.ics, line 5: the concentrations: 'NODEWISE' stands where 'NONUNIFORM' (or "
            "'UNIFORM') should stand"},
        TRestartErrorCase{"UNIFORM without its value",
                          [](TRestartSketch& s) {
                            s.EndAfter(&TRestartSketch::Pressures);
                            s.Pressures = "'UNIFORM'\n";
                          },
                          "restart.ics, line 2: the pressures: the file ends before the value "
                          "after 'UNIFORM'"},
        TRestartErrorCase{"a file that ends inside a node array",
                          [](TRestartSketch& s) {
                            s.EndAfter(&TRestartSketch::NodeArrays);
                            s.NodeArrays = Records(Marked(3, 5)) + Records(Marked(4, 4));
                          },
                          "restart.ics, line 10: the earlier concentrations: the file ends inside "
                          "the list, before value 5 of NN = 5"},
        TRestartErrorCase{"a slash that cuts a source array short",
                          [](TRestartSketch& s) { s.Sources = "11 12 13 / 14\n" + s.Sources; },
                          "restart.ics, line 22: the first fluid-source array: a '/' ends the "
                          "list before value 4 of NSOP + 1 = 5"},
        TRestartErrorCase{"a file that ends before the specified pressures",
                          [](TRestartSketch& s) { s.EndAfter(&TRestartSketch::Sources); },
                          "restart.ics, line 29: the specified pressures (PBC): the file ends "
                          "before this array of NPBC = 2 values"},
        TRestartErrorCase{
            "a file that ends before the last labels",
            [](TRestartSketch& s) { s.EndAfter(&TRestartSketch::ConcentrationStates); },
            "restart.ics, line 35: the specified concentrations' labels: the file "
            "ends before this array of NUBC = 1 value"}),
    [](const ::testing::TestParamInfo<TRestartErrorCase>& info) {
      return SentenceName(info.param.Name);
    });

TEST(RestartFile, WithoutSpecifiedValuesHasEmptyArrays) {
  TTempDir dir;
  TRestartSketch sketch;
  // The model writes an array of no values as an empty record.
  sketch.SpecifiedPressures = sketch.PressureInflow = sketch.PressureStates =
      sketch.PressureLabels = "\n";
  // The seven arrays without values are thus seven blank lines, four for the pressures and three
  // for the concentrations. Elsewhere blank lines between arrays are skipped; here the counts of 0
  // below tell the reader that no value is to be expected.
  sketch.SpecifiedConcentrations = sketch.ConcentrationStates = sketch.ConcentrationLabels = "\n";
  sketch.LabelLines = "0\n";
  TDatasetCounts counts = TRestartSketch::Counts();
  counts.NPBC = 0;
  counts.NUBC = 0;
  const TRestartState state = ReadRestartFile(dir.Write("restart.ics", sketch.Text()), {}, counts);
  EXPECT_EQ(state.IT, 20);
  EXPECT_TRUE(state.PBC.empty());
  EXPECT_TRUE(state.PressureStates.empty());
  EXPECT_TRUE(state.UBC.empty());
  EXPECT_TRUE(state.ConcentrationStates.empty());
}

TEST(RestartFile, OfAMillionNodesInRepeatCountsReads) {
  TTempDir dir;
  TRestartSketch sketch;
  // Each array of a million values is written as one short record: 1000000 times 9800 here, then
  // 999999 zeros and a single 1. The repeat counts must add up to NN, or the reader would run into
  // the next array.
  sketch.Pressures = "'NONUNIFORM'\n1000000*9800.\n";
  sketch.Concentrations = "'NONUNIFORM'\n999999*0. 1.\n";
  sketch.NodeArrays.clear();
  for (int i = 0; i < 7; ++i) sketch.NodeArrays += "500000*0. 500000*1.\n";
  // The first two arrays have NSOP + 1 = 5 values, but the third has NN, here a million. This is
  // where the two lengths differ, so a reader that took five values for the third would be found
  // out.
  sketch.Sources = "5*0\n5*0\n1000000*0.\n0\n0\n";
  TDatasetCounts counts = TRestartSketch::Counts();
  counts.NN = 1'000'000;
  // The specified values stand after ten arrays of a million values each, and they come out right
  // only if none of the counts went astray on the way.
  ExpectSketchState(ReadRestartFile(dir.Write("restart.ics", sketch.Text()), {}, counts));
}

// The shape of a file the model wrote at step 5 of a run of 12 nodes (NSOP = NSOU = 0,
// NPBC = 4, NUBC = 2): 46 lines, seven node arrays of three lines each after the
// concentrations, labels holding whatever the model's memory held.
TEST(RestartFile, OfTheShapeTheModelWritesGivesItsSpecifiedValues) {
  TModelRestartFile model;
  model.TSEC = 500.0;
  model.DELTP = 100.0;
  model.DELTU = 100.0;
  model.IT = 5;
  model.TSTART = 0.0;
  model.NN = 12;
  model.PBC = {5000.0, 9800.0, 7000.0, 0.0};
  model.PressureStates = {1, 0, 2, -1};
  model.UBC = {0.9, 0.0357};
  model.ConcentrationStates = {1, 2};
  const std::string text = model.Text();
  // The shape of the built text is checked before the reader is judged by it. ASSERT stops the
  // test here, and the text is printed so that the odd line can be found.
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 46) << text;

  TTempDir dir;
  TDatasetCounts counts;
  counts.NN = 12;
  counts.NPBC = 4;
  counts.NUBC = 2;
  const TRestartState state = ReadRestartFile(dir.Write("restart5.ics", text), {}, counts);
  EXPECT_EQ(state.TSEC, 500.0);
  EXPECT_EQ(state.IT, 5);
  // The expected arrays are the model's own fields, not numbers typed again. The values must come
  // through writing and reading unchanged to the last bit, 0.0357 among them.
  EXPECT_EQ(state.PBC, model.PBC);
  EXPECT_EQ(state.PressureStates, model.PressureStates);
  EXPECT_EQ(state.UBC, model.UBC);
  EXPECT_EQ(state.ConcentrationStates, model.ConcentrationStates);
}

// The restart file of the real warm run, read with the counts of its input file: the values
// the cold run held at its step 6, node 60's concentration inactive since its step 4.
TEST(RestartFile, OfTheRealWarmRunGivesTheColdRunsLastValues) {
  const std::filesystem::path runs = RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs are not beside the project";
  const std::filesystem::path warm = runs / "restart" / "warm";
  // The input file of the warm run supplies the counts, as the restart file does not state them.
  // ReadRunControl has to give the right NPBC and NUBC, or the arrays below would be cut at the
  // wrong places.
  const TRunControl control = ReadRunControl((warm / "e2-warm-from-6.inp").string());
  const TRestartState state = ReadRestartFile((warm / "restart6.ics").string(), {}, control.Counts);
  // The numbers fit together: from TSTART = 86400.12346 to TSEC = 87120.12346 are 720 seconds,
  // which is IT = 6 steps of DELTP = 120.
  EXPECT_EQ(state.TSEC, 87120.12346);
  EXPECT_EQ(state.DELTP, 120.0);
  EXPECT_EQ(state.IT, 6);
  EXPECT_EQ(state.TSTART, 86400.12346);
  EXPECT_EQ(state.PBC, (std::vector<double>{3013.4706, 4520.2059, 5022.4510, 8035.9216,
                                            9040.4118, 11049.3922}));
  EXPECT_EQ(state.PressureStates, (std::vector<int32_t>{1, 1, 0, 1, 0, 0}));
  EXPECT_EQ(state.UBC, (std::vector<double>{0.0357, 0.0357, 0.03, 0.0357}));
  EXPECT_EQ(state.ConcentrationStates, (std::vector<int32_t>{0, 0, 1, 2}));
}

TEST(RestartFile, RefusesNegativeCountsOfTheInputFile) {
  TTempDir dir;
  const std::string path = dir.Write("restart.ics", TRestartSketch().Text());
  TDatasetCounts counts = TRestartSketch::Counts();
  // The file itself is well formed, so only the count can cause the error. The message names the
  // count and Dataset 3 and gives no line of the restart file, since the fault lies in the input
  // file.
  counts.NPBC = -2;
  EXPECT_EQ(ErrorOf([&] { ReadRestartFile(path, {}, counts); }),
            "restart.ics: the restart cannot be read for an input file whose Dataset 3 says "
            "NPBC = -2");
}

TEST(RestartFile, ThatCannotBeOpenedSaysWhy) {
  TTempDir dir;
  EXPECT_EQ(ErrorOf([&] {
              ReadRestartFile((dir.Path() / "gone.ics").string(), {}, TRestartSketch::Counts());
            }),
            "gone.ics: the file cannot be opened (No such file or directory)");
}

}  // namespace
}  // namespace zelvane::reader
