// Analysis boxes on cairo and GTK under Xvfb: the integral box's area washed in its trace's colour
// under the trace and only over its range, with the grid and other traces showing through, and a
// coefficient typed into the curve-fit box's editor.
#include "GuiPageWorld.h"
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"
#include "TestSupport.h"

#include "Linux/gtk/LXEdit.h"
#include "Linux/gtk/LXMainWindow.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/draw/GXMouseEvent.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GUIGraph2DMessages.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/main.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kScale = 100.0; // pixels per page unit

// Each channel of the pixel within 2 of the colour's.
bool IsColor(uint32_t pixel, const GXColor& color) {
    const int channels[3] = {color.red >> 8, color.green >> 8, color.blue >> 8};
    for (int i = 0; i < 3; ++i)
        if (std::abs(static_cast<int>((pixel >> (16 - 8 * i)) & 0xFF) - channels[i]) > 2)
            return false;
    return true;
}

// The colour washed over white at the opacity the shading uses.
GXColor Washed(const GXColor& color) {
    const double opacity = 20480.0 / 65535.0;
    const auto wash = [&](uint16_t c) {
        return static_cast<uint16_t>(std::lround(65535.0 - (65535.0 - c) * opacity));
    };
    return GXColor(wash(color.red), wash(color.green), wash(color.blue));
}

// The sum of the channels' differences.
int Distance(uint32_t a, uint32_t b) {
    int sum = 0;
    for (int shift : {16, 8, 0})
        sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
}

// A page with a graph of y = x for x from 0 to 10 (as the page's current page).
class AnalysisBoxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        fPageWorld = std::make_unique<GuiPageWorld>();
        fWorld = fPageWorld->world;
        fPage = fPageWorld->page;
        GDataSet* set = fWorld->CreateDataSet(L"Run 1");
        for (GColumn*& column : fColumns) {
            column = new GColumn(set);
            column->SetName(column == fColumns[0] ? L"Time" : L"Position", false);
            for (int i = 0; i <= 10; ++i)
                column->AppendValue(i);
            set->InsertObject(column);
        }
        fGraph = new GUIGraphCartesian(fPage);
        fPage->InsertObject(fGraph);
        fGraph->SetXBounds(GRect(0.2, 0.2, 7.2, 5.2));
        fGraph->SetXColumn(fColumns[0]->GetID(), true);
        fGraph->AddYColumn(fColumns[1]->GetID(), 0);
        fGraph->ResizeElementAreas(fImage.Context());
        fGraph->Autoscale(6);
    }
    void TearDown() override { fPageWorld.reset(); }
    GRealPoint PagePoint(double x, double y) const {
        return fGraph->LocalToPagePoint(fGraph->DataPointToPagePoint(GRealPoint(x, y), false));
    }
    uint32_t PixelAt(double x, double y) const {
        const GRealPoint p = PagePoint(x, y);
        return fImage.Pixel(static_cast<int>(std::lround(p.x * kScale)),
                            static_cast<int>(std::lround(p.y * kScale)));
    }

    OffscreenDrawing fImage{760, 560, kScale};
    std::unique_ptr<GuiPageWorld> fPageWorld;
    GDataWorld* fWorld = nullptr;
    GPage* fPage = nullptr;
    GColumn* fColumns[2] = {};
    GUIGraphCartesian* fGraph = nullptr;
};

TEST_F(AnalysisBoxFixture, IntegralAreaIsShadedUnderTheTraceOverItsRange) {
    auto* box = new GUIHelperDataIntegral(fPage);
    fPage->InsertObject(box);
    fGraph->AddHelperDataObjectWithOffset(box, fColumns[1]->GetID());
    box->SetRangeAndTrace(2.0, 8.0, fColumns[1]->GetID());
    box->SetVisible(false); // the area, not the box, is looked at
    fGraph->XDraw(fImage.Context());
    if (const char* folder = std::getenv("DP_GRAPH_PNG"))
        fImage.WritePNG(std::string(folder) + "/integral-area.png");

    const GXColor trace = Washed(fWorld->GetColumnColor(fColumns[1]->GetID()));
    struct Probe {
        double x, y;
        bool shaded;
    };
    const Probe probes[] = {
        {5.3, 2.5, true},  {3.3, 1.2, true},  {7.3, 6.6, true}, // under the trace, inside the range
        {5.0, 7.5, false}, {3.0, 4.0, false},                   // above the trace
        {1.0, 0.5, false}, {9.0, 4.0, false},                   // outside the range
    };
    for (const Probe& p : probes)
        EXPECT_EQ(IsColor(PixelAt(p.x, p.y), trace), p.shaded)
            << p.x << ", " << p.y << ": " << std::hex << PixelAt(p.x, p.y);
}

