// The notes a check left, as the main window tells them: a line below the results that says
// how many there are, and a box that lists them.
#pragma once

#include <string>

#include "box_texts.h"
#include "check_types.h"

namespace zelvane {

// "1 note", "2 notes"; empty when the check left none.
std::string NotesLine(const TCheckResults& Results);

// In order: the notes that are no warnings (the files followed or left aside, the entries
// that cannot be checked, the lists not compared), then the time step at which each extreme
// of a compared list was found, a line each, then the warnings. Every note is told as its
// sentence, a paragraph each, so that a kind of note the box does not know of is told too.
TBoxText NotesBox(const TCheckResults& Results);

}  // namespace zelvane
