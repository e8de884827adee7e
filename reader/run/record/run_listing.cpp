#include "run/record/run_listing.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "run/record/record_lines.h"
#include "text/line_file.h"

namespace zelvane::reader {

namespace {

using namespace record_lines;

// A listing is read once and is rarely large; the node file's buffer would be more than it
// needs. The pass over a small run's listing takes less than a tenth of a millisecond, of
// which a larger buffer's first touch of fresh pages would be a good part; a large listing
// only refills it more often.
constexpr std::size_t ListingBufferSize = std::size_t{1} << 14;

// The banner's line that names the executable: "-HALVO VERSION 3.0-".
constexpr int64_t BannerVersionLine = 41;
constexpr std::string_view BannerVersionWord = " VERSION ";

// The parts of the input's echo read here; every other part is passed over.
enum class TEchoPart {
  Other,
  ControlNumbers,
  NumericalControl,
  IterationControl,
  Solvers,
  SpecifiedPressures,
  SpecifiedConcentrations,
};

struct TEchoHeading {
  std::string_view Text;
  TEchoPart Part;
};
constexpr TEchoHeading EchoHeadings[] = {
    {"S I M U L A T I O N   C O N T R O L   N U M B E R S", TEchoPart::ControlNumbers},
    {"N U M E R I C A L   C O N T R O L   D A T A", TEchoPart::NumericalControl},
    {"I T E R A T I O N   C O N T R O L   D A T A", TEchoPart::IterationControl},
    {"S O L V E R - R E L A T E D   P A R A M E T E R S", TEchoPart::Solvers},
    {"S P E C I F I E D   P R E S S U R E   D A T A", TEchoPart::SpecifiedPressures},
    {"S P E C I F I E D   C O N C E N T R A T I O N   D A T A",
     TEchoPart::SpecifiedConcentrations},
};

// The step-0 heading of a transient run, which ends the echo.
constexpr std::string_view InitialConditionsHeading = "I N I T I A L   C O N D I T I O N S";
constexpr std::string_view ResultsHeading = "RESULTS FOR TIME STEP ";
constexpr std::string_view BudgetStep = "AFTER TIME STEP ";

// A specified-value table ends with the model's note that what the time-dependent files set
// takes precedence over the values listed; its line is told by its words after the first.
constexpr std::string_view TableClosing = "MADE IN (OPTIONAL) BCS INPUT FILES";

constexpr std::string_view CompletedLine = "SIMULATION TERMINATED AT COMPLETION OF TIME STEPS";
constexpr std::string_view ErrorBoxLine = "RUN TERMINATED DUE TO ERROR";
constexpr std::string_view FirstStepNote =
    "******** NOTE: ON THE FIRST ITERATION OF THE FIRST TIME STEP";

constexpr std::string_view RestartSaved = "THAT WAS SAVED AT THE END OF TIME STEP ";
constexpr std::string_view RestartSavedEnd = " OF THE ORIGINAL SIMULATION.";

constexpr std::string_view PressureSolution = "P-SOLUTION ";
constexpr std::string_view TransportSolution = "U-SOLUTION ";

constexpr std::string_view IterationsConverged = "NON-LINEARITY ITERATIONS CONVERGED AFTER ";
constexpr std::string_view IterationsNotConverged =
    "NON-LINEARITY ITERATIONS  N O T  CONVERGED AFTER ";

bool IsNumberStart(char C) { return (C >= '0' && C <= '9') || C == '-' || C == '+' || C == '.'; }

bool ClosesTable(std::string_view Text) {
  std::string_view rest;
  FirstWord(Text, rest);
  return rest.starts_with(TableClosing);
}

class TListingReader {
 public:
  explicit TListingReader(TListing& Listing) : Listing_(Listing) {}

  void Line(int64_t Number, std::string_view Line) {
    // The old printer control: a "1" in the first column starts a page, on a line of its own
    // or before the line's text. No line of values starts in that column.
    if (!Line.empty() && Line[0] == '1') Line.remove_prefix(1);
    const std::string_view text = Trimmed(Line);
    if (Number == BannerVersionLine) BannerVersion(text);
    if (text.empty()) return;
    if (IsNumberStart(text[0])) {
      // Nodal tables, of the echo and of every step, are nothing but such lines: only the echo
      // has some to read.
      if (InEcho_) EchoNumbers(text);
      return;
    }
    if (InEcho_ && EchoText(text)) return;
    StepText(text);
  }

  void Finish() {
    if (Ended_ && Listing_.File.State == TRecordState::CutShort)
      Listing_.File.State = EndState_;
  }

