// Preview graphs: copies of a document's graph held outside every page.
#include "graph/GraphTestSupport.h"

#include "page/GTemporaryObjects.h"

#include <gtest/gtest.h>

namespace {

// Builds a graph of three Y columns over one X column and checks what CreatePreviewGraph makes of
// it. The preview is parented to the GTemporaryObjects holder inserted into the app, so the
// holder's child count tells whether one exists. One test follows a preview from creation to
// destruction and watches that page and source graph keep their contents; the other asks for
// previews of ids that name no graph.
struct PreviewWorld {
    PreviewWorld() {
        holder = new GTemporaryObjects(&world.Page().App());
        world.Page().App().InsertObject(holder);
        GDataSet* set = world.AddDataSet(L"Run 1");
        x = world.AddColumn(set, L"Time", L"s", {0, 1, 2});
        for (GColumn*& y : ys)
            y = world.AddColumn(set, L"Y", L"m", {1, 2, 3});
        graph = world.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        for (GColumn* y : ys)
            graph->AddYColumn(y->GetID(), 0);
    }
    GraphWorld world;
    GTemporaryObjects* holder = nullptr;
    GColumn* x = nullptr;
    GColumn* ys[3] = {nullptr, nullptr, nullptr};
    GUIGraphCartesian* graph = nullptr;
};

TEST(PreviewGraphTest, APreviewOfOneColumnPlotsOnlyItOutsideThePage) {
    for (bool rightAxis : {false, true}) {
        SCOPED_TRACE(rightAxis);
        PreviewWorld w;
        GPage* page = w.world.Page().Page();
        // Turned on first, so that creating the preview can be seen to turn it off.
        page->Message(kMsgPagePredictOn, nullptr);
        const uint32_t y = w.ys[1]->GetID();
        GUIGraph2D* preview =
            CreatePreviewGraph(w.graph->GetID(), y, rightAxis, GRect(0.0, 0.0, 4.0, 3.0), nullptr, nullptr);
        ASSERT_NE(preview, nullptr);
        EXPECT_FALSE(page->GetPredictMode());
        EXPECT_EQ(preview->GetParent(), w.holder);
        EXPECT_TRUE(preview->IsPreviewGraph());
        EXPECT_EQ(preview->GetYDataColumnIDs(false), std::vector<uint32_t>{y});
        EXPECT_EQ(preview->GetXColumnForY(y), w.x->GetID());
        // A column on the right axis is still listed among the Y columns; this second list just
        // marks its side.
        EXPECT_EQ(preview->GetRightYAxisColumnIDs(),
                  rightAxis ? std::vector<uint32_t>{y} : std::vector<uint32_t>{});
        EXPECT_TRUE(preview->mTitle.empty());
        EXPECT_FALSE(preview->mShowPoints || preview->mShowLegend || preview->mShowTangent);
        EXPECT_EQ(preview->GetXBounds().right, 4.0);
        // The source keeps its columns; the page and its selection never meet the preview.
        EXPECT_EQ(w.graph->GetYDataColumnIDs(false).size(), 3u);
        page->SelectAll(true);
        EXPECT_FALSE(preview->IsSelected());
        EXPECT_EQ(page->GetUIObjectList().size(), 1u);

        // The log is cleared, so the one purge message counted below comes from destroying the
        // preview.
        w.world.Page().App().fMessages.clear();
        DestroyPreviewGraph();
        EXPECT_EQ(w.holder->GetChildCount(), 0u);
        EXPECT_EQ(w.world.Page().App().Count(kMsgPurgeListeners), 1);
    }
}

TEST(PreviewGraphTest, NoPreviewOfAnObjectThatIsNoGraph) {
    PreviewWorld w;
    auto* other = w.world.Page().Add<PlainObject>(GRect(0.0, 0.0, 1.0, 1.0));
    // An existing object of another kind, zero, and an id that nothing here was given.
    for (uint32_t id : {other->GetID(), 0u, 123456u})
        EXPECT_EQ(CreatePreviewGraph(id, 0, false, GRect(0.0, 0.0, 1.0, 1.0), nullptr, nullptr), nullptr)
            << id;
    EXPECT_EQ(w.holder->GetChildCount(), 0u);
}

} // namespace
