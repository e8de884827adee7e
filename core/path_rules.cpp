#include "path_rules.h"
