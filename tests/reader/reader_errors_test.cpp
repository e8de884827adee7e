// One input file per error code of initialize, with the account lasterror gives of it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "boundary_reader.h"
#include "reader_input_sketch.h"
#include "test_files.h"

namespace zelvane::testing {
namespace {

// One faulty input file and the answer expected for it. The account is compared whole, so a change
// of wording, line number or dataset name in the reader has to be made here too.
struct TErrorCase {
  const char* Name;
  // Edits a fresh example sketch, so a case states only what differs from a good file and cannot
  // affect another case.
  std::function<void(TInputSketch&)> Change;
  int32_t Code;
  const char* Message;
};

// Line numbers below are those of the example file (TInputSketch): Dataset 3 on line 6,
// Dataset 6 from line 9, 14A on line 24, Dataset 19's entries on lines 35 and 36.
const TErrorCase ErrorCases[] = {
    {"inserted file missing",
     [](TInputSketch& s) { s.Dataset14 = "'NODE' 1. 1. 1. 1.\n@INSERT 55 'nodes.inp'\n"; }, 1,
     "model.inp, line 25: Dataset 14B: @INSERT file 'nodes.inp' cannot be opened (No such file "
     "or directory)"},

    {"ends in 14B",
     [](TInputSketch& s) {
       s.Dataset14 = "'NODE' 1. 1. 1. 1.\n" + TInputSketch::NodeRecords(3);
       s.EndAfter(&TInputSketch::Dataset14);
     },
     2, "model.inp, line 27: Dataset 14B: the file ends after 3 of NN = 6 node records"},
    {"ends in a step list",
     [](TInputSketch& s) {
       s.Dataset6 = "1\n'S' 'STEP LIST' 4 1 2\n3\n";
       s.EndAfter(&TInputSketch::Dataset6);
     },
     2,
     "model.inp, line 11: Dataset 6: the file ends inside the list, before time step 4 of "
     "NSLIST = 4"},
    {"ends before the 0 of 19",
     [](TInputSketch& s) {
       s.Dataset19 = "3 0. 0.0357\n";
       s.EndAfter(&TInputSketch::Dataset19);
     },
     2,
     "model.inp, line 34: Dataset 19: the file ends after 1 entry, before the 0 record that "
     "ends the list"},

    {"slash in a step list",
     [](TInputSketch& s) { s.Dataset6 = "1\n'S' 'STEP LIST' 3 1 /\n2 3\n-\n"; }, 3,
     "model.inp, line 10: Dataset 6: a '/' ends the list before time step 2 of NSLIST = 3"},
    {"integer with a point", [](TInputSketch& s) { s.Dataset3 = "#\n6 2. 2 1 0 0 0\n"; }, 3,
     "model.inp, line 6: Dataset 3: NE = '2.' is not an integer"},
    {"null value", [](TInputSketch& s) { s.Dataset3 = "#\n6,,2 1 0 0 0\n"; }, 3,
     "model.inp, line 6: Dataset 3: NE is a null value"},
    {"slash ends the record", [](TInputSketch& s) { s.Dataset3 = "#\n6 2 2 1 0 0 / 0\n"; }, 3,
     "model.inp, line 6: Dataset 3: NOBS is missing"},
    {"value missing in 19", [](TInputSketch& s) { s.Dataset19 = "#\n3 0.\n6 1. 1.\n0\n"; }, 3,
     "model.inp, line 35: Dataset 19: UBC of node 3 is missing"},
    {"text for a number in 19", [](TInputSketch& s) { s.Dataset19 = "#\n3 '0.' 1.\n6 1. 1.\n0\n"; },
     3, "model.inp, line 35: Dataset 19: PBC of node 3 = '0.' is not a number"},
    {"node record short", [](TInputSketch& s) { s.Dataset14 = "'NODE'\n1 0 0. 0. 1.\n"; }, 3,
     "model.inp, line 25: Dataset 14B: node record 1 of NN = 6 has 5 of its 6 values"},
    {"element count too large",
     [](TInputSketch& s) {
       s.Dataset2B = "'2D IRREGULAR MESH'\n";
       s.Dataset3 = "#\n6 3 2 1 0 0 0\n";
     },
     3, "model.inp, line 35: Dataset 15B: element record 3 of NE = 3 has 3 of its 9 values"},
    {"node count too large",
     [](TInputSketch& s) {
       s.Dataset2B = "'2D IRREGULAR MESH'\n";
       s.Dataset3 = "#\n7 2 2 1 0 0 0\n";
     },
     3,
     "model.inp, line 31: Dataset 14B: node record 7 of NN = 7 starts with 'ELEMENT', not a "
     "node number"},
    {"column codes without dash", [](TInputSketch& s) { s.Dataset8B = "10 'X' 'Y' 'P'\n"; }, 3,
     "model.inp, line 16: Dataset 8B: the column codes are not ended by '-'"},
    {"list text where a node number stands",
     [](TInputSketch& s) {
       // NUBC = 0 and an emptied Dataset 20 let the record after the two pressures be the one that
       // starts with 'INCIDENCE'. It is met where the missing 0 should be.
       s.Dataset3 = "#\n6 2 2 0 0 0 0\n";
       s.Dataset19 = "#\n3 0. 0.0357\n6 9800.0D0 0.0357\n";
       s.Dataset20.clear();
     },
     3,
     "model.inp, line 37: Dataset 19: 'INCIDENCE' stands where a node number or the 0 that "
     "ends the list should stand (after 2 entries)"},

    {"mesh kind", [](TInputSketch& s) { s.Dataset2B = "'2D STRANGE MESH' 3 2\n"; }, 4,
     "model.inp, line 4: Dataset 2B: the mesh string '2D STRANGE MESH' has none of IRREGULAR, "
     "REGULAR, BLOCKWISE and LAYERED as its second word"},
    {"mesh dimensions", [](TInputSketch& s) { s.Dataset2B = "'4D REGULAR MESH' 3 2 1 1\n"; }, 4,
     "model.inp, line 4: Dataset 2B: the mesh string '4D REGULAR MESH' starts with neither 2D "
     "nor 3D"},
    {"layered in 2D", [](TInputSketch& s) { s.Dataset2B = "'2D LAYERED MESH' 3 2 1 ACROSS\n"; }, 4,
     "model.inp, line 4: Dataset 2B: the mesh string '2D LAYERED MESH' names a LAYERED mesh in "
     "2D"},
    {"layering", [](TInputSketch& s) { s.Dataset2B = "'3D LAYERED MESH' 3 2 1 'ALONG'\n"; }, 4,
     "model.inp, line 4: Dataset 2B: the layering 'ALONG' is neither ACROSS nor WITHIN"},
    {"transport kind", [](TInputSketch& s) { s.Dataset2A = "'HALVO VERSION 2.2 SALT'\n"; }, 4,
     "model.inp, line 3: Dataset 2A: the model string 'HALVO VERSION 2.2 SALT' has neither "
     "SOLUTE nor ENERGY where the transport stands"},
    {"keywords are upper case",
     [](TInputSketch& s) { s.Dataset4 = "'SATURATED' 'TRANSIENT FLOW' 'steady transport'\n"; }, 4,
     "model.inp, line 7: Dataset 4: the transport mode 'steady transport' is neither STEADY nor "
     "TRANSIENT"},
    {"dash after the schedules",
     [](TInputSketch& s) {
       s.Dataset6 = "1 1 1\n'T' 'TIME CYCLE' 'ELAPSED' 1 100 0 1.e+99 60. 9999 1. 1.e-20 1.e+99\n";
     },
     4,
     "model.inp, line 11: Dataset 6: '1' stands where the '-' record after NSCH = 1 schedules "
     "should stand"},
    {"dash after the observation points",
     [](TInputSketch& s) {
       s.Dataset3 = "#\n6 2 2 1 0 0 1\n";
       s.Dataset8D = "1\n'P1' 0. 0. 'TIME_STEPS' 'OBS'\n'P2' 0. 0. 'TIME_STEPS' 'OBS'\n-\n";
     },
     4,
     "model.inp, line 20: Dataset 8D: 'P2' stands where the '-' record after the observation "
     "points should stand; Dataset 3 says NOBS = 1"},
    {"NODE", [](TInputSketch& s) { s.Dataset14 = "'NODES'\n" + TInputSketch::NodeRecords(6); }, 4,
     "model.inp, line 24: Dataset 14A: the record starts with 'NODES', not NODE"},
    {"ELEMENT",
     [](TInputSketch& s) { s.Dataset15 = "3*1.\n" + TInputSketch::ElementRecords(2, 2); }, 4,
     "model.inp, line 31: Dataset 15A: the record starts with '1.', not ELEMENT"},

    {"version", [](TInputSketch& s) { s.Dataset2A = "'HALVO VERSION 3.0 SOLUTE TRANSPORT'\n"; }, 5,
     "model.inp, line 3: Dataset 2A: the version '3.0' in 'HALVO VERSION 3.0 SOLUTE "
     "TRANSPORT' is not 2.0, 2.1 or 2.2"},

    {"NN against the mesh", [](TInputSketch& s) { s.Dataset3 = "#\n7 2 2 1 0 0 0\n"; }, 6,
     "model.inp, line 6: Dataset 3: NN = 7 disagrees with the REGULAR mesh of Dataset 2B: 3 x 2 "
     "= 6 nodes"},
    {"NE against a layered mesh",
     [](TInputSketch& s) {
       // The 3 x 2 = 6 nodes agree with NN, so the element count alone is at fault.
       s.Dataset2B = "'3D LAYERED MESH' 3 2 1 'ACROSS'\n";
       s.Dataset3 = "#\n6 3 2 1 0 0 0\n";
     },
     6,
     "model.inp, line 6: Dataset 3: NE = 3 disagrees with the LAYERED mesh of Dataset 2B: "
     "(NLAYS - 1) x NELAY = 2 x 1 = 2 elements"},
    {"list longer than its count",
     [](TInputSketch& s) { s.Dataset19 = "#\n3 0. 0.0357\n4 0. 0.\n6 9800.0D0 0.0357\n0\n"; }, 6,
     "model.inp, line 38: Dataset 19 has 3 entries before its 0 record; Dataset 3 says NPBC = 2"},
    {"list shorter than its count", [](TInputSketch& s) { s.Dataset20 = "0\n"; }, 6,
     "model.inp, line 38: Dataset 20 has 0 entries before its 0 record; Dataset 3 says NUBC = 1"},
    {"fewer schedules than NSCH",
     [](TInputSketch& s) {
       s.Dataset6 = "2\n'T' 'TIME CYCLE' 'ELAPSED' 1 100 0 1.e+99 60. 9999 1. 1.e-20 1.e+99\n-\n";
     },
     6, "model.inp, line 11: Dataset 6 has 1 schedule before its '-' record; NSCH = 2"},
    {"fewer observation nodes than NOBS",
     [](TInputSketch& s) {
       // Version 2.0 has other forms of Datasets 6 and 8D and no 8E, so all of them change with
       // the version; otherwise the file would fail before reaching the count. In 8D the 10 is
       // NOBCYC, then come nodes 4 and 2 and the closing 0, which makes 2 nodes against NOBS = 3.
       s.Dataset2A = "'HALVO VERSION 2.0 SOLUTE TRANSPORT'\n";
       s.Dataset3 = "#\n6 2 2 1 0 0 3\n";
       s.Dataset6 = "100 1.e99 1. 1. 1 1. 1.e99 0.\n";
       s.Dataset8D = "10 4\n2 0\n";
       s.Dataset8E.clear();
     },
     6,
     "model.inp, line 17: Dataset 8D has 2 observation nodes before its 0; Dataset 3 says "
     "NOBS = 3"},

    {"node above NN", [](TInputSketch& s) { s.Dataset19 = "#\n3 0. 0.0357\n7 1. 1.\n0\n"; }, 7,
     "model.inp, line 36: Dataset 19: node number 7 is beyond NN = 6"},
    {"negative node above NN", [](TInputSketch& s) { s.Dataset20 = "#\n-9\n0\n"; }, 7,
     "model.inp, line 39: Dataset 20: node number -9 is beyond NN = 6"},

    {"file inserts itself",
     [](TInputSketch& s) { s.Dataset19 = "3 0. 0.0357\n@INSERT 60 'model.inp'\n"; }, 8,
     "model.inp, line 35: Dataset 19: @INSERT file 'model.inp' is still open: a file may not "
     "insert itself or a file that inserts it"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TErrorCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const TErrorCase& c, std::ostream* out) { *out << c.Name; }

// Holds no state; it only gives TEST_P its parameter type. The leading :: is needed because plain
// testing would mean zelvane::testing here.
class ReaderErrors : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(ReaderErrors, CodeAndAccount) {
  const TErrorCase& c = GetParam();
  TTempDir dir;
  TWorkingDirectory cwd(dir.Path());
  TInputSketch sketch;
  // Must come before Text(), which builds the file from the sketch as it then stands.
  c.Change(sketch);
  // The name is part of the expected accounts, and the case of a file that inserts itself refers
  // to it as well.
  dir.Write("model.inp", sketch.Text());

  // Starting at -1 shows that a failed initialize writes the counts itself: the zeros expected
  // below cannot be left over from here.
  int32_t nodeCount = -1, secondCount = -1, presCount = -1, concCount = -1, errorCode = -1;
  ::initialize(&nodeCount, &secondCount, &presCount, &concCount, &errorCode, "model.inp", 9);
  // Expected rather than asserted, so that a wrong code still lets the account be compared and
  // both differences are reported.
  EXPECT_EQ(errorCode, c.Code);
  EXPECT_STREQ(::lasterror(), c.Message);
  EXPECT_EQ(presCount, 0);
  EXPECT_EQ(concCount, 0);
  // Nothing of the failed file is handed out.
  int32_t index = 0, nodeIndex = 5;
  // Index 0 would be the first entry of a list that had been kept. The other values differ from
  // the answer for no entry, so the -1 below must come from the call.
  double pressure = 1.0, second = 1.0;
  ::getspecpresnodenumber(&index, &nodeIndex, &pressure, &second);
  EXPECT_EQ(nodeIndex, -1);
  ::close_file();
}

// Makes one test per entry of ErrorCases. The third argument names them, since the default would
// be a bare index that shifts whenever a case is inserted.
INSTANTIATE_TEST_SUITE_P(EachCode, ReaderErrors, ::testing::ValuesIn(ErrorCases),
                         [](const ::testing::TestParamInfo<TErrorCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and requires them to be unique. "ends in 14B" with code 2
                           // becomes Code2_ends_in_14B. Two cases of one code whose names differ
                           // only in punctuation would collide.
                           std::string name = "Code" + std::to_string(info.param.Code) + "_";
                           // The cast to unsigned char matters because std::isalnum is undefined
                           // for negative values, which a plain char may hold.
                           for (const char* p = info.param.Name; *p != '\0'; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
}  // namespace zelvane::testing
