// The page's object-ID queries: by type and type vector, selected or not, by tagged flag, by in-place
// edit, under a point, the union of bounds, the examined graph of a data set and the object holding
// the mouse.
#include "graph/GraphTestSupport.h"

#include "page/draw/GXMouseEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A plain page object of the type.
template <int32_t Type> class TypedObject : public PlainObject {
public:
    explicit TypedObject(GStdObject* parent) : PlainObject(parent, Type) {}
};

// Objects in display order: A rectangle (selected), B oval (tagged), C text (selected, hidden),
// D rectangle (editing in place), E an unselected object of the Cartesian graph's type.
struct QueryWorld {
    // The order of the Add calls is the display order that every expected list below relies on, so
    // a new object belongs at the end unless those lists change too. A and B overlap in the square
    // from (2, 2) to (3, 3), which the point queries use.
    QueryWorld() {
        a = world.Add<PlainObject>(GRect(1, 1, 3, 3));
        b = world.Add<TypedObject<kTypePageOval>>(GRect(2, 2, 4, 4));
        c = world.Add<TypedObject<kTypePageText>>(GRect(5, 1, 6, 2));
        d = world.Add<PlainObject>(GRect(5, 4, 7, 5));
        e = world.Add<TypedObject<kTypePageGraphCartesian>>(GRect(0.5, 4.5, 2.5, 5.5));
        a->SetSelected(true);
        c->SetSelected(true);
        c->SetVisible(false);
        b->SetTagged(true);
        // D is edited without being selected, so it must turn up in the editing query and stay out
        // of the selected ones.
        d->BeginLocalEdit(std::wstring());
    }
    PageWorld world;
    GUIObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
};

// Keeps the order of its arguments. The vectors are compared element by element, so callers list
// the objects in display order, not in the order of the types asked for.
std::vector<uint32_t> IDs(std::initializer_list<const GUIObject*> objects) {
    std::vector<uint32_t> ids;
    for (const GUIObject* object : objects)
        ids.push_back(object->GetID());
    return ids;
}

} // namespace

