// zelvane-check: the boundary check from the command line, for scripts and batch jobs.
#include <CLI/CLI.hpp>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "check_command.h"
#include "console.h"
#include "numbers/decimal_separator.h"

// Binds the options to one TCheckCommand, parses the arguments into it and hands it to
// RunCheckCommand, whose result is the exit status. The order of the later steps matters: the
// streams are set up before anything can be printed, the arguments are parsed while the C runtime
// still has its start-up "C" locale, and the decimal separator is read last, after the user's
// locale is set. Help, the version and wrong arguments leave through the catch block, before a
// check starts.
int main(int argc, char** argv) {
  using namespace zelvane::cli;

  // The second argument fixes the name that help shows; without it CLI11 would take the path the
  // program was called by.
  CLI::App app{
      "Checks how closely finished Halvo runs met their specified boundary conditions.\n"
      "For each input file (*.inp) the boundary nodes are read from it and compared with the\n"
      "values the run calculated at every completely written time step of its node file.\n"
      "Each step is compared against the values in force when the model solved it: where the\n"
      "input file's folder holds the run's file list (*.fil naming the input file), its\n"
      "time-dependent boundary files (BCS) and initial-conditions or restart file (ICS) are\n"
      "followed. The node file is the one the file list names (NOD), else the input file's\n"
      "name with the extension \".nod\" (or \".nod\" appended), or, where no file has that name,\n"
      "the only one in its folder whose name differs from it in letter case alone. An INPUT\n"
      "that is a file list checks the run it names. Reported are the largest and smallest\n"
      "relative difference for pressure and for concentration/temperature, each with its node\n"
      "number, specified value, calculated value, matching digits, absolute difference (for\n"
      "pressures of a run with gravity also in metres of water) and time step, and the largest\n"
      "absolute difference of each list, written with the locale's decimal separator. Notes\n"
      "below the table explain a largest relative difference at a specified value of 0 and\n"
      "advise on GNUP and GNUU: raise, keep, or check the mass balance.\n\n"
      "Where the run's file list names its listing (LST) and summary (SMY, by default\n"
      "HALVO.SMY beside the list), or --listing names the listing, they are read as the\n"
      "run's own record: the table's head names the executable's version; a run made by 3.0\n"
      "or 4.0, which ignores GNUP and GNUU, gets no advice on them; the listing's echo of the\n"
      "input (NN, NE, the counts and values of Datasets 19 and 20, GNUP, GNUU and the\n"
      "solvers where it prints them) must agree with the input file to the printed digits,\n"
      "else the check fails (the input file changed after the run), --input-values-only\n"
      "or not; and the largest relative mass-balance errors are noted. A listing or summary\n"
      "that is missing or cut short gives a note.\n\n"
      "The relative difference R is |specified - calculated| divided by the mean of the two, or\n"
      "by the specified value where that mean is 0 (R is 0 where both values are). The matching\n"
      "digits are, for R up to 1, the whole number n with 1/10^n < R <= 10/10^n (one more than\n"
      "the zeros after the decimal point: 0.00025 gives 4); 1 for R from 1 to below 10, 0 from\n"
      "10 up, and none where R is 0. The model's ideal penalty factors (GNUP and GNUU in\n"
      "Dataset 5) make calculated and specified values match in their largest six or seven\n"
      "significant figures: 6 to 8 matching digits is a good match.\n\n"
      "Exit status: 0 when every run completed, 4 when every run was checked but a model run\n"
      "had ended on an error (its node file ends with RUN TERMINATED DUE TO ERROR), its node\n"
      "file was cut short (only the steps it holds whole were compared) or its fluid mass\n"
      "balance does not close (above --mass-balance-limit), 5 when a run compared\n"
      "no value at all (a warning says why), 1 when a run failed, 3 when a run ended with a\n"
      "reader error, 2 for wrong arguments (a --report FILE among them that is one of the run's\n"
      "files or whose name does not end in .html or .htm); over several runs the gravest, in\n"
      "the order 3, 1, 5, 4, 0.\n"
      "A reader error prints \"Error N\" and the reader library's account of it to standard\n"
      "error; any other failure prints its message. Later runs go on after a failed one.",
      "zelvane-check"};
  // A name such as /runs/model.inp is a file on Windows too, never an option.
  app.allow_windows_style_options(false);
  // The options below hold references to these fields, so command must stay in place until the
  // parse is done. An option that is not given leaves its field's default, which is how an empty
  // NodeFile comes to mean "find it". DecimalSeparator and ProgressTerminal have no option of
  // their own and are filled in after the parse; Reader stays null, which selects the reader
  // library.
  TCheckCommand command;
  bool noProgress = false;
  // Takes every argument that no option claims. The options that name a file take one value each,
  // so "--node a.nod b.inp" leaves b.inp as the INPUT. A command line without an INPUT is a parse
  // error and ends with status 2.
  app.add_option("INPUT", command.Inputs,
                 "Halvo input files to check, or file lists (*.fil) of runs to check")
      ->required();
  app.add_option("--node", command.NodeFile,
                 "The node file to check the input file against (with one INPUT only)");
  auto* fileList = app.add_option(
      "--file-list", command.FileList,
      "The run's file list, whose time-dependent boundary files and initial-conditions file "
      "say which values were in force at each step (with one INPUT only; by default the list "
      "in the input file's folder that names the input file)");
  auto* inputValuesOnly = app.add_flag(
      "--input-values-only", command.InputValuesOnly,
      "Compare against the input file's values alone, ignoring any file list and its "
      "time-dependent boundary files (steady runs and the initial conditions at step 0 are "
      "still handled as the model ran them)");
  // CLI11 applies the exclusion in both directions, so giving the two together is a parse error in
  // whichever order they stand.
  fileList->excludes(inputValuesOnly);
  app.add_option("--listing", command.Listing,
                 "The run's listing (*.lst), for a run without a file list to name it (with one "
                 "INPUT only; by default the listing the file list's LST line names); its "
                 "summary is the listing's name with .smy, else HALVO.SMY beside it, else none. "
                 "The listing says which executable ran, what input it read and how well the "
                 "run's mass balances closed")
      ->type_name("FILE");
  // A limit of 0 is accepted and warns of any error other than 0; a negative one is refused during
  // the parse.
  app.add_option("--mass-balance-limit", command.MassBalanceLimit,
                 "The largest |relative fluid mass-balance error| in percent, over the steps "
                 "the listing prints, that is not warned of (default 1); above it the run's "
                 "solution cannot be trusted and the exit status is 4")
      ->type_name("PERCENT")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--json", command.Json,
               "One JSON object per run on its own line: input, node_file, file_list, "
               "boundary_files, MaxPres, MinPres, MaxConc, MinConc, MaxAbsPres, MaxAbsConc "
               "(time_step, relative_difference, node, specified, calculated, matching_digits, "
               "absolute_difference, head_difference where the run has one, text), compared, "
               "not_checkable, model_run_failed, model_version (\"2.2\", \"3.0\", \"4.0\" or "
               "null), mass_balance (fluid and solute_energy, each relative_error_percent and "
               "time_step or null; null without a listing), notes and advice; or input, "
               "node_file, file_list, boundary_files and error (kind \"reader\" with code and detail, or kind "
               "\"failure\" with message)");
  app.add_flag("--steps", command.Steps,
               "Also each compared time step's own four extremes, one row a step after the "
               "table; in --json a key \"steps\": time_step, time (the model time its header "
               "prints, or null) and the four extremes, null for a list the step did not compare");
  // An explicit 0 is refused, because 0 in command.Worst already means that no such list was asked
  // for. The upper bound is 2147483647.
  app.add_option("--worst", command.Worst,
                 "Also the N entries of each list with the largest relative differences over "
                 "the run, largest first (of equal ones the earlier in the list), each at the "
                 "time step where it was largest; in --json a key \"worst\" with \"pressure\" "
                 "and \"concentration\"")
      ->type_name("N")
      ->check(CLI::Range(std::size_t{1}, std::size_t{INT32_MAX}));
