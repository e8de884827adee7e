// Broken and hostile files, each through RunBoundaryCheck with the reader library itself and
// through zelvane-check: every one ends with its exact message (or completes), nothing crashes,
// and no file of the run is touched: the input and node file, and the file list, initial
// conditions and time-dependent boundary files beside them.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "text/file_names.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
  // False leaves every other field at its default, so two states of an absent file compare equal.
  // That is how a case with a missing file also checks that the run created nothing under that
  // name.
  bool Exists = false;
  fs::file_type Type = fs::file_type::none;
  fs::perms Permissions = fs::perms::none;
  // Size and ContentHash are filled in for regular files alone. For a folder or a pipe they stay
  // 0, and its type, permissions and time carry the comparison.
  std::uintmax_t Size = 0;
  // Compared as well, so a file rewritten with the very same bytes still counts as touched.
  fs::file_time_type Modified{};
  std::size_t ContentHash = 0;

  // Compares member by member, so a field added to the struct joins the comparison without a
  // change here.
  bool operator==(const TFileState&) const = default;
};

// Takes one picture of a path, and CheckBothWays compares two of them. Errors go into an
// error_code instead of being thrown, because a missing file is an expected state here.
// symlink_status looks at the entry itself and does not open it.
TFileState StateOf(const std::string& path) {
  TFileState state;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  // A name that does not exist may show as an error or as a not_found status; either way the
  // default state goes back.
  if (error || !fs::exists(status)) return state;
  state.Exists = true;
  state.Type = status.type();
  state.Permissions = status.permissions();
  state.Modified = fs::last_write_time(path, error);
  // This must come before the file is opened: opening a named pipe for reading blocks until
  // something opens it for writing, so the test would hang.
  if (state.Type != fs::file_type::regular) return state;
  state.Size = fs::file_size(path, error);
  // A file whose mode forbids reading does not open here. The text then stays empty both before
  // and after the run, and size, permissions and time are what is left to compare.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  // A hash spares keeping the text of two pictures, which matters for the 100 MB node files.
  // std::hash promises equal values for equal text within one program run, and both pictures are
  // taken in the same run.
  state.ContentHash = std::hash<std::string>{}(content.str());
  return state;
}

// Right-aligns text in a field of the given width. Text wider than the field is kept whole and
// pushes whatever follows to the right. Comparing the sizes first is needed because the
// subtraction is unsigned and would wrap to a huge count of blanks.
std::string Right(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}
// A data line of the 2-D layout: pressure in characters 32 to 46, concentration in 47 to 61.
std::string Line2D(std::string_view p, std::string_view c) {
  // The first three fields take 7 + 12 + 12 = 31 characters, which puts the pressure at 32 and, 15
  // further on, the concentration at 47. The node number and coordinates are the same on every
  // line, so nothing but a line's position in its block tells which node it stands for.
  return Right("1", 7) + Right("0.0", 12) + Right("0.0", 12) + Right(p, 15) + Right(c, 15) + "\n";
}
// "## TIME STEP" is 12 characters long, so the number lies right-aligned in characters 13 to 21.
// The cases with bad step numbers quote exactly those nine characters in their messages.
std::string Step(std::string_view number) { return "## TIME STEP" + Right(number, 9) + "\n"; }

// The input file of TInputSketch: six nodes; pressure entries for nodes 3 (0.0) and 6 (9800.0);
// the one concentration entry is set by the user's code and never compared.
const std::string Head = "## Zelvane bad file table\n##\n\n## 2-D mesh, 6 nodes\n";
// One complete time step: the header and six data lines in node order. The third line holds node
// 3's 1.0E-03 and the sixth node 6's 9.79E+03, the two nodes with a specified pressure to compare
// against. The step number changes nothing but the header.
std::string Block(std::string_view number = "1") {
  std::string block = Step(number);
  const char* pressures[] = {"1.0E+03", "2.0E+03", "1.0E-03", "4.0E+03", "5.0E+03", "9.79E+03"};
  for (const char* p : pressures) block += Line2D(p, "3.57E-02");
  return block;
}
// Two steps with equal values, so the largest difference is the same whether one step or both are
// compared.
const std::string GoodNodeFile = Head + Block("1") + Block("2");
// Node 6 calculated 9790 against 9800 specified, node 3 1e-3 against 0: the largest
// relative difference is that of node 3, 2.
constexpr double GoodMaxPres = 2.0;

// What Make puts at a path. HeldForWriting is laid down like File; the test body then starts a
// writer on it, and does so for the node file alone.
enum class TFileKind { File, Missing, Folder, NamedPipe, HeldForWriting };

// The end that both ways of running must reach. Kind decides which fields count: a completed run
// is checked against the differences, file list, status and warnings, a failure against Message,
// and a reader error against Message and Code.
struct TExpected {
  enum { Completed, Failure, ReaderError } Kind = Completed;
  std::string Message;  // Failure: the message; ReaderError: the library's account
  // ReaderError: the library's error number. The command line prints it as "Error N" ahead of the
  // message, while its exit status is 3 for each of these codes.
  int32_t Code = 0;
  // Without a value the run must report that no pressure was compared at all, which is not the
  // same as a difference of 0.
  std::optional<double> MaxPres;  // Completed: the largest pressure difference, if compared
  // Completed: the file list the run followed, a name in the case's folder; empty for none.
  std::string FileList;
  // Completed: what node 6 was compared against. Its pressure is the best met of all, so it
  // is the smallest difference's node whatever value is in force there.
  std::optional<double> Node6Specified;
  // Completed: the command line's exit status and the warnings it prints.
  int Status = 0;
  // Must equal the whole standard error text, so an empty string also demands that the run prints
  // no warning.
  std::string Warnings;
};
// A plain completed run: exit status 0, no warnings, no file list followed, and no statement about
// node 6. Warns and CompletesFollowing start from this and fill in more.
TExpected Completes(std::optional<double> maxPres) {
  TExpected expected;
  expected.MaxPres = maxPres;
  return expected;
}
// A run that completes with a verdict covering less than the run, or nothing at all.
TExpected Warns(std::optional<double> maxPres, int status, std::string warnings) {
  // Status and warnings are checked on the command line alone; the run in the process is checked
  // for maxPres. In the cases below, 5 goes with nothing compared and 4 with a node file whose
  // complete steps were compared before a cut.
  TExpected expected = Completes(maxPres);
  expected.Status = status;
  expected.Warnings = std::move(warnings);
  return expected;
}
// An end by ECheckFailure, with exit status 1. The message is the whole text, compared for
// equality and not searched for a part.
TExpected Fails(std::string message) {
  TExpected expected;
  expected.Kind = TExpected::Failure;
  expected.Message = std::move(message);
  return expected;
}
TExpected ReaderFails(int32_t code, std::string detail) {
  TExpected expected;
  expected.Kind = TExpected::ReaderError;
  expected.Message = std::move(detail);
  expected.Code = code;
  return expected;
}
// A completed run that followed FileList (empty: none) and compared node 6 against Node6.
TExpected CompletesFollowing(std::string fileList, double node6) {
  // The largest difference stays 2 whether or not the list was followed, because it belongs to
  // node 3. What tells the two apart is the value node 6 was compared against: 9790 from a
  // time-dependent or restart file, 9800 from Dataset 19.
  TExpected expected = Completes(GoodMaxPres);
  expected.FileList = std::move(fileList);
  expected.Node6Specified = node6;
  return expected;
}

