// What zelvane-check needs of the console it runs in, on each system.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zelvane::cli {

// The command line's arguments, the program's name first. File names in them may hold any
// character: on Windows they are read from the wide command line and given as UTF-8, the
// form the engine opens files by, and names with "*" or "?" are expanded to the files they
// match, as the shell does on Linux.
std::vector<std::string> CommandLineArguments(int Argc, char** Argv);

// Whether Stream writes to a terminal (the progress bar is drawn only there).
bool IsTerminal(std::FILE* Stream);

// Standard output and error carry the same bytes on every system: lines end in LF alone, and
// a Windows console shows the UTF-8 that file names are written in and follows the progress
// bar's escape sequences.
void UseUtf8LinesOnStandardStreams();

}  // namespace zelvane::cli
