/*
 * Bundles two reader functions into one table, built on first use.
 */
#include "halvo_reader_library.h"

namespace zelvane {

const TBoundaryReaderApi& HalvoReaderLibrary() {
  static const TBoundaryReaderApi library{reader::ReadInputFile, reader::ReadRunControl};
  return library;
}

}  // namespace zelvane
