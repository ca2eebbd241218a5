// Undo and redo as whole-document snapshots: each command's state before and after comes back
// exactly, the depth limit, recording while a snapshot is restored.
#include "DocumentTestSupport.h"
#include "RecordingDrawingTarget.h"
#include "RoundTripSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "app/SAddPageRequest.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXPyloxSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"
#include "page/GUIObject.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/meters/GUIConstant.h"
#include "page/shapes/SGUIOvalAndRectDlgOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace {

// What a user could tell apart: the document's text and every column's cells.
struct SDocumentState {
    std::wstring text;
    std::vector<std::wstring> cells;
    uint32_t pageIndex = 0;
    bool operator==(const SDocumentState& other) const {
        return text == other.text && cells == other.cells && pageIndex == other.pageIndex;
    }
};

std::wstring CellsText(const GColumn& column) {
    std::wostringstream out;
    for (const GCell& cell : column.GetCells())
        out << cell.m_cellStatus << L'/' << cell.m_cellKind << L'/' << cell.m_cellValue << L'/'
            << cell.m_cellText.str() << L';';
    return out.str();
}

SDocumentState Capture(GApplicationBrain& app) {
    SDocumentState state;
    state.text = WriteDocumentText(*app.GetDocument());
    for (uint32_t id : GetColumnIDsBelow(app.GetDataWorld()))
        state.cells.push_back(CellsText(*GetColumnFromID(id)));
    state.pageIndex = app.GetDocument()->GetCurrentPageIndex();
    return state;
}

// One data set of two columns with a few cells, and a second page.
void FillDocument(GApplicationBrain& app) {
    GDataWorld& world = *app.GetDataWorld();
    GDataSet* set = world.CreateDataSet(L"Run 1");
    GColumn* x = set->AddNewColumn(L"Time", L"t", L"s", false, true);
    GColumn* y = set->AddNewColumn(L"Position", L"x", L"m", false, true);
    for (int i = 0; i < 5; ++i) {
        x->AppendValue(i * 0.5);
        y->AppendValue(i * i + 0.25);
    }
    y->AppendText(L"note");
    GDocument& document = *app.GetDocument();
    GPage* page = document.NewPage();
    document.InsertObject(page);
    app.GetDocument()->AddMathConstant(L"g", 9.81, 0.01, L"m/s^2");
    app.GetDocument()->SetModified(false);
}

class UndoRedo : public ::testing::Test {
protected:
    StFixedClock fClock{1700000000};
    StScriptDialogs fDialogs;
    GApplicationBrain fApp;
    GDocument& fDocument = *fApp.GetDocument();
    GDataWorld& fWorld = *fApp.GetDataWorld();

    void SetUp() override {
        DeliverAllPendingMessages();
        FillDocument(fApp);
    }
    // A graph of "Run 1" on the first page, made current.
    GUIGraphCartesian* AddRunGraph() {
        fDocument.SetCurrentPageIndex(0, true);
        GPage* page = fDocument.GetCurrentPage();
        GDataSet* set = fWorld.GetDataSet(L"Run 1");
        if (page == nullptr || set == nullptr)
            return nullptr;
        auto* graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(10.0, 10.0, 300.0, 220.0));
        graph->SetXColumn(set->GetChildAtIndex(0)->GetID(), true);
        graph->AddYColumn(set->GetChildAtIndex(1)->GetID(), 0);
        return graph;
    }
    // A graph made as the Insert menu makes one, of the two columns, on the first page made current.
    GUIGraph2D* InsertGraph(uint32_t xColumn, uint32_t yColumn) {
        fDocument.SetCurrentPageIndex(0, true);
        GPage* page = fDocument.GetCurrentPage();
        auto* made = dynamic_cast<GUIGraph2D*>(CreateObjectOfType(kTypePageGraphCartesian, page));
        if (made == nullptr)
            return nullptr;
        page->InsertObject(made);
        made->SetXBounds(GRect(0.5, 0.5, 6.5, 4.5));
        made->ClearAxisColumnLists();
        made->SetXColumn(xColumn, true);
        made->AddYColumn(yColumn, 0);
        return made;
    }
};

} // namespace

