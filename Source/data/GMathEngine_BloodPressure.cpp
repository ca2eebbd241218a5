// Blood pressure from a cuff record: the pulse's oscillations are separated from the cuff's slow
// deflation, their peaks found, and the envelope of the peaks gives the systolic and diastolic
// pressures, its largest peak the mean arterial pressure and the peaks' spacing the pulse rate.

#include "data/GMathEngine.h"

#include "core/GRealPoint.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"
#include "core/GUtils_Numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Runs one analysis, FindSystolicAndDiastolic, behind all the tv_ built-ins at the end. Each
// built-in names one field of SBloodPressureResults; ScalarResult or ListResult points that field
// at a local variable, reads the settings and runs the whole analysis, which fills the outputs
// whose pointers are set. Inside, the record is cut to a stretch, detrended in blocks, searched
// for peaks and cleared of outliers before any output is written, and each step relies on the one
// before. Positions of samples and peaks count from the start of the stretch, which is row s of
// the columns.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void TraceAnalysis(const std::wstring& text, int line) {
    Trace(text, "GMathEngine", "FindSystolicAndDiastolic", line);
}

// The pressure at the first row m (1 <= m < n) whose time interval T[m-1] .. T[m] holds the time.
double PressureAtTime(const std::vector<double>& pressures, const std::vector<double>& times, size_t n,
                      double time) {
    // The value is the one at the interval's later row, without interpolation: with times 0, 1, 2,
    // a time of 1.4 gives the pressure of row 2. A time outside the record gives NaN.
    for (size_t m = 1; m < n; ++m) {
        if (IsBetween(times[m - 1], time, times[m]))
            return pressures[m];
    }
    return kNaN;
}

// Adding the stretch's start row to position gives the row in the argument columns. A rejected
// peak stays in the list, so later code has to test the flag.
struct SPeak {
    size_t position; // in the stretch
    bool rejected = false;
};

} // namespace

// Each field's initial value goes in as the second argument of its own lookup. The counts are
// looked up as doubles too and then converted to integers.
SBloodPressureSettings ReadBloodPressureSettings() {
    SBloodPressureSettings s;
    s.minExperimentLength = GetStringNumberByKey(L"IDSX_BP_MIN_EXPERIMENT_LENGTH", s.minExperimentLength);
    s.delayFromMax = GetStringNumberByKey(L"IDSX_BP_DELAY_FROM_MAX", s.delayFromMax);
    s.errorDrop = GetStringNumberByKey(L"IDSX_BP_ERROR_DROP", s.errorDrop);
    s.errorDropCount = DoubleToLongChecked(GetStringNumberByKey(L"IDSX_BP_ERROR_DROP_NUM", s.errorDropCount));
    s.lowPressureEnd = GetStringNumberByKey(L"IDSX_BP_LOW_PRESSURE_END", s.lowPressureEnd);
    s.flattenSize =
        DoubleToLongChecked(GetStringNumberByKey(L"IDSX_BP_SUBSAMPLE_FLATTEN_SIZE", s.flattenSize));
    s.lowThreshold = GetStringNumberByKey(L"IDSX_BP_LOW_THRESHOLD", s.lowThreshold);
    s.highThreshold = GetStringNumberByKey(L"IDSX_BP_HIGH_THRESHOLD", s.highThreshold);
    s.noise = GetStringNumberByKey(L"IDSX_BP_NOISE", s.noise);
    s.minPeaks = DoubleToLongChecked(GetStringNumberByKey(L"IDSX_BP_MIN_PEAKS", s.minPeaks));
    s.outlierFactor = GetStringNumberByKey(L"IDSX_BP_HIGH_OUTLIER_PEAK_INDEX_THRESHOLD", s.outlierFactor);
    s.systolicFraction = GetStringNumberByKey(L"IDSX_BP_SYSTOLIC_PEAK_FRACTION", s.systolicFraction);
    s.diastolicFraction = GetStringNumberByKey(L"IDSX_BP_DIASTOLIC_PEAK_FRACTION", s.diastolicFraction);
    return s;
}

