// Copying page objects as text, picture and markup, and pasting the markup back as new objects
// with their data.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "graph/GraphTestSupport.h"

#include "core/GMemoryBudget.h"
#include "core/GTextUtils.h"
#include "data/GFunctionModel.h"
#include "data/GSourceServer.h"
#include "page/OSPageObjectsClipboard.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/shapes/GUIRect.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// A page host whose document's file ID the test chooses.
class FileIDHost : public TestPageHost {
public:
    std::wstring GetDocumentFileID() override { return fFileID; }
    // The ID is read through GetDocumentFileID, so a test that changes this field between copy and
    // paste makes one world play two documents: the markup keeps the ID it was written with, while
    // the page now answers with the new one.
    std::wstring fFileID = L"document-A";
};

// One page with one graph at (1, 1)-(5, 4) that plots Y against X from the data set Run 1, five
// rows each. The page host and the page clipboard are reached through free functions rather than
// through the page, so the constructor sets both up and the destructor undoes both; otherwise one
// test would leak into the next.
struct ClipboardWorld {
    ClipboardWorld() {
        auto* server = new GSourceServer(&world.Page().App());
        world.Page().App().InsertObject(server);
        host.fPage = world.Page().Page();
        // SetPageHost hands back the host it replaces. It must be kept, because the destructor
        // reinstalls it.
        previous = SetPageHost(&host);
        // Markup left by an earlier copy would otherwise make the availability checks and pastes
        // of this test succeed by accident.
        ClearPageClipboard();
        GDataSet* set = world.AddDataSet(L"Run 1");
        x = world.AddColumn(set, L"X", L"s", Ramp(5));
        y = world.AddColumn(set, L"Y", L"m", Ramp(5, 1.0, 2.0));
        graph = world.AddGraph(GRect(1.0, 1.0, 5.0, 4.0));
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
    }
    // The body runs before the members are destroyed, so the previous host is back in place while
    // host is still alive and no pointer to a dead host stays installed.
    ~ClipboardWorld() {
        ClearPageClipboard();
        SetPageHost(previous);
    }
    GPage* Page() { return world.Page().Page(); }
    // The list is returned by value, so it is a snapshot: call it again after a paste. The tests
    // rely on its order, with the world's graph at index 0 and pasted objects at the back.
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
    // Calling rfind with position 0 can match at the very start only, so this checks that the
    // markup begins with the page bounds. The paste needs them to scale objects to a page of
    // another size.
    EXPECT_EQ(markup.rfind(L"<CurrentPageBounds>0 0 8 6</CurrentPageBounds>", 0), 0u);
    EXPECT_NE(markup.find(L"<FileIDString>document-A</FileIDString>"), std::wstring::npos);
    EXPECT_NE(markup.find(L"End of GUIObjects"), std::wstring::npos);
    // The picture on the clipboard is identified by the ID of the object it shows; 0, as checked
    // further down, stands for no picture.
    EXPECT_EQ(GetPageObjectPictureOnClipboard(), w.graph->GetID());
    EXPECT_TRUE(w.Page()->IsEnabledForMessage(kMsgPagePaste));

    // A subordinate copied without its owner leaves no markup and no picture.
    auto* note = new GUIRect(w.Page());
    // The rectangle becomes a subordinate of the graph, and the next copy names it without that
    // graph. The clipboard still holds the graph from the first copy, so the checks also prove
    // that a copy yielding nothing clears what was there.
    w.graph->AddSubordinateObject(note);
    w.Page()->CopyObjectsToClipboard({note});
    EXPECT_FALSE(PageObjectsAvailableInClipboard());
    EXPECT_EQ(GetPageObjectPictureOnClipboard(), 0u);
}