// A file beside the input and node file: one of the run's other files, or something hostile
// standing in its place.
struct TExtraFile {
  // A bare name; Make places it in the case's folder.
  std::string Name;
  TFileKind Kind = TFileKind::File;
  // Used when a file is written. For a pipe, a folder or a missing file it is ignored and left
  // empty.
  std::string Content;
};

// One case: what to lay down and how the run must end. NodeCase and InputCase fill it by position,
// so a member added or moved here has to be followed in both of them.
struct TBadFile {
  std::string Name;
  TFileKind InputKind = TFileKind::File;
  std::string Input;
  TFileKind NodeKind = TFileKind::File;
  // Made when the case runs: some node files are 100 MB.
  std::function<std::string()> Node;
  // Holds for both ways of running the check.
  TExpected Expected;
  std::vector<TExtraFile> Extras;
  // One of the extras, given to the run as its file list (TCheckOptions::FileList and
  // --file-list); empty: the run looks for its list itself.
  std::string FileListOption;
};

// Test names show the case by its name, not as bytes.
void PrintTo(const TBadFile& c, std::ostream* out) { *out << c.Name; }

// The sketch unchanged: the valid input file used wherever something else is being tested.
std::string SketchText() { return TInputSketch().Text(); }
// Applies a change to a fresh sketch and returns its text, so no case sees another's edits. The
// change may replace datasets, end the file early with EndAfter, or do both.
std::string SketchWith(const std::function<void(TInputSketch&)>& change) {
  TInputSketch sketch;
  change(sketch);
  return sketch.Text();
}

// A case about the node file, beside the valid input file and with no extras. The text is given as
// a function that runs when the case is laid down, so a 100 MB file takes no memory while the case
// merely waits in its list.
TBadFile NodeCase(std::string name, std::function<std::string()> node, TExpected expected,
                  TFileKind kind = TFileKind::File) {
  return {std::move(name), TFileKind::File, SketchText(), kind, std::move(node),
          std::move(expected), {}, {}};
}
// For text that is cheap to hold. A string literal selects this overload, since a std::function
// cannot be made from something that is not callable, and a lambda selects the other one.
TBadFile NodeCase(std::string name, std::string node, TExpected expected,
                  TFileKind kind = TFileKind::File) {
  // The text is captured by value, because the parameter is gone long before the case runs.
  return NodeCase(std::move(name), [node] { return node; }, std::move(expected), kind);
}
// A case about the input file, beside a good node file. An input that the reader accepts therefore
// gives GoodMaxPres, which is what the completing cases expect.
TBadFile InputCase(std::string name, std::string input, TExpected expected,
                   TFileKind kind = TFileKind::File) {
  return {std::move(name), kind, std::move(input), TFileKind::File, [] { return GoodNodeFile; },
          std::move(expected), {}, {}};
}

// A block whose third data line has Pressure as its pressure field.
std::string WithPressure(std::string_view pressure) {
  // Only the third line matters: it is node 3's, whose specified pressure is 0. A field that reads
  // as 1.0E-03 gives the difference of 2 again, and it stays the largest even though node 6 holds
  // 1.0E+03 here against its 9800.
  std::string block = Step("1");
  for (int i = 0; i < 6; ++i) block += Line2D(i == 2 ? pressure : "1.0E+03", "3.57E-02");
  return Head + block;
}

