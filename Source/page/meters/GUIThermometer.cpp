// A thermometer on a page (type 'M'): units, its two scales' ranges, linked graphs, options and its
// document block.
#include "page/meters/GUIThermometer.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/SUnitConversionRequest.h"
#include "page/GKDXBrainQueries.h"
#include "page/GPage.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>

namespace {

// The Kelvin scale's zero in degrees Celsius, as the sensors convert it.
constexpr double kKelvinOffset = 273.15;
constexpr double kFahrenheitToCelsius = 0.5555555555555556;
// Left between the thermometer's right edge and the graph's new left edge when AlignWithGraph
// splits a graph's bounds: 0.0082.
constexpr double kGraphGap = 0.41 * 0.02;

} // namespace

// ResizeElementAreas fills these two polygons by index: 30 bulb points and a closing one make 31,
// and 10 points for the rounded top with the same 30 and a closing one make 41. A change to those
// loops must change the sizes with it.
GUIThermometer::GUIThermometer(GStdObject* parent)
    : GUIMeter(kTypePageThermometer, parent), fBulb(31), fOutline(41) {
    SetSGUIThermometerDlgOptions(GetDefaultSGUIThermometerDlgOptions());
    SetBackgroundColor(GetStandardColor(42));
    for (GAxis* axis : {&fAxis, &fSecondAxis}) {
        axis->m_Min = axis->m_DefaultMin = 0.0;
        axis->m_Max = axis->m_DefaultMax = 100.0;
        axis->m_Owner = this;
    }
    fSecondAxis.m_IsFarSide = true;
    // The second scale's values stand where the first scale puts them, converted: a log scale of
    // degrees Fahrenheit is no log scale of degrees Celsius.
    fSecondAxis.PlaceValuesBy(
        &fAxis,
        [this](double x) { return ConvertTemperature(fSecondAxisUnits, GetColumnTemperatureUnits(), x); },
        [this](double x) { return ConvertTemperature(GetColumnTemperatureUnits(), fSecondAxisUnits, x); });
    InitThermometerElementAreas();
    UpdateAxisColumns();
    PlaceAtDefaultPosition();
    fOptionsApplied = false; // the defaults are no one's choice: a new thermometer still links
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GUIThermometer::~GUIThermometer() {
    // A typed limit is taken while both axes still exist and virtual calls still reach this class;
    // the base destructor would be too late for either.
    if (IsLocalEditActive())
        EndLocalEdit(true);
    ReleaseGraphSpace();
}

// ---- Document elements

void GUIThermometer::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageThermometer, true);
    GUIMeter::WriteToXKDXStream(out);
    WriteScaleLimits(out);
    WriteValueElement(out, kTagMeterHideColumnName, FlagToDocumentText(fHideColumnName));
    WriteValueElement(out, kTagMeterLog, FlagToDocumentText(fAxis.m_IsLog));
    WriteValueElementWith(out, kTagMeterSecondAxis,
                          [this](std::wstring& text) { AppendIntegerText(text, fSecondAxisUnits); });
    WriteEndTag(out, kTagPageThermometer, true);
}

bool GUIThermometer::ProcessTag(GFileIO& reader, int32_t tag) {
    // Stays in force until the function returns, so it covers the scale tags, this class's own
    // tags and those passed to the base.
    StLowerBroadcastLevel lower(this);
    // The limits and the log switch are read here, which is why the switch below has no case for
    // kTagMeterLog although the writer emits it.
    if (ProcessScaleTag(reader, tag))
        return true;
    switch (tag) {
    case kTagBackgroundColor:
        // The content is read and dropped: whatever colour the element names, the background
        // becomes standard colour 42.
        reader.GetTagContent(tag);
        SetBackgroundColor(GetStandardColor(42));
        return true;
    case kTagMeterHideColumnName:
        fHideColumnName = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagMeterSecondAxis: {
        const int32_t units = StringToInt(reader.GetTagContent(tag));
        // Codes run from 0 to 3. A document giving 7 gets no second scale, so no unknown code
        // reaches the conversions.
        if (units < kUnitsNone || units > kKelvin) {
            Trace(L"Unknown second-axis units; no second axis", __FILE__, __func__, __LINE__);
            SetSecondAxisUnits(kUnitsNone);
        } else {
            SetSecondAxisUnits(units);
        }
        return true;
    }
    default:
        return GUIMeter::ProcessTag(reader, tag);
    }
}

// ---- Messages

