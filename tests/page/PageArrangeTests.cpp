// The page's arrangement: stacking order, selecting the next object, aligning and distributing,
// separating pasted copies, selecting what lies in a rectangle, and the automatic arrangement into
// bands.
#include "PageTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Objects named by letters; "A,B*,C" lists the display order with the selected ones starred.
class LetterPage {
public:
    // Letters are added in reading order, so the layout string gives the initial display order.
    // Objects must exist before stars can be resolved, hence the second pass over the string.
    explicit LetterPage(const std::string& layout, double width = 8.0, double height = 6.0)
        : fWorld(width, height) {
        // Counts letters only, so commas and stars leave no gaps: in "A,B*,C" the letter C is the
        // third object and stands at x = 2.5 to 3.0.
        size_t i = 0;
        for (const char letter : layout) {
            if (letter < 'A' || letter > 'Z')
                continue;
            const double left = 0.5 + static_cast<double>(i++);
            GUIObject* object = fWorld.Add<PlainObject>(GRect(left, 1.0, left + 0.5, 1.5));
            fNames[object] = std::string(1, letter);
        }
        // A star selects the letter directly before it, so it must never open the string: there, k
        // - 1 would wrap and substr would throw.
        for (size_t k = 0; k < layout.size(); ++k)
            if (layout[k] == '*')
                ObjectNamed(layout.substr(k - 1, 1))->SetSelected(true);
    }
    // Searches by value because the map is keyed by object. Callers use the result unchecked, so
    // they may name only letters that occur in the layout.
    GUIObject* ObjectNamed(const std::string& name) const {
        for (const auto& [object, each] : fNames)
            if (each == name)
                return object;
        return nullptr;
    }
    // Makes the object named first the owner of the one named second.
    void Own(const std::string& owner, const std::string& subordinate) {
        ObjectNamed(owner)->AddSubordinateObject(ObjectNamed(subordinate));
    }
    // Writes the page's current list in the constructor's notation, which lets a test compare
    // order and selection in one string. The list runs from back to front: the last name is the
    // frontmost object. An object the helper did not create shows as "?".
    std::string Order() const {
        std::string text;
        for (GUIObject* object : fWorld.Page()->GetUIObjectList()) {
            if (!text.empty())
                text += ",";
            const auto found = fNames.find(object);
            text += found != fNames.end() ? found->second : "?";
            if (object->IsSelected())
                text += "*";
        }
        return text;
    }
    GPage* Page() const { return fWorld.Page(); }
    PageWorld& World() { return fWorld; }

private:
    PageWorld fWorld;
    // Bare pointers to objects that live on the page; a test that deletes one must not look up its
    // letter afterwards.
    std::map<GUIObject*, std::string> fNames;
};

// Compares the four edges separately, so a failure shows which one is off. The tolerance absorbs
// rounding from divided cells, such as thirds of a width.
void ExpectBounds(const GUIObject* object, const GRect& expected, const std::string& what,
                  double tolerance = 1e-9) {
    const GRect r = object->GetXBounds();
    EXPECT_NEAR(r.left, expected.left, tolerance) << what;
    EXPECT_NEAR(r.top, expected.top, tolerance) << what;
    EXPECT_NEAR(r.right, expected.right, tolerance) << what;
    EXPECT_NEAR(r.bottom, expected.bottom, tolerance) << what;
}

// A thermometer: at least 1.0 high, 1.0 wide when it may choose.
class Thermometer : public PlainObject {
public:
    explicit Thermometer(GStdObject* parent) : PlainObject(parent, kTypePageThermometer) {}
    // The height of 1.0 decides how many thermometers fit in a column, and the default width of
    // 1.0 below is the column width that the arrangement tests expect.
    GRealPoint GetMinimumSize() const override { return GRealPoint(0.5, 1.0); }
    GRealPoint GetDefaultSize() const override { return GRealPoint(1.0, 3.0); }
};

class AnalysisBox : public PlainObject {
public:
    explicit AnalysisBox(GStdObject* parent) : PlainObject(parent, kTypePageHelperDataStatistics) {}
    // Opts out of the automatic arrangement, so the object must keep its rectangle while its
    // neighbours are moved.
    bool IsAutoArranged() const override { return false; }
};

} // namespace

