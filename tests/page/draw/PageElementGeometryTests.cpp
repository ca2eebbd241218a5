// Page elements: handle areas, hit tests, keeping to the page, moving and resizing with the mouse,
// the drag kinds the areas accept, and the text style scaled for small contexts.
#include "PageTestSupport.h"

#include "core/GMessageIDs.h"
#include "page/draw/GXMouseEvent.h"
#include "page/shapes/GUIRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Listens for moves made with the mouse and keeps the sender's ID from each. The data pointer is
// read as a uint32_t for that one message; for others it may hold something else, so it is left
// alone. The ID is copied, so the list stays valid after the call returns.
class BroadcastCounter : public GStdObject {
public:
    BroadcastCounter() : GStdObject(kTypeTimerMessageObj, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgObjectMovedByMouse)
            fMovedIDs.push_back(*static_cast<uint32_t*>(data));
        return 0;
    }
    std::vector<uint32_t> fMovedIDs;
};

// The tolerance absorbs rounding from adding and scaling doubles, yet is far below any distance
// the tests move things by. The text in what tells which case failed, since the reported line lies
// in this helper.
void ExpectRect(const GRect& actual, const GRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-12) << what;
    EXPECT_NEAR(actual.top, expected.top, 1e-12) << what;
    EXPECT_NEAR(actual.right, expected.right, 1e-12) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-12) << what;
}

// Points are in page coordinates, unlike those given to FindAreaAtPoint, which are relative to the
// element.
GXMouseEvent Event(int32_t kind, double x, double y, bool control = false) {
    GXMouseEvent event;
    event.kind = kind;
    event.point = GRealPoint(x, y);
    event.modifiers[GXMouseEvent::kControl] = control;
    return event;
}

} // namespace

