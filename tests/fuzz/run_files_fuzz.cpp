// The readers of a run's other files on arbitrary bytes: the file list, the initial-conditions or
// restart file, the time-dependent boundary files and the schedules of Dataset 6, each read on
// its own, then all of them together as a check reads them (FindFileList, ListedRunOf,
// ReadRunHistory).
//
// Layout of an input: byte 0, bits 0-5 the node count NN of the boundary rules used when the
// input file's own lists cannot be read, bit 6 a second file list "copy.fil" with the same
// lines, bit 7 the list's name ("run.fil" instead of "HALVO.FIL"); bytes 1 and 2, those rules'
// pressure and concentration lists (node n is in a list when bit (n - 1) mod 8 is set); then the
// files, separated by lines "====": the input file fuzz.inp, the file list, fuzz.ics, a.bcs and
// b.bcs. A file whose part is missing is not written.
//
// Rules checked:
// - only EInputError leaves a reader, with a code of 1 to 8 and a message that starts with the
//   name of one of the run's files, then ", line <n>: " (a line that file has), ": " or a blank;
// - the file list has one entry per line up to the first blank one, of known types, with names,
//   and no type but BCS twice; ListedRunOf gives its INP, NOD, BCS and ICS names in its order;
//   FindFileList picks the list that names the input file, the model's own when two do, and
//   refuses the model's own list when it cannot be read;
// - Dataset 6 keeps to its limits (names of 10 characters at most, each once, no schedules for
//   steady transport); a restart file gives NPBC and NUBC values and flags of -1 to 2 and is
//   refused for a negative count; a starting time is finite;
// - the time steps are those that the schedules give when rebuilt plainly (2.0 record, TIME LIST
//   or TIME CYCLE, steady transport), or refused when they cannot be built; StepsOf gives each
//   schedule's steps ascending within 0 .. LastStep as rebuilt plainly, nothing for a name no
//   schedule has, and refuses a user schedule named like an automatic one;
// - a boundary file has one block per step of its schedule, in order, whose nodes are within
//   1 .. NN and in the matching list, with no concentrations at step 0 and no values after a
//   negative node number;
// - ReadRunHistory gives what the readers give one by one: the restart state for WARM runs only,
//   the blocks of every boundary file by step and at one step in the list's order, without
//   those before a restart's step, nor those of its step but with steady flow, and then
//   without their pressure entries.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "input/input_walk.h"
#include "run/boundary_changes.h"
#include "run/file_list.h"
#include "run/initial_conditions.h"
#include "run/run_control.h"
#include "run/run_history.h"
#include "run/run_timing.h"
#include "text/input_error.h"
#include "text/line_file.h"

namespace zelvane::fuzz {
namespace {

using namespace zelvane::reader;
namespace fs = std::filesystem;

constexpr std::string_view Separator = "\n====\n";
constexpr const char* InputName = "fuzz.inp";
constexpr const char* IcsName = "fuzz.ics";
constexpr const char* ListNames[] = {"HALVO.FIL", "run.fil"};
constexpr const char* CopyListName = "copy.fil";
constexpr const char* BoundaryNames[] = {"a.bcs", "b.bcs"};
constexpr std::string_view TimeStepsName = "TIME_STEPS";
constexpr std::string_view AutomaticNames[] = {"TIME_STEPS", "STEPS_1&UP", "STEP_0", "STEP_1"};
// Longer than a schedule's name may be: no input file can define it.
constexpr std::string_view UnknownSchedule = "no-such-schedule";

// A run may have ten million time steps, and every StepsOf builds a time schedule again: a small
// limit keeps each input fast, and its refusal is reached with a few bytes.
constexpr int64_t MaxEntries = 100'000;
// StepsOf rebuilds a time schedule on every call: a few hundred of them would make one input
// take seconds.
constexpr std::size_t MaxSchedulesChecked = 16;
// ReadRestartFile stores NPBC and NUBC values one by one, as many as Dataset 3 says, and
// "2000000000*0" is that many in a few bytes. A check reads a restart file only after the
// reader library has read Datasets 14 to 20 with the same counts, so that they stand for as many
// records of the input file; here the input file may end after Dataset 6, and a count beyond
// what a fuzz input could hold is cut down to this.
constexpr int32_t MaxStoredCount = 10'000;

struct TFile {
  std::string Name;
  bool Written = false;
  std::string_view Content;
};

struct TRun {
  std::string_view Input;  // the whole fuzz input, for Broken
  std::vector<TFile> Files;
  std::string ListName;
  bool CopyList = false;
  TBoundaryFileRules FallbackRules;