void FindSystolicAndDiastolic(const std::vector<double>& pressures, const std::vector<double>& times,
                              const SBloodPressureSettings& settings, SBloodPressureResults& out) {
    // The numbers become NaN before the first early return, so an analysis that stops halfway
    // leaves NaN in them. The two lists are not touched here and keep what the caller put in.
    for (double* number : {out.systolic, out.diastolic, out.pulse, out.meanArterialPressure})
        if (number)
            *number = kNaN;
    const std::vector<double>& P = pressures;
    const std::vector<double>& T = times;
    const size_t n = std::min(P.size(), T.size());
    // The empty test guards the reads of T[n - 1] and T[0]. The negated comparison also turns away
    // a record whose duration is NaN.
    if (n == 0 || !(T[n - 1] - T[0] > settings.minExperimentLength))
        return;
    // Blocks and segments need at least one sample, the drop test a count of at least 0.
    const size_t flatten = static_cast<size_t>(std::max<int32_t>(1, settings.flattenSize));
    const size_t dropCount = static_cast<size_t>(std::max<int32_t>(0, settings.errorDropCount));

    // The pressure maximum (the first of equal ones), and the start a delay after it.
    size_t s = 0;
    for (size_t i = 1; i < n; ++i)
        if (P[i] > P[s])
            s = i;
    const double startTime = T[s] + settings.delayFromMax;
    // A delay of zero or less starts the stretch at the maximum itself. Otherwise the first row at
    // or past the start time is taken: with the maximum at 10, a delay of 2.5 and rows at 11, 12
    // and 13, that is the row at 13.
    if (startTime > T[s]) {
        size_t k = s + 1;
        while (k < n && !(T[k] >= startTime))
            ++k;
        s = k;
    }
    if (s + 1 >= n)
        return;

    // The stretch: from the start until the cuff is removed or the pressure runs low.
    std::vector<double> stretchT;
    std::vector<double> signal;
    for (size_t k = s; k < n; ++k) {
        // Neither stop test applies until the minimum length has passed, counted from the record's
        // first row and not from the start of the stretch.
        if (T[k] - T[0] > settings.minExperimentLength) {
            // k >= dropCount keeps the unsigned index from wrapping below 0. With a drop of 20
            // over 3 rows, a row at 75 ends the stretch if the pressure 3 rows earlier was 100,
            // since 80 > 75. The row that triggers the stop is left out.
            if (k >= dropCount && P[k - dropCount] - settings.errorDrop > P[k]) {
                TraceAnalysis(L"Assume cuff removal at index: " + std::to_wstring(k), __LINE__);
                break;
            }
            if (P[k] < settings.lowPressureEnd)
                break;
        }
        stretchT.push_back(T[k]);
        signal.push_back(P[k]);
    }
    const size_t length = signal.size();
    if (length == 0)
        return;

    // Detrending: each block loses its least-squares line and is lifted so that its floor is 0.
    for (size_t first = 0; first < length;) {
        // Blocks end at multiples of flatten: with a size of 5 and 12 samples they are 0 to 4, 5
        // to 9 and 10 to 11.
        size_t last = first;
        while (last + 1 < length && last % flatten != flatten - 1)
            ++last;
        const std::vector<double> blockT(stretchT.begin() + static_cast<ptrdiff_t>(first),
                                         stretchT.begin() + static_cast<ptrdiff_t>(last + 1));
        const std::vector<double> blockP(signal.begin() + static_cast<ptrdiff_t>(first),
                                         signal.begin() + static_cast<ptrdiff_t>(last + 1));
        double slope = 0.0;
        double intercept = 0.0;
        if (blockT.size() > 1)
            CalculateLinearFitFromVectors(blockT, blockP, slope, intercept);
        size_t lowest = first;
        for (size_t i = first; i <= last; ++i) {
            signal[i] -= intercept + slope * stretchT[i];
            if (signal[i] < signal[lowest])
                lowest = i;
        }
        // What remains after a least-squares line sums to about 0, so its lowest value is not
        // above 0 and its magnitude is the lift needed: -2, 1, 1 becomes 0, 3, 3. The peak search
        // relies on these floor samples to place its segment ends.
        const double lift = std::fabs(signal[lowest]);
        for (size_t i = first; i <= last; ++i)
            signal[i] += lift;
        first = last + 1;
    }

    // Peak search in segments that end where the detrended signal touches its floor.
    std::vector<SPeak> peaks;
    // The open candidate lives outside the segment loop, so a pulse that rises in one segment can
    // be closed in the next.
    bool open = false;
    size_t candidate = 0;
    size_t segmentStart = 0;
    size_t e = flatten;
    for (;;) {
        // The end moves forward from its nominal place to the next floor sample; if there is none,
        // it stays where it was.
        if (e < length) {
            size_t floorAt = e;
            while (floorAt < length && !(signal[floorAt] < kTinyValue))
                ++floorAt;
            if (floorAt < length)
                e = floorAt;
        }
        // A remainder of at most one block is joined to this segment. This also keeps e inside the
        // signal when the stretch is shorter than a block, and it makes the test at the bottom of
        // the loop end the search.
        if (e + flatten >= length)
            e = length - 1;
        if (signal[e] > kTinyValue)
            TraceAnalysis(L"Possible bad subsample in FindSystolicAndDiastolic", __LINE__);
        if (segmentStart < e) {
            size_t top = segmentStart;
            for (size_t i = segmentStart + 1; i < e; ++i)
                if (signal[i] > signal[top])
                    top = i;
            // The thresholds scale with the segment's highest sample. With fractions 0.3 and 0.7
            // and a top of 10 they are 3 and 7, and the segment is searched only if their distance
            // of 4 exceeds the noise setting.
            const double low = settings.lowThreshold * signal[top];
            const double high = settings.highThreshold * signal[top];
            if (high - low > settings.noise) {
                for (size_t i = segmentStart; i < e; ++i) {
                    // Two thresholds keep ripples from counting as extra peaks. With 3 and 7, the
                    // samples 2, 8, 10, 9, 5, 2 open a candidate at 8, move it to 10, ignore 5 and
                    // record the 10 once 2 falls below 3. A candidate still open when the search
                    // ends is not recorded.
                    if (signal[i] > high && (!open || signal[i] > signal[candidate])) {
                        candidate = i;
                        open = true;
                    }
                    if (signal[i] < low && open) {
                        peaks.push_back({candidate});
                        open = false;
                    }
                }
            }
        }
        segmentStart = e;
        if (e + flatten >= length)
            break;
        e += flatten;
    }

    if (static_cast<int64_t>(peaks.size()) < settings.minPeaks) {
        TraceAnalysis(L"Found less than " + FormatNumber(settings.minPeaks, 0, 3) + L" peaks.", __LINE__);
        return;
    }
    // A minimum of 0 or less lets an empty list past the test above, and the code below reads
    // peaks[0].
    if (peaks.empty()) {
        TraceAnalysis(L"Could not find a good max peak value", __LINE__);
        return;
    }
    // Outliers: a peak far above the last accepted one is rejected and keeps its place.
    double limit = settings.outlierFactor * signal[peaks[0].position];
    for (size_t k = 1; k < peaks.size(); ++k) {
        // With a factor of 2, peaks of 5, 6, 14, 9 set limits of 10 and then 12; 14 is rejected
        // without changing the limit, and 9 is accepted.
        if (signal[peaks[k].position] > limit)
            peaks[k].rejected = true;
        else
            limit = settings.outlierFactor * signal[peaks[k].position];
    }
    // Starting from peak 0 is valid because the outlier pass never rejects it. Of equal peaks the
    // earliest wins.
    size_t maxPeak = 0;
    for (size_t k = 1; k < peaks.size(); ++k)
        if (!peaks[k].rejected && signal[peaks[k].position] > signal[peaks[maxPeak].position])
            maxPeak = k;

    std::vector<GRealPoint> rising;
    std::vector<GRealPoint> falling;
    for (size_t k = 0; k < peaks.size(); ++k) {
        if (peaks[k].rejected)
            continue;
        const GRealPoint point(stretchT[peaks[k].position], signal[peaks[k].position]);
        // The largest peak goes into both lists, so the rising and the falling line share that
        // point.
        if (k <= maxPeak)
            rising.push_back(point);
        if (k >= maxPeak)
            falling.push_back(point);
    }
    if (rising.empty() || falling.empty())
        return;
    const double tMax = stretchT[peaks[maxPeak].position];

    if (out.oscillations) {
        // The leading NaN rows stand for the rows before the stretch, which keeps each value on
        // the row of its sample.
        out.oscillations->assign(s, kNaN);
        out.oscillations->insert(out.oscillations->end(), signal.begin(), signal.end());
    }
    if (out.peaks) {
        out.peaks->assign(s, kNaN);
        size_t next = 0; // the next stretch position to fill
        for (const SPeak& peak : peaks) {
            if (peak.rejected)
                continue;
            // Peaks at positions 3 and 7 give 3 NaN, a value, 3 NaN and a value. A rejected peak
            // does not advance next, so its row is filled with NaN as well.
            out.peaks->insert(out.peaks->end(), peak.position - next, kNaN);
            out.peaks->push_back(signal[peak.position]);
            next = peak.position + 1;
        }
    }
    if (out.systolic) {
        double slope = 0.0;
        double intercept = 0.0;
        GUtils::CalculateLinearFit(rising, slope, intercept);
        if (!(slope > 0.0)) {
            TraceAnalysis(L"Bad slope in systolic calculation", __LINE__);
        } else {
            // t0 is where the rising line reaches 0. For a slope of 0.5 and an intercept of -5 it
            // is 10; with the largest peak at 20 and a fraction of 0.5, the pressure is read at
            // time 15 from the original record, as the detrended signal no longer holds the cuff's
            // level.
            const double t0 = -intercept / slope;
            *out.systolic = PressureAtTime(P, T, n, t0 + settings.systolicFraction * (tMax - t0));
        }
    }
    if (out.diastolic) {
        double slope = 0.0;
        double intercept = 0.0;
        GUtils::CalculateLinearFit(falling, slope, intercept);
        if (!(slope < 0.0)) {
            TraceAnalysis(L"Bad slope in diastolic calculation", __LINE__);
        } else {
            // Here t0 lies on the falling side. With t0 at 40, the largest peak at 20 and a
            // fraction of 0.8, the time is 20 + 20 * 0.2 = 24, so a larger fraction stays closer
            // to the peak.
            const double t0 = -intercept / slope;
            *out.diastolic = PressureAtTime(P, T, n, tMax + (t0 - tMax) * (1.0 - settings.diastolicFraction));
        }
    }
    if (out.pulse) {
        // The peak-list entries from the largest peak to the end, over the time to the last
        // accepted one.
        size_t last = peaks.size() - 1;
        while (last > maxPeak && peaks[last].rejected)
            --last;
        // Without an accepted peak after the largest there is no time span to divide by, and the
        // pulse stays NaN.
        if (last > maxPeak) {
            const double dt = stretchT[peaks[last].position] - tMax;
            if (dt > kTinyValue)
                *out.pulse = 60.0 * static_cast<double>(peaks.size() - maxPeak) / dt;
        }
    }
    if (out.meanArterialPressure)
        *out.meanArterialPressure = PressureAtTime(P, T, n, tMax);
}

