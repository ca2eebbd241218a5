// Page-object markup pasted into a whole document: a copied curve-fit box comes back with a model of
// its own, named by its new ID, and a pasted graph hears of its columns' deletion.
#include "DocumentTestSupport.h"

#include "TestSupport.h"
#include "app/GApplicationBrain.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "page/GPage.h"
#include "page/GPageMessages.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/table/GUITable.h"
#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

TEST(PagePasteDocumentTest, APastedCurveFitBoxFitsIntoAModelOfItsOwn) {
    STestApplication app;
    GPage* page = GetCurrentPage(true);
    ASSERT_NE(page, nullptr);
    GDataSet* set = app.world->CreateDataSet(L"Run 1");
    GColumn* x = set->AddNewColumn(L"Time", L"t", L"s", false, true);
    GColumn* y = set->AddNewColumn(L"Position", L"x", L"m", false, true);
    for (int i = 0; i < 5; ++i) {
        x->AppendValue(i);
        y->AppendValue(2.0 * i + 0.5);
    }
    auto* graph = new GUIGraphCartesian(page);
    page->InsertObject(graph);
    graph->SetXBounds(GRect(1.0, 1.0, 6.0, 5.0));
    graph->SetXColumn(x->GetID(), true);
    graph->AddYColumn(y->GetID(), 0);
    auto* box = new GUIHelperDataCurveFit(page);
    page->InsertObject(box);
    graph->AddHelperDataObjectWithOffset(box, y->GetID());
    GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    model->SetModelType(1, 1, L"t"); // a line
    model->SetCoefficients({2.0, 0.5});
    box->mFunctionModelID = model->GetID();

    page->CopyObjectsToClipboard({graph, box});
    page->PasteFromClipboard();
    GUIHelperDataCurveFit* pasted = nullptr;
    for (GUIObject* object : page->GetUIObjectList())
        if (object != box && object->IsSelected())
            if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(object))
                pasted = fit;
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->GetModel(), nullptr);
    EXPECT_NE(pasted->GetModel(), model);
    EXPECT_EQ(pasted->GetModel()->GetCoefficients(), model->GetCoefficients());
    EXPECT_EQ(box->GetModel(), model);
    ClearPageClipboard();
}

// A table copied into a new document arrives with its columns and their data, and the saved file
// holds the data sets the data world holds.
TEST(PagePasteDocumentTest, ATableCopiedIntoANewDocumentShowsItsColumns) {
    STestApplication app;
    StScriptMessageBoxes boxes;
    const GFileRef fixture(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/table/table.ckdx"));
    std::wstring name;
    ASSERT_TRUE(app.document->OpenFile(&fixture, false, name, false));
    GPage* page = GetCurrentPage(true);
    ASSERT_NE(page, nullptr);
    std::vector<GUIObject*> objects = page->GetUIObjectList();
    ASSERT_FALSE(objects.empty());
    page->CopyObjectsToClipboard(objects);
    app.application.OnFileNew();
    GPage* fresh = GetCurrentPage(true);
    ASSERT_NE(fresh, nullptr);
    fresh->PasteFromClipboard();
    GUITable* table = nullptr;
    for (GUIObject* object : fresh->GetUIObjectList())
        if (auto* found = dynamic_cast<GUITable*>(object))
            table = found;
    ASSERT_NE(table, nullptr);
    // The columns it shows came along with their data, in data sets of their own.
    const std::vector<uint32_t> shown = table->GetVisibleColumnIDs();
    ASSERT_EQ(shown.size(), 3u);
    for (uint32_t id : shown) {
        const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(id));
        ASSERT_NE(column, nullptr);
        EXPECT_GT(column->GetNumRows(), 0u);
    }
    // What the data world holds is what the saved document holds.
    const std::vector<uint32_t> sets = app.world->GetChildIDsOfType(kTypeDataSet);
    const std::wstring saved = WriteDocumentText(*app.document);
    size_t written = 0;
    for (size_t at = saved.find(L"<DataSet>"); at != std::wstring::npos;
         at = saved.find(L"<DataSet>", at + 1))
        ++written;
    EXPECT_EQ(written, sets.size());
    EXPECT_NE(std::find(sets.begin(), sets.end(), GetObjectByID(shown[0])->GetParent()->GetID()), sets.end());
    ClearPageClipboard();
}

// Page objects copied from a document whose latest run they show bring that run along as data copied
// in: into a new document or into one with a latest run of its own, the next collection fills only
// the document's own latest run, never a pasted one.
// The columns the world holds and their rows.
size_t RowsHeld(const GDataWorld& world) {
    size_t rows = 0;
    for (uint32_t id : world.GetAllDescendantIDs())
        if (auto* column = dynamic_cast<const GColumn*>(GetObjectByID(id)))
            rows += 1 + column->GetNumRows();
    return rows;
}

