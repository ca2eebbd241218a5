#!/usr/bin/env python3
"""The numpy and scipy side of the engine benchmarks: the same formulas over the same 1,000,000 rows
as bench_evaluate, numpy.fft.rfft of the padded length bench_fft's amplitude spectrum uses, scipy's
curve_fit of the decay bench_fit fits, scipy's curve_fit of every built-in equation on the 1,000,000
points bench_fit's BM_BuiltInFit fits (same data, same starts), and numpy's argsort and reorder of
the 1,000,000 rows bench_dataworld sorts. Each figure is the minimum over repeated runs of the
processor time (as the benchmarks' CPU column), in milliseconds.

Given the folder of the benchmark programs (e.g. build/release/bench), it also runs bench_fit's
built-in fits and bench_dataworld's sort and prints each program figure beside its reference and
their ratio."""
import json
import math
import os
import subprocess
import sys
import tempfile
import time

import numpy as np
from scipy.optimize import curve_fit

ROWS = 1_000_000
A, B, C = 2.5, 0.37, -1.25


def best_ms(work, repeats=15):
    best = math.inf
    for _ in range(repeats):
        start = time.process_time()
        work()
        best = min(best, time.process_time() - start)
    return best * 1e3


def main():
    i = np.arange(ROWS, dtype=np.float64)
    x = i * 1.0e-5
    y = 1.0 - i * 2.0e-6
    figures = [
        ("A*exp(-B*x)+C*sin(x)^2", best_ms(lambda: A * np.exp(-B * x) + C * np.sin(x) ** 2)),
        ("sqrt(x^2+y^2)", best_ms(lambda: np.sqrt(x ** 2 + y ** 2))),
        ("3*x^3-2*x^2+x-5", best_ms(lambda: 3 * x ** 3 - 2 * x ** 2 + x - 5)),
        ("(x-mean(x))/stddev(x)", best_ms(lambda: (x - x.mean()) / x.std(ddof=1))),
    ]

    # The amplitude spectrum pads 1,000,000 points to 2^21 (at least a tenth of the length is padding).
    n = 1 << 21
    k = np.arange(ROWS, dtype=np.float64)
    signal = np.zeros(n)
    signal[:ROWS] = np.sin(0.01 * k) + 0.3 * np.sin(0.37 * k)
    figures.append(("numpy.fft.rfft, n = 2^21", best_ms(lambda: np.abs(np.fft.rfft(signal)))))

    points = 100_000
    fx = 5.0 * np.arange(points) / points
    fy = 3.2 * np.exp(-1.3 * fx) + 0.7 + 0.01 * np.sin(7.0 * np.arange(points))
    sigma = np.full(points, 0.05)

    def decay(t, a, b, c):
        return a * np.exp(-b * t) + c

    figures.append(("curve_fit A*exp(-B*x)+C, 100,000 points",
                    best_ms(lambda: curve_fit(decay, fx, fy, p0=(2.0, 1.0, 0.0), sigma=sigma), 5)))

    for name, ms in figures:
        print(f"{name:45s} {ms:10.2f} ms")

    references = built_in_fits() + [sort_rows()]
    for name, ms, _ in references:
        print(f"{name:45s} {ms:10.2f} ms")
    if len(sys.argv) > 1:
        compare(sys.argv[1], references)


# ---- Every built-in equation on 1,000,000 points, as bench_fit's BuiltInCases ----
# (type, fixed power, x0, x1, noise amplitude, truth, start); coefficients in the model's order.
BUILT_IN_CASES = [
    (0, 1, 0, 10, 0.05, [2.5], [1]),
    (1, 1, 0, 10, 0.05, [1.5, -2], [1, 1]),
    (2, 1, -5, 5, 0.05, [0.7, -1.2, 3], [1, 1, 1]),
    (3, 1, -2, 2, 0.05, [1, -2, 0.5, 0.8], [1, 1, 1, 1]),
    (4, 1, -2, 2, 0.05, [1, -2, 0.5, 0.8, -0.3], [1, 1, 1, 1, 1]),
    (5, 1, -2, 2, 0.05, [1, -2, 0.5, 0.8, -0.3, 0.1], [1, 1, 1, 1, 1, 1]),
    (6, 1, 0.1, 10, 0.05, [2, 1.5], [1, 1]),
    (7, 2, 0.1, 10, 0.05, [0.8], [1]),
    (8, 1, 0.5, 10, 0.05, [3], [1]),
    (9, 1, 0.5, 10, 0.05, [3], [1]),
    (10, 1, 0.5, 10, 0.05, [3, 0.5], [1, 1]),
    (11, 1, 0, 5, 0.05, [3.2, 1.3, 0.7], [1, 1, 1]),
    (12, 1, 0.1, 10, 0.05, [2, 1.5], [1, 1]),
    (13, 1, 0, 2, 0.05, [1.5, 0.4], [1, 1]),
    (14, 1, 0.1, 10, 0.05, [2, 1.5], [1, 1]),
    (15, 1, 0, 5, 0.05, [2, 0.8, 0.5], [1, 1, 1]),
    # A noisy 3 Hz sine sampled at 1 kHz for 1,000 s, from the spectrum's peak at 3 Hz.
    (16, 1, 0, 999.999, 1.0, [2.5, 18.85, 0.4, 0.3], [1, 6 * math.pi, 0, 0]),
    (17, 1, -5, 5, 0.005, [1.2, 0.5], [1, 1]),
    (18, 1, -5, 5, 0.05, [2, 0.5, 1.3, 0.2], [1, 1, 1, 1]),
]
POINTS = 1_000_000
NAMES = ["A*x", "m*x+b", "A*x^2+B*x+C", "cubic", "quartic", "quintic", "A*x^B", "A*x^N", "A/x",
         "A/x^2", "A*x^(-N)+B", "A*exp(-C*x)+B", "A*ln(B*x)", "A*10^(B*x)", "A*log(B*x)",
         "A*(1-exp(-C*x))+B", "A*sin(B*x+C)+D", "normal distribution", "A*exp(-((x-B)/C)^2)+D"]