int32_t GUIThermometer::Message(int32_t messageID, void* data) {
    // The meter base answers the range, log and unit messages of a meter with a scale, and the
    // column's messages: the thermometer follows its column's edits (a table's typing and Clear) as
    // every meter does.
    switch (messageID) {
    case kMsgPreferencesChanged:
        Invalidate();
        return GUIMeter::Message(messageID, data);
    case kMsgGraphBoundsSet:
        // ResizeElementAreas may take the scale's span from a linked graph's data area, so a
        // change of graph bounds can outdate the picture. The message ends here and is not passed
        // to the base.
        Invalidate();
        return 0;
    default:
        return GUIMeter::Message(messageID, data);
    }
}

// ---- Units and ranges

double GUIThermometer::ConvertTemperature(int32_t from, int32_t to, double x) {
    // With either unit unknown the number passes unchanged, so beside a column whose units are not
    // recognised the second scale repeats the limits of the first.
    if (from == to || from == kUnitsNone || to == kUnitsNone)
        return x;
    // Each conversion goes through Celsius, so a new unit needs one step in and one step out. For
    // example 212 Fahrenheit becomes 100 Celsius and then 373.15 Kelvin.
    double celsius = x;
    if (from == kFahrenheit)
        celsius = (x - 32.0) * kFahrenheitToCelsius;
    else if (from == kKelvin)
        celsius = x - kKelvinOffset;
    if (to == kFahrenheit)
        return celsius * 1.8 + 32.0;
    if (to == kKelvin)
        return celsius + kKelvinOffset;
    return celsius;
}