TEST_F(UndoRedo, EachCommandComesBackBeforeAndAfter) {
    const std::vector<std::pair<const char*, std::function<void(GApplicationBrain&)>>> commands = {
        {"new page", [](GApplicationBrain& app) { app.GetDocument()->AddNewPage(); }},
        {"delete page", [](GApplicationBrain& app) { app.GetDocument()->DoDeleteCurrentPage(); }},
        {"constant edit",
         [](GApplicationBrain& app) {
             app.RecordComboUndo(L"Math Constants Changed", true, false);
             SMathConstantList constants = app.GetDocument()->GetMathConstants();
             constants.back().value = 1.625;
             app.GetDocument()->SetMathConstants(constants);
         }},
        {"new column with cells",
         [](GApplicationBrain& app) {
             app.RecordComboUndo(L"New Calculated Column", true, false);
             GDataSet* set = app.GetDataWorld()->GetDataSet(L"Run 1");
             GColumn* column = set->AddNewColumn(L"Speed", L"v", L"m/s", false, true);
             column->AppendValue(3.5);
         }},
        {"clear all data", [](GApplicationBrain& app) { app.GetDataWorld()->HandleClearAllData(); }},
        // As an imported latest run's columns keep them in a set that is no longer the latest.
        {"thick lines in a set not the latest",
         [](GApplicationBrain& app) {
             app.RecordComboUndo(L"Column Options", true, false);
             GDataSet* set = app.GetDataWorld()->GetDataSet(L"Run 1");
             ASSERT_FALSE(set->m_bLatest);
             set->GetColumn(set->GetColumnIDs(true).back())->m_bThickLines = true;
         }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        fApp.ClearUndoAndRedo();
        fDocument.SetCurrentPageIndex(1, true);
        const SDocumentState before = Capture(fApp);
        command(fApp);
        const SDocumentState after = Capture(fApp);
        ASSERT_FALSE(before == after);
        ASSERT_EQ(fApp.GetUndoCount(), 1u);
        EXPECT_TRUE(fDocument.IsModified());

        fApp.DoAppUndo();
        EXPECT_EQ(Capture(fApp).text, before.text);
        EXPECT_TRUE(Capture(fApp) == before);
        EXPECT_FALSE(fDocument.IsModified()); // the state before the step was saved
        EXPECT_EQ(fApp.GetRedoCount(), 1u);

        fApp.DoAppRedo();
        EXPECT_EQ(Capture(fApp).text, after.text);
        EXPECT_TRUE(Capture(fApp) == after);
        EXPECT_TRUE(fDocument.IsModified());
        DeliverAllPendingMessages();
        // Leave the document as it was for the next command.
        fApp.DoAppUndo();
        ASSERT_TRUE(Capture(fApp) == before);
    }
}

// A line graph of many rows keeps the summary it draws from through an undo that gives its columns
// back as they were: the first draw after reads no point. Where the undo gives other values back,
// the graph draws them as a graph drawing them afresh does.
TEST_F(UndoRedo, ALineGraphKeepsItsSummaryWhenTheUndoLeavesItsDataAlone) {
    GDataSet* set = fWorld.CreateDataSet(L"Run 2");
    GColumn* time = set->AddNewColumn(L"Time", L"t", L"s", false, true);
    GColumn* position = set->AddNewColumn(L"Position", L"x", L"m", false, true);
    for (int i = 0; i < 40000; ++i) {
        time->AppendValue(0.001 * i);
        position->AppendValue(std::sin(0.05 * i) + 0.3 * std::sin(1.7 * i));
    }
    const uint32_t timeID = time->GetID();
    const uint32_t positionID = position->GetID();
    GUIGraph2D* made = InsertGraph(timeID, positionID);
    ASSERT_NE(made, nullptr);
    GPage* page = fDocument.GetCurrentPage();
    const uint32_t graphID = made->GetID();
    DeliverAllPendingMessages();

    auto target = std::make_shared<RecordingDrawingTarget>();
    const auto graph = [&] { return dynamic_cast<GUIGraph2D*>(GetObjectByID(graphID)); };
    // One draw of the graph's traces: its operations, and the points it read.
    const auto draw = [&](size_t* converted) {
        DeliverAllPendingMessages();
        GUIGraph2D* drawn = graph();
        EXPECT_NE(drawn, nullptr);
        if (drawn == nullptr)
            return std::string();
        target->Clear();
        GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
        drawn->ResizeElementAreas(context);
        const size_t before = drawn->mTraceCache.GetConversionCount();
        drawn->XDrawPlotData(context);
        if (converted != nullptr)
            *converted = drawn->mTraceCache.GetConversionCount() - before;
        return target->Text();
    };
    const auto fresh = [&] {
        graph()->ResetTraceCache();
        return draw(nullptr);
    };
    struct Case {
        const char* name;
        bool dataChanged;
        std::function<void()> step;
    };
    const std::vector<Case> cases = {
        {"a rectangle added", false,
         [&] {
             fApp.RecordComboUndo(L"Insert Rectangle", false, false);
             page->InsertObject(CreateObjectOfType(kTypePageRectangle, page));
         }},
        {"a data set added", false,
         [&] {
             fApp.RecordComboUndo(L"New Data Set", true, false);
             fWorld.CreateDataSet(L"Run 3")->AddNewColumn(L"Time", L"t", L"s", false, true)->AppendValue(1.0);
         }},
        {"a value changed", true,
         [&] {
             fApp.RecordComboUndo(L"Edit Cell", true, false);
             GColumn* column = GetColumnFromID(positionID);
             const double value = 4.0;
             column->SetNumbers(20000, &value, 1);
             column->Broadcast(kMsgColumnDataChanged, column);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page = fDocument.GetCurrentPage();
        fApp.ClearUndoAndRedo();
        size_t converted = 0;
        draw(&converted);
        c.step();
        draw(&converted);
        ASSERT_EQ(graph()->mTraceCache.GetCacheCount(), 1u);
        ASSERT_TRUE(graph()->mTraceCache.mCaches.front()->IsThinned())
            << "the line is drawn from its summary";
        fApp.DoAppUndo();
        page = fDocument.GetCurrentPage();
        const std::string undone = draw(&converted);
        if (c.dataChanged)
            EXPECT_GT(converted, 0u);
        else
            EXPECT_EQ(converted, 0u) << "the summary was made again";
        EXPECT_EQ(undone, fresh());
    }
}

TEST_F(UndoRedo, SnapshotKeepsCellsOutOfTheMarkupAndSelectionComesBack) {
    fDocument.SetCurrentPageIndex(0, true);
    fApp.RecordComboUndo(L"Step", true, false);
    const SUndoRecord& record = fApp.GetUndoStack().back();
    EXPECT_EQ(record.snapshot.find(L"ColumnCells"), std::wstring::npos);
    ASSERT_EQ(record.cellCopies.size(), 2u);
    EXPECT_EQ(record.cellCopies[1].size(), 6u);
    EXPECT_EQ(record.cellCopies[1][5].m_cellText.str(), L"note");
    EXPECT_EQ(record.pageIndex, 0u);

    // The page's objects and which of them were selected come back.
    GPage* page = fDocument.GetCurrentPage();
    for (int i = 0; i < 3; ++i)
        page->InsertObject(CreateObjectOfType(kTypePageRectangle, page));
    const std::vector<GUIObject*> objects = page->GetUIObjectList();
    ASSERT_GE(objects.size(), 2u);
    page->SelectAll(false);
    objects[1]->SetSelected(true);
    const std::vector<uint32_t> selected = page->GetSelectedObjectIDs();
    // So do the sensors' unit conversions and the trigger.
    GKDXBrain& brain = *fApp.GetKDXBrainObject();
    SSensorRecord force;
    force.m_IDName = L"Force";
    GKDXSensor* sensor = brain.AddSensor(std::make_unique<GKDXSensor>(force, 0, -1, SCalibrationRecord()));
    sensor->SetSelectedUnitConversion(2);
    brain.GetTriggerPtr()->m_triggerValue = 1.5;
    brain.GetTriggerPtr()->m_bUseConstant = true;
    fApp.RecordComboUndo(L"Step", false, false);
    page->SelectAll(true);
    sensor->SetSelectedUnitConversion(0);
    brain.GetTriggerPtr()->m_triggerValue = 0;
    brain.GetTriggerPtr()->m_bUseConstant = false;
    fApp.DoAppUndo();
    EXPECT_EQ(fDocument.GetCurrentPage()->GetSelectedObjectIDs(), selected);
    EXPECT_EQ(sensor->GetSelectedUnitConversion(), 2);
    EXPECT_EQ(brain.GetTriggerPtr()->m_triggerValue, 1.5);
    EXPECT_TRUE(brain.GetTriggerPtr()->m_bUseConstant);
}

TEST_F(UndoRedo, LevelsBoundTheStackAndZeroRecordsNothingButStillMarks) {
    fApp.GetPreferences()->m_nUndoLevels = 4;
    for (const wchar_t* name : {L"1", L"2", L"3", L"4", L"5"})
        fApp.RecordComboUndo(name, false, false);
    ASSERT_EQ(fApp.GetUndoCount(), 4u);
    EXPECT_EQ(fApp.GetUndoStack().front().name, L"2");
    for (int i = 0; i < 5; ++i)
        fApp.DoAppUndo();
    EXPECT_EQ(fApp.GetUndoCount(), 0u);
    EXPECT_EQ(fApp.GetRedoCount(), 4u);

    fApp.GetPreferences()->m_nUndoLevels = 0;
    fDocument.SetModified(false);
    fApp.RecordComboUndo(L"6", true, false);
    EXPECT_EQ(fApp.GetUndoCount(), 0u);
    EXPECT_EQ(fApp.GetRedoCount(), 0u);
    EXPECT_TRUE(fDocument.IsModified());

    // A stored value above 16 counts as 16.
    fApp.GetPreferences()->m_nUndoLevels = -1;
    EXPECT_EQ(fApp.GetUndoLevels(), 16u);
}

TEST_F(UndoRedo, RecordingWhileRestoringChangesNothing) {
    fApp.RecordComboUndo(L"Step", true, false);
    fDocument.SetModified(false);
    fDocument.SetRestoringUndo(true);
    fApp.RecordComboUndo(L"Inner", true, false);
    fDocument.SetRestoringUndo(false);
    EXPECT_EQ(fApp.GetUndoCount(), 1u);
    EXPECT_FALSE(fDocument.IsModified());
}

TEST_F(UndoRedo, RestoreReadsNoCellListPastTheColumns) {
    std::wostringstream out;
    std::vector<GCellStore> cells;
    fDocument.CreateUndo(out, cells, true, false);
    ASSERT_EQ(cells.size(), 2u);
    cells.pop_back(); // one list short
    StRecordAssertions assertions;
    std::wistringstream in(out.str());
    fDocument.RestoreUndo(&in, cells, true, true);
    EXPECT_EQ(assertions.Count(), 1u);
    const std::vector<uint32_t> columns = GetColumnIDsBelow(&fWorld);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(GetColumnFromID(columns[0])->GetNumRows(), 5u);
    EXPECT_EQ(GetColumnFromID(columns[1])->GetNumRows(), 0u);
    EXPECT_FALSE(fDocument.IsRestoringUndo());
    EXPECT_FALSE(OSAreMouseMessagesStopped());
}

TEST_F(UndoRedo, MenuItemsAndRefreshMessagesAfterUndo) {
    fApp.RecordComboUndo(L"New Page", false, false);
    EXPECT_EQ(fApp.GetUndoMenuText(), L"Undo New Page");
    SendAppMessage(GApplicationBrain::kMsgAppUndo, nullptr);
    EXPECT_EQ(fApp.GetRedoMenuText(), L"Redo New Page");
    EXPECT_EQ(fApp.GetUndoMenuText(), L"Undo ");
    SendAppMessage(GApplicationBrain::kMsgAppRedo, nullptr);
    EXPECT_EQ(fApp.GetUndoMenuText(), L"Undo New Page");
}

// A new page copied from the current one is a single step: its objects come over with it and go
// with it, and the page they came from is left as it was.
TEST_F(UndoRedo, ANewPageCopyIsOneStep) {
    GUIGraphCartesian* graph = AddRunGraph();
    ASSERT_NE(graph, nullptr);
    GPage* page = fDocument.GetCurrentPage();
    GDataSet* set = fWorld.GetDataSet(L"Run 1");
    auto* box = new GUIHelperDataStatistics(page);
    page->InsertObject(box);
    graph->AddHelperDataObjectWithOffset(box, set->GetChildAtIndex(1)->GetID());
    for (int32_t type : {kTypePageTextAnnotation, kTypePageRectangle})
        page->InsertObject(CreateObjectOfType(type, page));
    page->GetUIObjectList().back()->SetXBounds(GRect(320.0, 40.0, 420.0, 120.0));
    DeliverAllPendingMessages();
    fApp.ClearUndoAndRedo();
    const SDocumentState before = Capture(fApp);

    StScriptDialogs dialogs([](const std::string&, std::any record) {
        std::any_cast<SAddPageRequest*>(record)->m_content = SAddPageRequest::kCopyOfCurrentPage;
        return true;
    });
    fDocument.AddNewPage();
    DeliverAllPendingMessages();
    ASSERT_EQ(fDocument.GetCurrentPage()->GetUIObjectList().size(), page->GetUIObjectList().size());
    const SDocumentState after = Capture(fApp);
    EXPECT_EQ(fApp.GetUndoCount(), 1u);
    EXPECT_EQ(fApp.GetUndoMenuText(), L"Undo New Page");

    fApp.DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(fDocument.GetPageCount(), 2u);
    EXPECT_EQ(Capture(fApp).text, before.text);
    EXPECT_TRUE(Capture(fApp) == before);
    EXPECT_EQ(fApp.GetUndoCount(), 0u);
    EXPECT_EQ(fApp.GetRedoMenuText(), L"Redo New Page");

    fApp.DoAppRedo();
    DeliverAllPendingMessages();
    EXPECT_EQ(Capture(fApp).text, after.text);
    EXPECT_TRUE(Capture(fApp) == after);
}

TEST_F(UndoRedo, DigitalOutLinesGetTheirThresholdsBack) {
    GSourceServer& server = *fApp.GetSourceServer();
    struct SLine {
        double value;
        bool useConstant;
        const wchar_t* constantName;
    };
    // Names with blanks, none, and characters the markup and the word escapes use.
    const SLine lines[] = {{1.25, true, L"d 1 long name"}, {-3e-7, false, L""}, {42, true, L"a%20b<&>\t%"}};
    std::vector<GKDXPyloxSource*> sources;
    for (const SLine& line : lines) {
        auto* source = new GKDXPyloxSource(&server);
        ASSERT_TRUE(AddSource(&server, source));
        source->SetValue(line.value);
        source->SetUseConstant(line.useConstant);
        source->SetConstantName(line.constantName);
        sources.push_back(source);
    }
    fApp.RecordComboUndo(L"Step", false, false);
    for (GKDXPyloxSource* source : sources) {
        source->SetValue(0);
        source->SetUseConstant(!source->GetUseConstant());
        source->SetConstantName(L"changed");
    }
    fApp.DoAppUndo();
    // The sources keep running through the restore and take their own three values back.
    ASSERT_EQ(server.GetChildIDsOfType(kTypeSourceKDXPylox).size(), std::size(lines));
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetObjectByID(sources[i]->GetID()), sources[i]);
        EXPECT_EQ(sources[i]->GetValue(), lines[i].value);
        EXPECT_EQ(sources[i]->GetUseConstant(), lines[i].useConstant);
        EXPECT_EQ(sources[i]->GetConstantName(), lines[i].constantName);
    }
    for (GKDXPyloxSource* source : sources) {
        server.RemoveChildByID(source->GetID());
        delete source;
    }
}

// A page that shows its information once shows it once: Undo and Redo rebuild the pages from their
// snapshots without offering it again, and a page never shown before still offers it when shown.
TEST_F(UndoRedo, PageInformationShownOnceIsNotOfferedAgainByUndoOrRedo) {
    for (uint32_t i = 0; i < fDocument.GetPageCount(); ++i) {
        SGPageDlgOptions options = fDocument.GetPage(i)->GetPageOptions();
        options.m_bDisplayPageInfo = true;
        options.m_pageInfo = L"Read me first";
        fDocument.GetPage(i)->SetPageOptions(options);
    }
    fDocument.SetCurrentPageIndex(1, true);
    fDocument.GetPage(1)->ShowPage();
    const auto shownCount = [&] {
        return std::count(fDialogs.Names().begin(), fDialogs.Names().end(), "OSPageShowInfoDialog");
    };
    ASSERT_EQ(shownCount(), 1);
    ASSERT_FALSE(fDocument.GetPage(1)->IsPageInfoPending());
    const bool firstPending = fDocument.GetPage(0)->IsPageInfoPending();

    fApp.ClearUndoAndRedo();
    fApp.RecordComboUndo(L"Math Constants Changed", true, false);
    SMathConstantList constants = fDocument.GetMathConstants();
    constants.back().value = 1.625;
    fDocument.SetMathConstants(constants);
    for (int round = 0; round < 2; ++round) {
        fApp.DoAppUndo();
        DeliverAllPendingMessages();
        fApp.DoAppRedo();
        DeliverAllPendingMessages();
    }
    fDocument.GetPage(1)->ShowPage();
    EXPECT_EQ(shownCount(), 1) << "the shown page does not offer its information again";
    EXPECT_FALSE(fDocument.GetPage(1)->IsPageInfoPending());
    EXPECT_EQ(fDocument.GetPage(0)->IsPageInfoPending(), firstPending);
}

// A step without data leaves the data objects in place while the pages and the other sources are
// read again: each data object keeps its listeners in their order (an object of a page that does not
// register as it is read included), the sources keep their order around the ones that stay, and a
// sensor with no conversion chosen keeps none.
TEST_F(UndoRedo, WithoutDataWhatStaysKeepsItsListenersOrderAndConversion) {
    fDocument.SetCurrentPageIndex(0, true);
    GPage* page = fDocument.GetCurrentPage();
    GDataSet* set = fWorld.GetDataSet(L"Run 1");
    ASSERT_NE(set, nullptr);
    GColumn* y = dynamic_cast<GColumn*>(set->GetChildAtIndex(1));
    ASSERT_NE(y, nullptr);
    ASSERT_NE(set->NewColumnFromNames(L"Twice", L"2x", L"m", L"2*\"Position\""), nullptr);
    GSourceServer& server = *fApp.GetSourceServer();
    auto* line = new GKDXPyloxSource(&server);
    ASSERT_TRUE(AddSource(&server, line));
    auto* rectangle = dynamic_cast<GUIObject*>(CreateObjectOfType(kTypePageRectangle, page));
    ASSERT_NE(rectangle, nullptr);
    page->InsertObject(rectangle);
    y->AddListener(rectangle->GetID());
    y->AddListener(line->GetID());
    SSensorRecord record;
    record.m_IDName = L"TMP";
    record.m_LocalName = L"Temperature";
    SUnitConversion conversion;
    conversion.m_fromUnits = L"°C";
    conversion.m_toUnits = L"°F";
    record.m_UnitConversions = {conversion};
    record.m_SelectedUnitConversion = -1;
    auto* brain = dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
    ASSERT_NE(brain, nullptr);
    GKDXSensor* sensor = brain->AddSensor(std::make_unique<GKDXSensor>(record, 0, -1, SCalibrationRecord()));
    DeliverAllPendingMessages();
    fApp.ClearUndoAndRedo();
    const std::vector<uint32_t> listeners = y->GetListenerIDs();
    const std::vector<uint32_t> sources = server.GetChildIDVector();
    const SDocumentState before = Capture(fApp);

    fApp.RecordComboUndo(L"Move", false, false);
    rectangle->SetXBounds(GRect(50.0, 60.0, 150.0, 160.0));
    fApp.DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(y->GetListenerIDs(), listeners);
    EXPECT_EQ(server.GetChildIDVector(), sources);
    EXPECT_EQ(sensor->GetSelectedUnitConversion(), -1);
    EXPECT_EQ(Capture(fApp).text, before.text);

    // The object of the page gone in the step, and back.
    fApp.RecordComboUndo(L"Delete", false, false);
    page = fDocument.GetCurrentPage();
    GStdObject* gone = page->FindChildByID(listeners[listeners.size() - 2]);
    ASSERT_NE(gone, nullptr);
    page->RemoveChildByID(gone->GetID());
    delete gone;
    fApp.DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(y->GetListenerIDs(), listeners);
    EXPECT_EQ(Capture(fApp).text, before.text);
    server.RemoveChildByID(line->GetID());
    delete line;
}

// A press on a constant's spin button, under another object, steps the constant and records the step
// at once; the constant comes to the front after it: Undo gives back the value and the objects'
// order before the press, Redo both after it.
TEST_F(UndoRedo, APressThatStepsAConstantComesBackWithTheOrderBeforeIt) {
    fDocument.SetCurrentPageIndex(0, true);
    GPage* page = fDocument.GetCurrentPage();
    auto* constant = new GUIConstant(page);
    page->InsertObject(constant);
    SGUIConstantDlgOptions options = constant->GetSGUIConstantDlgOptions();
    options.constantName = L"g";
    constant->SetSGUIConstantDlgOptions(options);
    constant->SetXBounds(GRect(10.0, 10.0, 200.0, 60.0));
    auto* above = dynamic_cast<GUIObject*>(CreateObjectOfType(kTypePageRectangle, page));
    ASSERT_NE(above, nullptr);
    page->InsertObject(above);
    above->SetXBounds(GRect(100.0, 20.0, 300.0, 120.0));
    page->SelectAll(false);
    DeliverAllPendingMessages();
    fApp.ClearUndoAndRedo();
    const std::vector<uint32_t> order = page->GetChildIDVector();
    ASSERT_EQ(order.back(), above->GetID());
    const SDocumentState before = Capture(fApp);

    GXMouseEvent press;
    press.point = GRealPoint(190.0, 20.0);
    press.mouseMode = kMouseModeElement;
    press.responder = constant;
    press.areaName = kAreaConstantSpinUp;
    page->XHandleElementMouseEvent(press);
    GXMouseEvent release = press;
    release.kind = GXMouseEvent::kUp;
    page->XHandleElementMouseEvent(release);
    DeliverAllPendingMessages();
    ASSERT_EQ(fApp.GetUndoCount(), 1u);
    EXPECT_DOUBLE_EQ(fDocument.GetMathConstants().back().value, 9.82);
    EXPECT_EQ(page->GetChildIDVector().back(), constant->GetID()) << "the pressed object comes to the front";
    const SDocumentState after = Capture(fApp);

    fApp.DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(fDocument.GetCurrentPage()->GetChildIDVector(), order);
    EXPECT_TRUE(Capture(fApp) == before);
    fApp.DoAppRedo();
    DeliverAllPendingMessages();
    EXPECT_TRUE(Capture(fApp) == after);
}

// A step that deletes a source standing before one that stays through the restore (a digital-out
// line) gives it back in its place: the sources take the order they had when the step was recorded.
TEST_F(UndoRedo, ASourceTheStepDeletedComesBackInItsPlace) {
    GDataSet* set = fWorld.GetDataSet(L"Run 1");
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->NewColumnFromNames(L"Twice", L"2x", L"m", L"2*\"Position\""), nullptr);
    GSourceServer& server = *fApp.GetSourceServer();
    auto* line = new GKDXPyloxSource(&server);
    ASSERT_TRUE(AddSource(&server, line));
    DeliverAllPendingMessages();
    fApp.ClearUndoAndRedo();
    const std::vector<uint32_t> sources = server.GetChildIDVector();
    ASSERT_GE(sources.size(), 2u);
    ASSERT_EQ(sources.back(), line->GetID());
    const SDocumentState before = Capture(fApp);

    for (const bool dataIncluded : {false, true}) {
        SCOPED_TRACE(dataIncluded);
        fApp.RecordComboUndo(L"Delete", dataIncluded, false);
        ASSERT_TRUE(server.DeleteSource(sources.front()));
        fApp.DoAppUndo();
        DeliverAllPendingMessages();
        EXPECT_EQ(server.GetChildIDVector(), sources);
        EXPECT_TRUE(Capture(fApp) == before);
        fApp.ClearUndoAndRedo();
    }
    server.RemoveChildByID(line->GetID());
    delete line;
}