  const TFile& File(std::string_view name) const {
    for (const TFile& file : Files)
      if (file.Name == name) return file;
    std::abort();
  }
};

// A refusal that the harness decides itself, where ReadRunHistory should refuse.
struct ERefused {};

int64_t LineCount(std::string_view content) {
  return static_cast<int64_t>(std::count(content.begin(), content.end(), '\n')) +
         (!content.empty() && content.back() != '\n' ? 1 : 0);
}

// ReadRunHistory's schedules may be a hundred times longer than the harness's: a run that
// reaches the harness's limit is only slow there, not wrong, and is not read through it.
struct ELimitReached {};

bool EntryLimitReached(std::string_view message) {
  return message.find("a schedule may have") != std::string_view::npos ||
         message.find("a run may have") != std::string_view::npos;
}

void CheckError(const EInputError& error, const TRun& run, std::string_view reader,
                bool severalListsAllowed = false) {
  const std::string_view message = error.what();
  const std::string detail = std::string(reader) + ": " + std::string(message);
  if (error.Code() < codes::CannotOpen || error.Code() > codes::InsertNesting)
    Broken("an error carries a code of 1 to 8", run.Input,
           std::to_string(error.Code()) + " from " + detail);
  if (severalListsAllowed && message.starts_with("Several file lists name ")) return;
  for (const TFile& file : run.Files) {
    if (!message.starts_with(file.Name)) continue;
    std::string_view rest = message.substr(file.Name.size());
    if (rest.starts_with(", line ")) {
      rest.remove_prefix(7);
      std::size_t digits = 0;
      int64_t line = 0;
      while (digits < rest.size() && digits < 18 &&
             std::isdigit(static_cast<unsigned char>(rest[digits])))
        line = line * 10 + (rest[digits++] - '0');
      if (digits == 0 || !rest.substr(digits).starts_with(": ") || rest.size() == digits + 2)
        Broken("a message names a line as \"<file>, line <n>: <what>\"", run.Input, detail);
      // A file that cannot be read is named at the line after the last one read.
      if (line < 1 || line > LineCount(file.Content) + 1)
        Broken("a message names a line that its file has", run.Input, detail);
      return;
    }
    if ((rest.starts_with(": ") && rest.size() > 2) || (rest.starts_with(' ') && rest.size() > 1))
      return;
  }
  // A listed name that holds a NUL byte names no file of the run: it is refused as it stands.
  constexpr std::string_view nulRefused = ": the file cannot be opened (its name holds a NUL "
                                          "character)";
  if (message.ends_with(nulRefused) &&
      message.substr(0, message.size() - nulRefused.size()).find("\\x00") != std::string_view::npos)
    return;
  Broken("a message starts with the name of the file it is about", run.Input, detail);
}

// Calls Read, which may throw EInputError only; true when it did not throw. Failure, when
// given, receives the error's message.
template <typename TRead>
bool Attempt(const TRun& run, std::string_view reader, TRead&& read,
             bool severalListsAllowed = false, std::string* failure = nullptr) {
  try {
    read();
    return true;
  } catch (const EInputError& error) {
    CheckError(error, run, reader, severalListsAllowed);
    if (failure != nullptr) *failure = error.what();
  } catch (...) {
    Broken("only EInputError leaves the readers", run.Input, reader);
  }
  return false;
}

// ---- The file list ----

// The lines of a file list up to the first one made only of blanks, read plainly.
std::vector<std::string_view> ListLines(std::string_view content) {
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < content.size();) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_not_of(' ') == std::string_view::npos) break;
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

constexpr std::string_view KnownTypes[] = {"INP", "ICS", "LST",  "RST",  "NOD",  "ELE",  "OBS",
                                           "OBC", "BCS", "BCOF", "BCOS", "BCOP", "BCOU", "SMY"};

void CheckFileList(const TFileList& list, const TFile& file, const TRun& run) {
  const std::vector<std::string_view> lines = ListLines(file.Content);
  if (list.Entries.size() != lines.size())
    Broken("the file list has one entry per line up to the first blank one", run.Input,
           std::to_string(list.Entries.size()) + " entries, " + std::to_string(lines.size()) +
               " lines");
  for (std::size_t k = 0; k < list.Entries.size(); ++k) {
    const TFileListEntry& entry = list.Entries[k];
    if (entry.Line != static_cast<int64_t>(k) + 1)
      Broken("each entry of the file list is its own line", run.Input, std::to_string(entry.Line));
    if (std::find(std::begin(KnownTypes), std::end(KnownTypes), entry.Type) == std::end(KnownTypes))
      Broken("a file list's entry has a known type", run.Input, entry.Type);
    if (entry.Name.empty()) Broken("a file list's entry names a file", run.Input);
    for (std::size_t j = 0; j < k; ++j)
      if (entry.Type != "BCS" && list.Entries[j].Type == entry.Type)
        Broken("only BCS stands twice in a file list", run.Input, entry.Type);
  }
}

// The list is in the working folder: a file's path is its name as the list gives it.
void CheckListedRun(const TFileList& list, const TRun& run) {
  std::optional<TListedRun> listed;
  Attempt(run, "ListedRunOf", [&] { listed = ListedRunOf(run.ListName); });
  const TFileListEntry* inp = list.Find("INP");
  if (listed.has_value() != (inp != nullptr))
    Broken("ListedRunOf reads a file list with an INP line, and only such", run.Input);
  if (!listed) return;
  const TFileListEntry* nod = list.Find("NOD");
  const TFileListEntry* ics = list.Find("ICS");
  std::vector<std::string> boundaryFiles;
  for (const TFileListEntry& entry : list.Entries)
    if (entry.Type == "BCS") boundaryFiles.push_back(entry.Name);
  if (listed->InputFile != inp->Name || listed->NodeFile != (nod != nullptr ? nod->Name : "") ||
      listed->BoundaryFiles != boundaryFiles ||
      listed->InitialConditionsFile != (ics != nullptr ? ics->Name : ""))
    Broken("ListedRunOf gives the list's INP, NOD, BCS and ICS files in its order", run.Input);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The folder's lists are the file list and its copy, whose reading List holds.
void CheckFindFileList(const TRun& run, const std::optional<TFileList>& list,
                       const std::string& modelName) {
  const auto isModelsList = [&](std::string_view name) {
    return !modelName.empty() && EqualIgnoringCase(name, modelName + ".fil");
  };
  std::vector<std::string> lists;
  if (run.File(run.ListName).Written) lists.push_back(run.ListName);
  if (run.File(CopyListName).Written) lists.emplace_back(CopyListName);
  // The lists that name the input file. One that cannot be read ends the search when it is the
  // model's own; another may be passed over as some other run's.
  std::vector<std::string> naming;
  bool refused = false;
  bool mayRefuse = false;
  for (const std::string& name : lists) {
    if (!list) {
      if (isModelsList(name)) {
        refused = true;
      } else {
        mayRefuse = true;
      }
      continue;
    }
    const TFileListEntry* inp = list->Find("INP");
    std::error_code error;
    if (inp != nullptr && fs::equivalent(list->PathOf(*inp), InputName, error))
      naming.push_back(name);
  }
  std::optional<std::string> expected;
  for (const std::string& name : naming)
    if (isModelsList(name)) expected = name;
  if (!expected && naming.size() == 1) expected = naming.front();
  if (!expected && naming.size() > 1) refused = true;

  std::optional<std::string> found;
  const bool read = Attempt(
      run, "FindFileList", [&] { found = FindFileList(InputName, modelName); }, naming.size() > 1);
  if (read && refused)
    Broken("FindFileList refuses the model's unreadable list or two lists that name the input",
           run.Input);
  if (!read && !refused && !mayRefuse) Broken("FindFileList reads the folder's lists", run.Input);
  if (!read) return;
  const std::optional<std::string> foundName =
      found ? std::optional<std::string>(fs::path(*found).filename().string()) : std::nullopt;
  if (foundName != expected)
    Broken("FindFileList picks the list that names the input file, the model's own if two do",
           run.Input, foundName.value_or("none") + " instead of " + expected.value_or("none"));
}

// ---- Dataset 6 and the time steps ----

void CheckRunControl(const TRunControl& control, const TRun& run) {
  if (control.SteadyTransport && !control.SteadyFlow)
    Broken("steady transport comes with steady flow", run.Input);
  if (control.SteadyTransport && !control.Schedules.empty())
    Broken("steady transport has no schedules", run.Input);
  if (control.Layout == TLayout::Version20 && !control.Schedules.empty())
    Broken("the 2.0 layout has no schedules", run.Input);
  for (std::size_t k = 0; k < control.Schedules.size(); ++k) {
    const TScheduleDefinition& schedule = control.Schedules[k];
    if (schedule.Name.size() > 10)
      Broken("a schedule's name has 10 characters at most", run.Input, schedule.Name);
    if (schedule.Steps.size() > static_cast<std::size_t>(MaxScheduleEntries) ||
        schedule.Times.size() > static_cast<std::size_t>(MaxScheduleEntries))
      Broken("a schedule's list keeps to MaxScheduleEntries", run.Input, schedule.Name);
    for (std::size_t j = 0; j < k; ++j)
      if (control.Schedules[j].Name == schedule.Name)
        Broken("a schedule's name stands once", run.Input, schedule.Name);
  }
  if (!control.TimeControlFailure.empty())
    CheckError(EInputError(codes::BadValue, control.TimeControlFailure), run,
               "ReadRunControl's TimeControlFailure");
}

const TScheduleDefinition* FindSchedule(const TRunControl& control, std::string_view name) {
  for (const TScheduleDefinition& schedule : control.Schedules)
    if (schedule.Name == name) return &schedule;
  return nullptr;
}

bool IsTimeSchedule(const TScheduleDefinition& schedule) {
  return schedule.Type == TScheduleType::TimeList || schedule.Type == TScheduleType::TimeCycle;
}

// A time schedule's entries, scaled and sorted; none when the schedule must be refused (NTCYC
// below 1, a time that is not a number, too many entries, a repeated one).
std::optional<std::vector<double>> PlainTimeEntries(const TScheduleDefinition& schedule) {
  std::vector<double> times;
  if (schedule.Type == TScheduleType::TimeList) {
    if (schedule.Times.size() > static_cast<std::size_t>(MaxEntries)) return std::nullopt;
    for (double time : schedule.Times) times.push_back(time * schedule.SCALT);
  } else {
    if (schedule.NTCYC <= 0) return std::nullopt;
    const double scale = schedule.SCALT;
    const double lastTime = schedule.TIMEL * scale;
    const double smallest = schedule.TCMIN * scale;
    const double largest = schedule.TCMAX * scale;
    double time = schedule.TIMEI * scale;
    double step = schedule.TIMEC * scale;
    times.push_back(time);
    for (int64_t nt = 1; nt <= schedule.NTMAX; ++nt) {
      if (nt > 1 && (nt - 1) % schedule.NTCYC == 0) step = step * schedule.TCMULT;
      step = std::min(step, largest);
      step = std::max(step, smallest);
      time = time + step;
      times.push_back(time);
      if (times.size() > static_cast<std::size_t>(MaxEntries)) return std::nullopt;
      if (time >= lastTime) break;
    }
    for (double t : times)
      if (std::isnan(t)) return std::nullopt;
  }
  std::sort(times.begin(), times.end());
  if (std::adjacent_find(times.begin(), times.end()) != times.end()) return std::nullopt;
  return times;
}

// t(0) .. t(M) rebuilt plainly: Known false when the harness does not judge, Times empty when
// the timing must be refused.
struct TPlainTimes {
  bool Known = true;
  std::optional<std::vector<double>> Times;
};

TPlainTimes PlainStepTimes(const TRunControl& control, double start) {
  if (!control.TimeControlFailure.empty()) return {};
  if (control.SteadyTransport)
    return {true, std::vector<double>{start, start + std::max(0.1 * std::fabs(start), 1.0)}};
  if (control.Layout == TLayout::Version20) {
    const TTimeControl20& c = control.Control20;
    // A step that grows every 0th step has no meaning; a negative cycle is left to the reader.
    if (c.ITCYC == 0) return {};
    if (c.ITCYC < 0) return {false, std::nullopt};
    std::vector<double> times = {start};
    double time = start;
    double step = c.DELT;
    for (int64_t n = 1; n <= c.ITMAX; ++n) {
      if (n > 1 && n % c.ITCYC == 0) step = std::min(step * c.DTMULT, c.DTMAX);
      time = time + step;
      times.push_back(time);
      if (std::isnan(time) || times.size() > static_cast<std::size_t>(MaxEntries)) return {};
      if (time >= c.TMAX) break;
    }
    return {true, times};
  }
  const TScheduleDefinition* timeSteps = FindSchedule(control, TimeStepsName);
  if (timeSteps == nullptr || !IsTimeSchedule(*timeSteps)) return {};
  std::optional<std::vector<double>> entries = PlainTimeEntries(*timeSteps);
  if (!entries || entries->empty()) return {};
  for (double entry : *entries)
    if (!std::isfinite(entry)) return {};
  if (timeSteps->Elapsed && entries->front() != 0.0) return {};
  const double reference = timeSteps->Elapsed ? start : 0.0;
  for (double& entry : *entries) entry = reference + entry;
  return {true, entries};
}

enum class TVerdict { Refused, Absent, Steps, Unjudged };

struct TPlainSteps {
  TVerdict Verdict = TVerdict::Unjudged;
  std::vector<int32_t> Steps;
};

std::vector<int32_t> Range(int32_t first, int32_t last) {
  std::vector<int32_t> steps;
  for (int32_t step = first; step <= last; ++step) steps.push_back(step);
  return steps;
}

TPlainSteps PlainStepsOf(const TRunControl& control, const std::vector<double>& times,
                         std::string_view name) {
  const auto last = static_cast<int32_t>(times.size()) - 1;
  const TScheduleDefinition* schedule = FindSchedule(control, name);
  const bool automatic =
      name == TimeStepsName || name == "STEPS_1&UP" ||
      (control.Layout != TLayout::Version20 && (name == "STEP_0" || name == "STEP_1"));
  if (automatic) {
    if (schedule != nullptr && name != TimeStepsName) return {TVerdict::Refused, {}};
    if (name == TimeStepsName) return {TVerdict::Steps, Range(0, last)};
    if (name == "STEPS_1&UP") return {TVerdict::Steps, Range(1, last)};
    if (name == "STEP_0") return {TVerdict::Steps, Range(0, 0)};
    return {TVerdict::Steps, Range(1, std::min(last, 1))};
  }
  if (schedule == nullptr) return {TVerdict::Absent, {}};
  std::vector<int64_t> entries;
  if (schedule->Type == TScheduleType::StepList) {
    if (schedule->Steps.size() > static_cast<std::size_t>(MaxEntries))
      return {TVerdict::Refused, {}};
    entries.assign(schedule->Steps.begin(), schedule->Steps.end());
  } else if (schedule->Type == TScheduleType::StepCycle) {
    const int64_t count = std::max<int64_t>(int64_t{schedule->NSMAX} + 1, 0);
    if (count > MaxEntries) return {TVerdict::Refused, {}};
    for (int64_t k = 0; k < count; ++k)
      entries.push_back(int64_t{schedule->ISTEPI} + k * int64_t{schedule->ISTEPC});
  }
  if (!IsTimeSchedule(*schedule)) {
    std::sort(entries.begin(), entries.end());
    if (std::adjacent_find(entries.begin(), entries.end()) != entries.end())
      return {TVerdict::Refused, {}};
    TPlainSteps plain{TVerdict::Steps, {}};
    for (int64_t step : entries)
      if (step >= 0 && step <= last) plain.Steps.push_back(static_cast<int32_t>(step));
    return plain;
  }
  // Which step a time meets is a search in ascending times.
  if (!std::is_sorted(times.begin(), times.end())) return {};
  const std::optional<std::vector<double>> timeEntries = PlainTimeEntries(*schedule);
  if (!timeEntries) return {TVerdict::Refused, {}};
  TPlainSteps plain{TVerdict::Steps, {}};
  for (double entry : *timeEntries) {
    const double time = schedule->Elapsed ? times.front() + entry : entry;
    if (time < times.front() || time > times.back()) continue;
    const auto at = std::find(times.begin(), times.end(), time);
    if (at == times.end()) return {TVerdict::Refused, {}};
    const auto step = static_cast<int32_t>(at - times.begin());
    if (!plain.Steps.empty() && plain.Steps.back() == step) return {TVerdict::Refused, {}};
    plain.Steps.push_back(step);
  }
  return plain;
}

std::string Listed(const std::vector<int32_t>& steps) {
  std::string text;
  for (std::size_t k = 0; k < steps.size() && k < 20; ++k) text += std::to_string(steps[k]) + " ";
  return text + (steps.size() > 20 ? "..." : "");
}

void CheckStepsOf(const TRunTiming& timing, const TRunControl& control, std::string_view name,
                  const TRun& run) {
  std::optional<std::vector<int32_t>> steps;
  const bool read = Attempt(run, "StepsOf", [&] { steps = timing.StepsOf(name); });
  const std::string which = "schedule '" + std::string(name) + "'";
  if (read && steps) {
    for (std::size_t k = 0; k < steps->size(); ++k) {
      const int32_t step = (*steps)[k];
      if (step < 0 || step > timing.LastStep() || (k > 0 && step <= (*steps)[k - 1]))
        Broken("StepsOf gives steps ascending within 0 .. LastStep", run.Input,
               which + ": " + Listed(*steps) + "of " + std::to_string(timing.LastStep()));
    }
  }
  const TPlainSteps plain = PlainStepsOf(control, timing.StepTimes(), name);
  switch (plain.Verdict) {
    case TVerdict::Unjudged:
      return;
    case TVerdict::Refused:
      if (read) Broken("StepsOf refuses what a schedule cannot give", run.Input, which);
      return;
    case TVerdict::Absent:
      if (!read || steps)
        Broken("StepsOf gives nothing for a name no schedule has", run.Input, which);
      return;
    case TVerdict::Steps:
      if (!read || !steps || *steps != plain.Steps)
        Broken("StepsOf gives the steps that the schedule gives", run.Input,
               which + ": " + (read && steps ? Listed(*steps) : std::string("refused")) +
                   "instead of " + Listed(plain.Steps));
      return;
  }
}

std::optional<TRunTiming> CheckTiming(const TRunControl& control, double start, const TRun& run,
                                      bool& limitReached) {
  std::optional<TRunTiming> timing;
  std::string failure;
  const bool built = Attempt(
      run, "TRunTiming", [&] { timing.emplace(control, start, MaxEntries); }, false, &failure);
  limitReached = EntryLimitReached(failure);
  const TPlainTimes plain = PlainStepTimes(control, start);
  if (built) {
    const std::vector<double>& times = timing->StepTimes();
    if (times.empty()) Broken("a run has a step 0", run.Input);
    if (timing->LastStep() != static_cast<int32_t>(times.size()) - 1)
      Broken("LastStep is the last step's number", run.Input);
    if (control.Layout != TLayout::Version20 && !std::is_sorted(times.begin(), times.end()))
      Broken("the step times of schedules do not decrease", run.Input);
  }
  if (plain.Known) {
    if (built != plain.Times.has_value())
      Broken(built ? "TRunTiming refuses time steps that cannot be built"
                   : "TRunTiming builds the time steps of a schedule that gives them",
             run.Input);
    if (built && timing->StepTimes() != *plain.Times)
      Broken("the time steps are those that the schedules give", run.Input,
             std::to_string(timing->StepTimes().size()) + " steps, rebuilt " +
                 std::to_string(plain.Times->size()));
  }
  if (!built) return std::nullopt;
  std::vector<std::string_view> names(std::begin(AutomaticNames), std::end(AutomaticNames));
  names.push_back(UnknownSchedule);
  for (std::size_t k = 0; k < control.Schedules.size() && k < MaxSchedulesChecked; ++k)
    names.push_back(control.Schedules[k].Name);
  for (std::string_view name : names) CheckStepsOf(*timing, control, name, run);
  return timing;
}

// ---- Boundary files ----

void CheckBlocks(const std::vector<TBoundaryBlock>& blocks, const std::vector<int32_t>& steps,
                 const TBoundaryFileRules& rules, const TRun& run) {
  if (blocks.size() != steps.size())
    Broken("a boundary file has one block per step of its schedule", run.Input,
           std::to_string(blocks.size()) + " blocks, " + std::to_string(steps.size()) + " steps");
  const auto listed = [&](const std::vector<bool>& list, int32_t node) {
    const int64_t number = std::llabs(int64_t{node});
    return number >= 1 && number <= rules.NN && number < static_cast<int64_t>(list.size()) &&
           list[static_cast<std::size_t>(number)];
  };
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const TBoundaryBlock& block = blocks[k];
    const std::string which = "block " + std::to_string(k + 1);
    if (block.Step != steps[k])
      Broken("the k-th block is the schedule's k-th step", run.Input, which);
    if (block.Step == 0 && !block.Concentrations.empty())
      Broken("a block for step 0 changes no concentration", run.Input, which);
    for (const TPressureChange& change : block.Pressures) {
      if (!listed(rules.InPressureList, change.Node))
        Broken("a pressure change names a node of the pressure list", run.Input,
               which + ": node " + std::to_string(change.Node));
      if (change.Node < 0 && (change.PBC != 0.0 || change.UBC != 0.0))
        Broken("an inactivated node carries no values", run.Input, which);
    }
    for (const TConcentrationChange& change : block.Concentrations) {
      if (!listed(rules.InConcentrationList, change.Node))
        Broken("a concentration change names a node of the concentration list", run.Input,
               which + ": node " + std::to_string(change.Node));
      if (change.Node < 0 && change.UBC != 0.0)
        Broken("an inactivated node carries no values", run.Input, which);
    }
  }
}

// For a boundary file when the input file gives no time steps.
std::optional<std::vector<int32_t>> FallbackStepsOf(std::string_view name) {
  if (name == TimeStepsName) return Range(0, 15);
  if (name == "STEPS_1&UP") return Range(1, 15);
  if (name == "STEP_0") return Range(0, 0);
  if (name == "STEP_1") return Range(1, 1);
  if (name.size() > 10) return std::nullopt;
  return std::vector<int32_t>{0, 3, 10};
}

std::optional<std::vector<TBoundaryBlock>> CheckBoundaryFile(const std::string& path,
                                                             const TScheduleSteps& stepsOf,
                                                             const TBoundaryFileRules& rules,
                                                             const TRun& run, bool& limitReached) {
  int calls = 0;
  std::vector<int32_t> given;
  const TScheduleSteps recorded = [&](std::string_view name) {
    ++calls;
    std::optional<std::vector<int32_t>> steps = stepsOf(name);
    given = steps.value_or(std::vector<int32_t>{});
    return steps;
  };
  std::vector<TBoundaryBlock> blocks;
  std::string failure;
  const bool read = Attempt(
      run, "ReadBoundaryFile", [&] { blocks = ReadBoundaryFile(path, {}, recorded, rules); }, false,
      &failure);
  limitReached = EntryLimitReached(failure);
  if (!read) return std::nullopt;
  if (calls != 1)
    Broken("a boundary file follows the one schedule its first record names", run.Input);
  CheckBlocks(blocks, given, rules, run);
  return blocks;
}

TBoundaryFileRules RulesOf(const TBoundaryInput& input) {
  TBoundaryFileRules rules;
  rules.NN = input.Counts.NN;
  rules.InPressureList.assign(static_cast<std::size_t>(rules.NN) + 1, false);
  rules.InConcentrationList.assign(static_cast<std::size_t>(rules.NN) + 1, false);
  // A node index counts from 0; a negative one is the node number as written.
  // input_file_fuzz checks that the lists keep to NN.
  const auto mark = [&](std::vector<bool>& list, int32_t index) {
    const int64_t node = index >= 0 ? int64_t{index} + 1 : -int64_t{index};
    if (node <= rules.NN) list[static_cast<std::size_t>(node)] = true;
  };
  for (const TPresEntry& entry : input.Pressures) mark(rules.InPressureList, entry.NodeIndex);
  for (const TConcEntry& entry : input.Concentrations)
    mark(rules.InConcentrationList, entry.NodeIndex);
  return rules;
}

// The input file's own lists, as a check takes them, when they can be read for a model of a
// size a fuzz input can describe; else the rules of the input's first bytes.
TBoundaryFileRules RulesFor(const TRun& run) {
  try {
    // A small read block, as the file is small: the default one costs more than the reading.
    const TBoundaryInput input = ReadBoundaryInput(InputName, 4096);
    const TDatasetCounts& c = input.Counts;
    if (c.NN >= 0 && c.NN <= MaxStoredCount && c.NPBC >= 0 && c.NUBC >= 0) return RulesOf(input);
  } catch (const EInputError&) {
  } catch (...) {
    Broken("only EInputError leaves ReadBoundaryInput", run.Input);
  }
  return run.FallbackRules;
}

// ---- The run as a whole ----

void CheckRestart(const TRestartState& state, const TDatasetCounts& counts, const TRun& run) {
  if (state.PBC.size() != static_cast<std::size_t>(counts.NPBC) ||
      state.PressureStates.size() != static_cast<std::size_t>(counts.NPBC) ||
      state.UBC.size() != static_cast<std::size_t>(counts.NUBC) ||
      state.ConcentrationStates.size() != static_cast<std::size_t>(counts.NUBC))
    Broken("a restart file gives NPBC and NUBC values and flags", run.Input);
  for (const std::vector<int32_t>* flags : {&state.PressureStates, &state.ConcentrationStates})
    for (int32_t flag : *flags)
      if (flag < -1 || flag > 2)
        Broken("a restart file's state flag is -1, 0, 1 or 2", run.Input, std::to_string(flag));
}

// Each reader's answer for one input, each file read and checked once: ReadRunHistory is
// compared with them, and every file a reader opens takes a buffer of a megabyte, which costs
// more under the sanitizers than all the rest of the reading. An empty answer is a refusal.
class TReads {
  template <typename T>
  struct TAnswer {
    std::optional<T> Value;
    bool LimitReached = false;
  };

