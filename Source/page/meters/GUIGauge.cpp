// A gauge on a page (type 'N'): its range model, linked-axis messages, options and document block.
#include "page/meters/GUIGauge.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/SUnitConversionRequest.h"
#include "page/GKDXBrainQueries.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/graph/GAxisTicks.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>

// Keeps the range of a dial in step with the values, options and linked graphs of its column. The
// limits and the log flag live in fAxis; SetAxisMin, SetAxisMax and SetAxisLog change them and
// report real changes through the meter base. SetValue stores a reading and, with autoscale on,
// lets AutoscaleToValue widen the range through those setters. ResetRange takes a range from the
// sensor or a graph once a column is chosen. Ticks depend on limits, scale and column, so
// UpdateAxisColumns has to run after these change directly.
GUIGauge::GUIGauge(GStdObject* parent) : GUIMeter(kTypePageGauge, parent) {
    fAxis.m_Owner = this;
    fAxis.m_Min = fAxis.m_DefaultMin = 0.0;
    fAxis.m_Max = fAxis.m_DefaultMax = 100.0;
    fAxis.m_IsHemisphere = true;
    // 100 degrees in radians: 100 * pi / 180.
    fAxis.m_DialSweep = 1.7453292519943295;
    SetSGUIGaugeDlgOptions(GetDefaultSGUIGaugeDlgOptions());
    // Set again because applying the default options also works on the limits; a new gauge starts
    // at 0 to 100 whatever that step left.
    fAxis.m_Min = fAxis.m_DefaultMin = 0.0;
    fAxis.m_Max = fAxis.m_DefaultMax = 100.0;
    fAxis.InitializeAxisElementAreas(this, L"");
    GXElementArea& name = GetArea(L"GXE_GaugeColumnName");
    name.priority = 2;
    name.cursorType = 16;
    name.mouseMode = kMouseModeMove;
    // Computes the ticks for the limits restored above.
    UpdateAxisColumns();
    PlaceAtDefaultPosition();
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GUIGauge::~GUIGauge() {
    // Ended while the gauge part still exists, so virtual calls made from here reach the gauge's
    // own overrides.
    if (IsLocalEditActive())
        EndLocalEdit(true);
}

// ---- Document elements

void GUIGauge::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageGauge, true);
    GUIMeter::WriteToXKDXStream(out);
    WriteScaleLimits(out);
    WriteValueElement(out, kTagMeterHideColumnName, FlagToDocumentText(fHideColumnName));
    WriteValueElement(out, kTagMeterAutoscale, FlagToDocumentText(fAutoscale));
    WriteValueElement(out, kTagMeterLog, FlagToDocumentText(fAxis.m_IsLog));
    WriteEndTag(out, kTagPageGauge, true);
}

bool GUIGauge::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    // Scale tags are offered to the shared scale code first; only what it declines reaches the
    // switch.
    if (ProcessScaleTag(reader, tag))
        return true;
    switch (tag) {
    case kTagBackgroundColor:
        // The content is read and dropped, and returning true keeps the tag from
        // GUIMeter::ProcessTag.
        reader.GetTagContent(tag); // the dial keeps the default colour
        return true;
    case kTagMeterAutoscale:
        fAutoscale = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagMeterHideColumnName:
        fHideColumnName = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    default:
        return GUIMeter::ProcessTag(reader, tag);
    }
}

void GUIGauge::DebugTrace() {
    GUIMeter::DebugTrace();
    Trace(L"");
}

// ---- Messages

int32_t GUIGauge::Message(int32_t messageID, void* data) {
    // The meter base answers the range, log and unit messages of a meter with a scale.
    if (messageID == kMsgMeterChooseColumn) {
        // The base has to choose the column first, because ResetRange looks up the range by
        // m_ColumnID.
        const int32_t answer = GUIMeter::Message(messageID, data);
        ResetRange();
        return answer;
    }
    return GUIMeter::Message(messageID, data);
}

// ---- Range

