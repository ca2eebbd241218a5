// The histogram graph: its options record (defaults, get, set, checks), bins, name, axis titles and
// document element.
#include "page/graph/GUIGraphHistogram.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GHistogramSource.h"
#include "data/GSourceServer.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// Truncated toward zero; what no int32 holds becomes 0 or the nearest end.
int32_t TruncatedCount(double value) {
    // NaN is neither above nor below a bound, so it would pass both range checks below and reach a
    // cast whose result is undefined.
    if (std::isnan(value))
        return 0;
    // For example, 3e9 gives INT32_MAX and -3e9 gives INT32_MIN; within the range, 7.9 gives 7 and
    // -7.9 gives -7.
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

} // namespace

SGUIGraphHistogramOptions GetDefaultSGUIGraphHistogramOptions() {
    SGUIGraphHistogramOptions options;
    GUIGraphWithBins::SetDefaultBinGraphOptions(options);
    return options;
}

GUIGraphHistogram::GUIGraphHistogram(GStdObject* owner) : GUIGraphWithBins(kTypePageGraphHistogram, owner) {
    SetSGUIGraphHistogramOptions(*this, GetDefaultSGUIGraphHistogramOptions(), true);
    ResetNewGraphSwitches();
    // These ranges come after the options so that they replace whatever the default record set: a
    // new histogram shows 0 to 100 on both axes.
    SetXAxisMin(0.0, false);
    SetXAxisMax(100.0, false);
    SetYAxisMin(0.0, true, false);
    SetYAxisMax(100.0, true, false);
    mStoredFlag = false;
    NameNewGraph();
}

std::wstring GUIGraphHistogram::MakeNewBinGraphName() {
    return MakeUniqueGraphName(GetStringByKey(L"IDSX_HISTOGRAM_TITLE"));
}

GDataSource* GUIGraphHistogram::NewGraphDataSource() {
    return new GHistogramSource(GetSourceServer());
}

std::wstring GUIGraphHistogram::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_GRAPH_HISTOGRAM");
}

// Each value is checked on its own against the graph's present one. SetBins(-1, 5) keeps the old
// size but takes 5 as the divide.
void GUIGraphHistogram::SetBins(double size, double divide) {
    mBinSize = CheckedBinSize(size, mBinSize);
    mBinDivide = CheckedBinDivide(divide, mBinDivide);
    // With no source yet, the bins are only stored; otherwise the source is told to count again
    // with them.
    if (GetType() != kTypePageGraphFFT && mSourceID > 0)
        SendMessageToID(static_cast<uint32_t>(mSourceID), kMsgSourceGenerateData, nullptr);
}

std::vector<std::wstring> GUIGraphHistogram::GetXAxisDisplayStrings() {
    if (!mXLabel.empty())
        return {mXLabel};
    std::vector<std::wstring> strings;
    GDataWorld* world = GetGraphDataWorld();
    GDataSet* set = world != nullptr ? world->GetDataSetByID(GetOutputDataSetID()) : nullptr;
    // A missing or hidden output data set gives no titles at all, not a default one.
    if (set == nullptr || !set->IsVisible())
        return strings;
    const std::vector<uint32_t> children = set->GetColumnIDs(true);
    // A data set read from a document may hold an odd number: every second child all the same.
    if (children.size() % 2 != 0)
        GTRACE(L"histogram outputs out of pairs");
    // The outputs alternate between bins and counts, and only the bins name the axis. Children
    // {binsA, countsA, binsB, countsB} give the names at 0 and 2.
    for (size_t i = 0; i < children.size(); i += 2)
        if (GColumn* bins = GetGraphColumn(children[i]))
            strings.push_back(bins->GetNameWithUnits());
    return strings;
}

std::vector<std::wstring> GUIGraphHistogram::GetYAxisDisplayStrings() {
    if (!mYLabel.empty())
        return {mYLabel};
    return {GetStringByKey(L"IDSX_COUNTSAXIS_LABEL")};
}

void GUIGraphHistogram::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* other = dynamic_cast<GUIGraphHistogram*>(source);
    if (!GASSERT(other != nullptr, L"CopyFromMostRecentlyCreated"))
        return;
    // Passing true for initialising takes over look, bins and ranges but not the input columns,
    // and it leaves out the autoscale.
    SetSGUIGraphHistogramOptions(*this, GetSGUIGraphHistogramOptions(*other), true);
}

