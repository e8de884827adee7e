// zelvane-check end to end, through its executable.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "check_run.h"
#include "program_run.h"
#include "result_texts.h"
#include "test_files.h"
#include "text/file_names.h"

namespace zelvane {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::RunProgram;
using testing::TProgramRun;

// The folder is fixed when the test is built. Constants in one source file are set up from top to
// bottom, so this one has to stand before the two names made from it.
const fs::path Examples = ZELVANE_EXAMPLES_DIR;
const std::string Coastal = (Examples / "coastal-2d" / "coastal.inp").string();
const std::string Cooling = (Examples / "cooling-3d" / "cooling.inp").string();

// Names that hold their full folder work from any starting folder, hence the default. Tests of
// relative names pass the folder they count from.
TProgramRun Check(const std::vector<std::string>& arguments, const fs::path& where = fs::temp_directory_path()) {
  return RunProgram(ZELVANE_CHECK_PROGRAM, arguments, where);
}

const char* const CoastalTable =
    "Zelvane coastal.inp coastal.nod\n"
    "                                                   Relative Difference   Node Numbers  Specified Value  Calculated Value  Matching Digits  Absolute Difference   Head Difference (m)  Time Step\n"
    "Max Relative Pressure Difference                   0.000249968349850969  283           75388.621875     75407.469         4                18.8471250000002      0.0019212155963303   1\n"
    "Min Relative Pressure Difference                   4.14518777558145E-8   277           15077.724375     15077.725         8                0.000625000000582077  6.3710499549651E-8   100\n"
    "Max Relative Concentration/Temperature Difference  3.69747215593131E-6   279           0.0357           0.035700132       6                1.3199999999991E-7                         50\n"
    "Min Relative Concentration/Temperature Difference  2.80112040747351E-8   284           0.0357           0.035700001       8                9.99999999473644E-10                       1\n"
    "Max Absolute Pressure Difference                   0.000249968349850969  283           75388.621875     75407.469         4                18.8471250000002      0.0019212155963303   1\n"
    "Max Absolute Concentration/Temperature Difference  3.69747215593131E-6   279           0.0357           0.035700132       6                1.3199999999991E-7                         50\n"
    "1 specified-pressure entry is set by the user's own code during the run and cannot be checked\n"
    "raise GNUP from 0.1 to 100: the worst specified pressure other than 0 matches 4 digits (node 283 at time step 1); about 7 matching digits are then expected at the worst entry and 8 at most others\n"
    "keep GNUU at 1: the worst specified concentration/temperature other than 0 matches 6 digits (node 279 at time step 50)\n";

// The row with difference 0 has an empty cell for its digits, and the concentration rows have an
// empty head, but both keep the column's width. GNUU follows the same rule as GNUP: 1 x 2.49968E-4
// / 10^-6.5 = 790, which goes up to 1000.
const char* const CoolingTable =
    "Zelvane cooling.inp cooling.nod\n"
    "                                                   Relative Difference   Node Numbers  Specified Value  Calculated Value  Matching Digits  Absolute Difference   Head Difference (m)  Time Step\n"
    "Max Relative Pressure Difference                   4.15019487498566E-6   201           118066.5         118066.99         6                0.490000000005239     4.99490316009418E-5  24\n"
    "Min Relative Pressure Difference                   2.52440464173327E-8   195           39613.3          39613.301         8                0.000999999996565748  1.01936798834429E-7  1\n"
    "Max Relative Concentration/Temperature Difference  0.000249968753905819  90            12.5             12.503125         4                0.00312500000000071                        1\n"
    "Min Relative Concentration/Temperature Difference  0                     30            12.5             12.5                               0                                          1\n"
    "Max Absolute Pressure Difference                   4.15019487498566E-6   201           118066.5         118066.99         6                0.490000000005239     4.99490316009418E-5  24\n"
    "Max Absolute Concentration/Temperature Difference  0.000249968753905819  90            12.5             12.503125         4                0.00312500000000071                        1\n"
    "keep GNUP at 0.1: the worst specified pressure other than 0 matches 6 digits (node 201 at time step 24)\n"
    "raise GNUU from 1 to 1000: the worst specified concentration/temperature other than 0 matches 4 digits (node 90 at time step 1); about 7 matching digits are then expected at the worst entry and 8 at most others\n";

// Two runs in one call: the tables follow the order of the arguments with one empty line between
// them and none after the last.
TEST(CheckCommand, TablesOfTheBundledExamples) {
  const TProgramRun run = Check({Coastal, Cooling});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, std::string(CoastalTable) + "\n" + CoolingTable);
  EXPECT_EQ(run.Err, "") << "no progress bar and no message when standard error is no terminal";
}

