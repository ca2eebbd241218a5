// Column display formats: a number's text under a column's format, a typed text's number, the texts
// of single rows, storing what the user typed, and changing a column's data type.

#include "data/GColumn.h"

#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/OSServices.h"
#include "data/GGeoDataUtils.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <set>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Latitude and longitude texts in the column's display type; a UTM cell names the part of the zone
// its coordinate belongs to and takes the other coordinate from the last one shown.
std::wstring FormatCoordinate(double value, const SColumnDisplayFormat& format) {
    return FormatGeoValue(value, format.m_geoRole, format.m_geoDisplay, format.m_numberStyle, format.m_places,
                          kUTMLabelOwnPart, kNaN);
}

double ParseCoordinate(const std::wstring& text, const SColumnDisplayFormat& format) {
    return ParseGeoValue(text, format.m_geoRole, format.m_geoDisplay, kNaN);
}

bool IsTimeOfDayType(int32_t type) {
    return type >= kColumnTimeOfDay1 && type <= kColumnTimeOfDay3;
}

bool IsLatitudeOrLongitude(int32_t role) {
    return role == kGeoLatitude || role == kGeoLongitude;
}

// While it lives, each distinct message box text is shown once; repeats are traced only. A
// conversion of many rows then reports a bad entry once rather than once per row.
class StShowEachMessageOnce {
public:
    StShowEachMessageOnce() {
        fPrevious = SetMessageBoxResponder([this](const SMessageBoxRequest& request) -> int {
            if (!fShown.insert(request.message).second || !fPrevious) {
                Trace(request.message, nullptr, nullptr, -1);
                return -4;
            }
            return fPrevious(request);
        });
    }
    ~StShowEachMessageOnce() { SetMessageBoxResponder(std::move(fPrevious)); }
    StShowEachMessageOnce(const StShowEachMessageOnce&) = delete;
    StShowEachMessageOnce& operator=(const StShowEachMessageOnce&) = delete;

private:
    MessageBoxResponder fPrevious;
    std::set<std::wstring> fShown;
};

} // namespace

namespace {
std::atomic<uint64_t> gValuesKeptInRange{0};
} // namespace

bool IsBeyondColumnRange(double x) {
    const double magnitude = std::fabs(x);
    return magnitude > kHugeValue || (magnitude < kTinyValue && x != 0);
}

double KeepInColumnRange(double x) {
    if (!IsBeyondColumnRange(x))
        return x;
    gValuesKeptInRange.fetch_add(1, std::memory_order_relaxed);
    return std::fabs(x) > kHugeValue ? std::copysign(kHugeValue, x) : 0.0;
}

uint64_t TakeValuesKeptInColumnRange() {
    return gValuesKeptInRange.exchange(0, std::memory_order_relaxed);
}

bool ReadColumnNumber(const std::wstring& text, double& value) {
    double unranged = kNaN;
    if (!StringToDoubleWithDecimalPoint(text, &value)) {
        // A magnitude no double holds reads as an infinity with its sign.
        if (!ReadNumberBeforeRange(text, unranged) || !std::isinf(unranged))
            return false;
        value = unranged;
        return true;
    }
    // The reading keeps a number beyond the range at its edge.
    if ((std::fabs(value) == kTinyValue || std::fabs(value) == kHugeValue) &&
        ReadNumberBeforeRange(text, unranged))
        value = unranged;
    return true;
}

std::wstring DescribeKeptInColumnRange(const std::wstring& text, double read) {
    if (!IsBeyondColumnRange(read))
        return {};
    const bool huge = std::fabs(read) > kHugeValue;
    std::wstring told = GetStringByKey(huge ? L"IDSX_TYPED_VALUE_CLAMPED" : L"IDSX_TYPED_VALUE_TOO_SMALL");
    told = ReplaceAllInString(told, L"{VALUE}", QuotedInMessage(text));
    return ReplaceAllInString(told, L"{KEPT}", !huge ? L"0" : read < 0 ? L"-1e99" : L"1e99");
}

int32_t GetNumberFormatKind(bool precisionDecimal, bool forceScientific) {
    if (forceScientific)
        return 4;
    return precisionDecimal ? 1 : 2;
}

int32_t GetNumberFormatPlaces(int32_t precision, bool precisionDecimal, bool forceScientific) {
    // Scientific notation to n significant figures has n - 1 decimal places.
    if (forceScientific && !precisionDecimal)
        return std::max(precision - 1, 0);
    return precision;
}

