// The graph base: its document elements, the messages every graph answers, the legend box and the
// cascade in which new analysis boxes are placed over the graph.
#include "page/graph/GUIGraph.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GDataSource.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageObjectFactory.h"
#include "page/analysis/GUIHelperData.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperLegend.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCascadeStep = 0.75;
// Less than a step, by more than a rounding: the staggered places themselves are a step apart.
constexpr double kNearPlace = kCascadeStep - 1e-9;

bool ReadSwitch(GFileIO& reader, int32_t tag) {
    return StringToInt(reader.GetTagContent(tag)) == 1;
}

} // namespace

GUIGraph::GUIGraph(int32_t typeCode, GStdObject* parent) : GUIObject(typeCode, parent) {
    // Black as the standard colour, which the colour's text form reads back as it was written.
    mTitleColor = GetStandardColor(46);
    PlaceAtDefaultPosition();
}

GUIGraph::~GUIGraph() = default;

void GUIGraph::WriteToXKDXStream(std::wostream& out) {
    GUIObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagGraphTitle, CopyWithCharactersEscaped(mTitle, true));
    WriteValueElement(out, kTagGraphTitleColor, ColorToString(mTitleColor));
    WriteValueElement(out, kTagGraphShowPoints, FlagToDocumentText(mShowPoints));
    WriteValueElement(out, kTagGraphInterpolate, FlagToDocumentText(mInterpolate));
    WriteValueElement(out, kTagGraphShowTangent, FlagToDocumentText(mShowTangent));
    WriteValueElement(out, kTagGraphShowLegend, FlagToDocumentText(mShowLegend));
    WriteValueElement(out, kTagGraphShowCursorStatus, FlagToDocumentText(mShowCursorStatus));
    WriteValueElement(out, kTagGraphShowCursorDelta, FlagToDocumentText(mShowCursorDelta));
}

bool GUIGraph::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagGraphTitle:
        mTitle = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagGraphTitleColor:
        mTitleColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagGraphShowPoints:
        mShowPoints = ReadSwitch(reader, tag);
        return true;
    case kTagGraphInterpolate:
        mInterpolate = ReadSwitch(reader, tag);
        return true;
    case kTagGraphShowTangent:
        mShowTangent = ReadSwitch(reader, tag);
        return true;
    case kTagGraphShowLegend:
        mShowLegend = ReadSwitch(reader, tag);
        return true;
    case kTagGraphShowCursorStatus:
        mShowCursorStatus = ReadSwitch(reader, tag);
        return true;
    case kTagGraphShowCursorDelta:
        mShowCursorDelta = ReadSwitch(reader, tag);
        return true;
    default:
        return GUIObject::ProcessTag(reader, tag);
    }
}

bool GUIGraph::IsEnabledForMessage(int32_t messageID) {
    if (messageID == kMsgGraphLegendOn || messageID == kMsgGraphLegendOff || messageID == kMsgGraphAutoscale)
        return true;
    return GUIObject::IsEnabledForMessage(messageID);
}

void GUIGraph::DebugTrace() {
    GUIObject::DebugTrace();
}

void GUIGraph::Copy(GUIObject* source) {
    GUIObject::Copy(source);
    auto* graph = dynamic_cast<GUIGraph*>(source);
    if (!Assert(graph != nullptr, "GUIGraph", "Copy", 59))
        return;
    mTitle = graph->mTitle;
    mTitleColor = graph->mTitleColor;
    mShowPoints = graph->mShowPoints;
    mShowLegend = graph->mShowLegend;
    mShowTangent = graph->mShowTangent;
    mInterpolate = graph->mInterpolate;
    mShowCursorStatus = graph->mShowCursorStatus;
    mShowCursorDelta = graph->mShowCursorDelta;
    mHasSelection = graph->mHasSelection;
    const GRect rect = graph->mSelectionRect;
    SetSelectionRect(rect, false);
}

