// Throughput of the node file pass against a plain getline/strtod loop and `wc -l`, on the same
// page-cached file, with every idle core and with one thread: on the 2-D and 3-D files, on a
// file of a real run's shape (36,661 nodes, 92 blocks), on a file of mostly empty and comment
// lines, and with another core kept busy. Then the pass's peak memory for those files, a
// larger one, one very long line, and a crashed run's last line of NUL bytes.
//
//   bench_node_file [--size-mb N] [--large-mb N] [--nul-line-mb N] [--dir FOLDER] [--keep]
//                   [benchmark options]
//
// The whole zelvane-check process, as users run it, is timed by bench/check_process.py.
//
// --keep leaves the 2-D and 3-D files in FOLDER for profiling one check of them:
//   bench_node_file --check-once FOLDER/zelvane-bench-PID FILE [THREADS [details]]
// ("details": also each block's own extremes and each entry's largest, as --steps --worst).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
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
#include <thread>
#include <utility>
#include <vector>

#include "check_errors.h"
#include "check_run.h"
#include "progress_bar.h"

namespace {

using namespace zelvane;

// The mesh a file is written for and the stand-in reader gives: its nodes, and how many of
// them have a specified pressure and a specified concentration, spread evenly.
struct TBenchMesh {
  int32_t Nodes;
  int32_t Pres;
  int32_t Conc;
};
// 100,000 nodes, every 50th with both.
constexpr TBenchMesh BenchMesh{100000, 2000, 2000};
// The shape of a real run's node file: 36,661 nodes, a few thousand boundary entries.
constexpr TBenchMesh RealRunMesh{36661, 2440, 610};
constexpr int32_t RealRunBlocks = 92;
// A small mesh whose file is mostly empty and comment lines.
constexpr TBenchMesh ShortLinesMesh{231, 11, 11};
TBenchMesh Mesh = BenchMesh;
constexpr int32_t Nodes = BenchMesh.Nodes;

// Which mesh a file was written for, by its name.
TBenchMesh MeshOf(const std::string& Node) {
  if (Node.find("realrun") != std::string::npos) return RealRunMesh;
  if (Node.find("shortlines") != std::string::npos) return ShortLinesMesh;
  return BenchMesh;
}

// A stand-in reader for the mesh Mesh.
zelvane::reader::TInputReading BenchReadInputFile(const std::string&) {
  zelvane::reader::TInputReading reading;
  reading.Input.Counts.NN = Mesh.Nodes;
  reading.Input.Counts.NE = Mesh.Nodes;
  reading.Input.Counts.NPBC = Mesh.Pres;
  reading.Input.Counts.NUBC = Mesh.Conc;
  for (int32_t i = 0; i < Mesh.Pres; ++i)
    reading.Input.Pressures.push_back({i * (Mesh.Nodes / Mesh.Pres), 99999.5, 0.0357});
  for (int32_t i = 0; i < Mesh.Conc; ++i)
    reading.Input.Concentrations.push_back({i * (Mesh.Nodes / Mesh.Conc), 0.0357});
  return reading;
}
// A transient run with a cold start and no file list: the lists above hold at every step.
zelvane::reader::TRunControl BenchRunControl(const std::string&) { return {}; }
const TBoundaryReaderApi BenchReader{BenchReadInputFile, BenchRunControl};

std::string Field(double Value) {
  char text[32];
  std::snprintf(text, sizeof text, "%15.7E", Value);
  return text;
}

// A node file as the model writes it: header lines, then per time step a header and one
// line per node of coordinates, pressure, concentration and saturation; blocks until the file
// reaches TargetBytes, or blocks of them. Filler, if any, stands after the first block.
std::uintmax_t WriteNodeFile(const std::string& Path, bool TwoD, std::uintmax_t TargetBytes,
                             std::size_t LongLineBytes = 0, TBenchMesh Grid = BenchMesh,
                             int32_t Blocks = 0, const std::string& Filler = {}) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out << "## Synthetic benchmark run\n##\n##\n"
      << (TwoD ? "## 2-D, REGULAR MESH  " : "## 3-D, REGULAR MESH  ") << Grid.Nodes << " Nodes\n"
      << "## ====================================================================\n";
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> noise(-0.5, 0.5);
  std::string block;
  std::uintmax_t written = 0;
  for (int step = 1; Blocks != 0 ? step <= Blocks : written < TargetBytes; ++step) {
    block.clear();
    char header[160];
    std::snprintf(header, sizeof header,
                  "## TIME STEP %8d                      Duration:  6.0000E+01 sec      Time:  "
                  "%.4E sec\n",
                  step, 60.0 * step);
    block += header;
    block += TwoD ? "##             X              Y       Pressure  Concentration     Saturation\n"
                  : "##             X              Y              Z       Pressure  Concentration     Saturation\n";
    for (int32_t node = 0; node < Grid.Nodes; ++node) {
      block += " ";
      block += Field((node % 317) * 0.1);
      block += Field((node / 317) * 0.1);
      if (!TwoD) block += Field(1.0 + (node % 7));
      block += Field(99999.5 + noise(random));
      block += Field(0.0357 + noise(random) * 1e-6);
      block += Field(1.0);
      if (LongLineBytes != 0 && step == 1 && node == 7) block.append(LongLineBytes, ' ');
      block += '\n';
    }
    if (step == 1) block += Filler;
    out << block;
    written += block.size();
  }
  out << "## RUN TERMINATED\n";
  return std::filesystem::file_size(Path);
}

