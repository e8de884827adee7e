#!/usr/bin/env python3
"""Times the whole zelvane-check process as users run it, beside `wc -l` on the same node file.

Each run starts the program, which reads the input file and the node file; the medians of
alternating runs (wc -l, the default thread count, --threads 1, in turn) are printed with the
peak resident memory of each, once on an idle machine and once with a spin loop keeping
another core busy. The files are written first into a folder of their own:

  bench   a 2-D regular mesh of 100,000 nodes (200 x 500), 400 boundary entries, a node file
          of --size-mb MB (the size of bench/node_file_bench.cpp's files)
  run     the shape of a real run's node file: 36,661 nodes (61 x 601), 3,050 boundary
          entries, 92 blocks (about 260 MB), a table of solved steps
  short   a small run's node file with --short-mb MB of empty lines between its first two
          blocks and as much of comment lines between the next two

  bench/check_process.py --check build/cli/zelvane-check [--shapes bench,run,short]
        [--size-mb 512] [--short-mb 40] [--runs 9] [--threads 2] [--dir FOLDER] [--keep]
        [--no-busy] [--files FOLDER]

--keep leaves the files, and --files FOLDER takes them up again.

Not part of the test suite: it takes minutes and its figures depend on the machine.
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# The budget of peak memory for a check: 32 MB and 16 bytes a node.
BUDGET_BASE_MB = 32.0
BUDGET_PER_NODE = 16


def input_file(path, across, up, pressure_nodes, concentration_nodes, title):
    """A 2-D regular mesh input file, its specified pressures at the last nodes and its
    specified concentrations at the first ones, with 60 s time steps."""
    nn = across * up
    ne = (across - 1) * (up - 1)
    out = [title[0] + "\n", title[1] + "\n", "'HALVO VERSION 2.2 SOLUTE TRANSPORT'\n",
           f"'2D REGULAR MESH' {across} {up}\n",
           f"{nn} {ne} {pressure_nodes} {concentration_nodes} 0 0 0\n",
           "'SATURATED' 'TRANSIENT FLOW' 'TRANSIENT TRANSPORT' 'COLD' 9999\n",
           "0. 0.1 1.\n", "1 1 1\n",
           "'TIME_STEPS' 'TIME CYCLE' 'ELAPSED' 1 1000 0 1.e+99 60. 9999 1. 1.e-20 1.e+99\n",
           "-\n", "1\n'DIRECT'\n'DIRECT'\n",
           "10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y' 'Y' 'Y'\n",
           "10 'X' 'Y' 'P' 'U' 'S' '-'\n", "10 'X' 'Y' 'VX' 'VY' '-'\n",
           "9999 9999 9999 9999 'Y'\n",
           "4.47e-10 1. 1.88571e-05 1000. 0. 700. 0.001\n", "1.e-08 0. 0. 2600.\n", "'NONE'\n",
           "0. 0. 0. 0.\n", "0. -9.8 0.\n", "'NODE' 1. 1. 1. 1.\n"]
    for i in range(nn):
        out.append(f"{i + 1} 0 {0.1 * (i % across):.6e} {0.1 * (i // across):.6e} 1. 0.35\n")
    out.append("'ELEMENT' 1. 1. 0. 1. 1. 0.1 0.1\n")
    for e in range(1, ne + 1):
        out.append(f"{e} 0 1.020408e-09 1.020408e-09 0. 3.5 3.5 0.1 0.1\n")
    for node in range(nn - pressure_nodes + 1, nn + 1):
        out.append(f"{node} 9999.5 0.0357\n")
    out.append("0\n")
    for node in range(1, concentration_nodes + 1):
        out.append(f"{node} 0.0357\n")
    out.append("0\n'INCIDENCE'\n")
    for e in range(1, ne + 1):
        row, col = divmod(e - 1, across - 1)
        n = row * across + col + 1
        out.append(f"{e} {n} {n + 1} {n + across + 1} {n + across}\n")
    with open(path, "w") as f:
        f.writelines(out)


def head(title, across, up, steps, table):
    nn = across * up
    lines = [f"## {title[0]}\n", f"## {title[1]}\n", "## \n",
             f"## 2-D, REGULAR MESH                (  {across:7d})*(  {up:7d}) =  {nn:8d} Nodes"
             f" (  {(across - 1) * (up - 1):7d} Elems)\n",
             "## \n", "## " + "=" * 92 + "\n"]
    if table:
        lines += ["##     Time steps                       [Printed? / Latest time step computed]\n",
                  "##    in this file      Time (sec)         Press          Conc           Sat\n",
                  "##   --------------   -------------    ------------   ------------   ------------\n"]
        for step in steps:
            lines.append(f"##  {step:13d}     {60.0 * step:.6E}     Y {step:8d}     Y {step:8d}"
                         f"     Y {step:8d}\n")
        lines.append("## \n")
    return "".join(lines)


def block(step, across, up, rng):
    lines = ["## " + "=" * 92 + "\n",
             f"## TIME STEP {step:8d}                      Duration:  6.0000E+01 sec      Time:"
             f"  {60.0 * step:.4E} sec\n",
             "## " + "=" * 92 + "\n",
             "##             X              Y       Pressure  Concentration     Saturation\n"]
    for i in range(across * up):
        lines.append(f" {0.1 * (i % across):15.7E}{0.1 * (i // across):15.7E}"
                     f"{9999.5 + rng.uniform(-0.5, 0.5):15.7E}"
                     f"{0.0357 + rng.uniform(-1e-6, 1e-6):15.7E}{1.0:15.7E}\n")
    return "".join(lines)


def node_file(path, across, up, target_bytes=None, steps=None, table=False,
              filler=None, title=("Benchmark run", "written by bench/check_process.py")):
    """Blocks until the file reaches target_bytes, or the given number of steps; filler
    (a list of texts) stands between the first blocks."""
    rng = random.Random(42)
    # A few different blocks, repeated: writing every value afresh takes too long.
    blocks = [block(1, across, up, rng) for _ in range(3)]
    body_lines = [b.split("\n", 2)[2] for b in blocks]
    count = steps if steps is not None else max(1, target_bytes // len(blocks[0]))
    with open(path, "w") as f:
        f.write(head(title, across, up, range(1, count + 1), table))
        for step in range(1, count + 1):
            f.write("## " + "=" * 92 + "\n"
                    f"## TIME STEP {step:8d}                      Duration:  6.0000E+01 sec"
                    f"      Time:  {60.0 * step:.4E} sec\n")
            f.write(body_lines[step % 3])
            if filler and step <= len(filler):
                f.write(filler[step - 1])
        f.write("## RUN TERMINATED\n")


def write_files(folder, shape, size_mb, short_mb):
    """The shape's input and node files in folder, written unless they are there already."""
    title = ("Benchmark run", "written by bench/check_process.py")
    inp = os.path.join(folder, shape + ".inp")
    nod = os.path.join(folder, shape + ".nod")
    if os.path.exists(inp) and os.path.exists(nod):
        return inp, nod, {"bench": 200 * 500, "run": 61 * 601, "short": 11 * 21}[shape]
    if shape == "bench":
        input_file(inp, 200, 500, 200, 200, title)
        node_file(nod, 200, 500, target_bytes=size_mb << 20, title=title)
        return inp, nod, 200 * 500
    if shape == "run":
        input_file(inp, 61, 601, 2440, 610, title)
        node_file(nod, 61, 601, steps=92, table=True, title=title)
        return inp, nod, 61 * 601
    if shape == "short":
        input_file(inp, 11, 21, 11, 11, title)
        empty = "\n" * (short_mb << 20)
        comments = "#\n" * (short_mb << 19)
        node_file(nod, 11, 21, steps=4, filler=[empty, comments], title=title)
        return inp, nod, 11 * 21
    raise ValueError(shape)


