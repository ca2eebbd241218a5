// The FFT graph: bins from the output frequencies, input pairs (defaults, drops, options), its
// options record, axis titles, the note of a spectrum that could not be computed and document
// element.
#include "page/graph/GUIGraphFFT.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GBulkSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFFTSource.h"
#include "data/GNumericalMethods.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/graph/GraphDefaultColumns.h"

#include <algorithm>
#include <cmath>

namespace {

// Feeds (base column, data column) pairs to an FFT source and shows the result as a binned graph
// whose bins come from the output frequencies. PreProcessDropppedColumns turns dropped objects
// into pairs and AddDefaultColumns picks pairs itself; AddDataObjects appends such a flat list to
// the source, while an options record goes through ChangeColumnInputs, which replaces the inputs.
// These paths share mBaseColumnName, which is compared with a column's name including its units,
// so it has to be set before the inputs are told apart from their bases. The filter, window and
// region members are exposed through getters, and setting an options record asks an existing
// source to generate its data again.
GColumn* BaseColumnOf(GDataWorld& world, uint32_t id, const std::wstring& baseName) {
    GDataSet* set = world.GetParentDataSet(id);
    return set != nullptr ? set->GetColumnByNameWithUnits(baseName) : nullptr;
}

} // namespace

SGUIGraphFFTOptions GetDefaultSGUIGraphFFTOptions() {
    SGUIGraphFFTOptions options;
    GUIGraphWithBins::SetDefaultBinGraphOptions(options);
    GDataWorld* world = GetGraphDataWorld();
    // The time name goes into the record only if some column of the data world bears it; otherwise
    // the base name stays empty.
    if (world != nullptr && !world->FindColumnsByName(GetStringByKey(L"IDSX_TIME")).empty())
        options.m_baseColumnName = GetStringByKey(L"IDSX_TIME");
    return options;
}

GUIGraphFFT::GUIGraphFFT(GStdObject* owner) : GUIGraphWithBins(kTypePageGraphFFT, owner) {
    // As initialising: no autoscale is left waiting for the first layout, where it would take the
    // place of the range a document gives the graph.
    SetSGUIGraphFFTOptions(*this, GetDefaultSGUIGraphFFTOptions(), true);
    ResetNewGraphSwitches();
    mSelectedRegion = false;
    mSelectedRegionFrom = 0.0;
    mSelectedRegionTo = 0.0;
    // The initialising call above does not take over the record's base name, so the graph starts
    // without one and the first drop or AddDefaultColumns decides it.
    mBaseColumnName.clear();
    NameNewGraph();
}

std::wstring GUIGraphFFT::MakeNewBinGraphName() {
    return MakeUniqueGraphName(GetStringByKey(L"IDSX_FFT"));
}

GDataSource* GUIGraphFFT::NewGraphDataSource() {
    return new GFFTSource(GetSourceServer());
}

std::wstring GUIGraphFFT::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_GRAPH_FFT");
}

// Returns how many of the two values were filled in (0, 1 or 2), and callers must check that count
// before using them. Only the first trace whose frequency column has a valid value is consulted:
// if that column holds a single value the result is 1, and later traces are not tried for a second
// one.
int32_t GUIGraphFFT::GetFirstFrequencies(double& first, double& second) const {
    for (const STraceIDPair& pair : GetTraceIDPairs()) {
        GColumn* column = GetGraphColumn(pair.m_BaseColumnID);
        if (column == nullptr || column->GetRowOfNthValidValue(0) == kNoRow)
            continue;
        int32_t found = 0;
        if (column->GetNthValidValue(0, first))
            found = 1;
        if (found == 1 && column->GetNthValidValue(1, second))
            found = 2;
        return found;
    }
    return 0;
}

double GUIGraphFFT::GetBinSize() const {
    double first = 0.0;
    double second = 0.0;
    if (GetFirstFrequencies(first, second) < 2)
        return 1.0;
    // A step that is no finite positive width (equal or unordered frequencies) would make no bins.
    const double step = second - first;
    return std::isfinite(step) && step > 0.0 ? step : 1.0;
}

double GUIGraphFFT::GetBinDivide() const {
    double first = 0.0;
    double second = 0.0;
    if (GetFirstFrequencies(first, second) < 1 || !std::isfinite(first))
        return 0.0;
    return first - GetBinSize() / 2.0;
}

