// Dataset 2B: the mesh's kind and sizes, which NN and NE of Dataset 3 must agree with.
#pragma once

#include <cstdint>

#include "input/dataset_walk.h"

namespace zelvane::reader {

enum class TMeshKind { Irregular, Regular, Blockwise, Layered };

struct TMeshShape {
  int Dimensions = 2;
  TMeshKind Kind = TMeshKind::Irregular;
  // NN1 NN2 NN3 of a regular or blockwise mesh; NLAYS NNLAY NELAY of a layered one.
  int32_t Sizes[3] = {0, 0, 0};
};

// Reads Dataset 2B with a blockwise mesh's block records.
TMeshShape ReadMeshShape(TDatasetWalk& Walk);

// Fails when NN or NE (Dataset 3, just read) disagree with the mesh.
void CheckMeshCounts(TDatasetWalk& Walk, const TMeshShape& Shape, int32_t NN, int32_t NE);

}  // namespace zelvane::reader