 public:
  TReads(const TRun& run, const TRunControl* control, const TDatasetCounts& counts,
         const TBoundaryFileRules& rules)
      : Run_(run), Control_(control), Counts_(counts), Rules_(rules) {}

  const std::optional<double>& StartingTime(const std::string& path) {
    const auto placed = StartingTimes_.try_emplace(path);
    std::optional<double>& answer = placed.first->second;
    if (placed.second) {
      Attempt(Run_, "ReadStartingTime", [&] { answer = ReadStartingTime(path, {}); });
      if (answer && !std::isfinite(*answer))
        Broken("a starting time is a finite number", Run_.Input);
    }
    return answer;
  }

  const std::optional<TRestartState>& Restart(const std::string& path) {
    const auto placed = Restarts_.try_emplace(path);
    std::optional<TRestartState>& answer = placed.first->second;
    if (placed.second) {
      Attempt(Run_, "ReadRestartFile", [&] { answer = ReadRestartFile(path, {}, Counts_); });
      if (answer) {
        if (Counts_.NN < 0 || Counts_.NSOP < 0 || Counts_.NSOU < 0 || Counts_.NPBC < 0 ||
            Counts_.NUBC < 0)
          Broken("a restart file is refused for a negative count", Run_.Input);
        CheckRestart(*answer, Counts_, Run_);
      }
    }
    return answer;
  }

