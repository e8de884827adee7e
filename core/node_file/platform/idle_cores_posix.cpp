#include "node_file/platform/idle_cores.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace zelvane {
namespace {

// The threads of the whole system that run or wait to run, the calling one among them: the
// fourth field of /proc/loadavg ("0.52 0.58 0.59 3/467 12345"); 0 where it cannot be read.
unsigned RunnableThreads() {
  const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128];
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (got <= 0) return 0;
  const char* p = text;
  const char* const end = text + got;
  for (int field = 0; field < 3; ++field) {
    while (p != end && *p != ' ') ++p;
    while (p != end && *p == ' ') ++p;
  }
  unsigned runnable = 0;
  for (; p != end && *p >= '0' && *p <= '9'; ++p) runnable = runnable * 10 + (*p - '0');
  return p != end && *p == '/' ? runnable : 0;
}

// The threads of the whole system but the calling one that run or wait to run.
unsigned OtherRunnableThreads() {
  const unsigned runnable = RunnableThreads();
  return runnable > 0 ? runnable - 1 : 0;
}

constexpr int Looks = 3;
constexpr useconds_t LookApartMicroseconds = 400;

}  // namespace

unsigned IdleCores() {
  unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
#if defined(__linux__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
    cores = std::max(static_cast<unsigned>(CPU_COUNT(&allowed)), 1u);
  return IdleCoresOf(cores, Looks, OtherRunnableThreads,
                     [] { ::usleep(LookApartMicroseconds); });
#else
  return cores;
#endif
}

}  // namespace zelvane