int32_t GUIGraphHistogram::Message(int32_t messageID, void* data) {
    if (messageID == kMsgGraphStoredRun) {
        const auto* pairs = static_cast<const std::vector<ObjectIDPair>*>(data);
        if (!GASSERT(pairs != nullptr, L"stored run without data"))
            return 0;
        if (GetBulkSource() == nullptr) {
            // The document's source did not load: the next set-up makes one.
            GTRACE(L"stored run on a histogram without its source");
            return 0;
        }
        std::vector<uint32_t> added;
        // Histogram inputs stand alone, so the stored columns can be collected in the order of the
        // message; the FFT graph has to follow its input order to keep pairs together.
        for (const ObjectIDPair& pair : *pairs)
            if (IsSourceInput(pair.first))
                added.push_back(pair.second);
        AddNewDataObjects(added);
        // Colours and selection are left alone when the stored run concerned none of this graph's
        // inputs.
        if (!added.empty()) {
            MatchOutputColorsToInputs(0);
            mHasSelection = false;
        }
        return 0;
    }
    return GUIGraphWithBins::Message(messageID, data);
}

void GUIGraphHistogram::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageGraphHistogram, true);
    WriteBinGraphElements(out);
    // Uses the same tag as the FFT graph's peak switch, but here it carries mStoredFlag.
    WriteValueElement(out, kTagFFTShowPeakFrequency, mStoredFlag ? L"1" : L"0");
    WriteEndTag(out, kTagPageGraphHistogram, true);
}

bool GUIGraphHistogram::ProcessTag(GFileIO& reader, int32_t tag) {
    // Caught before the base class sees it, since in a histogram this tag belongs to mStoredFlag.
    if (tag == kTagFFTShowPeakFrequency) {
        StLowerBroadcastLevel lower(this);
        mStoredFlag = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    }
    return GUIGraphWithBins::ProcessTag(reader, tag);
}

SGUIGraphHistogramOptions GetSGUIGraphHistogramOptions(const GUIGraphHistogram& graph) {
    SGUIGraphHistogramOptions o = GetDefaultSGUIGraphHistogramOptions();
    // Marks the columns as part of the record, so that setting it on a graph outside
    // initialisation replaces that graph's inputs.
    o.m_applyColumns = true;
    graph.GetBinGraphOptions(o);
    o.m_addNewData = graph.GetAddNewData();
    o.m_binSize = graph.GetBinSize();
    o.m_binDivide = graph.GetBinDivide();
    // A limit that is not finite is replaced by the end of the range a new histogram starts with,
    // 0 or 100.
    o.m_xMin = std::isfinite(graph.mXAxis.m_Min) ? graph.mXAxis.m_Min : 0.0;
    o.m_xMax = std::isfinite(graph.mXAxis.m_Max) ? graph.mXAxis.m_Max : 100.0;
    o.m_xLabel = graph.mXLabel;
    // An empty label counts as not set, so applying this record to another graph leaves that
    // graph's own label in place. The y label works the same way.
    o.m_xLabelSet = !graph.mXLabel.empty();
    o.m_stackColumns = graph.mStackColumns;
    o.m_columns = graph.GetSourceInputIDs();
    o.m_yAutoscaleMode = graph.mYAutoscaleMode;
    // The record holds the y limits as whole counts: an axis from 0 to 12.7 is stored as 0 to 12.
    o.m_yMin = TruncatedCount(graph.mYAxis.m_Min);
    o.m_yMax = TruncatedCount(graph.mYAxis.m_Max);
    o.m_yLabel = graph.mYLabel;
    o.m_yLabelSet = !graph.mYLabel.empty();
    return o;
}

