// The run's own record: where the listing and summary of a run are (from its file list, or
// beside a listing given alone), which executable they name together, and the shared real runs'
// listings and summaries read end to end, their echo agreeing with their input files.
#include "run/record/run_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "input/input_walk.h"
#include "run/run_control.h"
#include "test_files.h"
#include "test_names.h"

namespace zelvane::reader {
namespace {

using zelvane::testing::RealRunsDir;
using zelvane::testing::SentenceName;
using zelvane::testing::TTempDir;

// The list is always called run.fil, the name the expected messages below begin with. Its folder
// is the one against which the names in it are resolved, so Dir has to outlive the use of the
// paths.
TFileList ListIn(const TTempDir& Dir, std::string_view Content) {
  return ReadFileList(Dir.Write("run.fil", Content));
}

TEST(RecordFiles, AreTheFileListsLstAndSmyLines) {
  TTempDir dir;
  // Neither out/run.lst nor run.smy is created: this step only settles the names, and whether the
  // files exist shows when ReadRunRecord opens them.
  const TRecordFiles files =
      RecordFilesOf(ListIn(dir, "INP 50 run.inp\nLST 60 'out/run.lst'\nSMY 99 run.smy\n"), "HALVO");
  // The list's name as written, beside the list: in either separator on Windows.
  ASSERT_TRUE(files.Listing.has_value());
  EXPECT_EQ(std::filesystem::path(*files.Listing).lexically_normal(),
            (dir.Path() / "out" / "run.lst").lexically_normal());
  EXPECT_EQ(files.Summary, (dir.Path() / "run.smy").string());
  // A reason for absence is given only where there is no path; with a path it is the empty string.
  EXPECT_EQ(files.ListingAbsent, "");
  EXPECT_EQ(files.SummaryAbsent, "");
}

TEST(RecordFiles, WithoutAnSmyLineHaveTheModelsSummaryInTheListsFolder) {
  TTempDir dir;
  const TRecordFiles files =
      RecordFilesOf(ListIn(dir, "INP 50 run.inp\nLST 60 run.lst\n"), "Halvo");
  // The summary's name is the model's name in capitals with .SMY, so "Halvo" gives HALVO.SMY in
  // the folder of the list.
  EXPECT_EQ(files.Summary, (dir.Path() / "HALVO.SMY").string());
  // Without the model's name the summary's name is not known.
  const TRecordFiles unnamed = RecordFilesOf(ListIn(dir, "INP 50 run.inp\n"), "");
  EXPECT_EQ(unnamed.Summary, std::nullopt);
  // The reason names the list by its file name alone, without the temporary folder, which keeps
  // the text the same from run to run.
  EXPECT_EQ(unnamed.SummaryAbsent, "run.fil names no summary (no SMY line)");
}

TEST(RecordFiles, WithoutAnLstLineHaveNoListingAndSayWhy) {
  TTempDir dir;
  const TRecordFiles files =
      RecordFilesOf(ListIn(dir, "INP 50 run.inp\nSMY 99 run.smy\n"), "HALVO");
  EXPECT_EQ(files.Listing, std::nullopt);
  EXPECT_EQ(files.ListingAbsent, "run.fil names no listing (no LST line)");
  // Reading carries the reason over: a listing without a path becomes Missing, with the text of
  // ListingAbsent as its Why.
  const TRunRecord record = ReadRunRecord(files);
  EXPECT_EQ(record.Listing.File.State, TRecordState::Missing);
  EXPECT_EQ(record.Listing.File.Why, "run.fil names no listing (no LST line)");
  // The summary is Missing for another reason: the list names it, but no such file was written.
  // The state is the same and only Why tells the two apart, here with the system's own error text.
  EXPECT_EQ(record.Summary.File.State, TRecordState::Missing);
  EXPECT_EQ(record.Summary.File.Why,
            "run.smy: the file cannot be opened (No such file or directory)");
}

// A listing given alone: which summary beside it is taken.
struct TBesideCase {
  const char* Name;
  const char* Listing;
  std::vector<const char*> Present;  // a name ending in "/" is a folder
  const char* Summary;  // null: none
  // The expected SummaryAbsent, empty in the rows where a summary is found.
  const char* Absent;
};
void PrintTo(const TBesideCase& Case, std::ostream* Out) { *Out << Case.Name; }

class SummaryBesideListing : public ::testing::TestWithParam<TBesideCase> {};

TEST_P(SummaryBesideListing, IsTheListingsOwnNameElseTheModels) {
  const TBesideCase& c = GetParam();
  TTempDir dir;
  // The files are made afresh for each row in its own temporary folder, so a summary from one row
  // cannot be picked up by another.
  for (const std::string name : c.Present) {
    // The slash only marks a folder in the table and is cut off before the folder is made:
    // "run.smy/" creates a folder called run.smy.
    if (name.ends_with('/'))
      std::filesystem::create_directory(dir.Path() / name.substr(0, name.size() - 1));
    else
      dir.Write(name, "\n");
  }
  // The listing itself is not created in these rows; its path is expected back just as it was
  // given.
  const std::string listing = (dir.Path() / c.Listing).string();
  // The model's name is given in small letters, while the rows expect HALVO.SMY, so the capitals
  // come from the function under test.
  const TRecordFiles files = RecordFilesBesideListing(listing, "halvo");
  EXPECT_EQ(files.Listing, listing);
  if (c.Summary == nullptr)
    EXPECT_EQ(files.Summary, std::nullopt);
  else
    EXPECT_EQ(files.Summary, (dir.Path() / c.Summary).string());
  EXPECT_EQ(files.SummaryAbsent, c.Absent);
}

// The rows fix the order of the search: the listing's name with .smy first, then the model's. In
// the second row other.smy lies there too and is not taken for want of a better one. When both
// fail, the reason names both files that were looked for.
INSTANTIATE_TEST_SUITE_P(
    Folders, SummaryBesideListing,
    ::testing::Values(
        TBesideCase{"the listing's own summary comes first",
                    "run.lst",
                    {"run.smy", "HALVO.SMY"},
                    "run.smy",
                    ""},
        TBesideCase{"the model's summary when the listing has none of its own",
                    "run.lst",
                    {"HALVO.SMY", "other.smy"},
                    "HALVO.SMY",
                    ""},
        TBesideCase{"a listing without an extension", "run", {"run.smy"}, "run.smy", ""},
        TBesideCase{"a folder of the summary's name is no summary",
                    "run.lst",
                    {"run.smy/"},
                    nullptr,
                    "no summary beside run.lst (neither run.smy nor HALVO.SMY)"}),
    [](const ::testing::TestParamInfo<TBesideCase>& info) {
      return SentenceName(info.param.Name);
    });

// The steps build on one record, so their order matters: listing alone, both agreeing, both
// disagreeing, summary alone.
TEST(RunRecord, NamesTheExecutableBothFilesAgreeOn) {
  TRunRecord record;
  record.Listing.File.PrintedVersion = "3.0";
  record.Listing.File.Version = TExecutableVersion::Version30;
  // One file that names its version is enough; the summary, still as constructed, does not count
  // as a disagreement.
  EXPECT_EQ(ExecutableVersionOf(record), TExecutableVersion::Version30);
  record.Summary.File.PrintedVersion = "3.0";
  record.Summary.File.Version = TExecutableVersion::Version30;
  EXPECT_EQ(ExecutableVersionOf(record), TExecutableVersion::Version30);
  // Two runs' files: neither is believed.
  record.Summary.File.PrintedVersion = "2.2";
  record.Summary.File.Version = TExecutableVersion::Version22;
  EXPECT_EQ(ExecutableVersionOf(record), TExecutableVersion::Unknown);
  // With the listing back to its initial state nothing contradicts the summary any more, so its
  // 2.2 is taken.
  record.Listing.File = TRecordFile();
  EXPECT_EQ(ExecutableVersionOf(record), TExecutableVersion::Version22);
}

TEST(RunRecord, ThatCannotBeReadSaysWhere) {
#if defined(__linux__)
  // The process's own memory is a regular file whose first page cannot be read.
  TRecordFiles files;
  // Both paths lead to the same file, so the listing's reader and the summary's reader are held to
  // the same state and wording.
  files.Listing = "/proc/self/mem";
  files.Summary = "/proc/self/mem";
  const TRunRecord record = ReadRunRecord(files);
  for (const TRecordFile* file : {&record.Listing.File, &record.Summary.File}) {
    EXPECT_EQ(file->State, TRecordState::ReadFailed);
    EXPECT_EQ(file->Why, "mem, line 1: the file cannot be read (Input/output error)");
    EXPECT_EQ(file->Version, TExecutableVersion::Unknown);
  }
#else
  GTEST_SKIP() << "no file on this system fails to be read part-way";
#endif
}

// The shared real runs' listings and summaries, as the model wrote them.
struct TRealRunCase {
  // The start of the run's folder name, which tells the shared runs apart.
  const char* Folder;
  // Whether its file list names the listing; else (for lists with types the file-list reader
  // does not take yet) the folder's one listing is given alone.
  bool ThroughFileList;
  // Expected of the listing, of the summary and of the two together.
  TExecutableVersion Version;
  // Whether the listing's echo gives GNUP and GNUU; both are expected or neither.
  bool FactorsPrinted;
  // Percentages with their sign, compared for exact equality, so a row has to give all the digits
  // of the expected value.
  double WorstFluid;
  int32_t WorstFluidStep;
  double WorstSolute;
  int32_t WorstSoluteStep;
};
// The folder's start identifies the row, as it does in the test's name.
void PrintTo(const TRealRunCase& Case, std::ostream* Out) { *Out << Case.Folder; }

class RealRunRecords : public ::testing::TestWithParam<TRealRunCase> {};

// The one entry of Folder whose name begins with Start and ends with End; empty when none or
// several do.
std::filesystem::path OnlyEntry(const std::filesystem::path& Folder, std::string_view Start,
                                std::string_view End) {
  // An empty Start or End matches any name, so callers pass "" for the side they do not restrict.
  std::filesystem::path found;
  for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(Start) || !name.ends_with(End)) continue;
    // The order of a directory iterator is unspecified, so taking the first of several matches
    // could differ between machines; a second match gives the empty path instead.
    if (!found.empty()) return {};
    found = entry.path();
  }
  return found;
}