TEST(CheckCommand, FileNamesInAnyScript) {
  // "Želva 龜" and "pobřeží Χ" in UTF-8: no single 8-bit code page holds all of them.
  const std::string folder = "\xC5\xBD" "elva \xE9\xBE\x9C";
  // The literal is broken before the "e" because a hexadecimal escape takes in every hexadecimal
  // digit that follows, and "e" is one of them.
  const std::string stem = "pob\xC5\x99" "e\xC5\xBE\xC3\xAD \xCE\xA7";
  testing::TTempDir dir;
  // The UTF-8 names are converted on their way into a path and back again, because on Windows a
  // path built from a plain string is read in the system's code page, which cannot hold both
  // scripts.
  const fs::path run = dir.Path() / reader::SystemPathOf(folder);
  fs::create_directory(run);
  fs::copy_file(Examples / "coastal-2d" / "coastal.inp", run / reader::SystemPathOf(stem + ".inp"));
  fs::copy_file(Examples / "coastal-2d" / "coastal.nod", run / reader::SystemPathOf(stem + ".nod"));
  const std::string input = reader::FileNameOf(run / reader::SystemPathOf(stem + ".inp"));

  const TProgramRun table = Check({input});
  EXPECT_EQ(table.Status, 0) << table.Err;
  std::string expected = CoastalTable;
  // Only the first line names the files. The replacement stops before its line break, so the rest
  // of the table must be the same as under the plain names.
  expected.replace(0, expected.find('\n'), "Zelvane " + stem + ".inp " + stem + ".nod");
  EXPECT_EQ(table.Out, expected);

  const TProgramRun json = Check({"--json", input});
  EXPECT_EQ(json.Status, 0) << json.Err;
  const nlohmann::json result = nlohmann::json::parse(json.Out);
  // The input name comes back just as it was given, and the node file is the name derived from it
  // with its folder. Both must survive the way through the command line and the JSON text.
  EXPECT_EQ(result["input"], input);
  EXPECT_EQ(result["node_file"], reader::FileNameOf(run / reader::SystemPathOf(stem + ".nod")));
}

#ifdef _WIN32
// Windows leaves "*" and "?" to the program, where Linux shells expand them.
TEST(CheckCommand, WildcardsNameTheFilesTheyMatchInNameOrder) {
  // Both examples lie in one folder so that a single pattern covers them. The pattern "co*.inp"
  // leaves out the node files, and coastal comes before cooling because "a" sorts before "o".
  testing::TTempDir dir;
  for (const char* name : {"coastal.inp", "coastal.nod"})
    fs::copy_file(Examples / "coastal-2d" / name, dir.Path() / name);
  for (const char* name : {"cooling.inp", "cooling.nod"})
    fs::copy_file(Examples / "cooling-3d" / name, dir.Path() / name);

  const TProgramRun run = Check({(dir.Path() / "co*.inp").string()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, std::string(CoastalTable) + "\n" + CoolingTable);

  // A pattern that matches nothing is kept as a file name, so the user sees in the heading what
  // was looked for instead of an empty result.
  const TProgramRun none = Check({(dir.Path() / "nothing?.inp").string()});
  EXPECT_THAT(none.Out, HasSubstr("Zelvane nothing?.inp nothing?.nod\n"));
}

// "/" starts options on Windows by custom; here it starts a name from the drive's root.
TEST(CheckCommand, ANameFromTheRootIsNoOption) {
  // The drive is taken off and the separators are made "/", so the name begins with the very
  // character that could be mistaken for an option.
  const std::string fromRoot =
      "/" + (Examples.relative_path() / "coastal-2d" / "coastal.inp").generic_string();
  // A name from the root carries no drive and counts on the current one, so the program has to
  // start on the drive where the examples lie.
  const TProgramRun run = Check({fromRoot}, Examples.root_path());
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, CoastalTable);
}
#endif

// Results must appear in the order of the arguments even when a later run finishes first. Three
// threads for two runs also covers the case of more threads than work.
TEST(CheckCommand, AnyNumberOfThreadsGivesTheSameTables) {
  for (const char* threads : {"1", "3"}) {
    const TProgramRun run = Check({"--threads", threads, Coastal, Cooling});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, std::string(CoastalTable) + "\n" + CoolingTable) << threads << " threads";
  }
}

