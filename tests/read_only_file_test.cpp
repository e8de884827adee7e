/*
 * Checks TReadOnlyFile against real files in the file system: the text of the failure when an open
 * is refused, and the size and bytes when it succeeds. The refusal tests go through OpenFailure,
 * which turns both results into a string, so one comparison covers either. Each test makes its
 * files in a TTempDir of its own and so depends on no other test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "check_errors.h"
#include "read_only_file.h"
#include "test_files.h"

namespace zelvane {
namespace {

std::string OpenFailure(const std::string& path) {
  try {
    TReadOnlyFile file(path);
  } catch (const ECheckFailure& e) {
    return e.what();
  }
  return "opened";
}

TEST(ReadOnlyFile, OpenFailuresCarryTheInputOutputTexts) {
  testing::TTempDir dir;
  const std::string fifo = (dir.Path() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string plain = dir.Write("plain.nod", "x\n");

  EXPECT_EQ(OpenFailure((dir.Path() / "missing.nod").string()), "File not found");
  EXPECT_EQ(OpenFailure(dir.Path().string()), "File access denied");
  // The path runs through a regular file as if it were a directory, which the system reports
  // differently from a missing name.
  EXPECT_EQ(OpenFailure(plain + "/below"), "Invalid filename");
  // 5000 characters exceed both the 255 bytes Linux allows a name and the 4096 it allows a path.
  EXPECT_EQ(OpenFailure((dir.Path() / std::string(5000, 'n')).string()), "Invalid filename");
  // A pipe would block the open or never end; it is refused without waiting for a writer.
  EXPECT_EQ(OpenFailure(fifo), "File access denied");
  EXPECT_EQ(OpenFailure(plain), "opened");
}

TEST(ReadOnlyFile, RefusedWhileAnotherOpenHoldsItForWriting) {
  testing::TTempDir dir;
  const std::string path = dir.Write("busy.nod", "x\n");
  {
    // The inner block closes writer at its end, before the opens that must succeed.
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

TEST(ReadOnlyFile, ReadsTheWholeFileAndKnowsItsSize) {
  testing::TTempDir dir;
  const std::string path = dir.Write("data.nod", "hello\nworld\n");
  TReadOnlyFile file(path);
  EXPECT_EQ(file.SizeAtOpen(), 12u);
  // Smaller than the 12 bytes of the file, so the loop needs several reads before the 0 that ends
  // it.
  char buffer[8];
  std::string all;
  for (std::size_t n; (n = file.Read(buffer, sizeof buffer)) != 0;) all.append(buffer, n);
  EXPECT_EQ(all, "hello\nworld\n");
}

}  // namespace
}  // namespace zelvane
