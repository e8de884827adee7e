/*
 * Tells a check's notes as a count and as a box, whose text grows through one local helper that
 * sets the paragraphs apart.
 */
#include "notes_texts.h"

#include "check_notes.h"
#include "result_texts.h"

namespace zelvane {

std::string NotesLine(const TCheckResults& Results) {
  const std::size_t count = Results.Notes.size();
  if (count == 0) return {};
  return std::to_string(count) + (count == 1 ? " note" : " notes");
}

TBoxText NotesBox(const TCheckResults& Results) {
  // A paragraph for each note, and one for the extremes' time steps, a line each.
  std::string text;
  // Skips empty text, so that a check without compared rows leaves no stray blank lines where the
  // time steps would stand.
  const auto paragraph = [&text](const std::string& Paragraph) {
    if (Paragraph.empty()) return;
    if (!text.empty()) text += "\n\n";
    text += Paragraph;
  };
  for (const TCheckNote& note : Results.Notes)
    if (!IsWarning(note.Kind)) paragraph(NoteSentence(note.Text));
  std::string timeSteps;
  for (const TResultRow& row : ResultRows) {
    if (!(RowCompared(Results, row))) continue;
    if (!timeSteps.empty()) timeSteps += '\n';
    timeSteps +=
        std::string(row.Label) + ": time step " + std::to_string((ExtremeOf(Results, row)).TimeStep);
  }
  paragraph(timeSteps);
  // A second pass over the same notes puts the warnings last, wherever they stand in Notes.
  for (const TCheckNote& note : Results.Notes)
    if (IsWarning(note.Kind)) paragraph(NoteSentence(note.Text));
  return {text, TBoxIcon::Information, {}};
}

}  // namespace zelvane