TEST(CheckCommand, JsonReadsBackToTheRunsResults) {
  const TProgramRun run = Check({"--json", Coastal});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // A reader may take the output line by line, so the object must hold no line break and must end
  // with one.
  ASSERT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 1) << "one line per run";
  const auto object = nlohmann::json::parse(run.Out);

  // The same check run inside the test gives the expected values. They are compared without a
  // tolerance, so the JSON must print enough digits for each number to read back as the identical
  // double.
  const TCheckResults results = RunBoundaryCheck(Coastal, (Examples / "coastal-2d" / "coastal.nod").string(), {});
  EXPECT_EQ(object["input"], Coastal);
  EXPECT_EQ(object["node_file"], (Examples / "coastal-2d" / "coastal.nod").string());
  for (const TResultRow& row : ResultRows) {
    const TBoundaryExtreme& extreme = ExtremeOf(results, row);
    const auto& shown = object[std::string(row.Name)];
    EXPECT_EQ(shown["relative_difference"].get<double>(), extreme.RelativeDifference) << row.Name;
    EXPECT_EQ(shown["specified"].get<double>(), extreme.Specified) << row.Name;
    EXPECT_EQ(shown["calculated"].get<double>(), extreme.Calculated) << row.Name;
    // Nodes count from 0 in the results and from 1 in everything shown to the user, as in the
    // model's own files.
    EXPECT_EQ(shown["node"].get<int>(), extreme.NodeIndex + 1) << row.Name;
    const TExtremeTexts texts = ExtremeTexts(extreme, '.');
    // The conversion needs a text with digits in it. That holds here because no extreme of the
    // coastal run has a difference of 0; the cooling run further down covers the empty text.
    EXPECT_EQ(shown["matching_digits"].get<int>(), std::stoi(texts.MatchingDigits)) << row.Name;
    EXPECT_EQ(shown["text"]["relative_difference"], texts.RelativeDifference);
    EXPECT_EQ(shown["text"]["node"], texts.Node);
    EXPECT_EQ(shown["text"]["specified"], texts.Specified);
    EXPECT_EQ(shown["text"]["calculated"], texts.Calculated);
    EXPECT_EQ(shown["text"]["matching_digits"], texts.MatchingDigits);
    EXPECT_EQ(shown["absolute_difference"].get<double>(), extreme.AbsoluteDifference) << row.Name;
    EXPECT_EQ(shown["text"]["absolute_difference"], texts.AbsoluteDifference);
    // The coastal run has gravity: a head for its pressures, none for its concentrations.
    ASSERT_EQ(shown.contains("head_difference"), extreme.HeadDifference.has_value()) << row.Name;
    // Whether a head is present depends on the row's list alone in this run, so a head that
    // slipped into a concentration row would fail here even if the JSON agreed with the results.
    EXPECT_EQ(extreme.HeadDifference.has_value(), row.List == TBoundaryList::Pressure);
    if (extreme.HeadDifference) {
      EXPECT_EQ(shown["head_difference"].get<double>(), *extreme.HeadDifference);
      EXPECT_EQ(shown["text"]["head_difference"], texts.HeadDifference);
    }
  }
  EXPECT_EQ(object["compared"], (nlohmann::json{{"pressure", true}, {"concentration", true}}));
  // 0.1 x 2.4997e-4 / 10^-6.5 = 79: GNUP up to 100; GNUU's six digits keep it.
  const auto& gnup = object["advice"]["pressure"];
  // The worst pressure matches 4 digits, so its factor is to be raised. The worst concentration
  // matches 6, within the 6 to 8 that the program's help calls a good match, so its factor stays
  // and the suggestion is null.
  EXPECT_EQ(gnup["action"], "raise");
  EXPECT_EQ(gnup["factor"], "GNUP");
  EXPECT_EQ(gnup["current"], 0.1);
  EXPECT_EQ(gnup["suggested"], 100.0);
  EXPECT_EQ(gnup["lower_bound"], false);
  EXPECT_EQ(gnup["worst_digits"], 4);
  EXPECT_EQ(gnup["text"], results.Lists[TBoundaryList::Pressure].Advice->Text);
  const auto& gnuu = object["advice"]["concentration"];
  EXPECT_EQ(gnuu["action"], "keep");
  EXPECT_EQ(gnuu["factor"], "GNUU");
  EXPECT_TRUE(gnuu["suggested"].is_null());
  EXPECT_EQ(gnuu["worst_digits"], 6);
  // The advice appears twice in the object, under "advice" and among the notes. The first note of
  // this kind belongs to the pressure, and both places must have the same words.
  const auto advice = std::find_if(object["notes"].begin(), object["notes"].end(),
                                   [](const auto& note) { return note["kind"] == "advice"; });
  ASSERT_NE(advice, object["notes"].end());
  EXPECT_EQ((*advice)["text"], gnup["text"]);

  // A zero difference has no digits: null, and an empty text.
  const auto cooling = nlohmann::json::parse(Check({"--json", Cooling}).Out);
  EXPECT_TRUE(cooling["MinConc"]["matching_digits"].is_null());
  EXPECT_EQ(cooling["MinConc"]["text"]["matching_digits"], "");
  // The 3-D energy run: its gravity (0, 0, -9.81) in the head of its pressures, and no head
  // for temperatures.
  EXPECT_DOUBLE_EQ(cooling["MaxAbsPres"]["head_difference"].get<double>(),
                   cooling["MaxAbsPres"]["absolute_difference"].get<double>() / (1000.0 * 9.81));
  // The member is left out altogether, not set to null, wherever a head has no meaning.
  EXPECT_FALSE(cooling["MaxAbsConc"].contains("head_difference"));
  EXPECT_FALSE(cooling["MaxConc"].contains("head_difference"));
}