SColumnDisplayFormat GColumn::GetDisplayFormat() const {
    SColumnDisplayFormat format;
    if (IsLatitudeOrLongitude(m_geoRole) && m_geoDisplay == kGeoUTM) {
        format.m_numberStyle = 1;
        format.m_places = 1;
    } else {
        format.m_numberStyle = GetNumberFormatKind(m_bPrecisionDecimal, m_bForceScientific);
        format.m_places = GetNumberFormatPlaces(m_precision, m_bPrecisionDecimal, m_bForceScientific);
    }
    format.m_dataType = m_dataType;
    format.m_timeOfDayFormat = m_timeOfDayFormat;
    format.m_geoRole = m_geoRole;
    format.m_geoDisplay = m_geoDisplay;
    format.m_startTime = m_startTime;
    format.m_timeUnit =
        m_collectionTimeUnit == -1 ? GetTimeUnitsFromAbbreviation(m_units) : m_collectionTimeUnit;
    format.m_geoPlaces = 2;
    return format;
}

void FormatColumnValueText(double x, std::wstring* text, const SColumnDisplayFormat& format) {
    if (!text)
        return;
    if (IsTimeOfDayType(format.m_dataType) && std::isfinite(x)) {
        double seconds = std::floor(ConvertTimeToSeconds(x, format.m_timeUnit));
        *text = ConvertToTimeOfDayFormat(DoubleToLongChecked(seconds), format.m_timeOfDayFormat,
                                         format.m_startTime, true);
    } else if (IsLatitudeOrLongitude(format.m_geoRole) && std::isfinite(x)) {
        *text = FormatCoordinate(x, format);
    } else {
        *text = FormatNumber(x, format.m_places, format.m_numberStyle);
    }
}

void FormatColumnValueTextFullPrecision(double x, std::wstring* text, const SColumnDisplayFormat& format) {
    if (text && !IsTimeOfDayType(format.m_dataType) && !IsLatitudeOrLongitude(format.m_geoRole))
        *text = FormatNumberFullPrecision(x);
    else
        FormatColumnValueText(x, text, format);
}

double ParseColumnValueText(const std::wstring& text, const SColumnDisplayFormat& format, double fallback,
                            int32_t* errorStart, int32_t* errorLength) {
    if (errorStart)
        *errorStart = -1;
    if (errorLength)
        *errorLength = 0;
    if (IsTimeOfDayType(format.m_dataType)) {
        double seconds =
            StringToDouble(ParseTimeOfDayText(text, format.m_timeOfDayFormat, format.m_startTime));
        return ConvertSecondsToTimeUnits(seconds, format.m_timeUnit);
    }
    if (IsLatitudeOrLongitude(format.m_geoRole)) {
        double v = ParseCoordinate(text, format);
        if (std::isfinite(v))
            return v;
        if (errorStart)
            *errorStart = 0;
        if (errorLength)
            *errorLength = static_cast<int32_t>(text.size());
        return fallback;
    }
    // A plain number is the whole text: "2,5" under a point reads as no number (NaN), never as 2.
    double value = kNaN;
    if (StringToDoubleWithDecimalPoint(text, &value))
        return value;
    if (errorStart)
        *errorStart = 0;
    if (errorLength)
        *errorLength = static_cast<int32_t>(text.size());
    return kNaN;
}

void GColumn::FormatValue(double x, std::wstring& text, const SColumnDisplayFormat* format) const {
    if (m_dataType == kColumnText) {
        // Text rows are plotted at their row index.
        if (std::isfinite(x) && x >= 0 && x < static_cast<double>(m_cells.size()))
            text = GetCellText(static_cast<uint32_t>(x), false);
        return;
    }
    if (format)
        FormatColumnValueText(x, &text, *format);
    else
        FormatColumnValueText(x, &text, GetDisplayFormat());
}

std::wstring GColumn::GetCellNumberText(uint32_t row, bool fullPrecision) const {
    // A blank row holds no number, in either form.
    double value;
    if (m_cells.Status(row) == kCellBlank || !GetValue(row, value, !fullPrecision))
        return {};
    SColumnDisplayFormat format = GetDisplayFormat();
    format.m_numberStyle = fullPrecision ? 0 : GetNumberFormatKind(m_bPrecisionDecimal, m_bForceScientific);
    std::wstring text;
    FormatValue(value, text, &format);
    return text;
}

std::wstring GColumn::GetCellText(uint32_t row, bool fullPrecision) const {
    // A blank row has no text, whatever its value field holds.
    if (row >= m_cells.size() || m_cells.Status(row) == kCellBlank)
        return {};
    if (m_dataType == kColumnText || m_cells.Kind(row) != kCellNumber)
        return m_cells.Text(row);
    return GetCellNumberText(row, fullPrecision);
}

std::wstring GColumn::GetCellDisplayText(uint32_t row) const {
    // A blank row shows nothing, whatever its value field holds.
    if (row >= m_cells.size() || m_cells.Status(row) == kCellBlank)
        return {};
    if (m_cells.Kind(row) == kCellText || m_dataType == kColumnText)
        return m_cells.Text(row);
    std::wstring text;
    FormatValue(m_cells.Value(row), text);
    return text;
}

