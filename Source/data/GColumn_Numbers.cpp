// Numbers written into a range of rows in bulk: the cells chunk by chunk (long ranges on the worker
// pool's threads), then the column's cached facts as SetValue row by row leaves them.

#include "data/GColumn.h"

#include "core/GTextUtils_Convert.h"
#include "core/GWorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <emmintrin.h>
#include <exception>
#include <future>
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

// Rows a job writes; a range is shared among the pool's threads from a few chunks on.
constexpr size_t kChunkRows = 16384;
constexpr size_t kSharedFromRows = 4 * kChunkRows;
// Threads that help this one at most: the writing is bound by the memory's speed, which more
// threads than this do not raise, while they would take processors from the rest of the machine.
constexpr size_t kMostHelpers = 3;

} // namespace

// What writing the numbers of one chunk of rows leaves for the column's cached facts.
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
void GatherFactsRowByRow(const GCell* cells, uint32_t firstRow, const double* values, size_t count,
                         const uint32_t forget[], SWrittenNumbers& facts) {
    for (size_t i = 0; i < count; ++i) {
        const double x = values[i];
        if (!std::isfinite(x))
            continue;
        const auto row = static_cast<uint32_t>(firstRow + i);
        if (!facts.anyFinite) {
            facts.anyFinite = true;
            facts.firstFinite = x;
        } else if (!(facts.lastFinite == x)) {
            facts.finiteChanges = true;
        }
        facts.lastFinite = x;
        if (cells[i].m_cellStatus == kCellStruckOut)
            continue;
        for (int which = 0; which < kExtremes; ++which) {
            if (IsPositiveOnly(which) && !(x > 0))
                continue;
            (row < forget[which] ? facts.before : facts.from)[which].Offer(which, x, row);
        }
    }
}

// The same facts when no row is struck out and no cached extreme's row is among them: the extremes
// two numbers at a time, then the first row holding each, which is the row Offer keeps (a number
// replaces the best only when strictly beyond it). A NaN drops out of every comparison.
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
    facts.anyFinite = true;
    facts.firstFinite = values[firstAt];
    facts.lastFinite = values[lastAt];
    facts.finiteChanges = !(best[0] == best[1]);
    for (int which = 0; which < kExtremes; ++which) {
        if (IsPositiveOnly(which) && !(best[which] > 0 && best[which] < inf))
            continue;
        size_t at = firstAt;
        while (!(values[at] == best[which]))
            ++at;
        const auto row = static_cast<uint32_t>(firstRow + at);
        (row < forget[which] ? facts.before : facts.from)[which].Offer(which, values[at], row);
    }
}

// Writes the numbers into the cells of rows firstRow .. firstRow + count - 1 as SetValue does (a
// struck-out row stays struck out), and gathers the facts the column merges afterwards. The numbers
// are left as the cells hold them.
void WriteChunk(GCell* cells, uint32_t firstRow, double* values, size_t count, const uint32_t forget[],
                SWrittenNumbers& facts) {
    bool anyStruckOut = false;
    for (size_t i = 0; i < count; ++i) {
        GCell& cell = cells[i];
        const bool wasStruckOut = cell.m_cellStatus == kCellStruckOut;
        anyStruckOut = anyStruckOut || wasStruckOut;
        cell.m_cellText.clear();
        cell.m_cellStatus = wasStruckOut ? kCellStruckOut : kCellValid;
        cell.m_cellKind = kCellNumber;
        double x = values[i];
        const double magnitude = std::fabs(x);
        if (!(magnitude <= kHugeValue && (magnitude >= kTinyValue || x == 0)))
            x = std::isfinite(x) ? ClampToValidRange(x) : kNaN;
        values[i] = x;
        cell.m_cellValue = x;
    }
    bool forgetHere = false;
    for (int which = 0; which < kExtremes; ++which)
        forgetHere = forgetHere || (forget[which] >= firstRow && forget[which] - firstRow < count);
    if (anyStruckOut || forgetHere)
        GatherFactsRowByRow(cells, firstRow, values, count, forget, facts);
    else
        GatherFactsInBulk(firstRow, values, count, forget, facts);
}

} // namespace

void GColumn::SetNumbers(uint32_t firstRow, const double* values, size_t count) {
    SetNumbersFrom(firstRow, count, [values, firstRow](size_t row, size_t n, double* out) {
        std::copy(values + (row - firstRow), values + (row - firstRow) + n, out);
    });
}