// The best-known test case of the field: its sea surface specifies a pressure of 0.
TEST(CheckCommand, TheHenryRunIsReadBeyondItsSpecifiedPressureOfZero) {
  // A specified value of 0 makes the relative difference useless at that node, so this run shows
  // that the absolute extremes and the advice look past it.
  const fs::path runs = testing::RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs are not beside the project";
  const std::string henry = (runs / "henry" / "henry.inp").string();
  const TProgramRun run = Check({"--json", henry});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const auto object = nlohmann::json::parse(run.Out);

  // With 0 specified, the difference is the calculated value c itself and the mean is c / 2, so
  // the ratio is 2 for any c other than 0. The node therefore tops the relative list however small
  // its error is.
  EXPECT_EQ(object["MaxPres"]["node"], 221);
  EXPECT_EQ(object["MaxPres"]["relative_difference"], 2.0);
  // Node 222's 0.3618 is the largest absolute difference, at the first printed step.
  EXPECT_EQ(object["MaxAbsPres"]["node"], 222);
  EXPECT_EQ(object["MaxAbsPres"]["time_step"], 1);
  EXPECT_EQ(object["MaxAbsPres"]["specified"], 1004.4902);
  EXPECT_EQ(object["MaxAbsPres"]["calculated"], 1004.852);
  // The tolerance is needed because 1004.852 - 1004.4902 is not exactly 0.3618 in binary. The head
  // divides by 9800 in this run, not by the 9810 of the bundled examples.
  EXPECT_NEAR(object["MaxAbsPres"]["absolute_difference"].get<double>(), 0.3618, 1e-12);
  EXPECT_NEAR(object["MaxAbsPres"]["head_difference"].get<double>(), 0.3618 / 9800.0, 1e-15);
  EXPECT_TRUE(object["MaxAbsConc"].is_null()) << "no specified concentration";

  std::vector<std::string> kinds;
  for (const auto& note : object["notes"]) kinds.push_back(note["kind"]);
  // The order counts as well as the content, because the texts of notes 1 and 2 are picked by
  // their position below.
  EXPECT_EQ(kinds, (std::vector<std::string>{"list_not_compared", "zero_specified_value",
                                             "advice"}));
  EXPECT_EQ(object["notes"][1]["text"],
            "node 221 specifies 0, where the relative difference is 2 whatever the calculated "
            "value; its absolute difference 0.322 Pa (3.3E-5 m of water) is small beside the "
            "other specified pressures (1004 to 10045)");
  // 0.1 x 3.6012e-4 / 10^-6.5 = 113.9: up to 200.
  const auto& gnup = object["advice"]["pressure"];
  EXPECT_EQ(gnup["action"], "raise");
  EXPECT_EQ(gnup["current"], 0.1);
  EXPECT_EQ(gnup["suggested"], 200.0);
  EXPECT_EQ(gnup["lower_bound"], false);
  EXPECT_EQ(gnup["worst_digits"], 4);
  EXPECT_EQ(gnup["text"], object["notes"][2]["text"]);
  EXPECT_THAT(gnup["text"].get<std::string>(),
              ::testing::StartsWith("raise GNUP from 0.1 to 200: the worst specified pressure "
                                    "other than 0 matches 4 digits (node 222 at time step 1)"));
  // Without specified concentrations there is nothing to judge, which is told apart from "keep",
  // the answer for a factor that is good as it is.
  EXPECT_EQ(object["advice"]["concentration"]["action"], "none");

  // The table says the same below its rows.
  const TProgramRun table = Check({henry});
  EXPECT_THAT(table.Out, HasSubstr("\nMax Absolute Pressure Difference                   "
                                   "0.000360117853494558  222"));
  // Both texts must stand as whole lines directly below one another and in this order, with the
  // zero value explained before the advice that leaves it out.
  std::string notes = "\n";
  notes += object["notes"][1]["text"].get<std::string>();
  notes += "\n";
  notes += gnup["text"].get<std::string>();
  notes += "\n";
  EXPECT_THAT(table.Out, HasSubstr(notes));
}

