// The texts a column is shown by: names with units, captions and the compact name, a row's text, the
// text of a difference, time-of-day tick labels and typed times, the row an axis label names, the
// live-readout lines; and the GPS columns, whose names follow the coordinate display type.

#include "data/GColumn.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/DataSensorIDNames.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GGeoDataUtils.h"

#include <cmath>
#include <ctime>

namespace {

// Turns a column's names, units and cells into display text and reads some typed texts back into
// rows or times. Number and difference texts are formatted from a display format record, while
// time-of-day columns show their time format where others show units. The readout lines are cached
// in the column and rebuilt on request once m_bModified is set. Coordinate columns take name,
// short name and units from the display type: SetGeoRole stores the role and then renames, and
// SetGlobalGeoDisplayType changes the shared type, converts the columns that have a role and posts
// the redisplay messages.
const char* const kSourceFile = "GColumn";
constexpr size_t kCompactNameLength = 30;

// Shared by the whole program and written by SetGlobalGeoDisplayType. Each column also keeps its
// own m_geoDisplay, which can differ from this until the column is converted.
int32_t gGlobalGeoDisplayType = kGeoDecimalDegrees;

// The text of x's magnitude.
std::wstring TextOfSpan(double x, const SColumnDisplayFormat& format) {
    return FormatNumber(std::fabs(x), format.m_places, format.m_numberStyle);
}

// String keys rather than texts. A null pointer means there is no text for that part, and
// TextOfKey turns it into an empty string.
struct SGPSTexts {
    const wchar_t* name;
    const wchar_t* shortName;
    const wchar_t* units;
};

// Both degree types share one name and short name, so a switch between them changes the units
// alone. Degrees and minutes have no units key.
SGPSTexts GPSTextsFor(int32_t displayType, bool longitude) {
    switch (displayType) {
    case kGeoDecimalDegrees:
    case kGeoDegreesMinutes:
        return {longitude ? L"IDSX_SENSORMAP_GPS_LONG_COLUMN_NAME" : L"IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME",
                longitude ? L"IDSX_SENSORMAP_GPS_LONG_SNAME_BASE" : L"IDSX_SENSORMAP_GPS_LAT_SNAME_BASE",
                displayType == kGeoDecimalDegrees ? L"IDSX_SENSORMAP_UNITS_DEGREES" : nullptr};
    case kGeoUTM:
        return {longitude ? L"IDSX_GPS_UNIT_UTM_EASTING_LONG" : L"IDSX_GPS_UNIT_UTM_NORTHING_LONG",
                longitude ? L"IDSX_GPS_UNIT_UTM_EASTING_SHORT" : L"IDSX_GPS_UNIT_UTM_NORTHING_SHORT",
                L"IDSX_SENSORMAP_UNITS_METERS"};
    default:
        return {nullptr, nullptr, nullptr};
    }
}

std::wstring TextOfKey(const wchar_t* key) {
    return key ? GetStringByKey(key) : std::wstring();
}

// The name is the base alone or numbered, as a data set numbers a name taken (from 2) or the brain
// its sensors' columns of one name (from 1).
bool IsNameOrNumbered(const std::wstring& name, const std::wstring& base) {
    // Without this check an unnamed column would count as already named whenever the key has no
    // text.
    if (base.empty())
        return false;
    int32_t n = 0;
    // Rebuilding the name from its parts accepts the exact numbered form alone. "Latitude 2" gives
    // base "Latitude" and n = 2, and the rebuilt text is equal; "Latitude 02" would be rebuilt as
    // "Latitude 2" and is refused.
    return name == base || (SplitTrailingNumber(name, &n) == base && n >= 1 &&
                            name == base + GetStringByKey(L"IDSX_SPACE") + std::to_wstring(n));
}

} // namespace

// ---- Names.

std::wstring GColumn::GetFullNameWithUnits() {
    return FormatNameWithUnits(GetFullName(), GetUnits());
}

std::wstring GColumn::GetNameWithUnits() {
    return FormatNameWithUnits(m_name, IsTimeOfDay() ? m_timeOfDayFormat : GetUnits());
}

std::wstring GColumn::GetMeterCaption() {
    // Without a short name the first character of the name stands in; substr(0, 1) of an empty
    // name is empty, not an error.
    std::wstring caption = m_shortName.empty() ? m_name.substr(0, 1) : m_shortName;
    return FormatNameWithUnits(caption, GetUnits());
}

std::wstring GColumn::GetUnitsInParentheses() {
    std::wstring units = IsTimeOfDay() ? m_timeOfDayFormat : GetUnits();
    // Empty units return early, so that no empty pair of parentheses is shown.
    if (units.empty())
        return units;
    return GetStringByKey(L"IDSX_LPAREN") + units + GetStringByKey(L"IDSX_RPAREN");
}

