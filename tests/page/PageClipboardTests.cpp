// Copying page objects as text, picture and markup, and pasting the markup back as new objects
// with their data.
#include "GraphTestSupport.h"
#include "PageTestSupport.h"

#include "data/GSourceServer.h"
#include "page/GUIRect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A page host whose document's file ID the test chooses.
class FileIDHost : public TestPageHost {
public:
    std::wstring GetDocumentFileID() override { return fFileID; }
    std::wstring fFileID = L"document-A";
};

struct ClipboardWorld {
    ClipboardWorld() {
        auto* server = new GSourceServer(&world.Page().App());
        world.Page().App().InsertObject(server);
        host.fPage = world.Page().Page();
        previous = SetPageHost(&host);
        ClearPageClipboard();
        GDataSet* set = world.AddDataSet(L"Run 1");
        x = world.AddColumn(set, L"X", L"s", Ramp(5));
        y = world.AddColumn(set, L"Y", L"m", Ramp(5, 1.0, 2.0));
        graph = world.AddGraph(GRect(1.0, 1.0, 5.0, 4.0));
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
    }
    ~ClipboardWorld() {
        ClearPageClipboard();
        SetPageHost(previous);
    }
    GPage* Page() { return world.Page().Page(); }
    std::vector<GUIObject*> Objects() { return Page()->GetUIObjectList(); }

    GraphWorld world;
    FileIDHost host;
    GPageHost* previous = nullptr;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

} // namespace

TEST(PageClipboardTest, AGraphCopiesAsMarkupAndPictureARectangleAlone) {
    ClipboardWorld w;
    w.Page()->CopyObjectsToClipboard({w.graph});
    ASSERT_TRUE(PageObjectsAvailableInClipboard());
    const std::wstring& markup = GetPageObjectsMarkupOnClipboard();
    EXPECT_EQ(markup.rfind(L"<CurrentPageBounds>0 0 8 6</CurrentPageBounds>", 0), 0u);
    EXPECT_NE(markup.find(L"<FileIDString>document-A</FileIDString>"), std::wstring::npos);
    EXPECT_NE(markup.find(L"End of GUIObjects"), std::wstring::npos);
    EXPECT_EQ(GetPageObjectPictureOnClipboard(), w.graph->GetID());
    EXPECT_TRUE(w.Page()->IsEnabledForMessage(kMsgPagePaste));

    // A subordinate copied without its owner leaves no markup and no picture.
    auto* note = new GUIRect(w.Page());
    w.graph->AddSubordinateObject(note);
    w.Page()->CopyObjectsToClipboard({note});
    EXPECT_FALSE(PageObjectsAvailableInClipboard());
    EXPECT_EQ(GetPageObjectPictureOnClipboard(), 0u);
}

TEST(PageClipboardTest, PastesInTheSameDocumentStepAsideWithNewIDsAndNoNewData) {
    ClipboardWorld w;
    w.Page()->CopyObjectsToClipboard({w.graph});
    const size_t dataSets = w.world.Data()->GetChildCount();
    w.Page()->Message(kMsgPagePaste, nullptr);
    w.Page()->Message(kMsgPagePaste, nullptr);
    const std::vector<GUIObject*> objects = w.Objects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_FALSE(objects[0]->IsSelected());
    EXPECT_FALSE(objects[1]->IsSelected());
    EXPECT_TRUE(objects[2]->IsSelected()); // only the last paste's object
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_NE(objects[i]->GetID(), w.graph->GetID());
        EXPECT_NEAR(objects[i]->GetXBounds().left, 1.0 + 0.25 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(objects[i]->GetXBounds().top, 1.0 + 0.25 * static_cast<double>(i), 1e-9);
        EXPECT_FALSE(objects[i]->IsTagged());
        auto* copy = dynamic_cast<GUIGraph2D*>(objects[i]);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetYDataColumnIDs(false), std::vector<uint32_t>{w.y->GetID()}); // the same column
    }
    EXPECT_FALSE(w.graph->IsTagged());
    EXPECT_EQ(w.world.Data()->GetChildCount(), dataSets);
    ASSERT_EQ(w.world.Page().Host().fUndoSteps.size(), 0u); // the test host of the world is not installed
}

