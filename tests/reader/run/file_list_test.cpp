// The run's file list: the shapes its lines take, each error with its exact message, where the
// named files are, and the lists of real runs.
#include "run/file_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "test_files.h"
#include "test_names.h"
#include "text/input_error.h"

namespace zelvane::reader {
namespace {

using zelvane::testing::RealRunsDir;
using zelvane::testing::SentenceName;
using zelvane::testing::TTempDir;

// "INP 50 'model.inp' @1": type, unit, name and line, so that a failure shows all at once.
std::vector<std::string> Described(const TFileList& list) {
  // The line number is part of the text, so an entry taken from the wrong line fails even when its
  // type, unit and name are right.
  std::vector<std::string> lines;
  for (const TFileListEntry& e : list.Entries)
    lines.push_back(e.Type + " " + std::to_string(e.Unit) + " '" + e.Name + "' @" +
                    std::to_string(e.Line));
  return lines;
}

// One list that must be read. Entries holds the expected lines in the form of Described; an empty
// vector means a list without entries.
struct TShapeCase {
  const char* Name;
  const char* Content;
  std::vector<std::string> Entries;
};
// Found by GoogleTest through the namespace of TShapeCase; it prints the sentence that names the
// case instead of the struct's bytes.
void PrintTo(const TShapeCase& c, std::ostream* out) { *out << c.Name; }

// Carries the parameter and no state, so the cases share nothing and may run in any order.
class FileListShapes : public ::testing::TestWithParam<TShapeCase> {};

// The list is written under a fresh folder and none of the files it names is created, so reading a
// list must not depend on their presence.
TEST_P(FileListShapes, ReadAsTheModelReadsThem) {
  TTempDir dir;
  const std::string path = dir.Write("run.fil", GetParam().Content);
  EXPECT_EQ(Described(ReadFileList(path)), GetParam().Entries);
}

// A blank, a comma or a slash ends an unquoted value, so out/model.nod is read as "out"; quotes
// keep the slash, and a doubled quote inside them stands for one, so 'it''s.nod' gives it's.nod.
// Text after the name is ignored. The lines behind a blank line would be errors if they were read,
// a second INP and the unknown type XYZ, which proves that reading stops there. Units may be
// signed or padded: 055 is 55 and -1 is kept. The same name may stand in several entries, as
// river.bcs does.
INSTANTIATE_TEST_SUITE_P(
    Lines, FileListShapes,
    ::testing::Values(
        TShapeCase{"quoted values with blanks in a name",
                   "'INP' 50 'model.inp'\n'BCS' 80 'sea level.bcs'\n",
                   {"INP 50 'model.inp' @1", "BCS 80 'sea level.bcs' @2"}},
        TShapeCase{"double quotes and a doubled quote inside",
                   "\"ICS\" 55 \"start.ics\"\nNOD 30 'it''s.nod'\n",
                   {"ICS 55 'start.ics' @1", "NOD 30 'it's.nod' @2"}},
        TShapeCase{"unquoted names end at a comma",
                   "INP,50,model.inp,'Data Set 1'\n",
                   {"INP 50 'model.inp' @1"}},
        TShapeCase{"unquoted names end at a slash but quoted ones keep it",
                   "NOD 30 out/model.nod\nELE 40 'out/model.ele'\n",
                   {"NOD 30 'out' @1", "ELE 40 'out/model.ele' @2"}},
        TShapeCase{"comments after the name are ignored",
                   "INP 50 'model.inp' # the input file\nBCS 80 sea.bcs   # sea level\n",
                   {"INP 50 'model.inp' @1", "BCS 80 'sea.bcs' @2"}},
        TShapeCase{"a line of blanks ends the list and hides every later line",
                   "INP 50 a.inp\n    \n# not read\nINP 51 again.inp\n",
                   {"INP 50 'a.inp' @1"}},
        TShapeCase{"an empty line ends the list",
                   "INP 50 a.inp\nNOD 30 a.nod\n\nXYZ\n",
                   {"INP 50 'a.inp' @1", "NOD 30 'a.nod' @2"}},
        TShapeCase{"CR LF line ends and a last line without its end",
                   "'INP' 50 'a.inp'\r\n'ICS' 55 'a.ics'\r\nNOD 30 a.nod",
                   {"INP 50 'a.inp' @1", "ICS 55 'a.ics' @2", "NOD 30 'a.nod' @3"}},
        TShapeCase{"BCS may stand many times and keeps its order",
                   "BCS 80 river.bcs\nINP 50 a.inp\nBCS 81 sea.bcs\nBCS 82 river.bcs\n",
                   {"BCS 80 'river.bcs' @1", "INP 50 'a.inp' @2", "BCS 81 'sea.bcs' @3",
                    "BCS 82 'river.bcs' @4"}},
        TShapeCase{
            "every type once with signed and zero-padded units",
            "INP +50 a\nICS 055 a\nLST -1 a\nRST 0 a\nNOD 1 a\nELE 2 a\nOBS 3 a\n"
            "OBC 4 a\nBCS 5 a\nBCOF 6 a\nBCOS 7 a\nBCOP 8 a\nBCOU 9 a\nSMY 10 a\n",
            {"INP 50 'a' @1", "ICS 55 'a' @2", "LST -1 'a' @3", "RST 0 'a' @4", "NOD 1 'a' @5",
             "ELE 2 'a' @6", "OBS 3 'a' @7", "OBC 4 'a' @8", "BCS 5 'a' @9", "BCOF 6 'a' @10",
             "BCOS 7 'a' @11", "BCOP 8 'a' @12", "BCOU 9 'a' @13", "SMY 10 'a' @14"}},
        TShapeCase{"an empty file is an empty list", "", {}}),
    [](const ::testing::TestParamInfo<TShapeCase>& info) { return SentenceName(info.param.Name); });

// One list that must be refused, with the complete message, its line number included.
struct TErrorCase {
  const char* Name;
  const char* Content;
  const char* Message;
};
// The unnamed namespace matters here: the boundary file tests define a PrintTo with the same
// signature, and with external linkage the two would clash when linked into one program.
void PrintTo(const TErrorCase& c, std::ostream* out) { *out << c.Name; }

// A fixture of its own, since a case here holds a message where FileListShapes expects entries.
class FileListErrors : public ::testing::TestWithParam<TErrorCase> {};

// Compares the whole message, so a change of wording in the reader has to be repeated in the table
// below.
TEST_P(FileListErrors, TellWhatToFix) {
  TTempDir dir;
  const std::string path = dir.Write("run.fil", GetParam().Content);
  try {
    ReadFileList(path);
    // Reached when the faulty list is accepted; without it such a case would end with nothing
    // checked.
    FAIL() << "the list was read";
  } catch (const EInputError& error) {
    EXPECT_STREQ(error.what(), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FileListErrors,
    ::testing::Values(
        TErrorCase{"a line that starts with a hash", "INP 50 a.inp\r\n# the node file\r\n",
                   "run.fil, line 2: the line starts with '#': the file list has no comment "
                   "lines (a '#' comment may only follow the file name)"},
        TErrorCase{"an unknown type", "INP 50 a.inp\nNODE 30 a.nod\n",
                   "run.fil, line 2: the file type 'NODE' is not one of INP ICS LST RST NOD ELE "
                   "OBS OBC BCS BCOF BCOS BCOP BCOU SMY (upper case)"},
        TErrorCase{"a type in lower case", "'inp' 50 a.inp\n",
                   "run.fil, line 1: the file type 'inp' is not one of INP ICS LST RST NOD ELE "
                   "OBS OBC BCS BCOF BCOS BCOP BCOU SMY (upper case)"},
        TErrorCase{"a line of a tab is not blank", "INP 50 a.inp\n\t\n",
                   "run.fil, line 2: the file type is missing"},
        TErrorCase{"a missing unit", "INP 50 a.inp\nICS\n",
                   "run.fil, line 2: the unit number is missing"},
        TErrorCase{"a null unit", "INP,,a.inp\n",
                   "run.fil, line 1: the unit number is a null value"},
        TErrorCase{"a real where the unit stands", "INP 50. a.inp\n",
                   "run.fil, line 1: the unit number '50.' is not an integer"},
        TErrorCase{"a unit beyond 32 bits", "INP 4294967296 a.inp\n",
                   "run.fil, line 1: the unit number '4294967296' is out of range"},
        TErrorCase{"a missing name", "INP 50   \n", "run.fil, line 1: the file name is missing"},
        TErrorCase{"an unquoted name that starts with a slash", "INP 50 /runs/a.inp\n",
                   "run.fil, line 1: the file name is missing: a '/' ends the line before it "
                   "(quote a name that holds a blank, a comma or a '/')"},
        TErrorCase{"an unclosed quote", "INP 50 'a.inp\n",
                   "run.fil, line 1: the quoted string where the file name stands is not closed"},
        TErrorCase{"an empty name", "INP 50 ''\n", "run.fil, line 1: the file name is empty"},
        TErrorCase{"a type other than BCS given twice",
                   "INP 50 a.inp\nBCS 80 a.bcs\nBCS 81 b.bcs\nINP 51 b.inp\n",
                   "run.fil, line 4: the file type 'INP' is given a second time (first on line "
                   "1); only BCS may be given more than once"}),
    [](const ::testing::TestParamInfo<TErrorCase>& info) { return SentenceName(info.param.Name); });

// The temporary folder is there and the file in it is not, so opening is the step that fails.
TEST(FileList, AListThatCannotBeOpenedSaysWhy) {
  TTempDir dir;
  try {
    ReadFileList((dir.Path() / "absent.fil").string());
    FAIL() << "the list was read";
  } catch (const EInputError& error) {
    EXPECT_EQ(error.Code(), codes::CannotOpen);
    EXPECT_STREQ(error.what(), "absent.fil: the file cannot be opened (No such file or directory)");
  }
}

// Checks the three places a name can lead to: the list's own folder, a folder below it, and an
// absolute path that is left as it is.
TEST(FileList, NamesAreTakenRelativeToTheListsFolder) {
  TTempDir dir;
  // The list lies one folder below the temporary one, so a name joined to the wrong folder gives a
  // path that differs from the expected one.
  std::filesystem::create_directory(dir.Path() / "run");
#ifdef _WIN32
  // Windows needs the drive letter here: std::filesystem does not count a path that starts with
  // just a slash as absolute there.
  const std::string absolute = "D:\\elsewhere\\start.ics";
#else
  const std::string absolute = "/elsewhere/start.ics";
#endif
  // Both names with slashes are quoted; unquoted, the first would be cut to "out" and the absolute
  // one would be an error.
  const std::string path = dir.Write("run/HALVO.FIL", "INP 50 model.inp\nNOD 30 'out/model.nod'\nICS 55 '" +
                                                          absolute + "'\n");
  const TFileList list = ReadFileList(path);
  // The entries are taken by index below, so a wrong count has to stop the test here.
  ASSERT_EQ(list.Entries.size(), 3u);
  // Windows takes "/" as well as "\" between folders.
  const auto same = [](const std::string& name) {
    // Normalizes the text of the path without looking at the disk, which matters because these
    // files do not exist.
    return std::filesystem::path(name).lexically_normal();
  };
  EXPECT_EQ(same(list.PathOf(list.Entries[0])), dir.Path() / "run" / "model.inp");
  EXPECT_EQ(same(list.PathOf(list.Entries[1])), dir.Path() / "run" / "out" / "model.nod");
  // Compared as plain text, without normalizing: an absolute name must come back unchanged.
  EXPECT_EQ(list.PathOf(list.Entries[2]), absolute);

  // A list opened from the working folder names its files as they are written.
  TFileList bare;
  // The entry comes from the other list, but the folder comes from the list that PathOf is called
  // on. With no folder in Path, nothing is put before the name, not even "./".
  bare.Path = "HALVO.FIL";
  EXPECT_EQ(bare.PathOf(list.Entries[0]), "model.inp");
}

// The names are out of alphabetical order and other types stand between the two BCS lines, so
// neither sorting nor stopping at the first other type would pass.
TEST(FileList, FindGivesTheEntryOfATypeAndBoundaryFilesEveryBcsInOrder) {
  TTempDir dir;
  const std::string path =
      dir.Write("run.fil", "BCS 80 b.bcs\nINP 50 a.inp\nNOD 30 a.nod\nBCS 81 a.bcs\n");
  const TFileList list = ReadFileList(path);
  // Stops the test before the next line would dereference a null pointer.
  ASSERT_NE(list.Find("NOD"), nullptr);
  EXPECT_EQ(list.Find("NOD")->Name, "a.nod");
  // A type that the list does not give is no error; Find answers with a null pointer, which
  // callers have to check.
  EXPECT_EQ(list.Find("ICS"), nullptr);
  const std::vector<const TFileListEntry*> bcs = list.BoundaryFiles();
  ASSERT_EQ(bcs.size(), 2u);
  EXPECT_EQ(bcs[0]->Name, "b.bcs");
  EXPECT_EQ(bcs[1]->Name, "a.bcs");
}

TEST(FileList, FileListNamesEndInFilInAnyCase) {
  // ".fil" counts as a list name although std::filesystem sees no extension in it, so a check
  // built on path::extension would fail here.
  for (const char* name : {"HALVO.FIL", "run.fil", "copy.Fil", "runs/a.b.fIL", ".fil"})
    EXPECT_TRUE(IsFileListName(name)) << name;
  // The dot is part of the ending, which rules out "runfil" and "fil". The last name is empty and
  // so shorter than the ending: it must give false and not be read before its start.
  for (const char* name : {"run.fil.bak", "runfil", "fil", "run.fi", "run.inp", ""})
    EXPECT_FALSE(IsFileListName(name)) << name;
}

// A real run's folder and the entries its list must give, in the form of Described.
struct TRealList {
  const char* Run;
  std::vector<std::string> Entries;
};

// Reads the lists as they stand on disk, then follows the names of the files that the reader
// itself needs.
TEST(FileList, RealRunsListsReadExactly) {
  const std::filesystem::path runs = RealRunsDir();
  // The runs are optional test data, so their absence skips the test.
  if (runs.empty()) GTEST_SKIP() << "the real runs are not beside the project";
  // The second list has no RST, ELE, OBS or OBC line, so a list need not name every type. In the
  // first, OBS and OBC share one name and differ in their units.
  const TRealList lists[] = {
      {"changing-sea-level",
       {"INP 50 'bcs-step-list.inp' @1", "ICS 55 'bcs-step-list.ics' @2",
        "LST 60 'bcs-step-list.lst' @3", "RST 65 'bcs-step-list.rst' @4",
        "NOD 30 'bcs-step-list.nod' @5", "ELE 40 'bcs-step-list.ele' @6",
        "OBS 70 'bcs-step-list' @7", "OBC 75 'bcs-step-list' @8", "BCS 80 'bcs-step-list.bcs' @9",
        "BCOP 90 'bcs-step-list.bcop' @10", "BCOU 91 'bcs-step-list.bcou' @11"}},
      {"steady-flow",
       {"INP 50 'test.inp' @1", "ICS 55 'test.ics' @2", "LST 60 'test.lst' @3",
        "NOD 70 'test.nod' @4", "BCS 52 'a.bcs' @5", "BCOP 92 'test.bcop' @6",
        "BCOU 94 'test.bcou' @7", "SMY 98 'test.smy' @8"}},
  };
  for (const TRealList& real : lists) {
    const std::string path = (runs / real.Run / "HALVO.FIL").string();
    const TFileList list = ReadFileList(path);
    // An EXPECT, so a list that differs does not keep the checks below or the next run from being
    // made.
    EXPECT_EQ(Described(list), real.Entries) << real.Run;
    // Guards the dereference in the next line; on failure the remaining runs are not read.
    ASSERT_NE(list.Find("INP"), nullptr) << real.Run;
    // The input file and the boundary files are looked for on disk; entries of other types, such
    // as LST or NOD, are compared as text alone. This also checks PathOf against real folders.
    EXPECT_TRUE(std::filesystem::exists(list.PathOf(*list.Find("INP")))) << real.Run;
    for (const TFileListEntry* bcs : list.BoundaryFiles())
      EXPECT_TRUE(std::filesystem::exists(list.PathOf(*bcs))) << real.Run << " " << bcs->Name;
  }
}

}  // namespace
}  // namespace zelvane::reader