// Each query is compared with a full ordered list, so an extra object, a missing one or a swapped
// pair all fail. The world holds no object of type H, which gives the type queries a case that
// cannot match.
TEST(PageQueryTest, IDQueriesAnswerInDisplayOrder) {
    QueryWorld w;
    const GPage* page = w.world.Page();
    ASSERT_TRUE(w.d->IsLocalEditActive());
    const int32_t R = kTypePageRectangle, S = kTypePageOval, P = kTypePageText, F = kTypePageGraphCartesian,
                  H = kTypePageGraphFFT;
    // The expected IDs are computed while the table is built, but the queries run later in the
    // loop. The lambdas capture by reference, so the page and the type constants must outlive the
    // table.
    const struct {
        const char* query;
        std::function<std::vector<uint32_t>()> run;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"selected of any type", [&] { return page->GetSelectedIDsOfType(0); }, IDs({w.a, w.c})},
        {"selected rectangles", [&] { return page->GetSelectedIDsOfType(R); }, IDs({w.a})},
        {"selected ovals", [&] { return page->GetSelectedIDsOfType(S); }, {}},
        {"selected of two types",
         [&] {
             // D is a rectangle as well, but it is not selected and so is left out. The flag is
             // false here, and it makes no difference while something of the types is selected.
             return page->GetSelectedIDsByTypeVector({R, P}, false);
         },
         IDs({w.a, w.c})},
        {"no selected graph",
         [&] {
             // E has type F but is not selected; with the flag false the answer stays empty.
             return page->GetSelectedIDsByTypeVector({F, H}, false);
         },
         {}},
        {"no selected graph, all when none",
         [&] {
             // The same types with the flag true: as nothing selected matches, all objects of
             // these types are answered, here E.
             return page->GetSelectedIDsByTypeVector({F, H}, true);
         },
         IDs({w.e})},
        {"no graph of the type at all", [&] { return page->GetSelectedIDsByTypeVector({H}, true); }, {}},
        {"selected win over all when none",
         [&] {
             // The fallback is decided for the whole vector, not for each type. A is a selected
             // rectangle, so neither the unselected E of type F nor the unselected rectangle D is
             // added.
             return page->GetSelectedIDsByTypeVector({R, F}, true);
         },
         IDs({w.a})},
        {"of two types",
         [&] {
             // The oval type is named first, yet rectangle A comes before oval B: the order comes
             // from the page, not from the type vector.
             return page->GetObjectIDsByTypeVector({S, R});
         },
         IDs({w.a, w.b, w.d})},
        {"of no type", [&] { return page->GetObjectIDsByTypeVector({}); }, {}},
        {"tagged", [&] { return page->GetObjectIDsByTaggedFlag(true); }, IDs({w.b})},
        {"untagged", [&] { return page->GetObjectIDsByTaggedFlag(false); }, IDs({w.a, w.c, w.d, w.e})},
        {"editing in place", [&] { return page->GetObjectIDsInLocalEdit(); }, IDs({w.d})},
        {"under an overlap", [&] { return page->GetObjectIDsUnderPoint(GRealPoint(2.5, 2.5)); },
         IDs({w.a, w.b})},
        {"on a shared corner", [&] { return page->GetObjectIDsUnderPoint(GRealPoint(3, 3)); },
         IDs({w.a, w.b})},
        {"under a hidden object", [&] { return page->GetObjectIDsUnderPoint(GRealPoint(5.5, 1.5)); },
         IDs({w.c})},
        {"under nothing", [&] { return page->GetObjectIDsUnderPoint(GRealPoint(7.5, 5.8)); }, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.query;
    // The point query sees the hidden object that the pointer's own lookup passes over.
    EXPECT_EQ(page->FindObjectAtPoint(GRealPoint(5.5, 1.5)), nullptr);

    // An empty list gives the zero rectangle. The hidden C counts like the others: with D and E it
    // supplies the top of 1, while E gives left 0.5 and bottom 5.5 and D gives right 7.
    const struct {
        std::vector<GUIObject*> objects;
        GRect expected;
    } unions[] = {
        {{}, GRect(0, 0, 0, 0)},
        {{w.c}, GRect(5, 1, 6, 2)},
        {{w.a, w.b}, GRect(1, 1, 4, 4)},
        {{w.d, w.e, w.c}, GRect(0.5, 1, 7, 5.5)},
    };
    // The union is static and works on the list it is handed, so no page is involved.
    for (const auto& u : unions) {
        const GRect r = GPage::GetObjectsUnionRect(u.objects);
        EXPECT_TRUE(r.IsEqual(u.expected)) << u.objects.size() << " objects: " << r.left << " " << r.top
                                           << " " << r.right << " " << r.bottom;
    }
}

// Several graphs plot the same columns, so the answer depends on three things together: the
// graph's mode, its Y column and its place in the order of creation.
TEST(PageQueryTest, TheExaminedGraphOfADataSetIsTheFirstInExamineModePlottingOneOfItsColumns) {
    GraphWorld w;
    GDataSet* run1 = w.AddDataSet(L"Run 1");
    GDataSet* run2 = w.AddDataSet(L"Run 2");
    GDataSet* unplotted = w.AddDataSet(L"Run 3");
    GColumn* time1 = w.AddColumn(run1, L"Time", L"s", Ramp(3));
    GColumn* pos1 = w.AddColumn(run1, L"Position", L"m", Ramp(3));
    GColumn* time2 = w.AddColumn(run2, L"Time", L"s", Ramp(3));
    GColumn* pos2 = w.AddColumn(run2, L"Position", L"m", Ramp(3));
    // This column gives the third data set something that could be plotted, but no graph takes it,
    // so the expected answer is 0.
    w.AddColumn(unplotted, L"Time", L"s", Ramp(3));
    // The examine mode is set through mShowPoints. Each call adds one more graph, so the order of
    // the calls below decides which graph counts as first.
    const auto plot = [&](GColumn* x, GColumn* y, bool examine) {
        GUIGraphCartesian* graph = w.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        graph->mShowPoints = examine;
        return graph;
    };
    // This graph comes first and plots run 1, but it is not in examine mode and must be passed
    // over.
    plot(time1, pos1, false);
    GUIGraphCartesian* examined1 = plot(time1, pos1, true);
    plot(time1, pos1, true); // a later one is not answered
    // Examining run 2's time against run 1's position: only the Y column counts.
    plot(time2, pos1, true);
    // Run 2 is on Y and run 1 on X. If X columns counted, run 2 would be answered with the graph
    // made just before, whose X column is run 2's time.
    GUIGraphCartesian* examined2 = plot(time1, pos2, true);
    const GPage* page = w.Page().Page();
    // An answer of 0 means that there is no such graph. IDs of other kinds of object, and 0
    // itself, must give it too.
    const struct {
        const char* what;
        uint32_t id;
        uint32_t graph;
    } cases[] = {
        {"run 1", run1->GetID(), examined1->GetID()},
        {"run 2", run2->GetID(), examined2->GetID()},
        {"a data set no graph plots", unplotted->GetID(), 0},
        {"a column, not a data set", pos1->GetID(), 0},
        {"no object", 0, 0},
        {"a graph", examined1->GetID(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page->FindExaminedGraphForDataSet(c.id), c.graph) << c.what;
}

TEST(PageQueryTest, TheObjectPressedHoldsTheMouseUntilTheRelease) {
    PageWorld world;
    GUIObject* under = world.Add<PlainObject>(GRect(1, 1, 2, 2));
    GUIObject* over = world.Add<PlainObject>(GRect(3, 1, 4, 2));
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    for (GUIObject* object : {under, over})
        object->ResizeElementAreas(context);
    GPage* page = world.Page();
    // Every event has y 1.5, halfway down both objects, so x alone decides which one is hit: 1.5
    // lies in the first and 3.5 in the second.
    const auto send = [&](int32_t kind, double x) {
        GXMouseEvent event;
        event.kind = kind;
        event.point = GRealPoint(x, 1.5);
        page->XHandleMouseEvent(event);
    };
    EXPECT_EQ(page->GetMouseCaptureObject(), nullptr);
    send(GXMouseEvent::kDown, 1.5);
    EXPECT_EQ(page->GetMouseCaptureObject(), under);
    // Moved over the other object, the drag still moves the one pressed.
    send(GXMouseEvent::kMove, 3.5);
    EXPECT_EQ(page->GetMouseCaptureObject(), under);
    // The pointer went from 1.5 to 3.5, a shift of 2, which takes the left edge from 1 to 3. The
    // pressed object now covers the other exactly, whose own left edge of 3 is where it started.
    EXPECT_DOUBLE_EQ(under->GetXBounds().left, 3.0);
    EXPECT_DOUBLE_EQ(over->GetXBounds().left, 3.0);
    // The release comes at the last drag position, so only the capture changes.
    send(GXMouseEvent::kUp, 3.5);
    EXPECT_EQ(page->GetMouseCaptureObject(), nullptr);
}