// The shading is a wash of the trace's colour: the grid and another trace crossing the area show
// through it, and the trace keeps its colour.
TEST_F(AnalysisBoxFixture, TheGridAndOtherTracesShowThroughTheShading) {
    auto* level = new GColumn(dynamic_cast<GDataSet*>(fColumns[0]->GetParent()));
    level->SetName(L"Level", false);
    for (int i = 0; i <= 10; ++i)
        level->AppendValue(5.0);
    fColumns[0]->GetParent()->InsertObject(level);
    fGraph->AddYColumn(level->GetID(), 0);
    fGraph->mMajorTickStyle = 1;
    auto* box = new GUIHelperDataIntegral(fPage);
    fPage->InsertObject(box);
    fGraph->AddHelperDataObjectWithOffset(box, fColumns[1]->GetID());
    box->SetRangeAndTrace(2.0, 8.0, fColumns[1]->GetID());
    box->SetVisible(false);
    fGraph->XDraw(fImage.Context());
    if (const char* folder = std::getenv("DP_GRAPH_PNG"))
        fImage.WritePNG(std::string(folder) + "/integral-over-grid.png");

    const GXColor traceColor = fWorld->GetColumnColor(fColumns[1]->GetID());
    const GXColor levelColor = fWorld->GetColumnColor(level->GetID());
    const uint32_t shade = PixelAt(6.3, 2.3);
    EXPECT_TRUE(IsColor(shade, Washed(traceColor))) << std::hex << shade;

    // The level line at y = 5 runs through the area from x = 5 to 8: its pixels nearest the line are
    // nearer its own colour than the shade's.
    for (double x : {5.6, 6.4, 7.3}) {
        const GRealPoint p = PagePoint(x, 5.0);
        const int px = static_cast<int>(std::lround(p.x * kScale));
        const int py = static_cast<int>(std::lround(p.y * kScale));
        const uint32_t wanted = static_cast<uint32_t>((levelColor.red >> 8) << 16 |
                                                      (levelColor.green >> 8) << 8 | levelColor.blue >> 8);
        uint32_t nearest = shade;
        for (int dy = -2; dy <= 2; ++dy) {
            const uint32_t pixel = fImage.Pixel(px, py + dy);
            if (Distance(pixel, wanted) < Distance(nearest, wanted))
                nearest = pixel;
        }
        EXPECT_GT(Distance(nearest, shade), 60) << x << ": " << std::hex << nearest;
    }

    // Along a row inside the area, the vertical grid lines differ from the shade around them.
    const GRealPoint from = PagePoint(2.2, 1.5);
    const GRealPoint to = PagePoint(7.8, 1.5);
    const int y = static_cast<int>(std::lround(from.y * kScale));
    int shaded = 0;
    int other = 0;
    for (int x = static_cast<int>(std::lround(from.x * kScale)); x <= std::lround(to.x * kScale); ++x)
        (Distance(fImage.Pixel(x, y), shade) <= 6 ? shaded : other) += 1;
    EXPECT_GT(other, 0);
    EXPECT_GT(shaded, 8 * other);

    // The trace itself keeps its colour where it bounds the area.
    const GRealPoint onTrace = PagePoint(4.0, 4.0);
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy)
        found = found || IsColor(fImage.Pixel(static_cast<int>(std::lround(onTrace.x * kScale)),
                                              static_cast<int>(std::lround(onTrace.y * kScale)) + dy),
                                 traceColor);
    EXPECT_TRUE(found);
}