int32_t GUIThermometer::GetColumnTemperatureUnits() const {
    GColumn* column = GetColumn();
    if (column == nullptr)
        return kUnitsNone;
    const std::wstring units = column->GetUnits();
    // The units are known by their text alone, which must equal the resource string exactly; any
    // other spelling gives kUnitsNone.
    if (units == GetStringByKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT"))
        return kFahrenheit;
    if (units == GetStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS"))
        return kCelsius;
    if (units == GetStringByKey(L"IDSX_SENSORMAP_UNITS_KELVIN"))
        return kKelvin;
    return kUnitsNone;
}

std::wstring GUIThermometer::GetTemperatureUnitsText(int32_t units) {
    switch (units) {
    case kFahrenheit:
        return GetStringByKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT");
    case kKelvin:
        return GetStringByKey(L"IDSX_SENSORMAP_UNITS_KELVIN");
    case kCelsius:
        return GetStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS");
    default:
        return {};
    }
}

void GUIThermometer::SetAxisMin(double value, bool broadcast) {
    // A limit already held stops here, without a broadcast or new ticks, so a change coming back
    // from a linked object does not go round again.
    if (!TakeScaleLimit(fAxis.m_Min, value))
        return;
    // Converted from the limit as clamped, not from the argument, and before ScaleLimitChanged, so
    // both scales agree by the time the linked objects and the picture follow.
    fSecondAxis.m_Min = ConvertTemperature(GetColumnTemperatureUnits(), fSecondAxisUnits, fAxis.m_Min);
    ScaleLimitChanged(false, fAxis.m_Min, broadcast);
}

void GUIThermometer::SetAxisMax(double value, bool broadcast) {
    if (!TakeScaleLimit(fAxis.m_Max, value))
        return;
    fSecondAxis.m_Max = ConvertTemperature(GetColumnTemperatureUnits(), fSecondAxisUnits, fAxis.m_Max);
    ScaleLimitChanged(true, fAxis.m_Max, broadcast);
}

// A NaN never equals the limit held, so it is always taken.
void GUIThermometer::SetSecondAxisMin(double value) {
    if (value == fSecondAxis.m_Min)
        return;
    // Stored first because SetAxisMin returns early when the converted limit equals the one the
    // first scale has. Otherwise SetAxisMin writes this field again from the clamped first limit,
    // so the value kept can differ slightly from the one given.
    fSecondAxis.m_Min = value;
    SetAxisMin(ConvertTemperature(fSecondAxisUnits, GetColumnTemperatureUnits(), value), true);
}

void GUIThermometer::SetSecondAxisMax(double value) {
    if (value == fSecondAxis.m_Max)
        return;
    fSecondAxis.m_Max = value;
    SetAxisMax(ConvertTemperature(fSecondAxisUnits, GetColumnTemperatureUnits(), value), true);
}

void GUIThermometer::SetAxisLog(bool on) {
    if (on == fAxis.m_IsLog)
        return;
    fAxis.m_IsLog = on;
    fSecondAxis.m_IsLog = on;
    ScaleLogChanged(on);
    // A lower limit that is positive in the column's units need not be so in the second scale's. A
    // Kelvin column starting at 200 puts a Celsius second scale at -73.15; that scale then starts
    // at 1, which moves the first one to 274.15.
    if (on && fSecondAxis.m_Min <= 0.0)
        SetSecondAxisMin(1.0);
    UpdateAxisColumns();
    Invalidate();
}

void GUIThermometer::SetSecondAxisUnits(int32_t units) {
    fSecondAxisUnits = units;
    // Without a column there are no units to convert from. The code is kept and XDrawSelf calls
    // this method again at the next drawing.
    if (GetColumn() == nullptr) {
        fSecondAxisUnitsPending = true;
        return;
    }
    const int32_t own = GetColumnTemperatureUnits();
    // The second limits are derived from the first scale, which stays as it is, so nothing is
    // broadcast. A Celsius column from 0 to 100 gives 32 to 212 in Fahrenheit.
    fSecondAxis.m_Min = ConvertTemperature(own, units, fAxis.m_Min);
    fSecondAxis.m_Max = ConvertTemperature(own, units, fAxis.m_Max);
    fSecondAxis.ComputeTicks();
}

void GUIThermometer::UpdateAxisColumns() {
    for (GAxis* axis : {&fAxis, &fSecondAxis}) {
        axis->m_ColumnIDs.assign(1, m_ColumnID);
        axis->ComputeTicks();
    }
}

GUIGraph2D* GUIThermometer::GetLinkedGraph() {
    // Y links may also name other thermometers, and an ID may find no object; the cast gives null
    // for both and the search goes on.
    for (uint32_t id : GetYLinkIDs())
        if (auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(id)))
            return graph;
    return nullptr;
}

void GUIThermometer::SetValue(double value) {
    if (!IsNewValue(value))
        return;
    m_CurrentValue = value;
    // XDrawSelf does not use the value; the liquid is painted over the cached picture by
    // XDrawAfterCachedBitmap. A reading therefore does not call the Invalidate that options and
    // bounds changes use.
    OSInvalidate();
}

bool GUIThermometer::AcceptsColumn(uint32_t columnID) {
    // Only the columns of temperature sensors qualify.
    return GetKDXBrainQueries().IsTemperatureSensorColumn(columnID);
}

void GUIThermometer::ResetRange() {
    for (uint32_t id : GetYLinkIDs()) {
        auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
        if (graph == nullptr)
            continue;
        // The first linked graph decides alone. If its range is empty or reversed, the limits stay
        // as they are and the sensor's range is not tried either.
        if (graph->mYAxis.m_Max > graph->mYAxis.m_Min) {
            SetAxisMin(graph->mYAxis.m_Min, true);
            SetAxisMax(graph->mYAxis.m_Max, true);
        }
        return;
    }
    // Without a linked graph the range comes from the connected sensor that feeds the column (0 to
    // 100 when it has none).
    GColumn* column = GetColumnFromID(m_ColumnID);
    if (column == nullptr || !column->m_bSensorInputColumn)
        return;
    double min = 0.0;
    double max = 100.0;
    if (!GetKDXBrainQueries().GetSensorRange(m_ColumnID, &min, &max)) {
        // Both values are set again because a failed query may have written one of them.
        min = 0.0;
        max = 100.0;
    }
    SetAxisMin(min, true);
    SetAxisMax(max, true);
}

void GUIThermometer::AlignWithGraph() {
    GPage* page = GetPage();
    for (uint32_t id : GetYLinkIDs()) {
        auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
        if (graph == nullptr || graph->GetPage() != page)
            continue;
        // Copied before the graph is resized, since both new rectangles are cut from the old one.
        // A graph from 2 to 10 leaves 2 to 3.2 to the thermometer and keeps 3.2082 to 10; equal
        // tops and bottoms let ResizeElementAreas line the scales up.
        const GRect g = graph->GetXBounds();
        graph->SetXBoundsAtLeastMinimum(GRect(g.left + 1.2 + kGraphGap, g.top, g.right, g.bottom), true);
        SetXBoundsAtLeastMinimum(GRect(g.left, g.top, g.left + 1.2, g.bottom), true);
        return;
    }
}

void GUIThermometer::ReleaseGraphSpace() {
    GUIGraph2D* graph = GetLinkedGraph();
    if (graph == nullptr || graph->GetPage() != GetPage() || GetPage() == nullptr)
        return;
    const GRect b = GetXBounds();
    // The distance that the graph's left edge and the thermometers in between move left: 1.25 for
    // a width of 1.2.
    const double d = b.GetWidth() + 0.05;
    const GRect g = graph->GetXBounds();
    for (uint32_t id : GetYLinkIDs()) {
        auto* other = dynamic_cast<GUIThermometer*>(GetObjectByID(id));
        if (other == nullptr || other->GetPage() != GetPage())
            continue;
        const GRect o = other->GetXBounds();
        // Takes the thermometers standing between this one and the graph's old left edge. This one
        // is passed over, as its left edge lies before its own right edge.
        if (o.left >= b.right && o.left < g.left)
            other->SetXBoundsAtLeastMinimum(GRect(o.left - d, o.top, o.right - d, o.bottom), true);
    }
    graph->SetXBoundsAtLeastMinimum(GRect(g.left - d, g.top, g.right, g.bottom), true);
}

void GUIThermometer::SetXBounds(const GRect& bounds) {
    GUIMeter::SetXBounds(bounds);
    Invalidate();
}

void GUIThermometer::OptionsChanged() {
    Invalidate();
    // Options that keep the column keep the thermometer where it is, with the limits chosen; a new
    // thermometer, or one given another column, goes beside the graph of its column.
    const bool relink = !fOptionsApplied || fOptionsChangedColumn;
    // Cleared before the early return, so one call of the options setter speaks for one
    // OptionsChanged; a further one without the setter links and ranges anew.
    fOptionsApplied = false;
    fOptionsChangedColumn = false;
    if (!relink)
        return;
    // Linking comes first because ResetRange looks for its range among the Y links.
    LinkToGraphOfColumn();
    ResetRange();
}

// ---- Options

SGUIThermometerDlgOptions GUIThermometer::GetDefaultSGUIThermometerDlgOptions() {
    SGUIThermometerDlgOptions options;
    options.m_ColumnNames = GetColumnMenuNames();
    return options;
}

SGUIThermometerDlgOptions GUIThermometer::GetSGUIThermometerDlgOptions() const {
    SGUIThermometerDlgOptions options = GetDefaultSGUIThermometerDlgOptions();
    if (GColumn* column = GetColumn()) {
        options.m_ColumnName = GetColumnMenuName(options.m_ColumnNames);
        options.m_UnitsText = column->GetUnits();
    }
    options.m_HideName = fHideColumnName;
    options.m_Log = fAxis.m_IsLog;
    options.m_Max = fAxis.m_Max;
    options.m_Min = fAxis.m_Min;
    options.m_SecondAxisUnits = fSecondAxisUnits;
    return options;
}

void GUIThermometer::SetSGUIThermometerDlgOptions(const SGUIThermometerDlgOptions& options) {
    const uint32_t columnBefore = m_ColumnID;
    // Read before the column entry is applied, so an absent or non-finite limit falls back to the
    // earlier one: 0 to 100 with only an upper limit of 50 given becomes 0 to 50.
    double lower = fAxis.m_Min;
    double upper = fAxis.m_Max;
    bool log = fAxis.m_IsLog;
    {
        StSuspendBroadcasts suspend(this);
        // The column comes before the units, because SetSecondAxisUnits needs the column's own
        // units to convert the limits.
        if (options.m_bColumnSet)
            ApplyColumnOption(options.m_ColumnName, false);
        if (options.m_bHideNameSet)
            fHideColumnName = options.m_HideName;
        if (options.m_bMinSet && std::isfinite(options.m_Min))
            lower = options.m_Min;
        if (options.m_bMaxSet && std::isfinite(options.m_Max))
            upper = options.m_Max;
        if (options.m_bUnitsSet)
            SetSecondAxisUnits(options.m_SecondAxisUnits);
        if (options.m_bLogSet)
            log = options.m_Log;
    }
    // Applied after the suspension has ended, so that Y-linked objects hear of the new limits, and
    // after the units, so that the second scale is converted with the new code.
    ApplyScaleOptions(lower, upper, log);
    fOptionsApplied = true;
    fOptionsChangedColumn = m_ColumnID != columnBefore;
}

void GUIThermometer::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* thermometer = dynamic_cast<GUIThermometer*>(source);
    if (!GASSERT(thermometer != nullptr, L"Not a thermometer"))
        return;
    ApplyKeepingColumn([&] { SetSGUIThermometerDlgOptions(thermometer->GetSGUIThermometerDlgOptions()); });
    // The setter has just marked the options as applied. Clearing the mark makes the next
    // OptionsChanged treat the copy as a new thermometer and link it to a graph of its own column.
    fOptionsApplied = false;
}