namespace {

// One of the analysis's results over the argument columns; a scalar argument has no rows and gives
// no result.
double ScalarResult(const GTreeValue& pressure, const GTreeValue& time,
                    double* SBloodPressureResults::*field) {
    double value = kNaN;
    SBloodPressureResults out;
    // The member pointer selects the one output to compute; value keeps its NaN if the analysis
    // gives up.
    out.*field = &value;
    FindSystolicAndDiastolic(pressure.values, time.values, ReadBloodPressureSettings(), out);
    return value;
}

GTreeValue ListResult(const GTreeValue& pressure, const GTreeValue& time,
                      std::vector<double>* SBloodPressureResults::*field) {
    std::vector<double> rows;
    SBloodPressureResults out;
    out.*field = &rows;
    FindSystolicAndDiastolic(pressure.values, time.values, ReadBloodPressureSettings(), out);
    // An analysis that stops early leaves the list empty; the column then gets a single NaN row.
    if (rows.empty())
        rows.push_back(kNaN);
    return ColumnValue(std::move(rows));
}

} // namespace

GTreeValue tv_systolic(const GTreeValue& pressure, const GTreeValue& time) {
    return ScalarValue(ScalarResult(pressure, time, &SBloodPressureResults::systolic));
}
GTreeValue tv_diastolic(const GTreeValue& pressure, const GTreeValue& time) {
    return ScalarValue(ScalarResult(pressure, time, &SBloodPressureResults::diastolic));
}
GTreeValue tv_pulse(const GTreeValue& pressure, const GTreeValue& time) {
    return ScalarValue(ScalarResult(pressure, time, &SBloodPressureResults::pulse));
}
GTreeValue tv_meanArterialPressure(const GTreeValue& pressure, const GTreeValue& time) {
    return ScalarValue(ScalarResult(pressure, time, &SBloodPressureResults::meanArterialPressure));
}
GTreeValue tv_Oscillations(const GTreeValue& pressure, const GTreeValue& time) {
    return ListResult(pressure, time, &SBloodPressureResults::oscillations);
}
GTreeValue tv_OscillatoryPeaks(const GTreeValue& pressure, const GTreeValue& time) {
    return ListResult(pressure, time, &SBloodPressureResults::peaks);
}
