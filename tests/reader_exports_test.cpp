// The library exports its five entry points and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "boundary_reader.h"

namespace {

#if defined(__linux__)
TEST(ReaderExports, OnlyTheEntryPoints) {
  // The library this program runs with, found through one of its entry points.
  Dl_info info{};
  // Unlike many system calls, dladdr returns 0 when it fails.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&::initialize), &info), 0);
  ASSERT_NE(info.dli_fname, nullptr);
  const std::string library = info.dli_fname;
  // Makes sure the address led to the shared library and not to the test program, whose symbols
  // would say nothing about the exports.
  ASSERT_NE(library.find("libHalvoReader22.so"), std::string::npos) << library;

  // The option -D lists the dynamic symbols, and --defined-only drops those the library merely
  // imports.
  const std::string command = "nm -D --defined-only '" + library + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> symbols;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The name follows the last blank of an nm line: "0000000000001139 T initialize" gives
    // "initialize".
    std::size_t space = text.rfind(' ');
    symbols.insert(space == std::string::npos ? text : text.substr(space + 1));
  }
  const int status = pclose(pipe);
  // Skips only when the command failed and listed nothing; an empty list from a successful nm
  // still fails the comparison.
  if (status != 0 && symbols.empty()) GTEST_SKIP() << "nm is not available";
  EXPECT_EQ(symbols, (std::set<std::string>{"close_file", "getspecconcnodenumber",
                                            "getspecpresnodenumber", "initialize", "lasterror"}));
}
#endif

}  // namespace
