// Menu commands that act where a person sees it: the data browser's toggle and its showing for a
// document of data alone, Autoscale's enabling beside its tool-bar button, the text annotation and
// the page's prediction flag.
#include "DocumentOpenSaveTests.h"
#include "LiveReadoutSource.h"

#include "app/GApplicationBrain.h"
#include "app/GDataBrowser.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "data/GDataWorld.h"
#include "page/graph/GUIGraphCartesian.h"

#include <filesystem>

namespace {

constexpr const char* kGraphPage = "documents/shell/graph_page.ckdx";

class MenuActionTest : public DocumentFilesTest {
protected:
    GMenuDispatcher dispatcher;
    GDataBrowser& browser = *GetDataBrowser(&app.application);

    GPage* OpenDocument(const std::wstring& path) {
        EXPECT_TRUE(Open(path));
        DeliverAllPendingMessages();
        return doc.GetCurrentPage();
    }
    size_t Annotations() const {
        const GPage* page = doc.GetCurrentPage();
        return page != nullptr ? page->GetChildVectorOfType(kTypePageTextAnnotation).size() : 0;
    }
    void TearDown() override { browser.Hide(); }
};

TEST_F(MenuActionTest, DataBrowserTogglesAndShowsAtOpenForDataWithoutPageObjects) {
    // A document of data alone opens with the browser showing; one with a graph does not.
    AddData(5);
    doc.SetModified(true);
    ASSERT_TRUE(doc.GetCurrentPage()->GetChildList().empty());
    ASSERT_TRUE(SaveTo(PathOf("data_only.ckdx")));
    ASSERT_NE(OpenDocument(Wide(FixturePath(kGraphPage))), nullptr);
    EXPECT_FALSE(browser.OSIsWindowVisible());
    ASSERT_NE(OpenDocument(PathOf("data_only.ckdx")), nullptr);
    EXPECT_TRUE(browser.OSIsWindowVisible());

    // Closed with the toggle, it stays closed while documents open, until the toggle opens it.
    ASSERT_TRUE(IsMenuItemEnabled(L"DBrw"));
    EXPECT_TRUE(dispatcher.Dispatch(L"DBrw"));
    EXPECT_FALSE(browser.OSIsWindowVisible());
    ASSERT_NE(OpenDocument(PathOf("data_only.ckdx")), nullptr);
    EXPECT_FALSE(browser.OSIsWindowVisible());
    EXPECT_TRUE(dispatcher.Dispatch(L"DBrw"));
    EXPECT_TRUE(browser.OSIsWindowVisible());
    EXPECT_TRUE(dispatcher.Dispatch(L"DBrw"));
    EXPECT_FALSE(browser.OSIsWindowVisible());
}

TEST_F(MenuActionTest, AutoscaleFollowsItsToolBarButton) {
    EXPECT_FALSE(IsMenuItemEnabled(L"ASca")); // an empty page
    EXPECT_FALSE(IsMenuItemEnabled(L"AScg"));
    ASSERT_NE(OpenDocument(Wide(FixturePath(kGraphPage))), nullptr);
    EXPECT_TRUE(IsMenuItemEnabled(L"ASca"));
    EXPECT_TRUE(IsMenuItemEnabled(L"AScg"));
    EXPECT_TRUE(dispatcher.Dispatch(L"ASca"));
}

TEST_F(MenuActionTest, TextAnnotationIsAddedToTheGraphAndUndone) {
    ASSERT_NE(OpenDocument(Wide(FixturePath(kGraphPage))), nullptr);
    app.application.ClearUndoAndRedo();
    const size_t before = Annotations();
    ASSERT_TRUE(IsMenuItemEnabled(L"Anno"));
    EXPECT_TRUE(dispatcher.Dispatch(L"Anno"));
    DeliverAllPendingMessages();
    EXPECT_EQ(Annotations(), before + 1);
    EXPECT_EQ(app.application.GetUndoCount(), 1u);
    app.application.DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(Annotations(), before);
}

TEST_F(MenuActionTest, PredictionTogglesThePageFlag) {
    GPage* page = OpenDocument(Wide(FixturePath(kGraphPage)));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(IsMenuItemEnabled(L"Pred"));
    for (const bool expected : {true, false, true}) {
        EXPECT_TRUE(dispatcher.Dispatch(L"Pred"));
        bool predicting = !expected;
        page->Message(kMsgPageGetPredict, &predicting);
        EXPECT_EQ(predicting, expected);
    }
}

// Import > Data from Another Document asks for the file where the Open dialog last looked, and the
// other document's data sets join this one as one undo step; a cancelled chooser changes nothing.
TEST_F(MenuActionTest, DataFromAnotherDocumentIsImportedFromTheChosenFile) {
    AddData(6);
    doc.SetModified(true);
    const std::wstring other = PathOf("other.ckdx");
    ASSERT_TRUE(SaveTo(other));
    // Open a fresh document through the Open command's chooser: its folder is remembered.
    {
        StScriptFileChoosers chooser({Wide(FixturePath(kGraphPage))});
        ASSERT_TRUE(dispatcher.Dispatch(L"FOpN"));
        DeliverAllPendingMessages();
        ASSERT_EQ(chooser.Requests().size(), 1u);
    }
    app.application.ClearUndoAndRedo();
    const size_t before = app.world->GetChildIDVector().size();
    ASSERT_TRUE(IsMenuItemEnabled(L"ImQP"));
    {
        StScriptFileChoosers chooser({L""});
        EXPECT_TRUE(dispatcher.Dispatch(L"ImQP"));
        DeliverAllPendingMessages();
        EXPECT_EQ(chooser.Requests().size(), 1u);
        EXPECT_EQ(app.world->GetChildIDVector().size(), before);
    }
    StScriptFileChoosers chooser({other});
    EXPECT_TRUE(dispatcher.Dispatch(L"ImQP"));
    DeliverAllPendingMessages();
    ASSERT_EQ(chooser.Requests().size(), 1u);
    const std::wstring openFolder =
        Wide(std::filesystem::path(FixturePath(kGraphPage)).parent_path().string());
    EXPECT_EQ(chooser.Requests()[0].folder.rfind(openFolder, 0), 0u)
        << WideToUTF8String(chooser.Requests()[0].folder);
    EXPECT_EQ(app.world->GetChildIDVector().size(), before + 1);
    const GDataSet* imported = app.world->GetDataSetByID(app.world->GetChildIDVector().back());
    ASSERT_NE(imported, nullptr);
    const std::vector<uint32_t> columns = imported->GetColumnIDs(true);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(imported->GetColumn(columns[1])->GetNumRows(), 6u);
    EXPECT_EQ(app.application.GetUndoCount(), 1u);
}

// Experiment > Extend Collection makes the run half as long again, and a graph of the latest run's
// time whose axis ends at the old length ends at the new one; one whose axis ends elsewhere keeps it.
TEST_F(MenuActionTest, ExtendCollectionLengthensTheRunAndTheTimeAxisThatEndsAtIt) {
    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    GCollectionRecord& record = brain.GetCollectionRecord();
    record.SetMaxDuration(10.0);
    // Without a device to collect from there is no run to lengthen.
    EXPECT_FALSE(IsMenuItemEnabled(L"ExCo"));
    const uint32_t sourceID = brain.AddSource(std::make_unique<LiveReadoutSource>(nullptr))->GetID();
    SSensorRecord force;
    force.m_IDName = L"FRC";
    brain.AddSensor(std::make_unique<GKDXSensor>(force, sourceID, 1, SCalibrationRecord()));
    GDataSet* run = app.world->CreateDataSet(L"Run 1");
    ASSERT_NE(run, nullptr);
    run->m_bLatest = true;
    auto* time = new GColumn(run);
    time->SetName(L"Time", false);
    time->m_matchTag = L"Time";
    run->AddColumn(time, false);
    ASSERT_EQ(run->GetTimeColumnID(), time->GetID());
    GPage* page = doc.GetCurrentPage();
    ASSERT_NE(page, nullptr);
    struct SCase {
        double xMax;
        double expected;
    };
    const SCase cases[] = {{10.0, 15.0}, {10.5, 15.0}, {30.0, 30.0}};
    std::vector<GUIGraphCartesian*> graphs;
    for (const SCase& c : cases) {
        auto* graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXColumn(time->GetID(), false);
        graph->SetXAxisMax(c.xMax, true);
        graphs.push_back(graph);
    }
    ASSERT_TRUE(IsMenuItemEnabled(L"ExCo"));
    EXPECT_TRUE(dispatcher.Dispatch(L"ExCo"));
    DeliverAllPendingMessages();
    EXPECT_DOUBLE_EQ(record.m_maxDuration, 15.0);
    for (size_t i = 0; i < graphs.size(); ++i)
        EXPECT_DOUBLE_EQ(graphs[i]->GetXAxisLimits().second, cases[i].expected) << cases[i].xMax;
    EXPECT_DOUBLE_EQ(graphs[0]->GetXAxisLimits().first, 0.0);
}

} // namespace
