// Broken and hostile files, each through RunBoundaryCheck with the reader library itself and
// through zelvane-check: every one ends with its exact message (or completes), nothing crashes,
// and neither file is touched.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "check_errors.h"
#include "check_run.h"
#include "program_run.h"
#include "reader_input_sketch.h"
#include "test_files.h"

namespace zelvane {
namespace {

namespace fs = std::filesystem;
using testing::TInputSketch;

// What a file looked like: a run must leave it exactly so.
struct TFileState {
  bool Exists = false;
  mode_t Mode = 0;
  off_t Size = 0;
  timespec Modified{};
  std::size_t ContentHash = 0;

  // The hash finds a rewrite that kept size and time. The access time is left out, since merely
  // reading a file may move it.
  bool operator==(const TFileState& o) const {
    return Exists == o.Exists && Mode == o.Mode && Size == o.Size &&
           Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec &&
           ContentHash == o.ContentHash;
  }
};

// Takes the state without following a symbolic link. A path that does not exist gives the default
// state, so a missing file compares equal before and after unless a run creates it.
TFileState StateOf(const std::string& path) {
  TFileState state;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return state;
  state.Exists = true;
  state.Mode = info.st_mode;
  state.Size = info.st_size;
  state.Modified = info.st_mtim;
  // Only regular files are opened: opening a named pipe for reading would wait for a writer that
  // does not exist. A file of mode 000 cannot be opened here either and hashes as empty text both
  // times, which leaves mode, size and time to tell a change.
  if (S_ISREG(info.st_mode)) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    state.ContentHash = std::hash<std::string>{}(content.str());
  }
  return state;
}

// Pads with blanks on the left. A text longer than the width is kept whole, so it would push every
// later field of its line to the right.
std::string Right(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}
// A data line of the 2-D layout: pressure in characters 32 to 46, concentration in 47 to 61.
std::string Line2D(std::string_view p, std::string_view c) {
  return Right("1", 7) + Right("0.0", 12) + Right("0.0", 12) + Right(p, 15) + Right(c, 15) + "\n";
}
// The marker takes characters 1 to 12 and the number 13 to 21. The messages quote that whole field
// with its blanks: "1 2" comes back as six blanks and "1 2".
std::string Step(std::string_view number) { return "## TIME STEP" + Right(number, 9) + "\n"; }

// The input file of TInputSketch: six nodes; pressure entries for nodes 3 (0.0) and 6 (9800.0);
// the one concentration entry is set by the user's code and never compared.
const std::string Head = "## Zelvane bad file table\n##\n\n## 2-D mesh, 6 nodes\n";
// One time step: its header and a data line for each of the six nodes in node order, so the third
// pressure is that of node 3 and the last that of node 6.
std::string Block(std::string_view number = "1") {
  std::string block = Step(number);
  const char* pressures[] = {"1.0E+03", "2.0E+03", "1.0E-03", "4.0E+03", "5.0E+03", "9.79E+03"};
  for (const char* p : pressures) block += Line2D(p, "3.57E-02");
  return block;
}
// The two blocks differ in their step number alone, so either gives the same largest difference.
const std::string GoodNodeFile = Head + Block("1") + Block("2");
// Node 6 calculated 9790 against 9800 specified, node 3 1e-3 against 0: the largest
// relative difference is that of node 3, 2.
constexpr double GoodMaxPres = 2.0;

// How a path is laid out before the run. HeldForWriting is an ordinary file at first; the test
// itself starts the process that holds it.
enum class TFileKind { File, Missing, Folder, NamedPipe, HeldForWriting };

// The one end a case must come to, by both ways of running the check. Kind says which of the other
// members count; the three functions below fill them to match.
struct TExpected {
  enum { Completed, Failure, ReaderError } Kind = Completed;
  std::string Message;  // Failure: the message; ReaderError: the library's account
  int32_t Code = 0;
  std::optional<double> MaxPres;  // Completed: the largest pressure difference, if compared
};
// Without a value the run must complete and have compared no pressure at all, as for an empty node
// file or one cut inside its first block.
TExpected Completes(std::optional<double> maxPres) { return {TExpected::Completed, "", 0, maxPres}; }
TExpected Fails(std::string message) { return {TExpected::Failure, std::move(message), 0, {}}; }
TExpected ReaderFails(int32_t code, std::string detail) {
  return {TExpected::ReaderError, std::move(detail), code, {}};
}

// One case: what to lay in the folder and how the run must end. NodeCase and InputCase fill it by
// position, so the order of the members matters to them.
struct TBadFile {
  std::string Name;
  TFileKind InputKind = TFileKind::File;
  std::string Input;
  TFileKind NodeKind = TFileKind::File;
  // Made when the case runs: some node files are 100 MB.
  std::function<std::string()> Node;
  TExpected Expected;
  std::string NamedPipe;  // a named pipe of this name beside the two files
};

std::string SketchText() { return TInputSketch().Text(); }
// Each call starts from a fresh sketch, so a case differs from the good input file only by its own
// change.
std::string SketchWith(const std::function<void(TInputSketch&)>& change) {
  TInputSketch sketch;
  change(sketch);
  return sketch.Text();
}

// The input file is the unchanged sketch, so the end of the run depends on the node file alone.
TBadFile NodeCase(std::string name, std::function<std::string()> node, TExpected expected,
                  TFileKind kind = TFileKind::File) {
  return {std::move(name), TFileKind::File, SketchText(), kind, std::move(node),
          std::move(expected), {}};
}
// For node files short enough to make in advance. A literal such as "" comes here, because
// std::function takes only something callable.
TBadFile NodeCase(std::string name, std::string node, TExpected expected,
                  TFileKind kind = TFileKind::File) {
  // The text is captured by value: the function runs when the case does, long after this call has
  // returned.
  return NodeCase(std::move(name), [node] { return node; }, std::move(expected), kind);
}
// The counterpart of NodeCase: the node file is the good one, so an input file that is accepted
// must give GoodMaxPres.
TBadFile InputCase(std::string name, std::string input, TExpected expected,
                   TFileKind kind = TFileKind::File) {
  return {std::move(name), kind, std::move(input), TFileKind::File, [] { return GoodNodeFile; },
          std::move(expected), {}};
}

// A block whose third data line has Pressure as its pressure field.
std::string WithPressure(std::string_view pressure) {
  // A single block in which the other five nodes have 1.0E+03. Node 6 is then far from its 9800,
  // yet with 1.0E-03 in the third line the expected maximum is still the 2 of node 3.
  std::string block = Step("1");
  for (int i = 0; i < 6; ++i) block += Line2D(i == 2 ? pressure : "1.0E+03", "3.57E-02");
  return Head + block;
}

// The node files cut, malformed or out of reach, followed by one case for each number text that is
// refused.
std::vector<TBadFile> NodeFileCases() {
  // The cuts below count on its columns. 1.0E-03 stands in characters 40 to 46, so the first 42
  // characters end with "1.0"; the concentration stands in 54 to 61, so a cut after 50 falls in
  // the blanks before it.
  const std::string line3 = Line2D("1.0E-03", "3.57E-02");
  // The header and two of six data lines: a block that is not complete, on which several cases
  // build.
  const std::string firstLines = Head + Step("1") + Line2D("1.0E+03", "3.57E-02") +
                                 Line2D("2.0E+03", "3.57E-02");
  const std::string goodBlock = Block("1");
  // Built by count, because a string made from the literal "\0" would end at the NUL and be empty.
  const std::string nul(1, '\0');
  const std::string nulInside = "1.0" + nul + "E-03";
  // A CR alone in the blanks before the first data line's fields.
  std::string loneCarriageReturn = GoodNodeFile;
  // Three characters into the first data line, among the six blanks before its node number. Were
  // the CR kept, every field after it would stand one character too far right.
  loneCarriageReturn.insert(Head.size() + Step("1").size() + 3, "\r");
  // In the case with CR as the line end, the text without its CRs begins "## Zelvane## run## 2-D
  // mesh", whose characters 13 to 21 are " run## 2-", as the message quotes. In the first Ctrl-Z
  // case the literal is split after \x1a, as the digit 2 behind it would otherwise be taken into
  // the escape.
  std::vector<TBadFile> cases = {
      NodeCase("missing", "", Fails("File not found"), TFileKind::Missing),
      NodeCase("a folder", "", Fails("File access denied"), TFileKind::Folder),
      NodeCase("a named pipe", "", Fails("File access denied"), TFileKind::NamedPipe),
      NodeCase("held open for writing by another process", GoodNodeFile, Fails("I/O error 32"),
               TFileKind::HeldForWriting),
      NodeCase("empty", "", Completes(std::nullopt)),
      NodeCase("cut between two lines of a block", firstLines, Completes(std::nullopt)),
      // The writer stopped inside the pressure number: "1.0E-03" became "1.0", which reads, and
      // the concentration field was never written.
      NodeCase("cut in the middle of a data line", firstLines + line3.substr(0, 42),
               Fails("'' is not a valid floating point value")),
      NodeCase("cut inside a time step header", Head + Block("1") + "## TIME STEP    ",
               Fails("'    ' is not a valid integer value")),
      NodeCase("a data line of 100 MB",
               [] { return Head + Step("1") + std::string(100 << 20, 'x') + "\n"; },
               Fails("'xxxxxxxxxxxxxxx' is not a valid floating point value")),
      NodeCase("a header line of 100 MB before the data",
               [] { return Head + "#" + std::string(100 << 20, '=') + "\n" + Block("1"); },
               Completes(GoodMaxPres)),
      NodeCase("NUL bytes inside a number", WithPressure(nulInside),
               Fails("'" + nulInside + "' is not a valid floating point value")),
      NodeCase("NUL bytes around a number", WithPressure(nul + nul + "1.0E-03" + nul),
               Completes(GoodMaxPres)),
      // What follows the Ctrl-Z would fail if it were read.
      NodeCase("Ctrl-Z inside the last data line", Head + goodBlock.substr(0, goodBlock.size() - 3) +
                                                       "\x1a" "2\n## TIME STEP  garbage\n",
               Completes(GoodMaxPres)),
      NodeCase("Ctrl-Z inside a data line before its concentration field",
               firstLines + line3.substr(0, 50) + "\x1a" + line3.substr(50),
               Fails("'' is not a valid floating point value")),
      // Carriage returns alone end no line: the whole file is one header line, and characters
      // 13 to 21 of it are no number.
      NodeCase("CR without LF as the line end",
               "## Zelvane\r## run\r\r## 2-D mesh\r" + Step("1").substr(0, 21) + "\r",
               Fails("' run## 2-' is not a valid integer value")),
      NodeCase("a CR alone inside a data line is dropped", loneCarriageReturn,
               Completes(GoodMaxPres)),
      NodeCase("a block with more lines than NodeCount", Head + goodBlock + line3,
               Fails("Assertion failure (frmCompareBoundariesUnit, line 376)")),
      NodeCase("time step number with a blank", Head + Step("1 2"),
               Fails("'      1 2' is not a valid integer value")),
      NodeCase("time step number with a blank after it", Head + "## TIME STEP    12   \n",
               Fails("'    12   ' is not a valid integer value")),
      NodeCase("time step number with letters", Head + Step("1a"),
               Fails("'       1a' is not a valid integer value")),
      NodeCase("time step header without a number", Head + "## TIME STEP\n",
               Fails("'' is not a valid integer value")),
      NodeCase("a line of blanks inside a block", firstLines + "     \n",
               Fails("'' is not a valid floating point value")),
  };
  // Every form that the number conversion refuses, in the pressure field of the third line.
  const std::pair<const char*, const char*> badNumbers[] = {
      {"1.5-x", "'1.5E-x' is not a valid floating point value"},
      {"1+2-3", "'1E+E2-3' is not a valid floating point value"},
      {"++1", "'+E+1' is not a valid floating point value"},
      {"1d2d", "'1e2d' is not a valid floating point value"},
      {"E5", "'E5' is not a valid floating point value"},
      {"-", "'-' is not a valid floating point value"},
      {"1 000", "'1 000' is not a valid floating point value"},
      {"1,5", "'1,5' is not a valid floating point value"},
      {"1.2.3", "'1.2.3' is not a valid floating point value"},
      {"1E50000", "'1E50000' is not a valid floating point value"},
      {"1E4999", "'1E4999' is not a valid floating point value"},
      {"NaN", "'NaN' is not a valid floating point value"},
      {"Infinity", "'Infinity' is not a valid floating point value"},
      {"0x1A", "'0x1A' is not a valid floating point value"},
      {"1.0+309", "Floating point overflow"},
      {"1.0E600", "Floating point overflow"},
      {"-1.0D+400", "Floating point overflow"},
  };
  // The messages quote the field as rewritten for the conversion: 1.5-x comes back as 1.5E-x and
  // 1d2d as 1e2d. Size matters too: 1.0E600 must end as an overflow, but 1E4999 as no valid
  // number.
  for (const auto& [field, message] : badNumbers)
    cases.push_back(NodeCase(std::string("number ") + field, WithPressure(field), Fails(message)));
  return cases;
}

// The input file cut just before each dataset, in the middle of the long ones, and inside a
// record. Line numbers are those of TInputSketch.
std::vector<TBadFile> CutInputCases() {
  // Cut edits a fresh sketch and names the last dataset to keep; Detail is the library's whole
  // account of the end it meets.
  struct TCut {
    const char* Name;
    std::function<void(TInputSketch&)> Cut;
    const char* Detail;
  };
  const TCut cuts[] = {
      {"after the first title", [](TInputSketch& s) { s.Titles = "Example cross-section\n"; s.EndAfter(&TInputSketch::Titles); },
       "model.inp, line 1: Dataset 1: the file ends before the dataset is complete"},
      {"before 2A", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Titles); },
       "model.inp, line 2: Dataset 2A: the file ends before the dataset is complete"},
      {"before 2B", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset2A); },
       "model.inp, line 3: Dataset 2B: the file ends before the dataset is complete"},
      {"before 3", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset2B); },
       "model.inp, line 4: Dataset 3: the file ends before the dataset is complete"},
      {"before 4", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset3); },
       "model.inp, line 6: Dataset 4: the file ends before the dataset is complete"},
      {"before 5", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset4); },
       "model.inp, line 7: Dataset 5: the file ends before the dataset is complete"},
      {"before 6", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset5); },
       "model.inp, line 8: Dataset 6: the file ends before the dataset is complete"},
      {"inside 6, before its '-' record",
       [](TInputSketch& s) { s.Dataset6 = s.Dataset6.substr(0, s.Dataset6.size() - 2); s.EndAfter(&TInputSketch::Dataset6); },
       "model.inp, line 10: Dataset 6: the file ends before the dataset is complete"},
      {"before 7A", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset6); },
       "model.inp, line 11: Dataset 7A: the file ends before the dataset is complete"},
      {"before 8A", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset7); },
       "model.inp, line 14: Dataset 8A: the file ends before the dataset is complete"},
      {"before 8B", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset8A); },
       "model.inp, line 15: Dataset 8B: the file ends before the dataset is complete"},
      {"before 8C", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset8B); },
       "model.inp, line 16: Dataset 8C: the file ends before the dataset is complete"},
      {"before 8E", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset8C); },
       "model.inp, line 17: Dataset 8E: the file ends before the dataset is complete"},
      {"before 9", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset8E); },
       "model.inp, line 18: Dataset 9: the file ends before the dataset is complete"},
      {"before 14A", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Datasets9To13); },
       "model.inp, line 23: Dataset 14A: the file ends before the dataset is complete"},
      {"inside 14B", [](TInputSketch& s) { s.Dataset14 = "'NODE' 1. 1. 1. 1.\n" + TInputSketch::NodeRecords(3); s.EndAfter(&TInputSketch::Dataset14); },
       "model.inp, line 27: Dataset 14B: the file ends after 3 of NN = 6 node records"},
      {"before 15A", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset14); },
       "model.inp, line 30: Dataset 15A: the file ends before the dataset is complete"},
      {"inside 15B", [](TInputSketch& s) { s.Dataset15 = "'ELEMENT' 1. 1. 0. 1. 1. 0.1 0.1\n" + TInputSketch::ElementRecords(1, 2); s.EndAfter(&TInputSketch::Dataset15); },
       "model.inp, line 32: Dataset 15B: the file ends after 1 of NE = 2 element records"},
      {"before 19", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset15); },
       "model.inp, line 33: Dataset 19: the file ends after 0 entries, before the 0 record that ends the list"},
      {"inside 19", [](TInputSketch& s) { s.Dataset19 = "# Dataset 19\n3 0. 0.0357\n"; s.EndAfter(&TInputSketch::Dataset19); },
       "model.inp, line 35: Dataset 19: the file ends after 1 entry, before the 0 record that ends the list"},
      {"before 20", [](TInputSketch& s) { s.EndAfter(&TInputSketch::Dataset19); },
       "model.inp, line 37: Dataset 20: the file ends after 0 entries, before the 0 record that ends the list"},
      {"inside 20, before its 0 record", [](TInputSketch& s) { s.Dataset20 = "# Dataset 20\n-1 0.0357\n"; s.EndAfter(&TInputSketch::Dataset20); },
       "model.inp, line 39: Dataset 20: the file ends after 1 entry, before the 0 record that ends the list"},
  };
  std::vector<TBadFile> cases;
  // Code 2 is that of a file ending too early between records. A cut within a record has a case of
  // its own in InputFileCases, with code 3 for the value that is missing.
  for (const TCut& cut : cuts)
    cases.push_back(InputCase(std::string("input cut ") + cut.Name, SketchWith(cut.Cut),
                              ReaderFails(2, cut.Detail)));
  return cases;
}

