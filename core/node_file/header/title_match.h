// Whether a node file's title line is the input file's title as the model prints it: after
// "## ", the title cut to the model's width and padded with blanks, where the model may have
// written blanks for the title's commas.
#pragma once

#include <string_view>

namespace zelvane {

bool SameTitle(std::string_view NodeFileLine, std::string_view InputTitle);

// The title a node file's title line shows: the line without "##" and the blanks around.
std::string_view ShownTitle(std::string_view NodeFileLine);

}  // namespace zelvane