void GUIGauge::SetAxisMin(double value, bool broadcast) {
    // Nothing is reported unless TakeScaleLimit accepts the value. What is passed on is the limit
    // then held by the axis, not the requested value.
    if (TakeScaleLimit(fAxis.m_Min, value))
        ScaleLimitChanged(false, fAxis.m_Min, broadcast);
}

void GUIGauge::SetAxisMax(double value, bool broadcast) {
    if (TakeScaleLimit(fAxis.m_Max, value))
        ScaleLimitChanged(true, fAxis.m_Max, broadcast);
}

void GUIGauge::SetAxisLog(bool on) {
    // A repeat of the current state ends here, so a log change that comes back from a linked graph
    // is not announced again.
    if (on == fAxis.m_IsLog)
        return;
    fAxis.m_IsLog = on;
    ScaleLogChanged(on);
    UpdateAxisColumns();
    Invalidate();
}

void GUIGauge::UpdateAxisColumns() {
    // The axis always lists exactly one column, even when the ID is 0.
    fAxis.m_ColumnIDs.assign(1, m_ColumnID);
    fAxis.ComputeTicks();
}

void GUIGauge::SetValue(double value) {
    if (!IsNewValue(value))
        return;
    // Must be stored before autoscaling, which reads the value from this field.
    m_CurrentValue = value;
    if (fAutoscale)
        AutoscaleToValue();
    // Only the needle changes: the cached picture stays.
    OSInvalidate();
}

// Moves only the limit that the value has passed. On a scale of 0 to 100, a value of 130 rounds
// the range 0 to 130 to ticks and takes just the new upper limit; a value of -5 changes just the
// lower one.
void GUIGauge::AutoscaleToValue() {
    const double v = m_CurrentValue;
    const double lo = fAxis.m_Min;
    const double hi = fAxis.m_Max;
    if (!std::isfinite(v) || !std::isfinite(lo) || !std::isfinite(hi) || IsBetween(lo, v, hi))
        return;
    double a = std::min(v, lo);
    double b = std::max(v, hi);
    // A logarithmic range never reaches below 1: for a value of 0.5 on 1 to 100, the range to
    // round is still 1 to 100.
    if (fAxis.m_IsLog) {
        a = std::max(a, 1.0);
        b = std::max(b, 1.0);
    }
    const std::pair<double, double> nice = RoundAxisLimitsToTicks(a, b, fAxis.m_IsLog);
    if (nice.first != nice.second) {
        if (lo > v)
            SetAxisMin(nice.first, true);
        else
            SetAxisMax(nice.second, true);
        return;
    }
    // Rounding gave two equal limits, which span no range, so one is built around them: 5 and 5
    // become 4 to 6 on a linear scale, 1 and 1 become 1 to 11 on a logarithmic one.
    if (fAxis.m_IsLog) {
        SetAxisMin(1.0, true);
        SetAxisMax(nice.first + 10.0, true);
    } else {
        SetAxisMin(nice.second - 1.0, true);
        SetAxisMax(nice.second + 1.0, true);
    }
}

// Returns the first Cartesian graph on the current page with the gauge's column among its Y
// columns, or null when there is no page, no column or no such graph.
GUIGraph2D* GUIGauge::FindGraphOfOurColumn() const {
    GPage* page = GetHostCurrentPage();
    if (page == nullptr || m_ColumnID == 0)
        return nullptr;
    for (uint32_t id : page->GetObjectIDsOfType(kTypePageGraphCartesian)) {
        auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
        if (!GASSERT(graph != nullptr, L"Not a 2-D graph"))
            continue;
        for (uint32_t column : graph->GetYColumnIDs(false))
            if (column == m_ColumnID)
                return graph;
    }
    return nullptr;
}

