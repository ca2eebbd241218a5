// The binned graph: its source, its inputs, the outputs' colours and visibility, bins and messages.
#include "page/graph/GUIGraphWithBins.h"

#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GBulkSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GHistogramSource.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/graph/GraphDefaultColumns.h"
#include "page/options/GOptionEdit.h"

#include <algorithm>
#include <cmath>

namespace {

using SOptions = SBinGraphOptions;

// The shared entries the graph holds in one member each, read and applied as they are.
const auto kLookRows = std::make_tuple(
    OptionMember(&SOptions::m_applyTitleColor, &SOptions::m_titleColor, &GUIGraphWithBins::mTitleColor),
    OptionMember(&SOptions::m_applyMajorTickStyle, &SOptions::m_majorTickStyle,
                 &GUIGraphWithBins::mMajorTickStyle),
    OptionMember(&SOptions::m_applyMajorTickColor, &SOptions::m_majorTickColor,
                 &GUIGraphWithBins::mMajorTickColor),
    OptionMember(&SOptions::m_applyMinorTickStyle, &SOptions::m_minorTickStyle,
                 &GUIGraphWithBins::mMinorTickStyle),
    OptionMember(&SOptions::m_applyMinorTickColor, &SOptions::m_minorTickColor,
                 &GUIGraphWithBins::mMinorTickColor));

bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// The source ID starts at 0, which GetBulkSource reads as no source, so the input, output and
// trace queries answer with nothing until InitGraphDataSource has run. The bars are on and the
// point markers off here, and ProcessTag ignores what a document says about either.
GUIGraphWithBins::GUIGraphWithBins(int32_t typeCode, GStdObject* owner) : GUIGraph2D(typeCode, owner) {
    mBinSize = 1.0;
    mBinDivide = 0.5;
    mInitializingSource = false;
    SetXAxisMin(0.0, false);
    SetXAxisMax(100.0, false);
    SetYAxisMin(0.0, true, false);
    SetYAxisMax(100.0, true, false);
    mSourceID = 0;
    SetAutoscaleMode(0);
    mYAutoscaleMode = 1;
    mConnectLines = false;
    mBarGraph = true;
    mShowPointProtectors = false;
}

void GUIGraphWithBins::ResetNewGraphSwitches() {
    ClearAxisColumnLists();
    SetXColumn(0, false);
    mShowPoints = false;
    mShowLegend = false;
    mShowTangent = false;
    mInterpolate = false;
    mShowCursorStatus = false;
    mShowCursorDelta = false;
}

// The name comes from a virtual call, so this must run no earlier than the concrete graph's
// constructor body; from this class's constructor it would yield the placeholder text of the base
// version. The broadcast message goes straight to GStdObject, past the switch in Message.
void GUIGraphWithBins::NameNewGraph() {
    mTitle = MakeNewBinGraphName();
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIGraphWithBins::SetDefaultBinGraphOptions(SBinGraphOptions& options) {
    options.m_titleColor = GetStandardColor(46);
    options.m_majorTickColor = GetStandardColor(44);
    options.m_minorTickColor = GetStandardColor(42);
}

void GUIGraphWithBins::GetBinGraphOptions(SBinGraphOptions& o) const {
    o.m_title = mTitle;
    o.m_showLegend = mShowLegend;
    o.m_xAutoscaleMode = mXAutoscaleMode;
    ReadOptionMembers(*this, o, kLookRows);
}

void GUIGraphWithBins::SetBinGraphLook(const SBinGraphOptions& o, bool initialising) {
    // While initialising, the graph keeps the title it already has, such as the unique one from
    // NameNewGraph; the record's title does not replace it.
    if (o.m_applyTitle && !initialising)
        mTitle = o.m_title;
    ApplyOptionMembers(*this, o, kLookRows);
}

void GUIGraphWithBins::SetBinGraphLegend(const SBinGraphOptions& o, bool direct) {
    if (!o.m_applyShowLegend)
        return;
    // The direct way only stores the switch. The other way sends a message, and only on a real
    // change, so applying unchanged options does not trigger the legend's on or off handling.
    if (direct)
        mShowLegend = o.m_showLegend;
    else if (o.m_showLegend != mShowLegend)
        Message(o.m_showLegend ? kMsgGraphLegendOn : kMsgGraphLegendOff, nullptr);
}

void GUIGraphWithBins::SetBinGraphXRange(const SBinGraphOptions& o) {
    if (o.m_applyXAutoscaleMode)
        SetAutoscaleMode(o.m_xAutoscaleMode);
    // A limit that is NaN or infinite is skipped on its own: with a minimum of NaN and a maximum
    // of 50, the old minimum stays and the maximum becomes 50.
    if (o.m_applyXMin && std::isfinite(o.m_xMin))
        SetXAxisMin(o.m_xMin, true);
    if (o.m_applyXMax && std::isfinite(o.m_xMax))
        SetXAxisMax(o.m_xMax, true);
}

// The source is looked up by ID on each call and no pointer is kept, so a source that has been
// deleted or replaced is not reached through a stale pointer. Callers must expect null.
GBulkSource* GUIGraphWithBins::GetBulkSource() const {
    if (mSourceID <= 0)
        return nullptr;
    // A document may name another graph's source of the other kind: that counts as none.
    auto* source = dynamic_cast<GBulkSource*>(GetObjectByID(static_cast<uint32_t>(mSourceID)));
    const int32_t kind = GetType() == kTypePageGraphFFT ? kTypeSourceFFT : kTypeSourceHistogram;
    return source != nullptr && source->GetType() == kind ? source : nullptr;
}

uint32_t GUIGraphWithBins::GetOutputDataSetID() const {
    GBulkSource* source = GetBulkSource();
    return source != nullptr ? source->GetOutputDataSetID() : 0;
}

std::vector<uint32_t> GUIGraphWithBins::GetSourceInputIDs() const {
    GBulkSource* source = GetBulkSource();
    return source != nullptr ? source->GetInputIDs() : std::vector<uint32_t>();
}

std::vector<uint32_t> GUIGraphWithBins::GetSourceOutputIDs() const {
    GBulkSource* source = GetBulkSource();
    return source != nullptr ? source->GetOutputIDs() : std::vector<uint32_t>();
}

bool GUIGraphWithBins::IsSourceInput(uint32_t id) const {
    return Contains(GetSourceInputIDs(), id);
}

// Builds or rebuilds the source: deletes the old output data set, empties the existing source or
// makes a new one, then gives it back the inputs that still exist. The flag turns a nested call,
// for instance through DependentObjectDeleted, into a no-op while the work is under way.
void GUIGraphWithBins::InitGraphDataSource() {
    if (mInitializingSource)
        return;
    mInitializingSource = true;
    // The ID must be fetched while the source still knows its output set, before its inputs and
    // outputs are removed below.
    uint32_t outputID = GetOutputDataSetID();
    if (outputID != 0)
        SendMessageToID(kTypeDataWorld, kMsgDeleteDescendant, &outputID);
    std::vector<uint32_t> inputs;
    GBulkSource* source = GetBulkSource();
    if (source != nullptr) {
        // This is a copy, taken before the next line empties the source; without it the inputs
        // could not be put back.
        inputs = source->GetInputIDs();
        source->RemoveAllInputsAndOutputs();
    } else {
        // NewGraphDataSource is virtual and answers null in this class, so a concrete graph has to
        // override it for the set-up to get past the check below.
        GDataSource* made = NewGraphDataSource();
        GSourceServer* server = GetSourceServer();
        source = dynamic_cast<GBulkSource*>(made);
        if (!GASSERT(source != nullptr && server != nullptr, L"no source or no source server") ||
            !AddSource(server, source)) {
            // Until the server has accepted the source it still belongs to this function, so it is
            // deleted here; deleting null is harmless. The flag must be cleared on this path too,
            // or later calls would return at once and the graph could not get a source.
            delete made;
            mInitializingSource = false;
            return;
        }
    }
    mSourceID = static_cast<int32_t>(source->GetID());
    GASSERT(mSourceID != 0, L"source without ID");
    // Inputs that are gone (the one being deleted among them) are left behind.
    std::vector<uint32_t> live;
    // The FFT graph's inputs belong together in twos, so a pair is kept or dropped as a whole.
    // With inputs {1, 2, 3, 4} and column 2 gone, an FFT graph keeps {3, 4} and a histogram keeps
    // {1, 3, 4}. An odd last input of an FFT graph is left out.
    const size_t perPair = GetType() == kTypePageGraphFFT ? 2 : 1;
    for (size_t i = 0; i + perPair <= inputs.size(); i += perPair) {
        bool alive = true;
        for (size_t k = 0; k < perPair; ++k)
            alive = alive && GetGraphColumn(inputs[i + k]) != nullptr;
        if (alive)
            live.insert(live.end(), inputs.begin() + static_cast<std::ptrdiff_t>(i),
                        inputs.begin() + static_cast<std::ptrdiff_t>(i + perPair));
    }
    source->AddDataObjectInputs(live);
    source->AddListener(GetID());
    // The outputs take over the visibility of their input, so the bins of a hidden column are
    // hidden as well after a rebuild.
    for (uint32_t id : live) {
        GColumn* input = GetGraphColumn(id);
        if (input == nullptr)
            continue;
        for (uint32_t outputColumnID : source->GetOutputIDsForInputs({id}))
            if (GStdObject* output = GetObjectByID(outputColumnID))
                output->SetVisible(input->IsVisible());
    }
    // Cleared once the source has its inputs; the trace list is then brought in line with the new
    // outputs, because the IDs in it may belong to the deleted output set.
    mInitializingSource = false;
    SyncSourceTraces();
}

std::vector<STraceIDPair> GUIGraphWithBins::GetTraceIDPairs() const {
    std::vector<STraceIDPair> pairs;
    // A model read with the document keeps its pair while the IDs read wait to be remapped: the ID
    // the file gave it may name another object until then, and the model has a fresh one.
    for (const STraceIDPair& pair : mTracePairs)
        if (GetObjectTypeFromID(MapRemappedID(pair.m_TraceID)) == kTypeFunctionModel)
            pairs.push_back(pair);
    // Outputs are laid out as X, Y, X, Y: {10, 11, 20, 21} gives the pairs (10, 11) and (20, 21).
    // An odd count cannot be paired, so no source pair is added at all.
    const std::vector<uint32_t> outputs = GetSourceOutputIDs();
    if (outputs.size() >= 2 && outputs.size() % 2 == 0)
        for (size_t i = 0; i + 1 < outputs.size(); i += 2)
            pairs.push_back(STraceIDPair{outputs[i], outputs[i + 1]});
    return pairs;
}

// The first output stands for the X column of the whole graph. It applies the same even-count test
// as GetTraceIDPairs, so both agree on when the source has nothing to plot, and answers 0 then.
uint32_t GUIGraphWithBins::GetXColumnID() const {
    const std::vector<uint32_t> outputs = GetSourceOutputIDs();
    return outputs.size() >= 2 && outputs.size() % 2 == 0 ? outputs[0] : 0;
}

// GetTraceIDPairs builds its list from the current traces before SetTraces replaces them. Curve
// fits therefore survive, as they are picked out of the old list, while outputs that the source no
// longer has drop out. mXColumnID is a cached copy and has to be refreshed together with the list.
void GUIGraphWithBins::SyncSourceTraces() {
    SetTraces(GetTraceIDPairs(), true);
    mXColumnID = GetXColumnID();
}

// Works on the stored trace list, not on the source's present outputs, and counts curve fits too.
// IDs of 0 and IDs whose column no longer exists do not count as shown.
bool GUIGraphWithBins::ShowsColumnBesides(uint32_t first, uint32_t second) const {
    for (const STraceIDPair& pair : mTracePairs)
        for (uint32_t id : {pair.m_BaseColumnID, pair.m_TraceID})
            if (id != 0 && id != first && id != second && GetGraphColumn(id) != nullptr)
                return true;
    return false;
}

// The comparison is strict: with bins 10 wide, 12 and 16 are equal, but 12 and 17, exactly half a
// bin apart, are not.
bool GUIGraphWithBins::AreAxisValuesEqual(double a, double b) const {
    return std::fabs(a - b) < GetBinSize() / 2.0;
}

// Counts whole bins from the divide, rounding down. With size 1 and divide 0.5, 3.2 gives
// floor(2.7) = 2 and the edge 2.5; -0.2 gives floor(-0.7) = -1 and the edge -0.5, where truncation
// would pick the wrong bin. A value on an edge, such as 3.5, belongs to the bin above it. The size
// must not be 0.
double GUIGraphWithBins::GetBinLowerEdge(double x) const {
    const double size = GetBinSize();
    const double divide = GetBinDivide();
    return std::floor((x - divide) / size) * size + divide;
}

double GUIGraphWithBins::GetBinCenter(double x) const {
    return GetBinLowerEdge(x) + GetBinSize() / 2.0;
}

// Zero, negative, infinite and NaN sizes are refused because GetBinLowerEdge divides by the size.
// The fallback is returned unchecked, so the caller must pass a valid one.
double GUIGraphWithBins::CheckedBinSize(double size, double fallback) {
    if (std::isfinite(size) && size > 0.0)
        return size;
    GTRACE(L"bin size replaced: not a finite positive number");
    return fallback;
}

// Negative divides and divides larger than a bin are fine, since the divide only shifts the grid:
// with size 1, divides of 0.5 and 1.5 give the same edges.
double GUIGraphWithBins::CheckedBinDivide(double divide, double fallback) {
    if (std::isfinite(divide))
        return divide;
    GTRACE(L"bin divide replaced: not a finite number");
    return fallback;
}

// An input ID of 0 means all inputs of the source. Only the colour is copied, and inputs or
// outputs that no longer exist are skipped.
void GUIGraphWithBins::MatchOutputColorsToInputs(uint32_t inputID) {
    GBulkSource* source = GetBulkSource();
    if (source == nullptr)
        return;
    const std::vector<uint32_t> inputs =
        inputID != 0 ? std::vector<uint32_t>{inputID} : source->GetInputIDs();
    for (uint32_t id : inputs) {
        GColumn* input = GetGraphColumn(id);
        if (input == nullptr)
            continue;
        for (uint32_t outputID : source->GetOutputIDsForInputs({id}))
            if (auto* output = dynamic_cast<GKRXData*>(GetObjectByID(outputID)))
                output->m_color = input->m_color;
    }
}

bool GUIGraphWithBins::IsFillingAsRead() const {
    const GBulkSource* source = GetBulkSource();
    return source != nullptr && source->IsFillingAsRead();
}

std::vector<uint32_t> GUIGraphWithBins::PreProcessDropppedColumns(const std::vector<uint32_t>& ids) {
    return ExpandDataSetIDs(&ids);
}

void GUIGraphWithBins::AddDataObjects(const std::vector<uint32_t>& ids) {
    std::vector<uint32_t> columns = ExpandDataSetIDs(&ids);
    // Without a source there is nothing to add to, so InitGraphDataSource must have succeeded
    // before this is called.
    if (columns.empty() || GetBulkSource() == nullptr)
        return;
    // The order matters from here on: the source takes the inputs first, then their outputs can be
    // coloured, and the traces are synced before the autoscale and the redraw, which work from the
    // trace list.
    SendMessageToID(static_cast<uint32_t>(mSourceID), kMsgHistogramAddInputs, &columns);
    for (uint32_t id : columns)
        MatchOutputColorsToInputs(id);
    SyncSourceTraces();
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    Message(kMsgGraphRedrawBoxes, nullptr);
    Autoscale(5, nullptr);
    Invalidate();
}

std::wstring GUIGraphWithBins::MakeNewBinGraphName() {
    return L"GUIGraphWithBins::MakeNewBinGraphName -- override in subclass";
}

std::wstring GUIGraphWithBins::MakeUniqueGraphName(const std::wstring& text) {
    GDataWorld* world = GetGraphDataWorld();
    // The plain text is tried first, then the text with 2, 3 and so on. A candidate is taken only
    // when data sets, columns and other named objects all lack it. Without a data world there is
    // nothing to clash with, and the plain text is returned.
    for (int n = 1;; ++n) {
        const std::wstring candidate =
            n == 1 ? text : text + GetStringByKey(L"IDSX_SPACE") + std::to_wstring(n);
        if (world == nullptr ||
            (world->GetDataSetID(candidate) == 0 && world->GetColumnIDsWithName(candidate).empty() &&
             world->GetObjectIDByName(candidate) == 0))
            return candidate;
    }
}

std::vector<uint32_t> GUIGraphWithBins::GetCandidateDataSetIDs() const {
    std::vector<uint32_t> ids;
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr)
        return ids;
    if (uint32_t latest = world->GetLatestDataSetID(); latest != 0)
        ids.push_back(latest);
    for (uint32_t id : world->GetVisibleDataSetIDs()) {
        GDataSet* set = world->GetDataSetByID(id);
        // The latest set may be among the visible ones too; the last test keeps it from being
        // listed twice.
        if (set != nullptr && set->IsVisible() && !set->m_bFFT && !set->m_bHistogram && !Contains(ids, id))
            ids.push_back(id);
    }
    return ids;
}

void GUIGraphWithBins::AddDefaultColumns() {
    GDataWorld* world = GetGraphDataWorld();
    if (!GASSERT(world != nullptr, L"no data world"))
        return;
    // Of the shown columns of numbers: the last that holds data, of the first candidate that has one;
    // without data anywhere, the last of the first candidate that has such columns.
    uint32_t chosen = 0;
    uint32_t fallback = 0;
    bool anyColumn = false;
    for (uint32_t id : GetCandidateDataSetIDs()) {
        GDataSet* set = world->GetDataSetByID(id);
        if (set == nullptr)
            continue;
        const std::vector<uint32_t> columns = set->GetColumnIDs(true);
        anyColumn = anyColumn || !columns.empty();
        // Walks from the last column backwards and stops at the first hit. With A and B holding
        // data and C empty, C becomes the fallback and B is chosen.
        for (auto it = columns.rbegin(); it != columns.rend() && chosen == 0; ++it) {
            GColumn* column = GetColumnFromID(*it);
            if (!IsShownColumnOfNumbers(column))
                continue;
            // Set once and kept across the candidates, so a later set cannot displace the fallback
            // of an earlier one, though its column with data still wins.
            if (fallback == 0)
                fallback = *it;
            if (column->HasValidValues())
                chosen = *it;
        }
        if (chosen != 0)
            break;
    }
    if (chosen == 0)
        chosen = fallback;
    // The user is told only when columns exist but none can be plotted; with no columns at all the
    // new graph stays empty without a message.
    if (chosen != 0)
        AddDataObjects({chosen});
    else if (anyColumn || AnyShownDataSetHoldsAColumn(*world))
        TellNoColumnToPlot();
    MatchOutputColorsToInputs(0);
}

// One column that is not yet an input is enough. If the source has {A}, a drop of {A, B} is
// accepted, while {A} alone or an empty drop is refused.
bool GUIGraphWithBins::CanAcceptDroppedColumns(int32_t kind, const std::vector<uint32_t>& ids) const {
    if (kind != 2)
        return false;
    for (uint32_t id : ExpandDataSetIDs(&ids))
        if (!IsSourceInput(id))
            return true;
    return false;
}

void GUIGraphWithBins::ReplaceSourceInputs(const std::vector<uint32_t>& inputs) {
    // The comparison includes the order, so {A, B} against {B, A} counts as a change and rebuilds,
    // while an identical list costs nothing.
    if (GetSourceInputIDs() == inputs)
        return;
    // InitGraphDataSource carries over whatever inputs the source still has, so the old ones must
    // be removed first or they would stay beside the new ones.
    if (GBulkSource* source = GetBulkSource())
        source->RemoveAllInputsAndOutputs();
    DeliverAllPendingMessages();
    InitGraphDataSource();
    AddDataObjects(inputs);
    MatchOutputColorsToInputs(0);
}

void GUIGraphWithBins::AddNewDataObjects(const std::vector<uint32_t>& ids) {
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr)
        return;
    std::vector<uint32_t> taking;
    for (uint32_t id : ExpandDataSetIDs(&ids)) {
        GDataSet* set = world->GetParentDataSet(id);
        // Columns of histogram sets are left out, so that the bins one histogram has computed do
        // not become the input of a binned graph by themselves. IDs without a living object or a
        // parent set are dropped too.
        if (GetObjectByID(id) != nullptr && set != nullptr && !set->m_bHistogram)
            taking.push_back(id);
    }
    if (taking.empty())
        return;
    AddDataObjects(taking);
    Invalidate();
}

