// Records of an input file: line ends, comment and blank lines, buffer refills, @INSERT.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reader_input_sketch.h"
#include "test_files.h"
#include "text/input_error.h"
#include "text/record_source.h"

namespace zelvane::reader {
namespace {

using zelvane::testing::TTempDir;
using zelvane::testing::TWorkingDirectory;

// Reads until TryNextRecord answers false. Each view is copied into a string of its own, so the
// list does not depend on what the view points at once the next record is read.
std::vector<std::string> AllRecords(TRecordSource& source) {
  std::vector<std::string> records;
  std::string_view record;
  while (source.TryNextRecord(record)) records.emplace_back(record);
  return records;
}

// A reading that meets no error keeps these defaults, code 0 and an empty message, so a case that
// expects a failure then differs in both.
struct TFailure {
  int32_t Code = 0;
  std::string Message;
};

// Reads every record of FileName and returns how the reading failed.
TFailure FailureReading(const std::string& fileName) {
  TRecordSource source;
  source.SetDataset("14B");
  try {
    // Opening and reading share one try, so a main file that cannot be opened comes back the same
    // way as a failure met at a later record. The records themselves are dropped.
    source.Open(fileName, {});
    AllRecords(source);
  } catch (const EInputError& error) {
    return {error.Code(), error.what()};
  }
  return {};
}

TEST(ReaderRecordSource, SkipsCommentAndBlankLinesWhateverTheBufferSize) {
  TTempDir dir;
  // A byte order mark, CR LF and LF mixed, comment lines, blank lines, a "#" after blanks
  // (no comment), a line of a tab (no blank line) and a last line without its line end.
  const std::string text =
      "\xEF\xBB\xBF# comment\r\n"
      "first 1 2\r\n"
      "\r\n"
      "     \n"
      "  # not a comment\n"
      "\t\n"
      "#\n"
      "a long record that is longer than the small buffers, 0123456789 0123456789\r\n"
      "last";
  const std::string path = dir.Write("records.inp", text);
  // Of the nine lines five remain: the line of five blanks goes, the line of a tab stays, and no
  // record keeps its CR.
  const std::vector<std::string> expected = {
      "first 1 2", "  # not a comment", "\t",
      "a long record that is longer than the small buffers, 0123456789 0123456789", "last"};
  // Two bytes cannot hold the three-byte mark, and 64 cannot hold the long record of 74
  // characters, so marks, line ends and records all have to survive being split between refills.
  for (std::size_t bufferSize :
       {std::size_t{2}, std::size_t{7}, std::size_t{64}, TLineFile::DefaultBufferSize}) {
    TRecordSource source(bufferSize);
    source.Open(path, {});
    EXPECT_EQ(AllRecords(source), expected) << "buffer of " << bufferSize << " bytes";
  }
}

TEST(ReaderRecordSource, ErrorsNameFileLineAndDataset) {
  TTempDir dir;
  const std::string path = dir.Write("model.inp", "# 1\n\nfirst\n# 4\r\nsecond\r\n");
  TRecordSource source(16);
  source.Open(path, {});
  source.SetDataset("9");
  std::string_view record;
  ASSERT_TRUE(source.TryNextRecord(record));
  ASSERT_TRUE(source.TryNextRecord(record));
  EXPECT_EQ(record, "second");
  try {
    // Fail has to throw. If it came back, the next line would end the test as failed.
    source.Fail(codes::BadValue, ": test");
    FAIL() << "Fail returned";
  } catch (const EInputError& error) {
    EXPECT_EQ(error.Code(), codes::BadValue);
    EXPECT_STREQ(error.what(), "model.inp, line 5: Dataset 9: test");
  }
}

TEST(ReaderRecordSource, InsertedFilesStandInPlaceOfTheirLine) {
  TTempDir dir;
  TWorkingDirectory cwd(dir.Path());
  // The expected order follows the nesting: m1, then a1, i1, i2 and a2 from the first insert, m2,
  // then i1 and i2 again, m3. Inserting inner.inp twice is allowed because its first reading has
  // ended by then; only a file that is still open is refused.
  dir.Write("main.inp", "m1\n@INSERT 51 'part a.inp'\nm2\n@INSERT 52 inner.inp\nm3\n");
  dir.Write("part a.inp", "a1\n# comment in a\n@INSERT 53 \"inner.inp\" 'label'\na2\n");
  // The last line has no line end, yet i2 must not run together with the a2 that follows it in the
  // inserting file.
  dir.Write("inner.inp", "\r\ni1\r\ni2");
  dir.Write("empty.inp", "");
  TRecordSource source;
  source.Open("main.inp", {});
  EXPECT_EQ(AllRecords(source),
            (std::vector<std::string>{"m1", "a1", "i1", "i2", "a2", "m2", "i1", "i2", "m3"}));
}

// The model takes every @INSERT name relative to its working folder, also in an inserted file
// of another folder; the reader's own working directory plays no part, and an absolute name
// stands as it is.
TEST(ReaderRecordSource, InsertedFilesAreFoundInTheFolderGivenNotTheWorkingDirectory) {
  TTempDir run;
  TTempDir elsewhere;
  TWorkingDirectory cwd(elsewhere.Path());
  // Decoys under the same names in the working directory: a lookup that went there would find a
  // file and yield the wrong text, which the comparison of records shows.
  for (const char* name : {"part.inp", "inner.inp", "sub/part.inp"}) {
    std::filesystem::create_directories((elsewhere.Path() / name).parent_path());
    elsewhere.Write(name, "not this one\n");
  }
  std::filesystem::create_directory(run.Path() / "sub");
  const std::string absolute = run.Write("absolute.inp", "x1\n");
  const std::string main =
      run.Write("main.inp", "m1\n@INSERT 51 'sub/part.inp'\n@INSERT 52 '" + absolute + "'\n");
  run.Write("sub/part.inp", "p1\n@INSERT 53 'inner.inp'\n@INSERT 54 'sub/again.inp'\n");
  // A decoy for the other wrong lookup, relative to the folder of the inserting file: sub/part.inp
  // asks for 'inner.inp' and must get i1 from the run folder.
  run.Write("sub/inner.inp", "not this one either\n");
  run.Write("inner.inp", "i1\n");
  run.Write("sub/again.inp", "s1\n");
  TRecordSource source;
  source.Open(main, run.Path().string());
  EXPECT_EQ(AllRecords(source), (std::vector<std::string>{"m1", "p1", "i1", "s1", "x1"}));

  // A file that inserts itself by a name relative to the folder is still found out.
  const std::string self = run.Write("sub/self.inp", "r1\n@INSERT 52 'sub/self.inp'\n");
  TRecordSource again;
  again.SetDataset("14B");
  again.Open(self, run.Path().string());
  try {
    AllRecords(again);
    ADD_FAILURE() << "the file inserted itself";
  } catch (const EInputError& error) {
    EXPECT_EQ(error.Code(), codes::InsertNesting);
    EXPECT_STREQ(error.what(),
                 "self.inp, line 2: Dataset 14B: @INSERT file 'sub/self.inp' is still open: a "
                 "file may not insert itself or a file that inserts it");
  }
}

TEST(ReaderRecordSource, ListLinesComeAsTheyStandFromTheRecordsFile) {
  TTempDir dir;
  TWorkingDirectory cwd(dir.Path());
  dir.Write("main.inp", "@INSERT 1 'list.inp'\nafter\n");
  dir.Write("list.inp", "start 3\n# 1\n\n@INSERT 2 'x.inp'\n");
  TRecordSource source;
  source.Open("main.inp", {});
  std::string_view line;
  // The first record already comes from list.inp, and that makes it the file the list lines are
  // taken from.
  ASSERT_TRUE(source.TryNextRecord(line));
  EXPECT_EQ(line, "start 3");
  std::vector<std::string> lines;
  while (source.TryNextListLine(line)) lines.emplace_back(line);
  // List lines skip nothing and insert nothing: x.inp is never written, and its @INSERT line comes
  // back as text. They also stop at the end of list.inp instead of running on into main.inp, where
  // the next record is then found.
  EXPECT_EQ(lines, (std::vector<std::string>{"# 1", "", "@INSERT 2 'x.inp'"}));
  ASSERT_TRUE(source.TryNextRecord(line));
  EXPECT_EQ(line, "after");
}

TEST(ReaderRecordSource, InsertFailures) {
  TTempDir dir;
  TWorkingDirectory cwd(dir.Path());
  dir.Write("missing.inp", "r1\n@INSERT 52 'gone.inp'\n");
  dir.Write("self.inp", "r1\n\n@INSERT 52 'self.inp'\n");
  dir.Write("cycle-a.inp", "@INSERT 52 'cycle-b.inp'\n");
  dir.Write("cycle-b.inp", "b1\n@INSERT 53 './cycle-a.inp'\n");
  dir.Write("nameless.inp", "@INSERT 52\n");

  struct TCase {
    const char* File;
    int32_t Code;
    const char* Message;
  };
  // A failing @INSERT is reported with file, line and dataset; a main file that cannot be opened
  // has only its name, though the dataset was set before.
  const TCase cases[] = {
      {"missing.inp", codes::CannotOpen,
       "missing.inp, line 2: Dataset 14B: @INSERT file 'gone.inp' cannot be opened (No such "
       "file or directory)"},
      {"self.inp", codes::InsertNesting,
       "self.inp, line 3: Dataset 14B: @INSERT file 'self.inp' is still open: a file may not "
       "insert itself or a file that inserts it"},
      {"cycle-a.inp", codes::InsertNesting,
       "cycle-b.inp, line 2: Dataset 14B: @INSERT file './cycle-a.inp' is still open: a file "
       "may not insert itself or a file that inserts it"},
      {"nameless.inp", codes::BadValue,
       "nameless.inp, line 1: Dataset 14B: @INSERT is not followed by a unit number and a "
       "file name"},
      {"absent.inp", codes::CannotOpen,
       "absent.inp: the file cannot be opened (No such file or directory)"},
  };
  for (const auto& c : cases) {
    TFailure failure = FailureReading(c.File);
    EXPECT_EQ(failure.Code, c.Code) << c.File;
    EXPECT_EQ(failure.Message, c.Message) << c.File;
  }
}

TEST(ReaderRecordSource, InsertsNestTwentyDeepAndNoDeeper) {
  TTempDir dir;
  TWorkingDirectory cwd(dir.Path());
  // level0.inp inserts level1.inp, which inserts level2.inp, ... up to levelN.inp.
  auto writeChain = [&](int deepest) {
    for (int level = 0; level < deepest; ++level)
      dir.Write("level" + std::to_string(level) + ".inp",
                "@INSERT 60 'level" + std::to_string(level + 1) + ".inp'\n");
    dir.Write("level" + std::to_string(deepest) + ".inp", "deepest\n");
  };

  // The main file does not count as inserted: level1.inp to level20.inp make exactly 20, the
  // deepest nesting allowed.
  writeChain(20);
  TRecordSource source;
  source.Open("level0.inp", {});
  EXPECT_EQ(AllRecords(source), std::vector<std::string>{"deepest"});

  writeChain(21);
  TFailure failure = FailureReading("level0.inp");
  EXPECT_EQ(failure.Code, codes::InsertNesting);
  EXPECT_EQ(failure.Message,
            "level20.inp, line 1: Dataset 14B: @INSERT file 'level21.inp' would nest inserted "
            "files more than 20 deep");
}

}  // namespace
}  // namespace zelvane::reader