void GUIGauge::ResetRange() {
    // A logarithmic scale starts at 1 at the least, as when it is turned on or read back.
    const auto take = [this](double min, double max) {
        SetAxisMin(fAxis.m_IsLog ? std::max(min, 1.0) : min, true);
        SetAxisMax(fAxis.m_IsLog ? std::max(max, 1.0) : max, true);
    };
    // The display range of the sensor whose column it is comes first.
    GColumn* column = GetColumnFromID(m_ColumnID);
    double min = 0.0;
    double max = 0.0;
    // A sensor range of 0 to 0 counts as no range, and the search goes on to the graphs.
    if (column != nullptr && column->m_bSensorColumn &&
        GetKDXBrainQueries().GetSensorRange(m_ColumnID, &min, &max) && (min != 0.0 || max != 0.0)) {
        take(min, max);
        return;
    }
    GUIGraph2D* graph = FindGraphOfOurColumn();
    // An empty or reversed graph range is not taken over; the gauge then keeps its present limits.
    if (graph != nullptr && graph->mYAxis.m_Max > graph->mYAxis.m_Min)
        take(graph->mYAxis.m_Min, graph->mYAxis.m_Max);
}

// ---- Options

SGUIGaugeDlgOptions GUIGauge::GetDefaultSGUIGaugeDlgOptions() {
    SGUIGaugeDlgOptions options;
    options.m_ColumnNames = GetColumnMenuNames();
    return options;
}

SGUIGaugeDlgOptions GUIGauge::GetSGUIGaugeDlgOptions() const {
    SGUIGaugeDlgOptions options;
    options.m_ColumnNames = GetColumnMenuNames();
    // Looks the name up in the list filled just above, so the order matters.
    options.m_ColumnName = GetColumnMenuName(options.m_ColumnNames);
    options.m_HideName = fHideColumnName;
    options.m_Autoscale = fAutoscale;
    options.m_Log = fAxis.m_IsLog;
    options.m_Min = fAxis.m_Min;
    options.m_Max = fAxis.m_Max;
    return options;
}

void GUIGauge::SetSGUIGaugeDlgOptions(const SGUIGaugeDlgOptions& options) {
    // Declared outside the block because they are applied only after the broadcasts are live
    // again.
    double lower = fAxis.m_Min;
    double upper = fAxis.m_Max;
    bool log = fAxis.m_IsLog;
    {
        StSuspendBroadcasts suspend(this);
        if (options.m_bColumnSet)
            ApplyColumnOption(options.m_ColumnName, true);
        if (options.m_bHideNameSet)
            fHideColumnName = options.m_HideName;
        // Read after the column option, so a limit missing from the options is the one the axis
        // holds once the column is in place.
        lower = options.m_bMinSet ? options.m_Min : fAxis.m_Min;
        upper = options.m_bMaxSet ? options.m_Max : fAxis.m_Max;
        log = options.m_bLogSet ? options.m_Log : fAxis.m_IsLog;
        if (options.m_bAutoscaleSet)
            fAutoscale = options.m_Autoscale;
        // One unusable limit replaces both: 5 and 5 become 0 to 100, or 1 to 1000000 on a
        // logarithmic scale.
        if (!std::isfinite(lower) || !std::isfinite(upper) || IsNearlyEqual(lower, upper)) {
            lower = log ? 1.0 : 0.0;
            upper = log ? 1e6 : 100.0;
        }
        // Raises limits too low for a logarithmic scale: -10 to 50 becomes 1 to 50.
        if (log) {
            lower = std::max(lower, 1.0);
            upper = std::max(upper, 1.0);
        }
    }
    // Runs after the suspension has ended, with both limits and the log flag settled together.
    ApplyScaleOptions(lower, upper, log);
    UpdateAxisColumns();
    // With autoscale on, the value shown is inside the scale from now on, not only from its next
    // change: the gauge read back from its markup (an Undo, a Redo, an opened document) fits it too.
    if (fAutoscale)
        AutoscaleToValue();
}

void GUIGauge::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* gauge = dynamic_cast<GUIGauge*>(source);
    if (!GASSERT(gauge != nullptr, L"Not a gauge"))
        return;
    // The source's options go through the same setter as a dialog's, so its limits get the same
    // checks.
    ApplyKeepingColumn([&] { SetSGUIGaugeDlgOptions(gauge->GetSGUIGaugeDlgOptions()); });
}