// A new page put after the shown first page of a document whose pages are all marked shown, as a
// document read from a file has them: Undo gives back every page's mark (before, the restore hid the
// page at the index the new page had, the second page).
TEST_F(UndoRedo, UndoOfANewPageGivesBackThePagesMarks) {
    fDocument.SetCurrentPageIndex(0, false);
    ASSERT_EQ(fDocument.GetPageCount(), 2u);
    for (uint32_t i = 0; i < 2; ++i)
        fDocument.GetPage(i)->SetVisible(true);
    ASSERT_TRUE(fDocument.GetPage(0)->IsVisible() && fDocument.GetPage(1)->IsVisible());
    fApp.ClearUndoAndRedo();
    const SDocumentState before = Capture(fApp);
    StScriptDialogs dialogs([](const std::string&, std::any record) {
        std::any_cast<SAddPageRequest*>(record)->m_bInsertAfter = true;
        return true;
    });
    fDocument.AddNewPage();
    DeliverAllPendingMessages();
    ASSERT_EQ(fDocument.GetPageCount(), 3u);
    ASSERT_EQ(fDocument.GetCurrentPageIndex(), 1u);

    fApp.DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(Capture(fApp).text, before.text);
    EXPECT_TRUE(fDocument.GetPage(0)->IsVisible());
    EXPECT_TRUE(fDocument.GetPage(1)->IsVisible());
}

