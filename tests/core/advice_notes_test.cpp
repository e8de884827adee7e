// The advice on GNUP and GNUU as the notes tell it: the action, the factor to try, why, and
// where the worst entries lie when they lie in one part of the run.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "check_notes.h"
#include "test_names.h"

namespace zelvane {
namespace {

// One row of the table: what goes into the notes and the exact action and wording that must come
// out. Pressure stands last with a default, so rows about pressures leave it out and a row about
// GNUU ends in false.
struct TAdviceNoteCase {
  std::string Name;
  TAdviceAction Action;
  THeldValues Held;
  reader::TRunParameters Parameters;
  std::string Text;
  // Which list: the pressures, else the concentrations/temperatures.
  bool Pressure = true;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TAdviceNoteCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const TAdviceNoteCase& Case, std::ostream* Out) { *Out << Case.Name; }

// The worst entry (node 3 at time step 2, unless given) and where else the run was compared:
// parts not given compared nothing.
THeldValues Held(double Worst, int32_t Node = 3, int32_t Step = 2) {
  THeldValues held;
  TBoundaryExtreme worst;
  worst.RelativeDifference = Worst;
  // The index counts from 0 while the notes count nodes from 1: the default node 3 is stored as 2
  // and appears in the text as "node 3" again.
  worst.NodeIndex = Node - 1;
  worst.TimeStep = Step;
  worst.Specified = 1.0;
  held.Worst = worst;
  held.FirstStep = 1;
  // By default the rest of the run is as bad as the worst entry, so no part stands out and the
  // note names none. A case that expects a place to be named must lower one of these two.
  held.AtOtherSteps = Worst;
  held.AtOtherValues = Worst;
  return held;
}

// Both factors and both solvers get the same value, so one helper serves rows for either list. The
// defaults, a direct solver and a single iteration, give no reason to doubt a close match; rows
// that expect Check override one or both.
reader::TRunParameters Parameters(double Factor, std::string Solver = "DIRECT", int32_t ITRMAX = 1) {
  reader::TRunParameters parameters;
  parameters.GNUP = Factor;
  parameters.GNUU = Factor;
  parameters.ITRMAX = ITRMAX;
  parameters.CSOLVP = Solver;
  parameters.CSOLVU = Solver;
  return parameters;
}

// Digits in the expected texts are the negative base-10 logarithm of the worst difference, rounded
// up: 2e-4 gives 3.7 and so 4 digits, 5e-7 gives 6.3 and so 7, 5e-9 gives 8.3 and so 9. A tenth of
// the factor, taken as ten times the difference, turns 5e-9 into 5e-8, which still leaves 8.
std::vector<TAdviceNoteCase> AdviceNoteCases() {
  // Stands out in two ways at once: the first step is about 7 times worse than the others (3.6e-4
  // against 5e-5), and the smallest values about 12 times worse than the rest (3.6e-4 against
  // 2.9e-5). The text must join both places.
  THeldValues henry = Held(3.6011785349455e-4, 222, 1);
  henry.AtFirstStep = 3.6e-4;
  henry.AtOtherSteps = 5e-5;
  // The second number is the square root of 10, so the limit lies half a power of ten above
  // 1004.4902: about 3176.5, shown as 3176 in the text.
  henry.SmallBelow = 1004.4902 * 3.1622776601683795;
  henry.AtSmallestValues = 3.6e-4;
  henry.AtOtherValues = 2.9e-5;

  // The first step, at 1e-5, is 20 times better than the worst entry, so only the changed steps
  // may be named.
  THeldValues changed = Held(2e-4);
  changed.AtFirstStep = 1e-5;
  changed.AtChangedSteps = 2e-4;
  changed.AtOtherSteps = 3e-6;

  // Here the first step, at 1.5e-4, is close to the worst 2e-4 and 50 times the other steps, so it
  // is named along with the changed steps.
  THeldValues firstAndChanged = Held(2e-4);
  firstAndChanged.AtFirstStep = 1.5e-4;
  firstAndChanged.AtChangedSteps = 2e-4;
  firstAndChanged.AtOtherSteps = 3e-6;

  // A difference of 1.5 leaves no matching digit, hence "at least" in the text. The first step, at
  // 1.2, is no worse than the other steps, still at 1.5, so no place is named.
  THeldValues everywhere = Held(1.5);
  everywhere.AtFirstStep = 1.2;

  // Has no worst entry, as when a list holds nothing but zeros. The list still counts as compared,
  // so it gets a note with the action None.
  THeldValues zeroOnly;
  return {
      {"a run held to four digits is raised, with where its worst entries lie",
       TAdviceAction::Raise, henry, Parameters(0.1),
       "raise GNUP from 0.1 to 200: the worst specified pressure other than 0 matches 4 digits "
       "(node 222 at time step 1); about 7 matching digits are then expected at the worst entry "
       "and 8 at most others; the worst entries lie at the first time step compared (1) and "
       "among the smallest specified pressures (below 3176)"},
      {"a node not held at all gives a lower bound", TAdviceAction::Raise, everywhere,
       Parameters(1e-3),
       "raise GNUP from 0.001 to at least 5000: the worst specified pressure other than 0 is "
       "not held at all (relative difference 1.5, node 3 at time step 2), so this is a lower "
       "bound: rerun and check again"},
      {"worst entries at changed values are named", TAdviceAction::Raise, changed,
       Parameters(1.0),
       "raise GNUP from 1 to 1000: the worst specified pressure other than 0 matches 4 digits "
       "(node 3 at time step 2); about 7 matching digits are then expected at the worst entry "
       "and 8 at most others; the worst entries lie at steps where a time-dependent file "
       "changed a value"},
      {"worst entries at the first and at changed steps are named together",
       TAdviceAction::Raise, firstAndChanged, Parameters(1.0),
       "raise GNUP from 1 to 1000: the worst specified pressure other than 0 matches 4 digits "
       "(node 3 at time step 2); about 7 matching digits are then expected at the worst entry "
       "and 8 at most others; the worst entries lie at the first time step compared (1) and at "
       "steps where a time-dependent file changed a value"},
      {"seven digits keep the factor", TAdviceAction::Keep, Held(5e-7), Parameters(1e10, "CG"),
       "keep GNUP at 10000000000: the worst specified pressure other than 0 matches 7 digits "
       "(node 3 at time step 2)"},
      {"an exact match with the direct solver keeps it", TAdviceAction::Keep, Held(0.0),
       Parameters(1.0),
       "keep GNUP at 1: the worst specified pressure other than 0 matches every printed digit "
       "(node 3 at time step 2)"},
      {"nine digits with an iterative solver are checked", TAdviceAction::Check, Held(5e-9),
       Parameters(1e10, "CG"),
       "check the mass balance in the run's listing: the worst specified pressure other than 0 "
       "matches 9 digits (node 3 at time step 2) while the pressure solver (CSOLVP) is CG, and "
       "matches this close can hide solver error; a tenth of GNUP, 1000000000, would still "
       "keep 7 or more digits"},
      {"non-linear iterations are named as the reason", TAdviceAction::Check, Held(5e-9),
       Parameters(1e10, "DIRECT", 3),
       "check the mass balance in the run's listing: the worst specified pressure other than 0 "
       "matches 9 digits (node 3 at time step 2) while ITRMAX is 3, and matches this close can "
       "hide solver error; a tenth of GNUP, 1000000000, would still keep 7 or more digits"},
      {"the transport solver with iterations are named for GNUU", TAdviceAction::Check,
       Held(5e-9), Parameters(0.5, "ORTHOMIN", 2),
       "check the mass balance in the run's listing: the worst specified "
       "concentration/temperature other than 0 matches 9 digits (node 3 at time step 2) while "
       "the transport solver (CSOLVU) is ORTHOMIN and ITRMAX is 2, and matches this close can "
       "hide solver error; a tenth of GNUU, 0.05, would still keep 7 or more digits",
       false},
      {"a list of values of 0 alone gets no advice", TAdviceAction::None, zeroOnly,
       Parameters(0.1), "no advice on GNUP: every specified pressure compared is 0"},
  };
}

// Carries only the row. Its tests are registered as Cases/AdviceNote, which keeps them apart from
// the plain AdviceNote tests below; a filter on AdviceNote.* alone misses the table.
class AdviceNote : public ::testing::TestWithParam<TAdviceNoteCase> {};

TEST_P(AdviceNote, SaysWhatToDoAndWhy) {
  const TAdviceNoteCase& c = GetParam();
  TCheckResults results;
  (c.Pressure ? results.Lists[TBoundaryList::Pressure].Compared
              : results.Lists[TBoundaryList::Concentration].Compared) = true;
  (c.Pressure ? results.Lists[TBoundaryList::Pressure].Held
              : results.Lists[TBoundaryList::Concentration].Held) = c.Held;
  TNoteFacts facts;
  facts.Parameters = c.Parameters;
  // Reads the lists and facts filled in above, and writes both the notes and each list's Advice,
  // so all input must be set before this call.
  AddCheckNotes(results, facts);

  std::vector<std::string> advice;
  for (const TCheckNote& note : results.Notes)
    if (note.Kind == TNoteKind::Advice) advice.push_back(note.Text);
  // Comparing the whole vector catches a missing note, a second one and any change of wording.
  EXPECT_EQ(advice, std::vector<std::string>{c.Text});
  const std::optional<TFactorAdvice>& data =
      c.Pressure ? results.Lists[TBoundaryList::Pressure].Advice
                 : results.Lists[TBoundaryList::Concentration].Advice;
  // Stops the test here, since reading an empty optional below would be undefined behaviour.
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->Action, c.Action);
  EXPECT_EQ(data->Factor, c.Pressure ? "GNUP" : "GNUU");
  EXPECT_EQ(data->Text, c.Text);
  // The list that compared nothing has advice data, but no note beside its own.
  const std::optional<TFactorAdvice>& other =
      c.Pressure ? results.Lists[TBoundaryList::Concentration].Advice
                 : results.Lists[TBoundaryList::Pressure].Advice;
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->Action, TAdviceAction::None);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdviceNote, ::testing::ValuesIn(AdviceNoteCases()),
                         [](const ::testing::TestParamInfo<TAdviceNoteCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and wants them unique, so the sentence is converted, and two
                           // rows must not share one.
                           return testing::SentenceName(info.param.Name);
                         });

