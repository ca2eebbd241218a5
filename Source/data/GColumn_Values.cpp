// The column's rows: row helpers, value accessors, changes, cached extremes and sortedness, searches.

#include "data/GColumn.h"

#include "core/GLongWork.h"
#include "core/GLongWorkRows.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

const char* const kSourceFile = "GColumn";

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// From this many rows on, a strike out or restore runs on a worker.
constexpr uint32_t kStrikeRowsOnWorker = 65536;

// These numbers are the bit positions in fStaleExtremes and the indexes into the arrays of
// ForgetCachedRow and AnswerExtreme, so the orders must stay the same. A fifth extreme would also
// need another bit in the 0xF that ResetCachedExtremes sets.
enum : int32_t { kMin = 0, kMax = 1, kMinPositive = 2, kMaxPositive = 3 };

bool IsKnown(double x) {
    return std::isfinite(x);
}

GCell NumberCell(double x) {
    return GCell(x, kCellValid, kCellNumber);
}

// A quick and certain "x shows at most p decimal places" for the values most columns hold; false
// when unsure. No divisions, conversions or library calls: appending must stay cheap.
bool ShowsNoMorePlacesThan(double x, int32_t p) {
    // The table ends at 10^8, so p beyond 8 is answered as unsure and left to the slower count.
    static const double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (p < 0 || p > 8)
        return false;
    // With p = 2, 1.25 becomes 125, a whole number, and the answer is true; 1.255 becomes 125.5,
    // half a unit from one, and the answer is false.
    double scaled = std::fabs(x) * kPowers[p];
    // Written as a negated comparison so that NaN fails it too. The bound keeps scaled far below
    // 2^52, where the rounding trick still works.
    if (!(scaled < 1e14))
        return false;
    // Adding and taking away 1.5 * 2^52 rounds to the nearest whole number.
    constexpr double kRounder = 6755399441055744.0;
    // The brackets matter: a compiler allowed to regroup floating-point sums would reduce this to
    // scaled itself, and the distance would come out as zero for every x.
    double nearest = (scaled + kRounder) - kRounder;
    double distance = std::fabs(scaled - nearest);
    // x differs from a multiple of 10^-p by well under half of the ninth decimal, allowing for the
    // error of the product.
    return distance < 0.25e-9 * kPowers[p] - scaled * 4.5e-16;
}

// Constant divisors, so that no test costs a division.
bool IsMultipleOfPowerOfTen(uint64_t n, int32_t exponent) {
    // Narrowing loses nothing as long as n is below 2^32. The caller passes a fraction below 10^9,
    // for which the default case is true of zero alone.
    auto small = static_cast<uint32_t>(n);
    switch (exponent) {
    case 0:
        return true;
    case 1:
        return small % 10u == 0;
    case 2:
        return small % 100u == 0;
    case 3:
        return small % 1000u == 0;
    case 4:
        return small % 10000u == 0;
    case 5:
        return small % 100000u == 0;
    case 6:
        return small % 1000000u == 0;
    case 7:
        return small % 10000000u == 0;
    case 8:
        return small % 100000000u == 0;
    default:
        return small % 1000000000u == 0;
    }
}

// The decimal places that x shows in fixed notation with 9 digits, trailing zeros left out; only
// counts above atMost matter, so smaller counts may be answered as atMost.
int32_t CountFixedDecimals(double x, int32_t atMost) {
    double a = std::fabs(x);
    if (a < 1e6) {
        // a * 1e9 is exact to within an eighth; away from a rounding boundary it rounds as the
        // formatted text does.
        double scaled = a * 1e9;
        // Below 10^6 the product stays under 10^15, so it fits the integer and whole numbers of
        // this size are exact in a double.
        auto rounded = static_cast<uint64_t>(scaled + 0.5);
        double error = scaled - static_cast<double>(rounded);
        if (error > -0.3 && error < 0.3) {
            uint64_t fraction = rounded % 1000000000ull;
            // The last 9 - atMost digits being zero means that x shows no more than atMost places.
            // For 2.5 the fraction is 500000000: with atMost 1 it is a multiple of 10^8 and the
            // answer is 1; with atMost 0 it is not, and the loop below strips eight zeros to reach
            // 1.
            if (atMost >= 0 && atMost <= 9 && IsMultipleOfPowerOfTen(fraction, 9 - atMost))
                return atMost;
            int32_t places = 9;
            while (places > 0 && fraction % 10 == 0) {
                fraction /= 10;
                --places;
            }
            return places;
        }
    }
    // Reached by large numbers and by those too near a rounding boundary to decide by arithmetic.
    // The largest double has 309 digits before the point, so sign, point and nine decimals still
    // fit.
    char buffer[400];
    int length = std::snprintf(buffer, sizeof buffer, "%.9f", x);
    if (length <= 0 || length >= static_cast<int>(sizeof buffer))
        return 0;
    const char* dot = std::strchr(buffer, '.');
    if (!dot)
        return 0;
    // This is the number of characters after the point, which makes dot[places] the last digit;
    // stepping back over zeros ends at the point itself for a whole number.
    int32_t places = static_cast<int32_t>(buffer + length - dot - 1);
    while (places > 0 && dot[places] == '0')
        --places;
    return places;
}

} // namespace

