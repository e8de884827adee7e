// What an input file says about how the model holds its specified values and solves for them:
// the factors of Dataset 5, the iteration and solver controls of Datasets 7A to 7C, the
// fluid's base density of Dataset 9 and the gravity of Dataset 13. The checker judges with
// them how far to trust a close match and what to change where it is not close.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "input/dataset_walk.h"
#include "input/model_version.h"

namespace zelvane::reader {

// Each value is empty where the file does not give it as a number or word of its kind: the
// checker then says nothing that depends on it rather than guess.
struct TRunParameters {
  // Dataset 5: UP GNUP GNUU.
  std::optional<double> GNUP;
  std::optional<double> GNUU;
  // Dataset 7A's first value, and the first word of 7B's and 7C's (as written: "DIRECT", "CG").
  std::optional<int32_t> ITRMAX;
  std::optional<std::string> CSOLVP;
  std::optional<std::string> CSOLVU;
  // Dataset 9's fourth value.
  std::optional<double> RHOW0;
  // The length of Dataset 13's gravity vector: GRAVX GRAVY in 2-D, GRAVX GRAVY GRAVZ in 3-D.
  std::optional<double> Gravity;
};

// Dataset 5's record.
void ReadFactors(std::string_view Record, TRunParameters& Parameters);

// Datasets 7A to 13, from a walk that stands just after Dataset 6. A file that ends or breaks
// its structure on the way leaves the values not yet read empty: the library, which walks the
// same datasets, reports that in its own terms.
void ReadSolverAndFluid(TDatasetWalk& Walk, TLayout Layout, int32_t NOBS, int Dimensions,
                        TRunParameters& Parameters);

}  // namespace zelvane::reader