TEST_P(RealRunRecords, AreReadEndToEnd) {
  const std::filesystem::path runs = RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  const TRealRunCase& c = GetParam();
  // Folder is only the start of a name. Another run added to the shared folder with the same start
  // would make this empty and fail the assertion below.
  const std::filesystem::path folder = OnlyEntry(runs, c.Folder, "");
  ASSERT_FALSE(folder.empty()) << "one shared run whose folder begins with " << c.Folder;
  // The listing is looked up for the runs with a file list as well, so every run folder in the
  // table has to hold exactly one .lst file.
  const std::filesystem::path listingFile = OnlyEntry(folder, "", ".lst");
  ASSERT_FALSE(listingFile.empty()) << "one listing in " << folder;
  const TRecordFiles files =
      c.ThroughFileList ? RecordFilesOf(ReadFileList((folder / "HALVO.FIL").string()), "HALVO")
                        : RecordFilesBesideListing(listingFile.string(), "HALVO");
  const TRunRecord record = ReadRunRecord(files);

  EXPECT_EQ(record.Listing.File.State, TRecordState::Complete) << record.Listing.File.Why;
  EXPECT_EQ(record.Summary.File.State, TRecordState::Complete) << record.Summary.File.Why;
  EXPECT_EQ(record.Listing.File.Version, c.Version);
  EXPECT_EQ(record.Summary.File.Version, c.Version);
  EXPECT_EQ(ExecutableVersionOf(record), c.Version);
  // These numbers, like the counts and solver values below, are shared by all the rows; a run of
  // another size or length would need them moved into TRealRunCase.
  EXPECT_EQ(record.Summary.LastStepStarted, 15);
  EXPECT_EQ(record.Summary.LastStep, 15);
  EXPECT_EQ(record.Summary.ErrorBox, std::nullopt);

  const TListing& listing = record.Listing;
  EXPECT_EQ(listing.Echo.NN, 45);
  EXPECT_EQ(listing.Echo.NE, 32);
  // Only the presence of the factors is checked here; their values are compared with the input
  // file in RealRunEchoes.
  EXPECT_EQ(listing.Echo.GNUP.has_value(), c.FactorsPrinted);
  EXPECT_EQ(listing.Echo.GNUU.has_value(), c.FactorsPrinted);
  EXPECT_EQ(listing.Echo.ITRMAX, 1);
  EXPECT_EQ(listing.Echo.CSOLVP, "DIRECT");
  EXPECT_EQ(listing.Transport, TTransportKind::Solute);
  // The listing holds only four steps of the fifteen the summary counts. The assertion stops the
  // test on another size, so the call of back() below has an element.
  ASSERT_EQ(listing.Steps.size(), 4u);
  for (const TListedStep& step : listing.Steps) {
    EXPECT_FALSE(step.Failed()) << step.Step;
    EXPECT_EQ(step.Pressure.Outcome, TSolveOutcome::Direct);
    // The note is expected at step 1 and at no other listed step.
    EXPECT_EQ(step.FirstStepNote, step.Step == 1) << step.Step;
  }
  EXPECT_EQ(listing.Steps.back().Step, 15);

  const std::optional<TWorstBalance> fluid = WorstFluidBalance(listing);
  // The result is an optional, empty when the listing has no balance to judge, so it is asserted
  // before it is dereferenced.
  ASSERT_TRUE(fluid);
  EXPECT_EQ(fluid->RelativeErrorPercent, c.WorstFluid);
  EXPECT_EQ(fluid->TimeStep, c.WorstFluidStep);
  const std::optional<TWorstBalance> solute = WorstSoluteEnergyBalance(listing);
  ASSERT_TRUE(solute);
  EXPECT_EQ(solute->RelativeErrorPercent, c.WorstSolute);
  EXPECT_EQ(solute->TimeStep, c.WorstSoluteStep);
}

