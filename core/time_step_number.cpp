#include "time_step_number.h"
