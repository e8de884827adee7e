#include "comparison/head_differences.h"

#include <cmath>

namespace zelvane {
namespace {

void SetHead(TBoundaryExtreme& Extreme, double PressurePerMetre) {
  Extreme.HeadDifference = Extreme.AbsoluteDifference / PressurePerMetre;
}

}  // namespace

std::optional<double> PressurePerMetre(const reader::TRunParameters& Parameters) {
  if (!Parameters.RHOW0 || !Parameters.Gravity) return std::nullopt;
  const double perMetre = *Parameters.RHOW0 * *Parameters.Gravity;
  if (!(*Parameters.RHOW0 > 0.0) || !(*Parameters.Gravity > 0.0) || !std::isfinite(perMetre))
    return std::nullopt;
  return perMetre;
}

void AddHeadDifferences(TCheckResults& Results, double PressurePerMetre) {
  if (!Results.PressureCompared) return;
  SetHead(Results.MaxPres, PressurePerMetre);
  SetHead(Results.MinPres, PressurePerMetre);
  SetHead(Results.MaxAbsPres, PressurePerMetre);
  if (Results.PressureHeld.Worst) SetHead(*Results.PressureHeld.Worst, PressurePerMetre);
  for (TStepExtremes& step : Results.Steps) {
    if (step.MaxPres) SetHead(*step.MaxPres, PressurePerMetre);
    if (step.MinPres) SetHead(*step.MinPres, PressurePerMetre);
  }
  for (TEntryWorst& entry : Results.PresEntries)
    if (entry.Compared) SetHead(entry.Worst, PressurePerMetre);
}

}  // namespace zelvane