// Cases where the node file is the broken part. Most build on a few shared pieces: a good header,
// a good block, and a block that stops after two of its six lines.
std::vector<TBadFile> NodeFileCases() {
  const std::string line3 = Line2D("1.0E-03", "3.57E-02");
  // The third line would come next, so text added here lands where node 3's pressure is read.
  const std::string firstLines = Head + Step("1") + Line2D("1.0E+03", "3.57E-02") +
                                 Line2D("2.0E+03", "3.57E-02");
  const std::string goodBlock = Block("1");
  // Built by count, because a literal "\\0" turned into a std::string would end at its first byte
  // and be empty.
  const std::string nul(1, '\0');
  const std::string nulInside = "1.0" + nul + "E-03";
  // A CR alone in the blanks before the first data line's fields.
  std::string loneCarriageReturn = GoodNodeFile;
  // Three characters into the first data line, which starts with six blanks before its "1". Once
  // the carriage return is dropped, the line has its normal columns again.
  loneCarriageReturn.insert(Head.size() + Step("1").size() + 3, "\r");
  // Where a line is cut, the length picks the field. 42 characters are the 31 before the pressure,
  // 8 blanks and "1.0"; 50 characters end four blanks into the concentration field, which then
  // reads as empty. With carriage returns alone, the returns drop out and leave "## Zelvane##
  // run## 2-D mesh", whose characters 13 to 21 are " run## 2-". The literal "\\x1a" stands apart
  // from the "2" after it because the compiler would otherwise take that digit into the hex
  // escape.
  std::vector<TBadFile> cases = {
      NodeCase("missing", "", Fails("File not found"), TFileKind::Missing),
      NodeCase("a folder", "", Fails("File access denied"), TFileKind::Folder),
      NodeCase("a named pipe", "", Fails("File access denied"), TFileKind::NamedPipe),
      NodeCase("held open for writing by another process", GoodNodeFile, Fails("I/O error 32"),
               TFileKind::HeldForWriting),
      NodeCase("empty", "",
               Warns(std::nullopt, 5,
                     "Warning: nothing was compared: the node file holds no time step\n")),
      NodeCase("cut between two lines of a block", firstLines,
               Warns(std::nullopt, 5,
                     "Warning: nothing was compared: no time step is complete (the fullest "
                     "holds 2 of the input file's 6 node lines)\n")),
      // The writer stopped inside the pressure number: "1.0E-03" became "1.0", which reads, and
      // the concentration field was never written. The model ends every line it writes.
      NodeCase("cut in the middle of a data line", firstLines + line3.substr(0, 42),
               Warns(std::nullopt, 5,
                     "Warning: nothing was compared: no time step is complete (the fullest "
                     "holds 2 of the input file's 6 node lines)\n"
                     "Warning: the node file is cut short: it ends inside a line, before any "
                     "complete time step\n")),
      NodeCase("cut inside a time step header", Head + Block("1") + "## TIME STEP    ",
               Warns(GoodMaxPres, 4,
                     "Warning: the node file is cut short: it ends inside a line, so only the "
                     "time steps up to 1 were compared\n")),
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
  // The messages quote the field as it is after rewriting for the conversion: an E goes in before
  // a bare exponent sign, so "1.5-x" is quoted as "1.5E-x", and the first d becomes e, so "1d2d"
  // is quoted as "1e2d". Size ends in two ways: 1.0E600 is an overflow, while 1E4999 is refused as
  // text.
  for (const auto& [field, message] : badNumbers)
    cases.push_back(NodeCase(std::string("number ") + field, WithPressure(field), Fails(message)));
  return cases;
}

// The input file cut just before each dataset, in the middle of the long ones, and inside a
// record. Line numbers are those of TInputSketch.
std::vector<TBadFile> CutInputCases() {
  // One way to cut the input file: the end of the case's name, the edit that makes the cut, and
  // the reader's full account of it.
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
  // All of these end with code 2, the reader's code for a file that ends too early, so the table
  // has no column for it.
  for (const TCut& cut : cuts)
    cases.push_back(InputCase(std::string("input cut ") + cut.Name, SketchWith(cut.Cut),
                              ReaderFails(2, cut.Detail)));
  return cases;
}

TBadFile InsertingPipe() {
  TBadFile c = InputCase(
      "input inserting a named pipe",
      SketchWith([](TInputSketch& s) { s.Dataset14 = "'NODE' 1. 1. 1. 1.\n@INSERT 55 'nodes.inp'\n"; }),
      ReaderFails(1, "model.inp, line 25: Dataset 14B: @INSERT file 'nodes.inp' cannot be opened "
                     "(not a regular file)"));
  c.Extras = {{"nodes.inp", TFileKind::NamedPipe, ""}};
  return c;
}

// Cases where the input file is the broken part, followed by the cuts from CutInputCases. Some of
// them must complete: very large repeat counts are valid input and have to be read without being
// spread out in memory.
std::vector<TBadFile> InputFileCases() {
  // The codes expected here follow the kind of trouble: 1 for a file that cannot be opened, 2 for
  // one that ends early, 3 for a value missing, unreadable or out of range, 4 for the model
  // string, 6 for counts that disagree, 7 for a node number beyond NN. The binary garbage is given
  // with its length of 20 because it holds NUL bytes, and "ELF" is a separate literal so that its
  // E is not read as part of the hex escape before it.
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
                  // An irregular mesh states no dimensions that NN could disagree with, so the
                  // huge count gets past Dataset 3 and is met again at the node records.
                  s.Dataset2B = "'2D IRREGULAR MESH'\n";
                  s.Dataset3 = "#\n2147483647 2 2 1 0 0 0\n";
                  s.EndAfter(&TInputSketch::Dataset14);
                }),
                ReaderFails(2, "model.inp, line 30: Dataset 14B: the file ends after 6 of NN = 2147483647 node records")),
      InputCase("NN of 2^31", SketchWith([](TInputSketch& s) { s.Dataset3 = "#\n2147483648 2 2 1 0 0 0\n"; }),
                ReaderFails(3, "model.inp, line 6: Dataset 3: NN = '2147483648' is out of range")),
      InputCase("NN near 2^31 against a regular mesh",
                SketchWith([](TInputSketch& s) {
                  // 65536 x 32768 is 2147483648, one more than a signed 32-bit number holds and
                  // one more than the NN below. The account must show the true product, which a
                  // 32-bit multiplication could not give.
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
                  // The single repeat gives 2147483645 values, so the first step without one is
                  // number 2147483646, the number the account names.
                  s.Dataset6 = "1\n'S' 'STEP LIST' 2147483647\n2147483645*1\n";
                  s.EndAfter(&TInputSketch::Dataset6);
                }),
                ReaderFails(2, "model.inp, line 11: Dataset 6: the file ends inside the list, before time step 2147483646 of NSLIST = 2147483647")),
      InputCase("2^31 - 1 observation nodes of the 2.0 layout",
                SketchWith([](TInputSketch& s) {
                  // The model string selects the layout, and the datasets that differ between
                  // layouts have to change with it: 3, 6, 8A, 8D and 8E are replaced together
                  // here. Changing one of them alone would make the case fail for another reason.
                  s.Dataset2A = "'HALVO SOLUTE TRANSPORT'\n";
                  s.Dataset3 = "#\n6 2 2 1 0 0 2147483647\n";
                  s.Dataset6 = "10 1 1 1 1 1 1 1\n";
                  s.Dataset8A = "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y'\n";
                  // The repeat stands for 2147483647 fives, as many as the last number of Dataset
                  // 3 announces.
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
  // The cuts are moved over, not copied; the temporary vector lives until the loop ends.
  for (TBadFile& c : CutInputCases()) cases.push_back(std::move(c));
  return cases;
}

// The run's other files. The list names the sketch's input and node file, its starting time
// and one time-dependent file, which sets node 6 to the 9790 the node file shows calculated
// there from step 1 on: followed, node 6 meets its value exactly; not followed, it is compared
// against Dataset 19's 9800.
const std::string ListLines = "'INP' 50 'model.inp'\n'ICS' 55 'model.ics'\n'NOD' 30 'model.nod'\n";
const std::string GoodList = ListLines + "'BCS' 80 'changes.bcs'\n";
// The first record is the starting time, 0.
const std::string GoodStart = "0.\n'UNIFORM'\n0.\n";
const std::string GoodChanges = "'STEP_1'\n'sea level' 0 0 1 0\n6 9790. 0.0357\n0\n";
// Has to agree with the value TInputSketch gives node 6 in Dataset 19.
constexpr double Dataset19Node6 = 9800.0;
constexpr double ChangedNode6 = 9790.0;

// HALVO.FIL, model.ics and changes.bcs with these contents.
std::vector<TExtraFile> RunFiles(std::string list, std::string start, std::string changes) {
  // The names are those GoodList gives, so a case swaps the content of a file without touching the
  // list. An empty text makes an empty file, not a missing one.
  return {{"HALVO.FIL", TFileKind::File, std::move(list)},
          {"model.ics", TFileKind::File, std::move(start)},
          {"changes.bcs", TFileKind::File, std::move(changes)}};
}

// A case about the files beside the input and node file. Both of those are good unless another
// input is passed, so the extras decide how the run ends.
TBadFile RunCase(std::string name, std::vector<TExtraFile> extras, TExpected expected,
                 std::string input = SketchText()) {
  TBadFile c = InputCase(std::move(name), std::move(input), std::move(expected));
  c.Extras = std::move(extras);
  return c;
}
// A case whose time-dependent file is Changes, beside the good list and starting time.
TBadFile ChangesCase(std::string name, std::string changes, TExpected expected,
                     std::string input = SketchText()) {
  // List and starting time are good here, so a failure can come from nothing but the changes and
  // the input's schedules.
  return RunCase(std::move(name), RunFiles(GoodList, GoodStart, std::move(changes)),
                 std::move(expected), std::move(input));
}

// The sketch with one more schedule in Dataset 6, beside its 100 steps of 60 s.
std::string SketchWithSchedule(const std::string& schedule) {
  return SketchWith([&](TInputSketch& s) {
    s.Dataset6 = "2 1 1\n"
                 "'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1 100 0 1.e+99 60. 9999 1. 1.e-20 1.e+99\n" +
                 schedule + "-\n";
  });
}

// A restart file for the sketch (NN = 6, NPBC = 2, NUBC = 1, no sources) as a run that ended at
// step 1 wrote it: nodes 3 and 6 at 0 and 9790 with the state flags PressureStates, node 1's
// concentration set by the user's own code.
std::string RestartFile(const std::string& pressureStates = "0 0") {
  // Six values on two lines, one for each node.
  const std::string nodeArray = "1. 1. 1. 1.\n1. 1.\n";
  std::string text = "60. 60. 60. 1 0.\n'NONUNIFORM'\n" + nodeArray + "'NONUNIFORM'\n" + nodeArray;
  for (int array = 0; array < 7; ++array) text += nodeArray;
  text += "0\n0\n" + nodeArray + "0\n0\n";
  text += "0. 9790.\n0.0357 0.0357\n" + pressureStates + "\n32745 684793024\n";
  return text + "0.0357\n-1\n32745\n1\n'sea'\n";
}
// The sketch as a run that continues from a restart file. The caller's change comes after WARM is
// set and can still replace any dataset, Dataset 4 included.
std::string WarmSketch(const std::function<void(TInputSketch&)>& change = {}) {
  return SketchWith([&](TInputSketch& s) {
    s.Dataset4 = "'SATURATED' 'TRANSIENT FLOW' 'TRANSIENT TRANSPORT' 'WARM' 9999\n";
    // Most callers pass nothing, and calling an empty std::function throws.
    if (change) change(s);
  });
}

// Cases about how the run finds its file list, what the list may hold, and the files it names. A
// list found beside the input is passed over when it names another input file, while a list given
// by the user with that content is an error.
std::vector<TBadFile> FileListCases() {
  // Each completing case states two things: which list was followed, and what node 6 was compared
  // against. A list can be followed without changing anything, as when its BCS line stands after a
  // blank line: the list is reported, and node 6 keeps 9800.
  std::vector<TBadFile> cases = {
      RunCase("list with a comment line",
              RunFiles("# files of the run\n" + GoodList, GoodStart, GoodChanges),
              Fails("HALVO.FIL, line 1: the line starts with '#': the file list has no comment "
                    "lines (a '#' comment may only follow the file name)")),
      RunCase("list with an unknown type",
              RunFiles(GoodList + "'XYZ' 90 'model.xyz'\n", GoodStart, GoodChanges),
              Fails("HALVO.FIL, line 5: the file type 'XYZ' is not one of INP ICS LST RST NOD ELE "
                    "OBS OBC BCS BCOF BCOS BCOP BCOU SMY (upper case)")),
      RunCase("list line without a file name",
              RunFiles(GoodList + "'LST' 60\n", GoodStart, GoodChanges),
              Fails("HALVO.FIL, line 5: the file name is missing")),
      RunCase("list giving ICS twice",
              RunFiles(GoodList + "'ICS' 56 'model.ics'\n", GoodStart, GoodChanges),
              Fails("HALVO.FIL, line 5: the file type 'ICS' is given a second time (first on "
                    "line 2); only BCS may be given more than once")),
      // The model stops reading its list at the first blank line.
      RunCase("list whose BCS line follows a blank line",
              RunFiles(ListLines + "  \n'BCS' 80 'changes.bcs'\n", GoodStart, GoodChanges),
              CompletesFollowing("HALVO.FIL", Dataset19Node6)),
      RunCase("list for another input file beside the input file",
              RunFiles("'INP' 50 'other.inp'\n'ICS' 55 'model.ics'\n'BCS' 80 'changes.bcs'\n",
                       GoodStart, GoodChanges),
              CompletesFollowing("", Dataset19Node6)),
      RunCase("two lists name the input file and neither is named after the model",
              {{"one.fil", TFileKind::File, GoodList},
               {"two.fil", TFileKind::File, GoodList},
               {"model.ics", TFileKind::File, GoodStart},
               {"changes.bcs", TFileKind::File, GoodChanges}},
              Fails("Several file lists name model.inp (one.fil, two.fil) and none is named after "
                    "the model (HALVO.FIL): say which one to use with --file-list")),
      // Only regular files are taken for lists: a pipe would hold the run at its open.
      RunCase("a named pipe named after the model beside the input file",
              {{"HALVO.FIL", TFileKind::NamedPipe, ""}}, CompletesFollowing("", Dataset19Node6)),
      RunCase("a folder named after the model beside the input file",
              {{"HALVO.FIL", TFileKind::Folder, ""}}, CompletesFollowing("", Dataset19Node6)),
      // Only the steps of time-dependent files need the starting time.
      RunCase("ICS file without BCS files is not read", RunFiles(ListLines, "not a time\n", ""),
              CompletesFollowing("HALVO.FIL", Dataset19Node6)),
      RunCase("the run's files as they should be", RunFiles(GoodList, GoodStart, GoodChanges),
              CompletesFollowing("HALVO.FIL", ChangedNode6)),
      // Another run's list is not this run's business, broken or not.
      RunCase("a broken list of another run beside the run's own",
              {{"HALVO.FIL", TFileKind::File, GoodList},
               {"model.ics", TFileKind::File, GoodStart},
               {"changes.bcs", TFileKind::File, GoodChanges},
               {"other.fil", TFileKind::File, "# notes\n'INP' 50 'other.inp'\n"}},
              CompletesFollowing("HALVO.FIL", ChangedNode6)),
      RunCase("a broken list beside the input file that may be the run's",
              {{"copy.fil", TFileKind::File, "'INP' 50 'model.inp'\n'XYZ' 1 'a'\n"}},
              Fails("copy.fil, line 2: the file type 'XYZ' is not one of INP ICS LST RST NOD ELE "
                    "OBS OBC BCS BCOF BCOS BCOP BCOU SMY (upper case) (a file list beside "
                    "model.inp: mend it, or name the run's own list with --file-list)")),
  };
  // Given by the user, a list must be the run's, and readable.
  const struct {
    const char* Name;
    TFileKind Kind;
    std::string Content;
    const char* Message;
  } given[] = {
      {"list for another input file given as the file list", TFileKind::File,
       "'INP' 50 'other.inp'\n'NOD' 30 'model.nod'\n",
       "given.fil, line 1: the file list is for the input file 'other.inp', not for model.inp"},
      {"list without an INP line given as the file list", TFileKind::File,
       "'NOD' 30 'model.nod'\n", "given.fil names no input file (no INP line)"},
      {"named pipe given as the file list", TFileKind::NamedPipe, "",
       "given.fil: the file cannot be opened (not a regular file)"},
      {"folder given as the file list", TFileKind::Folder, "",
       "given.fil: the file cannot be opened (Is a directory)"},
  };
  // Each of these lists is laid down as an extra under the name given.fil.
  for (const auto& g : given) {
    TBadFile c = RunCase(g.Name, {{"given.fil", g.Kind, g.Content}}, Fails(g.Message));
    // Makes Lay pass the path to both ways of running, as the option in the process and as
    // --file-list on the command line. The name has to be that of an extra, since the option
    // itself creates no file.
    c.FileListOption = "given.fil";
    cases.push_back(std::move(c));
  }
  // The system would open "model.ics" for a name that goes on after a NUL byte.
  cases.push_back(RunCase("ICS name holding a NUL byte",
                          RunFiles(std::string("'INP' 50 'model.inp'\n'ICS' 55 'model.ics") +
                                       '\0' + "x'\n'BCS' 80 'changes.bcs'\n",
                                   GoodStart, GoodChanges),
                          Fails("HALVO.FIL, line 2: the initial-conditions file 'model.ics\\x00x' "
                                "cannot be opened (its name holds a NUL character)")));
  // A file that the list names is missing, or is no regular file: said at the list's line.
  const struct {
    const char* Name;
    TFileKind Kind;
    const char* Reason;
  } named[] = {
      {"missing", TFileKind::Missing, "No such file or directory"},
      {"a folder", TFileKind::Folder, "Is a directory"},
      {"a named pipe", TFileKind::NamedPipe, "not a regular file"},
  };
  // Each kind is tried for both files the list can send the run to, with the other one good, so
  // the message can come from nothing but the file under test. The line is the list's own: 2 for
  // ICS and 4 for BCS.
  for (const auto& n : named) {
    const std::string reason = std::string(" cannot be opened (") + n.Reason + ")";
    cases.push_back(RunCase(std::string("ICS file ") + n.Name,
                            {{"HALVO.FIL", TFileKind::File, GoodList},
                             {"model.ics", n.Kind, ""},
                             {"changes.bcs", TFileKind::File, GoodChanges}},
                            Fails("HALVO.FIL, line 2: the initial-conditions file 'model.ics'" +
                                  reason)));
    cases.push_back(RunCase(std::string("BCS file ") + n.Name,
                            {{"HALVO.FIL", TFileKind::File, GoodList},
                             {"model.ics", TFileKind::File, GoodStart},
                             {"changes.bcs", n.Kind, ""}},
                            Fails("HALVO.FIL, line 4: the time-dependent boundary file "
                                  "'changes.bcs'" + reason)));
  }
  return cases;
}

// Cases about the file that gives the starting time, either a plain one or a restart file that
// also carries the values in force when the earlier run ended.
std::vector<TBadFile> StartingTimeCases() {
  std::string cutRestart = RestartFile();
  cutRestart.resize(cutRestart.find("9790."));
  // The restart cases use ListLines, which has no BCS line. In the last case, node 6's 9790 can
  // thus have come from the restart file alone, since Dataset 19 says 9800.
  return {
      RunCase("ICS starting time not a number", RunFiles(GoodList, "'noon'\n", GoodChanges),
              Fails("model.ics, line 1: ICS Dataset 1: TICS = 'noon' is not a number")),
      RunCase("ICS empty", RunFiles(GoodList, "", GoodChanges),
              Fails("model.ics, line 1: ICS Dataset 1: the file ends before its first record, "
                    "which holds the starting time TICS")),
      RunCase("restart with a state flag of 3", RunFiles(ListLines, RestartFile("0 3"), ""),
              Fails("model.ics, line 30: the specified pressures' state flags: value 2 of NPBC = 2 "
                    "is '3', not a state flag: -1 (set by the user's own code), 0 or 1 (active), "
                    "2 (inactive)"),
              WarmSketch()),
      RunCase("restart ending inside the specified pressures", RunFiles(ListLines, cutRestart, ""),
              Fails("model.ics, line 28: the specified pressures (PBC): the file ends inside the "
                    "list, before value 2 of NPBC = 2"),
              WarmSketch()),
      RunCase("restart of a 2.1 layout input file", RunFiles(ListLines, RestartFile(), ""),
              Fails("model.inp starts its run from a restart file (WARM in Dataset 4), and restart "
                    "files of the 2.1 layout do not say which specified nodes were active or what "
                    "values they held: this run cannot be checked against the values in force"),
              WarmSketch([](TInputSketch& s) {
                // The 2.1 layout also needs its own form of Dataset 8A and has no 8E here, so the
                // three are changed together.
                s.Dataset2A = "'HALVO VERSION 2.1 SOLUTE TRANSPORT'\n";
                s.Dataset8A = "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y'\n";
                s.Dataset8E.clear();
              })),
      RunCase("restart taking node 6's value from the earlier run",
              RunFiles(ListLines, RestartFile(), ""),
              CompletesFollowing("HALVO.FIL", ChangedNode6), WarmSketch()),
  };
}

// Cases about the content of a time-dependent boundary file: its schedule, the counts in a block's
// header, the nodes it names, and how many blocks it holds.
std::vector<TBadFile> BoundaryChangeCases() {
  // Stops just before the four counts, which each case adds together with its entries.
  const std::string header = "'STEP_1'\n'sea level' ";
  const std::string block1 = "changes.bcs, line 3: BCS Dataset 5, the block for time step 1";
  return {
      ChangesCase("BCS on a schedule the input file does not have",
                  "'STEP_2'\n'sea level' 0 0 1 0\n6 9790. 0.0357\n0\n",
                  Fails("changes.bcs, line 1: BCS Dataset 1: no schedule is named 'STEP_2' "
                        "(Dataset 6 of the input file names the schedules; names are "
                        "case-sensitive)")),
      ChangesCase("BCS with more pressure entries than its count",
                  header + "0 0 1 0\n6 9790. 0.0357\n3 0. 0.0357\n0\n",
                  Fails("changes.bcs, line 5: BCS Dataset 5, the block for time step 1 has 2 "
                        "entries before its 0 record; the block's header says NPBC1 = 1")),
      ChangesCase("BCS with fewer pressure entries than its count",
                  header + "0 0 2 0\n6 9790. 0.0357\n0\n",
                  Fails("changes.bcs, line 4: BCS Dataset 5, the block for time step 1 has 1 "
                        "entry before its 0 record; the block's header says NPBC1 = 2")),
      ChangesCase("BCS with a negative count", header + "-1 0 1 0\n6 9790. 0.0357\n0\n",
                  Fails("changes.bcs, line 2: BCS Dataset 2, the block for time step 1: "
                        "NSOP1 = -1 is negative")),
      ChangesCase("BCS with a node not in Dataset 19", header + "0 0 1 0\n2 9790. 0.0357\n0\n",
                  Fails(block1 + ": node 2 is not in the input file's specified-pressure list "
                                 "(Dataset 19)")),
      ChangesCase("BCS with a node above NN", header + "0 0 1 0\n-7\n0\n",
                  Fails(block1 + ": node number -7 is beyond NN = 6")),
      ChangesCase("BCS with concentrations in the block for step 0",
                  "'STEP_0'\n'start' 0 0 0 1\n1 0.0357\n0\n",
                  Fails("changes.bcs, line 2: BCS Dataset 2, the block for time step 0: "
                        "NUBC1 = 1, but a block for time step 0 may not change specified "
                        "concentrations or temperatures (NUBC1 must be 0)")),
      ChangesCase("BCS ending inside a block's list", header + "0 0 1 0\n6 9790. 0.0357\n",
                  Fails(block1 + ": the file ends after 1 entry, before the 0 record that ends "
                                 "the list")),
      ChangesCase("BCS with fewer blocks than its schedule has steps",
                  "'CHANGES'\n'first' 0 0 1 0\n6 9790. 0.0357\n0\n",
                  Fails("changes.bcs, line 4: BCS Dataset 2, the block for time step 2: the file "
                        "ends before this block (block 2 of the 2 that schedule 'CHANGES' needs)"),
                  SketchWithSchedule("'CHANGES' 'STEP LIST' 2 1 2\n")),
      // 90 s lies between the steps at 60 and 120 s.
      ChangesCase("BCS on a time list entry that meets no time step",
                  "'AT_90S'\n'sea level' 0 0 1 0\n6 9790. 0.0357\n0\n",
                  Fails("model.inp, line 11: Dataset 6: schedule 'AT_90S': time entry 1 = 90 "
                        "(ELAPSED: at 90) meets no time step exactly: it lies between step 1 at "
                        "60 and step 2 at 120 (the schedule of changes.bcs)"),
                  SketchWithSchedule("'AT_90S' 'TIME LIST' 'ELAPSED' 1. 1\n90.\n")),
      ChangesCase("BCS on a time list entry that meets step 1 exactly",
                  "'AT_60S'\n'sea level' 0 0 1 0\n6 9790. 0.0357\n0\n",
                  CompletesFollowing("HALVO.FIL", ChangedNode6),
                  SketchWithSchedule("'AT_60S' 'TIME LIST' 'ELAPSED' 1. 1\n60.\n")),
      // At one step the files apply in the list's order.
      RunCase("two BCS files at one step, the later in the list wins",
              {{"HALVO.FIL", TFileKind::File, GoodList + "'BCS' 81 'later.bcs'\n"},
               {"model.ics", TFileKind::File, GoodStart},
               {"changes.bcs", TFileKind::File, header + "0 0 1 0\n6 9000. 0.0357\n0\n"},
               {"later.bcs", TFileKind::File, GoodChanges}},
              CompletesFollowing("HALVO.FIL", ChangedNode6)),
  };
}

#ifdef _WIN32

// Holds a file open for writing for as long as it lives. Windows checks the share modes of
// every open handle, of this process too, so a handle here stands for another program's.
class TWriterProcess {
 public:
  // The share mode lets others read and write, so this handle alone keeps nobody out. An open is
  // refused with error 32, a sharing violation, when its own share mode does not allow the writing
  // this handle already has. OPEN_EXISTING neither creates the file nor empties it.
  explicit TWriterProcess(const std::string& path)
      : Handle_(::CreateFileW(reader::WideFileName(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  // A failed open leaves INVALID_HANDLE_VALUE, which must not be closed.
  ~TWriterProcess() {
    if (Holding()) ::CloseHandle(Handle_);
  }
  // A copy would close the same handle a second time.
  TWriterProcess(const TWriterProcess&) = delete;
  TWriterProcess& operator=(const TWriterProcess&) = delete;
  // To be asked before the check runs: without the handle, the case would test an ordinary file.
  bool Holding() const { return Handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE Handle_;
};

#else

// Holds a file open for writing in a process of its own for as long as it lives.
class TWriterProcess {
 public:
  // Forks a child that opens the file and reports over one pipe, then waits on the other until the
  // destructor lets it go. The constructor returns after the child's answer, so the file is
  // already open when the check starts.
  explicit TWriterProcess(const std::string& path) {
    int ready[2];
    int release[2];
    // O_CLOEXEC keeps the pipe ends out of programs started later. If zelvane-check inherited the
    // release end, the parent's close would not be the last one and the child would go on waiting.
    // On failure the members keep their -1 and false, so Holding says no and the destructor has
    // nothing to do.
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0) return;
    Child_ = ::fork();
    if (Child_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      // The child has closed its own copy of the release end by now; with that copy open, its read
      // below would never see the end of the pipe. Opening for append without writing changes
      // neither the content nor the modification time, which the test compares.
      const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
      const char ok = fd >= 0 ? 'y' : 'n';
      (void)!::write(ready[1], &ok, 1);
      // Nothing is ever sent on this pipe: the read ends when the other end closes, which also
      // happens if the test program dies. The child then leaves by _exit, which skips the exit
      // handlers and static destructors it shares with the test program through the fork.
      char ignored;
      (void)!::read(release[0], &ignored, 1);  // returns at the parent's close
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    // Closing this end is the signal for the child to finish.
    Release_ = release[1];
    char ok = 'n';
    // The parent closed its write end of this pipe first. If the child dies before answering, or
    // the fork failed, the read therefore returns 0 instead of blocking, and Holding_ stays false.
    Holding_ = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
    ::close(ready[0]);
  }
  // The close has to come before the wait: the child ends only once this end is closed, so the
  // other order would wait for ever. The wait also collects the child, so no zombie is left
  // behind.
  ~TWriterProcess() {
    if (Release_ >= 0) ::close(Release_);
    if (Child_ > 0) ::waitpid(Child_, nullptr, 0);
  }
  // A copy would close the same descriptor and wait for the same child a second time.
  TWriterProcess(const TWriterProcess&) = delete;
  TWriterProcess& operator=(const TWriterProcess&) = delete;
  bool Holding() const { return Holding_; }

 private:
  // Stays -1 without a child. The destructor tests for a value above 0, as waitpid would take -1
  // to mean any child of the process.
  pid_t Child_ = -1;
  int Release_ = -1;
  bool Holding_ = false;
};

#endif

#ifdef _WIN32
// A pipe can stand in place of the input file, the node file or any extra, so all three places are
// looked at.
bool UsesNamedPipe(const TBadFile& c) {
  if (c.InputKind == TFileKind::NamedPipe || c.NodeKind == TFileKind::NamedPipe) return true;
  for (const TExtraFile& extra : c.Extras)
    if (extra.Kind == TFileKind::NamedPipe) return true;
  return false;
}
#endif

// Lay builds a case's files and sets the paths, then CheckBothWays runs the check twice on them.
// Lay has to come first, because the checks work on the members it fills. The checks take what
// they expect as an argument, so a test without a parameter can use them as well.
class BadFiles : public ::testing::TestWithParam<TBadFile> {
 protected:
  // The working directory belongs to the whole process, so a case that changes it would carry over
  // to the next one. TearDown also runs after a fatal assertion.
  void SetUp() override { saved_ = fs::current_path(); }
  void TearDown() override { fs::current_path(saved_); }

  // Makes the files of the case in a fresh folder.
  void Lay(const TBadFile& c) {
    // The lambdas may capture by reference because Make calls them before it returns.
    input_ = Make("model.inp", c.InputKind, [&] { return c.Input; });
    node_ = Make("model.nod", c.NodeKind, c.Node);
    extras_.clear();
    for (const TExtraFile& extra : c.Extras)
      extras_.push_back(Make(extra.Name, extra.Kind, [&] { return extra.Content; }));
    // The option becomes a full path in the case's folder; empty leaves the run to look for its
    // list itself.
    fileList_ = c.FileListOption.empty() ? "" : (dir_.Path() / c.FileListOption).string();
  }
  // Puts something of the given kind at the name and returns its full path. A missing file gets
  // its path too: the run is pointed at it, and its absence is compared before and after. The
  // content function is called for the two kinds that are written, so the others never build their
  // text.
  std::string Make(const std::string& name, TFileKind kind,
                   const std::function<std::string()>& content) {
    const std::string path = (dir_.Path() / name).string();
    switch (kind) {
      case TFileKind::File:
      // The file has to exist before a writer can open it, so the test starts the writer after
      // Lay.
      case TFileKind::HeldForWriting:
        dir_.Write(name, content());
        break;
      case TFileKind::Folder:
        fs::create_directory(path);
        break;
      case TFileKind::NamedPipe:
#ifndef _WIN32
        // Nobody opens the other end, so a reader that opens this pipe would block.
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
#endif
        break;
      case TFileKind::Missing:
        break;
    }
    return path;
  }

  // Both ways of running the check, each against the expected end, and the files unchanged.
  void CheckBothWays(const TExpected& expected) {
    // Taken here and not in Lay, so mode changes and a writer started in between belong to the
    // state to be kept.
    const TFileState inputBefore = StateOf(input_);
    const TFileState nodeBefore = StateOf(node_);
    std::vector<TFileState> extrasBefore;
    for (const std::string& extra : extras_) extrasBefore.push_back(StateOf(extra));
    // The order matters: the run in the process stores a failure's detail in detail_, and the
    // command line's error output is then checked against it. An ASSERT that fails in here leaves
    // this one function, so the command line and the files are still checked.
    CheckInProcess(expected);
    CheckCommandLine(expected);
    // One comparison after both runs covers the two of them.
    EXPECT_EQ(StateOf(input_), inputBefore) << "the input file changed";
    EXPECT_EQ(StateOf(node_), nodeBefore) << "the node file changed";
    for (std::size_t i = 0; i < extras_.size(); ++i)
      EXPECT_EQ(StateOf(extras_[i]), extrasBefore[i]) << extras_[i] << " changed";
  }

  // The three ways to end are completing, EReaderError and ECheckFailure. Each branch first
  // asserts that this end was the expected one, so a wrong end is reported with its own text
  // instead of as a row of unequal fields.
  void CheckInProcess(const TExpected& expected) {
    TCheckOptions options;
    options.FileList = fileList_;
    try {
      const TCheckResults results = RunBoundaryCheck(input_, node_, options);
      ASSERT_EQ(expected.Kind, TExpected::Completed) << "the run completed";
      // With no expected difference, the pressure list must say it was never compared, and Max is
      // not looked at.
      EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Compared, expected.MaxPres.has_value());
      if (expected.MaxPres) {
        // Compared exactly, without a tolerance.
        EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Max.RelativeDifference, *expected.MaxPres);
      }
      // The result holds a full path, the case a bare name.
      EXPECT_EQ(results.FileList,
                expected.FileList.empty() ? "" : (dir_.Path() / expected.FileList).string());
      if (expected.Node6Specified) {
        // Index 5 is node 6. With 9790 in force it meets its value exactly; against 9800 it is off
        // by 10, still far closer than node 3 with its difference of 2.
        EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Min.NodeIndex, 5) << "counted from 0";
        EXPECT_EQ(results.Lists[TBoundaryList::Pressure].Min.Specified, *expected.Node6Specified);
      }
    } catch (const EReaderError& e) {
      ASSERT_EQ(expected.Kind, TExpected::ReaderError) << "reader error " << e.Detail();
      EXPECT_EQ(e.Code(), expected.Code);
      EXPECT_EQ(e.Detail(), expected.Message);
    } catch (const ECheckFailure& e) {
      ASSERT_EQ(expected.Kind, TExpected::Failure) << "failure " << e.Message();
      // The message is compared as it is, control characters included; the command line's form is
      // compared in CheckCommandLine.
      EXPECT_EQ(e.Message(), expected.Message);
      // A failure in the node file says which file, and the command line says the same.
      if (e.Message().find(".fil") == std::string::npos && !e.Detail().empty()) {
        // A search from the back that may start no later than position 0 can match at the very
        // beginning alone, so this tests how the detail starts. Failures whose message names a
        // .fil file, or that carry no detail, are left out.
        EXPECT_EQ(e.Detail().rfind("the node file " + node_, 0), 0u) << e.Detail();
      }
      // Kept for CheckCommandLine, which expects it on a line of its own after the message.
      detail_ = e.Detail();
    }
  }

  // The program is given the input file but not the node file, so this way also tests that it
  // finds model.nod by itself. Its exit status, its whole error output and parts of its normal
  // output are compared.
  void CheckCommandLine(const TExpected& expected) {
    std::vector<std::string> arguments = {input_};
    // The option and its value go before the input file.
    if (!fileList_.empty()) arguments = {"--file-list", fileList_, input_};
    const testing::TProgramRun run =
        testing::RunProgram(ZELVANE_CHECK_PROGRAM, arguments, dir_.Path());
    // This line is expected however the run ends, so it has to be printed before anything can
    // fail. Without any line end in the output, find gives npos, the sum wraps to 0 and the
    // comparison with an empty text fails as it should.
    EXPECT_EQ(run.Out.substr(0, run.Out.find('\n') + 1), "Zelvane model.inp model.nod\n");
    // The exit status tells the ends apart: 3 for a reader error, 1 for a failure, and for a
    // completed run the status its case states, 0, 4 or 5.
    switch (expected.Kind) {
      case TExpected::Completed:
        EXPECT_EQ(run.Status, expected.Status);
        EXPECT_EQ(run.Err, expected.Warnings);
        // The list the run followed is named above the table.
        if (expected.FileList.empty()) {
          // A list that was found but not followed must not be named either.
          EXPECT_EQ(run.Out.find("File list:"), std::string::npos) << run.Out;
        } else {
          const std::string named = (dir_.Path() / expected.FileList).string();
          // The line ends on both sides make sure the path fills its line to the end, so a longer
          // name that starts the same does not match.
          EXPECT_NE(run.Out.find("\nFile list: " + named + "\n"), std::string::npos) << run.Out;
        }
        break;
      case TExpected::ReaderError:
        EXPECT_EQ(run.Status, 3);
        EXPECT_EQ(run.Err, "Error " + std::to_string(expected.Code) + "\n" + expected.Message + "\n");
        break;
      case TExpected::Failure:
        EXPECT_EQ(run.Status, 1);
        // A message can hold raw control characters, such as the NUL byte quoted from a bad
        // number, so the terminal gets its display form. The detail follows when the run in the
        // process gave one.
        EXPECT_EQ(run.Err, MessageForDisplay(expected.Message) + "\n" +
                               (detail_.empty() ? "" : detail_ + "\n"));
        break;
    }
  }

  // A new fixture object is made for each test, so each case has a folder of its own and no file
  // is left from the one before.
  testing::TTempDir dir_;
  std::string input_;
  std::string node_;
  std::string detail_;  // where the failure in the process said it happened
  // In the order of the case's Extras, and set for missing files too.
  std::vector<std::string> extras_;
  std::string fileList_;
  fs::path saved_;
};

TEST_P(BadFiles, EndsWithItsMessageAndLeavesEveryFileAlone) {
  const TBadFile& c = GetParam();
#ifdef _WIN32
  // Comes before Lay, because Make creates nothing for a pipe on this system and the case would
  // test a missing file instead.
  if (UsesNamedPipe(c))
    GTEST_SKIP() << "Windows keeps named pipes in a namespace of their own, never in a folder "
                    "beside the run's files; pipes and devices are refused by the node file's "
                    "own open test";
#endif
  Lay(c);
  // Declared outside the if so that the writer lives to the end of the test: both runs and the
  // comparison of the files happen while it holds the node file.
  std::optional<TWriterProcess> writer;
  if (c.NodeKind == TFileKind::HeldForWriting) {
    writer.emplace(node_);
    // Without a writer the run would simply complete, and the failure would point at the check
    // instead of at the test's own setup.
    ASSERT_TRUE(writer->Holding()) << "the writer could not open the node file";
  }
  CheckBothWays(c.Expected);
}

std::string CaseName(const ::testing::TestParamInfo<TBadFile>& info) {
  // Numbered, as different number texts can lose their difference with their signs.
  std::string name = std::to_string(info.index) + "_";
  // GoogleTest accepts letters, digits and underscores in these names, so "number 1.5-x" becomes
  // "number_1_5_x". The cast is needed because isalnum is undefined for the negative values a
  // plain char can have.
  for (char c : info.param.Name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// GoogleTest builds these lists before it runs the first test, whichever tests are selected. A
// case must therefore be cheap to make, and large content belongs in a function such as
// TBadFile::Node.
INSTANTIATE_TEST_SUITE_P(NodeFiles, BadFiles, ::testing::ValuesIn(NodeFileCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(InputFiles, BadFiles, ::testing::ValuesIn(InputFileCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(FileLists, BadFiles, ::testing::ValuesIn(FileListCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(StartingTimes, BadFiles, ::testing::ValuesIn(StartingTimeCases()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(BoundaryChanges, BadFiles, ::testing::ValuesIn(BoundaryChangeCases()),
                         CaseName);

// Mode 000 keeps out everyone but root, so the case means something for a normal user only.
TEST_F(BadFiles, UnreadableFiles) {
#ifdef _WIN32
  // The skip is the whole test here, as the rest is compiled for the other systems alone.
  GTEST_SKIP() << "Windows keeps readers out through a file's access control list, which a "
                  "file's mode does not set and Wine does not enforce";
#else
  if (::geteuid() == 0)
    GTEST_SKIP() << "running as root, which reads files of any mode: run the tests as a normal "
                    "user to check unreadable files";
  // This test has no parameter, so GetParam cannot be used and the case is made on the spot. Lay
  // takes just the files from it; the expected ends are passed to CheckBothWays below.
  Lay(NodeCase("unreadable node file", GoodNodeFile, Completes(GoodMaxPres)));
  // Done after Lay, since the file has to be written first. CheckBothWays takes its first picture
  // later still, so the changed mode is not mistaken for something the run did.
  ASSERT_EQ(::chmod(node_.c_str(), 0), 0);
  CheckBothWays(Fails("File access denied"));
  // The node file is made readable again so that the input file is the one obstacle left, and the
  // second message can come from it alone.
  ASSERT_EQ(::chmod(node_.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(input_.c_str(), 0), 0);
  // The same cause ends in another way here: the input file is opened by the reader library, so
  // its refusal is a reader error with code 1, while the node file's is a failure.
  CheckBothWays(ReaderFails(1, "model.inp: the file cannot be opened (Permission denied)"));
#endif
}

}  // namespace
}  // namespace zelvane
