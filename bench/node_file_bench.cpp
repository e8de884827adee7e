// Throughput of the node file pass against a plain getline/strtod loop and `wc -l`, on the same
// page-cached file, and the pass's peak memory for two file sizes and for one very long line.
//
//   bench_node_file [--size-mb N] [--large-mb N] [--dir FOLDER] [--keep] [benchmark options]
//
// --keep leaves the 2-D and 3-D files in FOLDER for profiling one check of them:
//   bench_node_file --check-once FOLDER/zelvane-bench-PID FILE [THREADS [details]]
// ("details": also each block's own extremes and each entry's largest, as --steps --worst).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "check_errors.h"
#include "check_run.h"
#include "progress_bar.h"

namespace {

using namespace zelvane;

constexpr int32_t Nodes = 100000;
constexpr int32_t BoundaryNodes = 2000;

// A stand-in reader library: 100,000 nodes, every 50th node with a specified pressure and a
// specified concentration.
void BenchInitialize(int32_t* NodeCount, int32_t* SecondCount, int32_t* Pres, int32_t* Conc,
                     int32_t* Error, const char*, int32_t) {
  *NodeCount = Nodes;
  *SecondCount = Nodes;
  *Pres = BoundaryNodes;
  *Conc = BoundaryNodes;
  *Error = 0;
}
void BenchPres(const int32_t* Index, int32_t* Node, double* Pressure, double* Second) {
  *Node = *Index * (Nodes / BoundaryNodes);
  *Pressure = 99999.5;
  *Second = 0.0357;
}
void BenchConc(const int32_t* Index, int32_t* Node, double* Concentration) {
  *Node = *Index * (Nodes / BoundaryNodes);
  *Concentration = 0.0357;
}
void BenchClose() {}
// A transient run with a cold start and no file list: the lists above hold at every step.
zelvane::reader::TRunControl BenchRunControl(const std::string&) { return {}; }
const TBoundaryReaderApi BenchReader{BenchInitialize, BenchPres,  BenchConc,
                                     BenchClose,      nullptr,    BenchRunControl};

std::string Field(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%15.7E", value);
  return text;
}

// A node file as the model writes it: header lines, then per time step a header and one
// line per node of coordinates, pressure, concentration and saturation.
std::uintmax_t WriteNodeFile(const std::string& path, bool twoD, std::uintmax_t targetBytes,
                             std::size_t longLineBytes = 0) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "## Synthetic benchmark run\n##\n##\n"
      << (twoD ? "## 2-D, REGULAR MESH" : "## 3-D, REGULAR MESH") << "  100000 Nodes\n"
      << "## ====================================================================\n";
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> noise(-0.5, 0.5);
  std::string block;
  std::uintmax_t written = 0;
  for (int step = 1; written < targetBytes; ++step) {
    block.clear();
    char header[160];
    std::snprintf(header, sizeof header,
                  "## TIME STEP %8d                      Duration:  6.0000E+01 sec      Time:  "
                  "%.4E sec\n",
                  step, 60.0 * step);
    block += header;
    block += twoD ? "##             X              Y       Pressure  Concentration     Saturation\n"
                  : "##             X              Y              Z       Pressure  Concentration     Saturation\n";
    for (int32_t node = 0; node < Nodes; ++node) {
      block += " ";
      block += Field((node % 317) * 0.1);
      block += Field((node / 317) * 0.1);
      if (!twoD) block += Field(1.0 + (node % 7));
      block += Field(99999.5 + noise(random));
      block += Field(0.0357 + noise(random) * 1e-6);
      block += Field(1.0);
      if (longLineBytes != 0 && step == 1 && node == 7) block.append(longLineBytes, ' ');
      block += '\n';
    }
    out << block;
    written += block.size();
  }
  out << "## RUN TERMINATED\n";
  return std::filesystem::file_size(path);
}