// The pipe is reached through the input file, not given as one of the two files. Nothing ever
// writes to it, so a reader that opened it like a plain file would hang; the message must name the
// line of the @INSERT, 23 + 2 = 25.
TBadFile InsertingPipe() {
  TBadFile c = InputCase(
      "input inserting a named pipe",
      SketchWith([](TInputSketch& s) { s.Dataset14 = "'NODE' 1. 1. 1. 1.\n@INSERT 55 'nodes.inp'\n"; }),
      ReaderFails(1, "model.inp, line 25: Dataset 14B: @INSERT file 'nodes.inp' cannot be opened "
                     "(not a regular file)"));
  // Set afterwards, as InputCase has no argument for it; Lay then makes the pipe in the folder of
  // the two files, where the relative name in the @INSERT must find it.
  c.NamedPipe = "nodes.inp";
  return c;
}

// The input files, from missing ones to counts at the edge of 32 bits. Apart from the cases that
// complete, each ends in the library's own error, except NN of -2^31, which ends as a check
// failure.
std::vector<TBadFile> InputFileCases() {
  std::vector<TBadFile> cases = {
      InputCase("input missing", "",
                ReaderFails(1, "model.inp: the file cannot be opened (No such file or directory)"),
                TFileKind::Missing),
      InputCase("input a folder", "",
                ReaderFails(1, "model.inp: the file cannot be opened (Is a directory)"),
                TFileKind::Folder),
      // A pipe would hold the reader at its open, or read for ever.
      InputCase("input a named pipe", "",
                ReaderFails(1, "model.inp: the file cannot be opened (not a regular file)"),
                TFileKind::NamedPipe),
      InsertingPipe(),
      InputCase("input empty", "",
                ReaderFails(2, "model.inp, line 1: Dataset 1: the file ends before the dataset is complete")),
      InputCase("input cut inside the record of Dataset 3",
                SketchWith([](TInputSketch& s) { s.Dataset3 = "#\n6 2 2"; s.EndAfter(&TInputSketch::Dataset3); }),
                ReaderFails(3, "model.inp, line 6: Dataset 3: NUBC is missing")),
      InputCase("NPBC above the entries of Dataset 19",
                SketchWith([](TInputSketch& s) { s.Dataset3 = "#\n6 2 3 1 0 0 0\n"; }),
                ReaderFails(6, "model.inp, line 37: Dataset 19 has 2 entries before its 0 record; Dataset 3 says NPBC = 3")),
      InputCase("NUBC below the entries of Dataset 20",
                SketchWith([](TInputSketch& s) { s.Dataset20 = "-1 0.0357\n2 0.0357\n0\n"; }),
                ReaderFails(6, "model.inp, line 40: Dataset 20 has 2 entries before its 0 record; Dataset 3 says NUBC = 1")),
      InputCase("NN against the mesh of 2B",
                SketchWith([](TInputSketch& s) { s.Dataset3 = "#\n7 2 2 1 0 0 0\n"; }),
                ReaderFails(6, "model.inp, line 6: Dataset 3: NN = 7 disagrees with the REGULAR mesh of Dataset 2B: 3 x 2 = 6 nodes")),
      // A first value of 0 always ends the list: node 0 cannot be named.
      InputCase("node number 0 in Dataset 19",
                SketchWith([](TInputSketch& s) { s.Dataset19 = "3 0. 0.0357\n0 9800.0 0.0357\n6 9800.0 0.0357\n0\n"; }),
                ReaderFails(6, "model.inp, line 35: Dataset 19 has 1 entry before its 0 record; Dataset 3 says NPBC = 2")),
      InputCase("node number beyond NN in Dataset 19",
                SketchWith([](TInputSketch& s) { s.Dataset19 = "3 0. 0.0357\n7 9800.0 0.0357\n0\n"; }),
                ReaderFails(7, "model.inp, line 35: Dataset 19: node number 7 is beyond NN = 6")),
      InputCase("negative node number beyond NN in Dataset 20",
                SketchWith([](TInputSketch& s) { s.Dataset20 = "-7 0.0357\n0\n"; }),
                ReaderFails(7, "model.inp, line 38: Dataset 20: node number -7 is beyond NN = 6")),
      InputCase("text for PBC", SketchWith([](TInputSketch& s) { s.Dataset19 = "3 abc 0.0357\n6 9800.0 0.0357\n0\n"; }),
                ReaderFails(3, "model.inp, line 34: Dataset 19: PBC of node 3 = 'abc' is not a number")),
      InputCase("text for NN", SketchWith([](TInputSketch& s) { s.Dataset3 = "#\nsix 2 2 1 0 0 0\n"; }),
                ReaderFails(3, "model.inp, line 6: Dataset 3: NN = 'six' is not an integer")),
      InputCase("text for a node number", SketchWith([](TInputSketch& s) { s.Dataset20 = "node1 0.0357\n0\n"; }),
                ReaderFails(3, "model.inp, line 38: Dataset 20: 'node1' stands where a node number or the 0 that ends the list should stand (after 0 entries)")),
      // The account quotes what the file holds, with its control characters written out: a NUL
      // byte would cut it short, an escape sequence would act on the terminal.
      InputCase("binary garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\n\xff\xfe\n\x1b[2J\0\n", 20),
                ReaderFails(4, "model.inp, line 3: Dataset 2A: the model string '\\x1b[2J\\x00' has "
                               "neither SOLUTE nor ENERGY where the transport stands")),
      InputCase("NN of 2^31 - 1 in an irregular mesh",
                SketchWith([](TInputSketch& s) {
                  // An irregular mesh gives no product of its sides to hold NN against, so the
                  // reader goes on to the node records and must count towards 2^31 - 1 while just
                  // six are there.
                  s.Dataset2B = "'2D IRREGULAR MESH'\n";
                  s.Dataset3 = "#\n2147483647 2 2 1 0 0 0\n";
                  s.EndAfter(&TInputSketch::Dataset14);
                }),
                ReaderFails(2, "model.inp, line 30: Dataset 14B: the file ends after 6 of NN = 2147483647 node records")),
      InputCase("NN of 2^31", SketchWith([](TInputSketch& s) { s.Dataset3 = "#\n2147483648 2 2 1 0 0 0\n"; }),
                ReaderFails(3, "model.inp, line 6: Dataset 3: NN = '2147483648' is out of range")),
      InputCase("NN near 2^31 against a regular mesh",
                SketchWith([](TInputSketch& s) {
                  // 65536 x 32768 is 2^31, one more than a 32-bit int can hold. The message shows
                  // it in full, so the product has to be taken in a wider type.
                  s.Dataset2B = "'2D REGULAR MESH' 65536 32768\n";
                  s.Dataset3 = "#\n2147483647 2 2 1 0 0 0\n";
                }),
                ReaderFails(6, "model.inp, line 6: Dataset 3: NN = 2147483647 disagrees with the REGULAR mesh of Dataset 2B: 65536 x 32768 = 2147483648 nodes")),
      // A repeat count stands for 2^31 - 1 values in a few bytes: read at once, and counted
      // without running past the largest count.
      InputCase("a step list of 2^31 - 1 repeated values",
                SketchWith([](TInputSketch& s) { s.Dataset6 = "1\n'S' 'STEP LIST' 2147483647\n2147483647*1\n-\n"; }),
                Completes(GoodMaxPres)),
      InputCase("a step list one value short of 2^31 - 1",
                SketchWith([](TInputSketch& s) {
                  // The repeat count gives 2147483645 values, so the first one missing is number
                  // 2147483646, as the message says. The closing "-" record is absent too.
                  s.Dataset6 = "1\n'S' 'STEP LIST' 2147483647\n2147483645*1\n";
                  s.EndAfter(&TInputSketch::Dataset6);
                }),
                ReaderFails(2, "model.inp, line 11: Dataset 6: the file ends inside the list, before time step 2147483646 of NSLIST = 2147483647")),
      InputCase("2^31 - 1 observation nodes of the 2.0 layout",
                SketchWith([](TInputSketch& s) {
                  // The datasets that differ in this layout change together: Dataset 3 announces
                  // 2147483647 observation nodes, 8D names node 5 that many times through one
                  // repeat count and ends with 0, and 8E is left out.
                  s.Dataset2A = "'HALVO SOLUTE TRANSPORT'\n";
                  s.Dataset3 = "#\n6 2 2 1 0 0 2147483647\n";
                  s.Dataset6 = "10 1 1 1 1 1 1 1\n";
                  s.Dataset8A = "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y'\n";
                  s.Dataset8D = "1 2147483647*5\n0\n";
                  s.Dataset8E.clear();
                }),
                Completes(GoodMaxPres)),
      InputCase("a block record of 2^31 - 1 values",
                SketchWith([](TInputSketch& s) { s.Dataset2B = "'2D BLOCKWISE MESH' 3 2\n2147483647 2147483647*1\n1 1\n"; }),
                Completes(GoodMaxPres)),
      InputCase("NN of -2^31", SketchWith([](TInputSketch& s) { s.Dataset3 = "#\n-2147483648 2 2 1 0 0 0\n"; }),
                Fails("Range check error")),
  };
  // The cuts come last, so a cut added to them leaves the numbers in the other cases' test names
  // as they are.
  for (TBadFile& c : CutInputCases()) cases.push_back(std::move(c));
  return cases;
}