 private:
  void BannerVersion(std::string_view Text) {
    // "-" NAME " VERSION " version "-": the model's name is the run's own.
    if (Text.size() < 2 || Text.front() != '-' || Text.back() != '-') return;
    const std::size_t word = Text.find(BannerVersionWord);
    if (word == std::string_view::npos || word < 2) return;
    const std::string_view version =
        Text.substr(word + BannerVersionWord.size(),
                    Text.size() - 1 - word - BannerVersionWord.size());
    if (version.empty() || version.find(' ') != std::string_view::npos) return;
    Listing_.File.PrintedVersion = std::string(version);
    Listing_.File.Version = VersionFromText(version);
  }

  // Lines that start with a number, in the echo: "45     NUMBER OF NODES ...", "1.0000E-01
  // SPECIFIED PRESSURE ...", and the rows of the specified-value tables.
  void EchoNumbers(std::string_view Text) {
    switch (Part_) {
      case TEchoPart::ControlNumbers: return ControlNumber(Text);
      case TEchoPart::NumericalControl: return Factor(Text);
      case TEchoPart::IterationControl: return IterationLimit(Text);
      case TEchoPart::SpecifiedPressures:
        if (InTable_) PressureRow(Text);
        return;
      case TEchoPart::SpecifiedConcentrations:
        if (InTable_) ConcentrationRow(Text);
        return;
      case TEchoPart::Other:
      case TEchoPart::Solvers: return;
    }
  }

  void ControlNumber(std::string_view Text) {
    struct TCount {
      std::string_view Label;
      std::optional<int32_t> TInputEcho::*Value;
    };
    static constexpr TCount Counts[] = {
        {"NUMBER OF NODES IN FINITE-ELEMENT MESH", &TInputEcho::NN},
        {"NUMBER OF ELEMENTS IN MESH", &TInputEcho::NE},
        {"EXACT NUMBER OF NODES IN MESH AT WHICH PRESSURE IS A SPECIFIED CONSTANT OR FUNCTION "
         "OF TIME",
         &TInputEcho::NPBC},
        {"EXACT NUMBER OF NODES IN MESH AT WHICH SOLUTE CONCENTRATION IS A SPECIFIED CONSTANT "
         "OR FUNCTION OF TIME",
         &TInputEcho::NUBC},
        {"EXACT NUMBER OF NODES AT WHICH FLUID INFLOW OR OUTFLOW IS A SPECIFIED CONSTANT OR "
         "FUNCTION OF TIME",
         &TInputEcho::NSOP},
        {"EXACT NUMBER OF NODES AT WHICH A SOURCE OR SINK OF SOLUTE MASS IS A SPECIFIED "
         "CONSTANT OR FUNCTION OF TIME",
         &TInputEcho::NSOU},
    };
    std::string_view label;
    const std::string_view number = FirstWord(Text, label);
    for (const TCount& count : Counts) {
      if (label != count.Label) continue;
      Listing_.Echo.*count.Value = Integer(number);
      return;
    }
  }

  void Factor(std::string_view Text) {
    std::string_view label;
    const std::string_view number = FirstWord(Text, label);
    if (label == "SPECIFIED PRESSURE BOUNDARY CONDITION FACTOR")
      Listing_.Echo.GNUP = PrintedReal(number);
    else if (label == "SPECIFIED CONCENTRATION BOUNDARY CONDITION FACTOR")
      Listing_.Echo.GNUU = PrintedReal(number);
  }

  void IterationLimit(std::string_view Text) {
    std::string_view label;
    const std::string_view number = FirstWord(Text, label);
    if (label == "MAXIMUM NUMBER OF ITERATIONS PER TIME STEP")
      Listing_.Echo.ITRMAX = Integer(number);
  }

  // "41       1.0044902000000E+03       3.5700000000000E-02", or a negative node alone.
  void PressureRow(std::string_view Text) {
    TEchoedPressure row;
    std::string_view rest;
    std::string_view values;
    if (!RowNode(Text, row.Node, rest)) return BadRow();
    if (!rest.empty()) {
      const std::string_view first = FirstWord(rest, values);
      std::string_view after;
      const std::string_view second = FirstWord(values, after);
      const std::optional<TPrintedValue> pressure = PrintedReal(first);
      const std::optional<TPrintedValue> inflow = PrintedReal(second);
      if (!pressure || !inflow || !after.empty()) return BadRow();
      row.HasValues = true;
      row.Pressure = *pressure;
      row.InflowValue = *inflow;
    } else if (row.Node >= 0) {
      return BadRow();
    }
    Listing_.Echo.Pressures.Rows.push_back(row);
  }

