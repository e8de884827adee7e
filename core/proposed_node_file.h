// The node file proposed for an input file, as it is found on disk.
#pragma once

#include <string>
#include <string_view>

#include "path_rules.h"

namespace zelvane {

// NodeFileNameFor(InputPath); where no file has that name but its folder holds exactly one
// whose name differs from it in letter case alone (MODEL.NOD for model.nod), that one. The
// folder is listed only when the proposed name is missing.
std::string ProposedNodeFile(std::string_view InputPath, TPathStyle Style);

}  // namespace zelvane