// Its time-dependent file changes concentrations at step 10: the worst of them lie there and
// at the first step, where the run starts from other values.
TEST(CheckCommand, TheChangingSeaLevelRunSaysWhereItsWorstEntriesLie) {
  const fs::path runs = testing::RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs are not beside the project";
  const TProgramRun run =
      Check({"--json", (runs / "changing-sea-level" / "bcs-step-list.inp").string()});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The value is copied out of the parsed object, which is gone at the end of this statement. A
  // reference in its place would point into nothing.
  const auto gnuu = nlohmann::json::parse(run.Out)["advice"]["concentration"];
  EXPECT_EQ(gnuu["action"], "raise");
  // One matching digit means a relative difference between 0.1 and 1. With GNUU at 1 the formula
  // then gives at least 0.1 / 10^-6.5 = 316228, hence a suggestion as large as 1e6.
  EXPECT_EQ(gnuu["worst_digits"], 1);
  EXPECT_EQ(gnuu["suggested"], 1e6);
  // Only the end of the text is checked, the part that tells the user where to look. A large error
  // at the first step or at a changed value may have another cause than the factor.
  EXPECT_THAT(gnuu["text"].get<std::string>(),
              ::testing::EndsWith("; the worst entries lie at the first time step compared (1) "
                                  "and at steps where a time-dependent file changed a value"));
}

class CheckCommandFiles : public ::testing::Test {
 protected:
  // A copy of the coastal example under another name, in a folder of the test's own.
  std::string CopyCoastal(const std::string& inputName, const std::string& nodeName) {
    // Input and node file get their names separately, so a test can also set up an input whose
    // node file is not where its name leads. The returned name holds the folder and can be passed
    // to Check as it is.
    fs::copy_file(Coastal, dir_.Path() / inputName);
    fs::copy_file(Examples / "coastal-2d" / "coastal.nod", dir_.Path() / nodeName);
    return (dir_.Path() / inputName).string();
  }
  testing::TTempDir dir_;
};

TEST_F(CheckCommandFiles, ReaderErrorsAndFailures) {
  // The file ends after its two title lines, so the reader fails at the first dataset behind them.
  // No broken.nod exists either, yet status 3 and not 1 is expected: the input is read before the
  // missing node file counts.
  const std::string broken = dir_.Write("broken.inp", "Title one\nTitle two\n");
  // The node file exists but under a name that does not follow from the input's, so the program
  // must not pick up just any node file in the folder.
  const std::string noNode = CopyCoastal("lonely.inp", "unrelated.nod");

  const TProgramRun reader = Check({broken});
  EXPECT_EQ(reader.Status, 3);
  // The heading is already out when the run fails, so the user can tell which run an error belongs
  // to.
  EXPECT_EQ(reader.Out, "Zelvane broken.inp broken.nod\n");
  EXPECT_EQ(reader.Err,
            "Error 2\nbroken.inp, line 2: Dataset 2A: the file ends before the dataset is "
            "complete\n");

  const TProgramRun failure = Check({noNode});
  EXPECT_EQ(failure.Status, 1);
  // The message stays as it is; the line below it names the file that is missing.
  const std::string lonelyNode =
      (std::filesystem::path(noNode).parent_path() / "lonely.nod").string();
  EXPECT_EQ(failure.Err, "File not found.\nthe node file " + lonelyNode + "\n");

  // Later runs go on; the status is the highest.
  const TProgramRun both = Check({noNode, Coastal});
  EXPECT_EQ(both.Status, 1);
  // The failed run leaves its heading and the empty line that separates runs, and the table of the
  // next one is complete.
  EXPECT_EQ(both.Out, "Zelvane lonely.inp lonely.nod\n\n" + std::string(CoastalTable));
  // Tried in both orders, so that the status is shown to depend neither on the first run nor on
  // the last.
  EXPECT_EQ(Check({broken, noNode}).Status, 3);
  EXPECT_EQ(Check({noNode, broken}).Status, 3);

  // Failed runs also take one line each, in the order of the arguments, so output lines and inputs
  // can be matched by counting.
  const TProgramRun json = Check({"--json", broken, noNode});
  std::istringstream lines(json.Out);
  std::string line;
  std::getline(lines, line);
  const auto readerError = nlohmann::json::parse(line)["error"];
  EXPECT_EQ(readerError["kind"], "reader");
  EXPECT_EQ(readerError["code"], 2);
  EXPECT_THAT(readerError["detail"].get<std::string>(), HasSubstr("broken.inp, line "));
  std::getline(lines, line);
  // The message and the missing file's name are separate members here, where standard error prints
  // them as two lines and adds a full stop to the first.
  EXPECT_EQ(nlohmann::json::parse(line)["error"],
            (nlohmann::json{{"kind", "failure"},
                            {"message", "File not found"},
                            {"detail", "the node file " + lonelyNode}}));
}

