// Folder and bare-name rules for file paths, for both path styles.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

// Windows: folders end at "\" or ":", drives as "C:\". Posix: folders end at "/".
enum class TPathStyle { Posix, Windows };

TPathStyle NativePathStyle();

// The folder of Path: C:\runs\model.inp gives C:\runs, C:\model.inp gives C:\ (the root
// keeps its separator), /runs/model.inp gives /runs, /model.inp gives /, model.inp nothing.
std::string_view FolderOf(std::string_view Path, TPathStyle Style);

// The text after the last separator: model.inp.
std::string_view BareNameOf(std::string_view Path, TPathStyle Style);

// The node file proposed for an input file: its extension (from the last "." of the bare
// name) replaced by ".nod", or ".nod" appended when the bare name has no ".".
std::string NodeFileNameFor(std::string_view InputPath, TPathStyle Style);

// Of the names a folder holds, the one that stands for Name: Name itself, else the only one
// that differs from it in the letter case of A to Z alone; none when there is neither, or
// when several do and nothing says which.
std::optional<std::string> NameInAnyCase(std::string_view Name,
                                         const std::vector<std::string>& FolderNames);

}  // namespace zelvane
