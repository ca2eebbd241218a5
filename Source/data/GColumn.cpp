// The column record: construction, copy, the data-object slots and the row helpers that look at the
// column as a whole.

#include "data/GColumn.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GCalcColumnSource.h"
#include "data/GDataWorld.h"
#include "data/SColumnOptions.h"

#include <cmath>
#include <limits>

namespace {
const char* const kSourceFile = "GColumn";
// NaN marks an extreme that is not known. It compares unequal even to itself, so it has to be
// tested with std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

// Settles the record in layers: plain defaults, then the options of the column with the highest
// ID, then the assignments after that block. The later layer wins, so a field that must not be
// inherited has to be assigned after the block.
GColumn::GColumn(GStdObject* parent)
    : GKRXData(kTypeDataColumn, parent), m_minValue(kNaN), m_maxValue(kNaN), m_minPositiveValue(kNaN),
      m_maxPositiveValue(kNaN) {
    m_pointSize = 2;
    m_pointInterval = 1;
    m_bPointIntervalAuto = true;
    m_units = GetStringByKey(L"IDSX_DEFAULT_UNITS");
    m_timeOfDayFormat = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
    m_startTime = static_cast<int32_t>(OSGetCurrentTime());
    m_groupID = static_cast<int32_t>(AllocateObjectID(kTypeDataColumn));
    m_geoDisplay = GetGlobalGeoDisplayType();
    ResetCachedInfo();

    SColumnOptions defaults;
    SetColumnOptions(defaults);

    // Without a registered data world there is no column to inherit from, and the defaults stand.
    if (GStdObject* world = GetObjectByID(kTypeDataWorld)) {
        // The column made last passes on its names, colour, marker and error-bar settings.
        // Found through the registry, highest ID first: no walk over every column of the world.
        uint32_t lastID = GetHighestRegisteredIDOfType(world, GetID(), kTypeDataColumn);
        if (GColumn* last = lastID ? GetColumnFromID(lastID) : nullptr) {
            SColumnOptions options = last->GetColumnOptions(false);
            // Conversion names and value generation belong to the earlier column alone, so they
            // are dropped from the options before these are applied.
            options.m_conversionNames.clear();
            options.m_bGenerateValues = false;
            // Nothing is computed from a column being made (it is in no data set yet): its units
            // are set without looking for dependent columns, which keeps making columns linear in
            // their number.
            if (options.m_bUseUnits)
                m_units = options.m_units;
            SetColumnOptions(options);
            // GetColumnOptions(false) leaves out the point and error column choices, so both IDs
            // are handed over separately.
            SetPointColumnID(last->m_pointColumnID);
            SetErrorColumnID(last->m_errorColumnID);
        }
    }

    m_cells.clear();
    m_bProtected = false;
    m_bUserEditable = true;
    m_bUserCreated = true;
    m_bPrecisionDecimal = true;
    m_bAutomaticDecimal = true;
    SetVisible(true);
    m_bTimePrecisionSet = false;
    m_precision = 0;
    m_units = GetStringByKey(L"IDSX_DEFAULT_UNITS");
    m_bModified = true;
    m_pointStyle = 0;
    m_bSensorColumn = false;
    m_bSensorInputColumn = false;
    m_bAllowUserDelete = true;
    m_bFormerSensorColumn = false;
    SetDataType(kColumnNumber);
    m_timeOfDayFormat = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
    m_startTime = static_cast<int32_t>(OSGetCurrentTime());
    ResetCachedInfo();

    // The qualified call runs the base class handler directly and bypasses GColumn::Message.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    m_bPointIntervalAuto = false;
}

GColumn::~GColumn() = default;

void GColumn::Copy(GStdObject* sourceObject) {
    GKRXData::Copy(sourceObject);
    // A source of another class fails the cast and ends the copy here, with the base part already
    // copied.
    auto* source = dynamic_cast<GColumn*>(sourceObject);
    if (!Assert(source != nullptr, kSourceFile, "Copy", __LINE__, L""))
        return;
    SetUnits(source->GetUnits());
    m_collectionTimeUnit = source->m_collectionTimeUnit;
    m_bProtected = source->m_bProtected;
    m_bUserEditable = source->m_bUserEditable;
    SetDataType(source->m_dataType);
    m_startTime = source->m_startTime;
    m_timeOfDayFormat = source->m_timeOfDayFormat;
    m_errorValue = source->m_errorValue;
    m_pointStyle = source->m_pointStyle;
    m_pointSize = source->m_pointSize;
    m_pointInterval = source->m_pointInterval;
    m_bPointIntervalAuto = source->m_bPointIntervalAuto;
    m_bUseErrorCalculations = source->m_bUseErrorCalculations;
    m_bErrorFixed = source->m_bErrorFixed;
    m_bErrorConstant = source->m_bErrorConstant;
    SetErrorColumnID(source->m_errorColumnID);
    m_bForceScientific = source->m_bForceScientific;
    m_bPointIntervalFromColumn = source->m_bPointIntervalFromColumn;
    SetPointColumnID(source->m_pointColumnID);
    m_oldCalcEquation = source->m_oldCalcEquation;
    m_equationTemplate = source->m_equationTemplate;
    m_bGenerateValues = source->m_bGenerateValues;
    m_generateStart = source->m_generateStart;
    m_generateEnd = source->m_generateEnd;
    m_generateIncrement = source->m_generateIncrement;
    m_generateType = source->m_generateType;
    m_nameStart = source->m_nameStart;
    m_number = source->m_number;
    m_bTimePrecisionSet = source->m_bTimePrecisionSet;
    m_bUserCreated = source->m_bUserCreated;
    m_startCollectTime = source->m_startCollectTime;
    m_rowCountMark = source->m_rowCountMark;
    m_bCalculationEnabled = source->m_bCalculationEnabled;
    m_matchTag = source->m_matchTag;
    m_bAllowUserDelete = source->m_bAllowUserDelete;
    m_cells = source->m_cells;
    // Has to follow the assignment of the cells, since the extremes cached so far describe the
    // rows just replaced. It also has to precede the two sortedness fields, which would otherwise
    // be reset again.
    ResetCachedInfo();
    // The same rows are as sorted as the source's.
    m_bCheckSorted = source->m_bCheckSorted;
    // The count has meaning only while m_bCheckSorted is false, so the two are copied together.
    // Rows 1, 3, 2 have one descent.
    fSortDescents = source->fSortDescents;
    SetGeoRole(source->m_geoRole, source->m_geoDisplay);
}

void GColumn::ClearData() {
    DeleteRows(0, kNoRow);
}

std::wstring GColumn::GetInfoText() {
    // A calculated column answers its equation even when it is protected. A missing source or one
    // of another kind gives null and falls through to the next test.
    if (auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectByID(m_dataSourceID)))
        return source->GetEquationString();
    if (m_bProtected)
        return GetStringByKey(L"IDSX_INFO_READ_ONLY");
    return L"---";
}

