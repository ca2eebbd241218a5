// The page's commands on its objects as a whole: inserting new objects (with their undo step),
// text annotations, the analysis commands routed to the right graphs, locking, and the default
// objects of a new page.
#include "page/GPage.h"

#include "core/GLongWorkRows.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPageHost.h"
#include "page/GPageObjectFactory.h"
#include "page/GPageViewHost.h"
#include "page/GUIObject.h"
#include "page/graph/GUIGraph.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraph2DMessages.h"
#include "page/table/GUITable.h"

#include <algorithm>
#include <vector>

namespace {

// Runs the commands that act on the page's objects as a whole, looked up by number in a table of
// insert commands or routed as messages to graphs. An insert goes from OnInsertCommand through
// InsertObjectWithUndo, which records the undo step first, to CreateNewUIObject, which builds,
// places and selects the object. Analysis commands go to the selected graphs, or to graphs chosen
// from the page when none is selected, after a toggle has been turned into its plain on or off
// message. Objects pass between these steps by ID, with 0 meaning none, and are looked up again
// before use because a step can remove them.
struct SInsertCommand {
    int32_t command;
    int32_t type;
    const wchar_t* undoName;
};

// The command is the key, not the type: 197 and 200 both make a Cartesian graph, and 402 and 403
// both make a QTMovie. What sets such pairs apart is decided by command number in
// CreateNewUIObject.
constexpr SInsertCommand kInsertCommands[] = {
    {197, kTypePageGraphCartesian, L"IDSX_INSERT_GRAPHCARTESIAN"},
    {198, kTypePageGraphHistogram, L"IDSX_INSERT_GRAPHHISTOGRAM"},
    {199, kTypePageGraphFFT, L"IDSX_INSERT_GRAPHFFT"},
    {200, kTypePageGraphCartesian, L"IDSX_INSERT_GRAPHSTRIPCHART"},
    {228, kTypePageConstant, L"IDSX_INSERT_CONSTANT"},
    {233, kTypePageTextAnnotation, L"IDSX_INSERT_TEXTANNOTATION"},
    {397, kTypePageTable, L"IDSX_INSERT_TABLE"},
    {398, kTypePageText, L"IDSX_INSERT_TEXT"},
    {399, kTypePageOval, L"IDSX_INSERT_OVAL"},
    {400, kTypePageRectangle, L"IDSX_INSERT_RECTANGLE"},
    {401, kTypePageQTPicture, L"IDSX_INSERT_QTPICTURE"},
    {402, kTypePageQTMovie, L"IDSX_INSERT_QTMOVIE"},
    {403, kTypePageQTMovie, L"IDSX_INSERT_QTMOVIEFROMVIDEOCAPTURE"},
    {404, kTypePageDigitalMeter, L"IDSX_INSERT_DIGITALMETER"},
    {405, kTypePageThermometer, L"IDSX_INSERT_THERMOMETER"},
    {409, kTypePageGauge, L"IDSX_INSERT_GAUGE"},
    {410, kTypePageAnimatedMeter, L"IDSX_INSERT_ANIMATEDMETER"},
};

// Returns null for a command without a row. The callers differ on that: InsertObjectWithUndo
// records its step with an empty name, while CreateNewUIObject asserts and makes nothing. The
// pointer goes into the constant table, so it stays valid.
const SInsertCommand* FindInsertCommand(int32_t command) {
    for (const SInsertCommand& each : kInsertCommands)
        if (each.command == command)
            return &each;
    return nullptr;
}

// The comparisons are strict, so rectangles that only share an edge don't overlap: one ending at
// 3.0 and another starting at 3.0 may sit side by side.
bool Overlap(const GRect& a, const GRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A new object that covers another visible one moves to the first place, row by row from the page's
// top left in steps of a quarter unit, where it lies wholly on the page and covers none; without
// such a place it stays where it is.
void PlaceClearOfOthers(GUIObject* object, const GRect& page, const std::vector<GUIObject*>& others) {
    constexpr double kStep = 0.25;
    std::vector<GRect> taken;
    // The object is already in the page's list when this runs, so it has to be skipped, or it
    // would block its own place. Hidden objects block nothing.
    for (GUIObject* other : others)
        if (other != object && other->IsVisible())
            taken.push_back(other->GetXBounds());
    const GRect bounds = object->GetXBounds();
    const auto isFree = [&](const GRect& r) {
        return std::none_of(taken.begin(), taken.end(), [&](const GRect& t) { return Overlap(r, t); });
    };
    // The page's edges aren't tested here: an object that covers no other keeps its place even
    // where it reaches past the page.
    if (isFree(bounds))
        return;
    const double w = bounds.GetWidth();
    const double h = bounds.GetHeight();
    // On a page 8 wide and 10 high starting at 0, a 3 by 2 object is tried at tops 0.25 to 8.0 and
    // lefts 0.25 to 5.0. An object too large for the page gets no candidate at all and so isn't
    // moved.
    for (double top = page.top + kStep; top + h <= page.bottom; top += kStep)
        for (double left = page.left + kStep; left + w <= page.right; left += kStep) {
            const GRect candidate(left, top, left + w, top + h);
            if (isFree(candidate)) {
                object->SetXBounds(candidate);
                return;
            }
        }
}

constexpr uint32_t kMainWindowID = 7;
// These numbers repeat rows of kInsertCommands and must change together with them.
constexpr int32_t kHistogramGraphCommand = 198;
constexpr int32_t kFFTGraphCommand = 199;
constexpr int32_t kStripChartCommand = 200;
constexpr int32_t kTextCommand = 398;

// Toggles name no state; ReturnAnalyzeMessage turns each into one of two explicit messages, so a
// number added here also needs a case in both of its switches.
bool IsToggle(int32_t message) {
    return message == 214 || message == 217 || message == 224 || message == 237;
}

} // namespace

// Gives command and type pairs in table order; a type can occur more than once, so the pairs can't
// be inverted into a map from type to command.
std::vector<std::pair<int32_t, int32_t>> GPage::InsertCommandTypes() {
    std::vector<std::pair<int32_t, int32_t>> rows;
    for (const SInsertCommand& each : kInsertCommands)
        rows.emplace_back(each.command, each.type);
    return rows;
}

int32_t GPage::OnInsertCommand(int32_t command, void* data) {
    // An annotation is added to existing objects rather than made as one of its own, and
    // HandleNewTextAnnotation records its own undo step, so this command must not go on to
    // InsertObjectWithUndo as well.
    if (command == 233) {
        HandleNewTextAnnotation();
        return 0;
    }
    const uint32_t id = InsertObjectWithUndo(command, data);
    // The object may not have been made or may have been taken back after a cancel, hence the
    // lookup by ID. Objects made directly through CreateNewUIObject, such as a new page's
    // defaults, don't get this call.
    if (auto* object = dynamic_cast<GUIObject*>(FindChildByID(id)))
        object->UserCreated();
    return 0;
}

uint32_t GPage::InsertObjectWithUndo(int32_t command, void* data) {
    const SInsertCommand* row = FindInsertCommand(command);
    GPageHost* host = GetPageHost();
    // Recorded before anything is created, so that the step holds the page without the new object.
    if (host != nullptr)
        host->RecordUndoStep(row != nullptr ? row->undoName : L"", true);
    // Has to exist before the creation starts, so that it covers both the work done there and the
    // messages delivered afterwards.
    const GLongWorkRows::StWatch watch;
    const uint32_t id = CreateNewUIObject(command, data);
    // A new histogram or FFT graph has its source compute on a message it posted: delivered here,
    // its work is part of the command, and a Cancel of it takes the graph back.
    // So is the work its first draw has of its rows, which the graph does as its redraw is asked
    // (GUIGraphWithBins).
    if (id != 0 && (command == kHistogramGraphCommand || command == kFFTGraphCommand))
        DeliverAllPendingMessages();
    if (id == 0 || !watch.WasCancelled())
        return id;
    // The work over the rows the new object set going (a graph's spectrum) was cancelled: the
    // object goes, and with it the command's step.
    TakeBackNewObjects({id});
    // Comes after the object is taken back: the step can count as unchanged only once the object
    // is gone.
    if (host != nullptr)
        host->DiscardUndoStepIfUnchanged();
    return 0;
}

void GPage::PrepareGraphsToDraw(const std::vector<uint32_t>& ids) {
    GPageViewHost* views = GetPageViewHost();
    if (views == nullptr)
        return;
    // The lambda holds the ID list by reference, so it must run before this call returns. IDs that
    // no longer lead to a 2D graph are passed over, but the first graph whose preparation returns
    // false ends the work for those after it.
    views->WorkOnViewContext(*this, [this, &ids](GXDrawingContext& context) {
        for (uint32_t id : ids)
            if (auto* graph = dynamic_cast<GUIGraph2D*>(FindChildByID(id)))
                if (!graph->PrepareToDraw(context))
                    return;
    });
}

// Records no undo step; that is left to the caller. Returns 0 when no object results, otherwise
// the ID of an object that is already in the page.
uint32_t GPage::CreateNewUIObject(int32_t command, void* data) {
    const SInsertCommand* row = FindInsertCommand(command);
    if (!GASSERT(row != nullptr, L""))
        return 0;
    // For an FFT graph the old selection stays in place through set-up and insertion, and passes
    // to the new graph only at the end. Other commands clear it first.
    if (command != kFFTGraphCommand)
        SelectAll(false);
    auto* object = dynamic_cast<GUIObject*>(CreateObjectOfType(row->type, this));
    if (object == nullptr) {
        // No class makes objects of this type yet.
        GTRACE(L"GPage::CreateNewUIObject: nothing is made for type " + std::to_wstring(row->type));
        return 0;
    }
    // 403 shares its type with 402, so the command, not the type, picks the set-up message. Only
    // an answer of -1 counts as failure.
    const int32_t setUp =
        object->Message(command == 403 ? kMsgObjectSetUpFromVideo : kMsgObjectSetUpNew, data);
    if (command != kFFTGraphCommand)
        object->SetSelected(true);
    // The object isn't in the page's list yet, so it is deleted here directly.
    if (setUp == -1) {
        delete object;
        return 0;
    }
    InsertObject(object);
    PlaceClearOfOthers(object, GetXBounds(), GetUIObjectList());
    OSObjectsChanged();
    // The new object takes over settings from the latest one of its type. This comes before
    // OptionsChanged and the strip chart's settings, so that both work on top of the copied
    // values.
    if (GStdObject* document = GetParent()) {
        const uint32_t recent = document->GetHighestIDOfType(object->GetID(), row->type);
        if (auto* previous = dynamic_cast<GUIObject*>(GetObjectByID(recent));
            previous != nullptr && recent != 0)
            object->CopyFromMostRecentlyCreated(previous);
    }
    object->OptionsChanged();
    // A strip chart is an ordinary Cartesian graph until here; set any earlier, its title and
    // limits could be overwritten by the copy above.
    if (command == kStripChartCommand) {
        if (auto* graph = dynamic_cast<GUIGraph2D*>(object); GASSERT(graph != nullptr, L"")) {
            graph->SetAutoscaleMode(4);
            graph->mTitle = GetStringByKey(L"IDSX_STRIP_CHART");
            // The X axis shows a tenth of the collection, from 0 (1 on a logarithmic axis).
            double length = 0.0;
            if (GPageHost* host = GetPageHost();
                host != nullptr && host->GetCollectionLengthInTimeUnits(length)) {
                // A collection 200 units long gives an axis from 0 to 20, or from 1 to 20 if
                // logarithmic. Without a host or a known length the axis keeps its limits.
                graph->mXAxis.m_Max = length / 10.0;
                graph->mXAxis.m_Min = graph->mXAxis.m_IsLog ? 1.0 : 0.0;
            }
        }
    }
    // Editing starts only once the object has its final place and options; automatically created
    // text doesn't open for editing.
    if (command == kTextCommand && !object->IsAutoCreated())
        object->Message(kMsgObjectBeginEdit, nullptr);
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    SendMessageToID(kMainWindowID, kMsgRefreshDisplay, nullptr);
    if (command == kFFTGraphCommand) {
        SelectAll(false);
        object->SetSelected(true);
    }
    InvalidateAll();
    return object->GetID();
}

// Works on the selected graphs and pictures, or on all of them in the page if none is selected.
// One undo step covers all the targets, and none is recorded when there are no targets.
void GPage::HandleNewTextAnnotation() {
    const std::vector<int32_t> types{kTypePageGraphCartesian, kTypePageGraphHistogram, kTypePageGraphFFT,
                                     kTypePageQTPicture};
    std::vector<GUIObject*> targets;
    for (GUIObject* object : GetListOfSelected())
        if (std::find(types.begin(), types.end(), object->GetType()) != types.end())
            targets.push_back(object);
    if (targets.empty())
        for (GUIObject* object : GetUIObjectList())
            if (std::find(types.begin(), types.end(), object->GetType()) != types.end())
                targets.push_back(object);
    if (!targets.empty()) {
        if (GPageHost* host = GetPageHost())
            host->RecordUndoStep(L"IDSX_INSERT_TEXTANNOTATION", false);
        // The targets were gathered beforehand because the selection they came from is cleared
        // here.
        for (GUIObject* target : targets) {
            SelectAll(false);
            target->AddTextAnnotationWithOffset();
        }
    }
    InvalidateAll();
}

// Messages other than toggles pass through unchanged. For a toggle, one graph with the feature on
// is enough to count the group as on: with two graphs selected and one showing its legend, 224
// becomes 223, not 222.
int32_t GPage::ReturnAnalyzeMessage(int32_t message) const {
    if (!IsToggle(message))
        return message;
    std::vector<uint32_t> ids = GetSelectedGraphIDs(false);
    if (ids.empty())
        ids = GetGraphIDs();
    bool on = false;
    for (uint32_t id : ids) {
        const auto* graph = dynamic_cast<const GUIGraph*>(FindChildByID(id));
        if (!GASSERT(graph != nullptr, L""))
            continue;
        switch (message) {
        case 214:
            on = on || graph->GetShowPoints();
            break;
        case 217:
            // A tangent setting on a graph that isn't Cartesian is ignored, so it can't sway the
            // result.
            on = on || (graph->GetType() == kTypePageGraphCartesian && graph->GetShowTangent());
            break;
        case 224:
            on = on || graph->GetShowLegend();
            break;
        // Only 237 gets here, since IsToggle has let no other number through.
        default:
            on = on || graph->GetInterpolate();
            break;
        }
    }
    switch (message) {
    case 214:
        return on ? 213 : 212;
    case 217:
        return on ? 216 : 215;
    case 224:
        return on ? 223 : 222;
    default:
        return on ? 236 : 235;
    }
}

int32_t GPage::RouteAnalysisCommand(int32_t messageID, void* data) {
    const int32_t message = ReturnAnalyzeMessage(messageID);
    // 221 is the one message kept from FFT graphs, whether selected or not.
    const bool fftToo = message != 221;
    const auto isTarget = [fftToo](const GUIObject* object) {
        const int32_t type = object->GetType();
        return type == kTypePageGraphCartesian || type == kTypePageGraphHistogram ||
               (fftToo && type == kTypePageGraphFFT);
    };
    std::vector<GUIObject*> targets;
    for (GUIObject* object : GetListOfSelected())
        if (isTarget(object))
            targets.push_back(object);
    const bool noneSelected = targets.empty();
    if (noneSelected) {
        const std::vector<GUIObject*> objects = GetUIObjectList();
        const bool everyGraph = message == 212 || message == 213 || message == 215 || message == 216 ||
                                message == 235 || message == 236 || message == 240;
        // The list runs from bottom to top, so walking it backwards meets the topmost graph first.
        // Messages in everyGraph collect them all, and the reversal afterwards restores list
        // order: C, B, A becomes A, B, C.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            if (!isTarget(*it))
                continue;
            targets.push_back(*it);
            if (!everyGraph)
                break; // the topmost graph
        }
        std::reverse(targets.begin(), targets.end());
    }
    if (targets.empty())
        return 0;
    // These messages are offered to one target after another until one gives a nonzero answer, and
    // they record no undo step.
    const bool untilAnswered = message == 226 || message == 227 || message == kMsgPageKey;
    if (!untilAnswered)
        if (GPageHost* host = GetPageHost())
            // A linear fit's model lives among the data: its step keeps the data to undo.
            host->RecordUndoStep(AnalysisUndoName(message), message == kMsgGraphLinearFit);
    if (noneSelected)
        SelectAll(false);
    // Handling a message may remove objects, so IDs are kept instead of pointers and each target
    // is looked up just before its turn.
    std::vector<uint32_t> ids;
    for (GUIObject* target : targets)
        ids.push_back(target->GetID());
    int32_t answer = 0;
    for (uint32_t id : ids) {
        GStdObject* target = FindChildByID(id);
        if (target == nullptr)
            continue;
        // If three targets would answer 0, 5 and 7, message 226 stops at the second and returns 5;
        // a message that goes to all of them returns 7, the last answer.
        answer = target->Message(message, data);
        if (untilAnswered && answer != 0)
            break;
    }
    InvalidateAll();
    // Waits until the loop is over, so that no child is deleted while targets are still being
    // messaged.
    DeleteTaggedChildren();
    // Tests the resolved message, so a toggle 214 that became 213 clears the tables' highlights
    // too.
    if (message == 213)
        for (uint32_t id : GetObjectIDsOfType(kTypePageTable))
            if (GStdObject* table = FindChildByID(id))
                table->Message(kMsgTableClearHighlights, nullptr);
    return answer;
}

