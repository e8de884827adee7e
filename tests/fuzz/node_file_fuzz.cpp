// The node file pass on arbitrary bytes, as a run makes it: a fixed NodeCount and boundary
// lists taken from the first bytes, the rest written to a file and read with ReadNodeFile,
// each complete block compared as the pass hands it on. Every file must end in results or in one of the pass's own
// messages. The pass is made three times: converting every field, converting only the
// fields the lists' nodes need (the others only checked), and shared out between threads in
// small pieces; all must end alike, in the same results or the same failure. The same bytes are also split into lines with a small read
// block and compared with the line rules read plainly, so that lines crossing blocks are
// exercised.
//
// Layout of an input: byte 0, NodeCount (0 to 5); byte 1, bits 0-1 the number of pressure
// entries, bits 2-3 of concentration entries, bit 4 "," as the decimal separator, bits 5-7
// the block size of the line check and the piece size of the shared pass (with 2 threads
// for an even NodeCount, 3 for an odd one); then two bytes per entry (node index, specified value
// from a table); then the node file.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check_errors.h"
#include "comparison/boundary_comparison.h"
#include "fuzz_check.h"
#include "node_file/lines/node_file_lines.h"
#include "node_file/pass/node_file_reader.h"

namespace zelvane::fuzz {
namespace {

constexpr double SpecifiedValues[] = {0.0,     -0.0,    1.0,     -1.0,   100000.0, 0.0357,
                                      1e-300,  -1e-300, 1e300,   -1e300, 4.9e-324, 1.7e308,
                                      -1.7e308, 12.5,   9800.0,  2.0};
constexpr std::size_t LineBlockSizes[] = {1, 2, 3, 5, 8, 16, 64, 4096};

std::string& NodeFilePath() {
  static std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                         "/zelvane-node-fuzz-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) std::abort();
    return folder + "/run.nod";
  }();
  return path;
}


bool Quoted(std::string_view message, std::string_view tail, std::size_t maxQuoted) {
  if (!message.ends_with(tail) || message.size() < tail.size() + 1 || message[0] != '\'')
    return false;
  return message.size() - tail.size() - 1 <= maxQuoted;
}

bool OutsideModel(std::string_view message) {
  return (message.starts_with("Specified-pressure node ") ||
          message.starts_with("Specified-concentration node ")) &&
         message.find(" is outside the model's ") != std::string_view::npos;
}

// The messages the pass and the comparison may end with; a time step piece has 9 characters
// at most, a rewritten field 15 and two inserted "E"s.
bool KnownFailure(std::string_view m) {
  return m == messages::TooManyDataLines || m == messages::FloatingPointOverflow ||
         m == messages::InvalidFloatingPointOperation ||
         Quoted(m, "' is not a valid integer value", 9) ||
         Quoted(m, "' is not a valid floating point value", 17) || OutsideModel(m) ||
         (m.starts_with("The node file is of a mesh of ") &&
          m.ends_with(" (NN): the node file belongs to another run, or the input file changed "
                      "after the run"));
}

using TLines = std::vector<std::pair<std::string, bool>>;

TLines PlainLines(std::string_view content) {
  content = content.substr(0, content.find('\x1a'));
  TLines lines;
  for (std::size_t start = 0; start < content.size();) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string text;
    for (char c : content.substr(start, end - start))
      if (c != '\r') text += c;
    const bool header = !text.empty() && (text[0] == '#' || text.find('|') != std::string::npos ||
                                          text.find("---") != std::string::npos);
    lines.emplace_back(std::move(text), header);
    start = end + 1;
  }
  return lines;
}

void CheckLines(const std::string& path, std::string_view content, std::size_t blockSize,
                std::string_view input) {
  TReadOnlyFile file(path);
  const TNodeFileProgress noProgress;
  TLines lines;
  TNodeFileLines(file, noProgress, blockSize).Run([&](std::string_view text, bool header) {
    lines.emplace_back(std::string(text), header);
    return true;
  });
  if (lines != PlainLines(content))
    Broken("the lines of a node file do not depend on the read block", input,
           "block size " + std::to_string(blockSize));
}

void CheckExtreme(const TBoundaryExtreme& e, int32_t nodeCount, std::string_view input) {
  if (!(e.RelativeDifference >= 0.0) || !std::isfinite(e.RelativeDifference))
    Broken("a relative difference is finite and not negative", input);
  if (e.NodeIndex < 0 || (nodeCount > 0 && e.NodeIndex >= nodeCount))
    Broken("an extreme names a node of the model", input, std::to_string(e.NodeIndex));
}

struct TPassOutcome {
  std::string Message;  // the failure's, or empty
  TNodeFileOutcome File;
  TPerList<TListResult> Lists;

