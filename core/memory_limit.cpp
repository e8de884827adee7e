/*
 * Compares a requested size with the physical memory the operating system reports, and lets the
 * request through when the system reports none.
 */
#include "memory_limit.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <new>

namespace zelvane {
namespace {

uint64_t PhysicalMemory() {
#ifdef _WIN32
  MEMORYSTATUSEX status{};
  // The call fails unless dwLength holds the structure's size beforehand.
  status.dwLength = sizeof status;
  return ::GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
#else
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize)
                                   : 0;
#endif
}

}  // namespace

void EnsureMemoryFor(uint64_t Bytes) {
  const uint64_t memory = PhysicalMemory();
  if (memory > 0 && Bytes > memory) throw std::bad_alloc();
}

}  // namespace zelvane
