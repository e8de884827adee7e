// What a check tells beyond its numbers: the verdicts drawn once the node file has been read
// (a file cut short, nothing compared at all) and the ordered notes every output shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check_types.h"
#include "run/run_parameters.h"

namespace zelvane {

// What the notes need beyond the results themselves.
struct TNoteFacts {
  int32_t NodeCount = 0;
  // Whether either list has an entry with a node of its own (not set by the user's code).
  bool AnyComparableEntry = false;
  // The last step the node file's table of time steps lists, if it has one.
  std::optional<int32_t> LastTabledStep;
  // Time-dependent files beside the input file that were not followed, and the file list
  // left aside because the input file's values alone were asked for.
  std::vector<std::string> BoundaryFilesNotFollowed;
  std::string FileListIgnored;
  // What the input file says of the factors and solvers, for the advice on GNUP and GNUU.
  reader::TRunParameters Parameters;
  // The executable that ran ignores GNUP and GNUU: no advice on them.
  bool FactorsIgnored = false;
  // The user's decimal separator, for the numbers the notes quote.
  char DecimalSeparator = '.';
};

// Sets Results.NodeFileCutShort, Results.NothingCompared and the advice on the two factors,
// and fills Results.Notes, in the order files followed, files not followed, entries not
// checkable, lists not compared, nothing compared, specified values of 0, the advice on GNUP
// and GNUU (none where the executable ignores them), a file cut short, the model's failure.
void AddCheckNotes(TCheckResults& Results, const TNoteFacts& Facts);

// The name of a kind of note, as scripts see it ("node_file_cut_short").
std::string_view NoteKindName(TNoteKind Kind);
// Whether a note of this kind says the verdict covers less than the run (shown as a warning).
bool IsWarning(TNoteKind Kind);
// A note as a sentence of its own: first letter upper case, "." at the end.
std::string NoteSentence(std::string_view Text);

}  // namespace zelvane