// A press on the close box of an analysis box that is not selected, below another box, closes it
// and records the step at once: Undo gives back the box where it stood among the page's objects
// (before, the press brought it to the front first, and the step recorded it there).
TEST_F(UndoRedo, ABoxClosedFromItsCloseBoxComesBackInItsPlace) {
    GUIGraphCartesian* graph = AddRunGraph();
    ASSERT_NE(graph, nullptr);
    GPage* page = fDocument.GetCurrentPage();
    GDataSet* set = fWorld.GetDataSet(L"Run 1");
    // Two boxes on the graph, the first one closed: brought to the front it would follow the other.
    std::vector<GUIHelperDataStatistics*> boxes;
    for (int i = 0; i < 2; ++i) {
        boxes.push_back(new GUIHelperDataStatistics(page));
        page->InsertObject(boxes.back());
        graph->AddHelperDataObjectWithOffset(boxes.back(), set->GetChildAtIndex(1)->GetID());
    }
    GUIHelperDataStatistics* box = boxes.front();
    page->InsertObject(CreateObjectOfType(kTypePageRectangle, page));
    page->GetUIObjectList().back()->SetXBounds(GRect(320.0, 40.0, 420.0, 120.0));
    page->SelectAll(false);
    DeliverAllPendingMessages();
    fApp.ClearUndoAndRedo();
    const std::vector<uint32_t> order = page->GetChildIDVector();
    ASSERT_LT(std::find(order.begin(), order.end(), box->GetID()),
              std::find(order.begin(), order.end(), boxes.back()->GetID()));
    const SDocumentState before = Capture(fApp);

    GXMouseEvent press;
    press.point = box->GetXBounds().GetCenter();
    press.mouseMode = kMouseModeCloseBox;
    press.responder = box;
    page->XHandleElementMouseEvent(press);
    DeliverAllPendingMessages();
    ASSERT_EQ(fApp.GetUndoCount(), 1u);
    ASSERT_EQ(page->GetChildIDVector().size(), order.size() - 1);

    fApp.DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(fDocument.GetCurrentPage()->GetChildIDVector(), order);
    EXPECT_TRUE(Capture(fApp) == before);
}

