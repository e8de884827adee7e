/*
 * Passes the process arguments to RunZelvane and returns its exit code.
 */
#include "frmCompareBoundariesUnit.h"

int main(int argc, char** argv) { return zelvane::qt::RunZelvane(argc, argv); }
