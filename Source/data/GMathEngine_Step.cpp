// Step built-ins: step and stepColumnBased make an arithmetic sequence as a column, each value
// brought to the decimal places its start and increment need (0.1, 0.3, 0.5 and not
// 0.30000000000000004).

#include "data/GMathEngine.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The values start, start + increment, ... at the decimal places the two need.
class SequenceValues {
public:
    SequenceValues(double start, double increment)
        : fStart(start), fIncrement(increment),
          fDecimals(std::max(CountDecimalPlaces(increment), CountDecimalPlaces(start))) {
        fStream.imbue(std::locale::classic());
        fStream << std::fixed << std::setprecision(fDecimals);
    }

    // Value k; false when it does not read back as a finite number, which ends the sequence.
    bool Get(size_t k, double& value) {
        value = static_cast<double>(k) * fIncrement + fStart;
        if (fDecimals <= 0)
            return true;
        fStream.str(std::wstring());
        fStream << value;
        // The stream writes in the "C" locale, so the text is read back with "." whatever the user's
        // decimal point is.
        value = StringToDoubleWithPoint(fStream.str(), L'.');
        return IsFiniteNumber(value);
    }

private:
    double fStart;
    double fIncrement;
    int32_t fDecimals;
    std::wostringstream fStream;
};

// The number of rows a count of whole rows asks for, with what is already there, within the cap.
bool RoomFor(const std::vector<double>& rows, double more) {
    return !(more > static_cast<double>(kMaxGeneratedRows - rows.size()));
}

void TraceRowCap(const wchar_t* function) {
    Trace(std::wstring(function) + L": row count limited to " + std::to_wstring(kMaxGeneratedRows), __FILE__,
          __func__, __LINE__);
}

} // namespace

GTreeValue tv_step(const GTreeValue& start, const GTreeValue& increment, const GTreeValue& count,
                   const GTreeValue& firstRow, const GTreeValue& gap) {
    const wchar_t* const key = L"IDSX_step";
    if (!CheckArgumentIsReal(start, 1, key) || !CheckArgumentIsReal(increment, 2, key) ||
        !CheckArgumentIsNotZero(increment, 2, key))
        return NaNScalarValue();
    if (count.isScalar && !CheckArgumentIsPositive(count, 3, key))
        return NaNScalarValue();
    if (!firstRow.isScalar || firstRow.scalar <= 0.0) {
        ReportArgumentError(EArgumentError::kShouldBePositive, 4, key);
        return NaNScalarValue();
    }
    if (!CheckArgumentIsNotNegative(gap, 5, key))
        return NaNScalarValue();

    // The rows asked for are bounded by the row cap: a huge count, first row or gap fills the rows
    // up to the cap and stops there.
    std::vector<double> rows;
    const double leading = firstRow.scalar > 1.0 ? std::ceil(firstRow.scalar) - 1.0 : 0.0;
    if (!RoomFor(rows, leading)) {
        TraceRowCap(L"step");
        rows.assign(kMaxGeneratedRows, kNaN);
        return ColumnValue(std::move(rows));
    }
    rows.assign(static_cast<size_t>(leading), kNaN);

    const size_t n = count.isScalar ? static_cast<size_t>(std::max(0, DoubleToLongChecked(count.scalar)))
                                    : count.values.size();
    const double between = gap.scalar > 0.0 ? std::ceil(gap.scalar) : 0.0;
    const double wanted = leading + static_cast<double>(n) * (1.0 + between);
    rows.reserve(static_cast<size_t>(std::min(wanted, static_cast<double>(kMaxGeneratedRows))));
    SequenceValues sequence(start.scalar, increment.scalar);
    for (size_t k = 0; k < n; ++k) {
        if (!RoomFor(rows, 1.0 + between)) {
            TraceRowCap(L"step");
            break;
        }
        double value = 0.0;
        if (!sequence.Get(k, value))
            break;
        rows.push_back(value);
        if (between > 0.0)
            rows.insert(rows.end(), static_cast<size_t>(between), kNaN);
    }
    return ColumnValue(std::move(rows));
}

GTreeValue tv_stepColumnBased(const GTreeValue& column, const GTreeValue& start, const GTreeValue& increment,
                              const GTreeValue& firstValid, const GTreeValue& gap) {
    const wchar_t* const key = L"IDSX_stepColumnBased";
    if (!CheckArgumentIsColumn(column, 1, key) || !CheckArgumentIsReal(start, 2, key) ||
        !CheckArgumentIsReal(increment, 3, key) || !CheckArgumentIsNotZero(increment, 3, key) ||
        !CheckArgumentIsPositive(firstValid, 4, key) || !CheckArgumentIsNotNegative(gap, 5, key))
        return NaNScalarValue();

    std::vector<double> rows;
    rows.reserve(column.values.size());
    SequenceValues sequence(start.scalar, increment.scalar);
    size_t next = 0;                                      // the index of the next sequence value
    double needed = firstValid.scalar - 1.0 + kTinyValue; // valid rows to pass before the next value
    double counted = 0.0;
    for (const double row : column.values) {
        if (!IsFiniteNumber(row)) {
            rows.push_back(kNaN);
            continue;
        }
        counted += 1.0;
        if (!(counted > needed)) {
            rows.push_back(kNaN);
            continue;
        }
        double value = 0.0;
        if (!sequence.Get(next, value))
            break;
        rows.push_back(value);
        ++next;
        counted = 0.0;
        needed = gap.scalar + kTinyValue;
    }
    return ColumnValue(std::move(rows));
}