TEST(PageArrangeTest, LayeringKeepsTheOrderOfWhatItMovesAndSubordinatesBehindTheirOwners) {
    struct SCase {
        const char* layout;
        const char* owners; // pairs "Ab": A owns b (lower-case letters are upper-case here)
        // As the cases show, kMsgPageLayerFirst brings to the front (the end of the list), + 1
        // goes one step forward, + 2 one step back, and kMsgPageLayerLast sends to the back.
        int32_t command;
        const char* after;
    };
    // Selected objects keep their order among themselves: in "A*,B*,C" one step forward takes both
    // past C, giving "C,A*,B*". An owner and its subordinates count as one block for outsiders, so
    // D steps back past A, B and C at once. A subordinate moves only among its siblings: B brought
    // to the front passes C but not D.
    const SCase cases[] = {
        {"A,B*,C,D*", "", kMsgPageLayerFirst + 1, "A,C,B*,D*"},
        {"A*,B*,C", "", kMsgPageLayerFirst + 1, "C,A*,B*"},
        {"A,B*,C*", "", kMsgPageLayerFirst + 2, "B*,C*,A"},
        {"A,B,C*", "", kMsgPageLayerFirst + 2, "A,C*,B"},
        {"A*,B,C*,D", "", kMsgPageLayerFirst, "B,D,A*,C*"},
        {"A,B*,C,D*", "", kMsgPageLayerLast, "B*,D*,A,C"},
        // A owns B and C; D stands alone.
        {"A*,B,C,D", "AB AC", kMsgPageLayerFirst, "D,A*,B,C"},
        {"A,B*,C,D", "AB AC", kMsgPageLayerFirst, "A,C,B*,D"},
        {"A,B,C*,D", "AB AC", kMsgPageLayerLast, "A,C*,B,D"},
        {"A,B,C,D*", "AB AC", kMsgPageLayerLast, "D*,A,B,C"},
        {"A,B,C,D*", "AB AC", kMsgPageLayerFirst + 2, "D*,A,B,C"},
        {"A,B*,C,D", "AB AC", kMsgPageLayerFirst + 1, "A,C,B*,D"},
        {"A*,B,C,D", "AB AC", kMsgPageLayerFirst + 1, "D,A*,B,C"},
    };
    for (const SCase& k : cases) {
        LetterPage page(k.layout);
        const std::string owners = k.owners;
        // Each pair takes two letters and a blank, hence the step of 3: "AB AC" gives A-B at 0 and
        // A-C at 3. The bound i + 1 skips the loop for an empty string.
        for (size_t i = 0; i + 1 < owners.size(); i += 3)
            page.Own(owners.substr(i, 1), owners.substr(i + 1, 1));
        page.Page()->Message(k.command, nullptr);
        EXPECT_EQ(page.Order(), k.after) << k.layout << " " << k.owners << " " << k.command;
        // One command makes one undo step, however many objects it moves. ASSERT ends the test
        // here if the list is empty, before element 0 is read.
        ASSERT_EQ(page.World().Host().fUndoSteps.size(), 1u);
        EXPECT_EQ(page.World().Host().fUndoSteps[0].first, L"IDSX_LAYEROBJECTS");
    }
}

TEST(PageArrangeTest, ListedObjectsMoveToBackOrFrontAndTheSelectionStays) {
    struct SCase {
        const char* layout;
        const char* owners; // as above
        const char* listed; // letters of the IDs passed
        bool front;
        const char* after;
    };
    // The letters passed decide what moves; the stars must only travel with their objects. Listing
    // "AC" to the front keeps A before C, and an empty list changes nothing.
    const SCase cases[] = {
        {"A,B*,C,D", "", "C", false, "C,A,B*,D"},
        {"A,B*,C,D", "", "AC", true, "B*,D,A,C"},
        {"A*,B,C*,D", "", "B", true, "A*,C*,D,B"},
        {"A*,B,C*,D", "", "B", false, "B,A*,C*,D"},
        {"A,B,C*,D", "", "", true, "A,B,C*,D"},
        // A owns B and C: they move with it and stay right behind it.
        {"A,B,C,D*", "AB AC", "A", true, "D*,A,B,C"},
        {"A,B,C,D*", "AB AC", "D", false, "D*,A,B,C"},
    };
    for (const SCase& k : cases) {
        LetterPage page(k.layout);
        const std::string owners = k.owners;
        for (size_t i = 0; i + 1 < owners.size(); i += 3)
            page.Own(owners.substr(i, 1), owners.substr(i + 1, 1));
        std::vector<uint32_t> ids;
        for (const char* letter = k.listed; *letter != 0; ++letter)
            ids.push_back(page.ObjectNamed(std::string(1, *letter))->GetID());
        if (k.front)
            page.Page()->MoveObjectsToFront(ids);
        else
            page.Page()->MoveObjectsToBack(ids);
        EXPECT_EQ(page.Order(), k.after) << k.layout << " " << k.listed << (k.front ? " front" : " back");
        // Unlike the layer commands, these calls record no undo step of their own.
        EXPECT_TRUE(page.World().Host().fUndoSteps.empty());
    }
}