// Answers whether the number changed, but clears m_bTimePrecisionSet either way: setting 3 on a
// column already at 3 answers false and still clears it.
bool GColumn::SetPrecision(int32_t precision) {
    bool changed = precision != m_precision;
    m_precision = precision;
    m_bTimePrecisionSet = false;
    return changed;
}

// With error bars the answer tells whether any row held a valid number, and the outputs stay
// untouched when none did. Without them the outputs come from the cached extremes and the answer
// is that of GetMaxValue: whether the maximum was already cached.
bool GColumn::GetValidMinMax(double& minimum, double& maximum, bool withErrorBars) {
    if (!withErrorBars) {
        GetMinValue(minimum, nullptr, false);
        return GetMaxValue(maximum, nullptr, false);
    }
    Assert(GetObjectByID(kTypeDataWorld) != nullptr, kSourceFile, "GetValidMinMax", __LINE__, L"");
    GColumn* errorColumn = GetColumnFromID(m_errorColumnID);
    if (m_cells.empty())
        return false;
    bool any = false;
    for (uint32_t row = 0; row < m_cells.size(); ++row) {
        if (!IsValidNumber(row))
            continue;
        double v = m_cells.Value(row);
        double e = GetCalculatedErrorValue(row, errorColumn);
        double low = v - e;
        double high = v + e;
        if (!any) {
            // Both ends are compared because a negative error swaps them: value 5 with error -2
            // gives low 7 and high 3, and the range is still 3 to 7. fmin and fmax also pass over
            // a NaN when the other operand is a number.
            minimum = std::fmin(low, high);
            maximum = std::fmax(low, high);
            any = true;
        } else {
            minimum = std::fmin(minimum, std::fmin(low, high));
            maximum = std::fmax(maximum, std::fmax(low, high));
        }
    }
    return any;
}

