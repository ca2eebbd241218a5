// Analysis boxes on a graph: their squares and locking, the waiting line, the range test, the placement
// cascade, keeping inside the graph, the leader line, their elements in the document and the ID
// messages.
#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Resources.h"
#include "page/GKDXBrainQueries.h"
#include "page/GPageObjectFactory.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/draw/GXMouseEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The brain's answer to "may this column be shown yet": not while it is being collected.
class CollectingBrain : public GKDXBrainQueries {
public:
    CollectingBrain() { fPrevious = SetKDXBrainQueries(this); }
    ~CollectingBrain() override { SetKDXBrainQueries(fPrevious); }
    bool IsColumnBeingCollected(uint32_t id) override { return fCollecting.count(id) != 0; }
    std::set<uint32_t> fCollecting;

private:
    GKDXBrainQueries* fPrevious = nullptr;
};

// A graph of y = 2x over x = 0..10, its X axis 0..10 and Y axis 0..20, with statistics boxes on it.
struct BoxWorld {
    BoxWorld() {
        GDataSet* run = world.AddDataSet(L"Run 1");
        x = world.AddColumn(run, L"Time", L"s", Ramp(11));
        y = world.AddColumn(run, L"Position", L"m", Ramp(11, 0.0, 2.0));
        graph = world.AddGraph(GRect(0.5, 0.5, 6.5, 4.5));
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        graph->SetAxisLimits(SGraphLimits{0.0, 10.0, 0.0, 20.0, 0.0, 1.0});
        world.LayOut(graph);
    }
    GUIHelperData* AddBox(double from = 2.0, double to = 8.0) {
        auto* box = new GUIHelperDataStatistics(world.Page().Page());
        world.Page().Page()->InsertObject(box);
        box->SetRangeAndTrace(from, to, y->GetID());
        graph->AddHelperDataObjectWithOffset(box, y->GetID());
        return box;
    }
    GUIHelper* AddTangentBox() {
        auto* box = new GUIHelperPointsTangent(world.Page().Page());
        world.Page().Page()->InsertObject(box);
        graph->AddSubordinateObject(box);
        box->SetInitialBounds();
        return box;
    }
    GXDrawingContext Context() { return MakeRecordingContext(world.Target(), 8.0, 6.0); }

    GraphWorld world;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GUIGraph2D* graph = nullptr;
};

void ExpectRect(const GRect& actual, const GRect& expected, const char* what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-12) << what;
    EXPECT_NEAR(actual.top, expected.top, 1e-12) << what;
    EXPECT_NEAR(actual.right, expected.right, 1e-12) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-12) << what;
}

TEST(HelperTest, TextSizeShrinksFromTenUp) {
    const std::pair<int32_t, int32_t> cases[] = {{9, 9}, {10, 8}, {12, 9}, {13, 10}, {14, 11}, {1, 1}};
    for (const auto& [size, expected] : cases)
        EXPECT_EQ(GetHelperTextSize(size), expected) << size;
    // A new box of any kind starts with it: 9 for the default 12.
    BoxWorld w;
    EXPECT_EQ(w.AddBox()->GetTextStyle().m_size, 9);
    EXPECT_EQ(w.AddTangentBox()->GetTextStyle().m_size, 9);
}