TEST(PageArrangeTest, SelectingInARectangleTakesWhatLiesWhollyInside) {
    // The objects stand 0.5 wide from x = 0.5, 1.5, 2.5, with y from 1.0 to 1.5.
    struct SCase {
        const char* layout;
        GRect rect;
        const char* after;
    };
    // The last case starts with A selected and outside the rectangle, and A stays selected: the
    // call adds to the selection rather than replacing it.
    const SCase cases[] = {
        {"A,B,C", GRect(0.5, 1.0, 1.0, 1.5), "A*,B,C"},  // edges count as inside
        {"A,B,C", GRect(1.0, 1.5, 0.5, 1.0), "A*,B,C"},  // a reversed rectangle too
        {"A,B,C", GRect(0.4, 0.9, 2.1, 1.6), "A*,B*,C"}, // C reaches out
        {"A,B,C", GRect(0.6, 1.0, 3.0, 1.5), "A,B*,C*"}, // A reaches out
        {"A,B,C", GRect(0.5, 1.1, 3.0, 1.5), "A,B,C"},   // every top reaches out
        {"A*,B,C", GRect(1.4, 0.0, 3.0, 2.0), "A*,B*,C*"},
    };
    for (const SCase& k : cases) {
        LetterPage page(k.layout);
        page.Page()->SelectInRect(k.rect);
        EXPECT_EQ(page.Order(), k.after) << k.layout << " " << k.rect.left << " " << k.rect.top;
    }
}

TEST(PageArrangeTest, SelectNextAndPreviousWrapAndBringTheChoiceToTheFront) {
    struct SCase {
        const char* layout;
        bool next;
        const char* after;
    };
    // The results fit this rule: next counts from the first selected object, previous from the
    // last, and without a selection both count from A. So "A*,B,C*" next gives B, "A*,B*,C"
    // previous gives A, and "A,B,C" previous wraps to C. The chosen object becomes the only
    // selected one and moves to the end of the list.
    const SCase cases[] = {
        {"A,B,C", true, "A,C,B*"},  {"A,B,C", false, "A,B,C*"},  {"A*,B,C", false, "A,B,C*"},
        {"A,B,C*", true, "B,C,A*"}, {"A*,B,C*", true, "A,C,B*"}, {"A*,B*,C", false, "B,C,A*"},
    };
    for (const SCase& k : cases) {
        LetterPage page(k.layout);
        page.Page()->Message(k.next ? kMsgPageSelectNext : kMsgPageSelectPrevious, nullptr);
        EXPECT_EQ(page.Order(), k.after) << k.layout << (k.next ? " next" : " previous");
        EXPECT_TRUE(page.World().Host().fUndoSteps.empty());
    }
    LetterPage empty("");
    empty.Page()->Message(kMsgPageSelectNext, nullptr); // nothing to choose
    EXPECT_EQ(empty.Order(), "");
}

