// A stand-in for the reader of input files that hands out configured lists and records every
// call made to it.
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
  // Counts reported with the lists; by default their lengths.
  int32_t PresCount = -1000;
  int32_t ConcCount = -1000;
  // What the input file would say about the run: by default transient flow and transport,
  // a cold start, no model name.
  reader::TRunControl RunControl;
};

struct TFakeReaderRecord {
  // "ReadInputFile <path as given>", "ReadRunControl <path as given>"
  std::vector<std::string> Calls;
  // The working directory when the input file was read.
  std::string WorkingDirectoryAtReading;
};

// Installs NewSetup as what the fake hands out and clears the record. The fake keeps its setup
// and record for the whole process: one check at a time uses it.
void ResetFakeReader(TFakeReaderSetup NewSetup);
const TFakeReaderRecord& FakeReaderRecord();
const TBoundaryReaderApi& FakeReader();

// Whether the process holds Path open (through /proc/self/fd; on Windows, whether any
// program does).
bool ProcessHasFileOpen(const std::string& Path);

}  // namespace zelvane::testing
