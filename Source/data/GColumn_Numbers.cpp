// Numbers written into a range of rows in bulk: the cells a few hundred rows at a time, each block
// produced and written in one go, then the column's cached facts as SetValue row by row leaves them.

#include "data/GColumn.h"

#include "core/GTextUtils_Convert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The cached extremes in the order of their stale bits: minimum, maximum, positive minimum,
// positive maximum.
constexpr int kExtremes = 4;

bool IsMaximum(int which) {
    return which == 1 || which == 3;
}
bool IsPositiveOnly(int which) {
    return which >= 2;
}
// x takes the place of the cached v as SetValue's update gives it: v unknown, or x strictly beyond.
bool Beats(int which, double x, double v) {
    return IsMaximum(which) ? !(v >= x) : !(v <= x);
}

// Rows produced and written at a time: few enough that the cells are written while the producer's
// reads of its own rows are still on their way, so that the memory serves both at once. The work is
// bound by the memory's speed: sharing it among threads costs more processor time than it saves.
constexpr size_t kWriteRows = 256;
// The precision of written numbers when the column's is not automatic: past every tracked one.
constexpr int32_t kNoPrecision = std::numeric_limits<int32_t>::max();

} // namespace

// What writing numbers into a range of rows leaves for the column's cached facts.
struct SWrittenNumbers {
    // The best number of an extreme over some rows: its first row.
    struct SBest {
        double value = kNaN;
        uint32_t row = kNoRow;
        void Offer(int which, double x, uint32_t at) {
            if (Beats(which, x, value)) {
                value = x;
                row = at;
            }
        }
    };
    // Per extreme: the rows before the row its cached value came from (every row when that row was
    // not written), and the rows from it on.
    SBest before[kExtremes];
    SBest from[kExtremes];
    // The finite numbers written, which the cached value follows.
    bool anyFinite = false;
    double firstFinite = 0.0;
    double lastFinite = 0.0;
    bool finiteChanges = false;
    // The automatic precision after the finite numbers in order, from the column's (kNoPrecision
    // when the column's precision is not automatic); it grows no more once it passes 8 places.
    int32_t precision = kNoPrecision;
    // The precision was found before the numbers were written.
    bool precisionFound = false;
};

namespace {

// The rows (kNoRow: none) whose cached extremes SetValue forgets when it reaches them: cached rows
// within the existing rows being written, with a known value.
void FindForgottenRows(const double* const values[], const uint32_t* const rows[], size_t first, size_t end,
                       uint32_t forget[]) {
    for (int which = 0; which < kExtremes; ++which) {
        const uint32_t row = *rows[which];
        const bool reached = row != kNoRow && row >= first && row < end && std::isfinite(*values[which]);
        forget[which] = reached ? row : kNoRow;
    }
}

// The facts of the numbers written into rows firstRow .. firstRow + count - 1, row by row.
void GatherFactsRowByRow(const uint8_t* codes, uint32_t firstRow, const double* values, size_t count,
                         const uint32_t forget[], SWrittenNumbers& facts) {
    for (size_t i = 0; i < count; ++i) {
        const double x = values[i];
        if (!std::isfinite(x))
            continue;
        const auto row = static_cast<uint32_t>(firstRow + i);
        // The last finite number is the first of its run of equal ones (0 and -0 alike), as
        // SetCachedValue row by row keeps it.
        if (!facts.anyFinite) {
            facts.anyFinite = true;
            facts.firstFinite = x;
            facts.lastFinite = x;
        } else if (!(facts.lastFinite == x)) {
            facts.finiteChanges = true;
            facts.lastFinite = x;
        }
        if (codes[i] == GCellStore::kStruckOutNumber)
            continue;
        for (int which = 0; which < kExtremes; ++which) {
            if (IsPositiveOnly(which) && !(x > 0))
                continue;
            (row < forget[which] ? facts.before : facts.from)[which].Offer(which, x, row);
        }
    }
}

// The first i from `from` on with values[i] == x, which one of the count numbers holds; eight
// numbers at a time.
size_t FirstRowHolding(const double* values, size_t from, size_t count, double x) {
    const __m128d wanted = _mm_set1_pd(x);
    size_t i = from;
    for (; i + 8 <= count; i += 8) {
        const int found = _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + i), wanted)) |
                          _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + i + 2), wanted)) << 2 |
                          _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + i + 4), wanted)) << 4 |
                          _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + i + 6), wanted)) << 6;
        if (found != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
    }
    while (!(values[i] == x))
        ++i;
    return i;
}