TCheckOptions Options() {
  TCheckOptions options;
  options.Reader = &BenchReader;
  return options;
}

std::string Input(const std::string& folder) { return folder + "/bench.inp"; }

// Details: each block's own extremes and each entry's largest difference (--steps, --worst).
void BM_RunBoundaryCheck(benchmark::State& state, std::string folder, std::string node,
                         bool withProgressBar, unsigned threads, bool details) {
  const auto bytes = std::filesystem::file_size(node);
  // The command line's progress bar, drawn into /dev/null: what the pass pays for it.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> nowhere(std::fopen("/dev/null", "w"),
                                                                 &std::fclose);
  zelvane::cli::TProgressBar bar(nowhere.get());
  TCheckOptions options = Options();
  options.NodeFile.Threads = threads;
  options.PerStep = details;
  options.PerEntry = details;
  if (withProgressBar)
    options.NodeFile.Progress = [&bar](uint64_t read, uint64_t size) { bar.Report(read, size); };
  for (auto _ : state) {
    TCheckResults results = RunBoundaryCheck(Input(folder), node, options);
    benchmark::DoNotOptimize(results);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

// What a first attempt would do: a line at a time with std::getline, the two fields with strtod.
void BM_GetlineStrtod(benchmark::State& state, std::string node, bool twoD) {
  const auto bytes = std::filesystem::file_size(node);
  std::vector<double> pressure(Nodes), concentration(Nodes);
  const std::size_t p = twoD ? 31 : 46;
  for (auto _ : state) {
    std::ifstream in(node);
    std::string line;
    int32_t index = -1;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      if (line[0] == '#') {
        if (line.find("TIME STEP") != std::string::npos) index = -1;
        continue;
      }
      if (++index >= Nodes) break;
      std::string field = line.substr(p, 15);
      pressure[static_cast<std::size_t>(index)] = std::strtod(field.c_str(), nullptr);
      field = line.substr(p + 15, 15);
      concentration[static_cast<std::size_t>(index)] = std::strtod(field.c_str(), nullptr);
    }
    benchmark::DoNotOptimize(pressure.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_WcL(benchmark::State& state, std::string node) {
  const auto bytes = std::filesystem::file_size(node);
  const std::string command = "wc -l < '" + node + "' > /dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("wc -l failed");
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

// The high-water mark of this process's resident memory in kB (VmHWM).
long PeakKilobytesOfThisProcess() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Peak resident memory of one check in a fresh process of its own (this program started again
// with --check-once), in MB; -1 when the check failed. The fresh process reports its own
// high-water mark, which nothing of this process's memory can inflate.
double PeakMegabytesOfCheck(const std::string& folder, const std::string& node,
                            unsigned threads = 0) {
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --check-once '" +
                              folder + "' '" + node + "' " + std::to_string(threads);
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return -1;
  long kilobytes = -1;
  if (std::fscanf(child, "%ld", &kilobytes) != 1) kilobytes = -1;
  if (pclose(child) != 0) return -1;
  return static_cast<double>(kilobytes) / 1024.0;
}

int CheckOnce(const std::string& folder, const std::string& node, unsigned threads,
              bool details) {
  try {
    TCheckOptions options = Options();
    options.NodeFile.Threads = threads;
    options.PerStep = details;
    options.PerEntry = details;
    RunBoundaryCheck(Input(folder), node, options);
    std::printf("%ld\n", PeakKilobytesOfThisProcess());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "check failed: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && !std::strcmp(argv[1], "--check-once"))
    return CheckOnce(argv[2], argv[3], argc > 4 ? static_cast<unsigned>(std::stoul(argv[4])) : 0,
                     argc > 5 && !std::strcmp(argv[5], "details"));
  std::uintmax_t sizeMb = 512;
  std::uintmax_t largeMb = 2048;
  std::string base = std::filesystem::temp_directory_path().string();
  bool keep = false;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--size-mb") && i + 1 < argc) sizeMb = std::stoull(argv[++i]);
    else if (!std::strcmp(argv[i], "--large-mb") && i + 1 < argc) largeMb = std::stoull(argv[++i]);
    else if (!std::strcmp(argv[i], "--dir") && i + 1 < argc) base = argv[++i];
    else if (!std::strcmp(argv[i], "--keep")) keep = true;
    else rest.push_back(argv[i]);
  }
  const std::string folder = base + "/zelvane-bench-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string file2D = folder + "/bench2d.nod";
  const std::string file3D = folder + "/bench3d.nod";
  std::cout << "Writing node files of " << sizeMb << " MB in " << folder << " ...\n";
  WriteNodeFile(file2D, true, sizeMb << 20);
  WriteNodeFile(file3D, false, sizeMb << 20);
  // The files' pages are written out before measuring, so that no write-back runs alongside.
  ::sync();

  // Every core (the default), and one thread: the plain pass front to back.
  benchmark::RegisterBenchmark("RunBoundaryCheck/2-D", BM_RunBoundaryCheck, folder, file2D, false,
                               0u, false)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("RunBoundaryCheck/2-D progress bar", BM_RunBoundaryCheck, folder,
                               file2D, true, 0u, false)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("RunBoundaryCheck/3-D", BM_RunBoundaryCheck, folder, file3D, false,
                               0u, false)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("RunBoundaryCheck/2-D one thread", BM_RunBoundaryCheck, folder,
                               file2D, false, 1u, false)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("RunBoundaryCheck/3-D one thread", BM_RunBoundaryCheck, folder,
                               file3D, false, 1u, false)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("RunBoundaryCheck/2-D steps and worst", BM_RunBoundaryCheck,
                               folder, file2D, false, 0u, true)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("RunBoundaryCheck/3-D steps and worst", BM_RunBoundaryCheck,
                               folder, file3D, false, 0u, true)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("RunBoundaryCheck/2-D one thread, steps and worst",
                               BM_RunBoundaryCheck, folder, file2D, false, 1u, true)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("GetlineStrtod/2-D", BM_GetlineStrtod, file2D, true)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("GetlineStrtod/3-D", BM_GetlineStrtod, file3D, false)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("wc -l/2-D", BM_WcL, file2D)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  int benchArgc = static_cast<int>(rest.size());
  benchmark::Initialize(&benchArgc, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::cout << "\nPeak memory of one check (" << Nodes << " nodes; budget 32 MB + 16 bytes per node = "
            << 32 + Nodes * 16.0 / (1 << 20) << " MB):\n";
  std::cout << "  " << sizeMb << " MB 2-D file: " << PeakMegabytesOfCheck(folder, file2D)
            << " MB; with 1 thread " << PeakMegabytesOfCheck(folder, file2D, 1)
            << " MB, with 64 threads " << PeakMegabytesOfCheck(folder, file2D, 64) << " MB\n";
  if (!keep) std::filesystem::remove(file3D);
  if (largeMb != 0) {
    const std::string large = folder + "/large.nod";
    WriteNodeFile(large, true, largeMb << 20);
    std::cout << "  " << largeMb << " MB 2-D file: " << PeakMegabytesOfCheck(folder, large) << " MB\n";
    std::filesystem::remove(large);
  }
  const std::string longLine = folder + "/longline.nod";
  WriteNodeFile(longLine, true, 1, std::size_t{100} << 20);
  const double longPeak = PeakMegabytesOfCheck(folder, longLine);
  std::cout << "  file with one line of 100 MB: "
            << (longPeak < 0 ? std::string("FAILED") : std::to_string(longPeak) + " MB") << "\n";
  std::filesystem::remove(longLine);
  if (keep)
    std::cout << "Kept " << file2D << " and " << file3D << "\n";
  else
    std::filesystem::remove_all(folder);
  return longPeak < 0 ? 1 : 0;
}
