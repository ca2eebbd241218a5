// The meter base: column link, data messages, default column, drops, audio targets.
#include "page/meters/GUIMeter.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataSource.h"
#include "data/GDataWorld.h"
#include "data/SSelectNamesDlgOptions.h"
#include "data/SUnitConversionRequest.h"
#include "page/GKDXBrainQueries.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/GAxis.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Null when there is no data world, which each caller checks for.
GDataWorld* MeterDataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

// The 2-D graphs of the whole document (every page), in page order.
std::vector<GUIGraph2D*> DocumentGraphs() {
    std::vector<GUIGraph2D*> graphs;
    const GStdObject* document = GetObjectByID(kTypeDocument);
    if (document == nullptr)
        return graphs;
    for (GStdObject* object : document->GetDescendantListOfType(kTypePageGraphCartesian))
        if (auto* graph = dynamic_cast<GUIGraph2D*>(object))
            graphs.push_back(graph);
    return graphs;
}

// A null page gives an empty list, so callers can pass the host's current page unchecked.
std::vector<GUIGraph2D*> PageGraphs(const GPage* page) {
    std::vector<GUIGraph2D*> graphs;
    if (page == nullptr)
        return graphs;
    for (uint32_t id : page->GetObjectIDsOfType(kTypePageGraphCartesian))
        if (auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(id)))
            graphs.push_back(graph);
    return graphs;
}

bool PlotsOnLeftY(const GUIGraph2D& graph, uint32_t columnID) {
    for (uint32_t id : graph.GetYColumnIDs(false))
        if (id == columnID)
            return true;
    return false;
}

} // namespace

bool GUIMeter::IsMeterType(int32_t type) {
    return type == kTypePageDigitalMeter || type == kTypePageGauge || type == kTypePageThermometer;
}

// The value starts as NaN, meaning no reading yet, so the first finite value counts as new in
// IsNewValue.
GUIMeter::GUIMeter(int32_t typeCode, GStdObject* parent)
    : GUIObject(typeCode, parent), m_CurrentValue(std::numeric_limits<double>::quiet_NaN()) {}

GUIMeter::~GUIMeter() {
    if (IsLocalEditActive())
        EndLocalEdit(true);
}

// ---- Document elements

void GUIMeter::WriteToXKDXStream(std::wostream& out) {
    GUIObject::WriteToXKDXStream(out);
    WriteValueElementWith(out, kTagMeterColumnID,
                          [this](std::wstring& text) { AppendIntegerText(text, m_ColumnID); });
    WriteValueElement(out, kTagMeterAudio, FlagToDocumentText(m_Audio));
}

bool GUIMeter::ProcessTag(GFileIO& reader, int32_t tag) {
    // The object lives until the return, so it also covers tags handed on to the base class.
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagMeterColumnID:
        // The link is completed by kMsgMeterDocumentOpened once the whole document is read.
        m_ColumnID = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagMeterAudio:
        // Only 1 turns audio on; any other content reads as off.
        m_Audio = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    default:
        return GUIObject::ProcessTag(reader, tag);
    }
}

void GUIMeter::DebugTrace() {
    GUIObject::DebugTrace();
    Trace(L"    ColumnID: " + UnsignedLongToString(m_ColumnID) + L"\r");
}

// ---- Column link

GColumn* GUIMeter::GetColumn() const {
    // The column is looked up by ID on every call and no pointer is kept, so callers must be ready
    // for null whenever the ID no longer names a column.
    return m_ColumnID == 0 ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(m_ColumnID));
}

// Links the meter to a column and shows that column's cached value at once. An ID that names no
// column leaves the present link untouched, while 0 sets the ID to none.
void GUIMeter::SetColumnID(uint32_t id) {
    auto* column = id == 0 ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(id));
    if (column == nullptr) {
        if (id == 0)
            m_ColumnID = 0;
        return;
    }
    if (m_ColumnID != id) {
        // The old column is found through m_ColumnID, so it must be released before the new ID is
        // stored.
        if (GColumn* old = GetColumn())
            old->RemoveListener(GetID());
        m_ColumnID = id;
        column->AddListener(GetID());
    } else if (!column->IsListener(GetID())) {
        column->AddListener(GetID());
    }
    // This also runs when the ID is unchanged, so setting the same column again refreshes the
    // reading.
    SetValue(column->m_cachedValue);
    Invalidate();
}