// Short names that keep each row of the table below readable.
constexpr auto V22 = TExecutableVersion::Version22;
constexpr auto V30 = TExecutableVersion::Version30;

// The worst fluid and solute balances are sought separately and may fall on different steps, as 1
// and 5 in the first row. The sign is kept: -1.9906608E+02 stands for -199.06608 %. The rows
// marked false are read from their single listing, with the summary found beside it.
INSTANTIATE_TEST_SUITE_P(
    SharedRuns, RealRunRecords,
    ::testing::Values(
        // 2.2: the fluid balance closes to 1e-10 %; step 1's -194 % solute error stands
        // under its note box and is left out.
        TRealRunCase{"changing-sea-level", true, V22, true, 3.1449467E-10, 1, 1.7835072, 5},
        // The same input run by 3.0: no factors in its echo.
        TRealRunCase{"v3-runs-a-2.2-file", true, V30, false, 4.0103294E-11, 1, 2.6125661, 5},
        // A 3.0-layout run whose specified values are held by substitution alone.
        TRealRunCase{"v3-s", false, V30, false, 4.0103294E-11, 1, -4.3911315E-02, 5},
        TRealRunCase{"v3-time-dependent", false, V30, false, 3.0411088E+01, 15, 3.1732009E+01,
                     15},
        // The released model's generalized-flow defect: the fluid balance does not close.
        TRealRunCase{"v3-generalized", false, V30, false, -1.9906608E+02, 1, -1.9898087E+02,
                     10}),
    [](const ::testing::TestParamInfo<TRealRunCase>& info) {
      return SentenceName(info.param.Folder);
    });

