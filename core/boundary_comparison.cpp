#include "boundary_comparison.h"