// Holds a file open for writing in a process of its own for as long as it lives.
class TWriterProcess {
 public:
  // Returns once the child has reported whether it opened the file, so a check started afterwards
  // cannot run ahead of it. The child reports through the first pipe and waits on the second until
  // the parent closes its end.
  explicit TWriterProcess(const std::string& path) {
    int ready[2];
    int release[2];
    // On a failure here Holding() stays false, which the test asserts on. O_CLOEXEC keeps the pipe
    // ends out of programs started meanwhile: a copy of the release end in one of them would keep
    // the child waiting after the parent's close.
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0) return;
    // If the fork fails, the parent's read below meets a pipe without writers and returns 0, so
    // Holding_ stays false, and the destructor has no child to wait for.
    Child_ = ::fork();
    // The child first closes the parent's ends. With its own copy of release[1] open it would
    // never see that pipe end. It leaves through _exit, so that it neither runs on into the tests
    // nor flushes output buffers copied from the parent.
    if (Child_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      // Neither creates nor truncates, and nothing is written: the file stays as laid, which the
      // comparison of its state relies on. The descriptor stays open until the child exits.
      const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
      const char ok = fd >= 0 ? 'y' : 'n';
      (void)!::write(ready[1], &ok, 1);
      char ignored;
      (void)!::read(release[0], &ignored, 1);  // returns at the parent's close
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    Release_ = release[1];
    char ok = 'n';
    // Waits for the child's answer. The parent has closed its own writing end before this, so a
    // child that died without answering gives an end of file here and not a wait for ever.
    Holding_ = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
    ::close(ready[0]);
  }
  ~TWriterProcess() {
    // The close must come before the wait: the child exits only when this end is closed, so the
    // other order would block both. After the wait the child is gone and its hold on the file with
    // it.
    if (Release_ >= 0) ::close(Release_);
    if (Child_ > 0) ::waitpid(Child_, nullptr, 0);
  }
  // A copy would close the same descriptor and wait for the same child a second time.
  TWriterProcess(const TWriterProcess&) = delete;
  TWriterProcess& operator=(const TWriterProcess&) = delete;
  bool Holding() const { return Holding_; }