void GUIGraphWithBins::TakeOverDataObjectColor(const GStdObject* dataObject) {
    // Only the outputs of the recoloured input follow it.
    if (dataObject != nullptr && IsSourceInput(dataObject->GetID()))
        MatchOutputColorsToInputs(dataObject->GetID());
    // The page is redrawn even when the object is null or not an input; only the recolouring
    // depends on it.
    if (GPage* page = GetPage())
        page->InvalidateAll();
    Invalidate();
}

void GUIGraphWithBins::ValidateLinks() {
    // Not the 2-D graph's check, which keeps only the traces whose base column has the name of the X
    // column: the frequencies of a second transform are "... 2".
    GUIGraph::ValidateLinks();
    std::vector<STraceIDPair> traces;
    if (GDataWorld* world = GetGraphDataWorld()) {
        traces = GetTraceIDPairs();
        world->RemoveInvalidTraces(traces);
    }
    // The list is replaced in every case: without a data world it is empty here, which leaves the
    // graph without traces.
    SetTraces(traces, true);
    mXColumnID = GetXColumnID();
}

// The rebuild keeps the remaining inputs, because InitGraphDataSource passes over columns it can
// no longer find. Deletions of other objects leave the source alone.
void GUIGraphWithBins::DependentObjectDeleted(uint32_t id) {
    if (IsSourceInput(id))
        InitGraphDataSource();
}

