// The application's answers to the collection layer about the document's pages: the graphs and
// meters the data-collection brain arranges for sensor columns.
#include "app/GApplicationCollectHost.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/graph/GUIGraph2D.h"
#include "page/meters/GUIConstant.h"
#include "page/meters/GUIMeter.h"

#include <algorithm>

namespace {

// Carries out the collection layer's page work by ID: each call looks up the live page, graph or
// meter, reads or changes it and keeps no pointer afterwards. Document() reaches the open document
// through the application brain, GetPageIDs feeds the searches that span pages, and CartesianGraph
// stands before the graph setters, so an ID that no longer fits changes nothing. Answers leave as
// plain copies that do not follow later changes. An ID of 0 stands for no page or no object, and
// as a page filter for all pages. Setters that write a graph's fields directly invalidate it
// afterwards.
const char* const kSourceFile = "GApplicationCollectHost_Displays";
// The page's insert command of a constant display.
constexpr int32_t kInsertConstantDisplay = 228;

// Null both before the application brain exists and while it has no document, so callers test the
// result once for both cases.
GDocument* Document() {
    GApplicationBrain* app = GetApplicationBrain();
    return app != nullptr ? app->GetDocument() : nullptr;
}

// The type code is tested as well as the class: a GUIGraph2D whose type is not
// kTypePageGraphCartesian is refused, which the cast alone would let through. Unknown IDs give
// null.
GUIGraph2D* CartesianGraph(uint32_t id) {
    GStdObject* object = GetObjectByID(id);
    if (object == nullptr || object->GetType() != kTypePageGraphCartesian)
        return nullptr;
    return dynamic_cast<GUIGraph2D*>(object);
}

// Copies the graph's state at this moment, so the caller has to ask again after changing columns
// or axes. The page ID is passed in because the caller already has it from its walk over the
// pages.
SCollectGraph Describe(GUIGraph2D& graph, uint32_t pageID) {
    SCollectGraph entry;
    entry.graphID = graph.GetID();
    entry.pageID = pageID;
    entry.xColumnID = graph.GetXColumnID();
    entry.rightYAxisShown = graph.IsRightYAxisShown();
    entry.autoCreated = graph.IsAutoCreated();
    entry.logXAxis = graph.mXAxis.m_IsLog;
    entry.xAutoscaleMode = graph.mXAutoscaleMode;
    entry.logYAxis = graph.mYAxis.m_IsLog;
    entry.yMin = graph.mYAxis.m_Min;
    entry.yMax = graph.mYAxis.m_Max;
    entry.traceCount = graph.GetTraceIDPairs().size();
    entry.showsNoColumn = graph.IsEmpty();
    // Three views of the Y columns: everything on the axis, the data columns among them, and with
    // true only the data columns that are visible.
    entry.yColumnIDs = graph.GetYColumnIDs(false);
    entry.yDataColumnIDs = graph.GetYDataColumnIDs(false);
    entry.visibleYDataColumnIDs = graph.GetYDataColumnIDs(true);
    entry.leftYColumnIDs = graph.GetLeftYColumnIDs();
    entry.rightYColumnIDs = graph.GetRightYAxisColumnIDs();
    return entry;
}

} // namespace

// The IDs come in the document's page order, which is therefore also the order of the graph and
// meter lists built on them. Pages the document returns as null are left out, and without a
// document the list is empty.
std::vector<uint32_t> GApplicationCollectHost::GetPageIDs() const {
    std::vector<uint32_t> ids;
    if (const GDocument* document = Document())
        for (size_t i = 0; i < document->GetPageCount(); ++i)
            if (const GPage* page = document->GetPage(static_cast<uint32_t>(i)))
                ids.push_back(page->GetID());
    return ids;
}

uint32_t GApplicationCollectHost::GetCurrentPageID() const {
    const GDocument* document = Document();
    return document != nullptr ? document->GetCurrentPageID() : 0;
}

// Two preferences share this answer. A new document, or an opened one marked to be set up as new,
// follows the new-file preference; other documents follow the opened-file one. With no document or
// no preferences the answer is no.
bool GApplicationCollectHost::IsAutomaticSetupEnabled() const {
    const GDocument* document = Document();
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    if (document == nullptr || prefs == nullptr)
        return false;
    if (document->IsNewDocument() || document->IsAutomaticSetupAsNew())
        return prefs->m_bAutomaticNewFileEnabled;
    return prefs->m_bAutomaticOpenedFileEnabled;
}