std::wstring GColumn::GetCompactName() const {
    // Lengths are tried in order of preference: a name of 30 characters or fewer stays whole, a
    // longer one gives way to a short name that fits, and the cut to 30 is the last resort.
    if (m_name.size() <= kCompactNameLength)
        return m_name;
    if (m_shortName.size() <= kCompactNameLength)
        return m_shortName;
    return m_name.substr(0, kCompactNameLength);
}

// ---- Rows and values.

bool GColumn::GetRowText(uint32_t row, std::wstring& text, bool fullPrecision) const {
    // A text held for the row wins over its number, so the formatting below is reached just for
    // rows without one.
    if (GetTextOfRow(row, text))
        return true;
    double value;
    if (!GetValue(row, value, !fullPrecision))
        return false;
    // A value that is not finite counts as no text for display, but a full-precision request still
    // passes it to the formatter.
    if (!fullPrecision && !std::isfinite(value))
        return false;
    SColumnDisplayFormat format = GetDisplayFormat();
    // Changes the local format alone; the column keeps its own number style.
    if (fullPrecision)
        format.m_numberStyle = 0;
    FormatColumnValueText(value, &text, format);
    return true;
}

std::wstring GColumn::GetTextAtPosition(double x) const {
    if (!std::isfinite(x))
        return std::wstring();
    double position = std::round(x);
    // Positions count from 1, and the tolerance is so small that x has to be a whole number: 2.0
    // gives row index 1, while 2.5 rounds to 3 and is refused. The range test must come before the
    // cast, since a negative or huge double does not fit an unsigned row.
    if (std::fabs(x - position) > 1.1e-99 || position < 1 || position > static_cast<double>(m_cells.size()))
        return std::wstring();
    uint32_t row = static_cast<uint32_t>(position) - 1;
    if (m_cells.Status(row) != kCellValid)
        return std::wstring();
    return GetCellTextAt(row);
}

// Tries three readings in turn: the localised row word followed by a number, a cell holding
// exactly this text, and a plain integer. The result is -1 when none applies.
int32_t GColumn::RowNumberFromText(const std::wstring& text) const {
    const std::wstring rowText = GetStringByKey(L"IDSX_ROW");
    if (!rowText.empty() && text.compare(0, rowText.size(), rowText) == 0) {
        // A result of -1 is taken as no number, and the whole text then goes on to the integer
        // test at the end.
        int32_t number = StringToInt(text.substr(rowText.size()));
        if (number != -1)
            return number;
    } else {
        // The first matching cell wins when texts repeat, and its index is turned into a row
        // number counted from 1.
        for (uint32_t row = 0; row < m_cells.size(); ++row)
            if (m_cells.Text(row) == text)
                return static_cast<int32_t>(row) + 1;
    }
    int32_t number = 0;
    if (IsIntegerString(text, &number) && number >= 0 && static_cast<size_t>(number) < m_cells.size())
        return number;
    return -1;
}

double GColumn::ParseTimeOfDayValue(double x, const std::wstring& text) {
    // A column that is not time of day, or an empty text, leaves x as the caller passed it.
    if (!IsTimeOfDay() || text.empty())
        return x;
    // The typed text is first resolved to seconds with the column's format and start time, then
    // expressed in the column's own units, in which its values are stored.
    double seconds = StringToDouble(ParseTimeOfDayText(text, m_timeOfDayFormat, m_startTime));
    return ConvertSecondsToTimeUnits(seconds, GetTimeUnitsFromAbbreviation(GetUnits()));
}

// Time-of-day and coordinate differences have their own formats; everything else shows the size of
// b - a without its sign, so 3 to 1 reads as 2.
void GColumn::GetDifferenceText(double a, double b, std::wstring& text,
                                const SColumnDisplayFormat& format) const {
    const bool timeOfDay = format.m_dataType >= kColumnTimeOfDay1 && format.m_dataType <= kColumnTimeOfDay3;
    if (timeOfDay && std::isfinite(a) && std::isfinite(b)) {
        double seconds = ConvertTimeToSeconds(b - a, format.m_timeUnit);
        double shown = seconds;
        bool minutes = true;
        bool showSeconds = true;
        // Long spans drop their fine parts: above 3 days (259200 s) minutes and seconds go, above
        // 1 day (86400 s) just the seconds. The amount added is a little under half of the
        // smallest unit kept, 1794 s for an hour and 29.9 s for a minute, so that cutting off the
        // rest comes close to rounding.
        if (seconds > 259200.0) {
            shown = seconds + 1794.0;
            minutes = false;
            showSeconds = false;
        } else if (seconds > 86400.0) {
            shown = seconds + 29.9;
            showSeconds = false;
        }
        // Milliseconds are kept up to 2 hours (7200 s). Beyond that another half second is added:
        // a span of 90000 s becomes 90029.9 above and 90030.4 here, shown without seconds.
        const bool milliseconds = !(shown > 7200.0);
        if (!milliseconds)
            shown += 0.5;
        text = FormatElapsedTime(shown, true, milliseconds && showSeconds, showSeconds, minutes);
        return;
    }
    // A coordinate difference needs both ends, not just b - a, so both are handed on.
    if (format.m_geoRole == kGeoLatitude || format.m_geoRole == kGeoLongitude) {
        text = FormatGeoDifference(a, b, format.m_geoRole, format.m_geoDisplay, format.m_numberStyle,
                                   format.m_places);
        return;
    }
    text = TextOfSpan(b - a, format);
}