TEST_F(CheckCommandFiles, NodeFileByNameOrByTheInputsName) {
  // Only the last extension is exchanged: a.b.inp leads to a.b.nod, not to a.nod.
  const std::string input = CopyCoastal("a.b.inp", "a.b.nod");
  // The cut keeps the line break that ends the heading, so each expectation below is its own
  // heading followed by the unchanged table.
  const std::string expectedTable = std::string(CoastalTable).substr(std::string(CoastalTable).find('\n'));
  EXPECT_EQ(Check({input}).Out, "Zelvane a.b.inp a.b.nod" + expectedTable);

  // A name without an extension has nothing to exchange, so .nod is added to it.
  const std::string plain = CopyCoastal("plain", "plain.nod");
  EXPECT_EQ(Check({plain}).Out, "Zelvane plain plain.nod" + expectedTable);

  // The copy has the same content as coastal.nod, which still lies beside the input. The table is
  // therefore the same, and only the heading shows that the file given by --node was used.
  fs::copy_file(Examples / "coastal-2d" / "coastal.nod", dir_.Path() / "other.nod");
  EXPECT_EQ(Check({"--node", (dir_.Path() / "other.nod").string(), Coastal}).Out,
            "Zelvane coastal.inp other.nod" + expectedTable);
}

TEST_F(CheckCommandFiles, RelativePathsFromAnotherFolder) {
  // The node file is put one folder above the input, so a search beside the input cannot find it
  // and only the name given by --node leads to it.
  fs::create_directories(dir_.Path() / "runs" / "sea");
  fs::copy_file(Coastal, dir_.Path() / "runs" / "sea" / "coastal.inp");
  fs::copy_file(Examples / "coastal-2d" / "coastal.nod", dir_.Path() / "runs" / "coastal.nod");
  // The run enters the input file's folder; the node file named relative to where the
  // command was given must still be found.
  const TProgramRun run = Check({"--node", "runs/coastal.nod", "runs/sea/coastal.inp"}, dir_.Path());
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_THAT(run.Out, HasSubstr("Max Relative Pressure Difference                   0.000249968349850969"));
}

// The coastal example prints steps 1, 10, 50 and 100, 60 seconds apart.
const char* const CoastalSteps =
    "Time Step  Time  Max Pressure Difference  Node  Digits  Absolute Difference  Head Difference (m)  Min Pressure Difference  Node  Digits  Absolute Difference   Head Difference (m)  Max Concentration Difference  Node  Digits  Absolute Difference  Min Concentration Difference  Node  Digits  Absolute Difference\n"
    "1          60    0.000249968349850969     283   4       18.8471250000002     0.0019212155963303   5.32952737183077E-8      279   8       0.00187499999447027   1.91131497907265E-7  1.87674893916916E-6           281   6       6.69999999994286E-8  2.80112040747351E-8           284   8       9.99999999473644E-10\n"
    "10         600   0.000249968349850969     283   4       18.8471250000002     0.0019212155963303   1.00668852994097E-7      286   7       0.0106249999953434    1.08307849086069E-6  1.98879749598244E-6           278   6       7.10000000042621E-8  2.80112048593626E-8           284   8       9.99999999473644E-10\n"
    "50         3000  0.000249968349850969     283   4       18.8471250000002     0.0019212155963303   6.55693331402909E-8      281   8       0.00362500000483124   3.69520897536314E-7  3.69747215593131E-6           279   6       1.3199999999991E-7   5.60224073648426E-8           280   8       1.99999999894729E-9\n"
    "100        6000  0.000249968349850969     283   4       18.8471250000002     0.0019212155963303   4.14518777558145E-8      277   8       0.000625000000582077  6.3710499549651E-8   3.61345190669852E-6           277   6       1.29000000001489E-7  8.40336171263376E-8           286   8       3.00000000535983E-9\n";