// NaN never equals itself, so a plain comparison would report a change each time an empty meter is
// given NaN again. Two values that are not finite count as the same, and a step between finite and
// not finite counts as new.
bool GUIMeter::IsNewValue(double value) const {
    const bool finite = std::isfinite(value);
    const bool currentFinite = std::isfinite(m_CurrentValue);
    if (finite != currentFinite)
        return true;
    return finite && value != m_CurrentValue;
}

// True while a graph that shows points uses the column, as a plotted column or as its X column.
// Live readings and most refreshes from the column are then held back, so that a value sent by
// kMsgMeterExamineValue stays on display.
bool GUIMeter::IsColumnBeingExamined() const {
    if (m_ColumnID == 0)
        return false;
    for (GUIGraph2D* graph : DocumentGraphs())
        if (graph->GetShowPoints() &&
            (graph->IsColumnPlotted(m_ColumnID) || graph->GetXColumnID() == m_ColumnID))
            return true;
    return false;
}

// True only when the meter moved to a different column. An empty name clears the link yet returns
// false, as do an unknown name and the column already shown.
bool GUIMeter::ApplyColumnName(const std::wstring& name) {
    if (name.empty()) {
        SetColumnID(0);
        return false;
    }
    GDataWorld* world = MeterDataWorld();
    auto* column =
        world != nullptr ? dynamic_cast<GColumn*>(world->GetDataObjectFromQualifiedName(name)) : nullptr;
    if (column == nullptr || column->GetID() == m_ColumnID)
        return false;
    SetColumnID(column->GetID());
    return true;
}

void GUIMeter::ApplyColumnOption(const std::wstring& name, bool resetAlways) {
    // Handled before ApplyColumnName, whose false result would not tell a cleared link from an
    // unchanged one.
    if (name.empty()) {
        SetColumnID(0);
        if (resetAlways)
            ResetRange();
        return;
    }
    if (!ApplyColumnName(name))
        return;
    // The links belonged with the former column's scale, so they are cut once the column has
    // changed. The range is then reset if there were links to cut, or if the caller asked for it.
    const std::vector<uint32_t> links = GetYLinkIDs();
    if (!links.empty())
        RemoveYLinkIDs(links);
    if (resetAlways || !links.empty())
        ResetRange();
}

// The menu may list a column by its full or its plain name, so both are compared and the first
// match is returned. The result is empty when there is no column or the menu lacks it.
std::wstring GUIMeter::GetColumnMenuName(const std::vector<std::wstring>& names) const {
    const GColumn* column = GetColumn();
    if (column == nullptr)
        return {};
    const std::wstring full = column->GetFullName();
    for (const std::wstring& name : names)
        if (name == full || name == column->GetName())
            return name;
    return {};
}

std::vector<std::wstring> GUIMeter::GetColumnMenuNames() {
    GDataWorld* world = MeterDataWorld();
    return world != nullptr ? world->GetColumnMenuNames() : std::vector<std::wstring>();
}

// The candidates are tried in order and the first that is not empty and fits the width is drawn.
// The height is not tested. If none fits, the name with units is drawn all the same.
void GUIMeter::DrawFittingColumnName(GXDrawingContext& context, GColumn& column, const GFontSpec& font,
                                     const GRect& area) {
    GXStTextPen pen(context, font);
    const std::wstring candidates[] = {column.GetNameWithUnits(), column.GetName(), column.GetMeterCaption(),
                                       column.m_shortName};
    std::wstring text = candidates[0];
    for (const std::wstring& candidate : candidates)
        if (!candidate.empty() && pen.OSGetStringExtent(candidate).x <= area.GetWidth()) {
            text = candidate;
            break;
        }
    pen.OSDrawStringInRect(text, area);
}