// The facts of a block of numbers whose smallest and largest (best[0], best[1]) and smallest and
// largest positive (best[2], best[3]; infinity and zero when there are none) are known, as are the
// first and last of them that are not NaN: the first row holding each extreme that beats the best of
// the rows before, which is the row Offer keeps (a number replaces the best only when strictly beyond
// it). No row is struck out and no cached extreme's row is among them.
void OfferBlockFacts(uint32_t firstRow, const double* values, size_t count, size_t firstAt, size_t lastAt,
                     const double best[], const uint32_t forget[], SWrittenNumbers& facts,
                     bool lastLowest = false, bool lastHighest = false) {
    const double inf = std::numeric_limits<double>::infinity();
    if (!facts.anyFinite) {
        facts.anyFinite = true;
        facts.firstFinite = values[firstAt];
        facts.lastFinite = values[firstAt];
    } else if (!(facts.lastFinite == values[firstAt])) {
        facts.finiteChanges = true;
        facts.lastFinite = values[firstAt];
    }
    if (!(facts.lastFinite == values[lastAt]))
        facts.lastFinite = values[lastAt];
    facts.finiteChanges = facts.finiteChanges || !(best[0] == best[1]);
    // A positive extreme is often the same number as the plain one: its row is looked for once.
    double foundValue[kExtremes];
    size_t foundAt[kExtremes];
    int found = 0;
    for (int which = 0; which < kExtremes; ++which) {
        if (IsPositiveOnly(which) && !(best[which] > 0 && best[which] < inf))
            continue;
        // No cached row lies among these rows: they are all on one side of it.
        SWrittenNumbers::SBest& side = (firstRow < forget[which] ? facts.before : facts.from)[which];
        if (!Beats(which, best[which], side.value))
            continue;
        int k = 0;
        while (k < found && !(foundValue[k] == best[which]))
            ++k;
        if (k == found) {
            // The last number, strictly beyond all the others, is the only one holding its value.
            const bool onlyLast =
                (IsMaximum(which) ? lastHighest : lastLowest) && values[lastAt] == best[which];
            foundValue[found] = best[which];
            foundAt[found++] = onlyLast ? lastAt : FirstRowHolding(values, firstAt, count, best[which]);
        }
        side.Offer(which, values[foundAt[k]], static_cast<uint32_t>(firstRow + foundAt[k]));
    }
}

// The same facts of any block without struck-out or cached rows: the extremes two numbers at a time.
// A NaN drops out of every comparison.
void GatherFactsInBulk(uint32_t firstRow, const double* values, size_t count, const uint32_t forget[],
                       SWrittenNumbers& facts) {
    const double inf = std::numeric_limits<double>::infinity();
    __m128d lo = _mm_set1_pd(inf), hi = _mm_set1_pd(-inf);
    __m128d loPositive = _mm_set1_pd(inf), hiPositive = _mm_setzero_pd();
    size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d x = _mm_loadu_pd(values + i);
        lo = _mm_min_pd(x, lo);
        hi = _mm_max_pd(x, hi);
        const __m128d positive = _mm_cmpgt_pd(x, _mm_setzero_pd());
        loPositive = _mm_min_pd(_mm_or_pd(_mm_and_pd(positive, x), _mm_andnot_pd(positive, _mm_set1_pd(inf))),
                                loPositive);
        hiPositive = _mm_max_pd(x, hiPositive);
    }
    double l[2], h[2], lp[2], hp[2];
    _mm_storeu_pd(l, lo);
    _mm_storeu_pd(h, hi);
    _mm_storeu_pd(lp, loPositive);
    _mm_storeu_pd(hp, hiPositive);
    double best[kExtremes] = {std::min(l[0], l[1]), std::max(h[0], h[1]), std::min(lp[0], lp[1]),
                              std::max(hp[0], hp[1])};
    for (; i < count; ++i) {
        const double x = values[i];
        best[0] = x < best[0] ? x : best[0];
        best[1] = x > best[1] ? x : best[1];
        best[2] = x > 0 && x < best[2] ? x : best[2];
        best[3] = x > best[3] ? x : best[3];
    }
    if (best[0] == inf)
        return; // no finite number
    size_t firstAt = 0;
    while (std::isnan(values[firstAt]))
        ++firstAt;
    size_t lastAt = count - 1;
    while (std::isnan(values[lastAt]))
        --lastAt;
    OfferBlockFacts(firstRow, values, count, firstAt, lastAt, best, forget, facts);
}