int32_t GUIGraph::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgGraphDataSetSorted:
        mHasSelection = false;
        Invalidate();
        return 0;
    case kMsgGraphRedraw:
        Invalidate();
        return 0;
    case kMsgGraphDependentCleanUp:
        CleanUpAfterDependentChanges();
        return 0;
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case 83:
    case kMsgGraphColumnChanged:
    case kMsgGraphColumnVisibility:
    case kMsgObjectRead:
        if (data != nullptr) {
            DependentObjectChanged(messageID, data);
            // A visibility change names its column by ID; the others send the object.
            ColumnDataChanged(messageID == kMsgGraphColumnVisibility
                                  ? *static_cast<uint32_t*>(data)
                                  : static_cast<GStdObject*>(data)->GetID());
            InvalidateLegendHelper();
        }
        return 0;
    case kMsgGraphColumnOptions:
    case 91:
    case kMsgChanged:
        DependentObjectChanged(messageID, data);
        InvalidateLegendHelper();
        return 0;
    case kMsgGraphColumnRecolored:
        Broadcast(kMsgGraphColumnRecolored, this);
        InvalidateLegendHelper();
        return 0;
    case kMsgGraphColumnNewPoints:
        if (data != nullptr)
            ColumnRowsChanged(data);
        InvalidateLegendHelper();
        return 0;
    case kMsgGraphLegendOn:
        mShowLegend = true;
        CreateLegendHelper();
        Invalidate();
        return 0;
    case kMsgGraphLegendOff:
        mShowLegend = false;
        RemoveLegendHelper();
        Invalidate();
        return 0;
    case kMsgGraphAutoscale:
        Autoscale(data != nullptr ? *static_cast<int32_t*>(data) : 6, nullptr);
        return 0;
    case kMsgGraphExamineMoved:
        if (data != nullptr && *static_cast<uint32_t*>(data) != GetID())
            OSInvalidate();
        return 0;
    case kMsgGraphHelperRemoved:
        if (data != nullptr)
            HelperRemoved(*static_cast<uint32_t*>(data));
        return 0;
    case kMsgGraphSetSelection:
        if (!Assert(data != nullptr, "GUIGraph", "Message", 222))
            return 0;
        SetSelectionRect(*static_cast<GRect*>(data), false);
        return 0;
    case kMsgGraphRedrawBoxes:
        for (GUIObject* box : GetSubordinateObjects())
            if (dynamic_cast<GUIHelper*>(box) != nullptr)
                box->Invalidate();
        return 0;
    case kMsgPageWriteToStream:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    case kMsgObjectDeleted:
        if (data != nullptr) {
            const uint32_t id = *static_cast<uint32_t*>(data);
            // A graph deleted leaves the X links at once, as a read of the document drops it.
            const std::vector<uint32_t> links = GetXLinkIDs();
            if (std::find(links.begin(), links.end(), id) != links.end())
                RemoveXLinkID(id);
            DependentObjectDeleted(id);
        }
        return 0;
    case kMsgGraphKeyCommand:
        return data != nullptr && HandleKeyCommand(*static_cast<int32_t*>(data)) ? 1 : 0;
    case kMsgGraphNudgeBack:
    case kMsgGraphNudgeForward:
        NudgeExamine(messageID == kMsgGraphNudgeForward);
        return 0;
    default:
        return GUIObject::Message(messageID, data);
    }
}

std::vector<uint32_t> GUIGraph::GetExamineGraphIDs() {
    std::vector<uint32_t> ids;
    GPage* page = GetHostCurrentPage();
    if (page == nullptr)
        return ids;
    for (int32_t type : {kTypePageGraphCartesian, kTypePageGraphHistogram, kTypePageGraphFFT})
        for (uint32_t id : page->GetObjectIDsOfType(type)) {
            const auto* graph = dynamic_cast<const GUIGraph*>(GetObjectByID(id));
            if (graph != nullptr && (graph->mShowPoints || graph->mShowTangent))
                ids.push_back(id);
        }
    return ids;
}

