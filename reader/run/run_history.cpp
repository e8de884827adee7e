#include "run/run_history.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "run/file_list.h"
#include "run/run_timing.h"
#include "text/file_names.h"
#include "text/input_error.h"
#include "text/line_file.h"
#include "text/value_cursor.h"

namespace zelvane::reader {
namespace {

namespace fs = std::filesystem;

std::string NameOf(const std::string& Path) { return FileNameOf(SystemPathOf(Path).filename()); }

bool EqualIgnoringCase(std::string_view A, std::string_view B) {
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

[[noreturn]] void Fail(const std::string& Message) {
  throw EInputError(codes::BadValue, Message);
}

// "HALVO.FIL, line 3: "
std::string At(const TFileList& List, const TFileListEntry& Entry) {
  return NameOf(List.Path) + ", line " + std::to_string(Entry.Line) + ": ";
}

const TFileListEntry& Required(const TFileList& List, std::string_view Type,
                               std::string_view What) {
  const TFileListEntry* entry = List.Find(Type);
  if (entry == nullptr)
    Fail(NameOf(List.Path) + " names no " + std::string(What) + " (no " + std::string(Type) +
         " line)");
  return *entry;
}

// A file the list names and the run needs must be there: said at the list's line that names it.
std::string OpenablePath(const TFileList& List, const TFileListEntry& Entry,
                         std::string_view What) {
  const std::string path = List.PathOf(Entry);
  const TLineFile file(path);
  if (!file.IsOpen())
    Fail(At(List, Entry) + "the " + std::string(What) + " '" + Entry.Name +
         "' cannot be opened (" + file.FailureReason() + ")");
  return path;
}

void RequireNamesInput(const TFileList& List, const std::string& InputFile) {
  const TFileListEntry& inp = Required(List, "INP", "input file");
  if (!SameFile(List.PathOf(inp), InputFile))
    Fail(At(List, inp) + "the file list is for the input file '" + inp.Name + "', not for " +
         NameOf(InputFile));
}

std::string LayoutName(TLayout Layout) {
  return Layout == TLayout::Version20 ? "2.0" : Layout == TLayout::Version21 ? "2.1" : "2.2";
}

// The list the model itself reads: named after the model, in any letter case.
bool IsModelsList(const std::string& Path, const std::string& ModelName) {
  return !ModelName.empty() && EqualIgnoringCase(NameOf(Path), ModelName + ".fil");
}

// Whether the list at Path, which cannot be read as a whole, has an INP line before its first
// blank line that plainly names another input file: then it is another run's list, and its
// fault is not this run's business.
bool NamesAnotherInput(const std::string& Path, const std::string& InputFile) {
  TLineFile file(Path);
  std::string_view line;
  while (file.IsOpen() && file.NextLine(line)) {
    if (line.find_first_not_of(' ') == std::string_view::npos) return false;
    TValueCursor cursor(line);
    const TValue type = cursor.Next();
    if (!type.IsText() || Unquote(type) != "INP") continue;
    cursor.Next();
    const TValue name = cursor.Next();
    if (!name.IsText()) return false;
    const TFileListEntry entry{"INP", 0, Unquote(name), 0};
    return !SameFile(TFileList{Path, {}}.PathOf(entry), InputFile);
  }
  return false;
}

}  // namespace

std::optional<std::string> FindFileList(const std::string& InputFile,
                                        const std::string& ModelName) {
  const fs::path folder = fs::absolute(SystemPathOf(InputFile)).parent_path();
  std::vector<std::string> naming;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError) || !IsFileListName(FileNameOf(entry.path().filename())))
      continue;
    TFileList list;
    try {
      list = ReadFileList(FileNameOf(entry.path()));
    } catch (const EInputError& error) {
      // The model's own list must be sound; another one only when it may be this run's.
      if (IsModelsList(FileNameOf(entry.path()), ModelName)) throw;
      if (NamesAnotherInput(FileNameOf(entry.path()), InputFile)) continue;
      Fail(std::string(error.what()) + " (a file list beside " + NameOf(InputFile) +
           ": mend it, or name the run's own list with --file-list)");
    }
    const TFileListEntry* inp = list.Find("INP");
    if (inp != nullptr && SameFile(list.PathOf(*inp), InputFile))
      naming.push_back(FileNameOf(entry.path()));
  }
  if (naming.empty()) return std::nullopt;
  std::sort(naming.begin(), naming.end());
  for (const std::string& path : naming)
    if (IsModelsList(path, ModelName)) return path;
  if (naming.size() == 1) return naming.front();
  std::string names;
  for (const std::string& path : naming) names += (names.empty() ? "" : ", ") + NameOf(path);
  Fail("Several file lists name " + NameOf(InputFile) + " (" + names + ") and none is " +
       (ModelName.empty() ? std::string("named after the model")
                          : "named after the model (" + ModelName + ".FIL)") +
       ": say which one to use with --file-list");
}