// The limits are written even when the result is false, so a caller has to go by the result and
// not by the values.
bool GUIGraphFFT::GetSelectedRegion(double& from, double& to) const {
    from = mSelectedRegionFrom;
    to = mSelectedRegionTo;
    return mSelectedRegion;
}

// Packs the two switches into one bit mask; with both off it is 0.
int32_t GUIGraphFFT::GetFFTOptions() const {
    return (mHighPassFilter ? kFFTRemoveLinearTrend : 0) | (mWindow ? kFFTApplyWindow : 0);
}

// Base columns are recognised by name, not by position, because each pair repeats its base: inputs
// {T, A, T, B} give {A, B}. An ID for which no column is found stays in the list.
std::vector<uint32_t> GUIGraphFFT::GetFFTColumnIDs() const {
    std::vector<uint32_t> ids;
    for (uint32_t id : GetSourceInputIDs()) {
        GColumn* column = GetGraphColumn(id);
        if (column != nullptr && column->GetNameWithUnits() == mBaseColumnName)
            continue;
        ids.push_back(id);
    }
    return ids;
}

void GUIGraphFFT::MatchOutputColorsToInputs(uint32_t inputID) {
    if (dynamic_cast<GFFTSource*>(GetBulkSource()) == nullptr)
        return;
    if (inputID != 0) {
        GUIGraphWithBins::MatchOutputColorsToInputs(inputID);
        return;
    }
    // An ID of 0 stands for all data columns. They are passed on one by one so that the base
    // columns among the inputs are left out.
    for (uint32_t id : GetFFTColumnIDs())
        GUIGraphWithBins::MatchOutputColorsToInputs(id);
}

// Expects a flat list of base, column, base, column, as PreProcessDropppedColumns returns it, and
// adds to the inputs already there.
void GUIGraphFFT::AddDataObjects(const std::vector<uint32_t>& ids) {
    GDataWorld* world = GetGraphDataWorld();
    // A graph that has no output data set, or whose output set no longer exists, is set up first;
    // the cast below then has a source to find.
    if (world == nullptr || world->GetDataSetByID(GetOutputDataSetID()) == nullptr)
        InitGraphDataSource();
    auto* source = dynamic_cast<GFFTSource*>(GetBulkSource());
    if (!GASSERT(source != nullptr, L"AddDataObjects"))
        return;
    // Pairs only: an odd list would break the source's pairing.
    std::vector<uint32_t> pairs(ids.begin(),
                                ids.begin() + static_cast<std::ptrdiff_t>(ids.size() - ids.size() % 2));
    source->AddDataObjectInputs(pairs);
    // The traces follow the source's new inputs before the autoscale, so that the range can take
    // in what was just added.
    SyncSourceTraces();
    Autoscale(5, nullptr);
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    Message(kMsgGraphRedrawBoxes, nullptr);
    Invalidate();
}

// Pairs each dropped column with the base column of its own data set. As a side effect it settles
// mBaseColumnName when that is still empty; once a name is set, later drops have to match it.
std::vector<uint32_t> GUIGraphFFT::PreProcessDropppedColumns(const std::vector<uint32_t>& ids) {
    GDataWorld* world = GetGraphDataWorld();
    if (!GASSERT(world != nullptr, L"no data world"))
        return {};
    if (mBaseColumnName.empty()) {
        for (uint32_t id : ids) {
            GDataSet* set = world->GetParentDataSet(id);
            const std::vector<uint32_t> children =
                set != nullptr ? set->GetColumnIDs(true) : std::vector<uint32_t>();
            if (!children.empty())
                if (GColumn* first = GetGraphColumn(children.front()))
                    mBaseColumnName = first->GetNameWithUnits();
        }
    }
    // Dropped objects none of whose data sets starts with a column (function models) give no base.
    if (mBaseColumnName.empty()) {
        GTRACE(L"dropped objects give no base column");
        return {};
    }
    std::vector<uint32_t> kept;
    std::vector<uint32_t> refused;
    for (uint32_t id : ids) {
        // A column is refused when its data set has no column with the base name. One that is
        // already an input is passed over without a warning.
        if (BaseColumnOf(*world, id, mBaseColumnName) == nullptr)
            refused.push_back(id);
        else if (!IsSourceInput(id))
            kept.push_back(id);
    }
    if (!refused.empty()) {
        std::wstring text = GetStringByKey(L"IDSX_FFT_NO_BASE_WARNING");
        text = ReplaceAllInString(text, GetStringByKey(L"IDSX_FFT_NO_BASE_WARNING_SUB"), mBaseColumnName);
        text += L"\r";
        // The warning names the refused objects but does not stop the drop: the columns kept above
        // are still paired below.
        for (uint32_t id : refused)
            if (auto* object = dynamic_cast<GKRXData*>(GetObjectByID(id)))
                text += L"\r" + object->GetFullName();
        MessageBox(text);
    }
    std::vector<uint32_t> pairs;
    for (uint32_t id : kept) {
        GColumn* base = BaseColumnOf(*world, id, mBaseColumnName);
        // The base column finds itself as its base and makes no pair. Dropping T and A of one data
        // set with base T therefore gives just {T, A}.
        if (base != nullptr && base->GetID() != id)
            pairs.insert(pairs.end(), {base->GetID(), id});
    }
    return pairs;
}