// Returns one label per tick in the order of the ticks, or an empty list for a null column.
std::vector<std::wstring> ComputeTimeOfDayTickStrings(GColumn* column, const std::vector<double>& ticks) {
    std::vector<std::wstring> labels;
    if (!Assert(column != nullptr, kSourceFile, "ComputeTimeOfDayTickStrings", __LINE__, L""))
        return labels;
    labels.reserve(ticks.size());
    const int32_t timeUnit = GetTimeUnitsFromAbbreviation(column->GetUnits());
    const int64_t startTime = column->m_startTime;
    int rememberedYear = -1, rememberedMonth = -1, rememberedDay = -1;
    for (size_t i = 0; i < ticks.size(); ++i) {
        // floor moves a tick down to its whole second on both sides of the start: -0.5 s becomes
        // -1, where a plain cast would give 0.
        int32_t seconds = DoubleToLongChecked(std::floor(ConvertTimeToSeconds(ticks[i], timeUnit)));
        int64_t absolute = startTime + seconds;
        // A tick before the epoch is labelled as the start time itself; seconds has to be reset
        // too, because the label is made from it.
        if (absolute < 0) {
            absolute = startTime;
            seconds = 0;
        }
        Assert(absolute >= 0, kSourceFile, "ComputeTimeOfDayTickStrings", __LINE__, L"");
        std::time_t clock = static_cast<std::time_t>(absolute);
        std::tm local{};
        localtime_r(&clock, &local);
        // Types other than kColumnTimeOfDay2 carry the date on every label. That type shows it on
        // the first tick and when the local day changes: ticks at 23:00, 01:00 and 03:00 give
        // date, date, no date.
        bool withDate = i == 0 || column->m_dataType != kColumnTimeOfDay2;
        if (column->m_dataType == kColumnTimeOfDay2) {
            if (local.tm_year != rememberedYear || local.tm_mon != rememberedMonth) {
                withDate = true;
                rememberedYear = local.tm_year;
                rememberedMonth = local.tm_mon;
                // The day is remembered with the month, or a second tick on the first day of a new
                // month would look like another day change and repeat the date.
                rememberedDay = local.tm_mday;
            } else if (local.tm_mday != rememberedDay) {
                withDate = true;
                rememberedDay = local.tm_mday;
            }
        }
        labels.push_back(
            ConvertToTimeOfDayFormat(seconds, column->m_timeOfDayFormat, column->m_startTime, withDate));
    }
    return labels;
}

// ---- Live readouts.

std::wstring GColumn::GetReadoutValueText() {
    std::wstring text;
    if (std::isfinite(m_cachedValue))
        FormatValue(m_cachedValue, text);
    // Runs for an empty text as well; BuildReadoutLine pads to the width kept here.
    WidenReadoutWidth(static_cast<int32_t>(text.size()));
    return text;
}

namespace {
std::wstring BuildReadoutLine(GColumn& column, const std::wstring& name) {
    // Must come before the padding loop, since producing the value text updates m_readoutWidth.
    const std::wstring value = column.GetReadoutValueText();
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    std::wstring line = name + space + GetStringByKey(L"IDSX_EQUALS");
    // Pads on the left so that values line up on the right: width 8 and "12.5" give 4 spaces. A
    // value as wide as the field gets none.
    for (int32_t n = column.m_readoutWidth - static_cast<int32_t>(value.size()); n > 0; --n)
        line += space;
    line += value;
    line += space;
    line += column.GetUnits();
    line += space;
    return line;
}
} // namespace

void GColumn::BuildShortReadoutText() {
    m_shortReadoutText = BuildReadoutLine(*this, m_shortName);
}

void GColumn::BuildReadoutText() {
    m_readoutText = BuildReadoutLine(*this, m_name);
}

std::wstring GColumn::GetShortReadoutText() {
    // One flag covers both cached lines, so both are rebuilt before it is cleared; rebuilding one
    // alone would leave the other stale for GetReadoutText.
    if (m_bModified) {
        BuildReadoutText();
        BuildShortReadoutText();
        m_bModified = false;
    }
    return m_shortReadoutText;
}

