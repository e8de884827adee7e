// zelvane-check on runs with file lists: the real runs end to end, the options that choose the
// file list, and a model run that ended on an error.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "node_file_text.h"
#include "program_run.h"
#include "reader_input_sketch.h"
#include "test_files.h"

namespace zelvane {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using nlohmann::json;
using testing::RunProgram;
using testing::TProgramRun;

// The working directory is the system's temporary folder, not the folder of the run. The program
// therefore has to find the file list and node file from the input's own path, and a bare name
// among the arguments would be looked up in the temporary folder.
TProgramRun Check(const std::vector<std::string>& arguments) {
  return RunProgram(ZELVANE_CHECK_PROGRAM, arguments, fs::temp_directory_path());
}

using testing::RealRun;

// An extreme as --json shows it, against what the run's files say by hand.
void ExpectExtreme(const json& shown, int node, int step, double specified, double calculated) {
  // The checks are EXPECT, so a wrong extreme shows all its differing fields at once, and each
  // failure prints the whole JSON object.
  EXPECT_EQ(shown["node"], node) << shown.dump();
  EXPECT_EQ(shown["time_step"], step) << shown.dump();
  // Compared without tolerance: the number read from the file must survive printing and parsing
  // unchanged, so the JSON has to carry enough digits to give back the same double.
  EXPECT_EQ(shown["specified"].get<double>(), specified) << shown.dump();
  EXPECT_EQ(shown["calculated"].get<double>(), calculated) << shown.dump();
  // The difference is taken relative to the mean of the two values, not to the specified one, so a
  // specified 0 still gives a finite result. For 1004.4902 against 2002.684 it is 998.1938 /
  // 1503.5871, about 0.664.
  const double expected = std::abs((specified - calculated) / ((specified + calculated) / 2));
  // The tolerance scales with the expected difference and leaves room for a few rounding errors of
  // a double. Where both values are equal it shrinks to 0, and the program must then report
  // exactly 0.
  EXPECT_NEAR(shown["relative_difference"].get<double>(), expected, expected * 1e-15);
}

// Steps 1, 5, 10 and 15 against the values in force: the sea level changes at step 3, which
// the node file does not print, and again at step 10.
TEST(CheckCommandRealRuns, ChangingSeaLevelIsComparedAgainstTheValuesInForce) {
  const fs::path run = RealRun("changing-sea-level");
  // RealRun gives an empty path when the runs are absent, and the skip returns from the test
  // before any path is built on it.
  if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  const TProgramRun checked = Check({"--json", (run / "bcs-step-list.inp").string()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  const json object = json::parse(checked.Out);
  EXPECT_EQ(object["file_list"], (run / "HALVO.FIL").string());
  EXPECT_EQ(object["boundary_files"], json::array({(run / "bcs-step-list.bcs").string()}));
  EXPECT_EQ(object["node_file"], (run / "bcs-step-list.nod").string());
  // The extra parentheses keep the commas inside the braces from being taken as further macro
  // arguments. Pairs that start with a string make the json value an object, not an array.
  EXPECT_EQ(object["not_checkable"], (json{{"pressure", 0}, {"concentration", 0}}));
  EXPECT_EQ(object["model_run_failed"], false);
  // 10.3844 over the mean 1999.298 is about 0.0052. Had the change at step 10 been missed, the
  // specified value here would be another one.
  ExpectExtreme(object["MaxPres"], 41, 10, 2004.4902, 1994.1058);
  ExpectExtreme(object["MinPres"], 44, 1, 8538.1667, 8537.9732);
  ExpectExtreme(object["MaxConc"], 20, 1, 0.0357, 0.030001993);
  ExpectExtreme(object["MinConc"], 45, 1, 0.0357, 0.035579791);

  // Against the input file's values alone, node 41 at step 5 is off by two thirds.
  const json inputOnly = json::parse(
      Check({"--json", "--input-values-only", (run / "bcs-step-list.inp").string()}).Out);
  // Null means that no list was followed. The key itself must be present, because operator[] on a
  // const json object requires an existing key.
  EXPECT_EQ(inputOnly["file_list"], nullptr);
  EXPECT_EQ(inputOnly["boundary_files"], json::array());
  ExpectExtreme(inputOnly["MaxPres"], 41, 5, 1004.4902, 2002.684);
}

// Steady flow: the step-0 block holds the one pressure solution, solved with step 0's values
// (node 1 at 5000 from the time-dependent file); its concentrations are initial conditions.
TEST(CheckCommandRealRuns, SteadyFlowComparesStepZeroPressuresAndLaterConcentrations) {
  const fs::path run = RealRun("steady-flow");
  if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  const TProgramRun checked = Check({"--json", (run / "test.inp").string()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  const json object = json::parse(checked.Out);
  EXPECT_EQ(object["file_list"], (run / "HALVO.FIL").string());
  // Node 11 is specified 0 and calculated 3e-12: a relative difference of 2, first at step 0.
  ExpectExtreme(object["MaxPres"], 11, 0, 0.0, 2.9996564e-12);
  // Specified and calculated are equal, so the expected difference and its tolerance are both 0.
  ExpectExtreme(object["MinPres"], 1, 0, 5000.0, 5000.0);
  // Node 5 is 0.9 from step 2 and 0.2 from step 4, and the model met both exactly.
  ExpectExtreme(object["MaxConc"], 5, 1, 0.5, 0.5);
  // The same node and step stand for the largest and the smallest difference, because all
  // concentrations compared differ by 0. Among equal differences the earliest step is expected,
  // hence step 1 and not step 2 or 4.
  ExpectExtreme(object["MinConc"], 5, 1, 0.5, 0.5);
}

// The cold run whose restart file the warm run starts from: node 61's pressure changes at
// step 2, node 64's at step 4 (with node 60's concentration made inactive), node 62's and node
// 54's at step 6.
TEST(CheckCommandRealRuns, TheColdRunIsComparedAgainstItsLaterBlocks) {
  const fs::path run = RealRun("restart/cold");
  if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  const TProgramRun checked = Check({"--json", (run / "e1-cold-6-steps.inp").string()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  const json object = json::parse(checked.Out);
  ExpectExtreme(object["MaxPres"], 61, 2, 3013.4706, 3002.2651);
  // Max and Min rank relative differences, not pressures. This node's 7031 is above the 3013 of
  // MaxPres, but its difference is only about 4.4e-6 against about 3.7e-3 there.
  ExpectExtreme(object["MinPres"], 64, 1, 7031.4314, 7031.462);
  ExpectExtreme(object["MaxConc"], 42, 1, 0.0357, 0.03373227);
  ExpectExtreme(object["MinConc"], 60, 2, 0.0357, 0.035738699);
}

// The warm start from the cold run's step 6. Steps 6 and 7 hold the restart file's values
// (node 54 at 0.03, node 60 inactive), whatever the input file's lists and the skipped blocks
// say; at step 8 the ABSOLUTE list sets node 63 to 7533.6765 and node 48 to 0.025, the
// ELAPSED list node 66 to 16071.8432 and node 42 to 0.005; by step 12 node 61 is back at
// 2008.9804, nodes 65 and 48 are inactive, node 60 holds 0.032 and node 42 0.02.
TEST(CheckCommandRealRuns, AWarmStartIsComparedAgainstTheRestartFileAndTheLaterBlocks) {
  const fs::path run = RealRun("restart/warm");
  if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  const TProgramRun checked = Check({"--json", "--steps", (run / "e2-warm-from-6.inp").string()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  const json object = json::parse(checked.Out);
  // Arrays compare element by element, so the three files must also be reported in this order.
  EXPECT_EQ(object["boundary_files"], json::array({(run / "e2-warm-from-6.bcs").string(),
                                                   (run / "e2-warm-from-6-abs.bcs").string(),
                                                   (run / "e2-warm-from-6-ela.bcs").string()}));
  EXPECT_EQ(object["not_checkable"], (json{{"pressure", 0}, {"concentration", 0}}));
  // The extremes of the whole run are the extremes over its steps: about 0.00303 here at step 8,
  // against about 0.00248 for the MaxPres of step 7 and of step 12 below.
  ExpectExtreme(object["MaxPres"], 65, 8, 9040.4118, 9067.8418);
  // A close call between two steps at the same node: about 1.707e-4 at step 6 against 1.727e-4 at
  // step 7, so the earlier step holds the minimum.
  ExpectExtreme(object["MinPres"], 66, 6, 11049.3922, 11051.278);
  ExpectExtreme(object["MaxConc"], 42, 8, 0.005, 0.0065697637);
  ExpectExtreme(object["MinConc"], 48, 8, 0.025, 0.024985522);

  const json& steps = object["steps"];
  // ASSERT, because the fixed indexes below are not range-checked on a const json. The four
  // entries are the printed steps 6, 7, 8 and 12, which puts step 12 at index 3.
  ASSERT_EQ(steps.size(), 4u) << steps.dump();
  EXPECT_EQ(steps[0]["time_step"], 6);
  const json& step7 = steps[1];
  EXPECT_EQ(step7["time_step"], 7);
  ExpectExtreme(step7["MaxPres"], 63, 7, 5022.451, 5034.9283);
  ExpectExtreme(step7["MinPres"], 66, 7, 11049.3922, 11051.301);
  ExpectExtreme(step7["MaxConc"], 54, 7, 0.03, 0.029527644);
  ExpectExtreme(step7["MinConc"], 48, 7, 0.0357, 0.035244028);
  const json& step12 = steps[3];
  EXPECT_EQ(step12["time_step"], 12);
  ExpectExtreme(step12["MaxPres"], 61, 12, 2008.9804, 2013.9653);
  ExpectExtreme(step12["MinPres"], 62, 12, 4520.2059, 4524.239);
  ExpectExtreme(step12["MaxConc"], 60, 12, 0.032, 0.032934595);
  ExpectExtreme(step12["MinConc"], 54, 12, 0.03, 0.030217487);
}

// The list is the sole argument, so the names of the input file and the node file can come from
// nowhere else. The caption shows both as bare names, while the lines below it give full paths.
TEST(CheckCommandRealRuns, AFileListAsInputChecksTheRunItNames) {
  const fs::path run = RealRun("changing-sea-level");
  if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  const TProgramRun checked = Check({(run / "HALVO.FIL").string()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  EXPECT_THAT(checked.Out, ::testing::StartsWith(
                               "Zelvane bcs-step-list.inp bcs-step-list.nod\n"
                               "File list: " + (run / "HALVO.FIL").string() + "\n"
                               "Time-dependent boundary file: " +
                               (run / "bcs-step-list.bcs").string() + "\n"));
  EXPECT_THAT(checked.Out, HasSubstr("Time Step"));
}

// The same run with one time in the node file's table changed, as a node file of another
// run with the same mesh would have it.
TEST(CheckCommandRealRuns, ANodeFileWhoseTableHasOtherTimesIsAnotherRuns) {
  const fs::path run = RealRun("changing-sea-level");
  if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  testing::TTempDir dir;
  // The whole folder is copied so that the file list still lies beside the input, and the real run
  // stays untouched. copy_file takes regular files only: a subfolder in the run would end the test
  // with an exception.
  for (const fs::directory_entry& file : fs::directory_iterator(run))
    fs::copy_file(file.path(), dir.Path() / file.path().filename());
  const fs::path nod = dir.Path() / "bcs-step-list.nod";
  // Binary mode on reading and writing keeps the line ends as they are, so the changed row is the
  // one difference from the real file.
  std::ifstream in(nod, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The same path is written again below, so the reading stream lets go of it first.
  in.close();
  const std::string row = "##              10     6.000000E+02";
  // The spacing of the row must match the file exactly. ASSERT stops here if it does not, since
  // replace would throw on a position of npos.
  ASSERT_NE(text.find(row), std::string::npos);
  text.replace(text.find(row), row.size(), "##              10     6.100000E+02");
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // program opens the file.
  std::ofstream(nod, std::ios::binary) << text;

  const TProgramRun checked = Check({(dir.Path() / "bcs-step-list.inp").string()});
  EXPECT_EQ(checked.Status, 1);
  // The node file's time is quoted as the file writes it, the input file's as a plain number. Both
  // are in seconds, and step 10 is the row changed above from 600 to 610.
  EXPECT_EQ(checked.Err,
            "The node file's time step 10 is at 6.100000E+02 s, the input file's at 600 s: the "
            "node file belongs to another run, or the input file changed after the run.\n"
            "the node file " + nod.string() + "\n");
}

TEST(CheckCommandRealRuns, ANodeFileWithAnotherTitleIsCheckedWithANote) {
  const fs::path run = RealRun("henry");
  if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  testing::TTempDir dir;
  // The input file is copied unchanged and the node file gets a new first line, so the title is
  // the one thing that can set the two apart.
  fs::copy_file(run / "henry.inp", dir.Path() / "henry.inp");
  std::ifstream in(run / "henry.nod", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Replaces the text up to the first line end, which itself stays. The leading ## belongs to the
  // node file's format and is not part of the title quoted in the note.
  text.replace(0, text.find('\n'), "## Henry problem: another variant");
  std::ofstream(dir.Path() / "henry.nod", std::ios::binary) << text;

  const TProgramRun checked = Check({"--json", (dir.Path() / "henry.inp").string()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  EXPECT_EQ(json::parse(checked.Out)["notes"][0],
            (json{{"kind", "title_differs"},
                  {"text", "the node file's title 'Henry problem: another variant' is not the "
                           "input file's 'Henry problem: seawater intrusion': the node file may "
                           "belong to another run"}}));
}

// Whole runs the model finished: no verdict about cut files, nothing compared or another run.
TEST(CheckCommandRealRuns, EveryRealRunAndExampleChecksWithoutAWarning) {
  const fs::path runs = testing::RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  const fs::path examples = ZELVANE_EXAMPLES_DIR;
  for (const fs::path& input :
       {runs / "henry" / "henry.inp", runs / "changing-sea-level" / "bcs-step-list.inp",
        runs / "steady-flow" / "test.inp", runs / "restart" / "cold" / "e1-cold-6-steps.inp",
        runs / "restart" / "warm" / "e2-warm-from-6.inp", examples / "coastal-2d" / "coastal.inp",
        examples / "cooling-3d" / "cooling.inp"}) {
    const TProgramRun checked = Check({"--json", input.string()});
    EXPECT_EQ(checked.Status, 0) << input;
    // Warnings go to the error stream, so an empty one rules them out. The two flags below then
    // name the particular verdicts that a finished run must not get.
    EXPECT_EQ(checked.Err, "") << input;
    const json object = json::parse(checked.Out);
    EXPECT_EQ(object["node_file_cut_short"], false) << input;
    EXPECT_EQ(object["nothing_compared"], false) << input;
    // Notes of other kinds are allowed; just the one that suspects another run is refused.
    for (const json& note : object["notes"])
      EXPECT_NE(note["kind"], "title_differs") << input << ": " << note["text"];
  }
}

TEST(CheckCommandRealRuns, HenryHasNoFileListAndIsCheckedAsBefore) {
  const fs::path run = RealRun("henry");
  if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  const TProgramRun checked = Check({"--json", (run / "henry.inp").string()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  const json object = json::parse(checked.Out);
  EXPECT_EQ(object["file_list"], nullptr);
  // With no list to follow, leaving the lists aside must change nothing. The extremes are compared
  // as whole objects, with node, step and values, but the notes are not.
  const json inputOnly =
      json::parse(Check({"--json", "--input-values-only", (run / "henry.inp").string()}).Out);
  for (const char* extreme : {"MaxPres", "MinPres", "MaxConc", "MinConc"})
    EXPECT_EQ(object[extreme], inputOnly[extreme]) << extreme;
}

// A small run of the reader's example input in a folder of its own.
class CheckCommandRunFiles : public ::testing::Test {
 protected:
  // Returns the path of the written file, which the tests hand to the program. The file list and
  // node file they write beside it are found from there.
  std::string Input() { return dir_.Write("model.inp", testing::TInputSketch().Text()); }
  // Six nodes, time step 1 complete.
  std::string Nodes(const std::string& name, const std::string& tail = {}) {
    // The tail goes directly after the last node line of step 1, so a test can add a closing
    // banner or the start of a further step without spoiling the complete one.
    std::string text = testing::Head2D + testing::Step("1");
    for (int node = 1; node <= 6; ++node) text += testing::Line2D("1.0E+00", "1.0E+00");
    return dir_.Write(name, text + tail);
  }
  // GoogleTest builds a new fixture object for each test, so lists and node files written by one
  // test are not seen by another.
  testing::TTempDir dir_;
};

TEST_F(CheckCommandRunFiles, TheNodeFileOfTheFileListIsTheDefault) {
  const std::string input = Input();
  // No model.nod is written, so the list is the one way to this node file.
  const std::string nodes = Nodes("elsewhere.nod");
  // The list has no BCS line, so the program reports it as followed but with an empty array of
  // boundary files.
  dir_.Write("HALVO.FIL", "INP 50 'model.inp'\nNOD 30 'elsewhere.nod'\n");
  const TProgramRun checked = Check({"--json", input});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  const json object = json::parse(checked.Out);
  EXPECT_EQ(object["node_file"], nodes);
  EXPECT_EQ(object["file_list"], (dir_.Path() / "HALVO.FIL").string());
  EXPECT_EQ(object["boundary_files"], json::array());
}

TEST_F(CheckCommandRunFiles, ANodeFileNamedInAnotherLetterCaseIsTheDefaultWhenAlone) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows file names are the same in any letter case";
#endif
  // The default name keeps the input's stem and adds a lower-case .nod, here MODEL.nod. That file
  // does not exist, so the single file differing from it in letter case is taken.
  const std::string input = dir_.Write("MODEL.INP", testing::TInputSketch().Text());
  const std::string nodes = Nodes("MODEL.NOD");
  const TProgramRun checked = Check({input});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  EXPECT_THAT(checked.Out, ::testing::StartsWith("Zelvane MODEL.INP MODEL.NOD\n"));

  // With two of them, none is guessed: the proposed name is the one missing.
  Nodes("Model.Nod");
  // The JSON object is printed although the check fails, and names the node file that was looked
  // for.
  const TProgramRun ambiguous = Check({"--json", input});
  EXPECT_EQ(ambiguous.Status, 1);
  EXPECT_EQ(json::parse(ambiguous.Out)["node_file"], (dir_.Path() / "MODEL.nod").string());
}

TEST_F(CheckCommandRunFiles, SeveralListsNamingTheInputAskForFileList) {
  const std::string input = Input();
  Nodes("model.nod");
  dir_.Write("one.fil", "INP 50 'model.inp'\n");
  dir_.Write("two.FIL", "INP 50 'model.inp'\n");
  // This list names another input, so it must not appear among the candidates in the message. The
  // extension counts in either letter case, as two.FIL does appear.
  dir_.Write("other.fil", "INP 50 'other.inp'\n");
  const TProgramRun ambiguous = Check({input});
  EXPECT_EQ(ambiguous.Status, 1);
  EXPECT_EQ(ambiguous.Err,
            "Several file lists name model.inp (one.fil, two.FIL) and none is named after the "
            "model (HALVO.FIL): say which one to use with --file-list.\n");

  const TProgramRun chosen = Check({"--json", "--file-list", (dir_.Path() / "two.FIL").string(), input});
  ASSERT_EQ(chosen.Status, 0) << chosen.Err;
  EXPECT_EQ(json::parse(chosen.Out)["file_list"], (dir_.Path() / "two.FIL").string());

  // The list named after the model is the model's own.
  dir_.Write("halvo.fil", "INP 50 'model.inp'\n");
  // Three lists now name the input and no option chooses between them. The name halvo.fil decides,
  // in lower case too.
  const TProgramRun own = Check({"--json", input});
  ASSERT_EQ(own.Status, 0) << own.Err;
  EXPECT_EQ(json::parse(own.Out)["file_list"], (dir_.Path() / "halvo.fil").string());
}

TEST_F(CheckCommandRunFiles, AListForAnotherInputFileIsRefusedWhenGiven) {
  const std::string input = Input();
  Nodes("model.nod");
  const std::string other = dir_.Write("other.fil", "INP 50 'other.inp'\n");
  // A list given by hand is held to its INP line: it is neither used for the wrong input nor
  // silently dropped in favour of the input's own values.
  const TProgramRun checked = Check({"--file-list", other, input});
  EXPECT_EQ(checked.Status, 1);
  EXPECT_EQ(checked.Err,
            "other.fil, line 1: the file list is for the input file 'other.inp', not for "
            "model.inp.\n");
}

TEST_F(CheckCommandRunFiles, AModelRunThatEndedOnAnErrorIsCheckedAndSaidSo) {
  const std::string input = Input();
  Nodes("model.nod", "## +-----------------------------------------------+\n"
                     "## |   ********   RUN TERMINATED DUE TO ERROR   *********   |\n"
                     "## +-----------------------------------------------+\n");
  const TProgramRun checked = Check({"--json", input});
  // Status 4 marks a check that compared what it could of an incomplete run. In these tests 1 is a
  // check that could not be made, 2 refused arguments, 3 an input file that could not be read and
  // 5 a check with nothing to compare.
  EXPECT_EQ(checked.Status, 4);
  const json object = json::parse(checked.Out);
  EXPECT_EQ(object["model_run_failed"], true);
  EXPECT_EQ(object["compared"]["pressure"], true);
  EXPECT_EQ(object["MaxPres"]["time_step"], 1);
  EXPECT_EQ(checked.Err,
            "Warning: the model's run ended in an error (RUN TERMINATED DUE TO ERROR in the node "
            "file) after printing time step 1; only the steps it printed were compared\n");

  // A run that fails outright is graver than one whose model run failed.
  const TProgramRun both = Check({input, (dir_.Path() / "absent.inp").string()});
  // The first input alone would give 4 and the absent one gives 3. The failure decides the status
  // of the whole call, although its number is the lower one.
  EXPECT_EQ(both.Status, 3);
  const TProgramRun withFailure =
      Check({input, "--node", (dir_.Path() / "absent.nod").string()});
  // The option leads away from the model.nod that holds the error banner, so the missing node file
  // decides and not the model's failure.
  EXPECT_EQ(withFailure.Status, 1);
}

TEST_F(CheckCommandRunFiles, NothingComparedIsNoSuccessAndHasNoExtremes) {
  const std::string input = Input();
  // Written directly, since Nodes would add a complete step 1. The file has its heading and no
  // time step.
  dir_.Write("model.nod", testing::Head2D);
  const TProgramRun checked = Check({"--json", input});
  EXPECT_EQ(checked.Status, 5);
  EXPECT_EQ(checked.Err, "Warning: nothing was compared: the node file holds no time step\n");
  const json object = json::parse(checked.Out);
  for (const char* extreme : {"MaxPres", "MinPres", "MaxConc", "MinConc"})
    EXPECT_EQ(object[extreme], nullptr) << extreme;
  EXPECT_EQ(object["nothing_compared"], true);
  // The last note is taken because others may come before it.
  EXPECT_EQ(object["notes"].back(),
            (json{{"kind", "nothing_compared"},
                  {"text", "nothing was compared: the node file holds no time step"}}));
  // The sketch's concentration entry (node 1) is set by the user's own code.
  EXPECT_EQ(object["not_checkable"], (json{{"pressure", 0}, {"concentration", 1}}));
}

TEST_F(CheckCommandRunFiles, FilesLeftAsideAreNamedBelowTheTable) {
  const std::string input = Input();
  Nodes("model.nod");
  // Empty on purpose: its presence in the folder is what brings the note. No list leads to it, so
  // the check still succeeds.
  dir_.Write("tide.bcs", "");
  const TProgramRun beside = Check({input});
  ASSERT_EQ(beside.Status, 0) << beside.Err;
  EXPECT_THAT(beside.Out, HasSubstr("Matching Digits"));
  // The search starts at the table's last heading, so a note printed above the table would not
  // pass.
  EXPECT_THAT(beside.Out.substr(beside.Out.find("Matching Digits")),
              HasSubstr("\nthe folder holds tide.bcs, but no file list names this input file: "
                        "compared against the input file's values alone\n"));

  dir_.Write("HALVO.FIL", "INP 50 'model.inp'\n");
  // The list does name the input this time, so the note gives the option as the reason it was not
  // followed, not a missing list.
  const TProgramRun ignored = Check({"--json", "--input-values-only", input});
  ASSERT_EQ(ignored.Status, 0) << ignored.Err;
  EXPECT_EQ(json::parse(ignored.Out)["notes"][0],
            (json{{"kind", "files_not_followed"},
                  {"text", "the file list " + (dir_.Path() / "HALVO.FIL").string() +
                               " was not followed, as asked: compared against the input file's "
                               "values alone"}}));
}

TEST_F(CheckCommandRunFiles, AListThatComparedNothingShowsDashesNotAPerfectMatch) {
  const std::string input = Input();
  Nodes("model.nod");
  const TProgramRun checked = Check({input});
  // The pressures were compared, so this is a success and not the status 5 of a run where nothing
  // was.
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  // The sketch's only concentration entry is set by the user's own code.
  const std::size_t row = checked.Out.find("Max Relative Concentration/Temperature Difference");
  ASSERT_NE(row, std::string::npos) << checked.Out;
  // Cuts out the one row, from its label to the line end, so that cells of other rows cannot slip
  // in.
  const std::string line = checked.Out.substr(row, checked.Out.find('\n', row) - row);
  // 10 is the length of "Difference", the last word of the label; what remains are the cells.
  std::istringstream cells(line.substr(line.find("Difference") + 10));
  std::vector<std::string> texts{std::istream_iterator<std::string>(cells), {}};
  // Splitting at white space must give exactly eight dashes: a number in any column, or a missing
  // cell, fails.
  EXPECT_EQ(texts, std::vector<std::string>(8, "-")) << line;
  EXPECT_THAT(checked.Out, HasSubstr("\nno concentration/temperature value was compared\n"));
}

TEST_F(CheckCommandRunFiles, ACutShortNodeFileIsCheckedUpToItsLastCompleteStep) {
  const std::string input = Input();
  // Step 2 gets one whole node line and then a second one that breaks off inside a number, with no
  // line end. With one of six nodes complete, the step is dropped and step 1 stays the last one
  // compared.
  Nodes("model.nod", testing::Step("2") + testing::Line2D("1.0E+00", "1.0E+00") +
                         std::string(31, ' ') + "  1.0E");
  const TProgramRun checked = Check({"--json", input});
  EXPECT_EQ(checked.Status, 4);
  EXPECT_EQ(checked.Err,
            "Warning: the node file is cut short: it ends inside a line, so only the time steps "
            "up to 1 were compared\n");
  const json object = json::parse(checked.Out);
  EXPECT_EQ(object["node_file_cut_short"], true);
  EXPECT_EQ(object["MaxPres"]["time_step"], 1);
}

TEST_F(CheckCommandRunFiles, ANodeFileGivenAsInputIsNamedForWhatItIs) {
  const std::string nodes = Nodes("model.nod");
  const TProgramRun checked = Check({"--json", nodes});
  EXPECT_EQ(checked.Status, 3);
  // The start and the end of the message are fixed and the reading error between them is left
  // open. The hint must reach both the error stream and the JSON detail, where it has no final
  // line end.
  EXPECT_THAT(checked.Err, ::testing::StartsWith("Error "));
  EXPECT_THAT(checked.Err, ::testing::EndsWith(
                               "\nmodel.nod looks like a node file (the model's nodewise "
                               "results), not an input file.\n"));
  EXPECT_THAT(json::parse(checked.Out)["error"]["detail"].get<std::string>(),
              ::testing::EndsWith("model.nod looks like a node file (the model's nodewise "
                                  "results), not an input file."));
}

TEST(CheckCommandArguments, FileListOptionsAreRefusedWhereTheyCannotApply) {
  // One list describes one run, so it cannot serve two inputs. The test writes none of these
  // files, so status 2 rather than 1 or 3 shows that the options are judged before the files are
  // read.
  EXPECT_EQ(Check({"--file-list", "a.fil", "one.inp", "two.inp"}).Status, 2);
  // One option asks for a list to be followed and the other for none, so the pair is refused
  // instead of letting either win.
  EXPECT_EQ(Check({"--file-list", "a.fil", "--input-values-only", "one.inp"}).Status, 2);
}

}  // namespace
}  // namespace zelvane