// What a scan of a block of numbers finds: whether the cells hold every one of them as it stands
// with no zero among them (each finite, its magnitude within the store's range), their smallest,
// largest and smallest positive (infinity when none is), and whether the last is strictly below or
// above all the others (numbers that rise or fall give each block a new extreme in its last row).
struct SBlockScan {
    bool plain = false;
    double lo = 0.0;
    double hi = 0.0;
    double smallestPositive = 0.0;
    bool lastLowest = false;
    bool lastHighest = false;
};

// The smallest magnitude and the smallest positive of numbers none of which is NaN.
void FindSmallest(const double* values, size_t count, double& smallestMagnitude, double& smallestPositive) {
    const double inf = std::numeric_limits<double>::infinity();
    const __m128d noSign = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    __m128d magnitude = _mm_set1_pd(inf), positive = _mm_set1_pd(inf);
    size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d x = _mm_loadu_pd(values + i);
        magnitude = _mm_min_pd(_mm_and_pd(x, noSign), magnitude);
        const __m128d above = _mm_cmpgt_pd(x, _mm_setzero_pd());
        positive =
            _mm_min_pd(_mm_or_pd(_mm_and_pd(above, x), _mm_andnot_pd(above, _mm_set1_pd(inf))), positive);
    }
    double m[2], p[2];
    _mm_storeu_pd(m, magnitude);
    _mm_storeu_pd(p, positive);
    smallestMagnitude = std::min(m[0], m[1]);
    smallestPositive = std::min(p[0], p[1]);
    for (; i < count; ++i) {
        smallestMagnitude = std::min(std::fabs(values[i]), smallestMagnitude);
        smallestPositive = values[i] > 0 && values[i] < smallestPositive ? values[i] : smallestPositive;
    }
}

SBlockScan ScanBlock(const double* values, size_t count) {
    const double inf = std::numeric_limits<double>::infinity();
    // Four sets of running values, so that each operation waits for the one four steps back. The sum
    // is NaN or infinite when a number is, and only then while the extremes are within range.
    constexpr int kSets = 4;
    __m128d sum[kSets], lo[kSets], hi[kSets];
    for (int k = 0; k < kSets; ++k) {
        sum[k] = _mm_setzero_pd();
        lo[k] = _mm_set1_pd(inf);
        hi[k] = _mm_set1_pd(-inf);
    }
    // Every number but the last.
    const size_t before = count - 1;
    size_t i = 0;
    for (; i + 2 * kSets <= before; i += 2 * kSets) {
        for (int k = 0; k < kSets; ++k) {
            const __m128d x = _mm_loadu_pd(values + i + 2 * k);
            sum[k] = _mm_add_pd(x, sum[k]);
            lo[k] = _mm_min_pd(x, lo[k]);
            hi[k] = _mm_max_pd(x, hi[k]);
        }
    }
    for (int k = 1; k < kSets; ++k) {
        sum[0] = _mm_add_pd(sum[k], sum[0]);
        lo[0] = _mm_min_pd(lo[k], lo[0]);
        hi[0] = _mm_max_pd(hi[k], hi[0]);
    }
    double t[2], l[2], h[2];
    _mm_storeu_pd(t, sum[0]);
    _mm_storeu_pd(l, lo[0]);
    _mm_storeu_pd(h, hi[0]);
    double total = t[0] + t[1];
    double lowest = std::min(l[0], l[1]), highest = std::max(h[0], h[1]);
    for (; i < before; ++i) {
        const double x = values[i];
        total += x;
        lowest = std::min(x, lowest);
        highest = std::max(x, highest);
    }
    const double last = values[before];
    SBlockScan scan;
    scan.lastLowest = last < lowest;
    scan.lastHighest = last > highest;
    scan.lo = std::min(last, lowest);
    scan.hi = std::max(last, highest);
    scan.plain = std::isfinite(total + last) && std::max(scan.hi, -scan.lo) <= kHugeValue;
    if (!scan.plain)
        return scan;
    // Numbers of one sign: the smallest magnitude is an extreme.
    if (scan.lo >= kTinyValue) {
        scan.smallestPositive = scan.lo;
    } else if (scan.hi <= -kTinyValue) {
        scan.smallestPositive = inf;
    } else {
        double smallestMagnitude = 0.0;
        FindSmallest(values, count, smallestMagnitude, scan.smallestPositive);
        scan.plain = smallestMagnitude >= kTinyValue;
    }
    return scan;
}

