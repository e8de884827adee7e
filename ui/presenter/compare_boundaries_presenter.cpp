#include "compare_boundaries_presenter.h"

#include <array>
#include <exception>

#include "background_check.h"
#include "check_errors.h"
#include "notes_texts.h"
#include "path_rules.h"
#include "result_texts.h"
#include "run_files.h"

namespace zelvane {
namespace {

// The busy cursor for as long as it lives.
class TBusy {
 public:
  explicit TBusy(TCompareBoundariesView& View) : View_(View) { View_.ShowBusy(true); }
  ~TBusy() { View_.ShowBusy(false); }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  TCompareBoundariesView& View_;
};

}  // namespace

std::string WindowCaption(const std::string& InputFile, const std::string& NodeFile,
                          TPathStyle Style) {
  return "Zelvane " + std::string(BareNameOf(InputFile, Style)) + ' ' +
         std::string(BareNameOf(NodeFile, Style));
}

TCompareBoundariesPresenter::TCompareBoundariesPresenter(TCompareBoundariesView& View,
                                                         char DecimalSeparator)
    : View_(View), Separator_(DecimalSeparator) {}

void TCompareBoundariesPresenter::SelectFiles() {
  const std::optional<std::string> chosen = View_.ChooseInputFile();
  if (!chosen) return;
  TCheckOptions options = Options_;
  options.NodeFile.DecimalSeparator = Separator_;
  options.InputValuesOnly = InputValuesOnly_;
  // A file list stands for the run it names: its input file, its node file and its own
  // values in force, as on the command line.
  TRunFiles files = ResolveRunFiles({*chosen, {}, {}}, options);
  if (!files.Failure.empty()) {
    View_.ShowBox(FailureBox(ECheckFailure(files.Failure)));
    return;
  }
  const std::optional<std::string> nodeFile = View_.ChooseNodeFile(files.NodeFile);
  if (!nodeFile) return;
  files.NodeFile = *nodeFile;
  View_.ShowCaption(WindowCaption(files.Input, files.NodeFile, Options_.PathStyle));

  // Shown once the check is over, with the normal cursor back.
  std::optional<TBoxText> afterwards;
  {
    const TBusy busy(View_);
    try {
      TBackgroundCheck check(std::move(files), std::move(options),
                             [this] { View_.CheckEnded(); });
      View_.WaitFor(check);
      const TCheckResults results = check.Results();
      ShowResults(results);
      afterwards = WarningBox(results);
    } catch (const EReaderError& error) {
      View_.Beep();
      View_.ShowBox(ReaderErrorBox(error));
    } catch (const ECheckCancelled&) {
      // As after a failure: the fields as they were, the caption naming the new files.
    } catch (const std::exception& failure) {
      afterwards = FailureBox(failure);
    }
  }
  if (afterwards) View_.ShowBox(*afterwards);
}

void TCompareBoundariesPresenter::ShowNotes() {
  if (NotesBox_) View_.ShowBox(*NotesBox_);
}

void TCompareBoundariesPresenter::ShowResults(const TCheckResults& Results) {
  std::array<TExtremeTexts, 4> rows;
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i] = ExtremeTexts(ExtremeOf(Results, ResultRows[i]), Separator_);
  View_.ShowFields(rows);
  NotesBox_.reset();
  if (!Results.Notes.empty()) NotesBox_ = NotesBox(Results);
  View_.ShowNotesLine(NotesLine(Results));
}

}  // namespace zelvane
