// zelvane-check with the run's own record, its listing and summary: the shared real runs end to
// end, copies of them whose input file was edited after the run, listings missing or cut short,
// and mass balances that do or do not close.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using nlohmann::json;
using testing::RunProgram;
using testing::TProgramRun;

// The program starts in the system's temporary folder, so a file name given without its folder
// would be looked for there. The tests below therefore pass names with their folder in front.
TProgramRun Check(const std::vector<std::string>& Arguments) {
  return RunProgram(ZELVANE_CHECK_PROGRAM, Arguments, fs::temp_directory_path());
}

using testing::RealRun;

// Binary mode keeps the line ends as they are on every platform, so the searches and the rewritten
// copies see the file's own bytes. A file that cannot be opened gives an empty string, which
// Replace then reports as text not found.
std::string Contents(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes the first occurrence of From only, so From must be long enough to hit the intended
// place. The assertions leave this helper, not the test that called it: after a failed edit the
// test is marked failed but still runs on.
void Replace(const fs::path& File, const std::string& From, const std::string& To) {
  std::string text = Contents(File);
  const std::size_t at = text.find(From);
  // Without this check an edit that found nothing would leave the file as the run made it, and
  // tests that expect no complaint from the program would pass for the wrong reason.
  ASSERT_NE(at, std::string::npos) << From << " in " << File;
  text.replace(at, From.size(), To);
  std::ofstream out(File, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << "cannot rewrite " << File;
}

// The first Lines lines of File, as a run killed part-way leaves it.
void CutAfterLine(const fs::path& File, int Lines) {
  // The whole file is read into memory before it is opened for writing, because opening it for
  // writing empties it. A file with fewer lines than asked for keeps them all.
  std::istringstream in(Contents(File));
  std::string kept;
  std::string line;
  for (int i = 0; i < Lines && std::getline(in, line); ++i) kept += line + "\n";
  std::ofstream(File, std::ios::binary) << kept;
}

// The kinds come in the order of the notes, one for each note, so a kind can appear twice. Object
// must have "notes", since a const json object cannot add a missing key when it is indexed.
std::vector<std::string> NoteKinds(const json& Object) {
  std::vector<std::string> kinds;
  for (const json& note : Object["notes"]) kinds.push_back(note["kind"]);
  return kinds;
}

// Gives the first note of this kind, or null when there is none. The pointer leads into Object, so
// callers keep the parsed result in a variable of their own for as long as they use the note.
const json* NoteOf(const json& Object, const std::string& Kind) {
  for (const json& note : Object["notes"])
    if (note["kind"] == Kind) return &note;
  return nullptr;
}

// A copy of a shared run in a folder of its own, to edit.
class RunRecordCopy : public ::testing::Test {
 protected:
  // A skip here also skips the test's body, so no test of this fixture runs on an empty folder. It
  // has to come before the copy, which needs a run to copy from.
  void SetUp() override {
    const fs::path run = RealRun("changing-sea-level");
    if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
    testing::CopyToEdit(run, dir_.Path());
  }
  fs::path File(const std::string& Name) const { return dir_.Path() / Name; }
  std::string Input() const { return File("bcs-step-list.inp").string(); }
  // Google Test builds a new fixture object for each test and each parameter, so every one of them
  // edits its own copy and the shared run stays as it was.
  testing::TTempDir dir_;
};

// Reads the shared run in place, without a copy, because nothing is edited. It covers the JSON
// form and the table, which must tell the same about version and balance.
TEST(CheckCommandRunRecord, ChangingSeaLevelNamesItsExecutableAndBalancesToATenBillionth) {
  const fs::path run = RealRun("changing-sea-level");
  if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  const TProgramRun checked = Check({"--json", (run / "bcs-step-list.inp").string()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  EXPECT_EQ(checked.Err, "");
  const json object = json::parse(checked.Out);
  // The whole object is compared, so an additional member would fail as well as a wrong number.
  // The numbers must equal the listing's printed ones exactly, with no tolerance.
  EXPECT_EQ(object["model_version"], "2.2");
  // Step 1's solute error (-194 %) carries the model's first-step note and is left out.
  EXPECT_EQ(object["mass_balance"],
            (json{{"fluid", {{"relative_error_percent", 3.1449467E-10}, {"time_step", 1}}},
                  {"solute_energy", {{"relative_error_percent", 1.7835072}, {"time_step", 5}}}}));
  // The note rounds to three significant digits where the JSON numbers keep them all:
  // 3.1449467E-10 becomes 3.14E-10 and 1.7835072 becomes 1.78.
  const json* balance = NoteOf(object, "mass_balance");
  ASSERT_NE(balance, nullptr) << object["notes"].dump();
  EXPECT_EQ((*balance)["text"],
            "largest relative mass-balance errors in the listing: fluid 3.14E-10 % at time step "
            "1, solute 1.78 % at time step 5");
  // A 2.2 executable holds specified values through GNUP and GNUU: the advice stays.
  EXPECT_EQ(object["advice"]["pressure"]["action"], "raise");
  EXPECT_EQ(NoteOf(object, "factors_ignored"), nullptr);

  // The table's head names the model with the files it followed.
  const TProgramRun table = Check({(run / "bcs-step-list.inp").string()});
  ASSERT_EQ(table.Status, 0) << table.Err;
  // The space after the line break is the start of the table's column heads, whose first column
  // has no title. It shows that the version is the last line before the table.
  EXPECT_THAT(table.Out, HasSubstr("bcs-step-list.bcs\nModel version: 2.2\n "));
  EXPECT_LT(table.Out.find("Model version: 2.2"), table.Out.find("Matching Digits"));
  EXPECT_THAT(table.Out, HasSubstr("\nlargest relative mass-balance errors in the listing: fluid "
                                   "3.14E-10 % at time step 1, solute 1.78 % at time step 5\n"));
}

// The same input file name as in the 2.2 run, but another executable: the advice must depend on
// the version found in the run's record, not on the input file.
TEST(CheckCommandRunRecord, ARunOfA22FileByThe30ExecutableGetsNoAdviceOnTheFactors) {
  const fs::path run = RealRun("v3-runs-a-2.2-file");
  if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  const TProgramRun checked = Check({"--json", (run / "bcs-step-list.inp").string()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  const json object = json::parse(checked.Out);
  EXPECT_EQ(object["model_version"], "3.0");
  // Both members stay present with null, so a reader of the JSON finds the same keys whether or
  // not there is advice.
  EXPECT_EQ(object["advice"], (json{{"pressure", nullptr}, {"concentration", nullptr}}));
  const std::vector<std::string> kinds = NoteKinds(object);
  EXPECT_THAT(kinds, ::testing::Not(::testing::Contains("advice")));
  const json* ignored = NoteOf(object, "factors_ignored");
  ASSERT_NE(ignored, nullptr) << object["notes"].dump();
  // It held every specified value to the node file's printed digits.
  EXPECT_EQ((*ignored)["text"],
            "the run was made by a 3.0 executable, which ignores GNUP and GNUU and holds "
            "specified values by substitution: no advice on the factors");
  EXPECT_EQ(object["mass_balance"]["fluid"]["time_step"], 1);
  EXPECT_EQ(object["mass_balance"]["fluid"]["relative_error_percent"], 4.0103294E-11);
}

// Where a 3.0 run's node file shows a value off its specified one, the note says so.
TEST(CheckCommandRunRecord, ASubstitutingExecutableThatDidNotHoldAValueIsSaidSo) {
  const fs::path run = RealRun("v3-runs-a-2.2-file");
  if (run.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  testing::TTempDir dir;
  testing::CopyToEdit(run, dir.Path());
  // Node 41's pressure at step 1, held at its 1004.4902 by the model, made 1004.6902.
  const fs::path nodes = dir.Path() / "bcs-step-list.nod";
  std::string text = Contents(nodes);
  // The search for the value starts at the heading of step 1, so an equal number printed earlier
  // in the file is not the one that gets edited.
  const std::size_t step = text.find("## TIME STEP        1 ");
  ASSERT_NE(step, std::string::npos);
  const std::size_t value = text.find("1.0044902E+03", step);
  ASSERT_NE(value, std::string::npos);
  // 13 is the length of 1.0044902E+03, and the new text is just as long, so the columns behind it
  // do not shift. The change of 0.2 lies well above the last printed digit, which stands for
  // 0.0001.
  text.replace(value, 13, "1.0046902E+03");
  std::ofstream(nodes, std::ios::binary) << text;

  const TProgramRun checked = Check({"--json", (dir.Path() / "bcs-step-list.inp").string()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  const json object = json::parse(checked.Out);
  const json* ignored = NoteOf(object, "factors_ignored");
  ASSERT_NE(ignored, nullptr) << object["notes"].dump();
  EXPECT_EQ((*ignored)["text"],
            "the run was made by a 3.0 executable, which ignores GNUP and GNUU and holds "
            "specified values by substitution: no advice on the factors; yet specified "
            "pressures differ from the calculated ones beyond the node file's printed digits "
            "(node 41 at time step 1)");
}

// One way of editing the input after the run. The edits are applied in order, each to the first
// place where its text occurs, and Message is the expected failure without its full stop.
struct TEditCase {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Edits;  // in the input file
  std::string Message;  // empty: the run is still the input file's
};

class EditedInputs : public RunRecordCopy, public ::testing::WithParamInterface<TEditCase> {};

// The comparison with the listing must also take place under --input-values-only, so each case
// runs twice on the same edited copy. An empty Message turns the case round: the run must then
// succeed and still name its version.
TEST_P(EditedInputs, FailBeforeAnyComparisonWithTheFirstDifference) {
  const TEditCase& c = GetParam();
  for (const auto& [from, to] : c.Edits) Replace(File("bcs-step-list.inp"), from, to);
  for (const bool inputValuesOnly : {false, true}) {
    std::vector<std::string> arguments = {"--json", Input()};
    if (inputValuesOnly) arguments.insert(arguments.begin(), "--input-values-only");
    const TProgramRun checked = Check(arguments);
    const json object = json::parse(checked.Out);
    if (c.Message.empty()) {
      EXPECT_EQ(checked.Status, 0) << checked.Err;
      EXPECT_EQ(object["model_version"], "2.2");
      continue;
    }
    EXPECT_EQ(checked.Status, 1) << inputValuesOnly;
    // Standard error closes the message with a full stop and a line break, while the JSON error
    // below holds the bare message.
    EXPECT_EQ(checked.Err, c.Message + ".\n") << inputValuesOnly;
    EXPECT_EQ(object["error"]["kind"], "failure");
    EXPECT_EQ(object["error"]["message"], c.Message);
    // A failed run must not carry results: numbers compared against an input that the run never
    // used would mislead whoever reads them.
    EXPECT_FALSE(object.contains("MaxPres"));
  }
}

// The common end of the failure messages. Neighbouring literals are joined before the + is
// applied, so it is added once to the complete sentence.
const std::string Changed = ": the input file changed after the run";

// A count and its list are edited together, as in "a node added", where 5 becomes 6 and a line for
// node 40 is added; the count is then the first difference reported. In the last case
// 1004.490200000001 has 16 digits and rounds to 1004.4902 at the 14 printed ones, so the listing
// does not contradict it.
INSTANTIATE_TEST_SUITE_P(
    ChangingSeaLevel, EditedInputs,
    ::testing::Values(
        TEditCase{"GNUP", {{"0. 0.1 1.", "0. 0.001 1."}},
                  "the listing says the run used GNUP = 0.1, the input file says 0.001" + Changed},
        TEditCase{"GNUU", {{"0. 0.1 1.", "0. 0.1 10."}},
                  "the listing says the run used GNUU = 1, the input file says 10" + Changed},
        TEditCase{"ITRMAX", {{"# Dataset 7A-7C\n1\n", "# Dataset 7A-7C\n2 1. 1.\n"}},
                  "the listing says the run used ITRMAX = 1, the input file says 2" + Changed},
        TEditCase{"a specified pressure",
                  {{"41 1004.4902 0.0357", "41 1004.5 0.0357"}},
                  "the listing says the run used a specified pressure of 1004.4902 at node 41, "
                  "the input file says 1004.5" + Changed},
        TEditCase{"an inflow concentration",
                  {{"43 6026.9412 0.0357", "43 6026.9412 0.0358"}},
                  "the listing says the run used an inflow concentration or temperature of "
                  "0.0357 at node 43, the input file says 0.0358" + Changed},
        TEditCase{"a specified concentration", {{"\n25 0.0357\n", "\n25 0.03571\n"}},
                  "the listing says the run used a specified concentration or temperature of "
                  "0.0357 at node 25, the input file says 0.03571" + Changed},
        TEditCase{"a node added",
                  {{"45 32 5 3 5 0 0", "45 32 6 3 5 0 0"},
                   {"45 11049.3922 0.0357\n", "45 11049.3922 0.0357\n40 9000. 0.0357\n"}},
                  "the listing says the run has 5 specified-pressure nodes (NPBC), the input file "
                  "says 6" + Changed},
        TEditCase{"a node removed",
                  {{"45 32 5 3 5 0 0", "45 32 5 2 5 0 0"}, {"\n25 0.0357\n", "\n"}},
                  "the listing says the run has 3 specified-concentration/temperature nodes "
                  "(NUBC), the input file says 2" + Changed},
        TEditCase{"a node moved", {{"44 8538.1667 0.0357", "39 8538.1667 0.0357"}},
                  "the listing says specified-pressure entry 4 is node 44, the input file says "
                  "node 39" + Changed},
        // Beyond the 14 digits the listing prints, the input file may say more.
        TEditCase{"a value past the printed digits",
                  {{"41 1004.4902 0.0357", "41 1004.490200000001 0.0357"}},
                  ""}),
    [](const ::testing::TestParamInfo<TEditCase>& info) {
      // Google Test accepts only letters, digits and underscores in a parameter's name, so a name
      // with spaces such as "a node added" cannot be handed over as it stands.
      return testing::SentenceName(info.param.Name);
    });

TEST_F(RunRecordCopy, AMissingListingIsANoteAndTheSummaryStillNamesTheExecutable) {
  fs::remove(File("bcs-step-list.lst"));
  const TProgramRun checked = Check({"--json", Input()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  EXPECT_EQ(checked.Err, "");
  const json object = json::parse(checked.Out);
  EXPECT_EQ(object["model_version"], "2.2");
  // Without a listing the whole member is null. A listing that was read but lacks the budgets
  // gives an object with null members instead, as the tests of cut listings show.
  EXPECT_EQ(object["mass_balance"], nullptr);
  const json* note = NoteOf(object, "record_not_read");
  ASSERT_NE(note, nullptr) << object["notes"].dump();
  // The words in brackets are the system's own text for a missing file, so this expectation
  // depends on the platform's wording too.
  EXPECT_EQ((*note)["text"],
            "the run's listing was not read: bcs-step-list.lst: the file cannot be opened (No "
            "such file or directory); the input as the model read it and its mass balance were "
            "not checked");
}

TEST_F(RunRecordCopy, AListingCutShortIsANoteAndWhatItHoldsCounts) {
  // Line 700 lies after step 1's fluid budget, before step 5's solute budget.
  CutAfterLine(File("bcs-step-list.lst"), 700);
  const TProgramRun checked = Check({"--json", Input()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  const json object = json::parse(checked.Out);
  // The fluid error is the one the complete listing gives, so what was read before the cut is kept
  // and not thrown away with the rest.
  EXPECT_EQ(object["mass_balance"]["fluid"]["relative_error_percent"], 3.1449467E-10);
  EXPECT_EQ(object["mass_balance"]["solute_energy"], nullptr);
  const json* note = NoteOf(object, "record_cut_short");
  ASSERT_NE(note, nullptr) << object["notes"].dump();
  // This note gives the listing with its folder, unlike the note on a listing that cannot be
  // opened, which gives the file name alone.
  EXPECT_EQ((*note)["text"], "the run's listing " + File("bcs-step-list.lst").string() +
                                 " is cut short: the run was killed or crashed, or the file "
                                 "was cut; what it holds was used");
}

// A value the listing does not print is not compared: here the listing ends before GNUP.
TEST_F(RunRecordCopy, AListingCutBeforeAValueDoesNotCompareIt) {
  // The edit below is the GNUP case of EditedInputs, which fails with status 1 when the listing is
  // complete. Only the cut makes the difference between that failure and the status 0 expected
  // here.
  CutAfterLine(File("bcs-step-list.lst"), 140);
  Replace(File("bcs-step-list.inp"), "0. 0.1 1.", "0. 0.001 1.");
  const TProgramRun checked = Check({"--json", Input()});
  ASSERT_EQ(checked.Status, 0) << checked.Err;
  const json object = json::parse(checked.Out);
  EXPECT_EQ(object["model_version"], "2.2");
  EXPECT_NE(NoteOf(object, "record_cut_short"), nullptr) << object["notes"].dump();
  EXPECT_EQ(object["mass_balance"], (json{{"fluid", nullptr}, {"solute_energy", nullptr}}));
}

// FluidError serves twice: as text it replaces the number in the listing, and converted it is the
// number expected in the JSON. It therefore has to be written in the listing's own form.
struct TBalanceCase {
  std::string Name;
  std::string FluidError;  // step 1's, as the listing prints it
  std::vector<std::string> Options;
  int Status;
  std::string Warning;  // empty: none
};

class MassBalances : public RunRecordCopy, public ::testing::WithParamInterface<TBalanceCase> {};

TEST_P(MassBalances, AboveTheLimitAreAWarningWithStatus4) {
  const TBalanceCase& c = GetParam();
  // The unit belongs to the search text so that the edit hits the budget's error line and not the
  // same digits elsewhere.
  Replace(File("bcs-step-list.lst"), "3.1449467E-10 (PERCENT)", c.FluidError + " (PERCENT)");
  std::vector<std::string> arguments = c.Options;
  arguments.push_back("--json");
  arguments.push_back(Input());
  const TProgramRun checked = Check(arguments);
  EXPECT_EQ(checked.Status, c.Status) << checked.Err;
  EXPECT_EQ(checked.Err, c.Warning.empty() ? "" : "Warning: " + c.Warning + "\n");
  const json object = json::parse(checked.Out);
  EXPECT_EQ(object["mass_balance"]["fluid"]["time_step"], 1);
  // The error is reported with its sign and all its digits whether or not it leads to a warning.
  // The limit decides about the note and the status, not about this member.
  EXPECT_EQ(object["mass_balance"]["fluid"]["relative_error_percent"],
            std::stod(c.FluidError));
  const json* warning = NoteOf(object, "mass_balance_not_closed");
  if (c.Warning.empty()) {
    EXPECT_EQ(warning, nullptr);
  } else {
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ((*warning)["text"], c.Warning);
  }
}

// The rounded form of -1.9906608E+02, three significant digits with the sign kept. The cases below
// and the test of --listing both expect it.
const std::string NotClosed199 =
    "the run's fluid mass balance does not close: -199 % at time step 1; its solution cannot be "
    "trusted, whatever its boundary values show";

// The limit applies to the error's size without its sign. With no option it is 1 %, and the limit
// itself still passes: 1.0000000 gives status 0 and -1.0000001 gives 4, though its message rounds
// to -1 %. With --mass-balance-limit 200 the error of 199.07 passes, and with 1e-10 even 3.14E-10
// is too much.
INSTANTIATE_TEST_SUITE_P(
    ChangingSeaLevel, MassBalances,
    ::testing::Values(
        TBalanceCase{"far above", "-1.9906608E+02", {}, 4, NotClosed199},
        TBalanceCase{"within a limit raised", "-1.9906608E+02", {"--mass-balance-limit", "200"},
                     0, ""},
        TBalanceCase{"at the limit", "1.0000000E+00", {}, 0, ""},
        TBalanceCase{"just above the limit", "-1.0000001E+00", {}, 4,
                     "the run's fluid mass balance does not close: -1 % at time step 1; its "
                     "solution cannot be trusted, whatever its boundary values show"},
        TBalanceCase{"above a limit lowered", "3.1449467E-10", {"--mass-balance-limit", "1e-10"},
                     4,
                     "the run's fluid mass balance does not close: 3.14E-10 % at time step 1; its "
                     "solution cannot be trusted, whatever its boundary values show"}),
    [](const ::testing::TestParamInfo<TBalanceCase>& info) {
      return testing::SentenceName(info.param.Name);
    });

// Sound runs show solute and energy errors of several percent: reported, never warned of.
TEST_F(RunRecordCopy, ASoluteBalanceThatDoesNotCloseIsReportedNotWarned) {
  // 50 % is far above the limit of 1 % that applies to the fluid balance, yet status and standard
  // error must stay as for a clean run.
  Replace(File("bcs-step-list.lst"), "1.7835072E+00 (PERCENT)", "-5.0000000E+01 (PERCENT)");
  const TProgramRun checked = Check({"--json", Input()});
  EXPECT_EQ(checked.Status, 0) << checked.Err;
  EXPECT_EQ(checked.Err, "");
  const json object = json::parse(checked.Out);
  EXPECT_EQ(object["mass_balance"]["solute_energy"],
            (json{{"relative_error_percent", -50.0}, {"time_step", 5}}));
}

// A run without a file list: --listing names its listing, and the summary beside it is found.
TEST_F(RunRecordCopy, AListingNamedForARunWithoutAFileListIsRead) {
  // With both files gone nothing leads from the input file to its listing. The first check shows
  // that this is no error: status 0, with version and balance null.
  fs::remove(File("HALVO.FIL"));
  fs::remove(File("bcs-step-list.bcs"));
  const TProgramRun unnamed = Check({"--json", Input()});
  ASSERT_EQ(unnamed.Status, 0) << unnamed.Err;
  EXPECT_EQ(json::parse(unnamed.Out)["model_version"], nullptr);
  EXPECT_EQ(json::parse(unnamed.Out)["mass_balance"], nullptr);

  Replace(File("bcs-step-list.lst"), "3.1449467E-10 (PERCENT)", "-1.9906608E+02 (PERCENT)");
  const TProgramRun named =
      Check({"--json", "--listing", File("bcs-step-list.lst").string(), Input()});
  // Status 4 can only come from the edited error, so it proves that the named listing was read.
  EXPECT_EQ(named.Status, 4) << named.Err;
  EXPECT_EQ(named.Err, "Warning: " + NotClosed199 + "\n");
  const json object = json::parse(named.Out);
  EXPECT_EQ(object["model_version"], "2.2");
  EXPECT_EQ(object["mass_balance"]["fluid"]["relative_error_percent"], -1.9906608E+02);

  // One listing cannot belong to two runs, so the option together with two inputs is a usage error
  // with status 2, even when both inputs are the same file.
  const TProgramRun two =
      Check({"--listing", File("bcs-step-list.lst").string(), Input(), Input()});
  EXPECT_EQ(two.Status, 2);
  EXPECT_THAT(two.Err, HasSubstr("--listing"));
}

// Another run's listing, here of a 3.0 run on the same mesh with fewer specified pressures,
// cannot witness this run.
TEST_F(RunRecordCopy, AListingOfAnotherRunFailsTheCheck) {
  const fs::path other = RealRun("v3-time-dependent") / "v3-bcs.lst";
  // The copy still has its own listing, so the 3 nodes in the message also show that a listing
  // named on the command line is used in place of the run's own.
  const TProgramRun checked = Check({"--listing", other.string(), Input()});
  EXPECT_EQ(checked.Status, 1);
  EXPECT_EQ(checked.Err,
            "the listing says the run has 3 specified-pressure nodes (NPBC), the input file says "
            "5: the input file changed after the run.\n");
}

// Of two runs, one whose balance does not close (4) and one whose input changed after it (1),
// the failure counts.
TEST_F(RunRecordCopy, AFailedRunIsGraverThanOneWhoseBalanceDoesNotClose) {
  Replace(File("bcs-step-list.lst"), "3.1449467E-10 (PERCENT)", "-1.9906608E+02 (PERCENT)");
  // The second copy needs a folder of its own because its files have the same names as those of
  // the first.
  testing::TTempDir edited;
  testing::CopyToEdit(RealRun("changing-sea-level"), edited.Path());
  const fs::path editedInput = edited.Path() / "bcs-step-list.inp";
  Replace(editedInput, "0. 0.1 1.", "0. 0.001 1.");
  // The unedited input alone gives 4, so the results below come from combining two runs. Failure
  // outranks an open balance although 1 is the smaller number, and both orders are tried so that
  // neither the first nor the last run decides.
  EXPECT_EQ(Check({Input()}).Status, 4);
  EXPECT_EQ(Check({Input(), editedInput.string()}).Status, 1);
  EXPECT_EQ(Check({editedInput.string(), Input()}).Status, 1);
}

}  // namespace
}  // namespace zelvane