// A pageID of 0 collects from the whole document. Any other value is compared with the document's
// own pages, so the ID of a page outside it gives an empty list.
std::vector<SCollectGraph> GApplicationCollectHost::GetCartesianGraphs(uint32_t pageID) const {
    std::vector<SCollectGraph> graphs;
    for (uint32_t id : GetPageIDs()) {
        if (pageID != 0 && id != pageID)
            continue;
        auto* page = dynamic_cast<GPage*>(GetObjectByID(id));
        if (page == nullptr)
            continue;
        for (uint32_t graphID : page->GetObjectIDsOfType(kTypePageGraphCartesian))
            if (GUIGraph2D* graph = CartesianGraph(graphID))
                graphs.push_back(Describe(*graph, id));
    }
    return graphs;
}

// The type is a page object type code, matched page by page. The cast then drops objects that have
// the type but are not meters, so passing a code of another kind gives an empty list, not bad
// entries.
std::vector<SCollectMeter> GApplicationCollectHost::GetMeters(int32_t type) const {
    std::vector<SCollectMeter> meters;
    for (uint32_t id : GetPageIDs()) {
        auto* page = dynamic_cast<GPage*>(GetObjectByID(id));
        if (page == nullptr)
            continue;
        for (uint32_t meterID : page->GetObjectIDsOfType(type))
            if (const auto* meter = dynamic_cast<const GUIMeter*>(GetObjectByID(meterID)))
                meters.push_back({meterID, id, meter->GetColumnID()});
    }
    return meters;
}

// Unlike the graph setters, which pass over a wrong ID silently, this one reports it. Assert hands
// its condition back, so the column is set only on a real meter.
void GApplicationCollectHost::SetMeterColumn(uint32_t meterID, uint32_t columnID) {
    auto* meter = dynamic_cast<GUIMeter*>(GetObjectByID(meterID));
    if (Assert(meter != nullptr, kSourceFile, "SetMeterColumn", __LINE__, L"Not a meter"))
        meter->SetColumnID(columnID);
}

// Goes through CreatePageObjectOnPage, so the new object is marked as automatically created here
// too. Returns 0 when there is no current page.
uint32_t GApplicationCollectHost::CreatePageObject(int32_t insertCommand) {
    GDocument* document = Document();
    GPage* page = document != nullptr ? document->GetCurrentPage() : nullptr;
    return page != nullptr ? CreatePageObjectOnPage(page->GetID(), insertCommand) : 0;
}

void GApplicationCollectHost::SetGraphXColumn(uint32_t graphID, uint32_t columnID) {
    if (GUIGraph2D* graph = CartesianGraph(graphID))
        graph->SetXColumn(columnID, true);
}

// Changes only the difference between the shown and the wanted data columns. With 4 and 7 shown
// and 7 and 9 wanted, 4 is removed, 9 is added and 7 is left alone. An empty list removes all the
// data columns, while Y columns that are not data columns stay out of the comparison.
void GApplicationCollectHost::SetGraphYColumns(uint32_t graphID, const std::vector<uint32_t>& columnIDs) {
    GUIGraph2D* graph = CartesianGraph(graphID);
    if (graph == nullptr)
        return;
    for (uint32_t id : graph->GetYDataColumnIDs(false))
        if (std::find(columnIDs.begin(), columnIDs.end(), id) == columnIDs.end())
            graph->RemoveYColumn(id);
    // Read again after the removals, so that the additions are compared with what the graph still
    // shows.
    const std::vector<uint32_t> shown = graph->GetYDataColumnIDs(false);
    for (uint32_t id : columnIDs)
        if (std::find(shown.begin(), shown.end(), id) == shown.end())
            graph->AddYColumn(id, 0);
    graph->OSInvalidate();
}

void GApplicationCollectHost::ClearGraphColumns(uint32_t graphID) {
    if (GUIGraph2D* graph = CartesianGraph(graphID))
        graph->ClearAxisColumnLists();
}