bool GUIGraph::IsExamineNudgeActive() {
    GPage* page = GetHostCurrentPage();
    if (page == nullptr)
        return false;
    const GUIObject* first = page->GetFirstSelectedObject();
    if (first != nullptr && first->GetType() == kTypePageTable && first->IsLocalEditActive())
        return false;
    return !GetExamineGraphIDs().empty();
}

bool GUIGraph::HandleKeyCommand(int32_t key) {
    if ((!mShowPoints && !mShowTangent) || (key != 1 && key != 2))
        return false;
    NudgeExamine(key == 2);
    return true;
}

namespace {
// The changed column gets from its source the values its document left out.
bool IsColumnFilledAsRead(void* data) {
    const auto* column = dynamic_cast<const GKRXData*>(static_cast<GStdObject*>(data));
    const GDataSource* source = column != nullptr ? column->GetDataSource() : nullptr;
    return source != nullptr && source->IsFillingAsRead();
}
} // namespace

void GUIGraph::DependentObjectChanged(int32_t messageID, void* data) {
    for (GUIObject* box : GetSubordinateObjects())
        box->Message(messageID, data);
    Invalidate();
    GPageHost* host = GetPageHost();
    // A graph read from a file shows what the file gives it until its data change: what the objects
    // read tell their listeners as the file is read (a data set its name) is no change.
    // A column's options or name changed are no change of its data either.
    const bool restoring = (host != nullptr && (host->IsRestoringUndo() || host->IsReadingDocument())) ||
                           IsFillingAsRead() ||
                           (messageID == kMsgGraphColumnChanged && IsColumnFilledAsRead(data)) ||
                           messageID == kMsgGraphColumnOptions || messageID == kMsgDataObjectRenamed;
    // A change delivered while the clean-up a restore asked for still waits is the restore's own
    // work going on by message (its calculated columns computed again from the cells given back):
    // the range read back stays, whether or not the main loop delivered that work before the restore
    // ended. Any other change since asks for the autoscale.
    if (!restoring && !(fCleanUpPending && fCleanUpKeepsRange))
        fCleanUpKeepsRange = false;
    else if (!fCleanUpPending)
        fCleanUpKeepsRange = true;
    fCleanUpPending = true;
    PostAsyncMessageNoData(GetID(), kMsgGraphDependentCleanUp, "GUIGraph", "DependentObjectChanged", 721);
}

void GUIGraph::ColumnRowsChanged(void* change) {
    const uint32_t columnID = *static_cast<uint32_t*>(change);
    DependentObjectChanged(kMsgGraphColumnNewPoints, GetObjectByID(columnID));
}

void GUIGraph::CleanUpAfterDependentChanges() {
    ValidateLinks();
    if (!fCleanUpKeepsRange)
        Autoscale(5, nullptr);
    fCleanUpKeepsRange = false;
    fCleanUpPending = false;
    // The boxes sit on the graph's own page, which need not be the one shown.
    TagStaleHelpers();
    if (GPage* page = GetPage()) {
        page->DeleteTaggedChildren();
        page->InvalidateAll();
    }
    Broadcast(kMsgGraphCleanedUp, this);
}

