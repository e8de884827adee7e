#include "node_file/platform/idle_cores.h"

#include <algorithm>
#include <thread>

namespace zelvane {

// Windows tells no count of the threads waiting to run: every core counts as idle.
unsigned IdleCores() { return std::max(std::thread::hardware_concurrency(), 1u); }

}  // namespace zelvane