// The autoscale settings and the limits are independent: each group is applied only when its flag
// is set, and a group left out keeps its present values on the graph.
void GApplicationCollectHost::SetGraphAxis(uint32_t graphID, int32_t axis, const SCollectAxis& settings) {
    GUIGraph2D* graph = CartesianGraph(graphID);
    if (graph == nullptr)
        return;
    // Only 0 selects the X axis; any other value is taken as Y.
    const bool x = axis == 0;
    if (settings.setAutoscale) {
        (x ? graph->mXAutoscaleMode : graph->mYAutoscaleMode) = settings.autoscaleMode;
        (x ? graph->mXAutoscaleOnFirstData : graph->mYAutoscaleOnFirstData) = settings.autoscaleOnFirstData;
        (x ? graph->mXAutoscaleHint : graph->mYAutoscaleHint) = settings.autoscaleHint;
    }
    if (settings.setLimits) {
        // The broadcast setting reaches the Y axis calls alone; for the X axis it has no effect.
        if (x) {
            graph->SetXAxisMax(settings.max, true);
            graph->SetXAxisMin(settings.min, true);
        } else {
            graph->SetYAxisMax(settings.max, settings.broadcast, true);
            graph->SetYAxisMin(settings.min, settings.broadcast, true);
        }
    }
    graph->OSInvalidate();
}

// An object may still list links to objects that are gone. They are filtered from the returned
// copy only, and the object's own list stays as it was.
std::vector<uint32_t> GApplicationCollectHost::GetObjectLinks(uint32_t objectID, bool yLinks) const {
    auto* object = dynamic_cast<GUIObject*>(GetObjectByID(objectID));
    if (object == nullptr)
        return {};
    std::vector<uint32_t> links = yLinks ? object->GetYLinkIDs() : object->GetXLinkIDs();
    links.erase(
        std::remove_if(links.begin(), links.end(), [](uint32_t id) { return GetObjectByID(id) == nullptr; }),
        links.end());
    return links;
}

// Replaces the whole list, so the caller passes the links to keep along with the new ones. With 3
// and 5 linked and 5 and 8 given, 3 is removed first and then 5 and 8 are set. An empty list drops
// all links.
void GApplicationCollectHost::SetObjectLinks(uint32_t objectID, bool yLinks,
                                             const std::vector<uint32_t>& ids) {
    auto* object = dynamic_cast<GUIObject*>(GetObjectByID(objectID));
    if (object == nullptr)
        return;
    // Links that go stop their listening too.
    const std::vector<uint32_t> current = yLinks ? object->GetYLinkIDs() : object->GetXLinkIDs();
    std::vector<uint32_t> dropped;
    for (uint32_t id : current)
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            dropped.push_back(id);
    if (yLinks) {
        object->RemoveYLinkIDs(dropped);
        object->SetYLinkIDs(ids);
    } else {
        object->RemoveXLinkIDs(dropped);
        object->SetXLinkIDs(ids);
    }
}

void GApplicationCollectHost::RequestAutoArrange(uint32_t pageID) {
    if (auto* page = dynamic_cast<GPage*>(GetObjectByID(pageID)))
        page->RequestAutoArrange();
}

// Before the application brain exists, the base class's default answers.
bool GApplicationCollectHost::IsManualSensorConfiguration() const {
    const GApplicationBrain* app = GetApplicationBrain();
    return app != nullptr ? app->GetManualSensorConfig() : GCollectHost::IsManualSensorConfiguration();
}

bool GApplicationCollectHost::HasPageObjectOfType(int32_t type) const {
    for (uint32_t id : GetPageIDs())
        if (const auto* page = dynamic_cast<const GPage*>(GetObjectByID(id));
            page != nullptr && !page->GetObjectIDsOfType(type).empty())
            return true;
    return false;
}

// Adds a new display at each call, without looking for one that already shows the constant. Unlike
// CreatePageObjectOnPage it does not mark the display as automatically created.
bool GApplicationCollectHost::ShowConstantOnCurrentPage(const std::wstring& name) {
    GDocument* document = Document();
    GPage* page = document != nullptr ? document->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return false;
    auto* display =
        dynamic_cast<GUIConstant*>(GetObjectByID(page->CreateNewUIObject(kInsertConstantDisplay, nullptr)));
    // Catches an insert command number that no longer matches the page's commands; the name is
    // then set on nothing and the caller gets false.
    if (!Assert(display != nullptr, kSourceFile, "ShowConstantOnCurrentPage", __LINE__,
                L"The constant insert command made no constant display"))
        return false;
    display->SetConstantName(name);
    return true;
}

// The new ID is looked up again before it is returned, so a nonzero result names an object that
// exists and carries the automatically created mark. Describe reports that mark for graphs.
uint32_t GApplicationCollectHost::CreatePageObjectOnPage(uint32_t pageID, int32_t insertCommand) {
    auto* page = dynamic_cast<GPage*>(GetObjectByID(pageID));
    if (page == nullptr)
        return 0;
    const uint32_t id = page->CreateNewUIObject(insertCommand, nullptr);
    if (auto* object = dynamic_cast<GUIObject*>(GetObjectByID(id))) {
        object->SetAutoCreated(true);
        return id;
    }
    return 0;
}