TEST(PageElementTest, HandleAreasAndHitTests) {
    PageWorld world;
    auto* object = world.Add<GUIRect>(GRect(1.0, 1.0, 3.0, 2.0));
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    // The areas are laid out for a given context, so this has to run before their rectangles are
    // read.
    object->ResizeElementAreas(context);
    const double r = object->GetHandleSize(); // 0.12 scaled by 0.41
    EXPECT_NEAR(r, 0.0492, 1e-15);

    struct SArea {
        const wchar_t* name;
        GRect rect; // left, top, right, bottom in element coordinates
        int32_t mode;
    };
    // The element is 2 wide and 1 high, which is where the 2 and 1 in these formulas come from.
    // Edge handles are centred: the top one runs from (2 - r) / 2 = 0.9754 to 1.0246. The
    // background is inset by half a handle, while the move area covers the whole element and so
    // overlaps all the others.
    const SArea areas[] = {
        {L"GXE_ResizeTopLeft", GRect(0, 0, r, r), 0},
        {L"GXE_ResizeTop", GRect((2 - r) / 2, 0, (2 + r) / 2, r), 2},
        {L"GXE_ResizeTopRight", GRect(2 - r, 0, 2, r), 1},
        {L"GXE_ResizeRight", GRect(2 - r, (1 - r) / 2, 2, (1 + r) / 2), 7},
        {L"GXE_ResizeBottomRight", GRect(2 - r, 1 - r, 2, 1), 4},
        {L"GXE_ResizeBottom", GRect((2 - r) / 2, 1 - r, (2 + r) / 2, 1), 5},
        {L"GXE_ResizeBottomLeft", GRect(0, 1 - r, r, 1), 3},
        {L"GXE_ResizeLeft", GRect(0, (1 - r) / 2, r, (1 + r) / 2), 6},
        {L"GXE_Background", GRect(r / 2, r / 2, 2 - r / 2, 1 - r / 2), -2},
        {L"GXE_Move", GRect(0, 0, 2, 1), -1},
    };
    for (const SArea& a : areas) {
        const std::string name(a.name, a.name + wcslen(a.name));
        ExpectRect(object->GetArea(a.name).rect, a.rect, name);
        EXPECT_EQ(object->GetArea(a.name).mouseMode, a.mode) << name;
    }

    struct SHit {
        GRealPoint point; // element coordinates
        const wchar_t* area;
    };
    // The areas overlap, so these points test precedence as well as position. (r, r) lies in a
    // handle, the background and the move area, and the handle wins; (1.0, 0.5) lies in the last
    // two, and the move area wins.
    const SHit hits[] = {
        {GRealPoint(r, r), L"GXE_ResizeTopLeft"}, // the handle's edge is the handle's
        {GRealPoint(1.0, 0.5), L"GXE_Move"},
        {GRealPoint(2 - r / 2, 1 - r / 2), L"GXE_ResizeBottomRight"},
        {GRealPoint(-0.5, 0.5), L"GXE_Background"}, // outside every area
    };
    for (const SHit& h : hits)
        EXPECT_EQ(object->FindAreaAtPoint(h.point), h.area) << h.point.x << "," << h.point.y;

    // Control turns a press on a handle into a move: the size stays.
    world.Page()->XHandleMouseEvent(Event(GXMouseEvent::kDown, 1.0 + r / 2, 1.0 + r / 2, true));
    // The pointer travels 0.5 across and 0.25 down from the press, and all four edges shift by
    // that amount. The release below is at the same point, so it must add no further movement.
    world.Page()->XHandleMouseEvent(Event(GXMouseEvent::kMove, 1.5 + r / 2, 1.25 + r / 2, true));
    world.Page()->XHandleMouseEvent(Event(GXMouseEvent::kUp, 1.5 + r / 2, 1.25 + r / 2, true));
    ExpectRect(object->GetXBounds(), GRect(1.5, 1.25, 3.5, 2.25), "control move");
    // This has to be an ASSERT: the next line reads the first step, which would be out of range if
    // there were none. Press, move and release together make one undo step.
    ASSERT_EQ(world.Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(world.Host().fUndoSteps[0].first, L"IDSX_MOVEORRESIZE");
}

// Areas an element adds beside the standard ones take part in hit tests in the order of all names:
// with equal priority the name first in order wins, and a lower priority wins over any name.
TEST(PageElementTest, AddedAreasJoinHitTestsInNameOrder) {
    PageWorld world;
    auto* object = world.Add<GUIRect>(GRect(1.0, 1.0, 3.0, 2.0));
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    object->ResizeElementAreas(context);
    EXPECT_FALSE(object->HasArea(L"GXE_Close"));
    // One area covering the whole element is stored under three names, so at the centre only
    // priority and name can decide between them and the move area.
    GXElementArea area;
    area.rect = GRect(0.0, 0.0, 2.0, 1.0);
    area.priority = 4; // the move area's
    area.toolTip = L"tip";
    for (const wchar_t* name : {L"GXE_Close", L"GXE_Zoom", L"AAA"})
        object->SetArea(name, area);
    EXPECT_TRUE(object->HasArea(L"GXE_Close"));
    EXPECT_EQ(object->GetArea(L"GXE_Zoom").toolTip, L"tip");
    // "AAA" and "GXE_Close" come before "GXE_Move", "GXE_Zoom" after it.
    EXPECT_EQ(object->FindAreaAtPoint(GRealPoint(1.0, 0.5)), L"AAA");
    // GetArea gives access to the stored area itself, so the change affects the next hit test
    // without another SetArea. At 5 this area falls behind those at 4, and the next name in order
    // takes over.
    object->GetArea(L"AAA").priority = 5;
    EXPECT_EQ(object->FindAreaAtPoint(GRealPoint(1.0, 0.5)), L"GXE_Close");
    object->GetArea(L"GXE_Close").priority = 5;
    EXPECT_EQ(object->FindAreaAtPoint(GRealPoint(1.0, 0.5)), L"GXE_Move");
    // GXE_Zoom sorts after GXE_Move, so it could not win a tie; its 1 against 4 is what decides.
    object->GetArea(L"GXE_Zoom").priority = 1;
    EXPECT_EQ(object->FindAreaAtPoint(GRealPoint(1.0, 0.5)), L"GXE_Zoom");
    // The handles keep their lower priority.
    const double r = object->GetHandleSize();
    // GXE_Zoom also covers this corner with priority 1, so the handle has to be at 1 or below. At
    // exactly 1 it would still win, as GXE_ResizeTopLeft sorts before GXE_Zoom.
    EXPECT_EQ(object->FindAreaAtPoint(GRealPoint(r / 2, r / 2)), L"GXE_ResizeTopLeft");
    // Outside every area the background answers.
    EXPECT_EQ(object->FindAreaAtPoint(GRealPoint(-1.0, -1.0)), L"GXE_Background");
}

TEST(PageElementTest, AcceptedDragKindsComeOnceInTheOrderOfTheAreasNames) {
    PageWorld world;
    auto* object = world.Add<GUIRect>(GRect(1.0, 1.0, 3.0, 2.0));
    EXPECT_TRUE(object->GetAcceptedDragKinds().empty());
    // "AAA" < "GXE_Background" < "GXE_Move" < "GXE_Zoom".
    object->GetArea(L"GXE_Zoom").acceptedDragKinds = {7, 3};
    // The areas are filled out of name order, so a result in order of assignment would fail.
    object->GetArea(L"GXE_Move").acceptedDragKinds = {3, 2};
    object->GetArea(L"AAA").acceptedDragKinds = {2, 5, 2};
    object->GetArea(L"GXE_Background").acceptedDragKinds = {1};
    // Traced by name: AAA gives 2 and 5, its second 2 being dropped; GXE_Background adds 1;
    // GXE_Move adds 3, as 2 is already there; GXE_Zoom adds 7, as 3 is already there. Within an
    // area the kinds keep their own order and are not sorted.
    EXPECT_EQ(object->GetAcceptedDragKinds(), (std::vector<int32_t>{2, 5, 1, 3, 7}));
}

TEST(PageElementTest, TheMinimumPixelMarginIsSixOnAScreenGivingFewerThanSeven) {
    PageWorld world;
    auto* object = world.Add<GUIRect>(GRect(1.0, 1.0, 3.0, 2.0));
    EXPECT_EQ(object->GetMinimumPixelMargin(), 6); // 0.07 inch is 5 pixels at 72 per inch
}

TEST(PageElementTest, NonResizableElementsHaveNoHandles) {
    // Differs from GUIRect in this one answer, so whatever changes below follows from IsResizable.
    class Fixed : public GUIRect {
    public:
        using GUIRect::GUIRect;
        bool IsResizable() const override { return false; }
    };
    PageWorld world;
    auto* object = world.Add<Fixed>(GRect(1.0, 1.0, 3.0, 2.0));
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    object->ResizeElementAreas(context);
    EXPECT_EQ(object->GetArea(L"GXE_ResizeTopLeft").mouseMode, kMouseModeNone);
    // With no handles to make room for, the background fills the whole element instead of being
    // inset by half a handle.
    ExpectRect(object->GetBackgroundRect(), GRect(0, 0, 2, 1), "background");
    // Mode 4 is the bottom right handle. Calling the resize directly, past any hit test, shows
    // that the element itself refuses it.
    object->XMoveOrResizeInMouseEvent(4, 1.0, 1.0, false);
    ExpectRect(object->GetXBounds(), GRect(1.0, 1.0, 3.0, 2.0), "kept");
}

TEST(PageElementTest, ConstrainingAndResizingKeepToThePageAndTheMinimum) {
    PageWorld world(7.0, 6.0);
    // The object is 8 wide on a page of 7, so it cannot fit. Constraining moves it without
    // resizing: the right edge goes to 7, which leaves the left edge at -1.
    auto* wide = world.Add<PlainObject>(GRect(0.5, 1.0, 8.5, 2.0));
    wide->ConstrainToPage();
    ExpectRect(wide->GetXBounds(), GRect(-1.0, 1.0, 7.0, 2.0), "flush right");

    // Each handle dragged far inwards stops at the minimum size, far outwards at the page.
    for (int32_t mode = 0; mode < 8; ++mode) {
        // A new object for each mode keeps the bounds left by one handle out of the next handle's
        // result.
        auto* object = world.Add<PlainObject>(GRect(2.0, 2.0, 4.0, 4.0));
        // Modes 0, 3 and 6 hold the left edge, so inwards is to the right for them; modes 0, 1 and
        // 2 hold the top edge, so inwards is down. A distance of 10 is well beyond the size of 2,
        // so without a limit the edge would cross the opposite one.
        const double inward = (mode == 0 || mode == 3 || mode == 6) ? 10.0 : -10.0;
        const double down = (mode == 0 || mode == 1 || mode == 2) ? 10.0 : -10.0;
        object->XMoveOrResizeInMouseEvent(mode, inward, down, false);
        const GRect shrunk = object->GetXBounds();
        // Modes 2 and 5 are the top and bottom handles and leave the width at 2; modes 6 and 7 are
        // the left and right ones and leave the height at 2. The corners change both.
        const bool changesWidth = mode != 2 && mode != 5, changesHeight = mode != 6 && mode != 7;
        EXPECT_NEAR(shrunk.GetWidth(), changesWidth ? 0.1 : 2.0, 1e-9) << mode;
        EXPECT_NEAR(shrunk.GetHeight(), changesHeight ? 0.1 : 2.0, 1e-9) << mode;
        // This starts from the shrunken bounds and drags 30 the other way, more than the page's 7
        // by 6, so the page edge has to stop it.
        object->XMoveOrResizeInMouseEvent(mode, -inward * 3, -down * 3, false);
        const GRect grown = object->GetXBounds();
        EXPECT_GE(grown.left, 0.0) << mode;
        EXPECT_GE(grown.top, 0.0) << mode;
        EXPECT_LE(grown.right, 7.0) << mode;
        EXPECT_LE(grown.bottom, 6.0) << mode;
    }
}

TEST(PageElementTest, MovingShiftsTheSubordinateOffsetAndBroadcasts) {
    PageWorld world;
    auto* owner = world.Add<PlainObject>(GRect(1.0, 1.0, 3.0, 2.0));
    auto* box = new PlainObject(world.Page(), kTypePageTextAnnotation);
    owner->AddSubordinateObject(box);
    box->SetXBounds(GRect(1.5, 1.5, 2.5, 2.0));
    // The offset matches the bounds just set: the box starts at 1.5, 1.5 and its owner at 1, 1. If
    // they disagreed, placing the box by its offset would make it jump.
    box->SetSubordinateOffset(GRealPoint(0.5, 0.5));
    BroadcastCounter counter;
    box->AddListener(counter.GetID());
    box->SetSelected(true);

    // The drag adds its distance to the offset: 0.5 + 0.25 = 0.75 across and 0.5 + 0.5 = 1 down.
    // The listener must hear of it once, with the box's own ID and not the owner's.
    box->XMoveOrResizeInMouseEvent(kMouseModeMove, 0.25, 0.5, false);
    EXPECT_NEAR(box->GetSubordinateOffset().x, 0.75, 1e-12);
    EXPECT_NEAR(box->GetSubordinateOffset().y, 1.0, 1e-12);
    EXPECT_EQ(counter.fMovedIDs, std::vector<uint32_t>{box->GetID()});

    // The next placement beside the owner keeps it where it was dropped.
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    // Placement works from the owner's corner plus the offset: 1 + 0.75 = 1.75 and 1 + 1 = 2, with
    // the size of 1 by 0.5 kept. Had the drag left the offset alone, the box would return to 1.5,
    // 1.5.
    box->SetXBoundsForSubordinate(context);
    ExpectRect(box->GetXBounds(), GRect(1.75, 2.0, 2.75, 2.5), "re-placed");
}

TEST(PageElementTest, NonFiniteBoundsAreRefused) {
    PageWorld world;
    auto* object = world.Add<PlainObject>(GRect(1.0, 1.0, 3.0, 2.0));
    StRecordAssertions record;
    object->SetXBounds(GRect(std::nan(""), 0.0, 1.0, 1.0));
    // An infinite right edge is refused just as the NaN above is. One such edge is enough to
    // reject the whole rectangle, so the finite ones are not taken over either.
    object->SetXBounds(GRect(0.0, 0.0, HUGE_VAL, 1.0));
    EXPECT_EQ(record.Count(), 2u);
    ExpectRect(object->GetXBounds(), GRect(1.0, 1.0, 3.0, 2.0), "kept");
}

TEST(PageElementTest, TextStyleShrinksInSmallContexts) {
    PageWorld world;
    auto* object = world.Add<PlainObject>(GRect(1.0, 1.0, 3.0, 2.0));
    GXDrawingContext small, large;
    // This context has 400 / 8 = 50 device units per page unit, the large one 72. At 72 the style
    // keeps its size of 12, and so it does with no context at all. At 50 the proportional size
    // would be 12 * 50 / 72 = 8.33, yet 9 is expected, so cutting off the fraction would fail.
    small.SetTransformation(GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 400.0, 300.0));
    large.SetTransformation(GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 576.0, 432.0));
    EXPECT_EQ(object->GetTextStyleForContext(&small).m_size, 9);
    EXPECT_EQ(object->GetTextStyleForContext(&large).m_size, 12);
    EXPECT_EQ(object->GetTextStyleForContext(nullptr).m_size, 12);
}
