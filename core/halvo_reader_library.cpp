#include "halvo_reader_library.h"

namespace zelvane {

const TBoundaryReaderApi& HalvoReaderLibrary() {
  static const TBoundaryReaderApi library{::initialize, ::getspecpresnodenumber,
                                          ::getspecconcnodenumber, ::close_file, ::lasterror,
                                          reader::ReadRunControl};
  return library;
}

}  // namespace zelvane