void GUIMeter::ApplyKeepingColumn(const std::function<void()>& apply) {
    // The ID is noted first because the callback may change m_ColumnID. A meter that had no column
    // keeps whatever the callback gave it, and its range is not reset here.
    const uint32_t own = m_ColumnID;
    apply();
    if (own != 0) {
        SetColumnID(own);
        ResetRange();
    }
}

// ---- Messages

int32_t GUIMeter::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgGraphRangeChange:
    case kMsgGraphLogChange:
    case kMsgMeterUnitsChange:
        // Only a meter with a scale follows linked ranges and unit changes.
        if (!HasValueScale())
            return GUIObject::Message(messageID, data);
        if (messageID == kMsgGraphRangeChange)
            HandleRangeChange(data);
        else if (messageID == kMsgGraphLogChange)
            HandleLogChange(data);
        else
            HandleUserChangedUnits(data);
        return 0;
    case kMsgGraphNewDataObjects: {
        // Only a meter without a column adopts one from new data. It takes the first sensor input
        // column not tagged as time and ignores the rest.
        if (m_ColumnID != 0 || data == nullptr)
            return 0;
        for (uint32_t id : ExpandDataSetIDs(static_cast<std::vector<uint32_t>*>(data))) {
            auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
            if (column != nullptr && column->m_bSensorInputColumn && column->m_matchTag != L"Time") {
                SetColumnID(id);
                break;
            }
        }
        return 0;
    }
    case kMsgMeterColumnChanged92:
    case kMsgMeterColumnChanged94: {
        if (!GASSERT(data != nullptr, L"No column"))
            return 0;
        // The sender passes the column object itself, and other columns are ignored. Unlike most
        // refreshes, this one goes through even while the column is being examined.
        auto* column = dynamic_cast<GColumn*>(static_cast<GStdObject*>(data));
        if (column != nullptr && column->GetID() == m_ColumnID)
            SetValue(column->m_cachedValue);
        return 0;
    }
    case kMsgMeterNewPoints: {
        if (data == nullptr || IsColumnBeingExamined())
            return 0;
        if (static_cast<SColumnRange*>(data)->m_columnID == m_ColumnID && m_ColumnID != 0)
            if (GColumn* column = GetColumn())
                SetValue(column->m_cachedValue);
        return 0;
    }
    case kMsgMeterLiveReading: {
        if (data == nullptr)
            return 0;
        const auto* reading = static_cast<SLiveValueInfo*>(data);
        // Readings that are not numbers are passed over.
        if (reading->m_columnID != m_ColumnID || m_ColumnID == 0 || !std::isfinite(reading->m_value))
            return 0;
        // The reading is dropped, not stored, while the column is examined. The meter catches up
        // with a later reading or refresh.
        if (!IsColumnBeingExamined())
            SetValue(reading->m_value);
        return 0;
    }
    case kMsgMeterDocumentOpened:
    case kMsgMeterNewDataSet:
    case kMsgMeterRelink149:
    case kMsgMeterUndoRestored: {
        const uint32_t id = m_ColumnID;
        // Clearing the ID first makes SetColumnID treat the link as new, so it adds the listener
        // and fetches the value. If ID 57 names no column, SetColumnID leaves 0 and the lines
        // below put 57 back, ready for a later relink.
        m_ColumnID = 0;
        SetColumnID(id);
        // An ID naming no column is kept as it was read.
        if (m_ColumnID == 0)
            m_ColumnID = id;
        return 0;
    }
    case kMsgMeterExamineValue:
        // The value is shown without any check on the column or on whether it is finite; the
        // sender decides which meter gets it.
        if (data != nullptr)
            SetValue(*static_cast<double*>(data));
        return 0;
    case kMsgMeterChooseColumn:
        ChooseDefaultColumn();
        return 0;
    case kMsgMeterCollectionStarts:
        if (!IsColumnBeingExamined())
            ClearDisplay();
        return 0;
    case kMsgMeterUnitsChangeComing:
        // Arms HandleUserChangedUnits, which ignores a unit change that was not announced this
        // way.
        m_UnitsChangePending = true;
        return 0;
    case kMsgObjectDeleted:
        // Its column gone, the meter shows nothing of it, from now on.
        if (data != nullptr && *static_cast<uint32_t*>(data) == m_ColumnID) {
            m_ColumnID = 0;
            ClearDisplay();
            Invalidate();
        }
        return 0;
    case kMsgChanged:
        if (GColumn* column = GetColumn())
            if (!IsColumnBeingExamined())
                SetValue(column->m_cachedValue);
        return 0;
    case kMsgMeterSensorsZeroed: {
        // A meter of a zeroed sensor's column shows 0 until its next reading.
        if (data == nullptr)
            return 0;
        uint32_t sourceID = 0;
        int32_t channel = 0;
        // Without a sensor channel behind the column there is nothing to compare, and the display
        // stays.
        if (!GetKDXBrainQueries().GetColumnSensorChannel(m_ColumnID, &sourceID, &channel))
            return 0;
        const auto* zeroed = static_cast<const std::vector<std::pair<uint32_t, int32_t>>*>(data);
        // Source and channel must both match: zeroing channel 1 of a source leaves a meter on
        // channel 2 of that source alone.
        if (std::find(zeroed->begin(), zeroed->end(), std::make_pair(sourceID, channel)) != zeroed->end())
            SetValue(0.0);
        return 0;
    }
    default:
        return GUIObject::Message(messageID, data);
    }
}