TEST(PageClipboardTest, APasteFromAnotherDocumentBringsItsColumns) {
    // A rectangle that names the columns it shows when asked for the data of a copy.
    class ShowingRect : public GUIRect {
    public:
        using GUIRect::GUIRect;
        int32_t Message(int32_t messageID, void* data) override {
            if (messageID == kMsgObjectCollectOwnData && data != nullptr) {
                auto* request = static_cast<SDataIDRequest*>(data);
                if (!request->ownData)
                    request->ids.insert(request->ids.end(), fShown.begin(), fShown.end());
                return 0;
            }
            return GUIRect::Message(messageID, data);
        }
        std::vector<uint32_t> fShown;
    };
    ClipboardWorld w;
    auto* shower = w.world.Page().Add<ShowingRect>(GRect(1, 1, 2, 2));
    shower->fShown = {w.x->GetID(), w.y->GetID()};
    w.Page()->CopyObjectsToClipboard({shower});
    w.host.fFileID = L"document-B";
    const size_t columns = w.world.Data()->GetColumnIDs().size();
    EXPECT_TRUE(w.Page()->AcceptClipData(kClipKindPageObjects, GetPageObjectsMarkupOnClipboard()));
    EXPECT_GT(w.world.Data()->GetColumnIDs().size(), columns);
    ASSERT_EQ(w.host.fUndoSteps.size(), 1u);
    EXPECT_EQ(w.host.fUndoSteps[0].first, L"IDSX_ACCEPTCLIPDATA");
}

TEST(PageClipboardTest, PageRectanglesOfTheMarkupScaleOrLeaveThePastedObjects) {
    struct SCase {
        const wchar_t* header;
        GRect expected;
    };
    const std::wstring rect = L"<PageRectangle><Bounds>1 1 3 2</Bounds></PageRectangle>";
    const SCase cases[] = {
        {L"<CurrentPageBounds>0 0 4 3</CurrentPageBounds>", GRect(2, 2, 6, 4)}, // a page half as large
        {L"<CurrentPageBounds>0 0 0 0</CurrentPageBounds>", GRect(1, 1, 3, 2)},
        {L"<CurrentPageBounds>5 5 5 9</CurrentPageBounds>", GRect(1, 1, 3, 2)},
        {L"<CurrentPageBounds>nan 0 4 3</CurrentPageBounds>", GRect(1, 1, 3, 2)},
        {L"", GRect(1, 1, 3, 2)},
    };
    for (const SCase& k : cases) {
        ClipboardWorld w;
        const std::wstring markup = std::wstring(k.header) + L"<FileIDString>document-A</FileIDString>" +
                                    rect + L"<Stop>End of GUIObjects</Stop>";
        EXPECT_TRUE(w.Page()->AcceptClipData(kClipKindPageObjects, markup));
        const std::vector<GUIObject*> objects = w.Objects();
        ASSERT_EQ(objects.size(), 2u);
        const GRect b = objects[1]->GetXBounds();
        const std::string what(k.header, k.header + wcslen(k.header));
        EXPECT_NEAR(b.left, k.expected.left, 1e-9) << what;
        EXPECT_NEAR(b.top, k.expected.top, 1e-9) << what;
        EXPECT_NEAR(b.right, k.expected.right, 1e-9) << what;
        EXPECT_NEAR(b.bottom, k.expected.bottom, 1e-9) << what;
    }
}

TEST(PageClipboardTest, OtherKindsAndEmptyMarkupChangeNothing) {
    ClipboardWorld w;
    EXPECT_FALSE(w.Page()->AcceptClipData(kClipKindObjectIDs, L"<Stop>x</Stop>"));
    EXPECT_FALSE(w.Page()->AcceptClipData(kClipKindPageObjects, L""));
    EXPECT_TRUE(w.host.fUndoSteps.empty());
    // Markup without objects still records its step and selects nothing.
    EXPECT_TRUE(w.Page()->AcceptClipData(kClipKindPageObjects, L"<NoSuchThing>1</NoSuchThing>"));
    EXPECT_EQ(w.Objects().size(), 1u);
    EXPECT_TRUE(w.Page()->GetSelectedObjectIDs().empty());
    EXPECT_FALSE(w.graph->IsTagged());
}