 private:
  pid_t Child_ = -1;
  int Release_ = -1;
  bool Holding_ = false;
};

// Lays the files of a case and runs the check on them. The helpers take the case and its expected
// end as arguments and do not ask for the test parameter, so the plain test at the end can use
// them too.
class BadFiles : public ::testing::TestWithParam<TBadFile> {
 protected:
  // The working folder belongs to the whole test process, so every test gives it back as it found
  // it, even after a failed assertion.
  void SetUp() override { saved_ = fs::current_path(); }
  void TearDown() override { fs::current_path(saved_); }

  // Makes the two files of the case in a fresh folder.
  void Lay(const TBadFile& c) {
    input_ = Make("model.inp", c.InputKind, [&] { return c.Input; });
    node_ = Make("model.nod", c.NodeKind, c.Node);
    // Passes an empty function, which is allowed because Make asks for the content of plain files
    // only; calling it would throw.
    if (!c.NamedPipe.empty()) Make(c.NamedPipe, TFileKind::NamedPipe, {});
  }
  // Returns the path whatever the kind, so that for Missing the check is given a name with nothing
  // behind it. The content is made only for the two kinds that are plain files.
  std::string Make(const std::string& name, TFileKind kind,
                   const std::function<std::string()>& content) {
    const std::string path = (dir_.Path() / name).string();
    switch (kind) {
      case TFileKind::File:
      case TFileKind::HeldForWriting:
        dir_.Write(name, content());
        break;
      case TFileKind::Folder:
        fs::create_directory(path);
        break;
      case TFileKind::NamedPipe:
        // The owner may read and write the pipe, so a refusal must come from its being a pipe and
        // not from its mode.
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
      case TFileKind::Missing:
        break;
    }
    return path;
  }