TEST(HelperTest, SquaresSitInTheBackgroundCornerAndLockingTakesThemAway) {
    BoxWorld w;
    GUIHelperData* data = w.AddBox();
    GUIHelper* tangent = w.AddTangentBox();
    GXDrawingContext context = w.Context();
    const double s = 0.16 * 0.41;
    const double p = 1.0 / 72;
    const GRect none(-1, -1, -1, -1);

    for (GUIHelper* box : {static_cast<GUIHelper*>(data), tangent}) {
        box->SetLocked(false);
        box->ResizeElementAreas(context);
        const GRect b = box->GetBackgroundRect();
        ExpectRect(box->GetArea(kAreaHelperClose).rect, GRect(b.left, b.top, b.left + s, b.top + s), "close");
        ExpectRect(box->GetArea(kAreaHelperMinimize).rect,
                   GRect(b.left + s + 2 * p, b.top, b.left + 2 * s, b.top + s), "minimize");
        EXPECT_EQ(box->GetArea(kAreaHelperClose).mouseMode, kMouseModeCloseBox);
        // Only a box that can minimize offers its square to the page.
        EXPECT_EQ(box->GetArea(kAreaHelperMinimize).mouseMode,
                  box == data ? kMouseModeElement : kMouseModeNone);
        // No resize handle reacts: a box keeps its content size.
        EXPECT_EQ(box->GetArea(kAreaResizeBottomRight).mouseMode, kMouseModeNone);
        EXPECT_EQ(box->FindAreaAtPoint(GRealPoint(b.left + s / 2, b.top + s / 2)), kAreaHelperClose);

        box->SetLocked(true);
        box->ResizeElementAreas(context);
        ExpectRect(box->GetArea(kAreaHelperClose).rect, none, "locked close");
        ExpectRect(box->GetArea(kAreaHelperMinimize).rect, none, "locked minimize");
    }

    // A press in the minimize square toggles; a locked box's square is gone.
    data->SetLocked(false);
    data->ResizeElementAreas(context);
    GXMouseEvent press;
    const GRect square = data->GetArea(kAreaHelperMinimize).rect;
    press.point = data->LocalToPagePoint(square.GetCenter());
    data->XMouseDown(press);
    EXPECT_TRUE(data->IsMinimized());
    data->XMouseDown(press);
    EXPECT_FALSE(data->IsMinimized());
    data->SetLocked(true);
    data->ResizeElementAreas(context);
    data->XMouseDown(press);
    EXPECT_FALSE(data->IsMinimized());

    // The locked box draws no square; the unlocked data box draws both (frame, then squares).
    auto& target = *w.world.Target();
    target.Clear();
    data->XDrawSelf(context);
    const size_t lockedPens = target.Pens().size();
    data->SetLocked(false);
    data->ResizeElementAreas(context);
    target.Clear();
    data->XDrawSelf(context);
    EXPECT_GT(target.Pens().size(), lockedPens);
}

TEST(HelperTest, WaitingLineWhileTheTraceOrItsXColumnIsCollected) {
    BoxWorld w;
    GUIHelperData* box = w.AddBox();
    box->mContentLines = {L"mean: 10", L"std dev: 6.3"};
    const std::wstring waiting = GetStringByKey(L"IDSX_WAITING");
    ASSERT_FALSE(waiting.empty());
    CollectingBrain brain;
    GXDrawingContext context = w.Context();

    struct Case {
        const char* what;
        std::set<uint32_t> collecting;
        bool plotted;
        bool ready;
    };
    const Case cases[] = {
        {"nothing collected", {}, true, true},
        {"trace collected", {w.y->GetID()}, true, false},
        {"X column collected", {w.x->GetID()}, true, false},
        {"trace no longer plotted (no X column)", {}, false, false},
    };
    for (const Case& c : cases) {
        brain.fCollecting = c.collecting;
        if (!c.plotted)
            w.graph->RemoveYColumn(w.y->GetID());
        EXPECT_EQ(box->IsDataReady(), c.ready) << c.what;
        const std::vector<std::wstring> lines = box->GetContentLines();
        if (c.ready) {
            EXPECT_EQ(lines, box->mContentLines) << c.what;
        } else {
            EXPECT_EQ(lines, std::vector<std::wstring>{waiting}) << c.what;
            EXPECT_NE(box->GetJAWSText().find(waiting + L"|"), std::wstring::npos) << c.what;
            // Measured as one line.
            EXPECT_NEAR(box->XComputeNewExtents(context).y, 1.2 * box->GetTextStyle().m_size / 72, 1e-9)
                << c.what;
        }
    }
}