// ---- Row helpers.

bool GColumn::IsCellValid(uint32_t row) const {
    // The status alone decides: a text row passes, and so does an empty number row, which
    // GrowToRow and AppendEmptyNumber make valid with NaN as its value. IsValidNumber is the
    // stricter test.
    return row < m_cells.size() && m_cells.Status(row) == kCellValid;
}

bool GColumn::IsTextCell(uint32_t row) const {
    return IsCellValid(row) && m_cells.Kind(row) == kCellText;
}

int32_t GColumn::GetCellStatus(uint32_t row) const {
    // A row past the end reads as kCellValid here, whereas IsCellValid answers false for it.
    return row < m_cells.size() ? m_cells.Status(row) : kCellValid;
}

void GColumn::SetCellStatus(uint32_t row, int32_t status) {
    if (!Assert(row < m_cells.size(), kSourceFile, "SetCellStatus", __LINE__, L""))
        return;
    if (m_cells.Status(row) == status)
        return;
    // Opened before the status changes, because it counts the descents about the row as they stand
    // now; CloseSortedRow counts them again afterwards and corrects the total by the difference.
    const SSortedSpan span = OpenSortedRow(row);
    m_cells.SetStatus(row, status);
    // The row enters or leaves the valid numbers.
    ResetCachedExtremes();
    CloseSortedRow(span, row);
}

// Turns a requested range into rows that exist, changing both arguments in place; on false they
// may already have been altered and must not be used. kNoRow as last stands for the last row.
bool GColumn::ClampRowRange(uint32_t& first, uint32_t& last) const {
    auto n = static_cast<uint32_t>(m_cells.size());
    if (first < n && last == kNoRow)
        last = n - 1;
    // A range that starts past the end and runs onward holds no rows. One given backwards is still
    // let through: with 10 rows, 12 to 3 is swapped to 3 to 12 and then cut to 3 to 9.
    if (first >= n && (last == kNoRow || first < last))
        return false;
    if (first > last)
        std::swap(first, last);
    if (n == 0)
        return false;
    if (last > n - 1)
        last = n - 1;
    // Fails when first and last are the same row past the end, which the earlier test lets by.
    return first <= last;
}

uint32_t GColumn::GetNumValidCells() const {
    uint32_t valid = 0;
    for (size_t row = 0; row < m_cells.size(); ++row)
        valid += m_cells.Status(row) == kCellValid ? 1 : 0;
    return valid;
}

uint32_t GColumn::GetNumRowsWithoutTrailingBlanks() const {
    size_t n = m_cells.size();
    // Only kCellBlank rows are dropped. An empty number row with the status kCellValid ends the
    // walk and is counted.
    while (n > 0 && m_cells.Status(n - 1) == kCellBlank)
        --n;
    return static_cast<uint32_t>(n);
}

uint32_t GColumn::GetNumRowsThroughLastNumber() const {
    for (size_t n = m_cells.size(); n > 0; --n) {
        // Struck-out rows count here, since only blanks and values that are not finite are passed
        // over.
        if (m_cells.Status(n - 1) != kCellBlank && std::isfinite(m_cells.Value(n - 1)))
            return static_cast<uint32_t>(n);
    }
    return 0;
}

// n counts from zero and runs over rows of valid status, so text rows and empty number rows each
// use up a place.
uint32_t GColumn::GetRowOfNthValidValue(uint32_t n) const {
    uint32_t seen = 0;
    for (size_t row = 0; row < m_cells.size(); ++row) {
        if (m_cells.Status(row) != kCellValid)
            continue;
        if (seen == n)
            return static_cast<uint32_t>(row);
        ++seen;
    }
    return kNoRow;
}

bool GColumn::GetTextOfRow(uint32_t row, std::wstring& text) const {
    if (!IsTextCell(row))
        return false;
    text = m_cells.Text(row);
    return true;
}

std::wstring GColumn::GetCellTextAt(uint32_t row) const {
    if (!Assert(row < m_cells.size(), kSourceFile, "GetCellTextAt", __LINE__, L""))
        return {};
    return m_cells.Text(row);
}

bool GColumn::IsTextColumn() const {
    if (m_dataType == kColumnText)
        return true;
    bool anyText = false;
    for (size_t row = 0; row < m_cells.size(); ++row) {
        if (m_cells.Status(row) != kCellValid)
            continue;
        // One valid number row, even an empty one, settles that this is no text column. If all
        // valid rows are text, at least one must hold some text; a column with no rows is
        // therefore not a text column unless its type says so.
        if (m_cells.Kind(row) != kCellText)
            return false;
        anyText = anyText || m_cells.HasText(row);
    }
    return anyText;
}