  static bool Same(const TBoundaryExtreme& a, const TBoundaryExtreme& b) {
    return std::memcmp(&a.RelativeDifference, &b.RelativeDifference, sizeof(double)) == 0 &&
           a.NodeIndex == b.NodeIndex && a.TimeStep == b.TimeStep &&
           std::memcmp(&a.Specified, &b.Specified, sizeof(double)) == 0 &&
           std::memcmp(&a.Calculated, &b.Calculated, sizeof(double)) == 0;
  }
  bool operator==(const TPassOutcome& o) const {
    if (Message != o.Message) return false;
    if (!Message.empty()) return true;  // a failure leaves nothing else behind
    for (const TBoundaryList list : BoundaryLists) {
      const TListResult& r = Lists[list];
      const TListResult& q = o.Lists[list];
      if (r.Compared != q.Compared || !Same(r.Max, q.Max) || !Same(r.Min, q.Min)) return false;
    }
    const TNodeFileAccount& f = File.Account;
    const TNodeFileAccount& g = o.File.Account;
    return File.LastPrintedStep == o.File.LastPrintedStep &&
           File.ModelRunFailed == o.File.ModelRunFailed && f.CompleteBlocks == g.CompleteBlocks &&
           f.FullestBlock == g.FullestBlock && f.LastBlockIncomplete == g.LastBlockIncomplete &&
           f.EndsInsideLine == g.EndsInsideLine;
  }
};

// The lists of a run, as the first bytes give them.
struct TFuzzRun {
  int32_t NodeCount = 0;
  std::vector<TSpecPresNode> Pressures;
  std::vector<TSpecConcNode> Concentrations;
};

void CheckList(const TListResult& List, int32_t NodeCount, std::string_view Name,
               std::string_view input) {
  if (!List.Compared) return;
  CheckExtreme(List.Max, NodeCount, input);
  CheckExtreme(List.Min, NodeCount, input);
  if (List.Min.RelativeDifference > List.Max.RelativeDifference)
    Broken("the smallest " + std::string(Name) + " difference is not above the largest", input);
}

TPassOutcome Pass(const std::string& path, const TFuzzRun& run, const TNodeFileOptions& options,
                  bool onlyNeededFields, std::string_view input) {
  TNodeFileSetup setup;
  setup.NodeCount = run.NodeCount;
  if (onlyNeededFields)
    setup.FieldsNeeded = FieldsNeededOf(run.NodeCount, run.Pressures, run.Concentrations);
  TBoundaryComparison comparison(run.NodeCount,
                                 TValuesInForce::Unchanging(run.Pressures, run.Concentrations), {});
  TPassOutcome outcome;
  try {
    outcome.File = ReadNodeFile(path, setup, comparison, options);
    CheckList(comparison.Lists()[TBoundaryList::Pressure], run.NodeCount, "pressure", input);
    CheckList(comparison.Lists()[TBoundaryList::Concentration], run.NodeCount, "concentration",
              input);
  } catch (const ECheckFailure& e) {
    if (!KnownFailure(e.Message()))
      Broken("the pass fails with its own messages only", input, e.Message());
    outcome.Message = e.Message() + "\n" + e.Detail();
    return outcome;
  } catch (...) {
    Broken("only ECheckFailure may leave the pass", input);
  }
  outcome.Lists = comparison.Lists();
  return outcome;
}

void Check(std::string_view input) {
  if (input.size() < 2) return;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(input[i]); };
  TFuzzRun state;
  state.NodeCount = byte(0) % 6;
  const unsigned presCount = byte(1) & 3;
  const unsigned concCount = (byte(1) >> 2) & 3;
  TNodeFileOptions options;
  options.DecimalSeparator = (byte(1) & 0x10) != 0 ? ',' : '.';
  const std::size_t blockSize = LineBlockSizes[byte(1) >> 5];
  std::size_t at = 2;
  auto entry = [&](int32_t& index, double& value) {
    if (at + 2 > input.size()) return false;
    // From -1 (not compared) to NodeCount + 1 (beyond the model).
    index = static_cast<int32_t>(byte(at) % (state.NodeCount + 3)) - 1;
    value = SpecifiedValues[byte(at + 1) % std::size(SpecifiedValues)];
    at += 2;
    return true;
  };
  for (unsigned i = 0; i < presCount; ++i) {
    TSpecPresNode node;
    if (!entry(node.NodeIndex, node.Pressure)) return;
    state.Pressures.push_back(node);
  }
  for (unsigned i = 0; i < concCount; ++i) {
    TSpecConcNode node;
    if (!entry(node.NodeIndex, node.Concentration)) return;
    state.Concentrations.push_back(node);
  }
  const std::string_view content = input.substr(at);

  const std::string& path = NodeFilePath();
  WriteFile(path, content);
  const TPassOutcome everyField = Pass(path, state, options, false, input);
  const TPassOutcome neededFields = Pass(path, state, options, true, input);
  if (!(everyField == neededFields))
    Broken("a pass that only checks the fields no list needs ends as one that converts them",
           input, everyField.Message + " / " + neededFields.Message);
  TNodeFileOptions shared = options;
  shared.Threads = 2 + static_cast<unsigned>(state.NodeCount % 2);
  shared.ChunkBytes = blockSize;
  shared.ParallelFromBytes = 0;
  const TPassOutcome threads = Pass(path, state, shared, true, input);
  if (!(threads == neededFields))
    Broken("a pass shared out between threads ends as one thread reading front to back", input,
           neededFields.Message + " / " + threads.Message);
  CheckLines(path, content, blockSize, input);
}

}  // namespace
}  // namespace zelvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zelvane::fuzz::Check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