  // Both ways of running the check, each against the expected end, and the files unchanged.
  void CheckBothWays(const TExpected& expected) {
    // Both states are taken before the first run and compared after the second, so a change by
    // either run shows. Neither run restores anything for the other: the second sees the files as
    // the first left them.
    const TFileState inputBefore = StateOf(input_);
    const TFileState nodeBefore = StateOf(node_);
    // A failed ASSERT in this helper returns from the helper alone, so the command line is still
    // tried and the files are still compared.
    CheckInProcess(expected);
    CheckCommandLine(expected);
    EXPECT_EQ(StateOf(input_), inputBefore) << "the input file changed";
    EXPECT_EQ(StateOf(node_), nodeBefore) << "the node file changed";
  }

  // Runs the check as a function call. Its end shows as a return or as one of two exceptions; an
  // exception of another type leaves the helper and fails the test.
  void CheckInProcess(const TExpected& expected) {
    try {
      const TCheckResults results = RunBoundaryCheck(input_, node_, TCheckOptions{});
      // Stops here if another end was expected, since the expected maximum then means nothing. The
      // catch blocks begin with the same guard and print what arrived instead.
      ASSERT_EQ(expected.Kind, TExpected::Completed) << "the run completed";
      EXPECT_EQ(results.PressureCompared, expected.MaxPres.has_value());
      if (expected.MaxPres) {
        // Compared exactly, without a tolerance: the expected 2 is a value that a double holds
        // exactly.
        EXPECT_EQ(results.MaxPres.RelativeDifference, *expected.MaxPres);
      }
    } catch (const EReaderError& e) {
      ASSERT_EQ(expected.Kind, TExpected::ReaderError) << "reader error " << e.Detail();
      EXPECT_EQ(e.Code(), expected.Code);
      EXPECT_EQ(e.Detail(), expected.Message);
    } catch (const ECheckFailure& e) {
      ASSERT_EQ(expected.Kind, TExpected::Failure) << "failure " << e.Message();
      EXPECT_EQ(e.Message(), expected.Message);
    }
  }