  void ConcentrationRow(std::string_view Text) {
    TEchoedConcentration row;
    std::string_view rest;
    if (!RowNode(Text, row.Node, rest)) return BadRow();
    if (!rest.empty()) {
      std::string_view after;
      const std::optional<TPrintedValue> value = PrintedReal(FirstWord(rest, after));
      if (!value || !after.empty()) return BadRow();
      row.HasValues = true;
      row.Value = *value;
    } else if (row.Node >= 0) {
      return BadRow();
    }
    Listing_.Echo.Concentrations.Rows.push_back(row);
  }

  static bool RowNode(std::string_view Text, int32_t& Node, std::string_view& Rest) {
    const std::optional<int32_t> node = Integer(FirstWord(Text, Rest));
    if (!node || *node == 0) return false;
    Node = *node;
    return true;
  }

  // A row of another shape: the table is not known as a whole.
  void BadRow() { TableBroken_ = true; }

  // Lines of the echo that start with a letter or sign; false for those of the steps.
  bool EchoText(std::string_view Text) {
    // An input error ends the listing inside its echo, with the closing box.
    if (Text[0] == '|') {
      if (Text.find(ErrorBoxLine) != std::string_view::npos) End(TRecordState::StoppedOnError);
      return true;
    }
    if (Text == InitialConditionsHeading || Text.starts_with(ResultsHeading)) {
      InEcho_ = false;
      EndTable();
      return false;
    }
    if (IsSpacedHeading(Text)) {
      EndTable();
      Part_ = TEchoPart::Other;
      for (const TEchoHeading& heading : EchoHeadings)
        if (Text == heading.Text) Part_ = heading.Part;
      if (Part_ == TEchoPart::SpecifiedPressures || Part_ == TEchoPart::SpecifiedConcentrations)
        StartTable();
      return true;
    }
    switch (Part_) {
      case TEchoPart::IterationControl:
        if (Text == "NON-ITERATIVE SOLUTION") Listing_.Echo.ITRMAX = 1;
        return true;
      case TEchoPart::Solvers:
        // The one form of this line seen: the direct solver for both.
        if (Text == "SOLVER FOR P AND U: BANDED GAUSSIAN ELIMINATION (DIRECT)") {
          Listing_.Echo.CSOLVP = "DIRECT";
          Listing_.Echo.CSOLVU = "DIRECT";
        }
        return true;
      case TEchoPart::SpecifiedPressures:
      case TEchoPart::SpecifiedConcentrations:
        // The rows follow the column heading "NODE   DEFAULT ...".
        if (TableOpen_ && !InTable_ && Text.starts_with("NODE ")) InTable_ = true;
        if (InTable_ && ClosesTable(Text)) CloseTable();
        break;
      default: break;
    }
    return true;
  }

  void StartTable() {
    TableOpen_ = true;
    InTable_ = false;
    TableBroken_ = false;
    // The count printed before the table, as a hint for the rows to come; a count far beyond
    // any mesh is not taken at its word.
    constexpr int32_t MostReserved = 1 << 20;
    const std::optional<int32_t> count = Part_ == TEchoPart::SpecifiedPressures
                                             ? Listing_.Echo.NPBC
                                             : Listing_.Echo.NUBC;
    if (count && *count > 0) {
      const auto rows = static_cast<std::size_t>(std::min(*count, MostReserved));
      if (Part_ == TEchoPart::SpecifiedPressures)
        Listing_.Echo.Pressures.Rows.reserve(rows);
      else
        Listing_.Echo.Concentrations.Rows.reserve(rows);
    }
  }

  void CloseTable() {
    const bool complete = !TableBroken_;
    if (Part_ == TEchoPart::SpecifiedPressures) Listing_.Echo.Pressures.Complete = complete;
    if (Part_ == TEchoPart::SpecifiedConcentrations)
      Listing_.Echo.Concentrations.Complete = complete;
    EndTable();
  }

  void EndTable() {
    TableOpen_ = false;
    InTable_ = false;
  }