TEST(HelperTest, AMinimizedBoxMeasuresItsFirstLineButReadsAll) {
    BoxWorld w;
    GUIHelperData* box = w.AddBox();
    box->mContentLines = {L"short", L"a much longer second line"};
    GXDrawingContext context = w.Context();
    const double line = 1.2 * box->GetTextStyle().m_size / 72;
    const double charWidth = 0.5 * box->GetTextStyle().m_size / 72;
    const double margin = 0.076 * 0.41;

    GRealPoint full = box->XComputeNewExtents(context);
    EXPECT_NEAR(full.y, 2 * line, 1e-9);
    EXPECT_NEAR(full.x, 25 * charWidth + margin, 1e-9);
    box->SetMinimized(true);
    GRealPoint small = box->XComputeNewExtents(context);
    EXPECT_NEAR(small.y, line, 1e-9);
    EXPECT_NEAR(small.x, 5 * charWidth + margin, 1e-9);
    EXPECT_EQ(box->GUIHelper::GetJAWSText().find(L"short|a much longer second line|") != std::wstring::npos,
              true);
    EXPECT_EQ(box->GetSelectedTabText(), L"short\na much longer second line\n");

    // Drawn, a minimized box shows its first line only, clipped to its background.
    const auto texts = [&] {
        auto& target = *w.world.Target();
        target.Clear();
        box->XDrawContent(context);
        std::vector<std::wstring> drawn;
        bool clipped = false;
        for (const SRecordedDrawing& op : target.Operations()) {
            clipped = clipped || op.kind == SRecordedDrawing::kClip;
            if (op.kind == SRecordedDrawing::kText)
                drawn.push_back(op.text);
        }
        EXPECT_TRUE(clipped);
        return drawn;
    };
    EXPECT_EQ(texts(), std::vector<std::wstring>{L"short"});
    box->SetMinimized(false);
    EXPECT_EQ(texts(), box->mContentLines);
    box->SetMinimized(true);

    // Placed by its graph, the box is its content plus the margins.
    box->SetXBoundsForSubordinate(context);
    EXPECT_NEAR(box->GetXBounds().GetHeight(), line + (0.16 + 0.04 + 0.04) * 0.41, 1e-9);
    EXPECT_NEAR(box->GetXBounds().GetWidth(), small.x + 0.03 * 0.41, 1e-9);
}

TEST(HelperTest, IsInRangeCases) {
    BoxWorld w;
    GUIHelperData* box = w.AddBox();
    struct Case {
        double min, max;
        bool entire;
        double x;
        bool expected;
    } cases[] = {
        {2, 8, false, 5, true},    {2, 8, false, 2, true},     {2, 8, false, 8, true},
        {2, 8, false, 9, false},   {2, 8, false, 1.99, false}, {8, 2, false, 5, true},
        {8, 2, false, 9, false},   {2, 8, true, 100, true},    {kNaN, 8, false, 100, true},
        {2, 8, false, kNaN, true}, {2, kNaN, false, -5, true},
    };
    for (const Case& c : cases) {
        box->mRangeMin = c.min;
        box->mRangeMax = c.max;
        box->mUseEntireRange = c.entire;
        EXPECT_EQ(box->IsInRange(c.x), c.expected)
            << c.min << ".." << c.max << " entire " << c.entire << " x " << c.x;
    }
}