TEST(PageClipboardTest, PastesInTheSameDocumentStepAsideWithNewIDsAndNoNewData) {
    ClipboardWorld w;
    w.Page()->CopyObjectsToClipboard({w.graph});
    // Counted after the copy and before the pastes, so the comparison at the end covers just what
    // pasting adds.
    const size_t dataSets = w.world.Data()->GetChildCount();
    w.Page()->Message(kMsgPagePaste, nullptr);
    // The second paste uses the same markup as the first, yet must land one step further on, so
    // the offset has to grow with the number of pastes.
    w.Page()->Message(kMsgPagePaste, nullptr);
    const std::vector<GUIObject*> objects = w.Objects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_FALSE(objects[0]->IsSelected());
    EXPECT_FALSE(objects[1]->IsSelected());
    EXPECT_TRUE(objects[2]->IsSelected()); // only the last paste's object
    // Index 0 is the original graph, so i is also the number of the paste. The original stands at
    // 1.0, which puts the first copy at 1.0 + 0.25 * 1 = 1.25 and the second at 1.50, both across
    // and down.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_NE(objects[i]->GetID(), w.graph->GetID());
        EXPECT_NEAR(objects[i]->GetXBounds().left, 1.0 + 0.25 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(objects[i]->GetXBounds().top, 1.0 + 0.25 * static_cast<double>(i), 1e-9);
        // Tags are working marks that a paste must clear from the objects it made; the original is
        // checked for the same after the loop.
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
        // The request is answered here and not passed on to GUIRect. Column IDs are appended to
        // what the request already holds, and only when ownData is false; a request for own data
        // is answered with nothing added, since the rectangle shows the columns but does not own
        // them.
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
    // Without these IDs a plain rectangle would give the copy no reason to carry column data.
    shower->fShown = {w.x->GetID(), w.y->GetID()};
    w.Page()->CopyObjectsToClipboard({shower});
    // The markup already carries document-A. From here on the page answers document-B, so the
    // paste sees foreign column IDs and has to bring the columns along instead of pointing at the
    // existing ones.
    w.host.fFileID = L"document-B";
    const size_t columns = w.world.Data()->GetColumnIDs().size();
    EXPECT_TRUE(w.Page()->AcceptClipData(kClipKindPageObjects, GetPageObjectsMarkupOnClipboard()));
    EXPECT_GT(w.world.Data()->GetColumnIDs().size(), columns);
    // One paste is one undo step, even though it adds both an object and columns.
    ASSERT_EQ(w.host.fUndoSteps.size(), 1u);
    EXPECT_EQ(w.host.fUndoSteps[0].first, L"IDSX_ACCEPTCLIPDATA");
}

// A table pasted into another document brings what the copied table held: its hidden column comes
// along, hidden still. (The test world's page is outside its application's tree, so the pasted
// table's references are not remapped here: the new columns are looked at instead.)
TEST(PageClipboardTest, ATableCopiedIntoAnotherDocumentBringsItsHiddenColumns) {
    ClipboardWorld w;
    auto* table = w.world.Page().Add<GUITable>(GRect(1, 1, 3, 3));
    table->SetColumnList({w.x->GetID(), w.y->GetID()}, true);
    // Y is hidden after it was put in the table's column list, so the table still holds it while
    // GetVisibleColumnIDs reports X alone. A copy that collected visible columns only would lose
    // Y.
    w.y->SetVisible(false);
    ASSERT_EQ(table->GetVisibleColumnIDs(), std::vector<uint32_t>{w.x->GetID()});
    w.Page()->CopyObjectsToClipboard({table});
    w.host.fFileID = L"document-B";
    // The original columns share their names with the ones brought in, so new columns can be told
    // apart only by IDs that were not there before.
    const std::vector<uint32_t> before = w.world.Data()->GetColumnIDs();
    ASSERT_TRUE(w.Page()->AcceptClipData(kClipKindPageObjects, GetPageObjectsMarkupOnClipboard()));
    ASSERT_NE(dynamic_cast<GUITable*>(w.Objects().back()), nullptr);
    std::vector<std::pair<std::wstring, bool>> brought; // name, visible
    for (uint32_t id : w.world.Data()->GetColumnIDs())
        if (std::find(before.begin(), before.end(), id) == before.end())
            if (const GColumn* column = GUITable::ColumnOf(id))
                brought.emplace_back(column->GetName(), column->IsVisible());
    // Both the order and the flags count: X arrives first and visible, Y second and still hidden.
    const std::vector<std::pair<std::wstring, bool>> expected{{L"X", true}, {L"Y", false}};
    EXPECT_EQ(brought, expected);
}

TEST(PageClipboardTest, PageRectanglesOfTheMarkupScaleOrLeaveThePastedObjects) {
    struct SCase {
        const wchar_t* header;
        GRect expected;
    };
    // Each case pastes this same rectangle, so a difference in the result comes from the header
    // alone.
    const std::wstring rect = L"<PageRectangle><Bounds>1 1 3 2</Bounds></PageRectangle>";
    // The page measures 8 by 6. A source page of 4 by 3 gives a factor of 2 both ways, so 1 1 3 2
    // becomes 2 2 6 4. The next three headers have no usable size: zero both ways, a width of 5 -
    // 5 = 0, and a value that is not a number. They, like a missing header, leave the rectangle
    // unscaled rather than divide by zero or spread NaN into its bounds.
    const SCase cases[] = {
        {L"<CurrentPageBounds>0 0 4 3</CurrentPageBounds>", GRect(2, 2, 6, 4)}, // a page half as large
        {L"<CurrentPageBounds>0 0 0 0</CurrentPageBounds>", GRect(1, 1, 3, 2)},
        {L"<CurrentPageBounds>5 5 5 9</CurrentPageBounds>", GRect(1, 1, 3, 2)},
        {L"<CurrentPageBounds>nan 0 4 3</CurrentPageBounds>", GRect(1, 1, 3, 2)},
        {L"", GRect(1, 1, 3, 2)},
    };
    for (const SCase& k : cases) {
        // A fresh world for each case keeps the object count at two: the graph and the one pasted
        // rectangle.
        ClipboardWorld w;
        const std::wstring markup = std::wstring(k.header) + L"<FileIDString>document-A</FileIDString>" +
                                    rect + L"<Stop>End of GUIObjects</Stop>";
        // Handing markup straight to AcceptClipData adds no sideways step, although the file ID is
        // that of this document; the unscaled cases expect exactly 1 1 3 2.
        EXPECT_TRUE(w.Page()->AcceptClipData(kClipKindPageObjects, markup));
        const std::vector<GUIObject*> objects = w.Objects();
        ASSERT_EQ(objects.size(), 2u);
        const GRect b = objects[1]->GetXBounds();
        // Copies the header character by character into a narrow string for the failure message,
        // which works because the headers are plain ASCII.
        const std::string what(k.header, k.header + wcslen(k.header));
        EXPECT_NEAR(b.left, k.expected.left, 1e-9) << what;
        EXPECT_NEAR(b.top, k.expected.top, 1e-9) << what;
        EXPECT_NEAR(b.right, k.expected.right, 1e-9) << what;
        EXPECT_NEAR(b.bottom, k.expected.bottom, 1e-9) << what;
    }
}

TEST(PageClipboardTest, OtherKindsAndEmptyMarkupChangeNothing) {
    ClipboardWorld w;
    // A refusal returns false and must come before an undo step is recorded, otherwise the user
    // would get a step that undoes nothing.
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
    // Ties the box to the graph and to the Y column it fits. The box is also an object of the
    // page, which is why the copy below names both.
    w.graph->AddHelperDataObjectWithOffset(box, w.y->GetID());
    GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    model->SetModelType(1, 1, L"t"); // a line
    model->SetCoefficients({2.0, 0.5});
    // The box refers to its model by ID only; the model itself lives in the hidden data set. The
    // copy therefore has to write the model out separately.
    box->mFunctionModelID = model->GetID();
    w.Page()->CopyObjectsToClipboard({w.graph, box});
    const std::wstring& markup = GetPageObjectsMarkupOnClipboard();
    // The end mark of the objects is the starting point of the next search, so a model tag counts
    // only if it stands after the objects, where the model block belongs.
    const size_t models = markup.find(L"End of GUIObjects");
    ASSERT_NE(models, std::wstring::npos);
    EXPECT_NE(markup.find(L"<FunctionModel", models), std::wstring::npos);

    // The model comes back as a second model of the hidden set.
    w.Page()->PasteFromClipboard();
    EXPECT_EQ(GetCurveFitDataSet(true)->GetChildCount(), 2u);
}

// A box keeps the fit it was read with only while its points are those it was fitted to: a pasted box
// fits the points it now shows (here the run was edited between the copy and the paste).
TEST(PageClipboardTest, APastedCurveFitBoxFitsThePointsItArrivesOn) {
    ClipboardWorld w;
    auto* box = new GUIHelperDataCurveFit(w.Page());
    w.Page()->InsertObject(box);
    w.graph->AddHelperDataObjectWithOffset(box, w.y->GetID());
    // The fit uses all five points, so the expected coefficients do not depend on a chosen range.
    box->SetUseEntireRange(true);
    GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    model->SetModelType(2, 1, L"t"); // a quadratic
    box->mFunctionModelID = model->GetID();
    box->UpdateCalculation();
    w.Page()->CopyObjectsToClipboard({w.graph, box});
    // Taken before the run is edited, because the copied markup holds these values and the paste
    // is first compared with them.
    const std::vector<double> copied = model->GetCoefficients();

    // y = x^2 from y = 2x + 1.
    for (uint32_t row = 0; row < w.y->GetNumRows(); ++row) {
        double x = 0;
        ASSERT_TRUE(w.x->GetValue(row, x, true));
        w.y->SetValue(row, x * x);
    }
    w.Page()->PasteFromClipboard();
    GUIHelperDataCurveFit* pasted = nullptr;
    // The original box is of the same type, so it is excluded by pointer; what remains is the
    // pasted one.
    for (GUIObject* object : w.Objects())
        if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(object); fit != nullptr && fit != box)
            pasted = fit;
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->GetModel(), nullptr);
    // Pasting alone does not refit: the model arrives with the copied coefficients, and only
    // UpdateCalculation notices that the points differ.
    EXPECT_EQ(pasted->GetModel()->GetCoefficients(), copied) << "pasted as copied";
    pasted->UpdateCalculation();
    const std::vector<double> fitted = pasted->GetModel()->GetCoefficients();
    ASSERT_EQ(fitted.size(), 3u);
    // Coefficients are ordered from the highest power down, so y = x^2 gives 1, 0, 0.
    EXPECT_NEAR(fitted[0], 1.0, 1e-6);
    EXPECT_NEAR(fitted[1], 0.0, 1e-6);
    EXPECT_NEAR(fitted[2], 0.0, 1e-6);
}

