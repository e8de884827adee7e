// The library's entry points. The library holds what initialize read until close_file, in a
// state of its own for its callers: the check engine reads through the same ReadInputFile by
// path and never through this state. No exception leaves an entry point.
#include "boundary_reader.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "input/boundary_input.h"
#include "input/input_walk.h"
#include "text/input_error.h"

namespace {

using zelvane::reader::TBoundaryInput;

struct TLibraryState {
  TBoundaryInput Input;
  std::string LastError;
};

TLibraryState& State() {
  static TLibraryState state;
  return state;
}

template <typename T>
void Put(T* Target, T Value) {
  if (Target != nullptr) *Target = Value;
}

std::string FileNameOf(const char* FileName, int32_t Length) {
  if (FileName == nullptr) return {};
  // The length counts characters; the text may end earlier at its zero byte.
  std::size_t size =
      Length >= 0 ? strnlen(FileName, static_cast<std::size_t>(Length)) : std::strlen(FileName);
  return std::string(FileName, size);
}

}  // namespace

extern "C" {

HALVO_READER_API void HALVO_CALL initialize(int32_t* NodeCount, int32_t* SecondCount,
                                            int32_t* PresNodeCount, int32_t* ConcNodeCount,
                                            int32_t* ErrorCode, const char* FileName,
                                            int32_t FileNameLength) {
  namespace codes = zelvane::reader::codes;
  Put(NodeCount, 0);
  Put(SecondCount, 0);
  Put(PresNodeCount, 0);
  Put(ConcNodeCount, 0);
  int32_t code = codes::Success;
  try {
    TLibraryState& state = State();
    // A second initialize without close_file starts afresh.
    state.Input = TBoundaryInput();
    state.LastError.clear();
    zelvane::reader::TInputReading reading =
        zelvane::reader::ReadInputFile(FileNameOf(FileName, FileNameLength));
    code = reading.ErrorCode;
    state.Input = std::move(reading.Input);
    state.LastError = std::move(reading.Account);
    const auto& counts = state.Input.Counts;
    Put(NodeCount, counts.NN);
    Put(SecondCount, counts.NE);
    Put(PresNodeCount, counts.NPBC);
    Put(ConcNodeCount, counts.NUBC);
  } catch (...) {
    code = codes::InternalFailure;
    try {
      State().Input = TBoundaryInput();
      State().LastError = "the library ran out of memory or failed inside";
    } catch (...) {
    }
  }
  Put(ErrorCode, code);
}

HALVO_READER_API void HALVO_CALL getspecpresnodenumber(const int32_t* Index, int32_t* NodeIndex,
                                                       double* Pressure, double* SecondValue) {
  const auto& list = State().Input.Pressures;
  if (Index == nullptr || *Index < 0 || static_cast<std::size_t>(*Index) >= list.size()) {
    Put(NodeIndex, -1);
    Put(Pressure, 0.0);
    Put(SecondValue, 0.0);
    return;
  }
  const auto& entry = list[static_cast<std::size_t>(*Index)];
  Put(NodeIndex, entry.NodeIndex);
  Put(Pressure, entry.Pressure);
  Put(SecondValue, entry.SecondValue);
}

HALVO_READER_API void HALVO_CALL getspecconcnodenumber(const int32_t* Index, int32_t* NodeIndex,
                                                       double* Concentration) {
  const auto& list = State().Input.Concentrations;
  if (Index == nullptr || *Index < 0 || static_cast<std::size_t>(*Index) >= list.size()) {
    Put(NodeIndex, -1);
    Put(Concentration, 0.0);
    return;
  }
  const auto& entry = list[static_cast<std::size_t>(*Index)];
  Put(NodeIndex, entry.NodeIndex);
  Put(Concentration, entry.Value);
}

HALVO_READER_API void HALVO_CALL close_file(void) {
  // Frees the lists; the last error's text stays for lasterror.
  State().Input = TBoundaryInput();
}

HALVO_READER_API const char* HALVO_CALL lasterror(void) { return State().LastError.c_str(); }

}  // extern "C"