// The input value rounded to the digits the listing prints, as the listing would print it.
double Rounded(double Value, int32_t Digits) {
  // The %e form prints one digit before the point, so Digits - 1 decimals give Digits significant
  // ones: 0.123456 with 3 digits becomes "1.23e-01" and then 0.123. Digits has to be at least 1,
  // as a negative precision is ignored and six decimals are printed. At 14 digits the text has
  // about 21 characters, well within the buffer.
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", Digits - 1, Value);
  // Going back through the text gives the double that the printed digits stand for, which is why
  // the echoes can be compared with EXPECT_EQ and need no tolerance.
  return std::strtod(text, nullptr);
}

// The parameter is the full folder name, not the start of one as in RealRunRecords.
class RealRunEchoes : public ::testing::TestWithParam<const char*> {};

TEST_P(RealRunEchoes, AgreeWithTheInputFileToThePrintedDigits) {
  const std::filesystem::path runs = RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  const std::filesystem::path folder = runs / GetParam();
  const TFileList list = ReadFileList((folder / "HALVO.FIL").string());
  const std::string inputFile = list.PathOf(*list.Find("INP"));
  // The input file is read twice: here for the counts and the specified values, and by
  // ReadRunControl for the parameters and the model's name, which RecordFilesOf takes below.
  const TBoundaryInput input = ReadBoundaryInput(inputFile);
  const TRunControl control = ReadRunControl(inputFile);
  const TListing listing = ReadRunRecord(RecordFilesOf(list, control.ModelName)).Listing;
  const TInputEcho& echo = listing.Echo;

  EXPECT_EQ(echo.NN, input.Counts.NN);
  EXPECT_EQ(echo.NE, input.Counts.NE);
  EXPECT_EQ(echo.NPBC, input.Counts.NPBC);
  EXPECT_EQ(echo.NUBC, input.Counts.NUBC);
  EXPECT_EQ(echo.NSOP, input.Counts.NSOP);
  EXPECT_EQ(echo.NSOU, input.Counts.NSOU);
  EXPECT_EQ(echo.CSOLVP, control.Parameters.CSOLVP);
  EXPECT_EQ(echo.CSOLVU, control.Parameters.CSOLVU);
  EXPECT_EQ(echo.ITRMAX, control.Parameters.ITRMAX);
  // The 3.0 echo gives no factors, so they can be compared for a 2.2 listing only.
  if (listing.File.Version == TExecutableVersion::Version22) {
    // Both optionals are asserted before they are dereferenced on the next line.
    ASSERT_TRUE(echo.GNUP && control.Parameters.GNUP);
    // The echo carries the number of digits it was printed with, and the input value is rounded to
    // that same number before the comparison.
    EXPECT_EQ(echo.GNUP->Value, Rounded(*control.Parameters.GNUP, echo.GNUP->SignificantDigits));
    ASSERT_TRUE(echo.GNUU && control.Parameters.GNUU);
    EXPECT_EQ(echo.GNUU->Value, Rounded(*control.Parameters.GNUU, echo.GNUU->SignificantDigits));
  }

  ASSERT_TRUE(echo.Pressures.Complete);
  // The sizes are asserted, not just expected, because the loop runs over the input and uses its
  // index in the echoed rows.
  ASSERT_EQ(echo.Pressures.Rows.size(), input.Pressures.size());
  for (std::size_t i = 0; i < input.Pressures.size(); ++i) {
    const TEchoedPressure& row = echo.Pressures.Rows[i];
    // The input counts nodes from 0 and the listing from 1, so NodeIndex 0 is echoed as node 1.
    // Rows are matched by position, which also checks that the echo keeps the order of the input.
    EXPECT_EQ(row.Node, input.Pressures[i].NodeIndex + 1);
    // Checked first because the two comparisons below round the input to 14 digits.
    EXPECT_EQ(row.Pressure.SignificantDigits, 14);
    EXPECT_EQ(row.Pressure.Value, Rounded(input.Pressures[i].Pressure, 14)) << row.Node;
    EXPECT_EQ(row.InflowValue.Value, Rounded(input.Pressures[i].SecondValue, 14)) << row.Node;
  }
  ASSERT_TRUE(echo.Concentrations.Complete);
  ASSERT_EQ(echo.Concentrations.Rows.size(), input.Concentrations.size());
  for (std::size_t i = 0; i < input.Concentrations.size(); ++i) {
    const TEchoedConcentration& row = echo.Concentrations.Rows[i];
    EXPECT_EQ(row.Node, input.Concentrations[i].NodeIndex + 1);
    EXPECT_EQ(row.Value.Value, Rounded(input.Concentrations[i].Value, 14)) << row.Node;
  }
}