TEST(PageClipboardTest, AModelBlockChangesNothingElseOfTheHiddenSetAndAnEmptyOneLeavesNoSet) {
    ClipboardWorld w;
    const std::wstring head = L"<FileIDString>document-A</FileIDString><Stop>End of GUIObjects</Stop>";
    // Only models are read from the block: a data-set name there does not rename the hidden set.
    EXPECT_TRUE(w.Page()->AcceptClipData(kClipKindPageObjects,
                                         head + L"<DataSetName>Run 9</DataSetName><Stop>End</Stop>"));
    // The first paste starts without a hidden set. Its block holds no model, so a set made while
    // reading it must not stay behind.
    EXPECT_EQ(GetCurveFitDataSet(false), nullptr);
    // The second round runs the same markup against an existing set with one model, which must
    // keep its child count and must not take the name Run 9.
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
    // Both accepted cases use kind 2; whether a whole data set or one column was dropped follows
    // from the ID alone. The last two cases fail for different reasons, one by its kind and one
    // because its ID belongs to nothing.
    const SCase cases[] = {
        {"a data set: all its columns", 2, 0, GIntPoint(300, 150), true, 2, GRealPoint(3.0, 1.5)},
        {"a column near the corner: pushed inside", 2, 1, GIntPoint(790, 590), true, 1, GRealPoint()},
        {"markup is no drop", 7, 0, GIntPoint(300, 150), false, 0, GRealPoint()},
        {"nothing that is data", 2, 2, GIntPoint(300, 150), false, 0, GRealPoint()},
    };
    for (const SCase& k : cases) {
        SCOPED_TRACE(k.name);
        ClipboardWorld w;
        // Maps 8 by 6 page units onto 800 by 600 pixels, so the point (300, 150) falls at (3.0,
        // 1.5) on the page.
        w.Page()->GetDrawingContext().SetTransformation(GRect(0, 0, 8, 6), GRect(0, 0, 800, 600));
        // Gives the page a selection before the drop: a refused drop must keep it, and an accepted
        // one must replace it with the new table.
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
        // Y is in the dropped data in both accepted cases, as part of the whole set or as the
        // single column.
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
            // The point (790, 590) is (7.9, 5.9) on the page, which leaves 0.1 unit to each edge.
            // The table is wider and taller than that, so it is shifted until its right and bottom
            // edges lie on 8 and 6. Its top left depends on its size, so the edges are compared
            // instead.
            EXPECT_NEAR(b.right, 8.0, 1e-9);
            EXPECT_NEAR(b.bottom, 6.0, 1e-9);
        }
    }
}