void SetSGUIGraphHistogramOptions(GUIGraphHistogram& graph, const SGUIGraphHistogramOptions& o,
                                  bool initialising) {
    {
        StSuspendBroadcasts quiet(&graph);
        graph.SetBinGraphLook(o, initialising);
        graph.SetBinGraphLegend(o, initialising);
        if (o.m_applyAddNewData)
            graph.SetAddNewData(o.m_addNewData);
        // Bins that are no finite positive size (or no finite divide) keep the graph's own.
        const double size = o.m_applyBinSize
                                ? GUIGraphWithBins::CheckedBinSize(o.m_binSize, graph.GetBinSize())
                                : graph.GetBinSize();
        const double divide = o.m_applyBinDivide
                                  ? GUIGraphWithBins::CheckedBinDivide(o.m_binDivide, graph.GetBinDivide())
                                  : graph.GetBinDivide();
        // Compared after the checks, so a rejected value is no change. A size of 0 on a graph with
        // size 2 comes back as 2 and the source is not asked to count again.
        const bool binsChanged = size != graph.GetBinSize() || divide != graph.GetBinDivide();
        graph.SetBinGraphXRange(o);
        if (o.m_xLabelSet)
            graph.mXLabel = o.m_xLabel;
        if (o.m_applyStackColumns)
            graph.mStackColumns = o.m_stackColumns;
        if (o.m_applyYAutoscaleMode)
            graph.mYAutoscaleMode = o.m_yAutoscaleMode;
        if (o.m_applyYMin)
            graph.SetYAxisMin(o.m_yMin, true, false);
        if (o.m_applyYMax)
            graph.SetYAxisMax(o.m_yMax, true, false);
        if (o.m_yLabelSet)
            graph.mYLabel = o.m_yLabel;
        // The inputs are replaced before the bins are set, so that SetBins makes the source count
        // the new columns.
        if (o.m_applyColumns && !initialising)
            graph.ReplaceSourceInputs(std::vector<uint32_t>(o.m_columns));
        if (binsChanged) {
            if (initialising) {
                // While initialising, the members are written directly, since SetBins would send a
                // message to the source.
                graph.mBinSize = size;
                graph.mBinDivide = divide;
            } else {
                graph.SetBins(size, divide);
                graph.Autoscale(5, nullptr);
            }
        } else if (!initialising) {
            // Other options may have changed the range even with the same bins, so each call
            // outside initialisation ends with one autoscale, here or above.
            graph.Autoscale(5, nullptr);
        }
    }
    graph.BroadcastAxisState();
}

// Returns 9 when the record may be used. Otherwise it returns the code of the first failed check,
// after showing its message, or 2 when the user declines to go on without columns.
int32_t ValidateSGUIGraphHistogramOptions(const SGUIGraphHistogramOptions& o) {
    struct Check {
        bool fails;
        const wchar_t* key;
        int32_t code;
    };
    // Fields whose apply switch is off are not judged. Equal limits fail only when autoscale mode
    // 2 is applied along with both of them: a y range of 5 to 5 gives 7 then and passes in any
    // other mode.
    const Check checks[] = {
        {o.m_applyBinSize && !(std::isfinite(o.m_binSize) && o.m_binSize > 0.0),
         L"IDSX_BIN_SIZE_MUST_BE_POSITIVE", 0},
        {o.m_applyBinDivide && !std::isfinite(o.m_binDivide), L"IDSX_BIN_DIVIDE_MUST_BE_NUMBER", 1},
        {o.m_applyXMin && !std::isfinite(o.m_xMin), L"IDSX_BAD_AXISMIN", 3},
        {o.m_applyXMax && !std::isfinite(o.m_xMax), L"IDSX_BAD_AXISMAX", 4},
        {o.m_applyYMax && o.m_applyYMin && o.m_applyYAutoscaleMode && o.m_yAutoscaleMode == 2 &&
             o.m_yMax == o.m_yMin,
         L"IDSX_BAD_AXISMINMAX", 7},
        {o.m_applyXMax && o.m_applyXMin && o.m_applyXAutoscaleMode && o.m_xAutoscaleMode == 2 &&
             o.m_xMax == o.m_xMin,
         L"IDSX_BAD_AXISMINMAX", 8},
    };
    // The order of the table decides which message appears; later failures are not reported until
    // the earlier ones are gone.
    for (const Check& check : checks) {
        if (check.fails) {
            MessageBox(GetStringByKey(check.key));
            return check.code;
        }
    }
    // An empty column list is a question, not an error, and it is asked only once all checks have
    // passed.
    if (o.m_applyColumns && o.m_columns.empty() && !YesNo(GetStringByKey(L"IDSX_NO_HISTOGRAM_COLUMN")))
        return 2;
    return 9;
}