  void CheckCommandLine(const TExpected& expected) {
    // The input file is the one argument, yet the first line of output must name model.nod as
    // well: the program finds the node file itself.
    const testing::TProgramRun run = testing::RunProgram(ZELVANE_CHECK_PROGRAM, {input_}, dir_.Path());
    // The line is required whatever the end, even with a missing file. Output without a line break
    // gives npos + 1 = 0 and so an empty text, which fails the comparison. What follows the first
    // line is not checked.
    EXPECT_EQ(run.Out.substr(0, run.Out.find('\n') + 1), "Zelvane model.inp model.nod\n");
    // The exit status tells the ends apart: 0 completed, 3 an error of the reader library, 1
    // another failure. After a completed run the error output must be empty.
    switch (expected.Kind) {
      case TExpected::Completed:
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        break;
      case TExpected::ReaderError:
        EXPECT_EQ(run.Status, 3);
        // The library's code stands on a line of its own above its account, which is expected
        // unaltered.
        EXPECT_EQ(run.Err, "Error " + std::to_string(expected.Code) + "\n" + expected.Message + "\n");
        break;
      case TExpected::Failure:
        EXPECT_EQ(run.Status, 1);
        // The expected text goes through MessageForDisplay as well, since some messages quote NUL
        // bytes from the file. This checks that the program shows its messages that way, not what
        // the function makes of them.
        EXPECT_EQ(run.Err, MessageForDisplay(expected.Message) + "\n");
        break;
    }
  }

