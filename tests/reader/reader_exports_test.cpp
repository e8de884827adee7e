// The library exports its five entry points and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#if defined(__linux__)
#include <dlfcn.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

#include "boundary_reader.h"

namespace {

#if defined(__linux__)
// Asks nm for the dynamic symbols of the library that holds initialize and compares their names
// with the five expected ones.
TEST(ReaderExports, OnlyTheEntryPoints) {
  // The library this program runs with, found through one of its entry points.
  Dl_info info{};
  // dladdr returns 0 on failure, the reverse of most C calls.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&::initialize), &info), 0);
  ASSERT_NE(info.dli_fname, nullptr);
  const std::string library = info.dli_fname;
  // Had initialize been linked in statically, dladdr would name the test program and nm would list
  // the wrong file.
  ASSERT_NE(library.find("libHalvoReader22.so"), std::string::npos) << library;

  // -D reads the dynamic symbol table and --defined-only drops the imports. The single quotes keep
  // a path with blanks in one piece.
  const std::string command = "nm -D --defined-only '" + library + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> symbols;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // A line reads address, type, name, so "0000000000001139 T initialize" yields "initialize".
    std::size_t space = text.rfind(' ');
    symbols.insert(space == std::string::npos ? text : text.substr(space + 1));
  }
  const int status = pclose(pipe);
  // The shell's complaint goes to /dev/null, so a failed status with no output is the sign that nm
  // is missing. An empty list with status 0 still fails below.
  if (status != 0 && symbols.empty()) GTEST_SKIP() << "nm is not available";
  EXPECT_EQ(symbols, (std::set<std::string>{"close_file", "getspecconcnodenumber",
                                            "getspecpresnodenumber", "initialize", "lasterror"}));
}
#elif defined(_WIN32)
// The names in the export directory of the library this program runs with: plain names, with
// no decoration a calling convention could add.
TEST(ReaderExports, OnlyTheEntryPointsByTheirPlainNames) {
  HMODULE module = nullptr;
  // The flags make the second argument an address inside the module and leave the reference count
  // alone, so no FreeLibrary is owed.
  ASSERT_TRUE(::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                       GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCWSTR>(&::initialize), &module));
  wchar_t path[MAX_PATH] = {};
  ASSERT_NE(::GetModuleFileNameW(module, path, MAX_PATH), 0u);
  EXPECT_NE(std::wstring(path).find(L"HalvoReader22.dll"), std::wstring::npos);

  // A module handle is the address where the image is mapped, so the relative addresses in its
  // headers are simply added to it.
  const auto* base = reinterpret_cast<const unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY entry =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  // Address 0 means that there is no export directory; going on would read the DOS header as one.
  ASSERT_NE(entry.VirtualAddress, 0u);
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::set<std::string> symbols;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    symbols.insert(reinterpret_cast<const char*>(base + names[i]));
  // This count includes functions exported by ordinal alone, which have no name and would not show
  // in the set.
  EXPECT_EQ(exports->NumberOfFunctions, 5u);
  EXPECT_EQ(symbols, (std::set<std::string>{"close_file", "getspecconcnodenumber",
                                            "getspecpresnodenumber", "initialize", "lasterror"}));
}
#endif

}  // namespace