// Replaces all inputs, unlike AddDataObjects, which adds to them. The list is both input and
// result, so a caller that needs its original IDs must pass a copy.
void GUIGraphFFT::ChangeColumnInputs(const std::wstring& baseColumnName, std::vector<uint32_t>& columnIDs) {
    mBaseColumnName = baseColumnName;
    GDataWorld* world = GetGraphDataWorld();
    if (!GASSERT(world != nullptr, L"no data world"))
        return;
    std::vector<uint32_t> inputs;
    std::vector<uint32_t> kept;
    for (uint32_t id : columnIDs) {
        GColumn* base = BaseColumnOf(*world, id, baseColumnName);
        if (base == nullptr || base->GetID() == id)
            continue;
        kept.push_back(id);
        inputs.insert(inputs.end(), {base->GetID(), id});
    }
    columnIDs = kept;
    ReplaceSourceInputs(inputs);
    Autoscale(5, nullptr);
}

// Works in two ways. With a usable selection on a Cartesian graph, the data sets plotted there
// give all their shown columns of numbers, limited to the selected range; without one, a single
// column is taken from the first data set that can form a pair.
void GUIGraphFFT::AddDefaultColumns() {
    GDataWorld* world = GetGraphDataWorld();
    if (!GASSERT(world != nullptr, L"no data world"))
        return;
    // A Cartesian graph of the page with a selection, a selected one first.
    GUIGraph2D* chosen = nullptr;
    if (GPage* page = GetPage()) {
        for (GStdObject* child : page->GetChildList()) {
            auto* graph = dynamic_cast<GUIGraph2D*>(child);
            if (graph == nullptr || graph->GetType() != kTypePageGraphCartesian || !graph->HasSelection())
                continue;
            if (chosen == nullptr)
                chosen = graph;
            // A selected graph takes the place of the first one found and ends the search.
            if (graph->IsSelected()) {
                chosen = graph;
                break;
            }
        }
    }
    GRect region = chosen != nullptr ? chosen->GetSelectionRect() : GRect();
    region.Normalize();
    // A selection without width or without height counts as none, and then every candidate data
    // set is considered.
    const bool useRegion = chosen != nullptr && region.GetWidth() != 0.0 && region.GetHeight() != 0.0;
    std::vector<uint32_t> candidates;
    for (uint32_t id : GetCandidateDataSetIDs()) {
        if (!useRegion)
            candidates.push_back(id);
        else if (GDataSet* set = world->GetDataSetByID(id)) {
            const std::vector<uint32_t> columns = set->GetColumnIDs(true);
            if (std::any_of(columns.begin(), columns.end(),
                            [&](uint32_t c) { return chosen->IsColumnPlotted(c); }))
                candidates.push_back(id);
        }
    }
    bool anyColumn = false;
    bool added = false;
    for (uint32_t id : candidates) {
        GDataSet* set = world->GetDataSetByID(id);
        const std::vector<uint32_t> columns =
            set != nullptr ? set->GetColumnIDs(true) : std::vector<uint32_t>();
        anyColumn = anyColumn || !columns.empty();
        if (columns.size() < 2)
            continue;
        // The data set's time column serves as base if it has one, otherwise its first column.
        const uint32_t baseID = set->GetTimeColumnID() != 0 ? set->GetTimeColumnID() : columns.front();
        if (useRegion) {
            // The horizontal limits of the selection are stored before AddDataObjects runs, so
            // that a spectrum made there can already use them.
            mSelectedRegion = true;
            mSelectedRegionFrom = region.left;
            mSelectedRegionTo = region.right;
        }
        // Each shown column of numbers is transformed against the base column.
        std::vector<uint32_t> pairs;
        for (uint32_t column : columns)
            if (column != baseID && IsShownColumnOfNumbers(GetGraphColumn(column)))
                pairs.insert(pairs.end(), {baseID, column});
        // The size counts IDs, not pairs, so more than 2 means more than one data column.
        if (!useRegion && pairs.size() > 2) {
            // One column: the last that holds data, else the last.
            size_t keep = pairs.size() - 2;
            // Walks backwards over the pairs, with at one past the data column of the pair
            // examined. For {T, A, T, B, T, C}, keep starts at 4 (C); if C holds no valid value
            // and B does, at is 4, pairs[3] is B and keep becomes 2, giving {T, B}.
            for (size_t at = pairs.size(); at >= 2; at -= 2)
                if (GColumn* column = GetGraphColumn(pairs[at - 1]);
                    column != nullptr && column->HasValidValues()) {
                    keep = at - 2;
                    break;
                }
            pairs = {pairs[keep], pairs[keep + 1]};
        }
        if (!pairs.empty()) {
            // The base name is set before the pairs go in, because GetFFTColumnIDs needs it to
            // tell data columns from their base.
            if (GColumn* base = GetGraphColumn(baseID))
                mBaseColumnName = base->GetNameWithUnits();
            AddDataObjects(pairs);
            added = true;
            // Without a region one data set is enough; with one, the remaining candidates add
            // their columns too.
            if (!useRegion)
                break;
        }
    }
    // The user is told only if there are columns that could not be used; where no data set holds a
    // column, the graph simply stays empty.
    if (!added && (anyColumn || AnyShownDataSetHoldsAColumn(*world)))
        TellNoColumnToPlot();
    if (!candidates.empty())
        MatchOutputColorsToInputs(0);
}

