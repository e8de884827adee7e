// File names as the program carries them: 8-bit text, UTF-8 where the system's own names are
// wide (Windows). Everything that hands a name to the system goes through here, so that a
// name with any character opens the file it names.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace zelvane::reader {

// The name as the file system library takes it.
std::filesystem::path SystemPathOf(std::string_view FileName);
// The name of Path as the program carries it.
std::string FileNameOf(const std::filesystem::path& Path);

// Opens FileName for reading bytes, as fopen does; errno tells why not.
std::FILE* OpenForReading(const std::string& FileName);

// Name taken relative to Folder, unless it is absolute; Folder empty: Name as it stands. The
// run's files name each other relative to a folder of the run, never to the working directory
// of whatever program reads them.
std::string NameFrom(const std::string& Folder, const std::string& Name);

// The folder of Path, empty for a bare name.
std::string FolderOfName(const std::string& Path);

// Whether A and B are one file on disk, whatever their names: the same device and inode, or
// on Windows the same volume and file index. A name that does not exist is no file.
bool SameFile(const std::string& A, const std::string& B);

#ifdef _WIN32
// The wide name Windows takes. A name that is not valid UTF-8 is read in the system's ANSI
// code page, as a program built for 8-bit file names would pass it.
std::wstring WideFileName(std::string_view FileName);
// UTF-8 of a wide text (command-line arguments, names the system gives back).
std::string Utf8Of(std::wstring_view Text);
#endif

}  // namespace zelvane::reader