TEST(PageArrangeTest, AlignAndDistributeAgainstTheUnionOfTheSelection) {
    // Their union is (1, 1, 5, 4), from which the expected edges, centres and cells below are
    // derived.
    const GRect a(1.0, 1.0, 2.0, 2.0), b(3.0, 1.5, 5.0, 2.0), c(2.5, 3.0, 3.0, 4.0);
    // Height of one of three rows in the union's height of 3.0, less two gaps of 0.05: about
    // 0.967.
    const double h3 = (3.0 - 0.1) / 3.0;
    struct SCase {
        int32_t command;
        GRect a, b, c;
    };
    // 423 to 426 align to the union's top, left, right and bottom; 427 and 428 centre on x = 3 and
    // y = 2.5. 429 makes columns (4 - 0.1) / 3 = 1.3 wide and fills the union's height; 430 does
    // the same with rows. 431 and 432 give the others A's width or height and keep their left and
    // top edges.
    const SCase cases[] = {
        {423, GRect(1, 1, 2, 2), GRect(3, 1, 5, 1.5), GRect(2.5, 1, 3, 2)},
        {424, GRect(1, 1, 2, 2), GRect(1, 1.5, 3, 2), GRect(1, 3, 1.5, 4)},
        {425, GRect(4, 1, 5, 2), GRect(3, 1.5, 5, 2), GRect(4.5, 3, 5, 4)},
        {426, GRect(1, 3, 2, 4), GRect(3, 3.5, 5, 4), GRect(2.5, 3, 3, 4)},
        {427, GRect(2.5, 1, 3.5, 2), GRect(2, 1.5, 4, 2), GRect(2.75, 3, 3.25, 4)},
        {428, GRect(1, 2, 2, 3), GRect(3, 2.25, 5, 2.75), GRect(2.5, 2, 3, 3)},
        // Across and down go by the left and top edges: A, C, B and A, B, C.
        {429, GRect(1, 1, 2.3, 4), GRect(3.7, 1, 5, 4), GRect(2.35, 1, 3.65, 4)},
        {430, GRect(1, 1, 5, 1 + h3), GRect(1, 1 + h3 + 0.05, 5, 1 + 2 * h3 + 0.05),
         GRect(1, 1 + 2 * h3 + 0.1, 5, 4)},
        {431, GRect(1, 1, 2, 2), GRect(3, 1.5, 4, 2), GRect(2.5, 3, 3.5, 4)},
        {432, GRect(1, 1, 2, 2), GRect(3, 1.5, 5, 2.5), GRect(2.5, 3, 3, 4)},
    };
    for (const SCase& k : cases) {
        // A fresh page for each run, because the command moves the objects and adds to the undo
        // list.
        for (const bool lockB : {false, true}) {
            PageWorld world;
            GUIObject* objects[] = {world.Add<PlainObject>(a), world.Add<PlainObject>(b),
                                    world.Add<PlainObject>(c)};
            world.Page()->SelectAll(true);
            objects[1]->SetLocked(lockB);
            world.Page()->Message(k.command, nullptr);
            const std::string what = std::to_string(k.command) + (lockB ? " B locked" : "");
            ExpectBounds(objects[0], k.a, what + " A");
            // A locked B keeps its rectangle, yet A and C are expected where they would be with B
            // free. B therefore still counts in the union and still takes up its cell when
            // distributing.
            ExpectBounds(objects[1], lockB ? b : k.b, what + " B");
            ExpectBounds(objects[2], k.c, what + " C");
            ASSERT_EQ(world.Host().fUndoSteps.size(), 1u);
            EXPECT_EQ(world.Host().fUndoSteps[0].first, L"IDSX_ALIGNOBJECTS");
        }
    }
}

TEST(PageArrangeTest, DistributingThreeAcrossSixPointOneGivesCellsTwoWide) {
    PageWorld world;
    GUIObject* a = world.Add<PlainObject>(GRect(0.5, 0.5, 1.5, 1.5));
    GUIObject* b = world.Add<PlainObject>(GRect(3.0, 0.5, 4.0, 1.0));
    GUIObject* c = world.Add<PlainObject>(GRect(5.6, 0.5, 6.6, 1.5));
    world.Page()->SelectAll(true);
    // The union runs from 0.5 to 6.6; 6.1 less two gaps of 0.05 leaves 6.0, or 2.0 for each cell.
    // The next cells start at 2.55 and 4.6. B also grows to the union's height.
    world.Page()->AlignObjects(429);
    ExpectBounds(a, GRect(0.5, 0.5, 2.5, 1.5), "A");
    ExpectBounds(b, GRect(2.55, 0.5, 4.55, 1.5), "B");
    ExpectBounds(c, GRect(4.6, 0.5, 6.6, 1.5), "C");
}