void GUIGraphFFT::XDrawPlotData(GXDrawingContext& context) {
    // The base class draws first so that the note ends up on top of the plot.
    GUIGraphWithBins::XDrawPlotData(context);
    const auto* source = dynamic_cast<const GFFTSource*>(GetBulkSource());
    const std::wstring note = source != nullptr ? source->GetEmptySpectrumText() : std::wstring();
    if (!note.empty())
        DrawPlotNote(context, GetDataAreaRect(), note);
}

std::vector<std::wstring> GUIGraphFFT::GetXAxisDisplayStrings() {
    if (!mXLabel.empty())
        return {mXLabel};
    // The two strings are joined as they stand, so any space between name and units has to come
    // from the units string.
    return {GetStringByKey(L"IDSX_FREQUENCY") + GetStringByKey(L"IDSX_FREQUENCY_UNITS")};
}

std::vector<std::wstring> GUIGraphFFT::GetYAxisDisplayStrings() {
    if (!mYLabel.empty())
        return {mYLabel};
    return {GetStringByKey(L"IDSX_FFT_AXIS_NAME")};
}

// Handles two messages itself. A stored run adds the stored counterparts of the current inputs and
// ends here; the deletion of the first input only resets the base name and then goes on to the
// base class.
int32_t GUIGraphFFT::Message(int32_t messageID, void* data) {
    if (messageID == kMsgGraphStoredRun && GetBulkSource() != nullptr) {
        const auto* pairs = static_cast<const std::vector<ObjectIDPair>*>(data);
        if (!GASSERT(pairs != nullptr, L"stored run without data"))
            return 0;
        std::vector<uint32_t> added;
        // The outer loop runs over the inputs, so the new IDs keep their alternating order. Inputs
        // {1, 2, 1, 3} with the pairs 1 to 11, 2 to 12 and 3 to 13 give {11, 12, 11, 13}.
        for (uint32_t input : GetSourceInputIDs())
            for (const ObjectIDPair& pair : *pairs)
                if (pair.first == input)
                    added.push_back(pair.second);
        // An odd count means that a base or a data column has no stored counterpart; the pairing
        // would shift, so nothing is added.
        if (added.size() % 2 != 0)
            return 0;
        for (size_t i = 0; i + 1 < added.size(); i += 2)
            AddNewDataObjects({added[i], added[i + 1]});
        if (!added.empty()) {
            MatchOutputColorsToInputs(0);
            mHasSelection = false;
        }
        return 0;
    }
    if (messageID == kMsgObjectDeleted && data != nullptr) {
        const std::vector<uint32_t> inputs = GetSourceInputIDs();
        // The first input is the base column of the first pair. Once it is deleted its name no
        // longer binds the graph, and the next drop may choose another base.
        if (!inputs.empty() && inputs.front() == *static_cast<const uint32_t*>(data))
            mBaseColumnName.clear();
    }
    return GUIGraphWithBins::Message(messageID, data);
}