bool GColumn::GetPlotValue(uint32_t row, double& value) const {
    if (GetValue(row, value, true))
        return true;
    if (IsTextCell(row) && !m_cells.Text(row).empty()) {
        // A text has no number, so it is plotted at its 1-based row position: row index 4 gives
        // 5.0.
        value = static_cast<double>(row) + 1.0;
        return true;
    }
    return false;
}

// Accepts non-empty texts by the same condition as GetPlotValue, so the two have to change
// together.
bool GColumn::IsPlottableRow(uint32_t row) const {
    return IsValidNumber(row) || (IsTextCell(row) && !m_cells.Text(row).empty());
}

void GColumn::KeepText(uint32_t row, const std::wstring& text) {
    // A text is no value: the latest value stays the latest number.
    GCell cell;
    cell.m_cellStatus = kCellValid;
    cell.m_cellKind = kCellText;
    cell.m_cellText = text;
    InsertCell(row, cell);
}

void GColumn::BlankRows(uint32_t first, uint32_t last) {
    // Orders and clamps the range, so the inclusive loop below ends even when last is kNoRow. An
    // empty range leaves without a broadcast.
    if (!ClampRowRange(first, last))
        return;
    for (uint32_t row = first; row <= last; ++row) {
        SetCellFromText(row, std::wstring());
        // Set after the text, so that blank is the status that remains whatever SetCellFromText
        // leaves.
        m_cells.SetStatus(row, kCellBlank);
    }
    // Runs once the whole range is blank: the cached facts are dropped, the latest value is
    // checked against the remaining rows, and a single broadcast follows, so listeners read
    // settled data.
    ResetCachedInfo();
    KeepLatestValueHeld();
    Broadcast(kMsgColumnDataChanged, this);
}

// One backward pass both looks for the cached value and remembers the last finite number as its
// replacement. With rows 4, 7, 9 and a cached 9, blanking the last row leaves 7; a cached 4 would
// be found in the first row and stay.
void GColumn::KeepLatestValueHeld() {
    // A value that is NaN or infinite is left as it is, so a column without a latest value does
    // not gain one here.
    if (!std::isfinite(m_cachedValue))
        return;
    double last = std::numeric_limits<double>::quiet_NaN();
    // The test comes before the decrement, so the unsigned index reaches row 0 without wrapping
    // and an empty column skips the loop.
    for (size_t row = m_cells.size(); row-- > 0;) {
        // Blank is the only status passed over; a number with any other status still counts as
        // held.
        if (m_cells.Kind(row) != kCellNumber || m_cells.Status(row) == kCellBlank)
            continue;
        const double value = m_cells.Value(row);
        if (value == m_cachedValue)
            return;
        // Filled once, by the finite number nearest the end; the scan goes on because an earlier
        // row may still hold the cached value.
        if (std::isnan(last) && std::isfinite(value))
            last = value;
    }
    // Reached only when no row holds the old value; it becomes NaN when no finite number is left.
    m_cachedValue = last;
    m_bModified = true;
}
