// A stand-in for the boundary reader library that hands out configured lists and records
// every call made to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "boundary_reader_api.h"
#include "check_types.h"

namespace zelvane::testing {

struct TFakeReaderSetup {
  int32_t NodeCount = 0;
  int32_t SecondCount = 0;
  int32_t ErrorCode = 0;
  std::string LastError;
  std::vector<TSpecPresNode> PresNodes;
  std::vector<TSpecConcNode> ConcNodes;
  // Counts reported by initialize; by default the lengths of the lists.
  int32_t PresCount = -1000;
  int32_t ConcCount = -1000;
  // What the input file would say about the run: by default transient flow and transport,
  // a cold start, no model name.
  reader::TRunControl RunControl;
};

struct TFakeReaderRecord {
  // "initialize model.inp 9", "getspecpresnodenumber 0", "getspecconcnodenumber 1", "close_file"
  std::vector<std::string> Calls;
  // The working directory when initialize was called.
  std::string WorkingDirectoryAtInitialize;
  // Whether a file of that name was open in this process when close_file was called.
  bool WatchedFileOpenAtClose = false;
};

// Installs Setup as what the fake hands out and clears the record. WatchedFile, when given,
// is looked for among the process's open files at close_file.
void ResetFakeReader(TFakeReaderSetup Setup, std::string WatchedFile = {});
const TFakeReaderRecord& FakeReaderRecord();
const TBoundaryReaderApi& FakeReader();

// Whether the process holds Path open (through /proc/self/fd; on Windows, whether any
// program does).
bool ProcessHasFileOpen(const std::string& Path);

}  // namespace zelvane::testing
