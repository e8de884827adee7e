/*
 * Builds boxes from caught failures or a check's results and leaves showing them to the caller;
 * WarningBox gathers the warning notes into one box.
 */
#include "box_texts.h"

#include <new>
#include <string_view>

#include "check_notes.h"

namespace zelvane {
namespace {

// The fields hold what was compared; the box says how little that may be.
std::string ModelRunFailedText(const TCheckResults& Results) {
  std::string text =
      "The model's run ended in an error. The results cover only the time steps "
      "it printed";
  // With 12 as the last printed step the text ends "it printed, up to time step 12."; without one
  // it ends "it printed."
  if (Results.LastPrintedStep)
    text += ", up to time step " + std::to_string(*Results.LastPrintedStep);
  return text + '.';
}

}  // namespace

TBoxText ReaderErrorBox(const EReaderError& Error) {
  return {"Error " + std::to_string(Error.Code()), TBoxIcon::None, Error.Detail()};
}

TBoxText FailureBox(const std::exception& Failure) {
  // The pointer form of the cast gives null for other types, where the reference form would throw.
  if (dynamic_cast<const std::bad_alloc*>(&Failure) != nullptr)
    return {MessageForDisplay(messages::OutOfMemory), TBoxIcon::Stop, {}};
  return {MessageForDisplay(FailureMessage(Failure)), TBoxIcon::Stop, FailureDetail(Failure)};
}

std::optional<TBoxText> WarningBox(const TCheckResults& Results) {
  std::string text;
  for (const TCheckNote& note : Results.Notes) {
    if (!IsWarning(note.Kind)) continue;
    if (!text.empty()) text += "\n\n";
    text += note.Kind == TNoteKind::ModelRunFailed ? ModelRunFailedText(Results)
                                                   : NoteSentence(note.Text);
  }
  // Notes that are no warnings add no text, so they alone give no box.
  if (text.empty()) return std::nullopt;
  return TBoxText{text, TBoxIcon::Warning, {}};
}

}  // namespace zelvane
