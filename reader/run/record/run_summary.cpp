/*
 * Reads the model's progress log line by line into a summary, keeping only the lines it
 * recognises. A small state machine does the work: outside the error box a line is judged by its
 * first character, and once a box head is seen every line goes to the box until the termination
 * line closes it. Steps, failed solves and box text are written straight into the result, while
 * two flags remember how the log ended. The final state is asked for after the last line, and a
 * read failure overrides it.
 */
#include "run/record/run_summary.h"

#include <string_view>

#include "run/record/record_lines.h"
#include "text/line_file.h"

namespace zelvane::reader {

namespace {

using namespace record_lines;

// A summary holds a few lines for every step of the run, printed or not; as with the listing,
// a small buffer costs less to touch than the refills of a long summary.
constexpr std::size_t SummaryBufferSize = std::size_t{1} << 13;

// The banner's line that names the executable: 31 blanks, "Version 3.0     ".
constexpr int64_t BannerVersionLine = 6;
constexpr std::string_view BannerVersionWord = "Version ";

constexpr std::string_view StepLine = "TIME STEP ";
constexpr std::string_view StepOf = " OF ";
constexpr std::string_view EndedLine = "S I M U L A T I O N   E N D E D";
constexpr std::string_view ErrorBoxLine = "RUN TERMINATED DUE TO ERROR";
constexpr std::string_view CodeLabel = "Error code:";

// What is kept of a box, whatever a damaged file puts in it.
constexpr std::size_t MostDescriptionLines = 40;
constexpr std::size_t MostBoxText = 2000;

// The parts of the error box, in the order the model writes them.
enum class TBoxPart { None, Head, AfterHead, Description, Explanation, Rest };

// Holds the position in the log between lines, so lines must be fed once each and in file order.
// It writes through a reference, so the summary must outlive it.
class TSummaryReader {
 public:
  explicit TSummaryReader(TRunSummary& Summary) : Summary_(Summary) {}

  void Line(int64_t Number, std::string_view Line) {
    const std::string_view text = Trimmed(Line);
    if (Number == BannerVersionLine) BannerVersion(text);
    // Inside the box no step or solver line is looked for, so box text that resembles one cannot
    // change the step numbers.
    if (Box_ != TBoxPart::None) return BoxLine(text);
    // Guards the text[0] below, which needs at least one character.
    if (text.empty()) return;
    switch (text[0]) {
      case 'T':
        if (text.starts_with(StepLine)) Step(text.substr(StepLine.size()));
        return;
      case 'P':
        if (text.starts_with("P-solution FAILED ")) Failed(TSolvedVariable::Pressure);
        return;
      case 'U':
        if (text.starts_with("U-solution FAILED ")) Failed(TSolvedVariable::Transport);
        return;
      case 'S':
        if (text == EndedLine) Ended_ = true;
        return;
      case '+':
        // " +--------+----...----+--------+": the head of the error box.
        if (text.starts_with("+--------+-")) {
          Box_ = TBoxPart::Head;
          // A further box head starts an empty box, so the last box in the file is the one kept.
          Summary_.ErrorBox.emplace();
        }
        return;
      case '|':
        // Termination is noted even where no box head was recognised before it.
        if (text.find(ErrorBoxLine) != std::string_view::npos) Terminated_ = true;
        return;
      default: return;
    }
  }

  TRecordState State() const {
    // An error outranks the end line, and an opened box is enough: a log cut off inside its box
    // still reads as stopped on error, not as cut short.
    if (Summary_.ErrorBox || Terminated_) return TRecordState::StoppedOnError;
    return Ended_ ? TRecordState::Complete : TRecordState::CutShort;
  }

 private:
  void BannerVersion(std::string_view Text) {
    if (!Text.starts_with(BannerVersionWord)) return;
    const std::string_view version = Text.substr(BannerVersionWord.size());
    // The version must be a single word: "Version 3.0" gives "3.0", while text with a blank inside
    // is ignored.
    if (version.empty() || version.find(' ') != std::string_view::npos) return;
    Summary_.File.PrintedVersion = std::string(version);
    Summary_.File.Version = VersionFromText(version);
  }

  // "       1 OF       15;   ELAPSED TIME: ...", or without the times.
  void Step(std::string_view Fields) {
    std::string_view after;
    const std::optional<int32_t> step = StepField(Fields, after);
    if (!step || !after.starts_with(StepOf)) return;
    // The argument is a view made from the old rest before the call overwrites it, so reusing the
    // variable is fine.
    const std::optional<int32_t> last = StepField(after.substr(StepOf.size()), after);
    // For "1 OF 15; ELAPSED TIME: ..." the rest starts with ";" and steps 1 and 15 are stored.
    // Both are set only after every check, so a damaged line leaves the previous pair whole.
    if (!last || !(after.empty() || after.starts_with(';'))) return;
    Summary_.LastStepStarted = step;
    Summary_.LastStep = last;
  }