bool GColumn::IsTimeOfDay() const {
    return m_dataType >= kColumnTimeOfDay1 && m_dataType <= kColumnTimeOfDay3;
}

// ---- Values.

bool GColumn::IsValidNumber(uint32_t row) const {
    if (row >= m_cells.size())
        return false;
    // The finite test is needed besides the code, because empty rows are stored as valid numbers
    // whose value is NaN.
    return m_cells.Code(row) == GCellStore::kValidNumber && std::isfinite(m_cells.Value(row));
}

bool GColumn::GetValue(uint32_t row, double& value, bool validOnly) const {
    // With validOnly false the row need only be of number kind, so a struck-out value is handed
    // out and the result may be NaN. On false the caller's value is left untouched.
    if (validOnly) {
        if (!IsValidNumber(row))
            return false;
    } else if (row >= m_cells.size() || m_cells.Kind(row) != kCellNumber) {
        return false;
    }
    value = m_cells.Value(row);
    return true;
}

bool GColumn::HasValidValues() const {
    if (m_dataType == kColumnText)
        return false;
    for (uint32_t row = 0; row < m_cells.size(); ++row)
        if (IsValidNumber(row))
            return true;
    return false;
}

bool GColumn::GetNthValidValue(uint32_t n, double& value) const {
    // When there is no such row, kNoRow goes on to GetValue, which refuses it as past the end. The
    // answer is also false when the nth valid row holds text or an empty number.
    return GetValue(GetRowOfNthValidValue(n), value, true);
}

bool GColumn::GetLastValidValue(double& value) const {
    for (size_t row = m_cells.size(); row > 0; --row)
        if (GetValue(static_cast<uint32_t>(row - 1), value, true))
            return true;
    return false;
}

// The distance between the first two valid numbers, whatever lies between them: rows of 2, empty
// and 1.5 give 0.5. Fewer than two valid numbers give 0.
double GColumn::GetFirstInterval() const {
    double first = 0.0;
    bool haveFirst = false;
    for (uint32_t row = 0; row < m_cells.size(); ++row) {
        double v;
        if (!GetValue(row, v, true))
            continue;
        if (haveFirst)
            return std::fabs(v - first);
        first = v;
        haveFirst = true;
    }
    return 0.0;
}

// Keeps one entry for each row, so an index into the result is a row number; GetValidValues closes
// the gaps and loses that match.
std::vector<double> GColumn::GetValuesWithNANs() const {
    std::vector<double> values;
    values.reserve(m_cells.size());
    for (uint32_t row = 0; row < m_cells.size(); ++row)
        values.push_back(IsValidNumber(row) ? m_cells.Value(row) : kNaN);
    return values;
}

std::vector<double> GColumn::GetValidValues() const {
    std::vector<double> values;
    for (uint32_t row = 0; row < m_cells.size(); ++row)
        if (IsValidNumber(row))
            values.push_back(m_cells.Value(row));
    return values;
}

std::vector<double> GColumn::GetValidValuesInRange(uint32_t first, uint32_t last) const {
    std::vector<double> values;
    for (uint64_t row = first; row <= last && row < m_cells.size(); ++row)
        if (IsValidNumber(static_cast<uint32_t>(row)))
            values.push_back(m_cells.Value(row));
    return values;
}

// ---- Cached extremes.

void GColumn::ReplaceCells(GCellStore cells) {
    m_cells = std::move(cells);
    // The caches describe the old cells, and the reset looks at whether the column is empty, so it
    // must follow the assignment.
    ResetCachedInfo();
    TakeLatestValueFromCells();
}

GCellStore GColumn::TakeCells() {
    GCellStore cells = std::move(m_cells);
    // A moved-from store is not relied on to be empty; a fresh one is put in its place before the
    // caches are reset.
    m_cells = GCellStore();
    ResetCachedInfo();
    return cells;
}

// Looks from the end for the newest finite number, struck-out rows included. If there is none, the
// latest value stays as it was.
void GColumn::TakeLatestValueFromCells() {
    for (size_t row = m_cells.size(); row-- > 0;)
        if (m_cells.Kind(row) == kCellNumber && m_cells.Status(row) != kCellBlank &&
            std::isfinite(m_cells.Value(row))) {
            m_cachedValue = m_cells.Value(row);
            break;
        }
}

void GColumn::ResetCachedInfo() {
    ResetCachedExtremes();
    m_bCheckSorted = true;
}

void GColumn::ResetCachedExtremes() {
    m_minValue = m_maxValue = m_minPositiveValue = m_maxPositiveValue = kNaN;
    m_minRow = m_maxRow = m_minPositiveRow = m_maxPositiveRow = kNoRow;
    // A set bit says that the cells may hold an extreme that the cache does not know. An empty
    // column has nothing to look for, so its bits are clear and the extremes can be kept from the
    // first append on.
    fStaleExtremes = m_cells.empty() ? 0 : 0xF;
}

