// Internal drags handed from the element they started on to the page objects under the pointer, the
// drag cursor, and the page view's focus.
#include "PageTestSupport.h"

#include "page/draw/GDragInfo.h"
#include "page/draw/GXMouseEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gLog;

// Logs what the drag does to it; accepts drops where its x (element coordinates) is below 1.
class DropTarget : public PlainObject {
public:
    using PlainObject::PlainObject;
    bool XDragAllowedAtPoint(const GXMouseEvent& event) override {
        gLog.push_back(Name() + " asked at " + std::to_string(event.point.x));
        return event.point.x < 1.0;
    }
    void XDragEntered(const GDragInfo&) override { gLog.push_back(Name() + " entered"); }
    void XDragLeft() override { gLog.push_back(Name() + " left"); }
    void XAcceptDrop(const GXMouseEvent&) override { gLog.push_back(Name() + " dropped"); }
    std::string Name() const { return "object " + std::to_string(GetXBounds().left); }
};

class RecordingPageView : public RecordingPageViews {
public:
    RecordingPageView() : RecordingPageViews(fCalls) {}
    void SetCursorType(uint32_t type) override { cursors.push_back(type); }
    void FocusPageView() override { ++focused; }
    std::vector<uint32_t> cursors;
    int focused = 0;

private:
    std::vector<std::wstring> fCalls;
};

class PageDragTest : public testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        source = world.Add<PlainObject>(GRect(0.0, 0.0, 1.0, 1.0));
        first = world.Add<DropTarget>(GRect(2.0, 0.0, 4.0, 2.0));
        second = world.Add<DropTarget>(GRect(5.0, 0.0, 7.0, 2.0));
    }
    // A move to the page point, given in the source's coordinates.
    GXMouseEvent At(double x, double y) const {
        GXMouseEvent event;
        event.kind = GXMouseEvent::kMove;
        event.point = source->PageToLocalPoint(GRealPoint(x, y));
        return event;
    }

    PageWorld world;
    RecordingPageView view;
    PlainObject* source = nullptr;
    DropTarget* first = nullptr;
    DropTarget* second = nullptr;
};

TEST_F(PageDragTest, MovesLeaveEnterAndThenAsk) {
    source->BeginDrag(L"column");
    GDragInfo& drag = *source->GetDrag();
    EXPECT_EQ(view.cursors, std::vector<uint32_t>{23});
    source->OSDragOverPage(At(2.5, 1.0), drag);
    source->OSDragOverPage(At(2.5, 1.0), drag);
    EXPECT_EQ(drag.m_accepted, 1);
    source->OSDragOverPage(At(5.5, 1.0), drag);
    EXPECT_EQ(drag.m_targetID, static_cast<int32_t>(second->GetID()));
    source->OSDragOverPage(At(6.5, 1.0), drag);
    EXPECT_EQ(drag.m_accepted, 0) << "1.5 into the second object";
    source->OSDragOverPage(At(4.5, 3.0), drag);
    EXPECT_EQ(drag.m_targetID, 0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"object 2.000000 entered", "object 2.000000 asked at 0.500000",
                                              "object 2.000000 left", "object 5.000000 entered",
                                              "object 5.000000 asked at 1.500000", "object 5.000000 left"}));
}

TEST_F(PageDragTest, DropsReachOnlyAnObjectThatAccepted) {
    const struct {
        const char* what;
        std::vector<double> moves; // x of each move at y 1
        bool dropped;
    } cases[] = {
        {"entered, never asked", {2.5}, false},
        {"accepted", {2.5, 2.5}, true},
        {"refused", {5.5, 6.5}, false},
        {"accepted by one, then over another not yet asked", {2.5, 2.5, 5.5}, false},
    };
    for (const auto& c : cases) {
        gLog.clear();
        view.cursors.clear();
        source->BeginDrag(L"graph");
        GDragInfo* drag = source->GetDrag();
        for (double x : c.moves)
            source->OSDragOverPage(At(x, 1.0), *drag);
        source->OSDropOnPage(At(c.moves.back(), 1.0), *drag);
        const bool dropped = !gLog.empty() && gLog.back().find("dropped") != std::string::npos;
        EXPECT_EQ(dropped, c.dropped) << c.what;
        EXPECT_EQ(source->GetDrag(), nullptr) << c.what << ": the drag ends in every case";
        EXPECT_EQ(view.cursors, (std::vector<uint32_t>{29, 0})) << c.what;
        EXPECT_TRUE(source->IsCachedBitmapStale()) << c.what;
    }
}

TEST_F(PageDragTest, FocusGoesToThePageViewOnlyWhenAsked) {
    source->OSSetFocus(false);
    EXPECT_EQ(view.focused, 0);
    source->OSSetFocus(true);
    EXPECT_EQ(view.focused, 1);
    world.Host().fPage = nullptr; // no current page
    source->OSSetFocus(true);
    EXPECT_EQ(view.focused, 1);
    world.Host().fPage = world.Page();
}

} // namespace