// Boxes centred on one point move apart until none covers another, and stay inside the plot area,
// clear of the axes and their tick labels, whenever they fit in it.
TEST(HelperTest, BoxesCentredOnOnePointCoverNeitherEachOtherNorTheAxes) {
    BoxWorld w;
    const GRect graph = w.graph->GetXBounds(); // 0.5, 0.5, 6.5, 4.5
    const GRect local = w.graph->GetDataAreaRect();
    const GRealPoint topLeft = w.graph->LocalToPagePoint(GRealPoint(local.left, local.top));
    const GRealPoint bottomRight = w.graph->LocalToPagePoint(GRealPoint(local.right, local.bottom));
    const GRect plot(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    ASSERT_TRUE(graph.left < plot.left && plot.right <= graph.right && graph.top <= plot.top &&
                plot.bottom < graph.bottom);
    const auto inside = [](const GRect& r, const GRect& area) {
        return area.left <= r.left && r.right <= area.right && area.top <= r.top && r.bottom <= area.bottom;
    };
    const auto overlap = [](const GRect& a, const GRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    const GRect size(0, 0, 1.0, 0.5);
    std::vector<GUIHelperData*> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.push_back(w.AddBox());
        boxes.back()->PlaceCentredOnOwner(size, 3.0, 2.0);
    }
    // The first keeps the place asked for.
    ExpectRect(boxes[0]->GetXBounds(), GRect(2.5, 1.75, 3.5, 2.25), "first");
    for (size_t i = 0; i < boxes.size(); ++i) {
        const GRect b = boxes[i]->GetXBounds();
        EXPECT_TRUE(inside(b, plot)) << i;
        EXPECT_NEAR(b.GetWidth(), 1.0, 1e-12) << i;
        EXPECT_NEAR(b.GetHeight(), 0.5, 1e-12) << i;
        // Near the point asked for: within a box's size of it.
        EXPECT_LT(std::fabs((b.left + b.right) / 2 - 3.0) + std::fabs((b.top + b.bottom) / 2 - 2.0), 2.0)
            << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlap(b, boxes[j]->GetXBounds())) << i << " covers " << j;
    }

    struct Case {
        const char* what;
        GRect size;
        double x, y;
        double left, top; // NaN: not checked
        bool inPlot;
    } cases[] = {
        {"past the right and bottom edges", size, 6.4, 4.4, plot.right - 1.0, plot.bottom - 0.5, true},
        {"past the left and top edges", size, 0.5, 0.5, plot.left, plot.top, true},
        {"larger than the graph: flush right and bottom", GRect(0, 0, 8, 5), 3.5, 2.5, graph.right - 8,
         graph.bottom - 5, false},
    };
    GUIHelperData* box = w.AddBox();
    for (const Case& c : cases) {
        box->PlaceCentredOnOwner(c.size, c.x, c.y);
        const GRect b = box->GetXBounds();
        EXPECT_NEAR(b.left, c.left, 0.05) << c.what;
        EXPECT_NEAR(b.top, c.top, 0.05) << c.what;
        EXPECT_NEAR(b.GetWidth(), c.size.GetWidth(), 1e-12) << c.what;
        if (c.inPlot)
            EXPECT_TRUE(inside(b, plot)) << c.what;
    }
}

TEST(HelperTest, LeaderLineGoesToTheRangeEndElseItsStartElseNowhere) {
    BoxWorld w;
    GUIHelperData* box = w.AddBox();
    GXDrawingContext context = w.Context();
    auto& target = *w.world.Target();
    struct Case {
        double from, to, xMax;
        bool drawn;
        double endX;
    } cases[] = {
        {2, 8, 10, true, 8}, // the range end lies inside the limits
        {2, 8, 5, true, 2},  // the end lies past X max: the start instead
        {7, 8, 5, false, 0}, // both outside: no line
        {kNaN, 8, 10, true, 8},
    };
    for (const Case& c : cases) {
        box->mRangeMin = c.from;
        box->mRangeMax = c.to;
        w.graph->SetAxisLimits(SGraphLimits{0.0, c.xMax, 0.0, 20.0, 0.0, 1.0});
        GRealPoint end;
        EXPECT_EQ(box->GetEndPointForHelperLine(&end), c.drawn) << c.from << ".." << c.to;
        target.Clear();
        box->XDrawSubordinateData(context);
        ASSERT_EQ(target.Pens().size(), c.drawn ? 1u : 0u) << c.from << ".." << c.to;
        if (!c.drawn)
            continue;
        EXPECT_DOUBLE_EQ(end.x, c.endX);
        EXPECT_DOUBLE_EQ(end.y, 2 * c.endX);
        // From the trace point to the box's centre, in the graph's element coordinates (72 px/unit).
        const std::vector<GRealPoint> line = target.Pens()[0].shapes.at(0).points;
        ASSERT_EQ(line.size(), 2u);
        const GRealPoint from = w.graph->DataPointToPagePoint(end, false);
        const GRealPoint centre = w.graph->PageToLocalPoint(box->GetXBounds().GetCenter());
        EXPECT_NEAR(line[0].x, 72 * from.x, 1e-6);
        EXPECT_NEAR(line[1].y, 72 * centre.y, 1e-6);
    }
    // Hidden, or without its graph, a box draws no line, and nothing is reported.
    box->mRangeMin = 2;
    box->SetVisible(false);
    target.Clear();
    box->XDrawSubordinateData(context);
    EXPECT_TRUE(target.Pens().empty());
    box->SetVisible(true);
    StRecordAssertions assertions;
    box->SetOwnerID(0);
    target.Clear();
    box->XDrawSubordinateData(context);
    box->ResizeElementAreas(context);
    EXPECT_TRUE(target.Pens().empty());
    EXPECT_TRUE(assertions.Failures().empty());
}

