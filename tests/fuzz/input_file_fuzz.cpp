// The reader library's input file parser on arbitrary bytes. The first byte picks the size of
// the parser's read block (small ones make lines cross blocks); the rest is the input file,
// read once through the parser with that block and once through the library's entry points.
// Both must agree, end in lists that keep to the counts and the node range, or in an error
// code of 1 to 8 with an account of it; nothing else may leave the parser.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "boundary_reader.h"
#include "fuzz_check.h"
#include "input/input_walk.h"
#include "text/input_error.h"

namespace zelvane::fuzz {
namespace {

using namespace zelvane::reader;

constexpr const char* InputName = "fuzz.inp";
constexpr std::size_t BlockSizes[] = {16, 17, 23, 40, 64, 255, 4096, TLineFile::DefaultBufferSize};


struct TParsed {
  int32_t Code = codes::Success;
  std::string Message;
  TBoundaryInput Input;
};

TParsed Parse(std::size_t blockSize, std::string_view input) {
  TParsed parsed;
  try {
    parsed.Input = ReadBoundaryInput(InputName, blockSize);
  } catch (const EInputError& e) {
    parsed.Code = e.Code();
    parsed.Message = e.what();
  } catch (...) {
    Broken("only EInputError may leave the parser", input);
  }
  return parsed;
}

void CheckLists(const TBoundaryInput& in, std::string_view input) {
  const TDatasetCounts& c = in.Counts;
  if (c.NN < 0 || c.NE < 0 || c.NPBC < 0 || c.NUBC < 0) {
    if (!in.Pressures.empty() || !in.Concentrations.empty())
      Broken("a negative count comes back with empty lists", input);
    return;
  }
  if (in.Pressures.size() != static_cast<std::size_t>(c.NPBC) ||
      in.Concentrations.size() != static_cast<std::size_t>(c.NUBC))
    Broken("the lists are as long as Dataset 3 says", input);
  auto inRange = [&](int32_t index) {
    return index >= 0 ? index < c.NN : -static_cast<int64_t>(index) <= c.NN;
  };
  for (const auto& e : in.Pressures)
    if (!inRange(e.NodeIndex) || (e.NodeIndex < 0 && (e.Pressure != 0.0 || e.SecondValue != 0.0)))
      Broken("a pressure entry names a node of the model", input, std::to_string(e.NodeIndex));
  for (const auto& e : in.Concentrations)
    if (!inRange(e.NodeIndex) || (e.NodeIndex < 0 && e.Value != 0.0))
      Broken("a concentration entry names a node of the model", input, std::to_string(e.NodeIndex));
}

// The same file through initialize, the two list entry points and close_file.
void CheckEntryPoints(const TParsed& parsed, std::string_view input) {
  int32_t nodeCount = -1, secondCount = -1, presCount = -1, concCount = -1, code = -1;
  ::initialize(&nodeCount, &secondCount, &presCount, &concCount, &code, InputName,
               static_cast<int32_t>(std::char_traits<char>::length(InputName)));
  if (code != parsed.Code || (code != 0 && parsed.Message != ::lasterror()))
    Broken("initialize gives the parser's code and account", input,
           std::to_string(code) + ": " + ::lasterror() + " / " + parsed.Message);
  if (code == 0) {
    const TDatasetCounts& c = parsed.Input.Counts;
    if (nodeCount != c.NN || secondCount != c.NE || presCount != c.NPBC || concCount != c.NUBC)
      Broken("initialize gives the counts of Dataset 3", input);
    // With a negative count the lists stay empty, whatever the other counts say.
    const auto presEntries = static_cast<int32_t>(parsed.Input.Pressures.size());
    const auto concEntries = static_cast<int32_t>(parsed.Input.Concentrations.size());
    for (int32_t i = 0; i < presEntries; ++i) {
      int32_t node = 0;
      double pressure = 0.0, second = 0.0;
      ::getspecpresnodenumber(&i, &node, &pressure, &second);
      const TPresEntry& e = parsed.Input.Pressures[static_cast<std::size_t>(i)];
      if (node != e.NodeIndex || pressure != e.Pressure || second != e.SecondValue)
        Broken("getspecpresnodenumber hands out the parsed entry", input);
    }
    for (int32_t i = 0; i < concEntries; ++i) {
      int32_t node = 0;
      double value = 0.0;
      ::getspecconcnodenumber(&i, &node, &value);
      const TConcEntry& e = parsed.Input.Concentrations[static_cast<std::size_t>(i)];
      if (node != e.NodeIndex || value != e.Value)
        Broken("getspecconcnodenumber hands out the parsed entry", input);
    }
  }
  ::close_file();
}

void CheckIn(std::string_view input) {
  const std::size_t blockSize = BlockSizes[static_cast<unsigned char>(input[0]) % std::size(BlockSizes)];
  WriteFile(InputName, input.substr(1));
  const TParsed parsed = Parse(blockSize, input);
  if (parsed.Code == codes::Success) {
    CheckLists(parsed.Input, input);
  } else if (parsed.Code < codes::CannotOpen || parsed.Code > codes::InsertNesting ||
             parsed.Message.empty()) {
    Broken("a failure carries an error code of 1 to 8 and an account", input,
           std::to_string(parsed.Code) + ": " + parsed.Message);
  }
  CheckEntryPoints(parsed, input);
}

void Check(std::string_view input) {
  if (input.empty()) return;
  // Inserted files are looked for in the working directory.
  static const TWorkFolder folder("zelvane-input-fuzz");
  folder.Enter();
  CheckIn(input);
  folder.Leave();
}

}  // namespace
}  // namespace zelvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zelvane::fuzz::Check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
