// zelvane-check: the boundary check from the command line, for scripts and batch jobs.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <clocale>
#include <cstdio>
#include <iostream>

#include "check_command.h"
#include "decimal_separator.h"

int main(int argc, char** argv) {
  using namespace zelvane::cli;

  CLI::App app{
      "Checks how closely finished Halvo runs met their specified boundary conditions.\n"
      "For each input file (*.inp) the boundary nodes are read from it and compared with the\n"
      "values the run calculated at every completely written time step of its node file\n"
      "(the input file's name with the extension \".nod\", or \".nod\" appended). Reported are\n"
      "the largest and smallest relative difference for pressure and for\n"
      "concentration/temperature, each with its node number, specified value, calculated value\n"
      "and matching digits, written with the locale's decimal separator.\n\n"
      "Exit status: 0 when every run completed, 1 when a run failed, 3 when a run ended with a\n"
      "reader error (the highest over all runs), 2 for wrong arguments. A reader error prints\n"
      "\"Error N\" and the reader library's account of it to standard error; any other failure\n"
      "prints its message. Later runs go on after a failed one.",
      "zelvane-check"};
  TCheckCommand command;
  bool noProgress = false;
  app.add_option("INPUT", command.Inputs, "Halvo input files to check")->required();
  app.add_option("--node", command.NodeFile,
                 "The node file to check the input file against (with one INPUT only)");
  app.add_flag("--json", command.Json,
               "One JSON object per run on its own line: input, node_file, MaxPres, MinPres, "
               "MaxConc, MinConc (relative_difference, node, specified, calculated, "
               "matching_digits, text) and compared; or input, node_file and error (kind "
               "\"reader\" with code and detail, or kind \"failure\" with message)");
  app.add_flag("--no-progress", noProgress,
               "No progress bar (one is shown on a terminal for node files above 64 MB)");
  app.set_version_flag("--version", "zelvane-check " ZELVANE_VERSION);

  try {
    app.parse(argc, argv);
    if (!command.NodeFile.empty() && command.Inputs.size() != 1)
      throw CLI::ValidationError("--node", "is allowed with one INPUT only");
  } catch (const CLI::ParseError& e) {
    const int shown = app.exit(e);
    return e.get_exit_code() == 0 ? shown : ExitWrongArguments;
  }

  std::setlocale(LC_ALL, "");
  command.DecimalSeparator = zelvane::LocaleDecimalSeparator();
  if (!noProgress && isatty(STDERR_FILENO)) command.ProgressTerminal = stderr;
  return RunCheckCommand(command, std::cout, std::cerr);
}