TEST(HelperTest, RangeEndPointsComeFromTheTrace) {
    BoxWorld w;
    GUIHelperData* box = w.AddBox(2.5, 8.0);
    ExpectRect(box->GetRangeEndPoints(true), GRect(2.5, 5.0, 8.0, 16.0), "interpolated");
    // Points not found are left at 0: a column the graph does not plot.
    box->mTraceColumnID = w.x->GetID();
    ExpectRect(box->GetRangeEndPoints(true), GRect(), "not plotted");
    box->mTraceColumnID = w.y->GetID();
    // Without its graph: nothing.
    box->SetOwnerID(0);
    ExpectRect(box->GetRangeEndPoints(true), GRect(), "no graph");
    EXPECT_FALSE(box->IsRightYAxis());
}

std::wstring WritePage(GPage* page) {
    std::wostringstream out;
    page->WriteToXKDXStream(out);
    return out.str();
}

void ReadPage(GPage* page, const std::wstring& text) {
    std::wistringstream in(text);
    GFileIO reader(in);
    ClearObjectIDRemapping();
    ASSERT_EQ(reader.GetNextTag(), kTagPage);
    page->ReadFromFile(reader);
    ApplyObjectIDRemapping();
}

TEST(HelperTest, BoxElementsWriteReadAndWriteByteIdentically) {
    // Written from a world that is gone before the text is read, so that the IDs come back as they were.
    std::wstring first;
    uint32_t xID = 0;
    {
        BoxWorld w;
        GUIHelperData* box = w.AddBox(0.1 + 0.2, 1.0 / 3);
        box->SetPrecision(7);
        box->SetPrecisionDecimal(true);
        box->SetMinimized(true);
        box->mUseEntireRange = true;
        box->mUnderlyingColumnID = w.x->GetID();
        w.AddBox(2, 8); // defaults
        first = WritePage(w.world.Page().Page());
        xID = w.x->GetID();
    }
    for (const std::wstring& part : std::vector<std::wstring>{
             L"<GUIHelperPrecision>7<", L"<GUIHelperPrecisionDecimal>1<", L"<GUIHelperMinimized>1<",
             L"<GUIHelperUseEntireRange>1<", L"<GUIHelperBaseColumnID>" + std::to_wstring(xID) + L"<"})
        EXPECT_NE(first.find(part), std::wstring::npos) << part;

    std::unique_ptr<GraphWorld> other = std::make_unique<GraphWorld>();
    ReadPage(other->Page().Page(), first);
    EXPECT_EQ(WritePage(other->Page().Page()), first);
    std::vector<GUIHelperData*> read;
    for (GStdObject* child : other->Page().Page()->GetChildList())
        if (auto* b = dynamic_cast<GUIHelperData*>(child))
            read.push_back(b);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->mRangeMin, 0.1 + 0.2);
    EXPECT_EQ(read[0]->mRangeMax, 1.0 / 3);
    EXPECT_EQ(read[0]->GetPrecision(), 7);
    EXPECT_TRUE(read[0]->IsPrecisionDecimal());
    EXPECT_TRUE(read[0]->IsMinimized());
    EXPECT_TRUE(read[0]->mUseEntireRange);
    EXPECT_FALSE(read[0]->IsRangeAndTraceSet());
    EXPECT_EQ(read[1]->GetPrecision(), 4);
    EXPECT_FALSE(read[1]->IsMinimized());
    EXPECT_NE(read[0]->GetOwner(), nullptr);

    // The X column's ID is written for other readers and never read: a wrong one changes nothing.
    std::wstring edited = first;
    const std::wstring base = L"<GUIHelperBaseColumnID>" + std::to_wstring(xID) + L"<";
    edited.replace(edited.find(base), base.size(), L"<GUIHelperBaseColumnID>987654<");
    read.clear();
    other.reset();
    GraphWorld third;
    ReadPage(third.Page().Page(), edited);
    EXPECT_EQ(WritePage(third.Page().Page()), first);
}