// One row per node: node 283 has the same largest difference at all four printed steps but appears
// once, with step 1, so node 281 comes second. The concentration list has no column for the head.
const char* const CoastalWorstTwo =
    "Worst specified-pressure entries\n"
    "Node Numbers  Time Step  Relative Difference   Specified Value  Calculated Value  Matching Digits  Absolute Difference  Head Difference (m)\n"
    "283           1          0.000249968349850969  75388.621875     75407.469         4                18.8471250000002     0.0019212155963303\n"
    "281           1          4.53331789971395E-6   55284.989375     55285.24          6                0.250625000000582    2.55479102956761E-5\n"
    "\n"
    "Worst specified-concentration/temperature entries\n"
    "Node Numbers  Time Step  Relative Difference  Specified Value  Calculated Value  Matching Digits  Absolute Difference\n"
    "279           50         3.69747215593131E-6  0.0357           0.035700132       6                1.3199999999991E-7\n"
    "277           100        3.61345190669852E-6  0.0357           0.035699871       6                1.29000000001489E-7\n";

// The parts come in a fixed order, first the table, then the steps, then the worst entries, even
// though the second call names --worst before --steps. An empty line separates them.
TEST(CheckCommand, StepsAndWorstEntriesFollowTheTable) {
  const TProgramRun steps = Check({"--steps", Coastal});
  EXPECT_EQ(steps.Status, 0) << steps.Err;
  EXPECT_EQ(steps.Out, std::string(CoastalTable) + "\n" + CoastalSteps);

  const TProgramRun both = Check({"--worst", "2", "--steps", Coastal});
  EXPECT_EQ(both.Status, 0) << both.Err;
  EXPECT_EQ(both.Out, std::string(CoastalTable) + "\n" + CoastalSteps + "\n" + CoastalWorstTwo);
}

TEST(CheckCommand, StepsAndWorstEntriesInJson) {
  const TProgramRun plain = Check({"--json", Coastal});
  const nlohmann::json without = nlohmann::json::parse(plain.Out);
  // The two members exist only when asked for, so plain output stays as short as before for those
  // who do not need them.
  EXPECT_FALSE(without.contains("steps"));
  EXPECT_FALSE(without.contains("worst"));

  // Far more entries are asked for than the run has. That is no error: the lists simply end with
  // the last entry, which lets the test look at all of them.
  const TProgramRun run = Check({"--json", "--steps", "--worst", "100000", Coastal});
  EXPECT_EQ(run.Status, 0) << run.Err;
  const nlohmann::json result = nlohmann::json::parse(run.Out);
  const nlohmann::json& steps = result.at("steps");
  // The size is asserted first because the loop below indexes four steps. Times follow from the
  // step number, 60 seconds each, so step 50 lies at 3000.
  ASSERT_EQ(steps.size(), 4u);
  const int printed[] = {1, 10, 50, 100};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(steps[i].at("time_step"), printed[i]);
    EXPECT_EQ(steps[i].at("time"), 60.0 * printed[i]);
    for (const char* key : {"MaxPres", "MinPres", "MaxConc", "MinConc"})
      EXPECT_EQ(steps[i].at(key).at("time_step"), printed[i]) << key;
  }
  // Each step's extremes have the form of the run's own, and the run's are among them.
  EXPECT_EQ(steps[2].at("MaxConc"), result.at("MaxConc"));
  // The run's smallest pressure difference, 4.14518777558145E-8, belongs to step 100, the last of
  // the four, so the whole entries must be equal, including step and texts.
  EXPECT_EQ(steps[3].at("MinPres"), result.at("MinPres"));

  // Every compared entry, largest first: the largest is the run's own maximum.
  const nlohmann::json& pressure = result.at("worst").at("pressure");
  const nlohmann::json& concentration = result.at("worst").at("concentration");
  ASSERT_FALSE(pressure.empty());
  ASSERT_FALSE(concentration.empty());
  EXPECT_EQ(pressure[0], result.at("MaxPres"));
  EXPECT_EQ(concentration[0], result.at("MaxConc"));
  // Equal neighbours are allowed, since two nodes can have the same difference. What must not
  // happen is a larger one after a smaller.
  for (const nlohmann::json* list : {&pressure, &concentration})
    for (std::size_t i = 1; i < list->size(); ++i)
      EXPECT_GE((*list)[i - 1].at("relative_difference"), (*list)[i].at("relative_difference"));
}

