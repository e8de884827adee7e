/*
 * Checks which paths open for reading, which message a refused open carries, and how an opened
 * file is read. Windows and POSIX have their own tests of the refusals, since pipes, locks and
 * permissions need different system calls, but the causes tested on both must give the same texts.
 * Most checks go through OpenFailure, which turns the outcome of the constructor into a string.
 * The last test is built on both platforms and reads through the object itself.
 */
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "text/file_names.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <fstream>

#include "check_errors.h"
#include "node_file/platform/read_only_file.h"
#include "test_files.h"

namespace zelvane {
namespace {

// The text "opened" stands for success. An exception other than ECheckFailure leaves the function
// and fails the test. The reader is destroyed at the end of the try block, before "opened" is
// returned.
std::string OpenFailure(const std::string& path) {
  try {
    TReadOnlyFile file(path);
  } catch (const ECheckFailure& e) {
    return e.what();
  }
  return "opened";
}

#ifdef _WIN32

TEST(ReadOnlyFile, OpenFailuresCarryTheInputOutputTexts) {
  testing::TTempDir dir;
  const std::string plain = dir.Write("plain.nod", "x\n");
  const std::wstring pipeName = L"\\\\.\\pipe\\zelvane-read-only-file-test";
  // The pipe must exist while its name is tried below; without an instance the open would fail for
  // a missing name, not for being a pipe.
  const HANDLE pipe = ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE,
                                         1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);

  EXPECT_EQ(OpenFailure((dir.Path() / "missing.nod").string()), "File not found");
  EXPECT_EQ(OpenFailure(dir.Path().string()), "File access denied");
  EXPECT_EQ(OpenFailure(plain + "\\below"), "Invalid filename");
  // A pipe or a device would give garbage or never end.
  EXPECT_EQ(OpenFailure(reader::Utf8Of(pipeName)), "File access denied");
  EXPECT_EQ(OpenFailure("NUL"), "File access denied");
  EXPECT_EQ(OpenFailure(plain), "opened");
  ::CloseHandle(pipe);
}

TEST(ReadOnlyFile, RefusedWhileAnotherOpenHoldsItForWriting) {
  testing::TTempDir dir;
  const std::string path = dir.Write("busy.nod", "x\n");
  const std::wstring wide = reader::WideFileName(path);
  // The writer shares both reading and writing, so its own open does not bar a reader. The refusal
  // must come from the reader not sharing the file with writers; 32 is the system's
  // ERROR_SHARING_VIOLATION.
  const HANDLE writer = ::CreateFileW(wide.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenFailure(path), "I/O error 32");
  ::CloseHandle(writer);
  // Readers do not lock each other out, and the writer has gone.
  const HANDLE reader = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenFailure(path), "opened");
  // While it reads, no program can open the file for writing.
  {
    TReadOnlyFile file(path);
    const HANDLE late = ::CreateFileW(wide.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(late, INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    if (late != INVALID_HANDLE_VALUE) ::CloseHandle(late);
  }
  ::CloseHandle(reader);
}

// The first literal is split after \xBD because the "e" that follows is a hexadecimal digit and
// would be taken into the escape.
TEST(ReadOnlyFile, NamesInAnyScriptOpen) {
  testing::TTempDir dir;
  // "Želva, 龜 and Χελώνα.nod" in UTF-8: no ANSI code page holds all three scripts.
  const std::string name = "\xC5\xBD" "elva, \xE9\xBE\x9C and \xCE\xA7\xCE\xB5\xCE\xBB\xCF\x8E"
                           "\xCE\xBD\xCE\xB1.nod";
  const std::string path = reader::FileNameOf(dir.Path()) + "\\" + name;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes it
  // before the reader opens the file. Binary mode keeps "\n" one byte long, hence the size of 7.
  std::ofstream(reader::SystemPathOf(path), std::ios::binary) << "turtle\n";
  TReadOnlyFile file(path);
  EXPECT_EQ(file.SizeAtOpen(), 7u);
}

#else

TEST(ReadOnlyFile, OpenFailuresCarryTheInputOutputTexts) {
  testing::TTempDir dir;
  const std::string fifo = (dir.Path() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string plain = dir.Write("plain.nod", "x\n");

  EXPECT_EQ(OpenFailure((dir.Path() / "missing.nod").string()), "File not found");
  EXPECT_EQ(OpenFailure(dir.Path().string()), "File access denied");
  // A regular file used as a directory has a text of its own, apart from that of a missing file.
  EXPECT_EQ(OpenFailure(plain + "/below"), "Invalid filename");
  EXPECT_EQ(OpenFailure((dir.Path() / std::string(5000, 'n')).string()), "Invalid filename");
  // A pipe would block the open or never end; it is refused without waiting for a writer.
  EXPECT_EQ(OpenFailure(fifo), "File access denied");
  EXPECT_EQ(OpenFailure(plain), "opened");
}

TEST(ReadOnlyFile, RefusedWhileAnotherOpenHoldsItForWriting) {
  testing::TTempDir dir;
  const std::string path = dir.Write("busy.nod", "x\n");
  {
    // POSIX itself lets a file be read while another open writes to it, so this refusal is the
    // reader's own doing. It carries the same number as on Windows.
    std::ofstream writer(path, std::ios::app);
    ASSERT_TRUE(writer.is_open());
    EXPECT_EQ(OpenFailure(path), "I/O error 32");
  }
  // Readers do not lock each other out, and the writer has gone.
  const int reader = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(OpenFailure(path), "opened");
  ::close(reader);
}

TEST(ReadOnlyFile, UnreadableFileIsAccessDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root, which reads files of any mode";
  testing::TTempDir dir;
  const std::string path = dir.Write("locked.nod", "x\n");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  EXPECT_EQ(OpenFailure(path), "File access denied");
}

#endif

TEST(ReadOnlyFile, ReadsTheWholeFileAndKnowsItsSize) {
  testing::TTempDir dir;
  const std::string path = dir.Write("data.nod", "hello\nworld\n");
  TReadOnlyFile file(path);
  EXPECT_EQ(file.SizeAtOpen(), 12u);
  // Smaller than the 12 bytes of the file, so the loop has to join at least two reads before Read
  // returns 0 at the end.
  char buffer[8];
  std::string all;
  for (std::size_t n; (n = file.Read(buffer, sizeof buffer)) != 0;) all.append(buffer, n);
  EXPECT_EQ(all, "hello\nworld\n");
  // Reads at an offset leave the position of Read alone.
  char middle[5];
  EXPECT_EQ(file.ReadAt(3, middle, 5), 5u);
  EXPECT_EQ(std::string(middle, 5), "lo\nwo");
  // Two bytes, "d\n", are left from offset 10, so asking for 5 gives a short count and no failure.
  EXPECT_EQ(file.ReadAt(10, middle, 5), 2u);
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
}

}  // namespace
}  // namespace zelvane