// An axis of a time-of-day column is labelled with clock times, and keeps them through an undo
// that rebuilds its graph from the snapshot without a new autoscale: on the X or the Y axis, of a
// Cartesian graph and of a strip chart.
TEST_F(UndoRedo, ATimeOfDayAxisKeepsItsClockLabelsThroughAnUndo) {
    GDataSet* set = fWorld.CreateDataSet(L"Clock");
    GColumn* time = set->AddNewColumn(L"Time", L"t", L"s", false, true);
    GColumn* date = set->AddNewColumn(L"Date", L"C", L"", false, true);
    for (int i = 0; i < 60; ++i) {
        time->AppendValue(0.5 * i);
        date->AppendValue(1.0e9 + 0.5 * i);
    }
    date->SetDataType(kColumnTimeOfDay2);
    struct Case {
        const char* name;
        bool dateOnX;
        bool stripChart;
    };
    const Case cases[] = {
        {"Cartesian, Y", false, false},
        {"Cartesian, X", true, false},
        {"strip chart, Y", false, true},
    };
    const auto clockLabels = [](const std::vector<std::wstring>& labels) {
        if (labels.size() < 2)
            return false;
        for (const std::wstring& label : labels)
            if (label.find(L':') == std::wstring::npos)
                return false;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUIGraph2D* made =
            InsertGraph((c.dateOnX ? date : time)->GetID(), (c.dateOnX ? time : date)->GetID());
        ASSERT_NE(made, nullptr);
        GPage* page = fDocument.GetCurrentPage();
        if (c.stripChart)
            made->SetAutoscaleMode(4);
        made->Autoscale(0); // as a new graph scales to its data
        const uint32_t graphID = made->GetID();
        const auto labels = [&] {
            DeliverAllPendingMessages();
            fDocument.LayOutShownPage();
            auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphID));
            EXPECT_NE(graph, nullptr);
            if (graph == nullptr)
                return std::vector<std::wstring>();
            graph->CarryOutPendingAutoscale();
            return (c.dateOnX ? graph->mXAxis : graph->mYAxis).GetTickLabels();
        };
        const std::vector<std::wstring> before = labels();
        ASSERT_TRUE(clockLabels(before)) << (before.empty() ? std::wstring() : before.front());
        const std::wstring markup = WriteDocumentText(fDocument);
        fApp.ClearUndoAndRedo();

        fApp.RecordComboUndo(L"Insert Text", false, false);
        page->InsertObject(CreateObjectOfType(kTypePageText, page));
        DeliverAllPendingMessages();
        fApp.DoAppUndo();
        const std::vector<std::wstring> undone = labels();
        EXPECT_TRUE(clockLabels(undone)) << (undone.empty() ? std::wstring() : undone.front());
        EXPECT_EQ(undone, before);
        EXPECT_EQ(WriteDocumentText(fDocument), markup);
    }
}