void GColumn::UpdateCachedExtremes(double x, uint32_t row) {
    if (!std::isfinite(x))
        return;
    // Cached extremes are finite or NaN (unknown), so "not (cached <= x)" reads "unknown or greater".
    const uint8_t stale = fStaleExtremes;
    // A stale extreme must not be filled from one new number: with 2 and 5 in the rows and the
    // minimum unknown, taking an appended 3 would hide the 2. It waits for RecomputeExtreme to
    // read all rows.
    if (!(m_minValue <= x) && !(stale & (1 << kMin))) {
        m_minValue = x;
        m_minRow = row;
    }
    if (!(m_maxValue >= x) && !(stale & (1 << kMax))) {
        m_maxValue = x;
        m_maxRow = row;
    }
    // Zero is neither positive nor a candidate for the two positive extremes, but it has already
    // taken part in the plain ones.
    if (x > 0) {
        if (!(m_minPositiveValue <= x) && !(stale & (1 << kMinPositive))) {
            m_minPositiveValue = x;
            m_minPositiveRow = row;
        }
        if (!(m_maxPositiveValue >= x) && !(stale & (1 << kMaxPositive))) {
            m_maxPositiveValue = x;
            m_maxPositiveRow = row;
        }
    }
}

// Must run before the row gets its new contents. Only the extremes that sat on this row become
// unknown; the others still hold, because no remaining row has changed.
void GColumn::ForgetCachedRow(uint32_t row) {
    struct Slot {
        double* value;
        uint32_t* row;
    } slots[] = {{&m_minValue, &m_minRow},
                 {&m_maxValue, &m_maxRow},
                 {&m_minPositiveValue, &m_minPositiveRow},
                 {&m_maxPositiveValue, &m_maxPositiveRow}};
    for (int32_t which = 0; which < 4; ++which) {
        if (*slots[which].row == row && IsKnown(*slots[which].value)) {
            *slots[which].value = kNaN;
            *slots[which].row = kNoRow;
            fStaleExtremes |= static_cast<uint8_t>(1 << which);
        }
    }
}

void GColumn::RecomputeExtreme(int32_t which) {
    bool maximum = which == kMax || which == kMaxPositive;
    bool positiveOnly = which == kMinPositive || which == kMaxPositive;
    double best = kNaN;
    uint32_t bestRow = kNoRow;
    for (uint32_t row = 0; row < m_cells.size(); ++row) {
        if (!IsValidNumber(row))
            continue;
        double v = m_cells.Value(row);
        if (positiveOnly && !(v > 0))
            continue;
        // The strict comparison keeps the first of several equal rows.
        if (bestRow == kNoRow || (maximum ? v > best : v < best)) {
            best = v;
            bestRow = row;
        }
    }
    // Cleared even when no number qualifies. NaN with a clear bit then means that there is no such
    // number, which spares further scans and lets UpdateCachedExtremes take the next one directly.
    fStaleExtremes &= static_cast<uint8_t>(~(1 << which));
    if (bestRow == kNoRow)
        return;
    switch (which) {
    case kMin:
        m_minValue = best, m_minRow = bestRow;
        break;
    case kMax:
        m_maxValue = best, m_maxRow = bestRow;
        break;
    case kMinPositive:
        m_minPositiveValue = best, m_minPositiveRow = bestRow;
        break;
    default:
        m_maxPositiveValue = best, m_maxPositiveRow = bestRow;
        break;
    }
}

bool GColumn::AnswerExtreme(int32_t which, double& value, uint32_t* row) {
    double* values[] = {&m_minValue, &m_maxValue, &m_minPositiveValue, &m_maxPositiveValue};
    uint32_t* rows[] = {&m_minRow, &m_maxRow, &m_minPositiveRow, &m_maxPositiveRow};
    bool known = IsKnown(*values[which]);
    // The rows are read only for the extreme asked for, and only if its bit is set; the other
    // three stay as they are.
    if (!known && (fStaleExtremes & (1 << which)))
        RecomputeExtreme(which);
    value = *values[which];
    if (row)
        *row = *rows[which];
    return known;
}

bool GColumn::GetMaxValue(double& value, uint32_t* row, bool positiveOnly) {
    return AnswerExtreme(positiveOnly ? kMaxPositive : kMax, value, row);
}

bool GColumn::GetMinValue(double& value, uint32_t* row, bool positiveOnly) {
    return AnswerExtreme(positiveOnly ? kMinPositive : kMin, value, row);
}

// ---- Searches.