  // The run's time steps from Start; none without a readable input file.
  const std::optional<TRunTiming>& Timing(double start) {
    const auto placed = Timings_.try_emplace(std::bit_cast<uint64_t>(start));
    TAnswer<TRunTiming>& answer = placed.first->second;
    if (placed.second && Control_ != nullptr)
      answer.Value = CheckTiming(*Control_, start, Run_, answer.LimitReached);
    if (!answer.Value && answer.LimitReached && InRunHistory_) throw ELimitReached{};
    return answer.Value;
  }

  // The blocks of the boundary file at Path on the time steps from Start.
  const std::optional<std::vector<TBoundaryBlock>>& Blocks(const std::string& path, double start) {
    const std::optional<TRunTiming>& timing = Timing(start);
    const auto placed = Blocks_.try_emplace({path, std::bit_cast<uint64_t>(start)});
    TAnswer<std::vector<TBoundaryBlock>>& answer = placed.first->second;
    if (placed.second) {
      const TScheduleSteps stepsOf = [&](std::string_view name) {
        return timing ? timing->StepsOf(name) : FallbackStepsOf(name);
      };
      answer.Value = CheckBoundaryFile(path, stepsOf, Rules_, Run_, answer.LimitReached);
    }
    if (!answer.Value && answer.LimitReached && InRunHistory_) throw ELimitReached{};
    return answer.Value;
  }