// Adds without comparing against the columns already shown, which SetGraphYColumns does.
void GApplicationCollectHost::AddGraphYColumn(uint32_t graphID, uint32_t columnID) {
    if (GUIGraph2D* graph = CartesianGraph(graphID))
        graph->AddYColumn(columnID, 0);
}

void GApplicationCollectHost::RemoveGraphYColumn(uint32_t graphID, uint32_t columnID) {
    if (GUIGraph2D* graph = CartesianGraph(graphID))
        graph->RemoveYColumn(columnID);
}

void GApplicationCollectHost::AddGraphRightYAxisColumn(uint32_t graphID, uint32_t columnID) {
    if (GUIGraph2D* graph = CartesianGraph(graphID))
        graph->AddRightYAxisColumn(columnID);
}

void GApplicationCollectHost::RemoveGraphRightYAxisColumn(uint32_t graphID, uint32_t columnID) {
    if (GUIGraph2D* graph = CartesianGraph(graphID))
        graph->RemoveRightYAxisColumn(columnID);
}

// Goes through the graph's own setter, whereas SetGraphAxis writes the mode, first-data and hint
// fields one by one.
void GApplicationCollectHost::SetGraphAutoscaleMode(uint32_t graphID, int32_t mode) {
    if (GUIGraph2D* graph = CartesianGraph(graphID))
        graph->SetAutoscaleMode(mode);
}

void GApplicationCollectHost::SetGraphPointProtectors(uint32_t graphID, bool shown) {
    if (GUIGraph2D* graph = CartesianGraph(graphID)) {
        // A plain field assignment triggers no redraw, so Invalidate has to follow it; the line
        // and title setters below work the same way.
        graph->mShowPointProtectors = shown;
        graph->Invalidate();
    }
}

void GApplicationCollectHost::SetGraphConnectLines(uint32_t graphID, bool connected) {
    if (GUIGraph2D* graph = CartesianGraph(graphID)) {
        graph->mConnectLines = connected;
        graph->Invalidate();
    }
}

void GApplicationCollectHost::SetGraphTitle(uint32_t graphID, const std::wstring& title) {
    if (GUIGraph2D* graph = CartesianGraph(graphID)) {
        graph->mTitle = title;
        graph->Invalidate();
    }
}

// The first graph is the model: its X range and log setting are copied to the others before the
// page links them, so the linked axes start out equal. If it shows 0 to 10, a second graph at 0 to
// 60 becomes 0 to 10. Nothing happens when the first ID is no Cartesian graph.
void GApplicationCollectHost::LinkGraphXAxes(uint32_t pageID, const std::vector<uint32_t>& graphIDs) {
    auto* page = dynamic_cast<GPage*>(GetObjectByID(pageID));
    if (page == nullptr || graphIDs.empty())
        return;
    const GUIGraph2D* first = CartesianGraph(graphIDs.front());
    if (first == nullptr)
        return;
    const double minimum = first->mXAxis.m_Min;
    const double maximum = first->mXAxis.m_Max;
    const bool logarithmic = first->mXAxis.m_IsLog;
    for (size_t i = 1; i < graphIDs.size(); ++i)
        if (GUIGraph2D* graph = CartesianGraph(graphIDs[i])) {
            graph->SetXLog(logarithmic);
            graph->SetXAxisMax(maximum, false);
            graph->SetXAxisMin(minimum, false);
        }
    // Gets the full list, including the first graph and any ID the loop passed over.
    page->XLinkObjects(graphIDs);
}

void GApplicationCollectHost::InvalidatePage(uint32_t pageID) {
    if (auto* page = dynamic_cast<GPage*>(GetObjectByID(pageID)))
        page->InvalidateAll();
}

void GApplicationCollectHost::SelectAllOnPage(uint32_t pageID, bool selected) {
    if (auto* page = dynamic_cast<GPage*>(GetObjectByID(pageID)))
        page->SelectAll(selected);
}

// A page that cannot be found counts as having no selection.
bool GApplicationCollectHost::HasSelectionOnPage(uint32_t pageID) const {
    const auto* page = dynamic_cast<const GPage*>(GetObjectByID(pageID));
    return page != nullptr && !page->GetSelectedObjectIDs().empty();
}