  // Googletest builds a new fixture for each test, so no case meets the files of another.
  testing::TTempDir dir_;
  std::string input_;
  std::string node_;
  fs::path saved_;
};

TEST_P(BadFiles, EndsWithItsMessageAndLeavesBothFilesAlone) {
  const TBadFile& c = GetParam();
  // The files must be laid before the writer starts, because it opens the node file without
  // creating it.
  Lay(c);
  // Lives to the end of the test, so the file is held through both runs and released afterwards,
  // also when the assertion below ends the test early.
  std::optional<TWriterProcess> writer;
  // Only the node file is looked at: an input file of this kind would be laid as a plain file and
  // held by nobody.
  if (c.NodeKind == TFileKind::HeldForWriting) {
    writer.emplace(node_);
    ASSERT_TRUE(writer->Holding()) << "the writer could not open the node file";
  }
  CheckBothWays(c.Expected);
}

// Googletest wants names of letters, digits and underscores, each once in its suite. The index
// counts from 0 within the suite, so "a folder", the second node file case, becomes 1_a_folder.
std::string CaseName(const ::testing::TestParamInfo<TBadFile>& info) {
  // Numbered, as different number texts can lose their difference with their signs.
  std::string name = std::to_string(info.index) + "_";
  // The cast is needed because isalnum is undefined for a negative char, which a byte above 127
  // can be.
  for (char c : info.param.Name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// The case lists are built in full when the tests are registered, before the first one runs, which
// is why large node files are held as functions and not as text.
INSTANTIATE_TEST_SUITE_P(NodeFiles, BadFiles, ::testing::ValuesIn(NodeFileCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(InputFiles, BadFiles, ::testing::ValuesIn(InputFileCases()), CaseName);

// Mode 000 keeps out everyone but root, so the case means something for a normal user only.
TEST_F(BadFiles, UnreadableFiles) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "running as root, which reads files of any mode: run the tests as a normal "
                    "user to check unreadable files";
  // A plain TEST_F has no parameter to ask for, so the case is made here. Lay uses just its files;
  // the expected end in it is not looked at, as each check below is given its own.
  Lay(NodeCase("unreadable node file", GoodNodeFile, Completes(GoodMaxPres)));
  ASSERT_EQ(::chmod(node_.c_str(), 0), 0);
  // CheckBothWays takes the state after the chmod, so the changed mode does not count as a change
  // by the run.
  CheckBothWays(Fails("File access denied"));
  // The node file is made readable again first, so that the input file alone can stop the second
  // check.
  ASSERT_EQ(::chmod(node_.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(input_.c_str(), 0), 0);
  CheckBothWays(ReaderFails(1, "model.inp: the file cannot be opened (Permission denied)"));
}

}  // namespace
}  // namespace zelvane