def model(kind, power):
    def polynomial(x, *c):
        return sum(ci * x ** i for i, ci in enumerate(c))
    return {
        0: lambda x, a: a * x,
        1: lambda x, a, b: a * x + b,
        2: lambda x, a, b, c: (a * x + b) * x + c,
        3: polynomial, 4: polynomial, 5: polynomial,
        6: lambda x, a, b: a * np.power(x, b),
        7: lambda x, a: a * np.power(x, power),
        8: lambda x, a: a / x,
        9: lambda x, a: a / (x * x),
        10: lambda x, a, b: a * np.power(x, -power) + b,
        11: lambda x, a, b, c: a * np.exp(-b * x) + c,
        12: lambda x, a, b: a * np.log(b * x),
        13: lambda x, a, b: a * np.power(10.0, b * x),
        14: lambda x, a, b: a * np.log10(b * x),
        15: lambda x, a, b, c: a * (1 - np.exp(-b * x)) + c,
        16: lambda x, a, b, c, d: a * np.sin(b * x + c) + d,
        17: lambda x, s, u: np.exp(-(x - u) ** 2 / (2 * s * s)) / (s * math.sqrt(2 * math.pi)),
        18: lambda x, a, b, c, d: a * np.exp(-((x - b) / c) ** 2) + d,
    }[kind]


def noise(count):
    v = np.sin(np.arange(count, dtype=np.float64) * 12.9898) * 43758.5453
    return v - np.floor(v) - 0.5


def built_in_fits():
    figures = []
    wobble = noise(POINTS)
    i = np.arange(POINTS, dtype=np.float64)
    for kind, power, x0, x1, amplitude, truth, start in BUILT_IN_CASES:
        f = model(kind, power)
        x = x0 + (x1 - x0) * i / (POINTS - 1)
        y = f(x, *truth) + amplitude * wobble
        found = []

        def fit():
            found[:] = curve_fit(f, x, y, p0=start)[0]
        ms = best_ms(fit, 3)
        worst = max(abs(a - b) / max(abs(b), 1e-12) for a, b in zip(found, truth))
        figures.append((f"curve_fit {NAMES[kind]}, 1,000,000 points", ms, f"BM_BuiltInFit/{kind}"))
        if worst > 0.05:
            print(f"  curve_fit of type {kind} ends {found} (the data's {truth})")
    return figures


def sort_rows():
    i = np.arange(POINTS, dtype=np.float64)
    wobble = noise(POINTS)
    t = i * 0.001
    y = 0.3 + 2.5 * np.sin(18.85 * t + 0.4) + wobble
    z = 3.2 * np.exp(-t / 300.0) + 0.05 * wobble

    def sort():
        order = np.argsort(y, kind="stable")
        return t[order], y[order], z[order]
    return ("argsort and reorder, 1,000,000 rows of 3", best_ms(sort, 5), "BM_SortDataSetByColumn")


def program_figures(folder, program, pattern, counters=None, wall=None):
    """The least CPU time in milliseconds of each benchmark the program runs, by its name; the
    counters of each, by its name, go into counters when given, and the least wall time into wall."""
    # The figures go to a file of their own: the program may print to its standard output.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([os.path.join(folder, program), f"--benchmark_filter={pattern}",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"], check=True,
                       stdout=subprocess.DEVNULL)
        runs = json.load(open(out.name))["benchmarks"]
    figures = {}
    for run in runs:
        if run.get("run_type") == "aggregate" or run.get("error_occurred"):
            continue
        name = run.get("run_name", run["name"]).split("/iterations:")[0].split("/repeats:")[0]
        unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
        figures[name] = min(figures.get(name, math.inf), run["cpu_time"] * unit)
        if wall is not None:
            wall[name] = min(wall.get(name, math.inf), run["real_time"] * unit)
        if counters is not None:
            counters[name] = {k: v for k, v in run.items() if isinstance(v, float)}
    return figures


def compare(folder, references):
    counters = {}
    wall = {}
    # The fits run on a worker thread: their CPU figure is the process's (bench_fit measures it so).
    program = program_figures(folder, "bench_fit", "BM_BuiltInFit", counters, wall)
    program.update(program_figures(folder, "bench_dataworld", "BM_SortDataSetByColumn", None, wall))
    print(f"{'':45s} {'program':>10s} {'wall':>10s} {'reference':>10s} {'ratio':>7s}")
    for name, ms, benchmark in references:
        mine = program.get(benchmark)
        if mine is None:
            print(f"{name:45s} {'failed':>10s} {'':>10s} {ms:10.2f}")
        else:
            print(f"{name:45s} {mine:10.2f} {wall[benchmark]:10.2f} {ms:10.2f} {mine / ms:7.2f}")
    # A fit that leaves more than the noise (uniform, its RMS the amplitude / sqrt(12)) missed.
    for kind, _, _, _, amplitude, truth, _ in BUILT_IN_CASES:
        found = counters.get(f"BM_BuiltInFit/{kind}", {})
        if found.get("rmse", math.inf) > 1.05 * amplitude / math.sqrt(12):
            coefficients = [found.get(f"c{i}") for i in range(len(truth))]
            print(f"  the program's fit of type {kind} ends {coefficients}, RMSE {found.get('rmse')} "
                  f"(the data's {truth})")


if __name__ == "__main__":
    main()