// A box keeps inside its graph whenever the graph places it: after the graph shrinks or moves (a
// re-tiled page), and when a document holds an offset that lies outside the graph. Its offset follows,
// so it is written back inside and a later drag starts from where it is seen.
TEST(HelperTest, ABoxStaysInsideItsGraphWhenTheGraphShrinksAndWhenRead) {
    const auto inside = [](const GRect& r, const GRect& area) {
        return area.left - 1e-9 <= r.left && r.right <= area.right + 1e-9 && area.top - 1e-9 <= r.top &&
               r.bottom <= area.bottom + 1e-9;
    };
    const auto place = [](BoxWorld& w, GUIHelperData* box) {
        GXDrawingContext context = w.Context();
        box->SetXBoundsForSubordinate(context);
    };
    struct Case {
        const char* what;
        GRealPoint offset; // of the box, in the graph 0.5, 0.5, 6.5, 4.5
        GRect graph;       // the graph's new bounds
    } cases[] = {
        {"shrunk from the right and bottom", GRealPoint(4.5, 3.0), GRect(0.5, 0.5, 3.5, 2.5)},
        {"shrunk and moved right", GRealPoint(4.0, 2.5), GRect(4.0, 2.0, 7.0, 4.0)},
        {"unchanged, box past the right edge", GRealPoint(5.8, 0.2), GRect(0.5, 0.5, 6.5, 4.5)},
        {"unchanged, box above and left of it", GRealPoint(-0.4, -0.3), GRect(0.5, 0.5, 6.5, 4.5)},
    };
    for (const Case& c : cases) {
        BoxWorld w;
        GUIHelperData* box = w.AddBox();
        box->mContentLines = {L"Mean: 10", L"Std dev: 3.3"};
        box->SetSubordinateOffset(c.offset);
        place(w, box);
        const GRealPoint size(box->GetXBounds().GetWidth(), box->GetXBounds().GetHeight());
        w.graph->SetXBounds(c.graph);
        place(w, box);
        const GRect b = box->GetXBounds();
        EXPECT_TRUE(inside(b, c.graph)) << c.what;
        EXPECT_NEAR(b.GetWidth(), size.x, 1e-12) << c.what;
        EXPECT_NEAR(b.GetHeight(), size.y, 1e-12) << c.what;
        EXPECT_NEAR(box->GetSubordinateOffset().x, b.left - c.graph.left, 1e-12) << c.what;
        EXPECT_NEAR(box->GetSubordinateOffset().y, b.top - c.graph.top, 1e-12) << c.what;
        // Placed again, it stays where it is.
        place(w, box);
        ExpectRect(box->GetXBounds(), b, c.what);
    }

    // A box well inside its graph keeps its offset. Then a document whose box lies outside its graph
    // (written from a world that is gone before it is read): placed once read, the box is inside.
    std::wstring text;
    {
        BoxWorld w;
        GUIHelperData* box = w.AddBox();
        box->mContentLines = {L"Mean: 10"};
        box->SetSubordinateOffset(GRealPoint(1.0, 1.5));
        place(w, box);
        EXPECT_NEAR(box->GetXBounds().left, 1.5, 1e-12);
        EXPECT_NEAR(box->GetXBounds().top, 2.0, 1e-12);
        box->SetSubordinateOffset(GRealPoint(9.0, 7.0));
        text = WritePage(w.world.Page().Page());
    }
    GraphWorld other;
    ReadPage(other.Page().Page(), text);
    GUIHelperData* read = nullptr;
    GUIGraph2D* graph = nullptr;
    for (GStdObject* child : other.Page().Page()->GetChildList()) {
        if (auto* b = dynamic_cast<GUIHelperData*>(child))
            read = b;
        if (auto* g = dynamic_cast<GUIGraph2D*>(child))
            graph = g;
    }
    ASSERT_NE(read, nullptr);
    ASSERT_NE(graph, nullptr);
    read->mContentLines = {L"Mean: 10"};
    GXDrawingContext context = MakeRecordingContext(other.Target(), 8.0, 6.0);
    read->SetXBoundsForSubordinate(context);
    EXPECT_TRUE(inside(read->GetXBounds(), graph->GetXBounds()));
    EXPECT_LT(read->GetSubordinateOffset().x, graph->GetXBounds().GetWidth());
    EXPECT_LT(read->GetSubordinateOffset().y, graph->GetXBounds().GetHeight());
}

