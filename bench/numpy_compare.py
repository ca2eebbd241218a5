#!/usr/bin/env python3
"""The numpy and scipy side of the engine benchmarks: the same formulas over the same 1,000,000 rows
as bench_evaluate, numpy.fft.rfft of the padded length bench_fft's amplitude spectrum uses, scipy's
curve_fit of the decay bench_fit fits. Each figure is the minimum over repeated runs of the
processor time (as the benchmarks' CPU column), in milliseconds."""
import math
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


if __name__ == "__main__":
    main()
