// Copying page objects as text, picture and markup, and pasting the markup back as new objects
// with their data.
#include "GraphTestSupport.h"
#include "PageTestSupport.h"

#include "data/GFunctionModel.h"
#include "data/GSourceServer.h"
#include "page/GUIHelperDataCurveFit.h"
#include "page/GUIRect.h"
#include "page/GUITable.h"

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

TEST(PageClipboardTest, ACurveFitBoxCopiedWithItsGraphBringsItsModel) {
    ClipboardWorld w;
    auto* box = new GUIHelperDataCurveFit(w.Page());
    w.Page()->InsertObject(box);
    w.graph->AddHelperDataObjectWithOffset(box, w.y->GetID());
    GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    model->SetModelType(1, 1, L"t"); // a line
    model->SetCoefficients({2.0, 0.5});
    box->mFunctionModelID = model->GetID();
    w.Page()->CopyObjectsToClipboard({w.graph, box});
    const std::wstring& markup = GetPageObjectsMarkupOnClipboard();
    const size_t models = markup.find(L"End of GUIObjects");
    ASSERT_NE(models, std::wstring::npos);
    EXPECT_NE(markup.find(L"<FunctionModel", models), std::wstring::npos);

    // The model comes back as a second model of the hidden set.
    w.Page()->PasteFromClipboard();
    EXPECT_EQ(GetCurveFitDataSet(true)->GetChildCount(), 2u);
}

TEST(PageClipboardTest, AModelBlockChangesNothingElseOfTheHiddenSetAndAnEmptyOneLeavesNoSet) {
    ClipboardWorld w;
    const std::wstring head = L"<FileIDString>document-A</FileIDString><Stop>End of GUIObjects</Stop>";
    // Only models are read from the block: a data-set name there does not rename the hidden set.
    EXPECT_TRUE(w.Page()->AcceptClipData(kClipKindPageObjects,
                                         head + L"<DataSetName>Run 9</DataSetName><Stop>End</Stop>"));
    EXPECT_EQ(GetCurveFitDataSet(false), nullptr);
    GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    EXPECT_TRUE(w.Page()->AcceptClipData(kClipKindPageObjects,
                                         head + L"<DataSetName>Run 9</DataSetName><Stop>End</Stop>"));
    ASSERT_NE(GetCurveFitDataSet(false), nullptr);
    EXPECT_EQ(GetCurveFitDataSet(false)->GetChildCount(), 1u);
    EXPECT_EQ(w.world.Data()->GetDataSet(L"Run 9"), nullptr);
}

TEST(PageClipboardTest, DroppedDataBecomesATableAtTheDropPointInsideThePage) {
    struct SCase {
        const char* name;
        int32_t kind;
        int which;       // 0 the data set, 1 its Y column, 2 an ID of nothing
        GIntPoint point; // view pixels, 100 to the page unit
        bool taken;
        size_t columns;
        GRealPoint topLeft; // when taken; else nothing changes
    };
    const SCase cases[] = {
        {"a data set: all its columns", 2, 0, GIntPoint(300, 150), true, 2, GRealPoint(3.0, 1.5)},
        {"a column near the corner: pushed inside", 2, 1, GIntPoint(790, 590), true, 1, GRealPoint()},
        {"markup is no drop", 7, 0, GIntPoint(300, 150), false, 0, GRealPoint()},
        {"nothing that is data", 2, 2, GIntPoint(300, 150), false, 0, GRealPoint()},
    };
    for (const SCase& k : cases) {
        SCOPED_TRACE(k.name);
        ClipboardWorld w;
        w.Page()->GetDrawingContext().SetTransformation(GRect(0, 0, 8, 6), GRect(0, 0, 800, 600));
        w.graph->SetSelected(true);
        const std::vector<uint32_t> ids{k.which == 0   ? w.x->GetParent()->GetID()
                                        : k.which == 1 ? w.y->GetID()
                                                       : 999999u};
        EXPECT_EQ(w.Page()->AcceptDragData(k.kind, &ids, k.point), k.taken);
        const std::vector<GUIObject*> objects = w.Objects();
        if (!k.taken) {
            EXPECT_EQ(objects.size(), 1u);
            EXPECT_TRUE(w.graph->IsSelected());
            EXPECT_TRUE(w.host.fUndoSteps.empty());
            continue;
        }
        ASSERT_EQ(objects.size(), 2u);
        auto* table = dynamic_cast<GUITable*>(objects.back()); // on top
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(w.Page()->GetSelectedObjectIDs(), std::vector<uint32_t>{table->GetID()});
        EXPECT_EQ(table->GetVisibleColumnIDs().size(), k.columns);
        EXPECT_TRUE(table->IsColumnShown(w.y->GetID()));
        ASSERT_EQ(w.host.fUndoSteps.size(), 1u);
        EXPECT_EQ(w.host.fUndoSteps[0].first, L"IDSX_DRAGANDDROP");
        const GRect b = table->GetXBounds();
        EXPECT_GT(b.GetWidth(), 0.0);
        if (k.which == 0) {
            EXPECT_NEAR(b.left, k.topLeft.x, 1e-9);
            // A table taller than the room below the drop point is moved up inside the page.
            EXPECT_NEAR(b.top, std::min(k.topLeft.y, 6.0 - b.GetHeight()), 1e-9);
        } else {
            EXPECT_NEAR(b.right, 8.0, 1e-9);
            EXPECT_NEAR(b.bottom, 6.0, 1e-9);
        }
    }
}