// Gives resource keys, with both directions of a setting sharing one name. Toggle numbers need no
// case, as RouteAnalysisCommand resolves them first.
const wchar_t* GPage::AnalysisUndoName(int32_t message) {
    switch (message) {
    case 212:
    case 213:
        return L"IDSX_EXAMINE";
    case 215:
    case 216:
        return L"IDSX_TANGENT";
    case 222:
    case 223:
        return L"IDSX_LEGEND_UNDO_TEXT";
    case 235:
    case 236:
        return L"IDSX_INTERPOLATE";
    case 238:
    case 239:
        return L"IDSX_ZOOM";
    case 240:
        return L"IDSX_AUTOSCALE";
    default:
        return L"IDSX_NEWHELPER";
    }
}

// One step recorded before the loop lets a single undo restore the lock state of the whole
// selection.
void GPage::LockSelection(bool locked) {
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_LOCKUNLOCK", false);
    for (GUIObject* object : GetListOfSelected()) {
        object->SetLocked(locked);
        object->Invalidate();
    }
}

// Goes through every table in the page, not only the selected ones, so that text still held in a
// cell editor is stored.
void GPage::EndTableCellEdits() {
    for (uint32_t id : GetObjectIDsOfType(kTypePageTable))
        if (auto* table = dynamic_cast<GUITable*>(GetObjectByID(id)))
            table->StoreLocalEditText();
}