int32_t GUIGraphWithBins::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgGraphColumnOptions:
        // The 2-D graph handles the message first; the outputs take over the colour afterwards, so
        // they get the input's value as that handling left it.
        GUIGraph2D::Message(messageID, data);
        TakeOverDataObjectColor(static_cast<const GStdObject*>(data));
        return 0;
    case kMsgGraphNewDataObjects:
        if (GetAddNewData() && data != nullptr)
            AddNewDataObjects(*static_cast<const std::vector<uint32_t>*>(data));
        return 0;
    case kMsgObjectSetUpNew:
        // The source has to exist before the default columns are added, as AddDataObjects does
        // nothing without one. The autoscale and the redraw are posted rather than sent, so they
        // do not run inside the set-up.
        InitGraphDataSource();
        AddDefaultColumns();
        PostAsyncMessageNoData(GetID(), kMsgGraphAutoscale, __FILE__, __func__, __LINE__);
        PostAsyncMessageNoData(GetID(), kMsgRedraw, __FILE__, __func__, __LINE__);
        return 0;
    case kMsgGraphCollectUsedData:
        CollectAssociatedObjectIDs(data);
        return 0;
    case kMsgReplaceListenerID: {
        GUIGraph2D::Message(messageID, data);
        // The source may get a new ID. If the graph holds 17 and the pair says 17 to 42, it must
        // hold 42 from now on, or GetBulkSource would look up the old ID.
        const auto* pair = static_cast<const ObjectIDPair*>(data);
        if (pair != nullptr && mSourceID > 0 && pair->first == static_cast<uint32_t>(mSourceID))
            mSourceID = static_cast<int32_t>(pair->second);
        return 0;
    }
    case kMsgGraphHoldScaling:
    case kMsgGraphRestoreScaling:
        // The source stops computing while collection holds the scaling and catches up after.
        if (mSourceID > 0)
            SendMessageToID(static_cast<uint32_t>(mSourceID), messageID, nullptr);
        return GUIGraph2D::Message(messageID, data);
    case kMsgGraphAutoscale:
    case kMsgGraphRedraw:
    case kMsgRedraw:
    case kMsgGraphDocumentRead: {
        // An autoscale of long outputs (the source's, once they changed) reads their bar width first.
        if (messageID == kMsgGraphAutoscale && HasLongTrace())
            ReadBarWidthAhead();
        const int32_t answer = GUIGraph2D::Message(messageID, data);
        // The sync follows the 2-D graph's own handling, so whatever that did to the trace list,
        // the list matches the source's outputs when the message returns.
        SyncSourceTraces();
        if (messageID == kMsgRedraw) {
            Invalidate();
            // The source's outputs changed (or the graph is new): what the next draw needs of long
            // outputs is worked out now, on the page's view, with progress and a Cancel.
            if (HasLongTrace())
                if (GPage* page = GetPage())
                    page->PrepareGraphsToDraw({GetID()});
        }
        return answer;
    }
    default:
        return GUIGraph2D::Message(messageID, data);
    }
}

