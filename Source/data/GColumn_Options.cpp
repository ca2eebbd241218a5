// The column's options records: reading them from the column and applying them, and the setters of
// the marker and error-column references and of the display precision.

#include "data/GColumn.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GDataHost.h"
#include "data/GDataWorld.h"
#include "data/SColumnOptions.h"

#include <cmath>
#include <memory>

namespace {

// Copies a column's settings into options records and applies such records back to the column.
// GetColumnOptions fills the full record and embeds the one made by GetDisplayOptions;
// SetColumnOptions hands that embedded part to SetDisplayOptions first and then applies the rest.
// Most fields are paired with a use flag, and a field whose flag is off is left alone. Other
// columns are referred to by ID in the column but by name and list index in a record. Both setters
// hold broadcasts back while fields change and send their messages once the column is in its final
// state.
const char* const kSourceFile = "GColumn";

// Null when the ID finds nothing or finds an object of another type, so callers test the answer.
GDataWorld* DataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

// The column named by the list entry at the index; null for an index outside the list or a name that
// names no column.
GColumn* ColumnFromNameList(const std::vector<std::wstring>& names, int32_t index) {
    // IndexOfID answers -1 for "none", and that value ends here as null instead of reaching the
    // list.
    if (index < 0 || static_cast<size_t>(index) >= names.size())
        return nullptr;
    GDataWorld* world = DataWorld();
    if (!Assert(world != nullptr, kSourceFile, "SetDisplayOptions", __LINE__))
        return nullptr;
    return world->GetColumnFromQualifiedName(names[static_cast<size_t>(index)]);
}

// The live column registered under the ID; null when the ID names no column.
GColumn* LiveColumn(uint32_t id) {
    // ID 0 stands for "no column" and is never looked up.
    return id ? dynamic_cast<GColumn*>(GetObjectByID(id)) : nullptr;
}

// The standard index counts too: two colours with equal channels but different indexes are
// different, so such a change is still stored.
bool SameColor(const GXColor& a, const GXColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha &&
           a.standardIndex == b.standardIndex;
}

// Answers the first match, or -1 when the ID is not in the list.
int32_t IndexOfID(const std::vector<uint32_t>& ids, uint32_t id) {
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace

// Since the use flags are all set, the caller must clear those of fields it does not want applied.
SColumnDisplayOptions GColumn::GetDisplayOptions() {
    SColumnDisplayOptions options; // every use flag set
    options.m_pointStyle = m_pointStyle;
    options.m_pointSize = m_pointSize;
    options.m_pointInterval = m_pointInterval;
    options.m_bPointIntervalAuto = m_bPointIntervalAuto;
    options.m_bPointIntervalFromColumn = m_bPointIntervalFromColumn;
    // This index and the error column's are placeholders, as no names are added here;
    // GetColumnOptions replaces them when it builds the lists.
    options.m_pointColumnIndex = 0;
    options.m_color = m_color;
    options.m_bPrecisionDecimal = m_bPrecisionDecimal;
    options.m_precision = m_precision;
    options.m_bUserEditable = m_bUserEditable;
    options.m_bAutomaticDecimal = m_bAutomaticDecimal;
    options.m_bForceScientific = m_bForceScientific;
    options.m_bUseErrorCalculations = m_bUseErrorCalculations;
    options.m_bErrorFixed = m_bErrorFixed;
    options.m_bErrorConstant = m_bErrorConstant;
    options.m_errorValue = m_errorValue;
    options.m_errorColumnIndex = 0;
    // These three flags only inform the record's reader: SetDisplayOptions does not apply them,
    // nor the user-editable flag above.
    options.m_bTimeOfDay = IsTimeOfDay();
    options.m_bFromFFT = IsFromFFTSource(this);
    options.m_bFromHistogram = IsFromHistogramSource(this);
    return options;
}

// Applies the flagged fields and answers whether anything differed. Applying values the column
// already has changes nothing, and the two error messages are then not sent.
bool GColumn::SetDisplayOptions(const SColumnDisplayOptions& options) {
    bool changed = false;
    // Switching error bars on or off and changing how they are computed are tracked apart, because
    // each has its own message at the end.
    bool errorBarsSwitched = false;
    bool errorSettingsChanged = false;
    {
        // Lives only to the end of this block, so the broadcasts after the block go out at the
        // normal level.
        StLowerBroadcastLevel quiet(this);
        auto store = [&changed](auto& field, const auto& value) {
            if (field != value) {
                field = value;
                changed = true;
            }
        };
        if (options.m_bUsePointStyle)
            store(m_pointStyle, options.m_pointStyle);
        if (options.m_bUsePointSize)
            store(m_pointSize, options.m_pointSize);
        if (options.m_bUsePointInterval)
            store(m_pointInterval, options.m_pointInterval);
        if (options.m_bUsePointIntervalAuto)
            store(m_bPointIntervalAuto, options.m_bPointIntervalAuto);
        if (options.m_bUsePointIntervalFromColumn)
            store(m_bPointIntervalFromColumn, options.m_bPointIntervalFromColumn);
        // An index outside the list, or a name that finds no column, leaves the present reference
        // as it is.
        if (options.m_bUsePointColumn) {
            if (GColumn* column =
                    ColumnFromNameList(options.m_pointColumnNames, options.m_pointColumnIndex)) {
                if (SetPointColumnID(column->GetID()))
                    changed = true;
            }
        }
        if (options.m_bUseForceScientific)
            store(m_bForceScientific, options.m_bForceScientific);
        if (options.m_bUseColor && !SameColor(m_color, options.m_color)) {
            m_color = options.m_color;
            changed = true;
        }

        // Remembers that the precision or its mode changed, because the automatic step below must
        // then run even if its own flag stays the same.
        bool precisionTouched = false;
        if (options.m_bUsePrecision && SetPrecision(options.m_precision)) {
            changed = true;
            precisionTouched = true;
        }
        // Must come before the automatic step, which has the last word. With a record asking for
        // both significant figures and automatic places, this step sets both column flags to
        // false; the next one then finds automatic differing and sets both to true.
        if (options.m_bUsePrecisionDecimal) {
            // Significant figures are never chosen automatically.
            if (!options.m_bPrecisionDecimal)
                m_bAutomaticDecimal = false;
            if (m_bPrecisionDecimal != options.m_bPrecisionDecimal) {
                m_bPrecisionDecimal = options.m_bPrecisionDecimal;
                changed = true;
                precisionTouched = true;
            }
        }
        // Example: an automatic column gets a record with automatic still on and a new precision.
        // The flags match, but the precision was touched, so the automatic precision is rebuilt
        // over the number just stored.
        if (options.m_bUseAutomaticDecimal &&
            (m_bAutomaticDecimal != options.m_bAutomaticDecimal || precisionTouched)) {
            if (options.m_bAutomaticDecimal)
                m_bPrecisionDecimal = true;
            m_bAutomaticDecimal = options.m_bAutomaticDecimal;
            RebuildAutomaticPrecision();
            changed = true;
        }

        if (options.m_bUseErrorCalculationsFlag &&
            m_bUseErrorCalculations != options.m_bUseErrorCalculations) {
            m_bUseErrorCalculations = options.m_bUseErrorCalculations;
            changed = true;
            errorBarsSwitched = true;
        }
        // Like store, but also marks the error settings as changed; it needs only an equality
        // operator from the field's type.
        auto storeError = [&](auto& field, const auto& value) {
            if (!(field == value)) {
                field = value;
                changed = true;
                errorSettingsChanged = true;
            }
        };
        if (options.m_bUseErrorFixed)
            storeError(m_bErrorFixed, options.m_bErrorFixed);
        if (options.m_bUseErrorConstant)
            storeError(m_bErrorConstant, options.m_bErrorConstant);
        if (options.m_bUseErrorValue)
            storeError(m_errorValue, options.m_errorValue);
        if (options.m_bUseErrorColumn) {
            if (GColumn* column =
                    ColumnFromNameList(options.m_errorColumnNames, options.m_errorColumnIndex)) {
                if (SetErrorColumnID(column->GetID())) {
                    changed = true;
                    errorSettingsChanged = true;
                }
            }
        }
        // Done once, after the last field is set, so that no text cached under the old settings
        // outlives them.
        if (changed)
            ClearCachedCellTexts();
    }
    if (errorBarsSwitched)
        Broadcast(kMsgColumnErrorBarsSwitched, this);
    if (errorSettingsChanged)
        Broadcast(kMsgColumnErrorSettingsChanged, this);
    return changed;
}

// With column lists, the record carries the names of the data world's columns and the positions of
// the two referenced ones; without them it can be applied with no effect on those references.
SColumnOptions GColumn::GetColumnOptions(bool withColumnLists) {
    SColumnOptions options;
    options.m_bEdit = true;
    options.m_bEnableProtected = true;
    options.m_bEnableGenerate = true;
    options.m_bUseName = true;
    options.m_bUseShortName = true;
    options.m_bUseUnits = true;
    options.m_bUseProtected = true;
    options.m_bUseDataType = true;
    options.m_bUseGenerate = true;
    // The format of a locked column (other than the time column) stays as it is.
    options.m_bUseTimeOfDayFormat = !(m_bProtected && !m_bUserEditable && m_matchTag != L"Time");

    options.m_name = m_name;
    options.m_shortName = m_shortName;
    options.m_units = GetUnits();
    options.m_bProtected = m_bProtected;
    options.m_bUserEditable = m_bUserEditable;
    options.m_dataType = m_dataType;
    options.m_timeOfDayFormat = m_timeOfDayFormat;
    options.m_bGenerateValues = m_bGenerateValues;
    options.m_generateType = m_generateType;
    options.m_generateStart = m_generateStart;
    options.m_generateEnd = m_generateEnd;
    options.m_generateIncrement = m_generateIncrement;
    options.m_nameStart = m_nameStart;
    options.m_number = m_number;
    options.m_bShowLiveReadout = GetShowLiveReadout();
    // A latitude or longitude column is named, and given its units, by the coordinate display type,
    // afresh each time the type is set or the column is read: nothing else names it.
    options.m_bNameLocked = options.m_bUnitsLocked = IsNamedByDisplayType();
    // Receives an answer of the sensor call that the record has no use for.
    std::wstring idName;
    options.m_bHasSensor = GetDataHost().GetSensorOfFirstColumn(
        GetID(), &idName, &options.m_sensorName, &options.m_sourceID, &options.m_conversionNames);

    options.m_displayOptions = GetDisplayOptions();
    SColumnDisplayOptions& display = options.m_displayOptions;
    // With the two flags off, SetDisplayOptions skips both references and the costlier walk over
    // all columns is spared.
    if (!withColumnLists) {
        display.m_bUsePointColumn = false;
        display.m_bUseErrorColumn = false;
        return options;
    }
    std::vector<uint32_t> ids;
    if (GDataWorld* world = DataWorld())
        ids = GetColumnIDsBelow(world);
    // An ID without a column still adds an empty name, since the names must stay in step with the
    // IDs: the indexes below are positions in the ID list but are used on the name lists.
    for (uint32_t id : ids) {
        GColumn* column = GetColumnFromID(id);
        const std::wstring name = column ? column->GetFullName() : std::wstring();
        display.m_pointColumnNames.push_back(name);
        display.m_errorColumnNames.push_back(name);
    }
    // With IDs 12, 15 and 19 and a point column of 15 the index is 1; a reference of 0 or to a
    // column not listed gives -1, which leaves the reference alone when applied.
    display.m_pointColumnIndex = IndexOfID(ids, m_pointColumnID);
    display.m_errorColumnIndex = IndexOfID(ids, m_errorColumnID);
    return options;
}

// Applies a whole record. Name, short name and units are skipped for a column named by its display
// type, whatever the use flags say.
void GColumn::SetColumnOptions(const SColumnOptions& options) {
    // Runs before broadcasts are lowered here, so that its messages about error bars still go out.
    bool optionsChanged = SetDisplayOptions(options.m_displayOptions);
    bool dataChanged = false;
    // What is set tells nothing on its own; the column tells its listeners afterwards.
    auto quiet = std::make_unique<StLowerBroadcastLevel>(this);
    const bool named = IsNamedByDisplayType();
    if (options.m_bUseName && !named && options.m_name != m_name) {
        SetName(options.m_name, true);
        optionsChanged = true;
    }
    if (options.m_bUseShortName && !named && options.m_shortName != m_shortName) {
        m_shortName = options.m_shortName;
        m_bModified = true;
        optionsChanged = true;
    }
    // The sensor is asked only if the record lists conversions; when it declines, the units are
    // set on the column alone and the data does not count as changed.
    if (options.m_bUseUnits && !named && options.m_units != GetUnits()) {
        // A sensor's first column switches through its sensor, which converts the values.
        if (!options.m_conversionNames.empty() && GetDataHost().SwitchSensorUnits(GetID(), options.m_units))
            dataChanged = true;
        else
            SetUnits(options.m_units);
        optionsChanged = true;
    }
    // The column's own user-editable flag decides, not the record's: a column that is not editable
    // keeps its protection.
    if (options.m_bUseProtected && options.m_bProtected != m_bProtected && m_bUserEditable) {
        m_bProtected = options.m_bProtected;
        optionsChanged = true;
    }
    if (options.m_bUseDataType && options.m_dataType != m_dataType) {
        SetDataType(options.m_dataType);
        dataChanged = true;
    }
    // A new format counts as a change of the data, not of the options, and so picks the message
    // order below.
    if (options.m_bUseTimeOfDayFormat && options.m_timeOfDayFormat != m_timeOfDayFormat) {
        m_timeOfDayFormat = options.m_timeOfDayFormat;
        dataChanged = true;
    }
    // Has no use flag: the record's value is applied whenever it differs, so a record built by
    // hand must fill it in. It sets neither change flag.
    if (options.m_bShowLiveReadout != GetShowLiveReadout())
        SetShowLiveReadout(options.m_bShowLiveReadout);

    // Not compared with the present settings: each record that asks for it generates again, after
    // the new data type is in place.
    if (options.m_bUseGenerate && options.m_bGenerateValues && m_bUserEditable) {
        GenerateData(options.m_generateType, options.m_generateStart, options.m_generateEnd,
                     options.m_generateIncrement, options.m_nameStart, options.m_number);
        dataChanged = true;
    }
    // Must end before the broadcasts below, which would otherwise be held back too.
    quiet.reset();
    ClearCachedCellTexts();
    // A change of the data comes first, so that a graph takes in the data changed; options alone come
    // before the change, so that a graph keeps its range through it.
    if (dataChanged) {
        Broadcast(kMsgChanged, this);
        Broadcast(kMsgColumnDataChanged, this);
    }
    if (optionsChanged)
        Broadcast(kMsgColumnOptionsChanged, this);
    // The general change message goes out exactly once on every path. Data and options changed
    // gives changed, data changed, options changed; options alone gives options changed, changed;
    // a record that alters nothing still gives changed.
    if (!dataChanged)
        Broadcast(kMsgChanged, this);
}

// Stores the ID even if no live column has it yet, and answers whether it differs from the old
// one. A live column gets this one as listener even when the ID is unchanged; 0 clears the
// reference and registers nothing.
bool GColumn::SetPointColumnID(uint32_t id) {
    const bool changed = m_pointColumnID != id;
    m_pointColumnID = id;
    if (GColumn* column = LiveColumn(id))
        column->AddListener(GetID());
    return changed;
}

// Works as SetPointColumnID does, for the column that supplies the errors; SetDisplayOptions uses
// the answer to decide on the error settings message.
bool GColumn::SetErrorColumnID(uint32_t id) {
    const bool changed = m_errorColumnID != id;
    m_errorColumnID = id;
    if (GColumn* column = LiveColumn(id))
        column->AddListener(GetID());
    return changed;
}

void GColumn::ForgetColumnReference(uint32_t id) {
    if (id == m_errorColumnID)
        SetErrorColumnID(0);
    else if (id == m_pointColumnID)
        SetPointColumnID(0);
}

// A negative count asks for automatic places: -1 stores 0 and turns automatic on, while 3 stores 3
// and turns it off. Either way the precision now means decimal places, not significant figures.
// Nothing is broadcast from here.
void GColumn::SetDisplayPrecision(int32_t places) {
    SetPrecision(places < 0 ? 0 : places);
    m_bPrecisionDecimal = true;
    m_bAutomaticDecimal = places < 0;
    // A column taken over with its cells shows the places they ask.
    RebuildAutomaticPrecision();
}