// ---- Default column, drops, graph links

void GUIMeter::ChooseDefaultColumn() {
    GDataWorld* world = MeterDataWorld();
    GPage* page = GetHostCurrentPage();
    // A page without a data world (a preview, a test) has no column to offer.
    if (world == nullptr || !GASSERT(page != nullptr, L"No current page"))
        return;
    GDataSet* set = world->GetDataSetByID(world->GetLatestDataSetID());
    if (set == nullptr) {
        const std::vector<uint32_t> visible = world->GetVisibleDataSetIDs();
        if (!visible.empty())
            set = world->GetDataSetByID(visible.front());
    }
    if (set == nullptr)
        return;
    const std::vector<uint32_t> columns = set->GetColumnIDs(true);
    if (columns.empty())
        return;
    // A lone column is taken without asking AcceptsColumn, as there is no other choice.
    if (columns.size() == 1) {
        SetColumnID(columns.front());
        return;
    }
    const std::vector<uint32_t> same = page->GetObjectIDsOfType(GetType());
    // The search runs from the last column back to index 1, so the first column is never tried.
    // With columns 10, 11 and 12, and 12 already on another meter, 11 is chosen if accepted.
    // Stopping at 1 also keeps the unsigned index from passing below zero.
    for (size_t i = columns.size() - 1; i >= 1; --i) {
        const uint32_t candidate = columns[i];
        if (!AcceptsColumn(candidate))
            continue;
        bool shown = false;
        for (uint32_t id : same) {
            auto* other = dynamic_cast<GUIMeter*>(GetObjectByID(id));
            // The list holds this meter as well, so its own ID is skipped; otherwise its present
            // column would count as taken.
            if (id != GetID() && other != nullptr && other->m_ColumnID == candidate)
                shown = true;
        }
        if (!shown) {
            SetColumnID(candidate);
            return;
        }
    }
    // When each candidate is taken or refused, the last column is used anyway, so two meters may
    // show the same one.
    SetColumnID(columns.back());
}

// Returns true whether or not anything was used, so the result does not tell if the column
// changed.
bool GUIMeter::AcceptDragData(int32_t kind, const std::vector<uint32_t>* ids,
                              const GIntPoint& /*dropPoint*/) {
    if (kind != 2)
        return true;
    const std::vector<uint32_t> expanded = ExpandDataSetIDs(ids);
    if (expanded.empty())
        return true;
    // Recorded only once there is a column to take, and before the link changes, so an empty drop
    // leaves no undo step.
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_DRAGANDDROP", false);
    // A drop of several columns, or of a whole data set, uses just the first.
    SetColumnID(expanded.front());
    const std::vector<uint32_t> links = GetYLinkIDs();
    if (!links.empty()) {
        RemoveYLinkIDs(links);
        ResetRange();
    }
    return true;
}

