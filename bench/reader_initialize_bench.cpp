// Time of initialize + close_file on input files of a model with a million nodes, written
// into a temporary folder first: a 2-D regular mesh of 1000 x 1000 nodes and a 3-D one of
// 100 x 100 x 100. Reports the rate through the part of the file the library reads (up to the
// end of Dataset 20, nearly all of it Datasets 14B and 15B), the file's size and the peak
// resident memory while reading.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "boundary_reader.h"

namespace {

namespace fs = std::filesystem;

// Appends text to a file through a fixed buffer, so that writing takes no memory to speak of.
class TBufferedWriter {
 public:
  explicit TBufferedWriter(const fs::path& Path)
      : File_(std::fopen(Path.string().c_str(), "wb")), Buffer_(1 << 20) {
    if (File_ == nullptr) throw std::runtime_error("cannot write " + Path.string());
  }
  ~TBufferedWriter() {
    Flush();
    std::fclose(File_);
  }
  void Text(std::string_view Piece) {
    if (Used_ + Piece.size() > Buffer_.size()) Flush();
    std::memcpy(Buffer_.data() + Used_, Piece.data(), Piece.size());
    Used_ += Piece.size();
  }
  void Integer(long long Value) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, Value).ptr;
    Text(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  void Real(double Value) {
    char digits[32];
    auto end =
        std::to_chars(digits, digits + sizeof digits, Value, std::chars_format::scientific, 8).ptr;
    Text(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  std::size_t Written() const { return Flushed_ + Used_; }

 private:
  void Flush() {
    std::fwrite(Buffer_.data(), 1, Used_, File_);
    Flushed_ += Used_;
    Used_ = 0;
  }
  std::FILE* File_;
  std::vector<char> Buffer_;
  std::size_t Used_ = 0;
  std::size_t Flushed_ = 0;
};

struct TBenchInput {
  std::string Name;
  std::string FileName;
  std::size_t FileBytes = 0;
  // Bytes up to the end of Dataset 20: what initialize reads.
  std::size_t ReadBytes = 0;
};

// A regular mesh of Sides nodes along each of its 2 or 3 axes, with one pressure boundary
// (the last row) and one concentration boundary (the first row).
TBenchInput WriteRegularMesh(const fs::path& Folder, const std::string& FileName,
                             std::vector<long long> Sides) {
  const bool threeD = Sides.size() == 3;
  long long nn = 1;
  long long ne = 1;
  for (long long side : Sides) {
    nn *= side;
    ne *= side - 1;
  }
  const long long row = Sides[0];

  TBufferedWriter out(Folder / FileName);
  out.Text("Benchmark mesh\nGenerated for timing the boundary reader\n");
  out.Text("'HALVO VERSION 2.2 SOLUTE TRANSPORT'\n");
  out.Text(threeD ? "'3D REGULAR MESH'" : "'2D REGULAR MESH'");
  for (long long side : Sides) {
    out.Text(" ");
    out.Integer(side);
  }
  out.Text("\n# NN NE NPBC NUBC NSOP NSOU NOBS\n");
  for (long long count : {nn, ne, row, row, 0LL, 0LL, 0LL}) {
    out.Integer(count);
    out.Text(" ");
  }
  out.Text(
      "\n'SATURATED' 'TRANSIENT FLOW' 'TRANSIENT TRANSPORT' 'COLD' 9999\n"
      "0. 0.1 1.\n"
      "1 1 1\n"
      "'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1 100 0 1.e+99 60. 9999 1. 1.e-20 1.e+99\n"
      "-\n"
      "1\n'DIRECT'\n'DIRECT'\n"
      "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y' 'Y' 'Y'\n"
      "10 'X' 'Y' 'Z' 'P' 'U' 'S' '-'\n"
      "10 'X' 'Y' 'Z' 'VX' 'VY' 'VZ' '-'\n"
      "9999 9999 9999 9999 'Y'\n"
      "4.47e-10 1. 1.88571e-05 1000. 0. 700. 0.001\n"
      "1.e-08 0. 0. 2600.\n"
      "'NONE'\n"
      "0. 0. 0. 0.\n"
      "0. -9.8 0.\n"
      "'NODE' 1. 1. 1. 1.\n");
  for (long long node = 1; node <= nn; ++node) {
    long long i = node - 1;
    out.Integer(node);
    out.Text(" 0 ");
    out.Real(0.1 * static_cast<double>(i % Sides[0]));
    out.Text(" ");
    out.Real(0.1 * static_cast<double>((i / Sides[0]) % Sides[1]));
    out.Text(" ");
    if (threeD) {
      out.Real(0.1 * static_cast<double>(i / (Sides[0] * Sides[1])));
    } else {
      out.Text("1.");
    }
    out.Text(" 0.35\n");
  }
  out.Text("'ELEMENT' 1. 1. 0. 1. 1. 0.1 0.1\n");
  for (long long element = 1; element <= ne; ++element) {
    out.Integer(element);
    out.Text(threeD ? " 0 1.020408e-09 1.020408e-09 1.020408e-09 0. 0. 0. 3.5 3.5 3.5 0.1 0.1 0.1\n"
                    : " 0 1.020408e-09 1.020408e-09 0. 3.5 3.5 0.1 0.1\n");
  }
  out.Text("# Dataset 19\n");
  for (long long node = nn - row + 1; node <= nn; ++node) {
    out.Integer(node);
    out.Text(" ");
    out.Real(9800.0 * static_cast<double>(node % 97));
    out.Text(" 0.0357\n");
  }
  out.Text("0\n# Dataset 20\n");
  for (long long node = 1; node <= row; ++node) {
    out.Integer(node);
    out.Text(" 0.0357\n");
  }
  out.Text("0\n");
  TBenchInput input{FileName, FileName, 0, out.Written()};
  // Dataset 22 is not read, but it is part of every real file.
  out.Text("'INCIDENCE'\n");
  const int corners = threeD ? 8 : 4;
  for (long long element = 1; element <= ne; ++element) {
    out.Integer(element);
    for (int corner = 0; corner < corners; ++corner) {
      out.Text(" ");
      out.Integer(element + corner % 2 + (corner / 2 % 2) * row);
    }
    out.Text("\n");
  }
  input.FileBytes = out.Written();
  return input;
}

// Peak resident memory in MB since the last ResetPeakMemory, as Linux keeps it.
void ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}
double PeakMemoryMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BenchInitialize(benchmark::State& State, const TBenchInput& Input) {
  const double residentBefore = PeakMemoryMB();
  ResetPeakMemory();
  int32_t nodeCount = 0, secondCount = 0, presCount = 0, concCount = 0, errorCode = 0;
  for (auto _ : State) {
    ::initialize(&nodeCount, &secondCount, &presCount, &concCount, &errorCode,
                 Input.FileName.c_str(), static_cast<int32_t>(Input.FileName.size()));
    if (errorCode != 0) {
      State.SkipWithError(::lasterror());
      ::close_file();
      return;
    }
    ::close_file();
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Input.ReadBytes));
  State.counters["NN"] = nodeCount;
  State.counters["file_MB"] = static_cast<double>(Input.FileBytes) / 1e6;
  State.counters["read_MB"] = static_cast<double>(Input.ReadBytes) / 1e6;
  State.counters["peak_RSS_MB"] = PeakMemoryMB();
  State.counters["RSS_before_MB"] = residentBefore;
}

// A fresh folder under the system's temporary folder, removed with its files at the end.
class TBenchFolder {
 public:
  TBenchFolder() {
    std::random_device random;
    Path_ = fs::temp_directory_path() / ("zelvane-bench-" + std::to_string(random()));
    fs::create_directories(Path_);
  }
  ~TBenchFolder() {
    std::error_code error;
    fs::remove_all(Path_, error);
  }
  const fs::path& Path() const { return Path_; }

 private:
  fs::path Path_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TBenchFolder folder;
  const fs::path previous = fs::current_path();
  // The library finds the input file through the working directory.
  fs::current_path(folder.Path());
  static const TBenchInput inputs[] = {
      WriteRegularMesh(folder.Path(), "mesh2d.inp", {1000, 1000}),
      WriteRegularMesh(folder.Path(), "mesh3d.inp", {100, 100, 100}),
  };
  benchmark::RegisterBenchmark("initialize/2D regular 1000x1000", BenchInitialize, inputs[0])
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("initialize/3D regular 100x100x100", BenchInitialize, inputs[1])
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::current_path(previous);
  return 0;
}
