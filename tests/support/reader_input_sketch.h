// Small input files for the reader tests: a complete file of the 2.2 layout, dataset by
// dataset, that a test changes where it needs to; and a guard for the working directory,
// through which the reader finds its files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "input/boundary_input.h"
#include "input/input_walk.h"
#include "text/input_error.h"

namespace zelvane::testing {

// A 2-D regular mesh of 3 x 2 nodes: two specified pressures (nodes 3 and 6), one
// specified concentration (node 1, set by the user's code).
struct TInputSketch {
  std::string Titles =
      "Example cross-section\nTwo specified pressures, one specified concentration\n";
  std::string Dataset2A = "'HALVO VERSION 2.2 SOLUTE TRANSPORT'\n";
  std::string Dataset2B = "'2D REGULAR MESH'  3  2\n";
  std::string Dataset3 = "# NN NE NPBC NUBC NSOP NSOU NOBS\n  6  2  2  1  0  0  0\n";
  std::string Dataset4 = "'SATURATED' 'TRANSIENT FLOW' 'TRANSIENT TRANSPORT' 'COLD' 9999\n";
  std::string Dataset5 = "0. 0.1 1.\n";
  std::string Dataset6 =
      "1 1 1\n"
      "'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1 100 0 1.e+99 60. 9999 1. 1.e-20 1.e+99\n"
      "-\n";
  std::string Dataset7 = "1\n'DIRECT'\n'DIRECT'\n";
  std::string Dataset8A = "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y' 'Y' 'Y'\n";
  std::string Dataset8B = "10 'X' 'Y' 'P' 'U' 'S' '-'\n";
  std::string Dataset8C = "10 'X' 'Y' 'VX' 'VY' '-'\n";
  std::string Dataset8D;
  std::string Dataset8E = "9999 9999 9999 9999 'Y'\n";
  std::string Datasets9To13 =
      "4.47e-10 1. 1.88571e-05 1000. 0. 700. 0.001\n"
      "1.e-08 0. 0. 2600.\n"
      "'NONE'\n"
      "0. 0. 0. 0.\n"
      "0. -9.8 0.\n";
  std::string Dataset14 = "'NODE' 1. 1. 1. 1.\n" + NodeRecords(6);
  std::string Dataset15 = "'ELEMENT' 1. 1. 0. 1. 1. 0.1 0.1\n" + ElementRecords(2, 2);
  std::string Dataset17;
  std::string Dataset18;
  std::string Dataset19 = "# Dataset 19\n3 0. 0.0357\n6 9800.0D0 0.0357\n0\n";
  std::string Dataset20 = "# Dataset 20\n-1 0.0357\n00000\n";
  std::string Dataset22 = "'INCIDENCE'\n1 1 2 5 4\n2 2 3 6 5\n";

  std::string Text() const {
    std::string text;
    for (auto part : Parts) text += this->*part;
    return text;
  }

  // Leaves out everything after Last, so that the file ends there.
  void EndAfter(std::string TInputSketch::*Last) {
    bool after = false;
    for (auto part : Parts) {
      if (after) (this->*part).clear();
      after = after || part == Last;
    }
  }

  // The datasets in the order they stand in the file.
  static constexpr std::string TInputSketch::*Parts[] = {
      &TInputSketch::Titles,    &TInputSketch::Dataset2A,     &TInputSketch::Dataset2B,
      &TInputSketch::Dataset3,  &TInputSketch::Dataset4,      &TInputSketch::Dataset5,
      &TInputSketch::Dataset6,  &TInputSketch::Dataset7,      &TInputSketch::Dataset8A,
      &TInputSketch::Dataset8B, &TInputSketch::Dataset8C,     &TInputSketch::Dataset8D,
      &TInputSketch::Dataset8E, &TInputSketch::Datasets9To13, &TInputSketch::Dataset14,
      &TInputSketch::Dataset15, &TInputSketch::Dataset17,     &TInputSketch::Dataset18,
      &TInputSketch::Dataset19, &TInputSketch::Dataset20,     &TInputSketch::Dataset22};

  // Node records 1 to Count.
  static std::string NodeRecords(int Count) {
    std::string text;
    for (int i = 1; i <= Count; ++i) text += std::to_string(i) + " 0 0. 0. 1. 0.35\n";
    return text;
  }
  // Element records 1 to Count of a mesh of Dimensions.
  static std::string ElementRecords(int Count, int Dimensions) {
    std::string text;
    for (int i = 1; i <= Count; ++i) {
      text += std::to_string(i) + " 0 1.e-10 1.e-10 0. 3.5 3.5 0.1 0.1";
      if (Dimensions == 3) text += " 1.e-10 0. 0. 3.5 0.1";
      text += "\n";
    }
    return text;
  }
};

// Makes Folder the working directory for as long as it lives.
class TWorkingDirectory {
 public:
  explicit TWorkingDirectory(const std::filesystem::path& Folder)
      : Previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(Folder);
  }
  ~TWorkingDirectory() {
    std::error_code error;
    std::filesystem::current_path(Previous_, error);
  }
  TWorkingDirectory(const TWorkingDirectory&) = delete;
  TWorkingDirectory& operator=(const TWorkingDirectory&) = delete;

 private:
  std::filesystem::path Previous_;
};

// The parser's answer for one file: what it read, or the code and message it failed with.
struct TReadOutcome {
  int32_t Code = 0;
  std::string Message;
  reader::TBoundaryInput Input;
};

inline TReadOutcome ReadInput(const std::string& FileName,
                              std::size_t BufferSize = reader::TLineFile::DefaultBufferSize) {
  TReadOutcome outcome;
  try {
    outcome.Input = reader::ReadBoundaryInput(FileName, BufferSize);
  } catch (const reader::EInputError& error) {
    outcome.Code = error.Code();
    outcome.Message = error.what();
  }
  return outcome;
}

}  // namespace zelvane::testing
