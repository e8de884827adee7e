#include "decimal_separator.h"