  // Lines of the steps that start with a letter or sign.
  void StepText(std::string_view Text) {
    switch (Text[0]) {
      case 'R':
        if (Text.starts_with(ResultsHeading)) return Results(Text.substr(ResultsHeading.size()));
        if (Text.starts_with("RELATIVE ")) return RelativeError(Text);
        return;
      case 'F':
        if (Text.starts_with("F L U I D   M A S S   B U D G E T")) BudgetHeading(Text);
        return;
      case 'S':
        if (Text.starts_with("S O L U T E   B U D G E T")) {
          Listing_.Transport = TTransportKind::Solute;
          BudgetHeading(Text);
        }
        return;
      case 'E':
        if (Text.starts_with("E N E R G Y   B U D G E T")) {
          Listing_.Transport = TTransportKind::Energy;
          BudgetHeading(Text);
        }
        return;
      case 'P':
        if (Text.starts_with(PressureSolution) && Current())
          Solve(Text.substr(PressureSolution.size()), Current()->Pressure);
        return;
      case 'U':
        if (Text.starts_with(TransportSolution) && Current())
          Solve(Text.substr(TransportSolution.size()), Current()->Transport);
        return;
      case 'N':
        if (Text.starts_with("NON-LINEARITY ")) NonLinearity(Text);
        return;
      case 'T':
        if (Text.starts_with(RestartSaved)) RestartStep(Text.substr(RestartSaved.size()));
        return;
      case '*':
        if (Text.starts_with(FirstStepNote) && Current()) Current()->FirstStepNote = true;
        return;
      case '|':
        if (Text.find(ErrorBoxLine) != std::string_view::npos) End(TRecordState::StoppedOnError);
        return;
      default:
        // "HALVO SIMULATION TERMINATED ...": the model's own name comes first.
        if (Text.ends_with(CompletedLine)) End(TRecordState::Complete);
        return;
    }
  }

  TListedStep* Current() { return Listing_.Steps.empty() ? nullptr : &Listing_.Steps.back(); }

  void NewStep(int32_t Step) {
    TListedStep step;
    step.Step = Step;
    Listing_.Steps.push_back(step);
  }

  void Results(std::string_view Field) {
    std::string_view after;
    const std::optional<int32_t> step = StepField(Field, after);
    if (!step || !Trimmed(after).empty()) return;
    NewStep(*step);
  }

  // "F L U I D   M A S S   B U D G E T      AFTER TIME STEP        1,     IN (MASS/SECOND)":
  // the budgets that follow belong to that step, which is the block's own.
  void BudgetHeading(std::string_view Text) {
    const std::size_t at = Text.find(BudgetStep);
    if (at == std::string_view::npos) return;
    std::string_view after;
    const std::optional<int32_t> step = StepField(Text.substr(at + BudgetStep.size()), after);
    if (!step || !after.starts_with(',')) return;
    if (Current() == nullptr || Current()->Step != *step)
      NewStep(*step);
  }

  // "RELATIVE FLUID MASS BALANCE ERROR [ 100*(S - F)/A ]    3.1449467E-10 (PERCENT)", or
  // UNDEFINED for a budget whose activity is 0. Fluid where the label says FLUID (2.2) or
  // GROUNDWATER (3.0); solute or energy otherwise.
  void RelativeError(std::string_view Text) {
    TListedStep* step = Current();
    const std::size_t bracket = Text.find(" [");
    const std::size_t close = Text.rfind(']');
    if (step == nullptr || bracket == std::string_view::npos || close == std::string_view::npos ||
        close < bracket)
      return;
    const std::string_view label = Text.substr(0, bracket);
    if (label.find("BALANCE ERROR") == std::string_view::npos) return;
    const bool fluid = label.find("FLUID") != std::string_view::npos ||
                       label.find("GROUNDWATER") != std::string_view::npos;
    TBalanceError& error = fluid ? step->Fluid : step->SoluteEnergy;

    std::string_view unit;
    const std::string_view number = FirstWord(Text.substr(close + 1), unit);
    if (number == "UNDEFINED" || unit == "UNDEFINED") {
      error = {.State = TBudgetState::Undefined, .Percent = 0.0};
      return;
    }
    const std::optional<TPrintedValue> value = PrintedReal(number);
    if (!value || unit != "(PERCENT)") return;
    error = {.State = TBudgetState::Percent, .Percent = value->Value};
  }