// A dense, noisy trace drawn with its integral: the shading, gathered in the device's pixel columns,
// shows as the whole outline's shading does. Each column is shaded from the lowest to the highest
// height the trace or the closing line reaches in it, where the exact outline's fill ends at the
// trace: the two pictures differ only on pixels the trace itself covers, or next to them where the
// outline's edge is stroked.
TEST_F(AnalysisBoxFixture, ADenseTraceIsShadedAsItsWholeOutlineIsOffTheTrace) {
    GDataSet* set = fWorld->CreateDataSet(L"Run 2");
    GColumn* x = new GColumn(set);
    GColumn* y = new GColumn(set);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    double level = 2.0;
    for (int i = 0; i < 60000; ++i) {
        x->AppendValue(i * 0.0002 + noise(random) * 0.00005);
        level += noise(random) * 0.05;
        y->AppendValue(level + noise(random));
    }
    set->InsertObject(x);
    set->InsertObject(y);
    auto* graph = new GUIGraphCartesian(fPage);
    fPage->InsertObject(graph);
    graph->SetXBounds(GRect(0.2, 0.2, 7.2, 5.2));
    graph->SetXColumn(x->GetID(), true);
    graph->AddYColumn(y->GetID(), 0);
    graph->ResizeElementAreas(fImage.Context());
    graph->Autoscale(6);
    auto* box = new GUIHelperDataIntegral(fPage);
    fPage->InsertObject(box);
    graph->AddHelperDataObjectWithOffset(box, y->GetID());
    box->SetRangeAndTrace(1.3, 10.9, y->GetID());

    // All drawn with the graph's origin between device pixels: the trace alone, the trace with the
    // graph's shading, the trace with the whole outline shaded.
    OffscreenDrawing trace(760, 560, kScale);
    trace.Context().OffsetOrigin(0.2037, 0.2);
    graph->XDrawPlotData(trace.Context());
    OffscreenDrawing thinned(760, 560, kScale);
    thinned.Context().OffsetOrigin(0.2037, 0.2);
    graph->XDrawPlotData(thinned.Context());
    graph->XDrawIntegralAreas(thinned.Context());
    OffscreenDrawing whole(760, 560, kScale);
    whole.Context().OffsetOrigin(0.2037, 0.2);
    graph->XDrawPlotData(whole.Context());
    {
        std::vector<GRealPoint> polygon;
        for (const GRealPoint& p : box->GetShadedOutline())
            polygon.push_back(graph->DataPointToPagePoint(p, false));
        ASSERT_GT(polygon.size(), 40000u);
        const GXColor color = fWorld->GetColumnColor(y->GetID());
        GXColor shade = color;
        shade.alpha = 20480;
        GXStClip clip(whole.Context(), graph->GetDataAreaRect());
        GXStPen pen(whole.Context(), color, 0.0, 1, shade, false);
        pen.OSPolygon(polygon);
    }
    if (const char* folder = std::getenv("DP_GRAPH_PNG")) {
        thinned.WritePNG(std::string(folder) + "/dense-integral-thinned.png");
        whole.WritePNG(std::string(folder) + "/dense-integral-whole.png");
    }
    const auto nearTrace = [&](int px, int py) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (trace.Pixel(px + dx, py + dy) != 0xFFFFFF && trace.Pixel(px + dx, py + dy) != 0xFFFFFFFF)
                    return true;
        return false;
    };
    int shaded = 0;
    int offTrace = 0;
    for (int py = 0; py < whole.Height(); ++py)
        for (int px = 0; px < whole.Width(); ++px) {
            if (whole.Pixel(px, py) != trace.Pixel(px, py))
                ++shaded;
            if (thinned.Pixel(px, py) != whole.Pixel(px, py) && !nearTrace(px, py))
                ++offTrace;
        }
    EXPECT_GT(shaded, 5000);
    // A few pixels may differ where an edge of the outline lies within the rasteriser's precision
    // of a pixel centre.
    EXPECT_LE(offTrace, 16) << SameImage(thinned, whole, "dense-integral").message();
}

void Pump() {
    for (int i = 0; i < 50 && Gtk::Main::events_pending(); ++i)
        Gtk::Main::iteration(false);
}