// Ties the meter's scale to a graph on its own page that plots its column on the left Y axis.
// Without such a graph nothing changes.
void GUIMeter::LinkToGraphOfColumn() {
    GPage* own = GetPage();
    if (own == nullptr || m_ColumnID == 0)
        return;
    // Graphs of the current page come first and may appear again in the document's list. That does
    // no harm, as the search stops at the first match.
    std::vector<GUIGraph2D*> candidates = PageGraphs(GetHostCurrentPage());
    for (GUIGraph2D* graph : DocumentGraphs())
        candidates.push_back(graph);
    GUIGraph2D* target = nullptr;
    for (GUIGraph2D* graph : candidates)
        if (graph->GetPage() == own && PlotsOnLeftY(*graph, m_ColumnID)) {
            target = graph;
            break;
        }
    if (target == nullptr)
        return;
    // The group is the graph and all it is already linked to. Links are made in both directions,
    // because a range change is accepted only from a sender in the receiver's own list.
    std::vector<uint32_t> group = target->GetYLinkIDs();
    group.push_back(target->GetID());
    AddYLinkIDs(group);
    for (uint32_t id : group)
        if (GUIObject* object = GetPageObjectByID(id))
            object->AddYLinkID(GetID());
    AlignWithGraph();
    // The graph's links are read again and now include this meter, hence the test against its own
    // ID. Objects on other pages are passed over in this round.
    for (uint32_t id : target->GetYLinkIDs()) {
        GUIObject* object = GetPageObjectByID(id);
        if (object != nullptr && id != GetID() && object->GetPage() == own) {
            object->AddYLinkID(GetID());
            AddYLinkID(id);
        }
    }
}

// Takes the limits of the first graph with the column on its left Y axis, on the current page if
// possible, otherwise on any page. Two zeros mean that no graph was found.
std::pair<double, double> GUIMeter::GetColumnRange() {
    std::vector<GUIGraph2D*> graphs = PageGraphs(GetHostCurrentPage());
    for (GUIGraph2D* graph : DocumentGraphs())
        graphs.push_back(graph);
    for (GUIGraph2D* graph : graphs)
        if (PlotsOnLeftY(*graph, m_ColumnID))
            return {graph->mYAxis.m_Min, graph->mYAxis.m_Max};
    return {0.0, 0.0};
}

std::vector<uint32_t> GUIMeter::GetAudioMeterTargets() {
    std::vector<uint32_t> meters;
    GPage* page = GetHostCurrentPage();
    if (page == nullptr)
        return meters;
    for (uint32_t id : page->GetSelectedObjectIDs())
        if (const GStdObject* object = GetObjectByID(id); object != nullptr && IsMeterType(object->GetType()))
            meters.push_back(id);
    // Selected meters take precedence. Only when the selection holds none are all meters of the
    // page offered.
    if (!meters.empty())
        return meters;
    for (uint32_t id : page->GetObjectIDsOfType(0))
        if (const GStdObject* object = GetObjectByID(id); object != nullptr && IsMeterType(object->GetType()))
            meters.push_back(id);
    return meters;
}

