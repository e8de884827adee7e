#include "fortran_real.h"