namespace {

// Another program's page-object markup on the system clipboard, as the test sets it.
class ForeignMarkupClipboard : public OSPageMarkupClipboard {
public:
    // Installs itself on construction and keeps the clipboard it replaces, which the destructor
    // puts back. Objects of this type must therefore end in the reverse order of their creation,
    // as local variables do.
    ForeignMarkupClipboard() : fPrevious(SetPageMarkupClipboard(this)) {}
    ~ForeignMarkupClipboard() override { SetPageMarkupClipboard(fPrevious); }
    void OfferPageObjectsMarkup() override { ++fOffers; }
    // Markup that is too large still counts as available, so a paste goes on to ask for it and can
    // report why it fails.
    bool IsForeignMarkupAvailable() override { return fRead != EClipMarkupRead::kNone; }
    EClipMarkupRead GetForeignMarkup(std::wstring& markup) override {
        // The caller's string is written on kRead alone; for the other results it stays as it was,
        // and the return value is what the caller has to go by.
        if (fRead == EClipMarkupRead::kRead)
            markup = fMarkup;
        return fRead;
    }
    OSPageMarkupClipboard* fPrevious;
    EClipMarkupRead fRead = EClipMarkupRead::kNone;
    std::wstring fMarkup;
    int fOffers = 0;
};

// The state a failed paste must leave as it found it.
struct SPageState {
    std::vector<uint32_t> objects;
    std::vector<uint32_t> selected;
    std::vector<uint32_t> data;
    // The vectors are compared in order, so an object or column put back in another place counts
    // as a change, not just one that is lost or added.
    bool operator==(const SPageState& other) const {
        return objects == other.objects && selected == other.selected && data == other.data;
    }
};

// Records IDs and not contents: it shows that things were added, removed, reordered or selected,
// but not that a cell or a bound was altered.
SPageState StateOf(ClipboardWorld& w) {
    SPageState state;
    for (const GUIObject* object : w.Objects())
        state.objects.push_back(object->GetID());
    state.selected = w.Page()->GetSelectedObjectIDs();
    state.data = w.world.Data()->GetAllDescendantIDs();
    return state;
}

} // namespace

