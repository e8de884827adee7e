#!/usr/bin/env python3
"""Writes the bundled example runs: a Halvo input file and the node file of a run of it.

The runs are synthetic. The input files follow the Halvo 2.2 input format; the node files are
laid out as the model writes them, with calculated boundary values that differ from the
specified ones as a run with specified pressures applied through a conductance would: in six to
eight digits, and one boundary node clearly worse. Run from anywhere; the files are written
beside this script. The output is the same on every run (fixed seed).
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
GRAVITY = 9.80665
SEA_DENSITY = 1025.0


def real(value):
    return "%15.7E" % value


def calculated(specified, rng, worse=False):
    """A calculated value as the model gives it: close to the specified one."""
    if worse:
        return specified * (1.0 + 2.5e-4)
    deviation = rng.choice([-1, 1]) * 10 ** rng.uniform(-7.5, -5.3)
    return specified * (1.0 + deviation)


def write_node_file(path, title, layout, nodes, columns, steps, values_at):
    """nodes: list of coordinate tuples; values_at(step, index) -> (pressure, u, saturation)."""
    with open(path, "w", newline="\n") as out:
        out.write("## %-80s\n" % title[0])
        out.write("## %-80s\n" % title[1])
        out.write("## \n")
        out.write("## %s\n" % layout)
        out.write("## \n")
        out.write("## " + "=" * 92 + "\n")
        out.write("## NODEWISE RESULTS%62d Time steps printed\n" % len(steps))
        out.write("## " + "=" * 92 + "\n")
        for step, seconds in steps:
            out.write("## \n")
            out.write("## " + "=" * 92 + "\n")
            out.write("## TIME STEP %8d                      Duration:  6.0000E+01 sec"
                      "      Time: %11.4E sec\n" % (step, seconds))
            out.write("## " + "=" * 92 + "\n")
            out.write("##" + "".join("%15s" % c for c in columns)[1:] + "\n")
            for index, coordinates in enumerate(nodes):
                p, u, s = values_at(step, index)
                out.write(" " + "".join(real(c) for c in coordinates)
                          + real(p) + real(u) + real(s) + "\n")


def coastal_2d():
    """A vertical cross-section of a coastal aquifer, 26 x 11 nodes: the sea on the right
    with hydrostatic sea-water pressure and sea-water concentration, fresh water inland."""
    rng = random.Random(2026)
    nx, ny = 26, 11
    width, depth = 50.0, 10.0
    sea_level = depth + 0.5
    nodes, index_of = [], {}
    for i in range(nx):
        for j in range(ny):
            index_of[(i, j)] = len(nodes)
            nodes.append((width * i / (nx - 1), depth * (ny - 1 - j) / (ny - 1)))
    nn, ne = nx * ny, (nx - 1) * (ny - 1)
    sea_side = [index_of[(nx - 1, j)] for j in range(ny)]
    pressures = [(n, SEA_DENSITY * GRAVITY * (sea_level - nodes[n][1])) for n in sea_side]
    concentrations = [(n, 0.0357) for n in sea_side[1:]]
    worse = sea_side[7]

    with open(os.path.join(HERE, "coastal-2d", "coastal.inp"), "w", newline="\n") as out:
        w = out.write
        w("Coastal cross-section (synthetic example run)\n")
        w("Sea-water pressures and concentrations on the sea side\n")
        w("'HALVO VERSION 2.2 SOLUTE TRANSPORT'\n")
        w("'2D REGULAR MESH' %d %d\n" % (nx, ny))
        w("## NN NE NPBC NUBC NSOP NSOU NOBS\n")
        w("%d %d %d %d 1 0 0\n" % (nn, ne, len(pressures) + 1, len(concentrations)))
        w("'SATURATED' 'TRANSIENT FLOW' 'TRANSIENT TRANSPORT' 'COLD' 9999\n")
        w("0. 0.1 1.\n")
        w("## Dataset 6: one schedule, printed every step of a list\n")
        w("1 1 1\n")
        w("'PRINTS' 'STEP LIST' 5\n0 1 10\n50 100\n")
        w("-\n")
        w("1\n'DIRECT'\n'DIRECT'\n")
        w("10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y' 'Y' 'Y'\n")
        w("10 'X' 'Y' 'P' 'U' 'S' '-'\n")
        w("10 'X' 'Y' 'VX' 'VY' '-'\n")
        w("9999 9999 9999 9999 'Y'\n")
        w("4.47e-10 1. 1.88571e-05 1000. 0. 700. 0.001\n")
        w("1.e-08 0. 0. 2600.\n")
        w("'NONE'\n")
        w("0. 0. 0. 0.\n")
        w("0. -9.81 0.\n")
        w("'NODE' 1. 1. 1. 1.\n")
        for n, (x, y) in enumerate(nodes):
            w("%d 0 %g %g 1. 0.35 'Data Set 14B'\n" % (n + 1, x, y))
        w("'ELEMENT' 1. 1. 0. 1. 1. 0.1 0.1\n")
        for e in range(ne):
            w("%d 0 1.e-10 1.e-10 0. 3.5 3.5 0.1 0.1\n" % (e + 1))
        w("## Dataset 17: fresh-water inflow at the inland bottom corner\n")
        w("%d 1.e-4 0.\n0\n" % (index_of[(0, ny - 1)] + 1))
        w("## Dataset 19: sea side; the last node's pressure is set by the user's own code\n")
        for n, p in pressures:
            w("%d %.6f 0.0357\n" % (n + 1, p))
        w("%d\n" % -(index_of[(nx - 1, 0)] + 1))
        w("0\n")
        w("## Dataset 20\n")
        for n, u in concentrations:
            w("%d %g\n" % (n + 1, u))
        w("0\n")
        w("'INCIDENCE'\n")
        e = 0
        for i in range(nx - 1):
            for j in range(ny - 1):
                e += 1
                w("%d %d %d %d %d\n" % (e, index_of[(i, j)] + 1, index_of[(i + 1, j)] + 1,
                                         index_of[(i + 1, j + 1)] + 1, index_of[(i, j + 1)] + 1))

    specified_p = dict(pressures)
    specified_u = dict(concentrations)

    def values_at(step, n):
        x, y = nodes[n]
        if step == 0:
            return (SEA_DENSITY * GRAVITY * (sea_level - y), 0.0, 1.0)
        if n in specified_p:
            p = calculated(specified_p[n], rng, worse=(n == worse))
        else:
            p = 1000.0 * GRAVITY * (sea_level - y) + 0.5 * x * (depth - y)
        if n in specified_u:
            u = calculated(specified_u[n], rng)
        else:
            u = 0.0357 * max(0.0, x / width) ** 3 * (1.0 - 0.5 * y / depth) * min(1.0, step / 50.0)
        return (p, u, 1.0)

    write_node_file(os.path.join(HERE, "coastal-2d", "coastal.nod"),
                    ["Coastal cross-section (synthetic example run)",
                     "Sea-water pressures and concentrations on the sea side"],
                    "2-D, REGULAR MESH   (%9d)*(%9d) = %9d Nodes (%9d Elems)" % (nx, ny, nn, ne),
                    nodes, ["X", "Y", "Pressure", "Concentration", "Saturation"],
                    [(0, 0.0), (1, 60.0), (10, 600.0), (50, 3000.0), (100, 6000.0)], values_at)


def cooling_3d():
    """A block of 7 x 6 x 5 nodes with energy transport: specified pressures on one face,
    specified temperatures on the top."""
    rng = random.Random(3003)
    nx, ny, nz = 7, 6, 5
    nodes, index_of = [], {}
    for i in range(nx):
        for j in range(ny):
            for k in range(nz):
                index_of[(i, j, k)] = len(nodes)
                nodes.append((10.0 * i, 10.0 * j, 2.0 * k))
    nn, ne = nx * ny * nz, (nx - 1) * (ny - 1) * (nz - 1)
    face = [index_of[(nx - 1, j, k)] for j in range(ny) for k in range(nz)]
    top = [index_of[(i, j, nz - 1)] for i in range(nx) for j in range(ny)]
    pressures = [(n, 1000.0 * GRAVITY * (10.0 - nodes[n][2]) + 2.0e4) for n in face]
    temperatures = [(n, 12.5) for n in top]
    worse = top[17]

    with open(os.path.join(HERE, "cooling-3d", "cooling.inp"), "w", newline="\r\n") as out:
        w = out.write
        w("Cooling block (synthetic example run)\n")
        w("Specified pressures on one face, specified temperatures on the top\n")
        w("'HALVO VERSION 2.2 ENERGY TRANSPORT'\n")
        w("'3D REGULAR MESH' %d %d %d\n" % (nx, ny, nz))
        w("%d %d %d %d 0 0 0\n" % (nn, ne, len(pressures), len(temperatures)))
        w("'SATURATED' 'TRANSIENT FLOW' 'TRANSIENT TRANSPORT' 'COLD' 9999\n")
        w("0. 0.1 1.\n")
        w("1 1 1\n")
        w("'PRINTS' 'TIME LIST' 'ELAPSED' 1. 3 0. 3600.\n86400.\n")
        w("-\n")
        w("1\n'DIRECT'\n'DIRECT'\n")
        w("10 'N' 'N' 'N' 'Y' 'Y' 'Y' 'Y' 'Y' 'Y'\n")
        w("10 'X' 'Y' 'Z' 'P' 'U' 'S' '-'\n")
        w("10 'X' 'Y' 'Z' 'VX' 'VY' 'VZ' '-'\n")
        w("9999 9999 9999 9999 'Y'\n")
        w("4.47e-10 0.6 1.e-3 1000. 0. 4182. 0.001\n")
        w("1.e-08 840. 3.5 2600.\n")
        w("'NONE'\n")
        w("0. 0. 0. 0.\n")
        w("0. 0. -9.81\n")
        w("'NODE' 1. 1. 1. 1.\n")
        for n, (x, y, z) in enumerate(nodes):
            w("%d 0 %g %g %g 0.3\n" % (n + 1, x, y, z))
        w("'ELEMENT' 1. 1. 1. 0. 0. 0. 1. 1. 1. 1. 1. 1. 1. 1. 1.\n")
        for e in range(ne):
            w("%d 0 1.e-12 1.e-12 1.e-12 0. 0. 0. 5. 5. 5. 0.5 0.5 0.5 0.5\n" % (e + 1))
        for n, p in pressures:
            w("%d %.4f 12.5\n" % (n + 1, p))
        w("0\n")
        for n, t in temperatures:
            w("%d %g\n" % (n + 1, t))
        w("0\n")
        w("'INCIDENCE'\n")
        e = 0
        for i in range(nx - 1):
            for j in range(ny - 1):
                for k in range(nz - 1):
                    e += 1
                    corners = [index_of[c] + 1 for c in [
                        (i, j, k), (i + 1, j, k), (i + 1, j + 1, k), (i, j + 1, k),
                        (i, j, k + 1), (i + 1, j, k + 1), (i + 1, j + 1, k + 1), (i, j + 1, k + 1)]]
                    w("%d %s\n" % (e, " ".join(str(c) for c in corners)))

    specified_p = dict(pressures)
    specified_t = dict(temperatures)

    def values_at(step, n):
        x, y, z = nodes[n]
        if step == 0:
            return (1000.0 * GRAVITY * (10.0 - z) + 2.0e4, 20.0, 1.0)
        p = (calculated(specified_p[n], rng) if n in specified_p
             else 1000.0 * GRAVITY * (10.0 - z) + 2.0e4 - 3.0 * (60.0 - x))
        t = (calculated(specified_t[n], rng, worse=(n == worse)) if n in specified_t
             else 20.0 - 7.5 * (z / 8.0) ** 2 * min(1.0, step / 24.0))
        return (p, t, 1.0)

    write_node_file(os.path.join(HERE, "cooling-3d", "cooling.nod"),
                    ["Cooling block (synthetic example run)",
                     "Specified pressures on one face, specified temperatures on the top"],
                    "3-D, REGULAR MESH   (%9d)*(%9d)*(%9d) = %9d Nodes (%9d Elems)"
                    % (nx, ny, nz, nn, ne),
                    nodes, ["X", "Y", "Z", "Pressure", "Temperature", "Saturation"],
                    [(0, 0.0), (1, 3600.0), (24, 86400.0)], values_at)


if __name__ == "__main__":
    for folder in ("coastal-2d", "cooling-3d"):
        os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    coastal_2d()
    cooling_3d()