uint32_t GColumn::FindIndexOfValue(double x, bool clampPastEnd) const {
    if (m_cells.empty())
        return kNoRow;
    // Compares stored values without regard to status. NaN is never at or above x, so empty rows
    // are passed over.
    for (uint32_t row = 0; row < m_cells.size(); ++row)
        if (m_cells.Value(row) >= x)
            return row;
    // With rows of 1, 2 and 3, an x of 5 gives row 2 if clamping is asked for and kNoRow
    // otherwise. A NaN in the last row also fails this test.
    if (clampPastEnd && x > m_cells.Value(m_cells.size() - 1))
        return static_cast<uint32_t>(m_cells.size() - 1);
    return kNoRow;
}

uint32_t GColumn::FindNearestTextRow(double x) const {
    auto n = static_cast<uint32_t>(m_cells.size());
    if (n == 0)
        return kNoRow;
    // x counts rows from 1. An x of 2.3 gives p = 1.3, so the search goes down from row 1 and up
    // from row 2; if both are valid, row 1 wins at 0.3 against 0.7.
    double p = x - 1;
    auto cut = [n](double position) -> uint32_t {
        // A negative or unreadable position counts as past the end.
        if (!(position >= 0) || position >= n)
            return n - 1;
        return static_cast<uint32_t>(position);
    };
    uint32_t lower = kNoRow;
    // A signed counter, so that the loop can end below row 0.
    for (int64_t row = cut(std::floor(p)); row >= 0; --row) {
        if (m_cells.Status(row) == kCellValid) {
            lower = static_cast<uint32_t>(row);
            break;
        }
    }
    uint32_t upper = kNoRow;
    for (uint32_t row = cut(std::ceil(p)); row < n; ++row) {
        if (m_cells.Status(row) == kCellValid) {
            upper = row;
            break;
        }
    }
    // The strict comparison gives a tie to the lower row.
    if (upper != kNoRow && (lower == kNoRow || std::fabs(upper - p) < std::fabs(lower - p)))
        return upper;
    return lower;
}

uint32_t GColumn::FindFirstValidAtOrAfter(uint32_t row, uint32_t end) const {
    for (; row < end; ++row)
        if (IsValidNumber(row))
            return row;
    return kNoRow;
}

// The first row whose valid number is >= x in a column whose valid numbers ascend (rows that hold
// no valid number are stepped over); the row count when there is none.
uint32_t GColumn::LowerBoundValid(double x) {
    auto lo = uint32_t{0};
    auto hi = static_cast<uint32_t>(m_cells.size());
    // Valid numbers before lo are below x, and those from hi on are at or above it. Each turn
    // shrinks the range, as hi falls to mid or lo passes the probe.
    while (lo < hi) {
        uint32_t mid = lo + (hi - lo) / 2;
        uint32_t probe = FindFirstValidAtOrAfter(mid, hi);
        // Rows from mid up to the probe hold no valid number, so hi may drop to mid rather than to
        // the probe.
        if (probe == kNoRow || m_cells.Value(probe) >= x)
            hi = mid;
        else
            lo = probe + 1;
    }
    // lo may have stopped on a row without a valid number. For rows of 1, empty, empty and 4 with
    // x = 4 the search ends at row 1, and this step moves on to row 3.
    uint32_t found = FindFirstValidAtOrAfter(lo, static_cast<uint32_t>(m_cells.size()));
    return found == kNoRow ? static_cast<uint32_t>(m_cells.size()) : found;
}

// Correct only while the valid numbers ascend, which FindNearestIndex checks first. It must choose
// the same row as the linear search there, including among equal values and ties.
uint32_t GColumn::FindNearestSorted(double x, int32_t side) {
    auto n = static_cast<uint32_t>(m_cells.size());
    uint32_t atOrAbove = LowerBoundValid(x);
    uint32_t below = kNoRow;
    for (uint32_t row = atOrAbove; row > 0; --row) {
        if (IsValidNumber(row - 1)) {
            // The first row of a run of equal values is the one a linear search finds.
            below = LowerBoundValid(m_cells.Value(row - 1));
            break;
        }
    }
    uint32_t above = atOrAbove;
    // Side 1 asks for a number strictly above x, so rows equal to x, which LowerBoundValid stops
    // at, are stepped over.
    if (side == 1) {
        while (above < n && !(IsValidNumber(above) && m_cells.Value(above) > x))
            ++above;
    }
    if (above >= n)
        above = kNoRow;
    switch (side) {
    case 0:
        return below;
    case 1:
        return above;
    default:
        if (below == kNoRow)
            return above;
        if (above == kNoRow)
            return below;
        // A tie goes to the lower number, which is also the earlier row. With 1, 3, 3 and 7 and x
        // = 5 both distances are 2, and the answer is row 1, the first of the 3s.
        return std::fabs(m_cells.Value(above) - x) < std::fabs(m_cells.Value(below) - x) ? above : below;
    }
}