#ifdef ZELVANE_HAS_REPORT
  // In a build without ZELVANE_HAS_REPORT this option does not exist: "--report" is then an
  // unknown argument and ends with status 2, and command.Report stays empty, so the test of it
  // after the parse has no effect.
  app.add_option("--report", command.Report,
                 "Also write a report of the run to FILE (with one INPUT only): one HTML page "
                 "that needs nothing beside it, with the run's files, the extremes, charts of "
                 "the matching digits over the run, per boundary entry and, where the node file "
                 "has coordinate columns, at the nodes' places, and the worst entries. FILE "
                 "ends in .html or "
                 ".htm and is none of the files the run reads; it is replaced only by a "
                 "complete page")
      ->type_name("FILE");
#endif
  // The 0 that stands for one thread per idle core cannot be typed; it is reached by leaving the
  // option out.
  app.add_option("--threads", command.Threads,
                 "Threads that read a node file (default: one per core that no other program "
                 "keeps busy, at least one; node files below 8 MB "
                 "are read by one)")
      ->check(CLI::Range(1u, 1024u));
  app.add_flag("--no-progress", noProgress,
               "No progress bar (one is shown on a terminal for node files above 64 MB)");
  // The text is joined from two literals at compile time, so ZELVANE_VERSION must be defined as a
  // quoted string.
  app.set_version_flag("--version", "zelvane-check " ZELVANE_VERSION);

  // Comes before the parse because help, the version and parse errors are already printed through
  // these streams.
  UseUtf8LinesOnStandardStreams();
  std::vector<std::string> arguments = CommandLineArguments(argc, argv);
  // CLI11 wants an argv-like array, so these point into the strings of arguments, which must be
  // neither changed nor destroyed before the parse ends. The count passed is the array's own and
  // not argc, since expanding "*.inp" on Windows can yield more arguments than were typed.
  std::vector<char*> argumentTexts;
  for (std::string& argument : arguments) argumentTexts.push_back(argument.data());
  try {
    app.parse(static_cast<int>(argumentTexts.size()), argumentTexts.data());
    // The one-INPUT rules need the final number of inputs, so they are tested after the parse.
    // Patterns count by the files they matched: "--node a.nod *.inp" with three matches has three
    // inputs and is refused. A ValidationError is a ParseError, so throwing it inside this try
    // block gives it the same message form and status as CLI11's own errors.
    if (!command.NodeFile.empty() && command.Inputs.size() != 1)
      throw CLI::ValidationError("--node", "is allowed with one INPUT only");
    if (!command.FileList.empty() && command.Inputs.size() != 1)
      throw CLI::ValidationError("--file-list", "is allowed with one INPUT only");
    if (!command.Listing.empty() && command.Inputs.size() != 1)
      throw CLI::ValidationError("--listing", "is allowed with one INPUT only");
    if (!command.Report.empty() && command.Inputs.size() != 1)
      throw CLI::ValidationError("--report", "is allowed with one INPUT only");
  } catch (const CLI::ParseError& e) {
    // Prints the help, the version or the error message, whichever the exception stands for.
    const int shown = app.exit(e);
    // CLI11 reports --help and --version as exceptions too, with exit code 0, and these must end
    // as a success. Its other codes are numbers of its own that scripts could not tell from the
    // statuses in the help, so they all become 2.
    return e.get_exit_code() == 0 ? shown : ExitWrongArguments;
  }

#ifndef _WIN32
  // Windows gives the separator of the user's settings without it; there the runtime's
  // conversions keep the C locale's ".".
  std::setlocale(LC_ALL, "");
#endif
  // Has to follow setlocale: until that call the C runtime is in the "C" locale, whose separator
  // is "." whatever the user has set.
  command.DecimalSeparator = zelvane::LocaleDecimalSeparator();
  // Tests stderr and not stdout, so the bar still shows when the results are redirected to a file.
  if (!noProgress && IsTerminal(stderr)) command.ProgressTerminal = stderr;
  return RunCheckCommand(command, std::cout, std::cerr);
}