TEST_F(AnalysisBoxFixture, ACoefficientTypedIntoTheEditorAndReturnIsSet) {
    LXEdit editors;
    auto* box = new GUIHelperDataCurveFit(fPage);
    fPage->InsertObject(box);
    fGraph->AddHelperDataObjectWithOffset(box, fColumns[1]->GetID());
    box->SetUseEntireRange(true);
    box->InitializeLinearFit();
    box->SetFitMode(0);
    box->SetCoefficientsAndRefresh({1, 1});
    box->UpdateCalculation();
    box->SetSelected(true);
    box->ResizeElementAreas(fImage.Context());
    box->XDraw(fImage.Context());
    ASSERT_EQ(box->mCoefficientValueRects.size(), 2u);

    // A click on the second coefficient's value opens the native editor over it.
    const GRealPoint value = box->LocalToPagePoint(box->mCoefficientValueRects[1].GetCenter());
    GXMouseEvent event;
    event.point = value;
    box->XMouseDown(event);
    box->XMouseUp(event, value, value);
    ASSERT_TRUE(box->IsEditing());
    Gtk::Entry* entry = nullptr;
    for (uintptr_t handle = 1; handle < 1000 && entry == nullptr; ++handle)
        entry = editors.GetEntry(handle);
    ASSERT_NE(entry, nullptr);
    if (entry->get_toplevel() != nullptr)
        entry->get_toplevel()->show_all();
    Pump();

    entry->select_region(0, -1);
    entry->delete_selection();
    int position = 0;
    entry->insert_text("2.5", 3, position);
    Pump();
    GdkEventKey key{};
    key.type = GDK_KEY_PRESS;
    key.window = entry->get_window() ? entry->get_window()->gobj() : nullptr;
    key.send_event = TRUE;
    key.keyval = GDK_Return;
    entry->event(reinterpret_cast<GdkEvent*>(&key));
    Pump();

    EXPECT_FALSE(box->IsEditing());
    EXPECT_FALSE(editors.IsEditOpen());
    EXPECT_EQ(box->GetSGUIHelperDataCurveFitDlgOptions().m_coefficients, (std::vector<double>{1, 2.5}));
    EXPECT_EQ(fPageWorld->host.undoSteps, std::vector<std::wstring>{L"IDSX_COEFFICIENT_CHANGED"});
}

// An examine box given the largest size its window allows stays within the page of a new document, in
// the window as it opens and in a small one.
TEST(GuiExamineBoxTest, AtTheLargestSizeTheBoxStaysWithinThePage) {
    StartGtk();
    auto window = std::make_unique<LXMainWindow>();
    auto app = std::make_unique<GApplicationBrain>(window.get());
    // A new document: a table beside a graph.
    app->Message(GApplicationBrain::kMsgAppFileNew, nullptr);
    DeliverAllPendingMessages();
    GPage* page = app->GetDocument()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    GUIGraph2D* graph = nullptr;
    for (GUIObject* object : page->GetUIObjectList())
        if (graph == nullptr)
            graph = dynamic_cast<GUIGraph2D*>(object);
    ASSERT_NE(graph, nullptr);
    window->show();
    graph->Message(kMsgGraphExamineOn, nullptr);
    DeliverAllPendingMessages();
    const std::vector<GUIObject*> boxes = graph->GetSubordinateObjects(kTypePageHelperPointsTangent);
    ASSERT_EQ(boxes.size(), 1u);
    GUIObject* box = boxes.front();
    // The user types 72 in the window and presses OK.
    const DialogResponder previous = SetDialogResponder([](const std::string& dialog, std::any record) {
        auto* options = std::any_cast<SGUIHelperPointsTangentDlgOptions*>(record);
        if (dialog != "OSHelperExamineOptionsDialog" || options == nullptr)
            return false;
        options->m_useSize = true;
        options->m_size = 72;
        return true;
    });
    EXPECT_TRUE(page->EditHelperExamineOptions({box}));
    SetDialogResponder(previous);
    for (const int width : {0, 520}) {
        SCOPED_TRACE(width > 0 ? "a small window" : "the window as it opens");
        if (width > 0)
            window->resize(width, width * 3 / 4);
        DeliverAllPendingMessages();
        RunMainLoopFor(300);
        const GRect p = page->GetPageBounds();
        const GRect b = box->GetXBounds();
        EXPECT_TRUE(p.left - 1e-9 <= b.left && b.right <= p.right + 1e-9 && p.top - 1e-9 <= b.top &&
                    b.bottom <= p.bottom + 1e-9)
            << "box (" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ") on the page ("
            << p.left << ", " << p.top << ", " << p.right << ", " << p.bottom << ")";
    }
    app.reset();
    window.reset();
    DeleteAllPendingMessages();
}

} // namespace