TEST(PageArrangeTest, WithOneFreeObjectSelectedTheSubordinatesAlignToEachOther) {
    LetterPage page("A*,B*,C*,D");
    page.Own("A", "B");
    page.Own("A", "C");
    GUIObject* a = page.ObjectNamed("A");
    GUIObject* b = page.ObjectNamed("B");
    GUIObject* c = page.ObjectNamed("C");
    b->SetXBounds(GRect(1.0, 2.0, 1.5, 2.5));
    c->SetXBounds(GRect(2.0, 3.0, 2.5, 3.5));
    // A is the only selected object without an owner, so there is nothing to align it with. The
    // reference is then the union of B and C, whose left edge is 1.0; had A counted, C would have
    // gone to 0.5.
    page.Page()->AlignObjects(424);
    ExpectBounds(a, GRect(0.5, 1.0, 1.0, 1.5), "owner untouched");
    ExpectBounds(c, GRect(1.0, 3.0, 1.5, 3.5), "C to B's left edge");
    // C's corner (1.0, 3.0) less A's corner (0.5, 1.0). The offset has to follow the alignment, or
    // it would still describe C's former place.
    EXPECT_NEAR(c->GetSubordinateOffset().x, 0.5, 1e-12); // its new place relative to A
    EXPECT_NEAR(c->GetSubordinateOffset().y, 2.0, 1e-12);
}

TEST(PageArrangeTest, PastedCopiesOnTheirOriginalsStepAside) {
    LetterPage page("A,B,C");
    GUIObject* a = page.ObjectNamed("A");
    GUIObject* b = page.ObjectNamed("B");
    GUIObject* c = page.ObjectNamed("C");
    a->SetTagged(true); // the original
    // Both copies lie exactly on A, so they must step clear of each other as well as of the
    // original: B moves by 0.25 both ways and C by 0.5.
    b->SetXBounds(a->GetXBounds());
    c->SetXBounds(a->GetXBounds());
    page.Page()->ResetIdenticalBounds();
    ExpectBounds(b, GRect(0.75, 1.25, 1.25, 1.75), "first copy");
    ExpectBounds(c, GRect(1.0, 1.5, 1.5, 2.0), "second copy");
    ExpectBounds(a, GRect(0.5, 1.0, 1.0, 1.5), "original");

    // C comes first in the list although its owner B, set next, is not in it; A has no owner and
    // must survive the filtering, which edits the vector in place.
    std::vector<uint32_t> ids{c->GetID(), page.ObjectNamed("A")->GetID()};
    page.Own("B", "C");
    page.Page()->RemoveDanglingSubordinates(ids);
    EXPECT_EQ(ids, std::vector<uint32_t>{a->GetID()}); // C without its owner B is left out
}

// ---- Automatic arrangement ----

