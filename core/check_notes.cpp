/*
 * Draws the verdicts of a finished check and words them as notes. AddCheckNotes sets the cut-short
 * and nothing-compared flags first, since later notes depend on them, then appends one note after
 * another; the helpers above it only build text or test the results. The comparison's findings,
 * the node file account and the model-failure flag must be filled in before it runs. The remaining
 * functions serve whoever outputs the notes.
 */
#include "check_notes.h"

#include <cctype>

#include "advice_notes.h"
#include "result_texts.h"

namespace zelvane {
namespace {

// Two names give "a and b", three "a, b and c"; no names give an empty text.
std::string Joined(const std::vector<std::string>& Names) {
  std::string text;
  for (std::size_t i = 0; i < Names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == Names.size() ? " and " : ", ") + Names[i];
  return text;
}

// An ignored file list takes precedence over files found beside the input file. The caller makes
// sure one of the two is filled, as the second text would otherwise name no files.
std::string FilesNotFollowedText(const TNoteFacts& Facts) {
  if (!Facts.FileListIgnored.empty())
    return "the file list " + Facts.FileListIgnored +
           " was not followed, as asked: compared against the input file's values alone";
  return "the folder holds " + Joined(Facts.BoundaryFilesNotFollowed) +
         ", but no file list names this input file: compared against the input file's values "
         "alone";
}

// Why nothing at all was compared, from what the node file holds.
std::string NothingComparedText(const TCheckResults& Results, const TNoteFacts& Facts) {
  const TNodeFileAccount& file = Results.NodeFile;
  // Each branch relies on the ones before it having failed, so their order matters. With 100 nodes
  // and a fullest block of 80 lines the third says "holds 80 of the input file's 100 node lines";
  // the last is reached only when a complete block exists.
  std::string why;
  if (file.TimeStepHeaders == 0)
    why = "the node file holds no time step";
  else if (file.BlocksRead == 0)
    why = "the node file prints only the initial conditions of a transient run (time step 0)";
  else if (file.CompleteBlocks == 0)
    why = "no time step is complete (the fullest holds " + std::to_string(file.FullestBlock) +
          " of the input file's " + std::to_string(Facts.NodeCount) + " node lines)";
  else
    why = "every entry was inactive or set by the user's own code at the printed steps";
  return "nothing was compared: " + why;
}

std::string CutShortText(const TCheckResults& Results, const TNoteFacts& Facts) {
  const TNodeFileAccount& file = Results.NodeFile;
  // With whole blocks up to step 30 and a table up to step 50 the text reads "it ends after time
  // step 30, so only the time steps up to 30 were compared; its table of time steps lists steps up
  // to 50".
  std::string text = "the node file is cut short: it ends ";
  if (file.EndsInsideLine)
    text += "inside a line";
  else if (file.LastBlockIncomplete && Results.LastPrintedStep)
    text += "inside time step " + std::to_string(*Results.LastPrintedStep);
  else
    text += "after time step " + std::to_string(file.LastCompleteStep.value_or(0));
  // A file without a complete step gets here when it ends inside a line, which IsCutShort accepts
  // before it looks at the complete blocks.
  text += file.LastCompleteStep
              ? ", so only the time steps up to " + std::to_string(*file.LastCompleteStep) +
                    " were compared"
              : ", before any complete time step";
  if (Facts.LastTabledStep && (!file.LastCompleteStep || *Facts.LastTabledStep > *file.LastCompleteStep))
    text += "; its table of time steps lists steps up to " + std::to_string(*Facts.LastTabledStep);
  return text;
}

bool IsCutShort(const TCheckResults& Results, const TNoteFacts& Facts) {
  // A failed model run may stop printing early by itself, so its file is told of by the failure
  // note and not as cut short.
  if (Results.ModelRunFailed) return false;
  const TNodeFileAccount& file = Results.NodeFile;
  if (file.EndsInsideLine) return true;
  // Without a complete block the file may as well belong to another run; that is said as
  // nothing compared, with the fullest block.
  if (file.CompleteBlocks == 0) return false;
  if (file.LastBlockIncomplete) return true;
  // The last block is whole, but the table may list later steps: a tabled 50 against a last
  // complete step of 30 counts as cut short. LastCompleteStep must hold a value whenever
  // CompleteBlocks is not 0.
  return Facts.LastTabledStep && *Facts.LastTabledStep > *file.LastCompleteStep;
}

std::string ModelRunFailedText(const TCheckResults& Results) {
  std::string text = "the model's run ended in an error (RUN TERMINATED DUE TO ERROR in the node "
                     "file) ";
  text += Results.LastPrintedStep
              ? "after printing time step " + std::to_string(*Results.LastPrintedStep) +
                    "; only the steps it printed were compared"
              : "before printing any time step; nothing was compared";
  return text;
}

// The list as the note on entries that cannot be checked names it.
std::string_view NotCheckableListName(TBoundaryList List) {
  return List == TBoundaryList::Pressure ? "specified-pressure"
                                         : "specified-concentration/temperature";
}

std::string NotComparedText(TBoundaryList List) {
  return List == TBoundaryList::Pressure ? "no pressure value was compared"
                                         : "no concentration/temperature value was compared";
}

}  // namespace

void AddCheckNotes(TCheckResults& Results, const TNoteFacts& Facts) {
  TListResult& pressure = Results.Lists[TBoundaryList::Pressure];
  TListResult& concentration = Results.Lists[TBoundaryList::Concentration];
  Results.NodeFileCutShort = IsCutShort(Results, Facts);
  // Stays false when there was no entry to compare; the notes per list still say that neither was
  // compared.
  Results.NothingCompared =
      Facts.AnyComparableEntry && !pressure.Compared && !concentration.Compared;

  // Notes are appended in the order they are shown. The vector is not cleared, so a second call on
  // the same results would repeat them.
  std::vector<TCheckNote>& notes = Results.Notes;
  const auto add = [&notes](TNoteKind Kind, std::string Text) {
    notes.push_back({Kind, std::move(Text)});
  };
  if (!Results.FileList.empty()) add(TNoteKind::FileList, "File list: " + Results.FileList);
  for (const std::string& file : Results.BoundaryFiles)
    add(TNoteKind::BoundaryFile, "Time-dependent boundary file: " + file);
  if (!Facts.FileListIgnored.empty() || !Facts.BoundaryFilesNotFollowed.empty())
    add(TNoteKind::FilesNotFollowed, FilesNotFollowedText(Facts));
  if (const auto& other = Results.NodeFile.OtherTitle)
    add(TNoteKind::TitleDiffers, "the node file's title '" + (*other)[0] +
                                     "' is not the input file's '" + (*other)[1] +
                                     "': the node file may belong to another run");
  // The lists are gone through anew for each kind, so notes are grouped by kind and not by list.
  for (const TBoundaryList list : BoundaryLists)
    if (Results.Lists[list].NotCheckable > 0)
      add(TNoteKind::NotCheckable,
          NotCheckableText(Results.Lists[list].NotCheckable, NotCheckableListName(list)));
  for (const TBoundaryList list : BoundaryLists)
    if (!Results.Lists[list].Compared) add(TNoteKind::ListNotCompared, NotComparedText(list));
  if (Results.NothingCompared) add(TNoteKind::NothingCompared, NothingComparedText(Results, Facts));
  const char separator = Facts.DecimalSeparator;
  for (const TBoundaryList list : BoundaryLists) {
    const TListResult& result = Results.Lists[list];
    if (result.Compared)
      if (auto text = ZeroSpecifiedValueText(list, result.Max, result.Held, separator))
        add(TNoteKind::ZeroSpecifiedValue, std::move(*text));
  }
  for (const TBoundaryList list : BoundaryLists) {
    // The advice is stored even for a list that compared nothing, although only a compared list
    // gets a note from it. With the factors ignored, Advice is left as it was.
    TListResult& result = Results.Lists[list];
    if (!Facts.FactorsIgnored)
      result.Advice = ListAdvice(list, result.Compared, result.Held, Facts.Parameters, separator);
  }
  // A list that compared nothing has its own note already.
  for (const TListResult& result : Results.Lists)
    if (result.Advice && result.Compared) add(TNoteKind::Advice, result.Advice->Text);
  // At most one of the last two notes appears, as IsCutShort is false for a failed run.
  if (Results.NodeFileCutShort) add(TNoteKind::NodeFileCutShort, CutShortText(Results, Facts));
  if (Results.ModelRunFailed) add(TNoteKind::ModelRunFailed, ModelRunFailedText(Results));
}

// Scripts see these names, so changing one breaks them. The switch has no default, which lets a
// compiler warn of a kind left out; the final return covers any other value.
std::string_view NoteKindName(TNoteKind Kind) {
  switch (Kind) {
    case TNoteKind::FileList: return "file_list";
    case TNoteKind::BoundaryFile: return "boundary_file";
    case TNoteKind::FilesNotFollowed: return "files_not_followed";
    case TNoteKind::NotCheckable: return "not_checkable";
    case TNoteKind::ListNotCompared: return "list_not_compared";
    case TNoteKind::NothingCompared: return "nothing_compared";
    case TNoteKind::ZeroSpecifiedValue: return "zero_specified_value";
    case TNoteKind::Advice: return "advice";
    case TNoteKind::NodeFileCutShort: return "node_file_cut_short";
    case TNoteKind::ModelRunFailed: return "model_run_failed";
    case TNoteKind::TitleDiffers: return "title_differs";
    case TNoteKind::ModelVersion: return "model_version";
    case TNoteKind::RecordNotRead: return "record_not_read";
    case TNoteKind::RecordCutShort: return "record_cut_short";
    case TNoteKind::FactorsIgnored: return "factors_ignored";
    case TNoteKind::MassBalance: return "mass_balance";
    case TNoteKind::MassBalanceNotClosed: return "mass_balance_not_closed";
  }
  return "note";
}

// A kind not listed here is no warning, so a new kind that limits the verdict has to be added.
bool IsWarning(TNoteKind Kind) {
  return Kind == TNoteKind::NothingCompared || Kind == TNoteKind::NodeFileCutShort ||
         Kind == TNoteKind::ModelRunFailed || Kind == TNoteKind::MassBalanceNotClosed;
}

std::string NoteSentence(std::string_view Text) {
  std::string sentence(Text);
  if (!sentence.empty())
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  // Unlike MessageForDisplay, this adds the full stop after a closing bracket too: "(80 node
  // lines)" becomes "(80 node lines).".
  if (!sentence.empty() && sentence.back() != '.') sentence += '.';
  return sentence;
}

}  // namespace zelvane