// The facts of a plain block (see ScanBlock) without struck-out or cached rows, from its scan.
void GatherFactsOfPlainBlock(uint32_t firstRow, const double* values, size_t count, const SBlockScan& scan,
                             const uint32_t forget[], SWrittenNumbers& facts) {
    const double best[kExtremes] = {scan.lo, scan.hi, scan.smallestPositive, scan.hi > 0 ? scan.hi : 0.0};
    OfferBlockFacts(firstRow, values, count, 0, count - 1, best, forget, facts, scan.lastLowest,
                    scan.lastHighest);
}

// The numbers as cells hold them: NaN for an infinity, finite magnitudes within the store's range.
void ClampNumbers(double* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const double x = values[i];
        const double magnitude = std::fabs(x);
        if (!(magnitude <= kHugeValue && (magnitude >= kTinyValue || x == 0)))
            values[i] = std::isfinite(x) ? KeepInColumnRange(x) : kNaN;
    }
}

static_assert(GCellStore::kStruckOutNumber == GCellStore::kValidNumber + 2, "a struck-out number's code");

// Writes the numbers into rows firstRow .. firstRow + count - 1 as SetValue does (a struck-out row
// stays struck out), and adds their facts to those of the rows before in the range, which the column
// merges afterwards. The numbers are left as the rows hold them.
void WriteRows(GCellStore& cells, uint32_t firstRow, double* values, size_t count, const uint32_t forget[],
               SWrittenNumbers& facts) {
    // Most blocks need no change, which one pass without branches finds out, together with their
    // extremes (a second pass when their signs differ).
    const SBlockScan scan = ScanBlock(values, count);
    if (!scan.plain)
        ClampNumbers(values, count);
    if (!facts.precisionFound)
        facts.precision = GColumn::AutomaticPrecisionOf(values, count, facts.precision);
    cells.ClearTexts(firstRow, firstRow + count);
    cells.ForgetOthers(firstRow, firstRow + count);
    std::memcpy(cells.Numbers() + firstRow, values, count * sizeof(double));
    // Each code becomes a number's, struck out when the row was: branch-free, so that it vectorises.
    uint8_t* codes = cells.Codes() + firstRow;
    uint8_t struckOut = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t wasStruckOut = (codes[i] & GCellStore::kStatusBits) == GCellStore::kStruckOutStatus;
        struckOut |= wasStruckOut;
        codes[i] = static_cast<uint8_t>(GCellStore::kValidNumber + wasStruckOut * 2);
    }
    const bool anyStruckOut = struckOut != 0;
    bool forgetHere = false;
    for (int which = 0; which < kExtremes; ++which)
        forgetHere = forgetHere || (forget[which] >= firstRow && forget[which] - firstRow < count);
    if (anyStruckOut || forgetHere)
        GatherFactsRowByRow(codes, firstRow, values, count, forget, facts);
    else if (scan.plain)
        GatherFactsOfPlainBlock(firstRow, values, count, scan, forget, facts);
    else
        GatherFactsInBulk(firstRow, values, count, forget, facts);
}

} // namespace

void GColumn::SetNumbers(uint32_t firstRow, const double* values, size_t count) {
    SetNumbersFrom(firstRow, count, [values, firstRow](size_t row, size_t n, double* out) {
        std::copy(values + (row - firstRow), values + (row - firstRow) + n, out);
    });
}

int32_t GColumn::AutomaticPrecisionOf(const double* values, size_t count, int32_t precision) {
    for (size_t i = 0; i < count && precision <= 8; ++i)
        if (std::isfinite(values[i]))
            precision = AutomaticPrecisionAfter(values[i], precision);
    return precision;
}