def run_once(argv):
    """Wall-clock seconds and peak resident memory (MB) of one process. GNU time starts it, so
    that the peak is the program's own and not that of this script, which a fork copies."""
    with tempfile.NamedTemporaryFile("r") as peak:
        start = time.perf_counter()
        process = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name] + argv,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        seconds = time.perf_counter() - start
        if process.returncode not in (0, 4):
            sys.exit(f"{argv} ended with {process.returncode}: {process.stderr.decode()}")
        return seconds, int(peak.read().split()[-1]) / 1024.0


def measure(commands, runs):
    """Medians of time and peak memory of each command, run in turn runs times."""
    times = {name: [] for name in commands}
    peaks = {name: [] for name in commands}
    for name, argv in commands.items():  # once each to read the files into the page cache
        run_once(argv)
    for _ in range(runs):
        for name, argv in commands.items():
            seconds, peak = run_once(argv)
            times[name].append(seconds)
            peaks[name].append(peak)
    return {name: (statistics.median(times[name]), max(peaks[name])) for name in commands}


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", default="build/cli/zelvane-check")
    parser.add_argument("--shapes", default="bench,run,short")
    parser.add_argument("--size-mb", type=int, default=512)
    parser.add_argument("--short-mb", type=int, default=40)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--threads", default="", help="also time --threads N")
    parser.add_argument("--dir", default=tempfile.gettempdir())
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--files", help="a folder --keep left: its files are used again")
    parser.add_argument("--no-busy", action="store_true")
    args = parser.parse_args()
    check = os.path.abspath(args.check)
    folder = args.files or tempfile.mkdtemp(prefix="zelvane-process-", dir=args.dir)
    try:
        for shape in args.shapes.split(","):
            inp, nod, nodes = write_files(folder, shape, args.size_mb, args.short_mb)
            os.sync()
            base = [check, "--no-progress", inp, "--node", nod]
            commands = {"wc -l": ["wc", "-l", nod], "default": base,
                        "--threads 1": base + ["--threads", "1"]}
            if args.threads:
                commands["--threads " + args.threads] = base + ["--threads", args.threads]
            budget = BUDGET_BASE_MB + nodes * BUDGET_PER_NODE / 2**20
            print(f"\n{shape}: {os.path.getsize(nod) / 1e6:.0f} MB node file, {nodes} nodes, "
                  f"budget {budget:.1f} MB")
            for busy in ([False] if args.no_busy else [False, True]):
                spinner = None
                if busy:
                    spinner = subprocess.Popen([sys.executable, "-c", "while True: pass"])
                    time.sleep(0.5)
                try:
                    before = load()
                    figures = measure(commands, args.runs)
                finally:
                    if spinner:
                        spinner.kill()
                        spinner.wait()
                one = figures["--threads 1"][0]
                wc = figures["wc -l"][0]
                print(f"  {'another core busy' if busy else 'idle'} (load {before}):")
                for name, (seconds, peak) in figures.items():
                    print(f"    {name:13s} {seconds:7.3f} s  {peak:7.1f} MB  "
                          f"{seconds / wc:5.2f}x wc -l  {seconds / one:5.2f}x one thread")
    finally:
        if args.keep or args.files:
            print("Kept", folder)
        else:
            shutil.rmtree(folder)


if __name__ == "__main__":
    main()