void GUIMeter::OnAudioMeters() {
    std::vector<GUIMeter*> meters;
    for (uint32_t id : GetAudioMeterTargets())
        if (auto* meter = dynamic_cast<GUIMeter*>(GetObjectByID(id)))
            meters.push_back(meter);
    if (meters.empty())
        return;
    // A single meter is simply toggled, with no dialog.
    if (meters.size() == 1) {
        meters.front()->SetAudio(!meters.front()->GetAudio());
        return;
    }
    SSelectNamesDlgOptions options;
    options.m_title = GetStringByKey(L"IDSX_AUDIO_METER_CHOOSE_TITLE");
    options.m_instructions = GetStringByKey(L"IDSX_AUDIO_METER_CHOOSE");
    options.m_bAllowEmptyChoice = true;
    for (size_t i = 0; i < meters.size(); ++i) {
        // Each meter adds one name, even without a column, so that a position in the list is also
        // the meter's index. The choices are matched back by that index below.
        const auto* column = dynamic_cast<const GKRXData*>(GetObjectByID(meters[i]->GetColumnID()));
        options.m_names.push_back(column != nullptr ? column->GetFullName()
                                                    : GetStringByKey(L"IDSX_BLANK_AUDIO_METER"));
        if (meters[i]->GetAudio())
            options.m_chosen.push_back(static_cast<int32_t>(i));
    }
    if (options.m_chosen.empty())
        options.m_chosen = {-1};
    // A false result leaves the audio flags as they were.
    if (!OSSelectNamesDialog(options))
        return;
    // Meters not chosen are switched off as well. With three meters and choices 0 and 2, the
    // middle one goes silent.
    for (size_t i = 0; i < meters.size(); ++i)
        meters[i]->SetAudio(std::find(options.m_chosen.begin(), options.m_chosen.end(),
                                      static_cast<int32_t>(i)) != options.m_chosen.end());
}

// ---- Unit changes

const SUnitConversionRequest* GetUnitChangeRecord(void* data) {
    const auto* request = static_cast<const SUnitConversionRequest*>(data);
    if (!GASSERT(request != nullptr && request->m_conversion.m_tree != nullptr, L"No conversion equation"))
        return nullptr;
    return request;
}

// Converts one scale limit. A limit equal to an end of the old range takes the matching end of the
// new range instead of being computed. For a change from 0..100 to 32..212, a lower limit of 0
// becomes 32 directly, while a limit of 50 goes through the equation.
double ConvertLimitForUnitChange(const SUnitConversionRequest& request, double limit, bool upper) {
    // So small a tolerance amounts to a test for equality between ordinary values.
    constexpr double kSame = 1.1e-99;
    const double first = upper ? request.m_fromMax : request.m_fromMin;
    const double firstTo = upper ? request.m_toMax : request.m_toMin;
    const double second = upper ? request.m_fromMin : request.m_fromMax;
    const double secondTo = upper ? request.m_toMin : request.m_toMax;
    bool matched = false;
    double value = limit;
    if (std::fabs(value - first) < kSame) {
        value = firstTo;
        matched = true;
    }
    if (std::fabs(value - second) < kSame)
        return secondTo;
    if (!matched)
        return ApplyUnitConversion(request.m_conversion, limit);
    return value;
}

// ---- Scales

double GUIMeter::GetYLinkMin() const {
    const GAxis* axis = GetScaleAxis();
    return axis != nullptr ? axis->m_Min : GUIObject::GetYLinkMin();
}

double GUIMeter::GetYLinkMax() const {
    const GAxis* axis = GetScaleAxis();
    return axis != nullptr ? axis->m_Max : GUIObject::GetYLinkMax();
}

bool GUIMeter::GetYLinkLog() const {
    const GAxis* axis = GetScaleAxis();
    return axis != nullptr ? axis->m_IsLog : GUIObject::GetYLinkLog();
}

// The value is clamped before it is compared, so an out-of-range value that clamps to the present
// limit counts as no change. False tells the caller that there is nothing to announce.
bool GUIMeter::TakeScaleLimit(double& limit, double value) {
    value = ClampToValidRange(value);
    if (value == limit)
        return false;
    limit = value;
    return true;
}

void GUIMeter::ScaleLimitChanged(bool upper, double value, bool broadcast) {
    if (broadcast) {
        // Kinds 2 and 3 stand for the lower and upper limit, as HandleRangeChange reads them. The
        // sender's ID lets receivers check their links. The record is a local variable, so
        // receivers may not keep its address.
        SGraphRangeChange change{upper ? 3 : 2, value, static_cast<int32_t>(GetID())};
        Broadcast(kMsgGraphRangeChange, &change);
    }
    UpdateAxisColumns();
    Invalidate();
}