// What a crashed run may leave: the file cut inside a block, and Bytes NUL bytes without a
// line end, read as one more data line than the mesh has.
void WriteNulLineFile(const std::string& Path, std::uintmax_t Bytes) {
  WriteNodeFile(Path, true, 1);
  std::filesystem::resize_file(Path, std::filesystem::file_size(Path) - 18);  // the end line
  std::filesystem::resize_file(Path, std::filesystem::file_size(Path) + Bytes);
}

TCheckOptions Options() {
  TCheckOptions options;
  options.Reader = &BenchReader;
  return options;
}

std::string Input(const std::string& Folder) { return Folder + "/bench.inp"; }

// Details: each block's own extremes and each entry's largest difference (--steps, --worst).
void BM_RunBoundaryCheck(benchmark::State& State, std::string Folder, std::string Node,
                         bool WithProgressBar, unsigned Threads, bool Details) {
  const auto bytes = std::filesystem::file_size(Node);
  Mesh = MeshOf(Node);
  // The command line's progress bar, drawn into /dev/null: what the pass pays for it.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> nowhere(std::fopen("/dev/null", "w"),
                                                                 &std::fclose);
  zelvane::cli::TProgressBar bar(nowhere.get());
  TCheckOptions options = Options();
  options.NodeFile.Threads = Threads;
  options.PerStep = Details;
  options.PerEntry = Details;
  if (WithProgressBar)
    options.NodeFile.Progress = [&bar](uint64_t Read, uint64_t Size) { bar.Report(Read, Size); };
  for (auto _ : State) {
    TCheckResults results = RunBoundaryCheck(Input(Folder), Node, options);
    benchmark::DoNotOptimize(results);
  }
  State.SetBytesProcessed(static_cast<int64_t>(bytes) * State.iterations());
}

// The same with another thread spinning all along, as another program keeping a core busy.
void BM_RunBoundaryCheckBusy(benchmark::State& State, std::string Folder, std::string Node,
                             unsigned Threads) {
  std::atomic<bool> stop{false};
  std::thread spinner([&stop] {
    while (!stop.load(std::memory_order_relaxed)) {
    }
  });
  BM_RunBoundaryCheck(State, std::move(Folder), std::move(Node), false, Threads, false);
  stop = true;
  spinner.join();
}