void GPage::NewDefaultUIObjects(const uint32_t* dataSetID) {
    // Clears the page's children first; the two objects are then made without an undo step of
    // their own.
    DeleteGUIObjects(GetChildIDVector());
    const uint32_t graphID = CreateNewUIObject(197, nullptr);
    const uint32_t tableID = CreateNewUIObject(397, nullptr);
    auto* graph = dynamic_cast<GUIGraph2D*>(FindChildByID(graphID));
    auto* table = dynamic_cast<GUITable*>(FindChildByID(tableID));
    if (!GASSERT(graph != nullptr && table != nullptr, L"NewDefaultUIObjects: no graph or table"))
        return;
    GRect area = m_pageBounds;
    area.ResizeByHandle(-0.5, -0.5, 1, 0.0, 0.0, false);
    GRect tableRect = area;
    // With an area from 0.5 to 8.0, the table spans 0.5 to 3.4 and the graph 3.65 to 8.0. These
    // bounds replace the places chosen at creation.
    tableRect.right = tableRect.left + 2.9;
    GRect graphRect = area;
    graphRect.left = tableRect.right + 0.25;
    graph->SetXBoundsAtLeastMinimum(graphRect, true);
    table->SetXBoundsAtLeastMinimum(tableRect, true);
    graph->SetAutoCreated(true);
    // The graph of a new data set shows no data yet: it fits its axes to the first values that come,
    // typed or collected, rather than growing the limits it shows while empty.
    graph->mXAutoscaleOnFirstData = true;
    graph->mYAutoscaleOnFirstData = true;
    graph->mRightYAutoscaleOnFirstData = true;
    // Tagging only marks the graph's subordinates; the next call deletes them.
    graph->TagAllSubordinates();
    DeleteTaggedChildren();
    // Creation leaves the new object selected, so the selection is cleared for a fresh page.
    SelectAll(false);
    // The data set to plot: the one named, else the first with a column named by IDSX_Y.
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    GDataSet* dataSet =
        world != nullptr && dataSetID != nullptr ? world->GetDataSetByID(*dataSetID) : nullptr;
    // Also reached when a data set was named but its ID isn't found, so a stale ID falls back to
    // the search.
    if (dataSet == nullptr && world != nullptr) {
        const std::wstring yName = GetStringByKey(L"IDSX_Y");
        for (uint32_t id : world->GetChildIDVector()) {
            GDataSet* candidate = world->GetDataSetByID(id);
            if (candidate == nullptr)
                continue;
            const std::vector<std::wstring> names = candidate->GetColumnNames(false, false);
            if (std::find(names.begin(), names.end(), yName) != names.end()) {
                dataSet = candidate;
                break;
            }
        }
    }
    // The table takes the data set's columns however few there are, while the graph needs at least
    // two: the first becomes X, the second Y, and later ones aren't plotted.
    if (dataSet != nullptr) {
        table->AddDataSetColumns(dataSet->GetID(), 0);
        const std::vector<uint32_t> columns = dataSet->GetColumnIDs(false);
        if (columns.size() >= 2) {
            graph->ClearAxisColumnLists();
            graph->SetXColumn(columns[0], true);
            graph->AddYColumn(columns[1], 0);
            // Has to follow the column changes, so that the scale is fitted to the new data.
            graph->Autoscale(5);
        }
    }
    RequestAutoArrange();
}
