/*
 * Hands the process to RunZelvane, whose result becomes the exit code.
 */
#include "frmCompareBoundariesUnit.h"

int main(int argc, char** argv) { return zelvane::RunZelvane(argc, argv); }
