// The run's listing (.lst), read as the run's own witness: which executable ran, the input as
// the model read it (its echo of the control numbers, the factors, the solvers and the lists of
// specified values), and for each printed time step whether its solution converged and how
// well its mass balances close. A listing can hold nodal tables as large as the node file; they
// are passed over in the one pass that reads it, with a fixed buffer and no allocation per line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/record/record_file.h"

namespace zelvane::reader {

// One entry of the echo of Dataset 19. A node the user's own code sets is printed with its
// number negative and no values.
struct TEchoedPressure {
  int32_t Node = 0;
  bool HasValues = false;
  TPrintedValue Pressure;
  // The concentration or temperature of fluid flowing in there.
  TPrintedValue InflowValue;
};

// One entry of the echo of Dataset 20.
struct TEchoedConcentration {
  int32_t Node = 0;
  bool HasValues = false;
  TPrintedValue Value;
};

template <class TRow>
struct TEchoedTable {
  // In the order printed, which is the input file's.
  std::vector<TRow> Rows;
  // The table's closing line was read and every row had the printed shape. A list whose count
  // is 0 prints no table at all.
  bool Complete = false;
};

// What the listing's echo of the input says. Each value is empty where the listing does not
// print it (a 3.0 executable prints no GNUP or GNUU), prints it in words other than those
// known here, or ends before it: such a value is not known, never taken as 0.
struct TInputEcho {
  std::optional<int32_t> NN;
  std::optional<int32_t> NE;
  std::optional<int32_t> NPBC;
  std::optional<int32_t> NUBC;
  std::optional<int32_t> NSOP;
  std::optional<int32_t> NSOU;
  std::optional<TPrintedValue> GNUP;
  std::optional<TPrintedValue> GNUU;
  // 1 where the listing says "NON-ITERATIVE SOLUTION".
  std::optional<int32_t> ITRMAX;
  // The solvers in the words of Datasets 7B and 7C: "DIRECT" where the listing names banded
  // Gaussian elimination for both; empty for a solver line of another form.
  std::optional<std::string> CSOLVP;
  std::optional<std::string> CSOLVU;
  TEchoedTable<TEchoedPressure> Pressures;
  TEchoedTable<TEchoedConcentration> Concentrations;
};

// How one matrix solve of a printed step went.
enum class TSolveOutcome { NotPrinted, Direct, Converged, Failed };
struct TMatrixSolve {
  TSolveOutcome Outcome = TSolveOutcome::NotPrinted;
  // For an iterative solver.
  std::optional<int32_t> Iterations;
  std::optional<double> EstimatedError;
};

// The outer (non-linearity) iterations of a printed step; NotPrinted for a non-iterative run.
enum class TIterationOutcome { NotPrinted, Converged, NotConverged };

enum class TBudgetState {
  NotPrinted,
  Percent,
  // The budget's activity was 0: the model prints no relative error.
  Undefined,
};
struct TBalanceError {
  TBudgetState State = TBudgetState::NotPrinted;
  double Percent = 0.0;  // the relative error in percent, for State Percent
};

struct TListedStep {
  int32_t Step = 0;
  TIterationOutcome NonLinearity = TIterationOutcome::NotPrinted;
  std::optional<int32_t> NonLinearityIterations;
  TMatrixSolve Pressure;
  TMatrixSolve Transport;  // concentration or temperature
  TBalanceError Fluid;
  TBalanceError SoluteEnergy;
  // The solute or energy budget is followed by the model's note that it means nothing on the
  // first iteration of the first step.
  bool FirstStepNote = false;

  // The step's values are no solution: its outer iterations did not converge or a solver
  // failed. The model stops at such a step.
  bool Failed() const;
};

enum class TTransportKind { Unknown, Solute, Energy };

struct TListing {
  TRecordFile File;
  TInputEcho Echo;
  // The step a warm start's restart file was saved at, where the listing says so.
  std::optional<int32_t> RestartStep;
  // From the heading of the transport budget.
  TTransportKind Transport = TTransportKind::Unknown;
  // The printed steps in the listing's order, from the first "RESULTS FOR TIME STEP".
  std::vector<TListedStep> Steps;
};

// Reads the listing at Path in one pass. Never throws for what the file holds or lacks, nor
// for a file that cannot be opened or read: File.State and File.Why say so.
TListing ReadListing(const std::string& Path);

struct TWorstBalance {
  double RelativeErrorPercent = 0.0;
  int32_t TimeStep = 0;
};
// The largest |relative fluid mass balance error| over the printed steps, the first step
// where there are equal ones; none when no step prints a fluid error.
std::optional<TWorstBalance> WorstFluidBalance(const TListing& Listing);
// The same for the solute or energy budget, leaving out a step whose budget carries the
// first step's note.
std::optional<TWorstBalance> WorstSoluteEnergyBalance(const TListing& Listing);

}  // namespace zelvane::reader
