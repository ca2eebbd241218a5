#!/usr/bin/python3
"""Writes the reference figures the law of results against the peers (tests/page/analysis/
PeerLawTests.cpp) compares the program with: what numpy and scipy make of the same data.

Run once with the system Python (numpy 1.24, scipy 1.10), from the top of the tree:
    /usr/bin/python3 bench/make_peer_references.py
It writes tests/fixtures/peers/fits.txt and tests/fixtures/peers/analyses.txt; the tests read only
those, so CI needs neither numpy nor scipy.

fits.txt: for every built-in curve-fit model (type 0 to 18; 1 is the line) and three custom equations
from two starts each, exact points (no noise) and noisy points, with scipy's curve_fit of them from
the start given (the built-ins from their true coefficients times 1.05) and the RMSE (root of the
residual sum of squares over n - m). A sine's coefficients are normalised as the program shows them
(A and B positive, C within one turn).

analyses.txt: the statistics of a column (numpy's min, max, mean, median, sample standard deviation, count), the
trapezoid integral in time order and after the rows are sorted by value (numpy.trapz over the rows
in x order), the amplitude spectrum's peaks (height 2|X|/W, W the sum of the window's weights, and
frequency of the largest term near each tone) and its ends (frequency and height |X|/W at 0 Hz and at
the Nyquist frequency, the terms without a mirror) without and with the Hann window, and a histogram's
counts (numpy.histogram over the same bin edges).

ranges.txt: the same analyses over a dragged range of rows with holes (a blank, a text and a struck-out
row in the range) and of a data set sorted by another column, each over the rows whose X lies in the
range: numpy's statistics, the trapezoid integral in order of x with the trace interpolated at the
range's ends (numpy.interp; at the data's last row where the range reaches past it), and numpy.polyfit's
line and quadratic with their RMSE (root of the residual sum of squares over n - m). A row's text is
written as its row number (counted from 0) in "text_rows", a struck row in "struck_rows"; a row without
enough points for a fit has no coefficients of it.
"""
import importlib.util
import os

import numpy as np
from scipy.optimize import curve_fit

rng = np.random.default_rng(20270101)
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "peers")