  void Failed(TSolvedVariable Variable) {
    // A failure line carries no step that is read here, so it takes the step started last, or 0
    // when no step line came before it.
    Summary_.FailedSolves.push_back(
        TFailedSolve{.Step = Summary_.LastStepStarted.value_or(0), .Variable = Variable});
  }

  void BoxLine(std::string_view Text) {
    // The box exists whenever this is called, because the state leaves None only where the box is
    // created.
    TErrorBox& box = *Summary_.ErrorBox;
    // Tested before the box's parts, so the line closes the box from whichever part it is in.
    if (Text.find(ErrorBoxLine) != std::string_view::npos) {
      Terminated_ = true;
      Box_ = TBoxPart::None;
      return;
    }
    switch (Box_) {
      case TBoxPart::Head:
        // "| \  // |--------------------------------------| \  // |" and "+---...---+" close
        // the head; the line between names the kind of error.
        if (Text.starts_with('+')) {
          Box_ = TBoxPart::AfterHead;
        } else if (box.Title.empty()) {
          // The search starts at 1 to skip the line's own leading bar; the title lies between the
          // second bar and the third. A line with fewer bars is passed over.
          const std::size_t open = Text.find('|', 1);
          const std::size_t close =
              open == std::string_view::npos ? open : Text.find('|', open + 1);
          if (close == std::string_view::npos) return;
          const std::string_view title = Trimmed(Text.substr(open + 1, close - open - 1));
          // Rule lines of dashes leave the title empty, so the search goes on to the next line;
          // the first real text stays.
          if (!title.empty() && title[0] != '-') box.Title = std::string(title);
        }
        return;
      case TBoxPart::None: return;
      default: break;
    }
    // Headings are recognised in any part after the head, so a missing section does not hide the
    // ones that follow.
    if (Text == "DESCRIPTION") {
      Box_ = TBoxPart::Description;
    } else if (Text == "EXPLANATION") {
      Box_ = TBoxPart::Explanation;
    } else if (Text == "GENERAL NOTE" || Text.starts_with('+')) {
      Box_ = TBoxPart::Rest;
    } else if (!Text.empty() && Box_ == TBoxPart::Description) {
      Describe(box, Text);
    } else if (!Text.empty() && Box_ == TBoxPart::Explanation &&
               box.Explanation.size() + Text.size() < MostBoxText) {
      // The joining blank is not counted in the limit test, so the text can reach 2000 characters
      // but not pass it.
      if (!box.Explanation.empty()) box.Explanation += ' ';
      box.Explanation += Text;
    }
  }

  static void Describe(TErrorBox& Box, std::string_view Text) {
    // The code line is kept apart from the description; if it occurs twice, the later code stands.
    if (Text.starts_with(CodeLabel)) {
      std::string_view rest;
      Box.Code = std::string(FirstWord(Text.substr(CodeLabel.size()), rest));
      return;
    }
    // At most 40 lines of at most 2000 characters each are kept, which bounds the memory a damaged
    // file can take.
    if (Box.Description.size() < MostDescriptionLines)
      Box.Description.emplace_back(Text.substr(0, MostBoxText));
  }

  TRunSummary& Summary_;
  TBoxPart Box_ = TBoxPart::None;
  bool Ended_ = false;
  bool Terminated_ = false;
};

}  // namespace

TRunSummary ReadRunSummary(const std::string& Path) {
  TRunSummary summary;
  summary.File.Path = Path;
  TLineFile file(Path, SummaryBufferSize);
  if (!file.IsOpen()) {
    summary.File.State = TRecordState::Missing;
    summary.File.Why = file.Name() + ": the file cannot be opened (" + file.FailureReason() + ")";
    return summary;
  }
  TSummaryReader reader(summary);
  std::string_view line;
  while (file.NextLine(line)) reader.Line(file.LineNumber(), line);
  summary.File.Lines = file.LineNumber();
  summary.File.State = reader.State();
  if (file.ReadFailed()) {
    summary.File.State = TRecordState::ReadFailed;
    summary.File.Why = file.Name() + ", line " + std::to_string(file.LineNumber() + 1) +
                       ": the file cannot be read (" + file.FailureReason() + ")";
  }
  return summary;
}

}  // namespace zelvane::reader