TEST(HelperTest, IDMessagesRemapTheTraceAndColumnGoneTagsTheBox) {
    BoxWorld w;
    GUIHelperData* box = w.AddBox();
    const uint32_t trace = w.y->GetID();
    box->mUnderlyingColumnID = 77;

    ObjectIDPair other{12345, 54321};
    box->Message(kMsgReplaceListenerID, &other);
    EXPECT_EQ(box->mTraceColumnID, trace);
    ObjectIDPair pair{trace, 900};
    box->Message(kMsgReplaceListenerID, &pair);
    EXPECT_EQ(box->mTraceColumnID, 900u);
    ObjectIDPair underlying{77, 78};
    box->Message(kMsgReplaceListenerID, &underlying);
    EXPECT_EQ(box->mUnderlyingColumnID, 78u);

    std::vector<ObjectIDPair> pairs{{1, 2}, {900, trace}};
    box->Message(kMsgHelperIDsReplaced, &pairs);
    EXPECT_EQ(box->mTraceColumnID, trace);

    uint32_t gone = w.x->GetID();
    box->Message(kMsgHelperColumnGone, &gone);
    EXPECT_FALSE(box->IsTagged());
    gone = trace;
    box->Message(kMsgHelperColumnGone, &gone);
    EXPECT_TRUE(box->IsTagged());
    // The graph's next clean-up deletes it.
    const uint32_t id = box->GetID();
    w.graph->Message(kMsgGraphDependentCleanUp, nullptr);
    EXPECT_EQ(GetObjectByID(id), nullptr);
    ClearPendingMessages();
}

// A box whose trace leaves its graph goes with it, also while another page is the one shown.
TEST(HelperTest, ABoxGoesWithItsTraceWhenItsGraphIsNotOnTheCurrentPage) {
    const struct {
        const char* what;
        std::function<void(BoxWorld&)> step;
    } cases[] = {
        {"its trace deleted",
         [](BoxWorld& w) {
             w.graph->DependentObjectDeleted(w.y->GetID());
             w.graph->Message(kMsgGraphDependentCleanUp, nullptr);
         }},
        {"its trace taken off in the options",
         [](BoxWorld& w) {
             w.graph->SetTraces({}, true);
             w.graph->OptionsChanged();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxWorld w;
        const uint32_t id = w.AddBox()->GetID();
        GPage other(w.world.Page().Page()->GetParent());
        w.world.Page().Host().fPage = &other;
        c.step(w);
        EXPECT_EQ(GetObjectByID(id), nullptr);
        w.world.Page().Host().fPage = w.world.Page().Page();
        ClearPendingMessages();
    }
}

// A readout box's lines follow the columns its graph shows, also when the graph is left with none: its
// base column deleted or cleared, or its only column hidden, the box shows no line, as when read so.
TEST(HelperTest, AReadoutBoxLeftWithoutColumnsShowsNoLine) {
    const struct {
        const char* what;
        std::function<void(BoxWorld&)> step;
    } cases[] = {
        {"its base column deleted", [](BoxWorld& w) { w.graph->DependentObjectDeleted(w.x->GetID()); }},
        {"its base column cleared",
         [](BoxWorld& w) { w.graph->Message(kMsgGraphBaseColumnCleared, nullptr); }},
        {"its only column hidden", [](BoxWorld& w) { w.y->SetVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxWorld w;
        GUIHelper* box = w.AddTangentBox();
        ASSERT_FALSE(box->GetContentLines().empty());
        c.step(w);
        EXPECT_EQ(box->GetContentLines(), std::vector<std::wstring>());
    }
}

TEST(HelperTest, DeletingABoxRedrawsThePageOnce) {
    BoxWorld w;
    GUIHelperData* box = w.AddBox();
    ClearPendingMessages();
    box->Message(kMsgAboutToDelete, nullptr);
    EXPECT_TRUE(IsMessageIdQueued(kMsgPageInvalidateAll));
    DeliverAllPendingMessages();
    EXPECT_EQ(w.world.Page().App().Count(kMsgPageInvalidateAll), 1);
}

} // namespace