// Both lists have differences that would otherwise call for advice: 3e-4 for a raise, 5e-9 for a
// check that depends on the solver. Advice must then stay empty, which differs from advice whose
// action is None.
TEST(AdviceNote, NoneWhereTheInputFileDoesNotGiveTheFactorOrTheSolverThatDecides) {
  TCheckResults results;
  results.Lists[TBoundaryList::Pressure].Compared = true;
  results.Lists[TBoundaryList::Concentration].Compared = true;
  results.Lists[TBoundaryList::Pressure].Held = Held(3e-4);
  results.Lists[TBoundaryList::Concentration].Held = Held(5e-9);
  TNoteFacts facts;
  facts.Parameters.GNUU = 1.0;  // no GNUP; GNUU's solver unknown, and eight digits or more
  AddCheckNotes(results, facts);
  EXPECT_FALSE(results.Lists[TBoundaryList::Pressure].Advice.has_value());
  EXPECT_FALSE(results.Lists[TBoundaryList::Concentration].Advice.has_value());
  for (const TCheckNote& note : results.Notes) EXPECT_NE(note.Kind, TNoteKind::Advice) << note.Text;
}

// Sets up one cause for each kind of note in a single run, to fix their order. The concentrations
// are left uncompared, which accounts for the ListNotCompared note in front.
TEST(AdviceNote, ComesAfterTheNoteOnAValueOfZeroAndBeforeTheWarnings) {
  TCheckResults results;
  results.Lists[TBoundaryList::Pressure].Compared = true;
  // With 0 specified and 0.5 calculated, the difference over the mean of the two is 0.5 / 0.25 =
  // 2, and any other calculated value gives 2 as well.
  results.Lists[TBoundaryList::Pressure].Max.RelativeDifference = 2.0;
  results.Lists[TBoundaryList::Pressure].Max.Calculated = 0.5;
  results.Lists[TBoundaryList::Pressure].Max.AbsoluteDifference = 0.5;
  results.Lists[TBoundaryList::Pressure].Held = Held(3e-4);
  // Smallest and largest are equal, so the note shows the single value (1000).
  results.Lists[TBoundaryList::Pressure].Held.SmallestSpecified = 1000.0;
  results.Lists[TBoundaryList::Pressure].Held.LargestSpecified = 1000.0;
  results.ModelRunFailed = true;
  TNoteFacts facts;
  facts.Parameters = Parameters(0.1);
  // The comma must reach the numbers in the texts: "0,5 Pa" and "from 0,1" below.
  facts.DecimalSeparator = ',';
  AddCheckNotes(results, facts);
  std::vector<TNoteKind> kinds;
  for (const TCheckNote& note : results.Notes) kinds.push_back(note.Kind);
  EXPECT_EQ(kinds, (std::vector<TNoteKind>{TNoteKind::ListNotCompared,
                                           TNoteKind::ZeroSpecifiedValue, TNoteKind::Advice,
                                           TNoteKind::ModelRunFailed}));
  EXPECT_EQ(results.Notes[1].Text,
            "node 1 specifies 0, where the relative difference is 2 whatever the calculated "
            "value; its absolute difference 0,5 Pa is small beside the other specified pressures "
            "(1000)");
  // The first 27 characters run up to and including the colon; the table above covers the wording
  // after it.
  EXPECT_EQ(results.Notes[2].Text.substr(0, 27), "raise GNUP from 0,1 to 100:");
  EXPECT_EQ(NoteKindName(TNoteKind::ZeroSpecifiedValue), "zero_specified_value");
  EXPECT_EQ(NoteKindName(TNoteKind::Advice), "advice");
  EXPECT_FALSE(IsWarning(TNoteKind::Advice));
}

}  // namespace
}  // namespace zelvane
