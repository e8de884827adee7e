// How many cores a pass over the node file may have to itself.
#pragma once

namespace zelvane {

// The cores this process may run on less those that other work keeps busy at this moment; at
// least 1. Where the system does not tell what runs, every core this process may run on.
unsigned IdleCores();

}  // namespace zelvane
