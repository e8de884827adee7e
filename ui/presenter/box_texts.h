// The boxes the main window shows after a check, as text. The window adds the application's
// title as their caption and one "OK" button.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "check_errors.h"
#include "check_types.h"

namespace zelvane {

enum class TBoxIcon { None, Information, Warning, Stop };

struct TBoxText {
  std::string Text;
  TBoxIcon Icon = TBoxIcon::None;
  // Shown on request beside the text; empty for none.
  std::string Details;
};

// "Error" and the code, without icon or period; the library's own account as details.
TBoxText ReaderErrorBox(const EReaderError& Error);

// The failure's message with "." appended by the display rule, the stop icon, and where it
// happened as details. The system's lack of memory reads "Out of memory.".
TBoxText FailureBox(const std::exception& Failure);

// What the fields cannot say: that the verdict covers less than the run, or nothing at all.
// One paragraph for each warning note, in order; none without warnings.
std::optional<TBoxText> WarningBox(const TCheckResults& Results);

}  // namespace zelvane