void GColumn::SetCellFromText(uint32_t row, const std::wstring& text) {
    if (text.empty()) {
        const SSortedSpan span = OpenSortedRow(row);
        GrowToRow(row);
        ForgetCachedRow(row);
        m_cells.SetStatusAndKind(row, kCellValid, kCellText);
        m_cells.SetValue(row, kNaN);
        m_cells.SetText(row, GetStringByKey(L"IDSX_BLANK"));
        CloseSortedRow(span, row);
        return;
    }
    const SSortedSpan span = OpenSortedRow(row);
    GrowToRow(row);
    if (IsLatitudeOrLongitude(m_geoRole) || (IsTimeOfDay() && m_startTime > 0)) {
        double v = ParseColumnValueText(text, GetDisplayFormat(), kNaN);
        if (std::isfinite(v)) {
            SetValue(row, v);
            return;
        }
    } else if (m_dataType != kColumnText) {
        double v = kNaN;
        if (ReadColumnNumber(text, v) && !std::isnan(v)) {
            SetValue(row, KeepInColumnRange(v));
            return;
        }
    }
    // A text is no value: the latest value stays the latest number.
    ForgetCachedRow(row);
    m_cells.SetStatusAndKind(row, kCellValid, kCellText);
    m_cells.SetText(row, text);
    CloseSortedRow(span, row);
}

std::wstring GColumn::SetCellFromTypedText(uint32_t row, const std::wstring& text) {
    const bool readsNumbers =
        m_dataType != kColumnText && !IsLatitudeOrLongitude(m_geoRole) && !(IsTimeOfDay() && m_startTime > 0);
    const bool blank = text.find_first_not_of(L" \t") == std::wstring::npos;
    // A typed time of day that is no time is kept as the text typed, and the user hears so.
    if (!readsNumbers && IsTimeOfDay() && !blank && !ReadsAsTimeOfDay(text, m_timeOfDayFormat)) {
        SetText(row, text);
        return ReplaceAllInString(GetStringByKey(L"IDSX_TYPED_VALUE_KEPT_AS_TEXT"), L"{VALUE}",
                                  QuotedInMessage(text));
    }
    double read = kNaN;
    if (!readsNumbers || !ReadNumberBeforeRange(text, read) || std::isnan(read)) {
        SetCellFromText(row, text);
        // A number column keeps what reads as no number ("3.191 m") as text, which graphs, fits and
        // statistics leave out: the user hears so.
        if (readsNumbers && !blank && row < m_cells.size() && m_cells.Kind(row) == kCellText)
            return ReplaceAllInString(GetStringByKey(L"IDSX_TYPED_VALUE_KEPT_AS_TEXT"), L"{VALUE}",
                                      QuotedInMessage(text));
        return {};
    }
    if (!IsBeyondColumnRange(read)) {
        SetCellFromText(row, text);
        return {};
    }
    SetValue(row, KeepInColumnRange(read));
    return DescribeKeptInColumnRange(text, read);
}

bool GColumn::SetDataType(int32_t type) {
    int32_t oldType = m_dataType;
    bool wasTimeOfDay = IsTimeOfDayType(oldType);
    m_dataType = type;
    if (type == oldType)
        return false;
    StShowEachMessageOnce reportOnce;
    for (uint32_t row = 0; row < m_cells.size(); ++row) {
        const int32_t oldKind = m_cells.Kind(row);
        const int32_t status = m_cells.Status(row);
        // A blank row stays blank: it takes the new kind and holds nothing.
        if (status == kCellBlank) {
            m_cells.Set(row, GCell());
            m_cells.SetValue(row, kNaN);
            if (type == kColumnText)
                m_cells.SetKind(row, kCellText);
            continue;
        }
        if (type == kColumnText) {
            if (oldKind == kCellText)
                continue;
            const double value = m_cells.Value(row);
            if (!std::isfinite(value))
                SetText(row, std::wstring()); // a row without a number has no text either
            else if (wasTimeOfDay)
                SetText(row, ConvertToTimeOfDayFormat(DoubleToLongChecked(ConvertTimeToSeconds(
                                                          value, GetDisplayFormat().m_timeUnit)),
                                                      m_timeOfDayFormat, m_startTime, true));
            else
                SetText(row, FormatNumber(value, 3, 0));
            continue;
        }
        if (oldKind != kCellText)
            continue; // between the number types only the reading changes
        // A text that reads as the new type's number becomes it; any other text stays a text row, so
        // that nothing typed is lost. An empty text is a row left blank: it stays the empty row it
        // is, not a number that is none.
        const std::wstring text = m_cells.Text(row);
        if (text.empty())
            continue;
        double read = kNaN;
        if (IsTimeOfDayType(type))
            read = StringToDouble(ParseTimeOfDayText(text, m_timeOfDayFormat, m_startTime));
        else if (!StringToDoubleWithDecimalPoint(text, &read))
            read = kNaN;
        if (std::isfinite(read))
            SetValue(row, read);
    }
    // Cells changed kind: the cached facts are found again on the next ask.
    ResetCachedInfo();
    return true;
}