void GColumn::SetNumbersFrom(uint32_t firstRow, size_t count, const NumberProducer& produce) {
    if (count == 0)
        return;
    const size_t oldRows = m_cells.size();
    const size_t end = size_t{firstRow} + count;
    if (end > oldRows)
        m_cells.resize(end, GCell(kNaN, kCellValid, kCellNumber));

    const double* const values[] = {&m_minValue, &m_maxValue, &m_minPositiveValue, &m_maxPositiveValue};
    const uint32_t* const rows[] = {&m_minRow, &m_maxRow, &m_minPositiveRow, &m_maxPositiveRow};
    uint32_t forget[kExtremes];
    FindForgottenRows(values, rows, firstRow, std::min(end, oldRows), forget);

    const size_t chunks = (count + kChunkRows - 1) / kChunkRows;
    std::vector<SWrittenNumbers> facts(chunks);
    GCell* cells = m_cells.data();
    auto write = [&](size_t chunk) {
        const size_t row = firstRow + chunk * kChunkRows;
        const size_t n = std::min(kChunkRows, end - row);
        std::vector<double> numbers(n);
        produce(row, n, numbers.data());
        WriteChunk(cells + row, static_cast<uint32_t>(row), numbers.data(), n, forget, facts[chunk]);
    };
    // Chunks go to whichever thread asks next, this one included: threads the machine is too busy
    // to run hold up at most the chunk they took.
    std::atomic<size_t> next{0};
    auto work = [&]() {
        for (size_t chunk = next++; chunk < chunks; chunk = next++)
            write(chunk);
    };
    GWorkerPool& pool = GWorkerPool::Shared();
    const size_t helpers =
        count < kSharedFromRows ? 0 : std::min({pool.GetThreadCount(), kMostHelpers, chunks - 1});
    std::vector<std::future<void>> done;
    done.reserve(helpers);
    for (size_t helper = 0; helper < helpers; ++helper)
        done.push_back(pool.Run(work));
    // Every helper ends before the cells or the facts can go.
    std::exception_ptr failure;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
        next = chunks;
    }
    for (std::future<void>& helper : done) {
        try {
            pool.Wait(helper);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    MergeWrittenNumbers(firstRow, count, facts);
}

void GColumn::MergeWrittenNumbers(uint32_t first, size_t count, const std::vector<SWrittenNumbers>& chunks) {
    double* const values[] = {&m_minValue, &m_maxValue, &m_minPositiveValue, &m_maxPositiveValue};
    uint32_t* const rows[] = {&m_minRow, &m_maxRow, &m_minPositiveRow, &m_maxPositiveRow};
    uint32_t forget[kExtremes];
    FindForgottenRows(values, rows, first, std::min(size_t{first} + count, m_cells.size()), forget);
    m_bCheckSorted = true;

    // Each extreme as the rows in order leave it: rows before its cached row may replace it; if
    // none did, reaching that row forgets it (it is found again when asked for), else the later
    // rows go on replacing it.
    for (int which = 0; which < kExtremes; ++which) {
        const auto bit = static_cast<uint8_t>(1 << which);
        bool replaced = false;
        if (!(fStaleExtremes & bit)) {
            for (const SWrittenNumbers& chunk : chunks) {
                const SWrittenNumbers::SBest& best = chunk.before[which];
                if (best.row != kNoRow && Beats(which, best.value, *values[which])) {
                    *values[which] = best.value;
                    *rows[which] = best.row;
                    replaced = true;
                }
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
        for (const SWrittenNumbers& chunk : chunks) {
            const SWrittenNumbers::SBest& best = chunk.from[which];
            if (best.row != kNoRow && Beats(which, best.value, *values[which])) {
                *values[which] = best.value;
                *rows[which] = best.row;
            }
        }
    }

    // The cached value follows the finite numbers in order (SetCachedValue).
    for (const SWrittenNumbers& chunk : chunks) {
        if (!chunk.anyFinite)
            continue;
        if (!(m_cachedValue == chunk.firstFinite) || chunk.finiteChanges)
            m_bModified = true;
        m_cachedValue = chunk.lastFinite;
    }

    // The automatic precision grows with the finite numbers in order until it passes 8 places.
    if (m_bPrecisionDecimal && m_bAutomaticDecimal) {
        for (size_t row = first; row < first + count && m_precision <= 8; ++row)
            if (std::isfinite(m_cells[row].m_cellValue))
                UpdateAutomaticPrecision(m_cells[row].m_cellValue);
    }
}