TEST(CheckCommand, AReportOfOneRunBesideTheTable) {
#ifdef ZELVANE_HAS_REPORT
  testing::TTempDir dir;
  // The space in the file name is intended: it checks that the name reaches the program as one
  // argument.
  const std::string report = (dir.Path() / "coastal report.html").string();
  const TProgramRun run = Check({"--report", report, Coastal});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, CoastalTable) << "the report changes nothing of the table";
  EXPECT_EQ(run.Err, "") << "Qt's own notes stay out of standard error";
  std::ifstream in(report, std::ios::binary);
  std::stringstream page;
  page << in.rdbuf();
  // A search backwards from position 0 can only match at the very start, so this asks whether the
  // page begins with its document type.
  EXPECT_EQ(page.str().rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_THAT(page.str(), HasSubstr("<h1>Zelvane: coastal.inp and coastal.nod</h1>"));

  // The folder does not exist, so the report cannot be written. The check itself has succeeded by
  // then, so its table must still be printed, with status 1 telling of the failure.
  const TProgramRun nowhere =
      Check({"--report", (dir.Path() / "missing" / "r.html").string(), Coastal});
  EXPECT_EQ(nowhere.Status, 1);
  EXPECT_EQ(nowhere.Out, CoastalTable);
  EXPECT_THAT(nowhere.Err, HasSubstr("Cannot write the report "));

  EXPECT_EQ(Check({"--report", report, Coastal, Cooling}).Status, 2) << "one INPUT only";

  // A name without a folder is taken from where the command starts, not the run's folder.
  const TProgramRun here = Check({"--report", "here.html", Coastal}, dir.Path());
  EXPECT_EQ(here.Status, 0) << here.Err;
  // Both places are checked, because the file could also have been written to the wrong folder,
  // the one the input file lies in.
  EXPECT_TRUE(fs::exists(dir.Path() / "here.html"));
  EXPECT_FALSE(fs::exists(Examples / "coastal-2d" / "here.html"));
#else
  GTEST_SKIP() << "this zelvane-check is built without Qt Charts, which draws the report's "
                  "charts (the Windows build)";
#endif
}

// Status 2 stands for a wrong command line. The files a.inp and b.inp are not given with a folder
// and are never looked at: --node with two inputs is refused for the arguments alone.
TEST(CheckCommand, ArgumentsAndVersion) {
  EXPECT_EQ(Check({}).Status, 2);
  EXPECT_EQ(Check({"--node", "x.nod", "a.inp", "b.inp"}).Status, 2);
  EXPECT_EQ(Check({"--no-such-option", Coastal}).Status, 2);
  // Zero, a negative number, a word and an empty argument are each refused and not replaced by a
  // default, so a typing error does not go unnoticed.
  for (const char* threads : {"0", "-1", "two", ""})
    EXPECT_EQ(Check({"--threads", threads, Coastal}).Status, 2) << "--threads '" << threads << "'";
  for (const char* worst : {"0", "-2", "all", ""})
    EXPECT_EQ(Check({"--worst", worst, Coastal}).Status, 2) << "--worst '" << worst << "'";
  const TProgramRun version = Check({"--version"});
  EXPECT_EQ(version.Status, 0);
  // The whole line is compared, so this expectation has to change together with the program's
  // version.
  EXPECT_EQ(version.Out, "zelvane-check 2.2.0.0\n");
  const TProgramRun help = Check({"--help"});
  EXPECT_EQ(help.Status, 0);
  // A sample of phrases, not the whole help text. The one with a line break in it also depends on
  // where the help wraps its lines, so a change of wording above it in that paragraph can fail
  // this test.
  for (const char* word : {"--json", "--node", "--no-progress", "--threads", "--steps", "--worst",
                           "Exit status", "Error N", "The relative difference R is",
                           "The matching\ndigits are", "6 to 8 matching digits is a good match"})
    EXPECT_THAT(help.Out, HasSubstr(word));
}

}  // namespace
}  // namespace zelvane
