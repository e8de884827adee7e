// How many cores a pass over the node file may have to itself.
#pragma once

#include <algorithm>
#include <functional>

namespace zelvane {

// The Cores less the other threads that Look finds running or waiting to run. One look may
// catch a thread that runs for a moment only (a kernel worker, a process starting): only work
// seen at each of up to Looks looks, with Pause between them, keeps a core from the pass; an
// idle machine answers at the first look. At least 1.
inline unsigned IdleCoresOf(unsigned Cores, int Looks, const std::function<unsigned()>& Look,
                            const std::function<void()>& Pause) {
  unsigned others = Look();
  for (int look = 1; look < Looks && others > 0; ++look) {
    Pause();
    others = std::min(others, Look());
  }
  return Cores > others ? Cores - others : 1;
}

// The cores this process may run on less those that other work keeps busy at this moment; at
// least 1. Where the system does not tell what runs, every core this process may run on.
unsigned IdleCores();

}  // namespace zelvane