TEST(PageClipboardTest, MarkupCutShortOrDamagedPastesNothingAndSaysSo) {
    struct SCase {
        const char* name;
        std::function<std::wstring(const std::wstring&)> spoil; // the markup of a copied graph, spoilt
        bool otherDocument;                                     // the data comes along and is read
        const wchar_t* message;
    };
    // Keeps the leading share of the markup, rounded down: 0.3 of 1000 characters leaves the first
    // 300.
    const auto cut = [](double share) {
        return [share](const std::wstring& m) { return m.substr(0, static_cast<size_t>(m.size() * share)); };
    };
    const SCase cases[] = {
        {"cut in the graph", cut(0.3), false, L"IDSX_PASTE_DAMAGED"},
        {"cut in the data", cut(0.9), true, L"IDSX_PASTE_DAMAGED"},
        {"an element never closed",
         [](const std::wstring& m) { return m + L"<PageRectangle><Bounds>1 1 2 2</Bounds>"; }, false,
         L"IDSX_PASTE_DAMAGED"},
        {"a stray end tag", [](const std::wstring& m) { return L"</PageRectangle>" + m; }, false,
         L"IDSX_PASTE_DAMAGED"},
        {"a tag name longer than any",
         [](const std::wstring& m) { return std::wstring(L"<") + std::wstring(500, L'A') + L">" + m; }, false,
         L"IDSX_PASTE_DAMAGED"},
        // Damage the column reader finds once the graph is read: the graph goes again.
        {"a row line longer than any",
         [](const std::wstring& m) {
             std::wstring spoilt = m;
             // Searching from the end finds the last column's cells, so everything before them
             // reads well and the failure comes late. The 2^21 = 2,097,152 digits go in without a
             // line break and form one overlong row. If the tag is not found the markup stays
             // whole, and the case then fails because the paste succeeds.
             const size_t rows = spoilt.rfind(L"</ColumnCells>");
             if (rows != std::wstring::npos)
                 spoilt.insert(rows, std::wstring(size_t{1} << 21, L'7'));
             return spoilt;
         },
         true, L"IDSX_PASTE_DAMAGED"},
    };
    for (const SCase& k : cases) {
        ClipboardWorld w;
        // A selected rectangle beside the graph makes the selection part of the state non-empty,
        // so a failed paste that drops the selection is caught.
        w.world.Page().Add<GUIRect>(GRect(6, 5, 7, 6))->Message(kMsgObjectSelect, nullptr);
        w.Page()->CopyObjectsToClipboard({w.graph});
        const std::wstring markup = k.spoil(GetPageObjectsMarkupOnClipboard());
        if (k.otherDocument)
            w.host.fFileID = L"document-B";
        // Taken after the copy and the change of file ID, so only the paste can account for a
        // difference.
        const SPageState before = StateOf(w);
        // Collects the message boxes that would otherwise be shown, so the test can check that a
        // failure is reported exactly once and with the right text.
        StScriptMessageBoxes boxes;
        EXPECT_FALSE(w.Page()->AcceptClipData(kClipKindPageObjects, markup)) << k.name;
        EXPECT_TRUE(StateOf(w) == before) << k.name;
        ASSERT_EQ(boxes.Requests().size(), 1u) << k.name;
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(k.message)) << k.name;
        for (const GUIObject* object : w.Objects())
            EXPECT_FALSE(object->IsTagged()) << k.name;
    }
}