  // "COMPUTED USING DIRECT SOLVER", "CONVERGED AFTER    12 MATRIX SOLVER ITERATIONS; ESTIMATED
  // ERROR    1.01255E-13", " F A I L E D  AFTER     0 MATRIX SOLVER ITERATIONS; ...".
  static void Solve(std::string_view Text, TMatrixSolve& Into) {
    constexpr std::string_view Converged = "CONVERGED AFTER ";
    constexpr std::string_view Failed = " F A I L E D  AFTER ";
    constexpr std::string_view Estimate = "MATRIX SOLVER ITERATIONS; ESTIMATED ERROR ";
    if (Text == "COMPUTED USING DIRECT SOLVER") {
      Into.Outcome = TSolveOutcome::Direct;
      return;
    }
    if (Text.starts_with(Converged)) {
      Into.Outcome = TSolveOutcome::Converged;
      Text.remove_prefix(Converged.size());
    } else if (Text.starts_with(Failed)) {
      Into.Outcome = TSolveOutcome::Failed;
      Text.remove_prefix(Failed.size());
    } else {
      return;
    }
    std::string_view rest;
    const std::optional<int32_t> iterations = Integer(FirstWord(Text, rest));
    if (!iterations || !rest.starts_with(Estimate)) return;
    Into.Iterations = iterations;
    const std::optional<TPrintedValue> error = PrintedReal(Trimmed(rest.substr(Estimate.size())));
    if (error) Into.EstimatedError = error->Value;
  }

  void NonLinearity(std::string_view Text) {
    TListedStep* step = Current();
    if (step == nullptr) return;
    std::string_view rest;
    if (Text.starts_with(IterationsConverged)) {
      step->NonLinearity = TIterationOutcome::Converged;
      rest = Text.substr(IterationsConverged.size());
    } else if (Text.starts_with(IterationsNotConverged)) {
      step->NonLinearity = TIterationOutcome::NotConverged;
      rest = Text.substr(IterationsNotConverged.size());
    } else {
      return;
    }
    std::string_view unit;
    const std::optional<int32_t> count = Integer(FirstWord(rest, unit));
    if (count && unit == "ITERATIONS") step->NonLinearityIterations = count;
  }

  // "       8 OF THE ORIGINAL SIMULATION."
  void RestartStep(std::string_view Field) {
    std::string_view after;
    const std::optional<int32_t> step = StepField(Field, after);
    if (step && after == RestartSavedEnd) Listing_.RestartStep = step;
  }

  void End(TRecordState State) {
    Ended_ = true;
    EndState_ = State;
  }

  TListing& Listing_;
  bool InEcho_ = true;
  TEchoPart Part_ = TEchoPart::Other;
  // A specified-value table: its part was entered (open), its column heading read (in).
  bool TableOpen_ = false;
  bool InTable_ = false;
  bool TableBroken_ = false;
  bool Ended_ = false;
  TRecordState EndState_ = TRecordState::CutShort;
};

std::optional<TWorstBalance> Worst(const TListing& Listing, bool Fluid) {
  std::optional<TWorstBalance> worst;
  for (const TListedStep& step : Listing.Steps) {
    const TBalanceError& error = Fluid ? step.Fluid : step.SoluteEnergy;
    if (error.State != TBudgetState::Percent) continue;
    if (!Fluid && step.FirstStepNote) continue;
    if (!worst || std::fabs(error.Percent) > std::fabs(worst->RelativeErrorPercent))
      worst = TWorstBalance{.RelativeErrorPercent = error.Percent, .TimeStep = step.Step};
  }
  return worst;
}

}  // namespace

bool TListedStep::Failed() const {
  return NonLinearity == TIterationOutcome::NotConverged ||
         Pressure.Outcome == TSolveOutcome::Failed || Transport.Outcome == TSolveOutcome::Failed;
}

TListing ReadListing(const std::string& Path) {
  TListing listing;
  listing.File.Path = Path;
  TLineFile file(Path, ListingBufferSize);
  if (!file.IsOpen()) {
    listing.File.State = TRecordState::Missing;
    listing.File.Why = file.Name() + ": the file cannot be opened (" + file.FailureReason() + ")";
    return listing;
  }
  listing.File.State = TRecordState::CutShort;
  TListingReader reader(listing);
  std::string_view line;
  while (file.NextLine(line)) reader.Line(file.LineNumber(), line);
  reader.Finish();
  listing.File.Lines = file.LineNumber();
  if (file.ReadFailed()) {
    listing.File.State = TRecordState::ReadFailed;
    listing.File.Why = file.Name() + ", line " + std::to_string(file.LineNumber() + 1) +
                       ": the file cannot be read (" + file.FailureReason() + ")";
  }
  return listing;
}

std::optional<TWorstBalance> WorstFluidBalance(const TListing& Listing) {
  return Worst(Listing, true);
}

std::optional<TWorstBalance> WorstSoluteEnergyBalance(const TListing& Listing) {
  return Worst(Listing, false);
}

}  // namespace zelvane::reader
