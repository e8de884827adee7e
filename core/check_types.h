// Values shared by the parts of one boundary check.
#pragma once

#include <cstdint>
#include <vector>

namespace zelvane {

// A specified-pressure boundary node. A negative NodeIndex takes no part in the comparison.
struct TSpecPresNode {
  int32_t NodeIndex = 0;
  double Pressure = 0.0;     // compared
  double SecondValue = 0.0;  // handed out with it by the reader library, never compared
};

// A specified-concentration/temperature boundary node.
struct TSpecConcNode {
  int32_t NodeIndex = 0;
  double Concentration = 0.0;
};

// Calculated values of every node for the time step being read, indexed by node index.
struct TNodeValues {
  std::vector<double> Pressure;
  std::vector<double> Concentration;
};

struct TBoundaryExtreme {
  double RelativeDifference = 0.0;  // never negative
  int32_t NodeIndex = 0;
  double Specified = 0.0;
  double Calculated = 0.0;
};

struct TCheckResults {
  TBoundaryExtreme MaxPres;
  TBoundaryExtreme MinPres;
  TBoundaryExtreme MaxConc;
  TBoundaryExtreme MinConc;
  // Whether any entry of the list was compared; when not, its two extremes are the start
  // values, which look like a perfect match of node 1.
  bool PressureCompared = false;
  bool ConcentrationCompared = false;
};

// Everything one run owns; the node file pass and the comparison work on it by reference.
struct TRunState {
  int32_t NodeCount = 0;
  std::vector<TSpecPresNode> PresNodes;
  std::vector<TSpecConcNode> ConcNodes;
  TNodeValues NodeValues;
  // True until the first entry of the list has been compared; that entry sets both extremes.
  bool FirstPres = false;
  bool FirstConc = false;
  // Set by the node file pass when the current time step has all NodeCount data lines.
  bool AllNodesRead = false;
  TCheckResults Results;
};

}  // namespace zelvane
