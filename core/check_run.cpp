#include "check_run.h"