def load_models():
    """The table of built-in models of tests/fixtures/fit/make_models.py, with the line added."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "fit",
                        "make_models.py")
    spec = importlib.util.spec_from_file_location("make_models", path)
    models = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(models)
    # name, type, power n, radians, equation, f, true coefficients, x, exclude(x) -> bool
    cases = [c for c in models.CASES if c[3] == 1 and c[1] != 1000]
    cases.insert(1, ("linear", 1, 0, 1, "-", lambda x, m, b: m * x + b, [1.7, -0.4], np.linspace(-2, 7.5, 23),
                     None))
    return cases


BUILT_IN = load_models()

TENTH = np.round(np.arange(99) * 0.1, 10)  # 0 to 9.8 s
CUSTOM = [
    # name, equation, f, true coefficients, x, two starts
    ("sine and drift", "A*sin(B*t)+C*t+D", lambda t, a, b, c, d: a * np.sin(b * t) + c * t + d,
     [2.0, 5.0, 0.3, 1.0], TENTH, ([1, 5, 1, 1], [2, 5, 0, 0])),
    ("saturation", "A*t/(B+t)", lambda t, a, b: a * t / (b + t), [3.0, 1.5], np.linspace(0.2, 10, 30),
     ([1, 1], [5, 3])),
    ("decay to a level", "A*exp(-t/B)+C", lambda t, a, b, c: a * np.exp(-t / b) + c, [3.0, 1.5, 0.5],
     np.linspace(0, 8, 41), ([1, 1, 1], [4, 2, 0])),
]


def fmt(values):
    return " ".join(repr(float(v)) for v in values)


def normalised_sine(popt, radians):
    a, b, c, d = popt
    turn = 2 * np.pi if radians else 360.0
    if b < 0:
        a, b, c = -a, -b, -c
    if a < 0:
        a, c = -a, c + turn / 2
    return np.array([a, b, c % turn, d])


def write_fit(out, name, mtype, n, equation, f, x, y, keep, start, sine):
    popt, _ = curve_fit(f, x[keep], y[keep], p0=start, maxfev=20000, xtol=1e-14, ftol=1e-14)
    if sine:
        popt = normalised_sine(popt, True)
    residuals = y[keep] - f(x[keep], *popt)
    rmse = np.sqrt(np.sum(residuals**2) / (keep.sum() - len(popt)))
    out.write(f"case {name}\ntype {mtype}\nn {n}\nequation {equation}\n")
    out.write(f"start {fmt(start)}\nx {fmt(x)}\ny {fmt(y)}\n")
    out.write(f"coefficients {fmt(popt)}\nrmse {rmse!r}\nend\n")


def fits():
    with open(os.path.join(HERE, "fits.txt"), "w") as out:
        out.write("# Made by bench/make_peer_references.py; do not edit.\n")
        for name, mtype, n, _, equation, f, true, x, exclude in BUILT_IN:
            keep = np.ones(x.size, bool) if exclude is None else ~exclude(x)
            exact = np.where(keep, f(np.where(keep, x, 1.0), *true), 7.0)
            scale = np.max(np.abs(exact[keep])) + 0.1
            noisy = np.where(keep, exact + rng.normal(0.0, 0.02 * scale, x.size), 7.0)
            start = np.array(true) * 1.05
            for kind, y in (("exact", exact), ("noisy", noisy)):
                write_fit(out, f"{name}, {kind}", mtype, n, equation, f, x, y, keep, start, mtype == 16)
        for name, equation, f, true, x, starts in CUSTOM:
            exact = f(x, *true)
            noisy = exact + rng.normal(0.0, 0.4 if name == "sine and drift" else 0.05, x.size)
            keep = np.ones(x.size, bool)
            for kind, y in (("exact", exact), ("noisy", noisy)):
                for k, start in enumerate(starts):
                    write_fit(out, f"{name}, {kind}, start {k + 1}", 1000, 0, equation, f, x, y, keep,
                              np.array(start, float), False)


def spectrum(values, dt, window):
    n = len(values)
    length = 1
    while length <= n:
        length *= 2
    if length * 0.1 > length - n:
        length *= 2
    weights = np.ones(n) if window is None else (1 - np.cos(np.arange(n) * 2 * np.pi / n)) * 0.5
    padded = np.zeros(length)
    padded[:n] = values * weights
    terms = np.fft.rfft(padded)
    twice = np.full(terms.size, 2.0)
    twice[[0, -1]] = 1.0
    return np.arange(terms.size) / (length * dt), twice * np.abs(terms) / weights.sum()


def write_spectrum(out, values, dt, tones):
    for window in (None, "Hann"):
        name = 'plain' if window is None else 'hann'
        f, a = spectrum(values, dt, window)
        peaks = []
        for tone in tones:
            near = np.where(np.abs(f - tone) < 2.0)[0]
            k = near[np.argmax(a[near])]
            peaks += [f[k], a[k]]
        out.write(f"peaks_{name} {fmt(peaks)}\n")
        out.write(f"last_frequency_{name} {f[-1]!r}\n")
        out.write(f"ends_{name} {fmt([f[0], a[0], f[-1], a[-1]])}\n")


def analyses():
    with open(os.path.join(HERE, "analyses.txt"), "w") as out:
        out.write("# Made by bench/make_peer_references.py; do not edit.\n")
        # Statistics and integrals of a wave with noise over 0 to 9.8 s, and of a line.
        t = TENTH
        for name, y in (("line", 1.035 * t), ("noisy wave", 3 + np.sin(1.3 * t) * t + rng.normal(0, 0.2, t.size))):
            order = np.argsort(-y, kind="stable")
            ts, ys = t[order], y[order]
            inx = np.argsort(ts, kind="stable")
            out.write(f"case {name}\nx {fmt(t)}\ny {fmt(y)}\n")
            out.write(f"statistics {fmt([y.min(), y.max(), y.mean(), np.median(y), y.std(ddof=1), y.size])}\n")
            out.write(f"integral {np.trapz(y, t)!r}\n")
            out.write(f"sorted_x {fmt(ts)}\nsorted_y {fmt(ys)}\n")
            out.write(f"sorted_integral {np.trapz(ys[inx], ts[inx])!r}\n")
            out.write(f"row_order_integral {np.trapz(ys, ts)!r}\nend\n")
        # Two sines: 1.0 at 50 Hz and 0.5 at 120 Hz, 2,000 samples at 1 kHz, exact and with noise.
        ts = np.arange(2000) / 1000.0
        tones = np.sin(2 * np.pi * 50 * ts) + 0.5 * np.sin(2 * np.pi * 120 * ts)
        for name, values in (("two sines", tones), ("two sines, noisy", tones + rng.normal(0, 0.3, ts.size))):
            out.write(f"case {name}\nx {fmt(ts)}\ny {fmt(values)}\n")
            write_spectrum(out, values, 0.001, (50.0, 120.0))
            out.write("end\n")
        # A histogram of normal values: bins 0.25 wide from -3.
        values = rng.normal(0.0, 1.0, 500)
        low = np.floor((values.min() + 3.0) / 0.25)
        high = np.floor((values.max() + 3.0) / 0.25) + 1
        edges = -3.0 + 0.25 * np.arange(low, high + 1)
        counts, _ = np.histogram(values, bins=edges)
        out.write(f"case histogram\ny {fmt(values)}\nbin_start -3.0\nbin_width 0.25\n")
        out.write(f"bin_centres {fmt((edges[:-1] + edges[1:]) / 2)}\ncounts {fmt(counts)}\nend\n")
        # A level of 2.94 with a tone of 0.7 at the Nyquist frequency and one of 0.4 at 5 Hz, 100
        # samples at 50 Hz: the spectrum's ends read the level and the fastest tone.
        ts = np.arange(100) / 50.0
        values = 2.94 + 0.7 * (-1.0) ** np.arange(100) + 0.4 * np.sin(2 * np.pi * 5 * ts)
        out.write(f"case level and Nyquist tone\nx {fmt(ts)}\ny {fmt(values)}\n")
        write_spectrum(out, values, 0.02, (5.0,))
        out.write("end\n")


def write_range(out, name, x, y, texts, struck, lo, hi):
    """One case of ranges.txt: the rows as the table holds them, the holes and the references."""
    keep = ~np.isnan(x) & ~np.isnan(y)
    keep[list(texts) + list(struck)] = False
    xs, ys = x[keep], y[keep]
    inside = (xs >= lo) & (xs <= hi)
    xi, yi = xs[inside], ys[inside]
    out.write(f"case {name}\nx {fmt(x)}\ny {fmt(y)}\n")
    out.write(f"text_rows {fmt(texts)}\nstruck_rows {fmt(struck)}\nrange {lo!r} {hi!r}\n")
    n = xi.size
    if n > 0:
        sd = yi.std(ddof=1) if n > 1 else 0.0
        out.write(f"statistics {fmt([yi.min(), yi.max(), yi.mean(), np.median(yi), sd, n])}\n")
    else:
        out.write("statistics\n")
    order = np.argsort(xs, kind="stable")
    sx, sy = xs[order], ys[order]
    a, b = max(lo, sx[0]), min(hi, sx[-1])
    inner = (sx > a) & (sx < b)
    px = np.concatenate([[a], sx[inner], [b]])
    py = np.concatenate([[np.interp(a, sx, sy)], sy[inner], [np.interp(b, sx, sy)]])
    out.write(f"integral {np.trapz(py, px)!r}\n")
    for degree, key in ((1, "linear"), (2, "quadratic")):
        m = degree + 1
        if n < m:
            out.write(f"{key}\n")
            continue
        c = np.polyfit(xi, yi, degree)
        residuals = yi - np.polyval(c, xi)
        rmse = np.sqrt(np.sum(residuals**2) / (n - m)) if n > m else 0.0
        out.write(f"{key} {fmt(c)}\n{key}_rmse {rmse!r}\n")
    out.write("end\n")


def ranges():
    local = np.random.default_rng(20270102)
    with open(os.path.join(HERE, "ranges.txt"), "w") as out:
        out.write("# Made by bench/make_peer_references.py; do not edit.\n")
        # ln(T - 21) of a cooling probe every 0.5 s: t = 7 blank, t = 5 a text, t = 9 struck out.
        t = np.arange(25) * 0.5
        y = np.log(45 * np.exp(-0.12 * t) + local.normal(0, 0.4, t.size))
        y[14] = np.nan
        write_range(out, "blank, text and struck row", t, y, [10], [18], 2.5, 10.5)
        write_range(out, "drag past the data's ends", t, y, [10], [18], -3.0, 4.2)
        write_range(out, "one row", t, y, [10], [18], 5.8, 6.2)
        write_range(out, "two rows", t, y, [10], [18], 0.8, 1.6)
        write_range(out, "only holes", t, y, [10], [18], 4.9, 5.1)
        # A wave with noise over 0 to 9.8 s, the data set sorted by its values (largest first).
        w = 3 + np.sin(1.3 * TENTH) * TENTH + local.normal(0, 0.2, TENTH.size)
        order = np.argsort(-w, kind="stable")
        ts, ws = TENTH[order], w[order]
        write_range(out, "sorted by value", ts, ws, [], [], 3.0, 5.0)
        # The same sorted rows with a blank, a text and a struck row among those of the range.
        rows = [int(np.where(ts == v)[0][0]) for v in (3.4, 4.1, 4.6)]
        holed = ws.copy()
        holed[rows[0]] = np.nan
        write_range(out, "sorted by value, with holes", ts, holed, [rows[1]], [rows[2]], 2.95, 5.05)


if __name__ == "__main__":
    fits()
    analyses()
    ranges()