// A paste from another document takes the place of this document's empty, automatically made data
// set; only a paste that goes through removes it. A refused paste leaves it where it stood.
TEST(PageClipboardTest, OnlyAPasteThatGoesThroughRemovesTheEmptyAutomaticDataSet) {
    // Damage the column reader finds only once the objects are read.
    const auto longRow = [](const std::wstring& m) {
        std::wstring spoilt = m;
        const size_t rows = spoilt.rfind(L"</ColumnCells>");
        if (rows != std::wstring::npos)
            spoilt.insert(rows, std::wstring(size_t{1} << 21, L'7'));
        return spoilt;
    };
    const auto whole = [](const std::wstring& m) { return m; };
    // The empty set goes in the first case only. A paste within the same document brings no data
    // that could replace it, and the two failing cases must leave it alone, whether the data is
    // damaged or exceeds the limit.
    const struct {
        const char* name;
        bool otherDocument;
        std::function<std::wstring(const std::wstring&)> spoil;
        uint64_t readLimit; // 0: none
        bool pasted;
        bool emptySetStays;
    } cases[] = {
        {"from another document", true, whole, 0, true, false},
        {"from this document", false, whole, 0, true, true},
        {"from another document, damaged in its data", true, longRow, 0, false, true},
        {"from another document, over the read's budget", true, whole, 8, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipboardWorld w;
        GDataSet* empty = w.world.AddDataSet(L"Data Set");
        // An empty set alone is not enough; the flag marks it as made automatically, and so as one
        // a paste may replace.
        empty->m_bAutoCreated = true;
        const uint32_t emptyID = empty->GetID();
        // A set that follows the empty one makes its position visible: if a failed paste removed
        // the empty set and appended it again, the order of the sets would change.
        GDataSet* after = w.world.AddDataSet(L"Run 3");
        w.world.AddColumn(after, L"Z", L"", Ramp(3));
        w.Page()->CopyObjectsToClipboard({w.graph});
        const std::wstring markup = c.spoil(GetPageObjectsMarkupOnClipboard());
        if (c.otherDocument)
            w.host.fFileID = L"document-B";
        const SPageState before = StateOf(w);
        const std::vector<uint32_t> setsBefore = w.world.Data()->GetChildIDVector();

        // The setter returns the limit it replaces, which is put back right after the paste. In
        // the cases without a limit of their own the setter is never called, and the 0 kept here
        // is not used.
        const uint64_t limit = c.readLimit != 0 ? GMemoryBudget::SetReadLimitForTesting(c.readLimit) : 0;
        StScriptMessageBoxes boxes;
        const bool pasted = w.Page()->AcceptClipData(kClipKindPageObjects, markup);
        if (c.readLimit != 0)
            GMemoryBudget::SetReadLimitForTesting(limit);

        EXPECT_EQ(pasted, c.pasted);
        EXPECT_EQ(w.world.Data()->FindChildByID(emptyID) != nullptr, c.emptySetStays);
        EXPECT_NE(w.world.Data()->FindChildByID(after->GetID()), nullptr);
        if (!c.pasted) {
            EXPECT_TRUE(StateOf(w) == before);
            EXPECT_EQ(w.world.Data()->GetChildIDVector(), setsBefore) << "every data set in its place";
            EXPECT_EQ(boxes.Requests().size(), 1u);
        }
    }
}

TEST(PageClipboardTest, APasteOverTheReadsMemoryBudgetTakesEverythingBack) {
    ClipboardWorld w;
    // A second, much larger run with a graph of its own: two columns of 20,000 rows make 40,000
    // values, far beyond what a limit of 4096 lets a read take.
    GDataSet* big = w.world.AddDataSet(L"Run 2");
    GColumn* t = w.world.AddColumn(big, L"T", L"s", Ramp(20000));
    GColumn* v = w.world.AddColumn(big, L"V", L"m", Ramp(20000, 3.0, 0.5));
    GUIGraphCartesian* graph = w.world.AddGraph(GRect(1.0, 4.0, 5.0, 6.0));
    graph->SetXColumn(t->GetID(), true);
    graph->AddYColumn(v->GetID(), 0);
    w.Page()->CopyObjectsToClipboard({graph});
    w.host.fFileID = L"document-B";
    const SPageState before = StateOf(w);
    const uint64_t limit = GMemoryBudget::SetReadLimitForTesting(4096);
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(w.Page()->AcceptClipData(kClipKindPageObjects, GetPageObjectsMarkupOnClipboard()));
    // Put back before the checks, because a failing ASSERT leaves the function at once and would
    // carry the tiny limit into later tests.
    GMemoryBudget::SetReadLimitForTesting(limit);
    EXPECT_TRUE(StateOf(w) == before);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_PASTE_TOO_LARGE"));
}

TEST(PageClipboardTest, AnotherProgramsMarkupIsPastedFirstAndItsFailuresSaySo) {
    ClipboardWorld w;
    // Declared after the world, so it is removed first when the test ends. It must be in place
    // before the copy, or the offer would not be counted.
    ForeignMarkupClipboard system;
    w.Page()->CopyObjectsToClipboard({w.graph});
    EXPECT_EQ(system.fOffers, 1) << "the copy offers its markup on the system clipboard";
    // A copy and not a reference, because the last check compares it with what the clipboard holds
    // after all the pastes.
    const std::wstring own = GetPageObjectsMarkupOnClipboard();

    // Another copy of the program copied a rectangle: its markup is the one pasted, data and all.
    system.fRead = EClipMarkupRead::kRead;
    // The source page has the same 8 by 6 size, so nothing is scaled. The process's own markup
    // holds a graph, so finding a rectangle proves which of the two was pasted.
    system.fMarkup = L"<CurrentPageBounds>0 0 8 6</CurrentPageBounds><FileIDString>elsewhere</FileIDString>"
                     L"<PageRectangle><Bounds>2 2 3 3</Bounds></PageRectangle><Stop>End of GUIObjects</Stop>";
    EXPECT_TRUE(OSPageObjectsAvailableInClipboard());
    w.Page()->PasteFromClipboard();
    ASSERT_EQ(w.Objects().size(), 2u);
    EXPECT_NE(dynamic_cast<GUIRect*>(w.Objects()[1]), nullptr);

    // More than a read may take is refused before anything is read.
    system.fRead = EClipMarkupRead::kTooLarge;
    {
        StScriptMessageBoxes boxes;
        const SPageState before = StateOf(w);
        w.Page()->PasteFromClipboard();
        EXPECT_TRUE(StateOf(w) == before);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_PASTE_TOO_LARGE"));
    }
    // Plain text offered as markup holds no object: the user is told, nothing is made.
    system.fRead = EClipMarkupRead::kRead;
    // 2^22 = 4,194,304 characters without a single tag: large, yet reported as holding nothing to
    // paste rather than as too large or damaged.
    system.fMarkup = std::wstring(size_t{1} << 22, L'x');
    {
        StScriptMessageBoxes boxes;
        w.Page()->PasteFromClipboard();
        EXPECT_EQ(w.Objects().size(), 2u);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_PASTE_NOTHING"));
    }
    // Without another program's markup the paste takes the markup this process kept.
    system.fRead = EClipMarkupRead::kNone;
    EXPECT_TRUE(OSPageObjectsAvailableInClipboard());
    w.Page()->PasteFromClipboard();
    ASSERT_EQ(w.Objects().size(), 3u);
    EXPECT_NE(dynamic_cast<GUIGraphCartesian*>(w.Objects()[2]), nullptr);
    EXPECT_EQ(GetPageObjectsMarkupOnClipboard(), own);
}