std::vector<std::string> BoundaryFilesBeside(const std::string& InputFile) {
  constexpr std::string_view Extension = ".bcs";
  const fs::path folder = fs::absolute(SystemPathOf(InputFile)).parent_path();
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    const std::string name = FileNameOf(entry.path().filename());
    if (name.size() > Extension.size() &&
        std::equal(Extension.begin(), Extension.end(), name.end() - Extension.size(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TListedRun ListedRunOf(const std::string& FileList) {
  const TFileList list = ReadFileList(FileList);
  TListedRun run;
  run.InputFile = list.PathOf(Required(list, "INP", "input file"));
  if (const TFileListEntry* nod = list.Find("NOD")) run.NodeFile = list.PathOf(*nod);
  if (const TFileListEntry* ics = list.Find("ICS")) run.InitialConditionsFile = list.PathOf(*ics);
  for (const TFileListEntry* bcs : list.BoundaryFiles()) run.BoundaryFiles.push_back(list.PathOf(*bcs));
  return run;
}

TRunHistory ReadRunHistory(const std::string& InputFile, const std::string& FileList,
                           const TRunControl& Control, const TBoundaryFileRules& Rules) {
  const TFileList list = ReadFileList(FileList);
  RequireNamesInput(list, InputFile);

  TRunHistory history;
  const std::vector<const TFileListEntry*> boundaryEntries = list.BoundaryFiles();
  for (const TFileListEntry* entry : boundaryEntries)
    history.BoundaryFiles.push_back(OpenablePath(list, *entry, "time-dependent boundary file"));
  const bool restart = Control.Start == TRunStart::Warm;
  if (boundaryEntries.empty() && !restart) return history;

  // The model takes @INSERT names in these files relative to its working folder: the input
  // file's during a check.
  const std::string insertFolder = FolderOfName(InputFile);
  const TFileListEntry& ics = Required(list, "ICS", "initial-conditions file");
  const std::string icsPath = OpenablePath(list, ics, "initial-conditions file");
  double startTime = 0.0;
  int32_t firstStep = 0;
  if (restart) {
    if (Control.Layout != TLayout::Version22)
      Fail(NameOf(InputFile) + " starts its run from a restart file (WARM in Dataset 4), and " +
           "restart files of the " + LayoutName(Control.Layout) + " layout do not say which " +
           "specified nodes were active or what values they held: this run cannot be checked " +
           "against the values in force");
    history.Restart = ReadRestartFile(icsPath, insertFolder, Control.Counts);
    startTime = history.Restart->TSTART;
    firstStep = history.Restart->IT;
  } else {
    startTime = ReadStartingTime(icsPath, insertFolder);
  }
  if (boundaryEntries.empty()) return history;

  const TRunTiming timing(Control, startTime);
  if (!restart) history.StepTimes = timing.StepTimes();
  // The model applies, step by step, each file's block in the list's order: a stable sort by
  // step keeps the files' order at one step.
  for (const std::string& path : history.BoundaryFiles) {
    // A schedule is worked out only for a file that follows it: say which one.
    const TScheduleSteps stepsOf = [&timing, &path](std::string_view Name) {
      try {
        return timing.StepsOf(Name);
      } catch (const EInputError& error) {
        throw EInputError(error.Code(), std::string(error.what()) + " (the schedule of " +
                                            NameOf(path) + ")");
      }
    };
    std::vector<TBoundaryBlock> blocks = ReadBoundaryFile(path, insertFolder, stepsOf, Rules);
    for (TBoundaryBlock& block : blocks) {
      if (restart && block.Step < firstStep) continue;
      if (restart && block.Step == firstStep) {
        // A steady-flow restart repeats its steady pass at the restart step, and that pass
        // takes the step's concentration entries, never its pressure entries.
        if (!Control.SteadyFlow) continue;
        block.Pressures.clear();
      }
      history.Blocks.push_back(std::move(block));
    }
  }
  std::stable_sort(history.Blocks.begin(), history.Blocks.end(),
                   [](const TBoundaryBlock& a, const TBoundaryBlock& b) { return a.Step < b.Step; });
  return history;
}

}  // namespace zelvane::reader