void GUIGraphFFT::Copy(GUIObject* source) {
    // The base part is copied before the type check, so a source of another type still hands over
    // what the base class copies and nothing more.
    GUIGraphWithBins::Copy(source);
    auto* other = dynamic_cast<GUIGraphFFT*>(source);
    if (!GASSERT(other != nullptr, L"copy from a graph that is not an FFT graph"))
        return;
    mBaseColumnName = other->mBaseColumnName;
    mShowPeakFrequency = other->mShowPeakFrequency;
    mHighPassFilter = other->mHighPassFilter;
    mWindow = other->mWindow;
}

// The switches are written as 1 or 0 because ProcessTag takes exactly 1 as on. A new element here
// needs a matching case there.
void GUIGraphFFT::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageGraphFFT, true);
    WriteBinGraphElements(out);
    WriteValueElement(out, kTagFFTShowPeakFrequency, mShowPeakFrequency ? L"1" : L"0");
    WriteValueElement(out, kTagFFTHighPassFilter, mHighPassFilter ? L"1" : L"0");
    WriteValueElement(out, kTagFFTWindow, mWindow ? L"1" : L"0");
    // Escaped, so that a name holding < or & keeps the document readable.
    WriteValueElement(out, kTagFFTBaseColumnName, CopyWithCharactersEscaped(mBaseColumnName, true));
    WriteValueElement(out, kTagSelectedRegion, mSelectedRegion ? L"1" : L"0");
    WriteValueElement(out, kTagSelectedRegionFrom, RealToDocumentText(mSelectedRegionFrom));
    WriteValueElement(out, kTagSelectedRegionTo, RealToDocumentText(mSelectedRegionTo));
    WriteEndTag(out, kTagPageGraphFFT, true);
}

// Reads back what WriteToXKDXStream wrote. For the switches any number other than 1 means off, and
// tags not listed here, such as those of the shared bin graph elements, are left to the base
// class.
bool GUIGraphFFT::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagSelectedRegion:
        mSelectedRegion = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagFFTShowPeakFrequency:
        mShowPeakFrequency = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagFFTHighPassFilter:
        mHighPassFilter = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagFFTWindow:
        mWindow = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagSelectedRegionFrom:
    case kTagSelectedRegionTo: {
        // A limit that is not finite becomes 0, the same rule SetSGUIGraphFFTOptions applies.
        const double value = StringToDouble(reader.GetTagContent(tag));
        (tag == kTagSelectedRegionFrom ? mSelectedRegionFrom : mSelectedRegionTo) =
            std::isfinite(value) ? value : 0.0;
        return true;
    }
    case kTagFFTBaseColumnName:
        // Older documents hold the name unescaped; unescaping leaves such a name as it is.
        mBaseColumnName = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    default:
        return GUIGraphWithBins::ProcessTag(reader, tag);
    }
}

SGUIGraphFFTOptions GetSGUIGraphFFTOptions(const GUIGraphFFT& graph) {
    // Starting from the defaults gives the fields not copied below, such as the apply switches, a
    // defined value.
    SGUIGraphFFTOptions o = GetDefaultSGUIGraphFFTOptions();
    graph.GetBinGraphOptions(o);
    o.m_showPeakFrequency = graph.mShowPeakFrequency;
    o.m_highPassFilter = graph.mHighPassFilter;
    o.m_window = graph.mWindow;
    o.m_connectLines = graph.mConnectLines;
    o.m_selectedRegion = graph.mSelectedRegion;
    o.m_regionFrom = graph.mSelectedRegionFrom;
    o.m_regionTo = graph.mSelectedRegionTo;
    o.m_baseColumnName = graph.mBaseColumnName;
    // Only data columns go into the record; ChangeColumnInputs finds their base columns again from
    // the name.
    o.m_columns = graph.GetFFTColumnIDs();
    o.m_xLabel = graph.mXLabel;
    o.m_xMin = graph.mXAxis.m_Min;
    o.m_xMax = graph.mXAxis.m_Max;
    o.m_xLog = graph.mXAxis.m_IsLog;
    o.m_yLabel = graph.mYLabel;
    o.m_yAutoscaleMode = graph.mYAutoscaleMode;
    o.m_yMin = graph.mYAxis.m_Min;
    o.m_yMax = graph.mYAxis.m_Max;
    o.m_yLog = graph.mYAxis.m_IsLog;
    return o;
}

