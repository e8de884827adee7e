#include "node_file_reader.h"