TEST(PageAutoArrangeTest, BandsAndCellsByKind) {
    // Margins kept free on each side of a cell: g for graphs (0.0082), t for tables (0.00615), o
    // for the remaining kinds (0.0041). Two neighbouring graphs are thus 2 * g apart.
    const double g = 0.41 * 0.02, t = 0.41 * 0.015, o = 0.41 * 0.01;
    struct SObject {
        int32_t type;
        bool locked;
        GRect expected;
    };
    struct SCase {
        const char* name;
        double width, height;
        std::vector<SObject> objects;
    };
    // Where each object begins, and also the expected result for a locked one.
    const GRect start(1.0, 1.0, 2.0, 2.0);
    // Takes a cell and returns the rectangle inside its margins, at most half as high as wide and
    // held at the top. In a cell of 7.99 by 5.99 the width is 7.9818 and the height is cut to
    // 3.9909; in one of 3.99 by 1.99 the cell's own height of 1.9818 is the limit.
    const auto meter = [o](double left, double top, double w, double h) {
        const double cellW = w - 2 * o, cellH = std::min(h - 2 * o, 0.5 * cellW);
        return GRect(left + o, top + o, left + o + cellW, top + o + cellH);
    };
    // The locked graph stays put but still uses up the upper half, so the second gets y = 3 to 6.
    // Meter cells are the even share less 0.01 (8 / 2 - 0.01 = 3.99, 6 / 3 - 0.01 = 1.99), follow
    // each other at that size, and fill down each column before the next. Beside a graph, the
    // texts' band is 8 / 4 = 2 wide, so the graph starts at x = 2.
    const SCase cases[] = {
        {"one graph", 10.0, 7.5, {{'F', false, GRect(g, g, 10 - g, 7.5 - g)}}},
        {"two graphs, the first locked",
         8.0,
         6.0,
         {{'F', true, start}, {'G', false, GRect(g, 3 + g, 8 - g, 6 - g)}}},
        {"four tables in two rows",
         8.0,
         6.0,
         {{'I', false, GRect(t, t, 4 - t, 3 - t)},
          {'I', false, GRect(4 + t, t, 8 - t, 3 - t)},
          {'I', false, GRect(t, 3 + t, 4 - t, 6 - t)},
          {'I', false, GRect(4 + t, 3 + t, 8 - t, 6 - t)}}},
        {"five tables in a row",
         8.0,
         6.0,
         {{'I', false, GRect(t, t, 1.6 - t, 6 - t)},
          {'I', false, GRect(1.6 + t, t, 3.2 - t, 6 - t)},
          {'I', false, GRect(3.2 + t, t, 4.8 - t, 6 - t)},
          {'I', false, GRect(4.8 + t, t, 6.4 - t, 6 - t)},
          {'I', false, GRect(6.4 + t, t, 8 - t, 6 - t)}}},
        {"five meters in two columns",
         8.0,
         6.0,
         {{'L', false, meter(0, 0, 3.99, 1.99)},
          {'L', false, meter(0, 1.99, 3.99, 1.99)},
          {'L', false, meter(0, 3.98, 3.99, 1.99)},
          {'L', false, meter(3.99, 0, 3.99, 1.99)},
          {'L', false, meter(3.99, 1.99, 3.99, 1.99)}}},
        {"a lone meter half as high as wide", 8.0, 6.0, {{'L', false, meter(0, 0, 7.99, 5.99)}}},
        {"texts beside a graph take a quarter",
         8.0,
         6.0,
         {{'F', false, GRect(2 + g, g, 8 - g, 6 - g)},
          {'P', false, GRect(o, o, 1.99 - o, 2.99 - o)},
          {'L', false, meter(0, 2.99, 1.99, 2.99)}}},
        {"a gauge beside tables takes the lower half",
         8.0,
         6.0,
         {{'I', false, GRect(t, t, 8 - t, 4.48 - t)}, {'N', false, GRect(o, 4.5 + o, 7.99 - o, 5.99 - o)}}},
    };
    for (const SCase& k : cases) {
        PageWorld world(k.width, k.height);
        std::vector<GUIObject*> made;
        for (const SObject& each : k.objects) {
            GUIObject* object = new PlainObject(world.Page(), each.type);
            world.Page()->InsertObject(object);
            object->SetXBounds(start);
            object->SetLocked(each.locked);
            made.push_back(object);
        }
        world.Page()->RequestAutoArrange();
        world.Page()->DoAutoArrange();
        EXPECT_FALSE(world.Page()->IsAutoArrangePending());
        // Results are matched by insertion order, so the objects in a case must be listed in the
        // order in which they take their cells.
        for (size_t i = 0; i < made.size(); ++i)
            ExpectBounds(made[i], k.objects[i].expected, std::string(k.name) + " #" + std::to_string(i));
    }
}

// A table that cannot be drawn narrower than 1.5 page units, whatever its columns.
class NarrowestTable : public PlainObject {
public:
    explicit NarrowestTable(GStdObject* parent) : PlainObject(parent, kTypePageTable) {}
    GRealPoint GetMinimumSize() const override { return GRealPoint(1.5, 0.5); }
};

