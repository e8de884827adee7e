#include "run/run_history.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

#include "run/file_list.h"
#include "run/run_timing.h"
#include "text/file_names.h"
#include "text/input_error.h"
#include "text/line_file.h"
#include "text/record_source.h"
#include "text/value_cursor.h"

namespace zelvane::reader {
namespace {

namespace fs = std::filesystem;

std::string NameOf(const std::string& Path) { return FileNameOf(SystemPathOf(Path).filename()); }

bool EqualIgnoringCase(std::string_view A, std::string_view B) {
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           return std::tolower(static_cast<unsigned char>(X)) ==
                  std::tolower(static_cast<unsigned char>(Y));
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
// Opened here once and read from what this gives, its @INSERT names taken relative to
// InsertFolder.
TRecordSource OpenedFile(const TFileList& List, const TFileListEntry& Entry, std::string_view What,
                         const std::string& InsertFolder) {
  auto file = std::make_unique<TLineFile>(List.PathOf(Entry));
  if (!file->IsOpen())
    Fail(At(List, Entry) + "the " + std::string(What) + " '" + Entry.Name +
         "' cannot be opened (" + file->FailureReason() + ")");
  TRecordSource source;
  source.Open(std::move(file), InsertFolder);
  return source;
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
  const std::optional<TFileList> list = FindFileListOf(InputFile, ModelName);
  if (!list) return std::nullopt;
  return list->Path;
}

std::optional<TFileList> FindFileListOf(const std::string& InputFile, const std::string& ModelName,
                                        const TFileList* Known) {
  const fs::path folder = fs::absolute(SystemPathOf(InputFile)).parent_path();
  std::vector<TFileList> naming;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError) || !IsFileListName(FileNameOf(entry.path().filename())))
      continue;
    const std::string path = FileNameOf(entry.path());
    TFileList list;
    if (Known != nullptr && SameFile(path, Known->Path)) {
      list = *Known;
      list.Path = path;
    } else {
      try {
        list = ReadFileList(path);
      } catch (const EInputError& error) {
        // The model's own list must be sound; another one only when it may be this run's.
        if (IsModelsList(path, ModelName)) throw;
        if (NamesAnotherInput(path, InputFile)) continue;
        Fail(std::string(error.what()) + " (a file list beside " + NameOf(InputFile) +
             ": mend it, or name the run's own list with --file-list)");
      }
    }
    const TFileListEntry* inp = list.Find("INP");
    if (inp != nullptr && SameFile(list.PathOf(*inp), InputFile)) naming.push_back(std::move(list));
  }
  if (naming.empty()) return std::nullopt;
  std::sort(naming.begin(), naming.end(),
            [](const TFileList& a, const TFileList& b) { return a.Path < b.Path; });
  for (TFileList& list : naming)
    if (IsModelsList(list.Path, ModelName)) return std::move(list);
  if (naming.size() == 1) return std::move(naming.front());
  std::string names;
  for (const TFileList& list : naming) names += (names.empty() ? "" : ", ") + NameOf(list.Path);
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
                   [](char A, char B) { return A == std::tolower(static_cast<unsigned char>(B)); }))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TListedRun ListedRunOf(const std::string& FileList) { return ListedRunOf(ReadFileList(FileList)); }

TListedRun ListedRunOf(const TFileList& list) {
  TListedRun run;
  run.InputFile = list.PathOf(Required(list, "INP", "input file"));
  if (const TFileListEntry* nod = list.Find("NOD")) run.NodeFile = list.PathOf(*nod);
  if (const TFileListEntry* ics = list.Find("ICS")) run.InitialConditionsFile = list.PathOf(*ics);
  for (const TFileListEntry* bcs : list.BoundaryFiles()) run.BoundaryFiles.push_back(list.PathOf(*bcs));
  return run;
}

TRunHistory ReadRunHistory(const std::string& InputFile, const std::string& FileList,
                           const TRunControl& Control, const TBoundaryFileRules& Rules) {
  return ReadRunHistory(InputFile, ReadFileList(FileList), Control, Rules);
}

TRunHistory ReadRunHistory(const std::string& InputFile, const TFileList& list,
                           const TRunControl& Control, const TBoundaryFileRules& Rules) {
  RequireNamesInput(list, InputFile);

  // The model takes @INSERT names in the run's files relative to its working folder: the input
  // file's during a check.
  const std::string insertFolder = FolderOfName(InputFile);
  TRunHistory history;
  const std::vector<const TFileListEntry*> boundaryEntries = list.BoundaryFiles();
  std::vector<TRecordSource> boundarySources;
  for (const TFileListEntry* entry : boundaryEntries) {
    history.BoundaryFiles.push_back(list.PathOf(*entry));
    boundarySources.push_back(
        OpenedFile(list, *entry, "time-dependent boundary file", insertFolder));
  }
  const bool restart = Control.Start == TRunStart::Warm;
  if (boundaryEntries.empty() && !restart) return history;

  const TFileListEntry& ics = Required(list, "ICS", "initial-conditions file");
  TRecordSource icsSource = OpenedFile(list, ics, "initial-conditions file", insertFolder);
  double startTime = 0.0;
  int32_t firstStep = 0;
  if (restart) {
    if (Control.Layout != TLayout::Version22)
      Fail(NameOf(InputFile) + " starts its run from a restart file (WARM in Dataset 4), and " +
           "restart files of the " + LayoutName(Control.Layout) + " layout do not say which " +
           "specified nodes were active or what values they held: this run cannot be checked " +
           "against the values in force");
    history.Restart = ReadRestartFile(icsSource, Control.Counts);
    startTime = history.Restart->TSTART;
    firstStep = history.Restart->IT;
  } else {
    startTime = ReadStartingTime(icsSource);
  }
  icsSource = TRecordSource();
  if (boundaryEntries.empty()) return history;

  const TRunTiming timing(Control, startTime);
  if (!restart) history.StepTimes = timing.StepTimes();
  // The model applies, step by step, each file's block in the list's order: a stable sort by
  // step keeps the files' order at one step.
  for (std::size_t file = 0; file < history.BoundaryFiles.size(); ++file) {
    const std::string& path = history.BoundaryFiles[file];
    // A schedule is worked out only for a file that follows it: say which one.
    const TScheduleSteps stepsOf = [&timing, &path](std::string_view Name) {
      try {
        return timing.StepsOf(Name);
      } catch (const EInputError& error) {
        throw EInputError(error.Code(), std::string(error.what()) + " (the schedule of " +
                                            NameOf(path) + ")");
      }
    };
    std::vector<TBoundaryBlock> blocks = ReadBoundaryFile(boundarySources[file], stepsOf, Rules);
    boundarySources[file] = TRecordSource();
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
                   [](const TBoundaryBlock& A, const TBoundaryBlock& B) { return A.Step < B.Step; });
  return history;
}

}  // namespace zelvane::reader
