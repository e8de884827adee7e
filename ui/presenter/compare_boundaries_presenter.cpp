#include "compare_boundaries_presenter.h"

#include <array>
#include <exception>

#include "background_check.h"
#include "check_errors.h"
#include "notes_texts.h"
#include "path_rules.h"
#include "proposed_node_file.h"
#include "result_texts.h"
#include "run/file_list.h"
#include "run/run_history.h"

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
  std::optional<std::string> inputFile = View_.ChooseInputFile();
  if (!inputFile) return;
  // A file list stands for the run it names: its input file, its node file and its own
  // values in force, as on the command line.
  std::string fileList;
  std::string listedNodeFile;
  if (reader::IsFileListName(*inputFile)) {
    try {
      const reader::TListedRun listed = reader::ListedRunOf(*inputFile);
      fileList = *inputFile;
      inputFile = listed.InputFile;
      listedNodeFile = listed.NodeFile;
    } catch (const std::exception& failure) {
      View_.ShowBox(FailureBox(failure));
      return;
    }
  }
  const std::optional<std::string> nodeFile = View_.ChooseNodeFile(
      !listedNodeFile.empty() ? listedNodeFile : ProposedNodeFile(*inputFile, Options_.PathStyle));
  if (!nodeFile) return;
  View_.ShowCaption(WindowCaption(*inputFile, *nodeFile, Options_.PathStyle));

  // Shown once the check is over, with the normal cursor back.
  std::optional<TBoxText> afterwards;
  {
    const TBusy busy(View_);
    try {
      TCheckOptions options = Options_;
      options.NodeFile.DecimalSeparator = Separator_;
      options.InputValuesOnly = InputValuesOnly_;
      if (!InputValuesOnly_) options.FileList = fileList;
      TBackgroundCheck check(*inputFile, *nodeFile, std::move(options),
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
