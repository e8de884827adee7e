// Entry points of the boundary reader library HalvoReader22.
//
// The library reads a simulation input file and hands out its specified-pressure and
// specified-concentration/temperature nodes. Every argument is a pointer to a 32-bit
// signed integer or to a double, except the file name (zero-terminated 8-bit text) and
// its length, which is passed by value. On 32-bit Windows the callee removes its
// arguments from the stack (stdcall).
#ifndef ZELVANE_READER_BOUNDARY_READER_H
#define ZELVANE_READER_BOUNDARY_READER_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define HALVO_CALL __stdcall
#else
#define HALVO_CALL
#endif

#if defined(_WIN32)
#if defined(HALVO_READER_BUILDING)
#define HALVO_READER_API __declspec(dllexport)
#else
#define HALVO_READER_API __declspec(dllimport)
#endif
#else
#define HALVO_READER_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Opens the input file FileName (a bare name, found through the current working directory)
// and reads it, with the files it inserts from the same folder. NodeCount receives the number
// of nodes, SecondCount the number of elements, PresNodeCount and ConcNodeCount the lengths of
// the two lists, ErrorCode 0 on success.
HALVO_READER_API void HALVO_CALL initialize(int32_t* NodeCount, int32_t* SecondCount,
                                            int32_t* PresNodeCount, int32_t* ConcNodeCount,
                                            int32_t* ErrorCode, const char* FileName,
                                            int32_t FileNameLength);

// Pressure entry Index: its node index (from 0, negative when the entry is not compared),
// the specified pressure, and the concentration of inflowing fluid, which is only carried.
HALVO_READER_API void HALVO_CALL getspecpresnodenumber(const int32_t* Index, int32_t* NodeIndex,
                                                       double* Pressure, double* SecondValue);

// Concentration/temperature entry Index: its node index and the specified value.
HALVO_READER_API void HALVO_CALL getspecconcnodenumber(const int32_t* Index, int32_t* NodeIndex,
                                                       double* Concentration);

// Releases the input file read by initialize. Does nothing when no file is open.
HALVO_READER_API void HALVO_CALL close_file(void);

// Where and why the last initialize failed ("model.inp, line 512: ..."), or an empty text.
// The text stays valid until the next call into the library.
HALVO_READER_API const char* HALVO_CALL lasterror(void);

#ifdef __cplusplus
}
#endif

#endif