uint32_t GColumn::FindNearestIndex(double x, int32_t side) {
    if (IsTextColumn())
        return FindNearestTextRow(x);
    // The sortedness is asked for last because it may have to read the whole column. An x that is
    // not finite, or another side, is left to the linear search, which finds nothing for a side
    // other than 0, 1 or 2.
    if (std::isfinite(x) && (side == 0 || side == 1 || side == 2) && IsSortedAscending())
        return FindNearestSorted(x, side);
    uint32_t best = kNoRow;
    double bestDistance = 0.0;
    for (uint32_t row = 0; row < m_cells.size(); ++row) {
        if (!IsValidNumber(row))
            continue;
        double v = m_cells.Value(row);
        bool qualifies = side == 0 ? v < x : side == 1 ? v > x : side == 2;
        if (!qualifies)
            continue;
        double distance = std::fabs(v - x);
        if (best == kNoRow || distance < bestDistance) {
            best = row;
            bestDistance = distance;
        }
    }
    return best;
}

// ---- Changes.

int32_t GColumn::AutomaticPrecisionAfter(double x, int32_t precision) {
    if (precision > 8 || !std::isfinite(x) || ShowsNoMorePlacesThan(x, precision))
        return precision;
    return std::max(precision, CountFixedDecimals(x, precision));
}

void GColumn::UpdateAutomaticPrecision(double x) {
    if (!m_bPrecisionDecimal || !m_bAutomaticDecimal)
        return;
    int32_t places = AutomaticPrecisionAfter(x, m_precision);
    // Places only grow here, since one number cannot show that the others need fewer.
    // RebuildAutomaticPrecision is the way back down.
    if (places > m_precision) {
        SetPrecision(places);
        ClearCachedCellTexts();
    }
}

void GColumn::RebuildAutomaticPrecision() {
    if (!m_bPrecisionDecimal || !m_bAutomaticDecimal)
        return;
    int32_t places = 0;
    // Starts from zero and takes struck-out rows into account but not blanks. It stops once nine
    // places are reached, the most that CountFixedDecimals can give.
    for (size_t row = 0; row < m_cells.size() && places <= 8; ++row)
        if (m_cells.Kind(row) == kCellNumber && m_cells.Status(row) != kCellBlank)
            places = AutomaticPrecisionAfter(m_cells.Value(row), places);
    SetPrecision(places);
    ClearCachedCellTexts();
}

void GColumn::ClearCachedCellTexts() {
    m_cells.ClearTextsOfNonTextRows();
}

void GColumn::GrowToRow(uint32_t row) {
    // Row 8 in a column of 5 makes it 9 rows long, the new ones being valid but empty. An existing
    // row is left alone.
    if (row >= m_cells.size())
        m_cells.resize(static_cast<size_t>(row) + 1, NumberCell(kNaN));
}

void GColumn::AppendValue(double x) {
    // The path of every reading during collection: the common cases are decided inline.
    double magnitude = std::fabs(x);
    // NaN fails both comparisons and so takes the slower way through KeepInColumnRange as well.
    if (!(magnitude <= kHugeValue && (magnitude >= kTinyValue || x == 0)))
        x = KeepInColumnRange(x);
    if (m_bAutomaticDecimal && m_bPrecisionDecimal && m_precision <= 8 &&
        !ShowsNoMorePlacesThan(x, m_precision))
        UpdateAutomaticPrecision(x);
    // An empty span at the end, opened before the cell is added. Closing it with one row compares
    // the new number with the last valid one before it, so a reading does not cost a recount.
    const SSortedSpan span = OpenSortedSpan(static_cast<uint32_t>(m_cells.size()), 0);
    m_cells.emplace_back(x, kCellValid, kCellNumber);
    CloseSortedSpan(span, 1);
    // The latest value, as SetCachedValue keeps it.
    if (std::isfinite(x) && !(m_cachedValue == x)) {
        m_cachedValue = x;
        m_bModified = true;
    }
    // The row index is taken after the append, when the new cell is the last one.
    UpdateCachedExtremes(x, static_cast<uint32_t>(m_cells.size() - 1));
}

void GColumn::InsertValue(uint32_t row, double x) {
    if (std::isfinite(x))
        x = KeepInColumnRange(x);
    UpdateAutomaticPrecision(x);
    InsertCell(row, NumberCell(x));
    SetCachedValue(x);
}

void GColumn::InsertCell(uint32_t row, const GCell& cell) {
    size_t n = m_cells.size();
    // An insertion among the rows replaces no row by one; at or past the end the column grows, and
    // the row form also covers the empty rows made on the way. The closing calls below must follow
    // the same choice.
    const SSortedSpan span = row < n ? OpenSortedSpan(row, 0) : OpenSortedRow(row);
    if (row < n) {
        m_cells.insert(row, cell);
        // Cached rows at or after the insertion point move down with their cells.
        for (uint32_t* cached : {&m_minRow, &m_maxRow, &m_minPositiveRow, &m_maxPositiveRow})
            if (*cached != kNoRow && *cached >= row)
                ++*cached;
    } else {
        GrowToRow(row);
        m_cells.Set(row, cell);
    }
    // Must come after the cached rows have moved, or the new row would itself be moved down by
    // one.
    if (cell.m_cellStatus == kCellValid && cell.m_cellKind == kCellNumber)
        UpdateCachedExtremes(cell.m_cellValue, row);
    if (row < n)
        CloseSortedSpan(span, 1);
    else
        CloseSortedRow(span, row);
}