// What a first attempt would do: a line at a time with std::getline, the two fields with strtod.
void BM_GetlineStrtod(benchmark::State& State, std::string Node, bool TwoD) {
  const auto bytes = std::filesystem::file_size(Node);
  std::vector<double> pressure(Nodes), concentration(Nodes);
  const std::size_t p = TwoD ? 31 : 46;
  for (auto _ : State) {
    std::ifstream in(Node);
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
  State.SetBytesProcessed(static_cast<int64_t>(bytes) * State.iterations());
}

void BM_WcL(benchmark::State& State, std::string Node) {
  const auto bytes = std::filesystem::file_size(Node);
  const std::string command = "wc -l < '" + Node + "' > /dev/null";
  for (auto _ : State)
    if (std::system(command.c_str()) != 0) State.SkipWithError("wc -l failed");
  State.SetBytesProcessed(static_cast<int64_t>(bytes) * State.iterations());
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
double PeakMegabytesOfCheck(const std::string& Folder, const std::string& Node,
                            unsigned Threads = 0) {
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --check-once '" +
                              Folder + "' '" + Node + "' " + std::to_string(Threads);
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return -1;
  long kilobytes = -1;
  if (std::fscanf(child, "%ld", &kilobytes) != 1) kilobytes = -1;
  if (pclose(child) != 0) return -1;
  return static_cast<double>(kilobytes) / 1024.0;
}

int CheckOnce(const std::string& Folder, const std::string& Node, unsigned Threads,
              bool Details) {
  Mesh = MeshOf(Node);
  try {
    TCheckOptions options = Options();
    options.NodeFile.Threads = Threads;
    options.PerStep = Details;
    options.PerEntry = Details;
    try {
      RunBoundaryCheck(Input(Folder), Node, options);
    } catch (const ECheckFailure& e) {
      // A file left by a crashed run fails as it should; its memory still counts.
      if (Node.find("nulline") == std::string::npos) throw;
    }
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
  std::uintmax_t nulLineMb = 2200;
  std::string base = std::filesystem::temp_directory_path().string();
  bool keep = false;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--size-mb") && i + 1 < argc) sizeMb = std::stoull(argv[++i]);
    else if (!std::strcmp(argv[i], "--large-mb") && i + 1 < argc) largeMb = std::stoull(argv[++i]);
    else if (!std::strcmp(argv[i], "--nul-line-mb") && i + 1 < argc) nulLineMb = std::stoull(argv[++i]);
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
  const std::string realRun = folder + "/realrun.nod";
  WriteNodeFile(realRun, true, 0, 0, RealRunMesh, RealRunBlocks);
  // 40 MB of empty lines and 40 MB of comment lines after the first block.
  const std::string shortLines = folder + "/shortlines.nod";
  std::string filler(std::size_t{40} << 20, '\n');
  for (std::size_t i = 0; i < (std::size_t{20} << 20); ++i) filler += "#\n";
  WriteNodeFile(shortLines, true, 0, 0, ShortLinesMesh, 4, filler);
  filler = std::string();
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
  for (const auto& [name, file] : {std::pair{"real run shape", realRun},
                                   std::pair{"many short lines", shortLines}}) {
    benchmark::RegisterBenchmark((std::string("RunBoundaryCheck/") + name).c_str(),
                                 BM_RunBoundaryCheck, folder, file, false, 0u, false)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark((std::string("RunBoundaryCheck/") + name + ", one thread").c_str(),
                                 BM_RunBoundaryCheck, folder, file, false, 1u, false)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  benchmark::RegisterBenchmark("RunBoundaryCheck/2-D, another core busy", BM_RunBoundaryCheckBusy,
                               folder, file2D, 0u)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("RunBoundaryCheck/2-D, another core busy, one thread",
                               BM_RunBoundaryCheckBusy, folder, file2D, 1u)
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

  // The budget: 32 MB and 16 bytes a node (beside the longest line).
  const auto budget = [](const TBenchMesh& Grid) { return 32 + Grid.Nodes * 16.0 / (1 << 20); };
  const auto peaks = [&](const std::string& Name, const std::string& File, const TBenchMesh& Grid) {
    std::cout << "  " << Name << ": " << PeakMegabytesOfCheck(folder, File) << " MB; with 1 thread "
              << PeakMegabytesOfCheck(folder, File, 1) << " MB, with 64 threads "
              << PeakMegabytesOfCheck(folder, File, 64) << " MB (budget " << budget(Grid)
              << " MB)\n";
  };
  std::cout << "\nPeak memory of one check:\n";
  peaks(std::to_string(sizeMb) + " MB 2-D file", file2D, BenchMesh);
  peaks("real run shape", realRun, RealRunMesh);
  peaks("many short lines", shortLines, ShortLinesMesh);
  if (!keep) {
    std::filesystem::remove(realRun);
    std::filesystem::remove(shortLines);
  }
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
  if (nulLineMb != 0) {
    const std::string nulLine = folder + "/nulline.nod";
    WriteNulLineFile(nulLine, nulLineMb << 20);
    std::cout << "  file ending in " << nulLineMb << " MB of NUL bytes without a line end: "
              << PeakMegabytesOfCheck(folder, nulLine) << " MB; with 1 thread "
              << PeakMegabytesOfCheck(folder, nulLine, 1) << " MB\n";
    std::filesystem::remove(nulLine);
  }
  if (keep)
    std::cout << "Kept " << file2D << " and " << file3D << "\n";
  else
    std::filesystem::remove_all(folder);
  return longPeak < 0 ? 1 : 0;
}
