// A meter laid over a graph: the page draws its objects in its one display order, whether the whole
// page or a region of it is redrawn, and a press brings the object pressed to the front of that order.
#include "meters/MeterTestSupport.h"

#include "../../support/RecordingDrawingTarget.h"
#include "page/draw/GXMouseEvent.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/meters/GUIDigitalMeter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The objects whose pictures a drawing of the page put down, in the order it put them down.
std::vector<GUIObject*> DrawnOrder(GPage& page, const GRect& region) {
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    context.SetUpdateRect(region);
    page.DrawPage(context);
    std::vector<GUIObject*> order;
    for (const SRecordedDrawing& op : target->Operations()) {
        if (op.kind != SRecordedDrawing::kImageDraw)
            continue;
        for (GUIObject* object : page.GetUIObjectList()) {
            GRect bounds = object->GetXBounds();
            const GRect device(bounds.left * 72, bounds.top * 72, bounds.right * 72, bounds.bottom * 72);
            if (op.rect.IsEqual(device))
                order.push_back(object);
        }
    }
    return order;
}

void Press(GPage& page, const GRealPoint& point) {
    for (int32_t kind : {GXMouseEvent::kDown, GXMouseEvent::kUp}) {
        GXMouseEvent event;
        event.kind = kind;
        event.point = point;
        event.button = 1;
        event.clickCount = 1;
        page.XHandleMouseEvent(event);
    }
}

TEST(MeterStacking, ARegionRedrawsInThePagesOrderAndAPressOnTheGraphBringsItInFrontOfTheMeterOverIt) {
    MeterWorld world;
    GUIGraphCartesian* graph = world.AddGraph(GRect(0.5, 0.5, 6.5, 4.5));
    auto* meter = world.AddMeter<GUIDigitalMeter>(GRect(4.0, 1.0, 7.0, 2.5));
    GPage& page = *world.Page().Page();
    const GRect whole(0.0, 0.0, 8.0, 6.0), overlap(4.5, 1.5, 5.5, 2.0);
    // Inserted last, the meter lies on top; the whole page and a region of it draw in that order.
    ASSERT_EQ(page.GetUIObjectList(), (std::vector<GUIObject*>{graph, meter}));
    EXPECT_EQ(DrawnOrder(page, whole), (std::vector<GUIObject*>{graph, meter}));
    EXPECT_EQ(DrawnOrder(page, overlap), DrawnOrder(page, whole));
    // A press on the graph where the meter does not lie brings the graph to the front: from then
    // on the graph covers the meter, in every redraw and in the order the document keeps.
    Press(page, GRealPoint(1.0, 3.0));
    ASSERT_TRUE(graph->IsSelected());
    EXPECT_EQ(page.GetUIObjectList(), (std::vector<GUIObject*>{meter, graph}));
    EXPECT_EQ(DrawnOrder(page, whole), (std::vector<GUIObject*>{meter, graph}));
    EXPECT_EQ(DrawnOrder(page, overlap), DrawnOrder(page, whole));
    EXPECT_EQ(page.FindObjectAtPoint(GRealPoint(5.0, 1.75)), graph);
    // A press on the meter's part outside the graph brings the meter back on top.
    Press(page, GRealPoint(6.8, 2.0));
    EXPECT_EQ(DrawnOrder(page, overlap), (std::vector<GUIObject*>{graph, meter}));
}

} // namespace
