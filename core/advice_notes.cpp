/*
 * Turns the figures gathered for one boundary list into English sentences. ListAdvice picks the
 * list's factor and solver from the run parameters, lets AdviseFactor decide the action, and has
 * AdviceText word it, with ClusterText adding where the worst entries lie. ZeroSpecifiedValueText
 * works separately, on a largest difference that belongs to a specified value of 0. Both take
 * their list's wording from WordsOf and their numbers from Rounded, Magnitude or NumberText.
 */
#include "advice_notes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "comparison/boundary_comparison.h"
#include "comparison/factor_advice.h"
#include "numbers/number_text.h"

namespace zelvane {
namespace {

// The wording that differs between the lists. Unit brings its own leading blank, so an empty one
// leaves no gap in the sentence.
struct TListWords {
  std::string_view Value;   // "specified pressure"
  std::string_view Values;  // "specified pressures"
  std::string_view Factor;  // "GNUP"
  std::string_view Solver;  // "the pressure solver (CSOLVP)"
  std::string_view Unit;    // " Pa", or nothing
};

// The returned reference stays valid because both sets of words are static; any list other than
// Pressure gets the concentration words.
const TListWords& WordsOf(TBoundaryList List) {
  static const TListWords pressure{"specified pressure", "specified pressures", "GNUP",
                                   "the pressure solver (CSOLVP)", " Pa"};
  static const TListWords concentration{
      "specified concentration/temperature", "specified concentrations/temperatures", "GNUU",
      "the transport solver (CSOLVU)", ""};
  return List == TBoundaryList::Pressure ? pressure : concentration;
}

// Value rounded to Digits significant digits, shown as numbers are shown.
std::string Rounded(double Value, int Digits, char Separator) {
  char text[48];
  // Scientific format counts digits from the first non-zero one, so Digits - 1 decimals give
  // Digits significant digits: 0.0123456 with 3 becomes 1.23e-02 and is read back as 0.0123. Both
  // conversions ignore the locale; the separator enters only in NumberText.
  const auto written =
      std::to_chars(text, text + sizeof text, Value, std::chars_format::scientific, Digits - 1);
  double rounded = Value;
  std::from_chars(text, written.ptr, rounded);
  return NumberText(rounded, Separator);
}

// A magnitude for a range: four significant digits, but never fewer than its whole part has.
std::string Magnitude(double Value, char Separator) {
  // Digits before the decimal point: for 123456.7, log10 is about 5.09, so whole is 6 and the
  // value rounds to 123457, where four digits would give 123500. Below 1 it is 0 and the four
  // digits apply.
  const int whole = Value >= 1.0 ? static_cast<int>(std::floor(std::log10(Value))) + 1 : 0;
  return Rounded(Value, std::max(4, whole), Separator);
}

std::string Range(const THeldValues& Held, char Separator) {
  const std::string smallest = Magnitude(Held.SmallestSpecified, Separator);
  const std::string largest = Magnitude(Held.LargestSpecified, Separator);
  // Compares the rounded texts, not the values: 1000.1 and 1000.2 both round to 1000 and show as a
  // single number.
  return smallest == largest ? "(" + smallest + ")" : "(" + smallest + " to " + largest + ")";
}

std::string NodeAndStep(const TBoundaryExtreme& Extreme) {
  // NodeIndex counts from 0, node numbers from 1; widening before the addition keeps the largest
  // int32_t from overflowing.
  return "node " + std::to_string(static_cast<int64_t>(Extreme.NodeIndex) + 1) +
         " at time step " + std::to_string(Extreme.TimeStep);
}

std::string DigitsPhrase(std::optional<int32_t> Digits) {
  if (!Digits) return "matches every printed digit";
  return "matches " + std::to_string(*Digits) + (*Digits == 1 ? " digit" : " digits");
}

// Whether a part of the run holds the worst digits: its largest relative difference (negative:
// nothing compared there) matches no more digits than the worst entry.
bool HoldsWorst(double Largest, int32_t WorstDigits) {
  if (Largest < 0.0) return false;
  const std::optional<int32_t> digits = MatchingDigitCount(Largest);
  return digits && *digits <= WorstDigits;
}

// Where the worst entries lie, when they lie in one part of the run only; empty otherwise.
std::string ClusterText(const TListWords& Words, const THeldValues& Held, char Separator) {
  const std::optional<int32_t> worst = MatchingDigitCount(Held.Worst->RelativeDifference);
  // Without a digit count for the worst entry there is no level to measure the parts of the run
  // against.
  if (!worst) return {};
  std::vector<std::string> places;
  const bool first = HoldsWorst(Held.AtFirstStep, *worst);
  const bool changed = HoldsWorst(Held.AtChangedSteps, *worst);
  const bool others = HoldsWorst(Held.AtOtherSteps, *worst);
  const std::string firstText =
      "at the first time step compared (" + std::to_string(Held.FirstStep) + ")";
  const std::string changedText = "at steps where a time-dependent file changed a value";
  // The three kinds of step are weighed together. If the other steps also hold the worst digits,
  // no step is singled out. A place is named only when some part outside it was compared too (its
  // figure is not negative); a run with nothing but its first step would otherwise be told that
  // its worst entries lie there.
  if (!others) {
    if (first && !changed && (Held.AtChangedSteps >= 0.0 || Held.AtOtherSteps >= 0.0))
      places.push_back(firstText);
    else if (changed && !first && (Held.AtFirstStep >= 0.0 || Held.AtOtherSteps >= 0.0))
      places.push_back(changedText);
    else if (first && changed && Held.AtOtherSteps >= 0.0)
      places.push_back(firstText + " and " + changedText);
  }
  // A separate test by size of value, which can add a second place to the one found by step. It
  // too needs larger values that were compared and matched more digits.
  if (HoldsWorst(Held.AtSmallestValues, *worst) && Held.AtOtherValues >= 0.0 &&
      !HoldsWorst(Held.AtOtherValues, *worst))
    places.push_back("among the smallest " + std::string(Words.Values) + " (below " +
                     Magnitude(Held.SmallBelow, Separator) + ")");
  if (places.empty()) return {};
  std::string text = "; the worst entries lie ";
  for (std::size_t i = 0; i < places.size(); ++i) text += (i == 0 ? "" : " and ") + places[i];
  return text;
}

// Why a match this close is suspect: the solver as written, ITRMAX, or both.
std::string IterativeText(const TListWords& Words, const std::optional<std::string>& Solver,
                          const std::optional<int32_t>& ITRMAX) {
  // An absent parameter counts as not iterative here. The Check text puts this phrase after
  // "while", so it needs at least one of the two conditions to hold.
  const bool iterativeSolver = Solver && *Solver != "DIRECT";
  const bool iterations = ITRMAX && *ITRMAX > 1;
  std::string text;
  if (iterativeSolver) text = std::string(Words.Solver) + " is " + *Solver;
  if (iterations)
    text += (text.empty() ? "" : " and ") + std::string("ITRMAX is ") + std::to_string(*ITRMAX);
  return text;
}

// Three answers: one iterative setting is enough for true, but false needs both parameters
// present. "DIRECT" with no ITRMAX given therefore stays undecided and returns nullopt.
std::optional<bool> IsIterative(const std::optional<std::string>& Solver,
                                const std::optional<int32_t>& ITRMAX) {
  if ((Solver && *Solver != "DIRECT") || (ITRMAX && *ITRMAX > 1)) return true;
  if (Solver && ITRMAX) return false;
  return std::nullopt;
}

std::string AdviceText(const TListWords& Words, const TFactorAdvice& Advice,
                       const THeldValues& Held, const std::optional<std::string>& Solver,
                       const std::optional<int32_t>& ITRMAX, char Separator) {
  const std::string factor(Words.Factor);
  const std::string current = NumberText(Advice.Current, Separator);
  // Must return before Held.Worst is dereferenced below: with no specified value other than 0
  // there is no worst entry to describe.
  if (Advice.Action == TAdviceAction::None)
    return "no advice on " + factor + ": every " + std::string(Words.Value) +
           " compared is 0";
  const TBoundaryExtreme& worst = *Held.Worst;
  const std::string theWorst = "the worst " + std::string(Words.Value) + " other than 0 ";
  const std::string suggested = Advice.Suggested ? NumberText(*Advice.Suggested, Separator) : "";
  std::string text;
  switch (Advice.Action) {
    case TAdviceAction::Raise:
      // A lower bound is worded as a first step with a rerun, without the digits expected
      // afterwards that the other branch promises.
      if (Advice.LowerBound)
        text = "raise " + factor + " from " + current + " to at least " + suggested + ": " +
               theWorst + "is not held at all (relative difference " +
               Rounded(worst.RelativeDifference, 3, Separator) + ", " + NodeAndStep(worst) +
               "), so this is a lower bound: rerun and check again";
      else
        text = "raise " + factor + " from " + current + " to " + suggested + ": " + theWorst +
               DigitsPhrase(Advice.WorstDigits) + " (" + NodeAndStep(worst) +
               "); about 7 matching digits are then expected at the worst entry and 8 at "
               "most others";
      break;
    case TAdviceAction::Keep:
      text = "keep " + factor + " at " + current + ": " + theWorst +
             DigitsPhrase(Advice.WorstDigits) + " (" + NodeAndStep(worst) + ")";
      break;
    case TAdviceAction::Check:
      text = "check the mass balance in the run's listing: " + theWorst +
             DigitsPhrase(Advice.WorstDigits) + " (" + NodeAndStep(worst) + ") while " +
             IterativeText(Words, Solver, ITRMAX) +
             ", and matches this close can hide solver error; a tenth of " + factor + ", " +
             suggested + ", would still keep 7 or more digits";
      break;
    case TAdviceAction::None:
      break;
  }
  return text + ClusterText(Words, Held, Separator);
}

}  // namespace

std::optional<std::string> ZeroSpecifiedValueText(TBoundaryList List, const TBoundaryExtreme& Max,
                                                  const THeldValues& Held, char DecimalSeparator) {
  // Written as a negated comparison so that a NaN is turned away along with 0. For a specified 0
  // and a calculated 5, CompareEntry divides -5 by the average 2.5, which gives 2; a calculated
  // 500 gives 2 as well, so the absolute difference has to tell them apart.
  if (Max.Specified != 0.0 || !(Max.RelativeDifference > 0.0)) return std::nullopt;
  const TListWords& words = WordsOf(List);
  std::string text = "node " + std::to_string(static_cast<int64_t>(Max.NodeIndex) + 1) +
                     " specifies 0, where the relative difference is " +
                     NumberText(Max.RelativeDifference, DecimalSeparator) +
                     " whatever the calculated value; its absolute difference " +
                     Rounded(Max.AbsoluteDifference, 3, DecimalSeparator) +
                     std::string(words.Unit);
  if (Max.HeadDifference)
    text += " (" + Rounded(*Max.HeadDifference, 2, DecimalSeparator) + " m of water)";
  // Ends here when there are no other values, since the judgement below needs SmallestSpecified as
  // its yardstick.
  if (!Held.Worst) return text + "; no other " + std::string(words.Value) + " was compared";
  // Small: it would match three digits or more of the smallest of the other values.
  const bool small = Max.AbsoluteDifference < 1e-3 * Held.SmallestSpecified;
  // With 2000 as the smallest other value the limit is 2: a difference of 1.5 reads as small, one
  // of 3 does not.
  return text + (small ? " is small" : " is not small") + " beside the other " +
         std::string(words.Values) + " " + Range(Held, DecimalSeparator);
}

std::optional<TFactorAdvice> ListAdvice(TBoundaryList List, bool Compared, const THeldValues& Held,
                                        const reader::TRunParameters& Parameters,
                                        char DecimalSeparator) {
  const bool pressure = List == TBoundaryList::Pressure;
  const std::optional<double>& factor = pressure ? Parameters.GNUP : Parameters.GNUU;
  const std::optional<std::string>& solver = pressure ? Parameters.CSOLVP : Parameters.CSOLVU;
  // A factor missing from the input gives no advice at all, not even a text saying so.
  if (!factor) return std::nullopt;
  // The rule sees only the worst entry with a specified value other than 0; nullopt stands for a
  // list that has none.
  std::optional<TFactorAdvice> advice =
      AdviseFactor(*factor, Held.Worst ? std::optional<double>(Held.Worst->RelativeDifference)
                                       : std::nullopt,
                   IsIterative(solver, Parameters.ITRMAX));
  if (!advice) return std::nullopt;
  const TListWords& words = WordsOf(List);
  advice->Factor = words.Factor;
  // Held.Worst is empty both when nothing was compared and when every compared value was 0.
  // Compared tells the two apart, so that each gets its own sentence.
  advice->Text = Compared ? AdviceText(words, *advice, Held, solver, Parameters.ITRMAX,
                                       DecimalSeparator)
                           : "no advice on " + std::string(words.Factor) + ": no " +
                                 std::string(words.Value) + " was compared";
  return advice;
}

}  // namespace zelvane