TEST(PagePasteDocumentTest, APastedRunIsNeverTheLatestRunTheNextCollectionReplaces) {
    for (const bool collected : {false, true}) {
        SCOPED_TRACE(collected ? "a new document that collected a run" : "a new document");
        STestApplication app;
        StScriptMessageBoxes boxes;
        const std::string folder = SourceDir() + "/tests/fixtures/documents/";
        const GFileRef source(UTF8ToWideString(folder + "sensors/temperature_and_trigger.ckdx"));
        std::wstring name;
        ASSERT_TRUE(app.document->OpenFile(&source, false, name, false));
        auto* run = dynamic_cast<GDataSet*>(GetObjectByID(app.world->GetLatestDataSetID()));
        ASSERT_NE(run, nullptr);
        GPage* page = GetCurrentPage(true);
        ASSERT_NE(page, nullptr);
        auto* table = new GUITable(page);
        page->InsertObject(table);
        table->SetXBounds(GRect(1.0, 1.0, 6.0, 5.0));
        table->SetColumnList(run->GetColumnIDs(false), true);
        page->CopyObjectsToClipboard({table});

        app.document->SetModified(false); // no question whether to save it
        app.application.OnFileNew();
        if (collected) {
            GDataSet* own = app.world->CreateDataSet(L"Latest");
            own->m_bLatest = true;
            own->CreateColumn(L"Time")->AppendValue(0.0);
        }
        const uint32_t ownLatest = app.world->GetLatestDataSetID();
        const size_t rowsBefore = RowsHeld(*app.world);
        GetCurrentPage(true)->PasteFromClipboard();
        const std::vector<uint32_t> sets = app.world->GetChildIDsOfType(kTypeDataSet);
        ASSERT_GT(RowsHeld(*app.world), rowsBefore) << "the runs shown came along";
        size_t latest = 0;
        for (uint32_t id : sets)
            if (auto* set = dynamic_cast<GDataSet*>(GetObjectByID(id)); set != nullptr && set->m_bLatest)
                ++latest;
        EXPECT_EQ(latest, ownLatest == 0 ? 0u : 1u);
        EXPECT_EQ(app.world->GetLatestDataSetID(), ownLatest);
        ClearPageClipboard();
    }
}

// A graph that shows no traces names only its X column. Pasted back, after a copy or after a cut
// that gives it its old ID again, it lets go of that column when the column is deleted, and Undo and
// Redo of the deletion give it back as the deletion left it.
TEST(PagePasteDocumentTest, APastedGraphWithoutTracesLetsGoOfItsDeletedXColumn) {
    for (const int32_t command : {kMsgPageCopy, kMsgPageCut}) {
        SCOPED_TRACE(command == kMsgPageCut ? "cut" : "copy");
        STestApplication app;
        StScriptMessageBoxes boxes;
        GPage* page = GetCurrentPage(true);
        ASSERT_NE(page, nullptr);
        GDataSet* set = app.world->CreateDataSet(L"Run 1");
        GColumn* time = set->AddNewColumn(L"Time", L"t", L"s", false, true);
        set->AddNewColumn(L"Position", L"x", L"m", false, true);
        const uint32_t timeID = time->GetID();
        auto* graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(1.0, 1.0, 6.0, 5.0));
        graph->SetXColumn(timeID, true);
        page->SelectAll(false);
        graph->SetSelected(true);
        page->Message(command, nullptr);
        page->PasteFromClipboard();
        DeliverAllPendingMessages();
        std::vector<uint32_t> graphs;
        for (GUIObject* object : page->GetUIObjectList())
            if (dynamic_cast<GUIGraph2D*>(object) != nullptr)
                graphs.push_back(object->GetID());
        ASSERT_EQ(graphs.size(), command == kMsgPageCut ? 1u : 2u);

        const std::vector<uint32_t> doomed{timeID};
        app.world->DeleteDataObjects(&doomed, false);
        DeliverAllPendingMessages();
        const auto markup = [](uint32_t id) {
            std::wostringstream out;
            if (auto* shown = dynamic_cast<GUIGraph2D*>(GetObjectByID(id)))
                shown->WriteToXKDXStream(out);
            return out.str();
        };
        std::vector<std::wstring> left;
        for (uint32_t id : graphs) {
            auto* shown = dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->GetXColumnID(), 0u) << "graph " << id;
            left.push_back(markup(id));
        }
        app.application.DoAppUndo();
        DeliverAllPendingMessages();
        app.application.DoAppRedo();
        DeliverAllPendingMessages();
        for (size_t i = 0; i < graphs.size(); ++i)
            EXPECT_EQ(markup(graphs[i]), left[i]) << "graph " << graphs[i];
        ClearPageClipboard();
    }
}