// A double click on an object that is not selected, below another one, selects it and opens its
// options; confirmed with a change, the step is recorded before the object comes to the front, so
// that Undo gives back the objects in their order before the double click as well as the options.
TEST_F(UndoRedo, OptionsOpenedByADoubleClickUndoInTheObjectsOrderBefore) {
    fDocument.SetCurrentPageIndex(0, true);
    GPage* page = fDocument.GetCurrentPage();
    auto* below = dynamic_cast<GUIObject*>(CreateObjectOfType(kTypePageRectangle, page));
    page->InsertObject(below);
    below->SetXBounds(GRect(20.0, 20.0, 120.0, 100.0));
    auto* above = dynamic_cast<GUIObject*>(CreateObjectOfType(kTypePageRectangle, page));
    page->InsertObject(above);
    above->SetXBounds(GRect(200.0, 20.0, 300.0, 100.0));
    page->SelectAll(false);
    above->SetSelected(true);
    DeliverAllPendingMessages();
    fApp.ClearUndoAndRedo();
    const std::vector<uint32_t> order = page->GetChildIDVector();
    const SDocumentState before = Capture(fApp);
    StScriptDialogs dialogs([](const std::string& name, std::any record) {
        if (name != "OSOvalAndRectOptionsDialog")
            return false;
        std::any_cast<SGUIOvalAndRectDlgOptions*>(record)->m_thickness = 7;
        return true;
    });

    GXMouseEvent press;
    press.kind = GXMouseEvent::kDown;
    press.button = 1;
    press.clickCount = 2;
    press.point = below->GetXBounds().GetCenter();
    press.responder = below;
    page->XHandleElementMouseEvent(press);
    DeliverAllPendingMessages();
    ASSERT_EQ(dialogs.Names(), std::vector<std::string>{"OSOvalAndRectOptionsDialog"});
    ASSERT_EQ(fApp.GetUndoCount(), 1u);
    EXPECT_TRUE(below->IsSelected());
    EXPECT_EQ(page->GetChildIDVector().back(), below->GetID())
        << "the double-clicked object comes to the front";

    fApp.DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(fDocument.GetCurrentPage()->GetChildIDVector(), order);
    EXPECT_TRUE(Capture(fApp) == before);
}