void GUIMeter::ScaleLogChanged(bool on) {
    SGraphAxisChange change{1, on ? 1 : 0, static_cast<int32_t>(GetID())};
    Broadcast(kMsgGraphLogChange, &change);
    // A logarithmic scale cannot start at or below zero, so a lower limit of -5 becomes 1. This
    // comes after the log change has been announced.
    if (on && GetYLinkMin() <= 0.0)
        SetScaleMin(1.0, true);
}

// Only settings that differ are applied, so confirming unchanged options sends nothing. The log
// setting goes last, when both limits are in place.
void GUIMeter::ApplyScaleOptions(double lower, double upper, bool log) {
    if (lower != GetYLinkMin())
        SetScaleMin(lower, true);
    if (upper != GetYLinkMax())
        SetScaleMax(upper, true);
    if (log != GetYLinkLog())
        SetScaleLog(log);
}

void GUIMeter::WriteScaleLimits(std::wostream& out) {
    WriteValueElement(out, kTagMeterAxisMin, RealToDocumentText(GetYLinkMin()));
    WriteValueElement(out, kTagMeterAxisMax, RealToDocumentText(GetYLinkMax()));
}

// True means the tag was dealt with, even if its number was unreadable and the limit stayed. False
// leaves the tag to the caller.
bool GUIMeter::ProcessScaleTag(GFileIO& reader, int32_t tag) {
    switch (tag) {
    case kTagMeterAxisMin:
    case kTagMeterAxisMax: {
        const double value = StringToDouble(reader.GetTagContent(tag));
        if (!std::isfinite(value))
            Trace(L"Unreadable meter limit; the limit stays", __FILE__, __func__, __LINE__);
        else if (tag == kTagMeterAxisMin)
            SetScaleMin(value, true);
        else
            SetScaleMax(value, true);
        return true;
    }
    case kTagMeterLog:
        SetScaleLog(StringToInt(reader.GetTagContent(tag)) == 1);
        return true;
    default:
        return false;
    }
}

void GUIMeter::HandleRangeChange(void* data) {
    if (!GASSERT(data != nullptr, L"No range record"))
        return;
    const auto* change = static_cast<const SGraphRangeChange*>(data);
    const std::vector<uint32_t> links = GetYLinkIDs();
    // Changes from objects outside this meter's own link list are ignored, so two unlinked scales
    // never follow each other.
    if (std::find(links.begin(), links.end(), static_cast<uint32_t>(change->m_senderID)) == links.end())
        return;
    if (change->m_kind == 2)
        SetScaleMin(change->m_value, true);
    else if (change->m_kind == 3)
        SetScaleMax(change->m_value, true);
}

void GUIMeter::HandleLogChange(void* data) {
    if (!GASSERT(data != nullptr, L"No log record"))
        return;
    const auto* change = static_cast<const SGraphAxisChange*>(data);
    const std::vector<uint32_t> links = GetYLinkIDs();
    // Axis 1 is the one ScaleLogChanged names in its own broadcast; changes to another axis do not
    // concern the meter.
    if (change->m_axis != 1 ||
        std::find(links.begin(), links.end(), static_cast<uint32_t>(change->m_senderID)) == links.end())
        return;
    SetScaleLog(change->m_value != 0);
}

void GUIMeter::HandleUserChangedUnits(void* data) {
    const SUnitConversionRequest* request = GetUnitChangeRecord(data);
    if (request == nullptr || !m_UnitsChangePending)
        return;
    // The change counts if it concerns the meter's own column or one reached through its links.
    // For another column the pending flag stays set, so the awaited change is still accepted
    // later.
    if (request->m_columnID != m_ColumnID && !IsColumnInYLinks(request->m_columnID))
        return;
    m_UnitsChangePending = false;
    // Both limits are converted before either is set, so the second conversion starts from the old
    // scale. A result that is not finite leaves its limit alone.
    const double lower = ConvertLimitForUnitChange(*request, GetYLinkMin(), false);
    const double upper = ConvertLimitForUnitChange(*request, GetYLinkMax(), true);
    if (std::isfinite(lower))
        SetScaleMin(lower, false);
    if (std::isfinite(upper))
        SetScaleMax(upper, false);
}
