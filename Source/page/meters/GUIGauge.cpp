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

GUIGauge::GUIGauge(GStdObject* parent) : GUIMeter(kTypePageGauge, parent) {
    m_axis.m_Owner = this;
    m_axis.m_Min = m_axis.m_DefaultMin = 0.0;
    m_axis.m_Max = m_axis.m_DefaultMax = 100.0;
    m_axis.m_IsHemisphere = true;
    m_axis.m_DialSweep = 1.7453292519943295;
    SetSGUIGaugeDlgOptions(GetDefaultSGUIGaugeDlgOptions());
    m_axis.m_Min = m_axis.m_DefaultMin = 0.0;
    m_axis.m_Max = m_axis.m_DefaultMax = 100.0;
    m_axis.InitializeAxisElementAreas(this, L"");
    GXElementArea& name = GetArea(L"GXE_GaugeColumnName");
    name.priority = 2;
    name.cursorType = 16;
    name.mouseMode = kMouseModeMove;
    UpdateAxisColumns();
    PlaceAtDefaultPosition();
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GUIGauge::~GUIGauge() {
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
    WriteValueElement(out, kTagMeterHideColumnName, FlagToDocumentText(m_hideColumnName));
    WriteValueElement(out, kTagMeterAutoscale, FlagToDocumentText(m_autoscale));
    WriteValueElement(out, kTagMeterLog, FlagToDocumentText(m_axis.m_IsLog));
    WriteEndTag(out, kTagPageGauge, true);
}

bool GUIGauge::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    if (ProcessScaleTag(reader, tag))
        return true;
    switch (tag) {
    case kTagBackgroundColor:
        reader.GetTagContent(tag); // the dial keeps the default colour
        return true;
    case kTagMeterAutoscale:
        m_autoscale = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagMeterHideColumnName:
        m_hideColumnName = StringToInt(reader.GetTagContent(tag)) == 1;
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
        const int32_t answer = GUIMeter::Message(messageID, data);
        ResetRange();
        return answer;
    }
    return GUIMeter::Message(messageID, data);
}

// ---- Range

void GUIGauge::SetAxisMin(double value, bool broadcast) {
    if (TakeScaleLimit(m_axis.m_Min, value))
        ScaleLimitChanged(false, m_axis.m_Min, broadcast);
}

void GUIGauge::SetAxisMax(double value, bool broadcast) {
    if (TakeScaleLimit(m_axis.m_Max, value))
        ScaleLimitChanged(true, m_axis.m_Max, broadcast);
}

void GUIGauge::SetAxisLog(bool on) {
    if (on == m_axis.m_IsLog)
        return;
    m_axis.m_IsLog = on;
    ScaleLogChanged(on);
    UpdateAxisColumns();
    Invalidate();
}

void GUIGauge::UpdateAxisColumns() {
    m_axis.m_ColumnIDs.assign(1, m_ColumnID);
    m_axis.ComputeTicks();
}

void GUIGauge::SetValue(double value) {
    if (!IsNewValue(value))
        return;
    m_CurrentValue = value;
    if (m_autoscale)
        AutoscaleToValue();
    // Only the needle changes: the cached picture stays.
    OSInvalidate();
}

void GUIGauge::AutoscaleToValue() {
    const double v = m_CurrentValue;
    const double lo = m_axis.m_Min;
    const double hi = m_axis.m_Max;
    if (!std::isfinite(v) || !std::isfinite(lo) || !std::isfinite(hi) || IsBetween(lo, v, hi))
        return;
    double a = std::min(v, lo);
    double b = std::max(v, hi);
    if (m_axis.m_IsLog) {
        a = std::max(a, 1.0);
        b = std::max(b, 1.0);
    }
    const std::pair<double, double> nice = RoundAxisLimitsToTicks(a, b, m_axis.m_IsLog);
    if (nice.first != nice.second) {
        if (lo > v)
            SetAxisMin(nice.first, true);
        else
            SetAxisMax(nice.second, true);
        return;
    }
    if (m_axis.m_IsLog) {
        SetAxisMin(1.0, true);
        SetAxisMax(nice.first + 10.0, true);
    } else {
        SetAxisMin(nice.second - 1.0, true);
        SetAxisMax(nice.second + 1.0, true);
    }
}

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
        SetAxisMin(m_axis.m_IsLog ? std::max(min, 1.0) : min, true);
        SetAxisMax(m_axis.m_IsLog ? std::max(max, 1.0) : max, true);
    };
    // The display range of the sensor whose column it is comes first.
    GColumn* column = GetColumnFromID(m_ColumnID);
    double min = 0.0;
    double max = 0.0;
    if (column != nullptr && column->m_bSensorColumn &&
        GetKDXBrainQueries().GetSensorRange(m_ColumnID, &min, &max) && (min != 0.0 || max != 0.0)) {
        take(min, max);
        return;
    }
    GUIGraph2D* graph = FindGraphOfOurColumn();
    if (graph != nullptr && graph->m_YAxis.m_Max > graph->m_YAxis.m_Min)
        take(graph->m_YAxis.m_Min, graph->m_YAxis.m_Max);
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
    options.m_ColumnName = GetColumnMenuName(options.m_ColumnNames);
    options.m_HideName = m_hideColumnName;
    options.m_Autoscale = m_autoscale;
    options.m_Log = m_axis.m_IsLog;
    options.m_Min = m_axis.m_Min;
    options.m_Max = m_axis.m_Max;
    return options;
}

void GUIGauge::SetSGUIGaugeDlgOptions(const SGUIGaugeDlgOptions& options) {
    double lower = m_axis.m_Min;
    double upper = m_axis.m_Max;
    bool log = m_axis.m_IsLog;
    {
        StSuspendBroadcasts suspend(this);
        if (options.m_bColumnSet)
            ApplyColumnOption(options.m_ColumnName, true);
        if (options.m_bHideNameSet)
            m_hideColumnName = options.m_HideName;
        lower = options.m_bMinSet ? options.m_Min : m_axis.m_Min;
        upper = options.m_bMaxSet ? options.m_Max : m_axis.m_Max;
        log = options.m_bLogSet ? options.m_Log : m_axis.m_IsLog;
        if (options.m_bAutoscaleSet)
            m_autoscale = options.m_Autoscale;
        if (!std::isfinite(lower) || !std::isfinite(upper) || IsNearlyEqual(lower, upper)) {
            lower = log ? 1.0 : 0.0;
            upper = log ? 1e6 : 100.0;
        }
        if (log) {
            lower = std::max(lower, 1.0);
            upper = std::max(upper, 1.0);
        }
    }
    ApplyScaleOptions(lower, upper, log);
    UpdateAxisColumns();
    // With autoscale on, the value shown is inside the scale from now on, not only from its next
    // change: the gauge read back from its markup (an Undo, a Redo, an opened document) fits it too.
    if (m_autoscale)
        AutoscaleToValue();
}

void GUIGauge::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* gauge = dynamic_cast<GUIGauge*>(source);
    if (!GASSERT(gauge != nullptr, L"Not a gauge"))
        return;
    ApplyKeepingColumn([&] { SetSGUIGaugeDlgOptions(gauge->GetSGUIGaugeDlgOptions()); });
}