// Both folders are read through their HALVO.FIL. One is a 2.2 run and the other a 3.0 run, so the
// branch on the version is taken in one and passed over in the other.
INSTANTIATE_TEST_SUITE_P(SharedRuns, RealRunEchoes,
                         ::testing::Values("changing-sea-level", "v3-runs-a-2.2-file"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return SentenceName(info.param);
                         });

TEST(RunRecord, OfTheSharedRestartPairIsMissingAsTheirListsNameFilesNotThere) {
  const std::filesystem::path runs = RealRunsDir();
  if (runs.empty()) GTEST_SKIP() << "the real runs beside the project are absent";
  for (const char* part : {"cold", "warm"}) {
    const TFileList list = ReadFileList((runs / "restart" / part / "HALVO.FIL").string());
    const TRecordFiles files = RecordFilesOf(list, "HALVO");
    // The lists do name both files, so the paths are set; that nothing lies there shows only on
    // reading.
    ASSERT_TRUE(files.Listing && files.Summary) << part;
    const TRunRecord record = ReadRunRecord(files);
    // Each part's list names its own listing, while the summary is HALVO.SMY in both.
    const std::string listing = std::string(part) == "cold" ? "e1-cold-6-steps.lst"
                                                            : "e2-warm-from-6.lst";
    EXPECT_EQ(record.Listing.File.State, TRecordState::Missing) << part;
    EXPECT_EQ(record.Listing.File.Why,
              listing + ": the file cannot be opened (No such file or directory)");
    EXPECT_EQ(record.Summary.File.State, TRecordState::Missing) << part;
    EXPECT_EQ(record.Summary.File.Why,
              "HALVO.SMY: the file cannot be opened (No such file or directory)");
    // With neither file read there is no version to name, and the empty listing gives an empty
    // worst balance, not one of zero.
    EXPECT_EQ(ExecutableVersionOf(record), TExecutableVersion::Unknown);
    EXPECT_EQ(WorstFluidBalance(record.Listing), std::nullopt);
  }
}

}  // namespace
}  // namespace zelvane::reader