// The X links a step leaves are those its Redo reads back: a graph without a base column linked with
// graphs that have one stays linked, and a graph deleted leaves the links of every graph it was
// linked with, binned graphs too.
TEST_F(UndoRedo, RedoGivesBackTheXLinksTheStepLeft) {
    GDataSet* set = fWorld.GetDataSet(L"Run 1");
    ASSERT_NE(set, nullptr);
    const uint32_t time = set->GetChildAtIndex(0)->GetID();
    const uint32_t position = set->GetChildAtIndex(1)->GetID();
    const std::vector<std::pair<const char*, bool>> cases = {{"link a graph without base column", false},
                                                             {"delete a linked graph", true}};
    for (const auto& [name, deleteOne] : cases) {
        SCOPED_TRACE(name);
        GUIGraph2D* first = InsertGraph(time, position);
        GUIGraph2D* middle = InsertGraph(time, position);
        GUIGraph2D* last = InsertGraph(time, position);
        ASSERT_TRUE(first != nullptr && middle != nullptr && last != nullptr);
        GPage* page = fDocument.GetCurrentPage();
        if (deleteOne) {
            // The middle one a histogram, the last one the graph deleted.
            page->DeleteGUIObjects({middle->GetID()});
            middle = dynamic_cast<GUIGraph2D*>(CreateObjectOfType(kTypePageGraphHistogram, page));
            ASSERT_NE(middle, nullptr);
            page->InsertObject(middle);
            middle->Message(kMsgObjectSetUpNew, nullptr);
        } else {
            middle->ClearAxisColumnLists();
            middle->SetXColumn(0, true);
        }
        DeliverAllPendingMessages();
        const std::vector<uint32_t> ids = {first->GetID(), middle->GetID(), last->GetID()};
        fApp.ClearUndoAndRedo();
        if (deleteOne) {
            page->XLinkObjects(ids);
            DeliverAllPendingMessages();
            fApp.RecordComboUndo(L"Clear", false, false);
            page->DeleteGUIObjects({ids.back()});
        } else {
            page->XLinkObjects(ids);
        }
        DeliverAllPendingMessages();
        const SDocumentState after = Capture(fApp);
        fApp.DoAppUndo();
        DeliverAllPendingMessages();
        fApp.DoAppRedo();
        DeliverAllPendingMessages();
        EXPECT_EQ(FirstMarkupDifference(after.text, Capture(fApp).text), "");
        // The graphs that stay are linked with each other, and with nothing else.
        for (size_t i = 0; i < (deleteOne ? 2u : 3u); ++i) {
            auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(ids[i]));
            ASSERT_NE(graph, nullptr);
            std::vector<uint32_t> others(ids.begin(), ids.end() - (deleteOne ? 1 : 0));
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
            EXPECT_EQ(graph->GetXLinkIDs(), others) << i;
        }
        fApp.ClearUndoAndRedo();
        page = fDocument.GetCurrentPage();
        std::vector<uint32_t> graphs;
        for (GUIObject* object : page->GetUIObjectList())
            if (dynamic_cast<GUIGraph2D*>(object) != nullptr)
                graphs.push_back(object->GetID());
        page->DeleteGUIObjects(graphs);
        DeliverAllPendingMessages();
    }
}