void GColumn::SetCell(uint32_t row, const GCell& cell) {
    const SSortedSpan span = OpenSortedRow(row);
    // Forgetting first marks an extreme on this row stale. With 1, 5 and 9, changing the 1 to 7
    // must not make 7 the minimum; the next request reads the rows and finds 5.
    if (row < m_cells.size())
        ForgetCachedRow(row);
    GrowToRow(row);
    m_cells.Set(row, cell);
    if (cell.m_cellStatus == kCellValid && cell.m_cellKind == kCellNumber)
        UpdateCachedExtremes(cell.m_cellValue, row);
    // If row 8 is set in a column of 5, the span opened at row 5 with no rows and is closed here
    // with four, rows 5 to 8.
    CloseSortedRow(span, row);
}

void GColumn::SetValue(uint32_t row, double x) {
    const SSortedSpan span = OpenSortedRow(row);
    if (row < m_cells.size())
        ForgetCachedRow(row);
    GrowToRow(row);
    // Read after growing, when the row is sure to exist, and before Set, which replaces the status
    // along with the value.
    bool wasStruckOut = m_cells.Status(row) == kCellStruckOut;
    if (std::isfinite(x)) {
        x = KeepInColumnRange(x);
        m_cells.Set(row, NumberCell(x));
        UpdateAutomaticPrecision(x);
        SetCachedValue(x);
    } else {
        m_cells.Set(row, NumberCell(kNaN));
    }
    // A struck-out row keeps its mark when its value changes, and its number stays out of the
    // extremes.
    if (wasStruckOut)
        m_cells.SetStatus(row, kCellStruckOut);
    else
        UpdateCachedExtremes(x, row);
    CloseSortedRow(span, row);
}

void GColumn::AppendText(const std::wstring& text) {
    GCell cell;
    cell.m_cellValue = 0.0;
    cell.m_cellText = text;
    cell.m_cellStatus = kCellValid;
    cell.m_cellKind = kCellText;
    // Neither the extremes nor the sortedness need attention, because a text row is not a valid
    // number and adds no descent.
    m_cells.push_back(std::move(cell));
}

void GColumn::SetText(uint32_t row, const std::wstring& text) {
    const SSortedSpan span = OpenSortedRow(row);
    if (row < m_cells.size())
        ForgetCachedRow(row);
    GrowToRow(row);
    // Text takes the row out of the valid numbers, hence the forgotten extreme and the sorted span
    // around this change. A struck-out row stays struck out.
    m_cells.SetStatusAndKind(row, m_cells.Status(row) == kCellStruckOut ? kCellStruckOut : kCellValid,
                             kCellText);
    m_cells.SetText(row, text);
    CloseSortedRow(span, row);
}

void GColumn::AppendEmptyNumber() {
    m_cells.push_back(NumberCell(kNaN));
}

void GColumn::AppendEmptyNumbers(uint32_t n) {
    m_cells.resize(m_cells.size() + n, NumberCell(kNaN));
}

void GColumn::SetValues(const std::vector<double>& values, uint32_t first, uint32_t last) {
    if (values.empty())
        return;
    // Goes through DeleteRows, so listeners hear of the emptied column before the new values
    // arrive. The appends that follow broadcast nothing here.
    ClearCells(true);
    if (last == 0xFFFF || last >= values.size())
        last = static_cast<uint32_t>(values.size() - 1);
    m_cells.reserve(last >= first ? last - first + 1 : 0);
    for (uint64_t i = first; i <= last; ++i)
        AppendValue(values[i]);
}

void GColumn::SetValuesAt(uint32_t startRow, const std::vector<double>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        SetValue(static_cast<uint32_t>(startRow + i), KeepInColumnRange(values[i]));
}

void GColumn::DeleteRows(uint32_t first, uint32_t last) {
    if (!ClampRowRange(first, last))
        return;
    // For rows 1, 5, 3 and 7 the one descent is from 5 to 3. Deleting the 5 opens a span with that
    // descent and closes it with none, 1 against 3, so the column becomes sorted without a
    // recount.
    const SSortedSpan span = OpenSortedSpan(first, size_t{last} - first + 1);
    m_cells.erase(first, size_t{last} + 1);
    // Comes after the erase, because the reset depends on whether any rows are left.
    ResetCachedExtremes();
    KeepLatestValueHeld();
    CloseSortedSpan(span, 0);
    // Sent last, so that listeners find the rows, extremes and sortedness already in agreement.
    Broadcast(kMsgColumnDataChanged, this);
}