void SetSGUIGraphFFTOptions(GUIGraphFFT& graph, const SGUIGraphFFTOptions& o, bool initialising) {
    {
        // Broadcasts stay suspended up to the end of this block, so the many setters below do not
        // each announce a half-set graph. The axis state is broadcast once, after the block.
        StSuspendBroadcasts quiet(&graph);
        graph.SetBinGraphLook(o, initialising);
        graph.SetBinGraphLegend(o, false);
        if (o.m_applyShowPeakFrequency)
            graph.mShowPeakFrequency = o.m_showPeakFrequency;
        if (o.m_applyHighPassFilter)
            graph.mHighPassFilter = o.m_highPassFilter;
        if (o.m_applyWindow)
            graph.mWindow = o.m_window;
        // The region has no apply switch: a record with its default values switches the graph's
        // region off.
        graph.mSelectedRegion = o.m_selectedRegion;
        graph.mSelectedRegionFrom = std::isfinite(o.m_regionFrom) ? o.m_regionFrom : 0.0;
        graph.mSelectedRegionTo = std::isfinite(o.m_regionTo) ? o.m_regionTo : 0.0;
        // The message is posted rather than sent, so the source handles it later, when the
        // remaining options and columns are in place. It goes out whenever there is a source,
        // whether or not an option changed.
        if (graph.mSourceID > 0)
            PostAsyncMessageNoData(static_cast<uint32_t>(graph.mSourceID), kMsgSourceGenerateData, __FILE__,
                                   __func__, __LINE__);
        if (o.m_applyConnectLines)
            graph.mConnectLines = o.m_connectLines;
        // While initialising, columns are never touched, so constructing a graph sets up no source
        // here.
        const bool columnsChanged =
            !initialising && ((o.m_applyBaseColumnName && o.m_baseColumnName != graph.mBaseColumnName) ||
                              (o.m_applyColumns && o.m_columns != graph.GetYColumnIDs(false)));
        if (columnsChanged) {
            GDataWorld* world = GetGraphDataWorld();
            // Columns need a source to go into; an empty list does not, so no source is set up
            // just to clear the inputs.
            if (!o.m_columns.empty() &&
                (world == nullptr || world->GetDataSetByID(graph.GetOutputDataSetID()) == nullptr))
                graph.InitGraphDataSource();
            // ChangeColumnInputs removes unusable IDs from the list it is given, and the record is
            // constant, so it works on a copy.
            std::vector<uint32_t> columns = o.m_columns;
            graph.ChangeColumnInputs(o.m_baseColumnName, columns);
        }
        if (o.m_applyXLabel)
            graph.mXLabel = o.m_xLabel;
        graph.SetBinGraphXRange(o);
        if (o.m_applyXLog)
            graph.SetXLog(o.m_xLog);
        if (o.m_applyYLabel)
            graph.mYLabel = o.m_yLabel;
        if (o.m_applyYAutoscaleMode)
            graph.mYAutoscaleMode = o.m_yAutoscaleMode;
        if (o.m_applyYMin && std::isfinite(o.m_yMin))
            graph.SetYAxisMin(o.m_yMin, true, false);
        if (o.m_applyYMax && std::isfinite(o.m_yMax))
            graph.SetYAxisMax(o.m_yMax, true, false);
        if (o.m_applyYLog)
            graph.SetYLog(o.m_yLog);
        // Comes last so that it works with the new columns, autoscale mode, limits and log
        // switches.
        if (!initialising)
            graph.Autoscale(5, nullptr);
    }
    graph.BroadcastAxisState();
}
