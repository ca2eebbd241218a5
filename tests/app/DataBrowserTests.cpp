// The data browser's commands and their enabling, with the platform's empty view.
#include "app/GDataBrowser.h"

#include "app/GApplicationBrain.h"
#include "core/GMessenger.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Sends one data browser its numbered messages and reads back which commands it enables, whether
// its window shows and what selection it holds. The browser is fetched from the test's own
// application, so fApp must be declared before fBrowser. The selection goes in through a free
// function that takes no browser, so TearDown clears it before the next test.
class DataBrowser : public ::testing::Test {
protected:
    GApplicationBrain fApp;
    GDataBrowser& fBrowser = *GetDataBrowser(&fApp);
    void SetUp() override { DeliverAllPendingMessages(); }
    void TearDown() override { SetDataBrowserSelectionForTesting({}); }
};

} // namespace

TEST_F(DataBrowser, EnablingFollowsTheSelection) {
    GDataWorld& world = *fApp.GetDataWorld();
    GDataSet* first = world.CreateDataSet(L"One");
    first->AddNewColumn(L"X", L"x", L"", false, true);
    GDataSet* second = world.CreateDataSet(L"Two");
    GColumn* column = second->AddNewColumn(L"Y", L"y", L"", false, true);
    struct {
        const char* name;
        std::vector<uint32_t> selection;
        // copy says whether the selection has something to copy. What the platform can do is added
        // in the checks below, so one table serves both kinds of platform.
        bool copy, remove;
    } const cases[] = {
        {"nothing", {}, false, false},
        {"a data set", {first->GetID()}, true, first->IsDeletable()},
        {"a column", {column->GetID()}, true, second->IsDeletable()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDataBrowserSelection selection;
        selection.m_objectIDs = c.selection;
        SetDataBrowserSelectionForTesting(selection);
        EXPECT_EQ(fBrowser.IsEnabledForMessage(13), c.copy && OSCopiesObjects());
        EXPECT_EQ(fBrowser.IsEnabledForMessage(14), c.copy && OSCopiesObjects());
        EXPECT_EQ(fBrowser.IsEnabledForMessage(21), c.remove);
        // 24 stays enabled even with nothing selected, and 99 is refused whatever the selection.
        EXPECT_TRUE(fBrowser.IsEnabledForMessage(24));
        EXPECT_FALSE(fBrowser.IsEnabledForMessage(99));
    }
}

// Where the platform copies no data objects, a cut would only delete: it is not offered, and sent
// anyway it deletes nothing.
TEST_F(DataBrowser, ACutThatWouldCopyNothingIsNotOfferedAndDeletesNothing) {
    ASSERT_FALSE(OSCopiesObjects()) << "this platform copies data objects: the cut is a copy and a delete";
    GDataSet* set = fApp.GetDataWorld()->CreateDataSet(L"One");
    GColumn* column = set->AddNewColumn(L"X", L"x", L"", false, true);
    const uint32_t id = column->GetID();
    SDataBrowserSelection selection;
    selection.m_objectIDs = {id};
    SetDataBrowserSelectionForTesting(selection);
    EXPECT_FALSE(fBrowser.IsEnabledForMessage(GDataBrowser::kMsgCut));
    EXPECT_FALSE(fBrowser.IsEnabledForMessage(GDataBrowser::kMsgCopy));
    EXPECT_TRUE(fBrowser.IsEnabledForMessage(GDataBrowser::kMsgDelete));
    // Sent straight to the browser, past the enabling just checked, so the handler itself has to
    // refuse.
    fBrowser.Message(GDataBrowser::kMsgCut, nullptr);
    // A deletion that was merely queued would run here, before the column is looked up by its ID.
    DeliverAllPendingMessages();
    EXPECT_NE(GetObjectByID(id), nullptr) << "the column stays";
}

TEST_F(DataBrowser, ToggleShowsAndHidesAndSelectionRecordsNeedData) {
    EXPECT_FALSE(fBrowser.OSIsWindowVisible());
    fBrowser.Message(172, nullptr);
    EXPECT_TRUE(fBrowser.OSIsWindowVisible());
    fBrowser.Message(172, nullptr);
    EXPECT_FALSE(fBrowser.OSIsWindowVisible());

    SDataBrowserSelection selection;
    // No data set 7 is made here: the record has to come back as it was set.
    selection.m_dataSetIDs = {7};
    selection.m_value1 = 3;
    SetDataBrowserSelectionForTesting(selection);
    SDataBrowserSelection filled;
    EXPECT_EQ(fBrowser.Message(117, &filled), 0);
    EXPECT_EQ(filled.m_dataSetIDs, selection.m_dataSetIDs);
    EXPECT_EQ(filled.m_value1, 3);

    // Without a record to fill, each message still returns 0, and the three together raise three
    // assertions.
    StRecordAssertions assertions;
    for (int32_t id : {117, 118, 119})
        EXPECT_EQ(fBrowser.Message(id, nullptr), 0);
    EXPECT_EQ(assertions.Count(), 3u);
    EXPECT_TRUE(fBrowser.OSIsWindowVisible()); // 119 still shows the window
}

TEST_F(DataBrowser, IsAUtilityWindow) {
    struct SStep {
        int32_t message;
        bool visible;
    };
    // The steps share one window and depend on their order: each pair starts hidden, so showing it
    // is a real change, and the second 166 hides what the first one showed.
    for (const SStep& step : {SStep{166, true}, SStep{166, false}, SStep{575, true}, SStep{576, false},
                              SStep{164, true}, SStep{165, false}}) {
        fBrowser.Message(step.message, nullptr);
        EXPECT_EQ(fBrowser.OSIsWindowVisible(), step.visible) << step.message;
    }
    fBrowser.Message(167, nullptr);
    EXPECT_TRUE(fBrowser.IsMinimized());
    fBrowser.SetWindowPosition(GIntRect(20, 30, 220, 330));
    EXPECT_EQ(fBrowser.GetWindowPosition().right, 220);
    EXPECT_EQ(fBrowser.GetWindowPosition().bottom, 330);
}

TEST_F(DataBrowser, DropsTakeOnlyColumnsOntoADataSet) {
    GDataWorld& world = *fApp.GetDataWorld();
    GDataSet* target = world.CreateDataSet(L"Target");
    GDataSet* other = world.CreateDataSet(L"Other");
    GColumn* column = other->AddNewColumn(L"Z", L"z", L"", false, true);
    // A data set's ID alone is refused, and so is a column as the target. In the mixed list one
    // column is enough for the drop to be taken.
    EXPECT_FALSE(fBrowser.DropColumnsOnDataSet({other->GetID()}, target->GetID()));
    EXPECT_FALSE(fBrowser.DropColumnsOnDataSet({column->GetID()}, column->GetID()));
    EXPECT_TRUE(fBrowser.DropColumnsOnDataSet({column->GetID(), other->GetID()}, target->GetID()));
}