  // From now on, an answer refused for the harness's limit ends with ELimitReached.
  void EnterRunHistory() { InRunHistory_ = true; }

 private:
  const TRun& Run_;
  const TRunControl* Control_;
  const TDatasetCounts& Counts_;
  const TBoundaryFileRules& Rules_;
  std::map<std::string, std::optional<double>> StartingTimes_;
  std::map<std::string, std::optional<TRestartState>> Restarts_;
  std::map<uint64_t, TAnswer<TRunTiming>> Timings_;
  std::map<std::pair<std::string, uint64_t>, TAnswer<std::vector<TBoundaryBlock>>> Blocks_;
  bool InRunHistory_ = false;
};

// As a reader opens a file, without taking its buffer: a regular file that can be opened, or
// a name that cannot be looked at and is then left to the open.
bool Openable(const std::string& path) {
  std::error_code error;
  const fs::file_type type = fs::status(path, error).type();
  if (!error && type != fs::file_type::regular) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// What ReadRunHistory should give, put together from the readers' answers one at a time, in the
// order a run reads its files.
TRunHistory PlainRunHistory(const TFileList& list, const TRunControl& control, TReads& reads) {
  const TFileListEntry* inp = list.Find("INP");
  std::error_code error;
  if (inp == nullptr || !fs::equivalent(list.PathOf(*inp), InputName, error)) throw ERefused{};
  TRunHistory history;
  for (const TFileListEntry* entry : list.BoundaryFiles()) {
    history.BoundaryFiles.push_back(list.PathOf(*entry));
    if (!Openable(history.BoundaryFiles.back())) throw ERefused{};
  }
  const bool restart = control.Start == TRunStart::Warm;
  if (history.BoundaryFiles.empty() && !restart) return history;
  const TFileListEntry* ics = list.Find("ICS");
  if (ics == nullptr || !Openable(list.PathOf(*ics))) throw ERefused{};
  double start = 0.0;
  int32_t restartStep = 0;
  if (restart) {
    // Older layouts' restart files do not hold the boundary conditions' state.
    if (control.Layout != TLayout::Version22) throw ERefused{};
    history.Restart = reads.Restart(list.PathOf(*ics));
    if (!history.Restart) throw ERefused{};
    start = history.Restart->TSTART;
    restartStep = history.Restart->IT;
  } else {
    const std::optional<double>& startingTime = reads.StartingTime(list.PathOf(*ics));
    if (!startingTime) throw ERefused{};
    start = *startingTime;
  }
  if (history.BoundaryFiles.empty()) return history;
  if (!reads.Timing(start)) throw ERefused{};
  for (const std::string& path : history.BoundaryFiles) {
    const std::optional<std::vector<TBoundaryBlock>>& blocks = reads.Blocks(path, start);
    if (!blocks) throw ERefused{};
    for (const TBoundaryBlock& block : *blocks) {
      const bool restartStepBlock = restart && block.Step == restartStep;
      if ((restart && block.Step < restartStep) || (restartStepBlock && !control.SteadyFlow))
        continue;
      history.Blocks.push_back(block);
      if (restartStepBlock) history.Blocks.back().Pressures.clear();
    }
  }
  std::stable_sort(
      history.Blocks.begin(), history.Blocks.end(),
      [](const TBoundaryBlock& a, const TBoundaryBlock& b) { return a.Step < b.Step; });
  return history;
}

bool SameBlocks(const std::vector<TBoundaryBlock>& a, const std::vector<TBoundaryBlock>& b) {
  const auto samePressure = [](const TPressureChange& p, const TPressureChange& q) {
    return p.Node == q.Node && p.PBC == q.PBC && p.UBC == q.UBC;
  };
  const auto sameConcentration = [](const TConcentrationChange& p, const TConcentrationChange& q) {
    return p.Node == q.Node && p.UBC == q.UBC;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const auto& x, const auto& y) {
    return x.Step == y.Step && x.Label == y.Label &&
           std::equal(x.Pressures.begin(), x.Pressures.end(), y.Pressures.begin(),
                      y.Pressures.end(), samePressure) &&
           std::equal(x.Concentrations.begin(), x.Concentrations.end(), y.Concentrations.begin(),
                      y.Concentrations.end(), sameConcentration);
  });
}

bool SameRestart(const std::optional<TRestartState>& a, const std::optional<TRestartState>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->TSEC == b->TSEC && a->DELTP == b->DELTP && a->DELTU == b->DELTU && a->IT == b->IT &&
         a->TSTART == b->TSTART && a->PBC == b->PBC && a->PressureStates == b->PressureStates &&
         a->UBC == b->UBC && a->ConcentrationStates == b->ConcentrationStates;
}

void CheckRunHistory(const std::optional<TFileList>& list, const TRunControl& control,
                     const TBoundaryFileRules& rules, TReads& reads, const TRun& run) {
  std::optional<TRunHistory> plain;
  reads.EnterRunHistory();
  try {
    if (list) plain = PlainRunHistory(*list, control, reads);
  } catch (const ERefused&) {
  } catch (const ELimitReached&) {
    return;
  }

  std::optional<TRunHistory> history;
  Attempt(run, "ReadRunHistory",
          [&] { history = ReadRunHistory(InputName, run.ListName, control, rules); });
  if (history.has_value() != plain.has_value())
    Broken(history ? "ReadRunHistory refuses what the readers refuse one by one"
                   : "ReadRunHistory reads a run that the readers read one by one",
           run.Input);
  if (!history) return;
  if (history->Restart.has_value() != (control.Start == TRunStart::Warm))
    Broken("a run's history holds a restart state for a WARM run only", run.Input);
  for (std::size_t k = 0; k < history->Blocks.size(); ++k) {
    const int32_t step = history->Blocks[k].Step;
    if (k > 0 && step < history->Blocks[k - 1].Step)
      Broken("a run's blocks come by step", run.Input);
    if (history->Restart && step <= history->Restart->IT &&
        (step < history->Restart->IT || !control.SteadyFlow ||
         !history->Blocks[k].Pressures.empty()))
      Broken("a restart leaves out the blocks before its step, and those of its step but their "
             "concentrations with steady flow",
             run.Input, std::to_string(step));
  }
  if (history->BoundaryFiles != plain->BoundaryFiles ||
      !SameRestart(history->Restart, plain->Restart) || !SameBlocks(history->Blocks, plain->Blocks))
    Broken("ReadRunHistory gives what the readers give one by one", run.Input,
           std::to_string(history->Blocks.size()) + " blocks, one by one " +
               std::to_string(plain->Blocks.size()));
}

void CheckRun(const TRun& run) {
  std::optional<TFileList> list;
  Attempt(run, "ReadFileList", [&] { list = ReadFileList(run.ListName); });
  if (list) {
    CheckFileList(*list, run.File(run.ListName), run);
    CheckListedRun(*list, run);
  }

  std::optional<TRunControl> control;
  Attempt(run, "ReadRunControl", [&] { control = ReadRunControl(InputName); });
  if (control) CheckRunControl(*control, run);
  CheckFindFileList(run, list, control ? control->ModelName : std::string());

  TRunControl capped = control.value_or(TRunControl{});
  capped.Counts.NPBC = std::min(capped.Counts.NPBC, MaxStoredCount);
  capped.Counts.NUBC = std::min(capped.Counts.NUBC, MaxStoredCount);
  const TBoundaryFileRules rules = RulesFor(run);
  TReads reads(run, control ? &capped : nullptr, capped.Counts, rules);

  const std::optional<double>& startingTime = reads.StartingTime(IcsName);
  const std::optional<TRestartState>& restart = reads.Restart(IcsName);
  double start = startingTime.value_or(restart ? restart->TSTART : 0.0);
  if (capped.Start == TRunStart::Warm && restart) start = restart->TSTART;
  for (const char* name : BoundaryNames) reads.Blocks(name, start);

  if (control) CheckRunHistory(list, capped, rules, reads, run);
}

// ---- The scratch folder ----

// A name that leaves the folder ("..", or a quoted name that starts with "/") would read
// whatever the machine holds there.
bool LeavesFolder(std::string_view input) {
  return input.find("..") != std::string_view::npos || input.find("'/") != std::string_view::npos ||
         input.find("\"/") != std::string_view::npos;
}

void Check(std::string_view input) {
  if (input.size() < 3 || LeavesFolder(input)) return;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(input[i]); };
  TRun run;
  run.Input = input;
  run.ListName = ListNames[byte(0) >> 7];
  run.CopyList = (byte(0) & 0x40) != 0;
  TBoundaryFileRules& fallback = run.FallbackRules;
  fallback.NN = byte(0) & 0x3f;
  fallback.InPressureList.assign(static_cast<std::size_t>(fallback.NN) + 1, false);
  fallback.InConcentrationList.assign(static_cast<std::size_t>(fallback.NN) + 1, false);
  for (int32_t node = 1; node <= fallback.NN; ++node) {
    const int bit = (node - 1) % 8;
    fallback.InPressureList[static_cast<std::size_t>(node)] = ((byte(1) >> bit) & 1) != 0;
    fallback.InConcentrationList[static_cast<std::size_t>(node)] = ((byte(2) >> bit) & 1) != 0;
  }

  const std::string names[] = {InputName, run.ListName, IcsName, BoundaryNames[0],
                               BoundaryNames[1]};
  std::string_view rest = input.substr(3);
  for (const std::string& name : names) {
    TFile file{name, false, {}};
    if (rest.data() != nullptr) {
      const std::size_t end = rest.find(Separator);
      file.Written = true;
      if (end == std::string_view::npos) {
        file.Content = rest;
        rest = std::string_view();
      } else {
        // The line end before the separator is the file's own.
        file.Content = rest.substr(0, end + 1);
        rest = rest.substr(end + Separator.size());
      }
    }
    run.Files.push_back(file);
  }
  const TFile list = run.File(run.ListName);
  run.Files.push_back({CopyListName, run.CopyList && list.Written, list.Content});

  static const TWorkFolder folder("zelvane-run-files-fuzz");
  folder.Enter();
  for (const TFile& file : run.Files)
    if (file.Written) WriteFile(file.Name, file.Content);
  CheckRun(run);
  folder.Leave();
}

}  // namespace
}  // namespace zelvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zelvane::fuzz::Check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