void GUIGraphWithBins::CollectAssociatedObjectIDs(void* data) {
    auto* request = static_cast<SDataIDRequest*>(data);
    if (request == nullptr)
        return;
    std::vector<uint32_t> ids;
    // The graph's own data are its source and the output set computed by it; otherwise the request
    // is for the input columns, which the graph merely uses. The IDs are appended, so what other
    // objects have put into the request stays.
    if (request->ownData) {
        if (mSourceID > 0 && GetObjectByID(static_cast<uint32_t>(mSourceID)) != nullptr)
            ids.push_back(static_cast<uint32_t>(mSourceID));
        if (uint32_t output = GetOutputDataSetID(); output != 0)
            ids.push_back(output);
    } else {
        ids = GetSourceInputIDs();
    }
    request->ids.insert(request->ids.end(), ids.begin(), ids.end());
}

// Tangent and interpolation are refused and the integral is allowed whatever the 2-D graph would
// say; it decides on the remaining messages.
bool GUIGraphWithBins::IsEnabledForMessage(int32_t messageID) {
    if (messageID == kMsgGraphTangentOn || messageID == kMsgGraphInterpolateOn)
        return false;
    if (messageID == kMsgGraphIntegral)
        return true;
    return GUIGraph2D::IsEnabledForMessage(messageID);
}

void GUIGraphWithBins::DebugTrace() {
    GUIGraph2D::DebugTrace();
    Trace(L"     GraphDataSource: " + std::to_wstring(mSourceID) + L"\r     DataSetID: " +
          std::to_wstring(GetOutputDataSetID()) + L"\r");
}

void GUIGraphWithBins::XDrawSelf(GXDrawingContext& context) {
    // The source may have changed its outputs since the last message, so the list is refreshed
    // before the drawing reads it.
    SyncSourceTraces();
    GUIGraph2D::XDrawSelf(context);
}
