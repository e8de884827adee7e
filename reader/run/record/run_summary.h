// The run's summary (.smy): the model's progress log. It holds no budgets and no values, but
// it names the executable, the last step the run started, every failed matrix solve, and, when
// the model stopped on an error, the box that says which error (its code, such as REA-BCS-2)
// and why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/record/record_file.h"

namespace zelvane::reader {

// The model's error box, as far as the file holds it.
struct TErrorBox {
  std::string Title;  // the kind of error: "INPUT DATA ERROR", "MATRIX SOLVER ERROR", ...
  std::string Code;   // "INP-6-2", "CON-1"; empty where the box ends before its code
  // The description's other lines, trimmed, empty ones left out: "File:        run.bcs",
  // "Neither NPCYC nor NUCYC is set to 1.".
  std::vector<std::string> Description;
  // The explanation's lines joined by single blanks.
  std::string Explanation;
};

enum class TSolvedVariable { Pressure, Transport };
struct TFailedSolve {
  int32_t Step = 0;
  TSolvedVariable Variable = TSolvedVariable::Pressure;
};

struct TRunSummary {
  TRecordFile File;
  // The last "TIME STEP n OF m" line: the step the run started last, and its last step.
  std::optional<int32_t> LastStepStarted;
  std::optional<int32_t> LastStep;
  // Every solve the summary says FAILED, printed step or not, at the step it was started on.
  std::vector<TFailedSolve> FailedSolves;
  std::optional<TErrorBox> ErrorBox;
};

// Reads the summary at Path in one pass. Never throws for what the file holds or lacks, nor
// for a file that cannot be opened or read: File.State and File.Why say so.
TRunSummary ReadRunSummary(const std::string& Path);

}  // namespace zelvane::reader