void GColumn::ClearCells(bool notify) {
    if (notify) {
        DeleteRows(0, kNoRow);
        return;
    }
    // The quiet way sends no message and leaves the latest value as it was, unlike DeleteRows,
    // which calls KeepLatestValueHeld.
    m_cells.clear();
    ResetCachedInfo();
}

void GColumn::StrikeThroughOrRestoreRows(uint32_t first, uint32_t last, bool strike, bool notify) {
    if (m_cells.empty() || !ClampRowRange(first, last))
        return;
    const int32_t status = strike ? kCellStruckOut : kCellValid;
    if (last - first >= kStrikeRowsOnWorker) {
        // Many rows are marked on a worker, in a copy of the cells that the column takes in one step
        // once all are; a cancelled marking leaves the column as it was.
        GCellStore marked;
        const GLongWork::Outcome outcome =
            GLongWorkRows::Run(GetStringByKey(L"IDSX_LONG_WORK_STRIKING"), uint64_t{last} - first + 1u,
                               [&](GLongWork::Progress& progress) {
                                   progress.SetTotal(last - first + 1u);
                                   marked = m_cells;
                                   for (uint32_t row = first; row <= last; ++row) {
                                       marked.SetStatus(row, status);
                                       // Cancelling and progress are looked at once in 65536 rows,
                                       // beginning with the first, to keep their cost out of the
                                       // marking.
                                       if ((row - first) % 65536u == 0) {
                                           progress.CheckCancelled();
                                           progress.SetDone(row - first);
                                       }
                                   }
                               });
        // Any other outcome returns before the column is touched and before listeners are told.
        if (outcome != GLongWork::Outcome::kCompleted)
            return;
        m_cells = std::move(marked);
        ResetCachedInfo();
    } else {
        // A few rows: the sortedness is kept from the rows about them.
        const SSortedSpan span = OpenSortedSpan(first, size_t{last} - first + 1);
        for (uint32_t row = first; row <= last; ++row)
            m_cells.SetStatus(row, status);
        ResetCachedExtremes();
        // No row comes or goes, so the span closes with the count it opened with; only which rows
        // count as valid numbers has changed.
        CloseSortedSpan(span, size_t{last} - first + 1);
    }
    if (notify)
        Broadcast(kMsgColumnDataChanged, this);
}

void GColumn::ReorderCells(GCellStore& cells, const std::vector<uint32_t>& order) {
    // Taken before the reordering, which may change the size; it tells the column's own rows from
    // those that the order merely names.
    const size_t own = cells.size();
    cells.Reorder(order);
    // A row the order names but this column does not have is a blank that holds no number; those at
    // the end are not made at all, so a column keeps its length unless its own rows move down.
    size_t rows = cells.size();
    for (size_t to = 0; to < order.size() && to < rows; ++to)
        if (order[to] >= own)
            cells.SetValue(to, kNaN);
    // Trailing rows with no source here are cut off, while one followed by an own row stays as a
    // gap. The bound on rows keeps the index inside the order and leaves any rows beyond it alone.
    while (rows > 0 && rows <= order.size() && order[rows - 1] >= own)
        --rows;
    if (rows < cells.size())
        cells.resize(rows, GCell());
}

void GColumn::ReorderRows(const std::vector<uint32_t>& order) {
    ReorderCells(m_cells, order);
    ResetCachedInfo();
}

void GColumn::TakeReorderedCells(GCellStore cells) {
    m_cells = std::move(cells);
    // The latest value is not looked up again, in contrast to ReplaceCells.
    ResetCachedInfo();
}

void GColumn::TakeCells(GCellStore cells) {
    m_cells = std::move(cells);
    ResetCachedInfo();
}

// ---- Object slots.

void GColumn::SetVisible(bool visible) {
    // Listeners hear only of a real change of visibility.
    if (visible == IsVisible())
        return;
    GKRXData::SetVisible(visible);
    // Listeners get the address of this local, so it must not be kept after Broadcast returns.
    uint32_t id = GetID();
    Broadcast(kMsgColumnVisibility, &id);
}

bool GColumn::BroadcastToDuplicateObjects(uint32_t listenerID) {
    GStdObject* listener = GetObjectByID(listenerID);
    if (!Assert(listener != nullptr, kSourceFile, "BroadcastToDuplicateObjects", __LINE__, L""))
        return false;
    int32_t type = listener->GetType();
    // Only answers whether the listener should be told; nothing is sent here. A listener that
    // cannot be found counts as no.
    return type != kTypePageGraphHistogram && type != kTypePageGraphFFT;
}

void GColumn::BroadcastUnlessFrom(int32_t messageID, GStdObject* originator) {
    // A change that began with this column is not announced again. A null originator differs from
    // the column, so the message goes out.
    if (originator != this)
        Broadcast(messageID, this);
}