void GColumn::SetNumbersOfPrecision(uint32_t firstRow, const double* values, size_t count,
                                    int32_t precision) {
    WriteNumbers(
        firstRow, count,
        [values, firstRow](size_t row, size_t n, double* out) {
            std::copy(values + (row - firstRow), values + (row - firstRow) + n, out);
        },
        &precision);
}

void GColumn::SetNumbersFrom(uint32_t firstRow, size_t count, const NumberProducer& produce) {
    WriteNumbers(firstRow, count, produce, nullptr);
}

void GColumn::WriteNumbers(uint32_t firstRow, size_t count, const NumberProducer& produce,
                           const int32_t* precision) {
    if (count == 0)
        return;
    const size_t oldRows = m_cells.size();
    const size_t end = size_t{firstRow} + count;
    const SSortedSpan span = OpenSortedSpan(firstRow, count);
    if (end > oldRows)
        m_cells.resize(end, GCell(kNaN, kCellValid, kCellNumber));

    const double* const values[] = {&m_minValue, &m_maxValue, &m_minPositiveValue, &m_maxPositiveValue};
    const uint32_t* const rows[] = {&m_minRow, &m_maxRow, &m_minPositiveRow, &m_maxPositiveRow};
    uint32_t forget[kExtremes];
    FindForgottenRows(values, rows, firstRow, std::min(end, oldRows), forget);

    SWrittenNumbers facts;
    if (m_bPrecisionDecimal && m_bAutomaticDecimal) {
        facts.precision = m_precision;
        if (precision != nullptr) {
            facts.precision = std::max(m_precision, *precision);
            facts.precisionFound = true;
        }
    }
    double numbers[kWriteRows];
    for (size_t row = firstRow; row < end; row += kWriteRows) {
        const size_t n = std::min(kWriteRows, end - row);
        produce(row, n, numbers);
        WriteRows(m_cells, static_cast<uint32_t>(row), numbers, n, forget, facts);
    }
    MergeWrittenNumbers(firstRow, count, facts);
    CloseSortedSpan(span, end - span.first);
}

void GColumn::MergeWrittenNumbers(uint32_t first, size_t count, const SWrittenNumbers& facts) {
    double* const values[] = {&m_minValue, &m_maxValue, &m_minPositiveValue, &m_maxPositiveValue};
    uint32_t* const rows[] = {&m_minRow, &m_maxRow, &m_minPositiveRow, &m_maxPositiveRow};
    uint32_t forget[kExtremes];
    FindForgottenRows(values, rows, first, std::min(size_t{first} + count, m_cells.size()), forget);

    // Each extreme as the rows in order leave it: rows before its cached row may replace it; if
    // none did, reaching that row forgets it (it is found again when asked for), else the later
    // rows go on replacing it.
    for (int which = 0; which < kExtremes; ++which) {
        const auto bit = static_cast<uint8_t>(1 << which);
        bool replaced = false;
        if (!(fStaleExtremes & bit)) {
            const SWrittenNumbers::SBest& best = facts.before[which];
            if (best.row != kNoRow && Beats(which, best.value, *values[which])) {
                *values[which] = best.value;
                *rows[which] = best.row;
                replaced = true;
            }
        }
        if (forget[which] == kNoRow)
            continue;
        if (!replaced) {
            *values[which] = kNaN;
            *rows[which] = kNoRow;
            fStaleExtremes |= bit;
            continue;
        }
        const SWrittenNumbers::SBest& best = facts.from[which];
        if (best.row != kNoRow && Beats(which, best.value, *values[which])) {
            *values[which] = best.value;
            *rows[which] = best.row;
        }
    }

    // The cached value follows the finite numbers in order (SetCachedValue).
    if (facts.anyFinite) {
        if (!(m_cachedValue == facts.firstFinite) || facts.finiteChanges) {
            m_bModified = true;
            m_cachedValue = facts.lastFinite;
        }
    }

    // The automatic precision the numbers grew, as UpdateAutomaticPrecision row by row leaves it.
    if (m_bPrecisionDecimal && m_bAutomaticDecimal && facts.precision > m_precision) {
        SetPrecision(facts.precision);
        ClearCachedCellTexts();
    }
}
