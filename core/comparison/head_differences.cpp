/*
 * Converts the pressure differences of finished check results to heads, in place, by dividing each
 * by the pressure of one metre, which has to be worked out first and may not exist.
 */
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
  // Written as negated comparisons so that a NaN is refused too; the last test catches a product
  // that overflows. A density of 1000 and a gravity of 9.81 give 9810, so a difference of 981
  // becomes a head of 0.1.
  if (!(*Parameters.RHOW0 > 0.0) || !(*Parameters.Gravity > 0.0) || !std::isfinite(perMetre))
    return std::nullopt;
  return perMetre;
}

void AddHeadDifferences(TCheckResults& Results, double PressurePerMetre) {
  TListResult& pressure = Results.Lists[TBoundaryList::Pressure];
  if (!pressure.Compared) return;
  SetHead(pressure.Max, PressurePerMetre);
  SetHead(pressure.Min, PressurePerMetre);
  SetHead(pressure.MaxAbs, PressurePerMetre);
  if (pressure.Held.Worst) SetHead(*pressure.Held.Worst, PressurePerMetre);
  for (TStepExtremes& step : Results.Steps) {
    if (std::optional<TBoundaryExtreme>& max = step.Max[TBoundaryList::Pressure])
      SetHead(*max, PressurePerMetre);
    if (std::optional<TBoundaryExtreme>& min = step.Min[TBoundaryList::Pressure])
      SetHead(*min, PressurePerMetre);
  }
  for (TEntryWorst& entry : pressure.Entries)
    if (entry.Compared) SetHead(entry.Worst, PressurePerMetre);
}

}  // namespace zelvane