std::wstring GColumn::GetReadoutText() {
    if (m_bModified) {
        BuildReadoutText();
        BuildShortReadoutText();
        m_bModified = false;
    }
    return m_readoutText;
}

// Formats the cached value as the readout does, but leaves the shared readout width untouched.
std::wstring GColumn::GetPhotogateStateText() {
    std::wstring text;
    if (std::isfinite(m_cachedValue))
        FormatValue(m_cachedValue, text);
    return text;
}

bool GColumn::IsNumberedMatchTag(int32_t n) const {
    // n counts from 0 and the tag from 1, so n = 0 matches "EWE1".
    return m_matchTag == L"EWE" + LongToString(n + 1);
}

// ---- GPS columns.

void GColumn::SetGPSColumnNames(int32_t displayType) {
    // Other roles keep their names and units and just record the display type below.
    if (m_geoRole == kGeoLatitude || m_geoRole == kGeoLongitude) {
        const SGPSTexts keys = GPSTextsFor(displayType, m_geoRole == kGeoLongitude);
        std::wstring name = TextOfKey(keys.name);
        // A column the display type names already, alone or numbered, keeps its name and short name:
        // named afresh by a read, a Redo or a switch between degrees and degrees and minutes, a
        // "Latitude 2" whose "Latitude" has gone since, or stands after it, would take another number.
        if (!IsNameOrNumbered(m_name, name)) {
            std::wstring shortName = TextOfKey(keys.shortName);
            auto* dataSet = dynamic_cast<GDataSet*>(GetParent());
            // The present name must not count as taken.
            SetName(L"Temporary", false);
            SetName(dataSet ? dataSet->MakeUniqueName(name, L"") : name, true);
            if (dataSet)
                shortName = dataSet->MakeUniqueName(shortName, L"");
            // The short readout line contains the short name, so a change marks the cached lines
            // for rebuilding.
            if (shortName != m_shortName) {
                m_shortName = shortName;
                m_bModified = true;
            }
        }
        // Set even when the name was kept: going from decimal degrees to degrees and minutes
        // leaves "Latitude" alone but empties its units.
        SetUnits(TextOfKey(keys.units));
    }
    m_geoDisplay = displayType;
}

void GColumn::SetGeoRole(int32_t role, int32_t displayType) {
    // The role must be stored first, because SetGPSColumnNames reads it to choose between latitude
    // and longitude texts.
    m_geoRole = role;
    SetGPSColumnNames(displayType);
    if (role != kGeoNone)
        SetDataType(kColumnNumber);
}

void GColumn::SetGeoRoleFromSensorName(const std::wstring& sensorIDName) {
    static const struct {
        const wchar_t* name;
        int32_t role;
    } kRoles[] = {{kDataSensorIDGPSLatitude, kGeoLatitude},
                  {kDataSensorIDGPSLongitude, kGeoLongitude},
                  {kDataSensorIDGPSAltitude, kGeoAltitude},
                  {kDataSensorIDGPSSpeed, kGeoSpeed},
                  {kDataSensorIDGPSDirection, kGeoDirection}};
    // A name that is not in the table leaves the column's role, names and data type as they are.
    for (const auto& entry : kRoles)
        if (sensorIDName == entry.name) {
            SetGeoRole(entry.role, m_geoDisplay);
            return;
        }
}

int32_t GetGlobalGeoDisplayType() {
    return gGlobalGeoDisplayType;
}

void SetGlobalGeoDisplayType(int32_t displayType, bool convertColumns, bool postUpdates) {
    // Setting the present type again does nothing, so columns read one after another with the same
    // display type cause one conversion and one set of messages.
    if (displayType == gGlobalGeoDisplayType)
        return;
    gGlobalGeoDisplayType = displayType;
    if (convertColumns) {
        if (auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld)))
            for (GColumn* column : world->GetAllColumnPtrs())
                if (column && column->m_geoRole != kGeoNone)
                    column->SetGPSColumnNames(displayType);
    }
    // Posted after the conversion loop, so the columns already have their new names and units when
    // the messages are queued.
    if (postUpdates) {
        // Pages, source windows, the data browser and the readouts show coordinates: all redisplay.
        PostAsyncMessageNoData(kTypeAppBrain, kMsgRedraw, kSourceFile, "SetGlobalGeoDisplayType", __LINE__);
        PostAsyncMessageNoData(kTypeAppBrain, kMsgRefreshSourceWindows, kSourceFile,
                               "SetGlobalGeoDisplayType", __LINE__);
        PostAsyncMessageNoData(kTypeDataBrowser, kMsgAppRebuildDataBrowser, kSourceFile,
                               "SetGlobalGeoDisplayType", __LINE__);
        PostAsyncMessageNoData(kTypeAppBrain, kMsgRefreshDisplay, kSourceFile, "SetGlobalGeoDisplayType",
                               __LINE__);
    }
}