TEST(PageAutoArrangeTest, ATableAtItsLeastWidthKeepsOutOfTheGraphBand) {
    PageWorld world(8.0, 6.0);
    GUIObject* graph = new PlainObject(world.Page(), kTypePageGraphCartesian);
    world.Page()->InsertObject(graph);
    graph->SetXBounds(GRect(1.0, 1.0, 2.0, 2.0));
    GUIObject* table = new NarrowestTable(world.Page());
    world.Page()->InsertObject(table);
    table->SetXBounds(GRect(1.0, 1.0, 2.0, 2.0));
    // Called without a request beforehand: the arrangement runs whether or not one is pending.
    world.Page()->DoAutoArrange();
    EXPECT_GE(table->GetXBounds().GetWidth(), 1.5 - 1e-9);
    EXPECT_GE(table->GetXBounds().left, -1e-9) << "on the page";
    // Only the relation between the two is checked, not exact places, so the test holds for any
    // band width that leaves the table its 1.5.
    EXPECT_LE(table->GetXBounds().right, graph->GetXBounds().left)
        << "beside the graph, not over its axis title";
}

TEST(PageAutoArrangeTest, FreeThermometersFillColumnsAndTheLastSpreadsOverTheHeight) {
    PageWorld world(8.0, 5.0);
    std::vector<GUIObject*> thermometers;
    for (int i = 0; i < 7; ++i)
        thermometers.push_back(world.Add<Thermometer>(GRect(1.0, 1.0, 1.5, 2.0)));
    // Five thermometers of minimum height 1.0 fit into 5.0, so seven need two columns. Each is 1.0
    // wide and they stand against the right edge, at x = 6 and x = 7.
    world.Page()->DoAutoArrange();
    for (int i = 0; i < 5; ++i)
        ExpectBounds(thermometers[static_cast<size_t>(i)], GRect(6.0, i, 7.0, i + 1.0), "first column");
    // The two left over share the height, 5.0 / 2 = 2.5 each. The second column fills from the
    // bottom up, so the sixth object is below the seventh.
    ExpectBounds(thermometers[5], GRect(7.0, 2.5, 8.0, 5.0), "second column");
    ExpectBounds(thermometers[6], GRect(7.0, 0.0, 8.0, 2.5), "second column");

    // A page lower than one thermometer puts one in each column.
    PageWorld low(8.0, 0.5);
    GUIObject* first = low.Add<Thermometer>(GRect(1.0, 1.0, 1.5, 2.0));
    GUIObject* second = low.Add<Thermometer>(GRect(1.0, 1.0, 1.5, 2.0));
    // No thermometer of height 1.0 fits into 0.5, but a column must still take one, or the objects
    // would never be placed. Each keeps its minimum height and reaches beyond the page.
    low.Page()->DoAutoArrange();
    EXPECT_NEAR(first->GetXBounds().left, 6.0, 1e-12);
    EXPECT_NEAR(second->GetXBounds().left, 7.0, 1e-12);
    EXPECT_NEAR(first->GetXBounds().GetHeight(), 1.0, 1e-12); // its minimum
}

TEST(PageAutoArrangeTest, SubordinatesAnalysisBoxesAndEmptyPagesStay) {
    PageWorld world;
    GUIObject* graph = world.Add<PlainObject>(GRect(1.0, 1.0, 2.0, 2.0));
    GUIObject* box = world.Add<AnalysisBox>(GRect(1.2, 1.2, 1.8, 1.8));
    GUIObject* note = world.Add<PlainObject>(GRect(3.0, 3.0, 3.5, 3.5));
    graph->AddSubordinateObject(note);
    note->SetXBounds(GRect(3.0, 3.0, 3.5, 3.5));
    // The offset equals the note's corner (3, 3) less the owner's (1, 1), so both records of its
    // place agree before the arrangement.
    note->SetSubordinateOffset(GRealPoint(2.0, 2.0)); // its place beside its owner
    world.Page()->DoAutoArrange();
    ExpectBounds(box, GRect(1.2, 1.2, 1.8, 1.8), "analysis box");
    ExpectBounds(note, GRect(3.0, 3.0, 3.5, 3.5), "subordinate");
    // Proves that the arrangement did run; otherwise the two checks above would also pass if
    // nothing had happened.
    EXPECT_NE(graph->GetXBounds().left, 1.0); // the rectangle itself was arranged

    PageWorld empty;
    empty.Page()->RequestAutoArrange();
    // With nothing to place, the pending request must still be cleared.
    empty.Page()->DoAutoArrange();
    EXPECT_FALSE(empty.Page()->IsAutoArrangePending());
}
