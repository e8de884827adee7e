// The names the docs quote are names of the code. Every backticked word of docs/*.md and
// README.md shaped like a code name (a mixed-case word with a capital inside, as the T and E
// prefixes give; a qualified name with "::"; a call with its parentheses) has to occur in the
// project's sources outside their comments, so that a rename which leaves the docs behind
// fails here with the doc's file and line. Only the source tree is read: build folders (any
// folder holding a CMakeCache.txt), the charting library's node_modules and hidden folders are
// left out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zelvane {
namespace {

namespace fs = std::filesystem;

// Quoted by the docs, named by no source: names of the model or other programs.
const std::set<std::string, std::less<>> NotOurNames = {};

struct TQuotedName {
  std::string Name;
  int Line = 0;
};

bool IsWordChar(char C) { return std::isalnum(static_cast<unsigned char>(C)) != 0 || C == '_'; }

bool HasCapitalInside(std::string_view Word) {
  const bool lower =
      std::any_of(Word.begin(), Word.end(), [](char C) { return C >= 'a' && C <= 'z'; });
  return lower &&
         std::any_of(Word.begin() + 1, Word.end(), [](char C) { return C >= 'A' && C <= 'Z'; });
}

// The parts a code name is looked up by: "zelvane::qt" gives zelvane and qt, "Run(State_)"
// gives Run.
std::vector<std::string> NameParts(std::string_view Name) {
  Name = Name.substr(0, Name.find('('));
  std::vector<std::string> parts;
  for (std::size_t at = 0; at <= Name.size();) {
    const std::size_t end = std::min(Name.find("::", at), Name.size());
    std::string_view part = Name.substr(at, end - at);
    if (!part.empty() && part.front() == '~') part.remove_prefix(1);
    parts.emplace_back(part);
    at = end + 2;
  }
  return parts;
}

bool IsCodeName(std::string_view Span) {
  static const std::regex shape(R"(~?[A-Za-z_]\w*(::~?[A-Za-z_]\w*)*(\([^()]*\))?)");
  if (!std::regex_match(Span.begin(), Span.end(), shape)) return false;
  if (Span.find("::") != std::string_view::npos || Span.back() == ')') return true;
  return HasCapitalInside(Span);
}

bool IsFenceLine(std::string_view Markdown, std::size_t LineStart) {
  const std::size_t text = std::min(Markdown.find_first_not_of(' ', LineStart), Markdown.size());
  return Markdown.substr(text, 3) == "```" || Markdown.substr(text, 3) == "~~~";
}

std::size_t NextLineStart(std::string_view Text, std::size_t At) {
  return std::min(Text.find('\n', At), Text.size() - 1) + 1;
}

// Where the run of Ticks backticks that closes a code span opened before At begins, or npos:
// a longer or shorter run does not close it.
std::size_t ClosingTicks(std::string_view Markdown, std::size_t At, std::size_t Ticks) {
  for (std::size_t run = Markdown.find('`', At); run != std::string_view::npos;) {
    const std::size_t end = std::min(Markdown.find_first_not_of('`', run), Markdown.size());
    if (end - run == Ticks) return run;
    run = Markdown.find('`', end);
  }
  return std::string_view::npos;
}

// A code span's text as Markdown shows it: line ends as blanks, one blank off each side.
std::string SpanText(std::string_view Inside) {
  std::string span(Inside);
  std::replace(span.begin(), span.end(), '\n', ' ');
  if (span.size() > 2 && span.front() == ' ' && span.back() == ' ')
    span = span.substr(1, span.size() - 2);
  return span;
}

// The code names quoted in Markdown's inline code spans, with the line each span opens on;
// fenced blocks hold pictures and commands, not names.
std::vector<TQuotedName> QuotedCodeNames(std::string_view Markdown) {
  std::vector<TQuotedName> names;
  int line = 1;
  bool inFence = false;
  for (std::size_t at = 0; at < Markdown.size();) {
    const bool fenceLine = (at == 0 || Markdown[at - 1] == '\n') && IsFenceLine(Markdown, at);
    if (fenceLine) inFence = !inFence;
    if (fenceLine || inFence) {
      at = NextLineStart(Markdown, at);
      ++line;
    } else if (Markdown[at] != '`') {
      line += Markdown[at] == '\n' ? 1 : 0;
      ++at;
    } else {
      const std::size_t ticks = Markdown.find_first_not_of('`', at) - at;
      const std::size_t close = ClosingTicks(Markdown, at + ticks, ticks);
      if (close == std::string_view::npos) {
        at += ticks;
        continue;
      }
      const std::string span = SpanText(Markdown.substr(at + ticks, close - at - ticks));
      if (IsCodeName(span)) names.push_back({span, line});
      line += static_cast<int>(std::count(Markdown.begin() + at, Markdown.begin() + close, '\n'));
      at = close + ticks;
    }
  }
  return names;
}

// The identifier or number that ends just before At.
std::string_view TokenBefore(std::string_view Text, std::size_t At) {
  std::size_t begin = At;
  while (begin > 0 && (IsWordChar(Text[begin - 1]) || Text[begin - 1] == '\'')) --begin;
  return Text.substr(begin, At - begin);
}

// A quote inside a number (1'000'000) separates its digits; elsewhere it opens a character.
bool IsDigitSeparator(std::string_view Code, std::size_t At) {
  const std::string_view number = TokenBefore(Code, At);
  return !number.empty() && std::isdigit(static_cast<unsigned char>(number.front())) != 0;
}

bool OpensRawString(std::string_view Code, std::size_t At) {
  static const std::set<std::string_view> prefixes = {"R", "u8R", "uR", "UR", "LR"};
  return Code[At] == '"' && prefixes.contains(TokenBefore(Code, At));
}

// Just past the raw string whose quote is at At: R"delimiter( ... )delimiter".
std::size_t RawStringEnd(std::string_view Code, std::size_t At) {
  const std::size_t open = std::min(Code.find('(', At), Code.size());
  std::string close(")");
  close.append(Code.substr(At + 1, open - At - 1)).push_back('"');
  const std::size_t end = Code.find(close, open);
  return end == std::string_view::npos ? Code.size() : end + close.size();
}

// Just past the string or character literal whose quote is at At.
std::size_t LiteralEnd(std::string_view Code, std::size_t At) {
  std::size_t end = At + 1;
  while (end < Code.size() && Code[end] != Code[At] && Code[end] != '\n')
    end += Code[end] == '\\' ? 2 : 1;
  return std::min(end + 1, Code.size());
}

// Just past the comment that starts at At, or At when none does.
std::size_t CommentEnd(std::string_view Code, std::size_t At) {
  const std::string_view rest = Code.substr(At);
  if (rest.starts_with("//")) return std::min(Code.find('\n', At), Code.size());
  if (!rest.starts_with("/*")) return At;
  const std::size_t end = Code.find("*/", At + 2);
  return end == std::string_view::npos ? Code.size() : end + 2;
}

// C and C++ text with each comment made a blank; string and character literals (raw ones
// included) and digit separators are read as the compiler reads them.
std::string WithoutComments(std::string_view Code) {
  std::string out;
  out.reserve(Code.size());
  for (std::size_t at = 0; at < Code.size();) {
    const char c = Code[at];
    std::size_t end = CommentEnd(Code, at);
    if (end != at) {
      out += ' ';
      at = end;
      continue;
    }
    if (OpensRawString(Code, at))
      end = RawStringEnd(Code, at);
    else if (c == '"' || (c == '\'' && !IsDigitSeparator(Code, at)))
      end = LiteralEnd(Code, at);
    else
      end = at + 1;
    out.append(Code.substr(at, end - at));
    at = end;
  }
  return out;
}

void AddWords(std::string_view Text, std::unordered_set<std::string>& Words) {
  for (std::size_t at = 0; at < Text.size();) {
    if (!IsWordChar(Text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < Text.size() && IsWordChar(Text[end])) ++end;
    Words.emplace(Text.substr(at, end - at));
    at = end;
  }
}

std::string ReadWhole(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsCOrCpp(const fs::path& Path) {
  static const std::set<std::string> endings = {".h", ".hpp", ".c", ".cc", ".cpp"};
  return endings.contains(Path.extension().string());
}

// The files that hold names: sources, build files, scripts (told by their "#!"), resources.
bool HoldsNames(const fs::path& Path) {
  static const std::set<std::string> endings = {
      ".cmake", ".in", ".rc", ".py", ".js", ".css", ".nsi", ".map", ".desktop", ".xml", ".json"};
  if (IsCOrCpp(Path) || endings.contains(Path.extension().string()) ||
      Path.filename() == "CMakeLists.txt")
    return true;
  if (!Path.extension().empty()) return false;
  char start[2] = {};
  std::ifstream(Path, std::ios::binary).read(start, 2);
  return std::string_view(start, 2) == "#!";
}

bool IsLeftOut(const fs::path& Folder) {
  const std::string name = Folder.filename().string();
  return name.starts_with(".") || name == "node_modules" || fs::exists(Folder / "CMakeCache.txt");
}

std::unordered_set<std::string> CodeWords(const fs::path& SourceDir) {
  std::unordered_set<std::string> words;
  for (auto entry = fs::recursive_directory_iterator(SourceDir);
       entry != fs::recursive_directory_iterator(); ++entry) {
    if (entry->is_directory()) {
      if (IsLeftOut(entry->path())) entry.disable_recursion_pending();
      continue;
    }
    if (!entry->is_regular_file() || !HoldsNames(entry->path())) continue;
    const std::string text = ReadWhole(entry->path());
    AddWords(IsCOrCpp(entry->path()) ? WithoutComments(text) : text, words);
  }
  return words;
}

std::vector<fs::path> DocFiles(const fs::path& SourceDir) {
  std::vector<fs::path> docs = {SourceDir / "README.md"};
  for (const auto& entry : fs::directory_iterator(SourceDir / "docs"))
    if (entry.path().extension() == ".md") docs.push_back(entry.path());
  std::sort(docs.begin() + 1, docs.end());
  return docs;
}

bool IsInCode(const std::string& Name, const std::unordered_set<std::string>& Words) {
  const std::vector<std::string> parts = NameParts(Name);
  return std::all_of(parts.begin(), parts.end(),
                     [&](const std::string& Part) { return Words.contains(Part); });
}

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Field;

TEST(DocsNames, AQuotedWordIsACodeNameByItsShape) {
  struct {
    const char* Span;
    bool IsName;
  } cases[] = {
      {"TCheckResults", true},
      {"ECheckFailure", true},
      {"RunBoundaryCheck", true},
      {"HalvoReader22", true},
      {"FailureReason_", true},
      {"edMaxPres", true},
      {"zelvane::qt", true},
      {"initialize()", true},
      {"CompareTimeStep(State_)", true},
      {"~TLineFile", true},
      {"core/", false},
      {"zelvane_core", false},
      {"Zelvane", false},
      {"GNUP", false},
      {"ZELVANE_BUILD_UI", false},
      {"--json", false},
      {"\"MaxAbsPres\"", false},
      {"Zelvane.exe", false},
      {"-DZELVANE_BUILD_UI=OFF", false},
      {"npm ci", false},
      {"TInProgress Busy", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsCodeName(c.Span), c.IsName) << c.Span;
}

TEST(DocsNames, NamesAreTakenFromInlineCodeOutsideFencedBlocksWithTheirLines) {
  const std::string markdown =
      "# `THeading`\n"
      "```\n"
      "  core/ `TInFence` TAlsoInFence\n"
      "```\n"
      "A `TSpan` and `core/`, ``TDoubled``, and `TBroken\n"
      "Across` lines; TBare is not quoted.\n"
      "  ~~~\n"
      "`TInTildes`\n"
      "  ~~~\n"
      "Last: `Run()` and unmatched ` TNever";
  const auto line = [](const char* Name, int Line) {
    return AllOf(Field(&TQuotedName::Name, Name), Field(&TQuotedName::Line, Line));
  };
  EXPECT_THAT(QuotedCodeNames(markdown), ElementsAre(line("THeading", 1), line("TSpan", 5),
                                                     line("TDoubled", 5), line("Run()", 10)));
}

TEST(DocsNames, ANameInACommentOnlyIsNotANameOfTheCode) {
  const std::string code =
      "namespace zelvane {\n"
      "int TKept = 1'000'000; // TLineComment\n"
      "/* TBlock\n TBlockLine */ const char* s = \"// TInString\";\n"
      "auto r = R\"x(/* TInRaw )\" */)x\"; char c = '\\''; char q = '\"'; // TAfterLiterals\n"
      "auto w = u8R\"(TInPrefixedRaw)\"; auto t = L'/'; /* TLast */ int TAfter;";
  std::unordered_set<std::string> words;
  AddWords(WithoutComments(code), words);
  for (const char* kept : {"TKept", "TInString", "TInRaw", "TInPrefixedRaw", "TAfter"})
    EXPECT_TRUE(words.contains(kept)) << kept;
  for (const char* gone : {"TLineComment", "TBlock", "TBlockLine", "TAfterLiterals", "TLast"})
    EXPECT_FALSE(words.contains(gone)) << gone;
  EXPECT_TRUE(IsInCode("zelvane::TKept", words));
  EXPECT_TRUE(IsInCode("TKept()", words));
  EXPECT_FALSE(IsInCode("zelvane::TLast", words));
}

TEST(DocsNames, EveryNameTheDocsQuoteIsANameOfTheCode) {
  const fs::path source = ZELVANE_SOURCE_DIR;
  const std::unordered_set<std::string> words = CodeWords(source);
  // A wrong source folder would find nothing and pass.
  ASSERT_TRUE(words.contains("RunBoundaryCheck")) << source;
  std::size_t quoted = 0;
  std::set<std::string, std::less<>> quotedExceptions;
  for (const fs::path& doc : DocFiles(source)) {
    for (const TQuotedName& name : QuotedCodeNames(ReadWhole(doc))) {
      ++quoted;
      if (NotOurNames.contains(name.Name)) {
        quotedExceptions.insert(name.Name);
        continue;
      }
      EXPECT_TRUE(IsInCode(name.Name, words))
          << fs::relative(doc, source).generic_string() << ":" << name.Line << ": `" << name.Name
          << "` is named nowhere in the code";
    }
  }
  EXPECT_GT(quoted, 0u);
  // The exceptions stay few: each is still quoted and still foreign to the code.
  for (const std::string& name : NotOurNames) {
    EXPECT_TRUE(quotedExceptions.contains(name)) << name << " is no longer quoted by the docs";
    EXPECT_FALSE(IsInCode(name, words)) << name << " is a name of the code now";
  }
}

}  // namespace
}  // namespace zelvane