void GUIGraph::AddHelperDataObjectWithOffset(GUIHelperData* box, uint32_t columnID) {
    if (!Assert(box != nullptr, "GUIGraph", "AddHelperDataObjectWithOffset", 1113))
        return;
    const GRect bounds = GetXBounds();
    const std::vector<GUIObject*> subordinates = GetSubordinateObjects();
    double x = bounds.left + kCascadeStep;
    double y = bounds.top + kCascadeStep;
    int32_t wraps = 2;
    // Each candidate is a step further down the diagonal; after enough wraps one lies right of the
    // graph, where no subordinate sits, so the walk ends.
    for (int32_t guard = 0; guard < 1000000; ++guard) {
        x += kCascadeStep;
        bool wrap = x > bounds.right;
        if (!wrap) {
            y += kCascadeStep;
            wrap = y > bounds.bottom;
        }
        if (wrap) {
            ++wraps;
            y = bounds.top + 2 * kCascadeStep + (wraps % 2 != 0 ? kCascadeStep / 2 : 0.0);
            x = bounds.left + wraps * kCascadeStep;
        }
        // A place is taken by a box whose corner lies less than a step from it either way: a box
        // read from a file or dragged a little off its place would lie under the new one.
        bool taken = false;
        for (GUIObject* other : subordinates) {
            const GRect b = other->GetXBounds();
            if (std::fabs(b.left - x) < kNearPlace && std::fabs(b.top - y) < kNearPlace) {
                taken = true;
                break;
            }
        }
        if (!taken)
            break;
    }
    box->SetVisible(true);
    AddSubordinateObject(box);
    box->SetInitialBounds();
    box->SetSelected(true);
    if (!box->IsRangeAndTraceSet()) {
        const std::pair<double, double> range = GetAnalysisRange(columnID);
        box->SetRangeAndTrace(range.first, range.second, columnID);
    }
    const GRect old = box->GetXBounds();
    const double width = old.GetWidth();
    const double height = old.GetHeight();
    box->GXPageElement::SetXBounds(GRect(x, y, x + width, y + height));
    box->SetSubordinateOffset(GRealPoint(x - bounds.left, y - bounds.top));
}

void GUIGraph::CreateLegendHelper() {
    if (GetFirstListenerOfType(kTypePageHelperLegend) == 0) {
        // The box joins the graph's own page, as every subordinate must.
        GPage* page = GetPage();
        GStdObject* created = page != nullptr ? CreateObjectOfType(kTypePageHelperLegend, page) : nullptr;
        auto* legend = dynamic_cast<GUIHelperLegend*>(created);
        if (!Assert(legend != nullptr, "GUIGraph", "CreateLegendHelper", 1087)) {
            delete created;
            return;
        }
        page->InsertObject(legend);
        AddSubordinateObject(legend);
        legend->SetInitialBounds();
        legend->SetSelected(true);
    }
    InvalidateLegendHelper();
}

void GUIGraph::RemoveLegendHelper() {
    if (const uint32_t legend = GetFirstListenerOfType(kTypePageHelperLegend))
        TagSubordinate(legend);
}

void GUIGraph::UpdateLegendHelper() {
    if (mShowLegend)
        CreateLegendHelper();
    else
        RemoveLegendHelper();
}

void GUIGraph::InvalidateLegendHelper() {
    if (const uint32_t legend = GetFirstListenerOfType(kTypePageHelperLegend))
        if (GUIObject* box = GetPageObjectByID(legend))
            box->Invalidate();
}

void GUIGraph::HelperRemoved(uint32_t boxID) {
    GUIObject* box = GetPageObjectByID(boxID);
    if (box == nullptr || box->GetOwnerID() != GetID())
        return;
    if (box->GetType() == kTypePageHelperPointsTangent) {
        mShowPoints = false;
        mInterpolate = false;
        mShowTangent = false;
        SendAppMessage(kMsgGraphExamineMoved, nullptr);
        SendAppMessage(kMsgRefreshDisplay, nullptr);
    } else if (box->GetType() == kTypePageHelperLegend) {
        mShowLegend = false;
    } else if (dynamic_cast<GUIHelper*>(box) == nullptr) {
        return;
    }
    RemoveListener(boxID);
    Invalidate();
}

uint32_t GUIGraph::GetCurveFitTraceColumnID(uint32_t modelID) const {
    for (GUIObject* object : GetSubordinateObjects(kTypePageHelperDataCurveFit)) {
        auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(object);
        if (fit == nullptr || fit->mFunctionModelID != modelID)
            continue;
        const uint32_t column = fit->GetColumnID();
        return GetObjectTypeFromID(column) == kTypeDataColumn ? column : 0;
    }
    return 0;
}

void GUIGraph::ListenToColumn(uint32_t columnID, bool listen) {
    if (!listen)
        return;
    GStdObject* column = GetObjectByID(columnID);
    if (column != nullptr && column->GetType() == kTypeDataColumn)
        column->AddListener(GetID());
}
