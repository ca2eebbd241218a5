// Two Analyze and Experiment commands in the running window: Prediction puts its check mark on the
// menu, a drag on the graph then draws the prediction there and ends the mode; Extend Collection
// makes the run half as long again, on the time axis that ended at the old length, in the Data
// Collection window and in the command's own label.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/collection/LXDataCollectionDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/collection/GDataCollectionTimePanel.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>
#include <gtkmm/toggleaction.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

class PredictionExtendTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(view, nullptr);
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        // The latest run: ten seconds of Position against Time, graphed on a 0 to 10 s axis.
        run = app->GetDataWorld()->CreateDataSet(L"Run 1");
        ASSERT_NE(run, nullptr);
        run->m_bLatest = true;
        time = AddColumn(L"Time", L"s", [](int i) { return double(i); });
        time->m_matchTag = L"Time";
        GColumn* position = AddColumn(L"Position", L"m", [](int i) { return 0.1 * i; });
        graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.3, 0.3, 7.0, 5.0));
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(position->GetID(), 0);
        graph->Autoscale(6);
        graph->SetXAxisMin(0.0, true);
        graph->SetXAxisMax(10.0, true);
        GCollectionRecord& record = app->GetKDXBrainObject()->GetCollectionRecord();
        record.m_timeUnit = 1;
        record.SetMaxDuration(10.0);
        window->resize(900, 700);
        window->show();
        page->InvalidateAll();
        RunMainLoopFor(400);
    }
    void TearDown() override {
        SetDialogResponder(previous);
        ClosePageWindow();
    }
    GColumn* AddColumn(const std::wstring& name, const std::wstring& units, double (*value)(int)) {
        auto* column = new GColumn(run);
        column->SetName(name, false);
        column->SetUnits(units);
        for (int i = 0; i <= 10; ++i)
            column->AppendValue(value(i));
        run->InsertObject(column);
        return column;
    }
    // The menu's action after the menu was opened (its check marks and labels are brought up to date).
    Glib::RefPtr<Gtk::Action> Opened(const char* menu, const char* code) {
        menus->UpdateMenu(menu);
        return menus->GetAction(code);
    }
    bool PredictionChecked() {
        auto toggle = Glib::RefPtr<Gtk::ToggleAction>::cast_dynamic(Opened("ANLZ", "Pred"));
        return toggle && toggle->get_active();
    }
    double Scale() const { return view->GetBounds().GetWidth() / page->GetPageBounds().GetWidth(); }
    // The view pixel of a data point of the graph.
    GRealPoint Pixel(double x, double y) const {
        const GRealPoint local = graph->DataPointToPagePoint(GRealPoint(x, y), false);
        const GRealPoint onPage = graph->LocalToPagePoint(local);
        return GRealPoint(onPage.x * Scale(), onPage.y * Scale());
    }
    void Button(GdkEventType type, const GRealPoint& pixel) {
        GdkEventButton event{};
        event.type = type;
        event.window = view->get_window()->gobj();
        event.x = pixel.x;
        event.y = pixel.y;
        event.button = 1;
        event.time = GDK_CURRENT_TIME;
        event.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
        view->event(reinterpret_cast<GdkEvent*>(&event));
    }
    void Motion(const GRealPoint& pixel) {
        GdkEventMotion event{};
        event.type = GDK_MOTION_NOTIFY;
        event.window = view->get_window()->gobj();
        event.x = pixel.x;
        event.y = pixel.y;
        event.state = GDK_BUTTON1_MASK;
        event.time = GDK_CURRENT_TIME;
        view->event(reinterpret_cast<GdkEvent*>(&event));
    }
    // A stroke from (1 s, 0.8 m) to (6 s, 0.2 m) across the data area.
    void Stroke() {
        Button(GDK_BUTTON_PRESS, Pixel(1.0, 0.8));
        for (int step = 1; step <= 10; ++step) {
            // A hand's pace: past the click delay the moves reach the graph one by one.
            Motion(Pixel(1.0 + 0.5 * step, 0.8 - 0.06 * step));
            RunMainLoopFor(60);
        }
        Button(GDK_BUTTON_RELEASE, Pixel(6.0, 0.2));
        RunMainLoopFor(300);
    }
    // Whether a bluish pixel (a trace's colour, not the grid's grey or the page's white) lies within a
    // few pixels of the point.
    bool TraceColourNear(const GRealPoint& pixel) {
        gdk_window_process_updates(view->get_window()->gobj(), TRUE);
        const int size = 7;
        GdkPixbuf* shown = gdk_pixbuf_get_from_drawable(
            nullptr, view->get_window()->gobj(), nullptr, static_cast<int>(pixel.x) - size / 2,
            static_cast<int>(pixel.y) - size / 2, 0, 0, size, size);
        if (shown == nullptr)
            return false;
        bool found = false;
        const int stride = gdk_pixbuf_get_rowstride(shown);
        const int channels = gdk_pixbuf_get_n_channels(shown);
        const guchar* pixels = gdk_pixbuf_get_pixels(shown);
        for (int row = 0; row < size && !found; ++row)
            for (int column = 0; column < size && !found; ++column) {
                const guchar* p = pixels + row * stride + column * channels;
                found = p[2] > p[0] + 80;
            }
        g_object_unref(shown);
        return found;
    }
    // The prediction data sets of the data world.
    std::vector<GDataSet*> Predictions() const {
        std::vector<GDataSet*> sets;
        for (uint32_t id : app->GetDataWorld()->GetChildIDVector())
            if (GDataSet* set = app->GetDataWorld()->GetDataSetByID(id); set != nullptr && set->m_bPrediction)
                sets.push_back(set);
        return sets;
    }

    DialogResponder previous;
    GDataSet* run = nullptr;
    GColumn* time = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

TEST_F(PredictionExtendTest, PredictionIsCheckedThenADragDrawsItOnTheGraph) {
    ASSERT_FALSE(PredictionChecked());
    ASSERT_TRUE(Opened("ANLZ", "Pred")->is_sensitive());
    Opened("ANLZ", "Pred")->activate();
    RunMainLoopFor(100);
    EXPECT_TRUE(PredictionChecked());
    SaveScreenShot("prediction-checked");

    Stroke();
    SaveScreenShot("prediction-drawn");

    const std::vector<GDataSet*> predictions = Predictions();
    ASSERT_EQ(predictions.size(), 1u);
    const std::vector<uint32_t> columns = predictions[0]->GetColumnIDs(true);
    ASSERT_EQ(columns.size(), 2u);
    GColumn* x = predictions[0]->GetColumn(columns[0]);
    GColumn* y = predictions[0]->GetColumn(columns[1]);
    ASSERT_TRUE(x != nullptr && y != nullptr);
    EXPECT_GE(y->GetNumRows(), 5u);
    EXPECT_EQ(x->GetNumRows(), y->GetNumRows());
    // The stroke's points in data units, from the press on (the view holds the press back for a
    // possible double click, the first moves with it), and the run's own time column untouched.
    double firstX = 0.0;
    double firstY = 0.0;
    ASSERT_TRUE(x->GetValue(0, firstX, true));
    ASSERT_TRUE(y->GetValue(0, firstY, true));
    EXPECT_NEAR(firstX, 1.0, 0.1);
    EXPECT_NEAR(firstY, 0.8, 0.02);
    double lastX = 0.0;
    double lastY = 0.0;
    ASSERT_TRUE(x->GetValue(static_cast<uint32_t>(x->GetNumRows() - 1), lastX, true));
    ASSERT_TRUE(y->GetValue(static_cast<uint32_t>(y->GetNumRows() - 1), lastY, true));
    EXPECT_NEAR(lastX, 6.0, 0.3);
    EXPECT_NEAR(lastY, 0.2, 0.05);
    EXPECT_EQ(time->GetNumRows(), 11u);
    // Drawn from where the pen went down: the prediction's colour lies beside the press point.
    EXPECT_TRUE(TraceColourNear(Pixel(1.1, 0.79)));
    EXPECT_TRUE(TraceColourNear(Pixel(5.5, 0.26)));
    // The graph plots it, and the release ended the mode: the check mark is gone.
    const std::vector<uint32_t> plotted = graph->GetYColumnIDs(false);
    EXPECT_NE(std::find(plotted.begin(), plotted.end(), y->GetID()), plotted.end());
    EXPECT_FALSE(PredictionChecked());
}

// The drawing holds the graph's scaling while the pen is down and gives it back at the release; Undo
// of the drawing takes the prediction away and leaves the scaling as it was before the press (before,
// the undo step was taken with the scaling held, and Undo left both axes held).
TEST_F(PredictionExtendTest, UndoOfADrawnPredictionGivesBackTheGraphsScaling) {
    graph->SetAutoscaleMode(3);
    graph->mYAutoscaleMode = 3;
    Opened("ANLZ", "Pred")->activate();
    RunMainLoopFor(100);
    Stroke();
    ASSERT_EQ(Predictions().size(), 1u);
    EXPECT_EQ(graph->mXAutoscaleMode, 3);
    EXPECT_EQ(graph->mYAutoscaleMode, 3);

    app->DoAppUndo();
    DeliverAllPendingMessages();
    RunMainLoopFor(200);
    EXPECT_TRUE(Predictions().empty());
    GPage* shown = app->GetDocument()->GetCurrentPage();
    ASSERT_NE(shown, nullptr);
    const std::vector<uint32_t> graphs = shown->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_EQ(graphs.size(), 1u);
    const auto* undone = dynamic_cast<const GUIGraphCartesian*>(GetObjectByID(graphs[0]));
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->mXAutoscaleMode, 3);
    EXPECT_EQ(undone->mYAutoscaleMode, 3);
}

TEST_F(PredictionExtendTest, ExtendCollectionShowsTheNewLengthOnTheAxisTheWindowAndTheMenu) {
    Glib::RefPtr<Gtk::Action> extend = Opened("EXPR", "ExCo");
    ASSERT_TRUE(extend);
    ASSERT_TRUE(extend->is_sensitive());
    EXPECT_NE(extend->property_label().get_value().find("(15 s)"), std::string::npos)
        << extend->property_label().get_value();
    extend->activate();
    DeliverAllPendingMessages();
    RunMainLoopFor(300);
    SaveScreenShot("extend-collection-axis");
    EXPECT_DOUBLE_EQ(graph->GetXAxisLimits().second, 15.0);
    EXPECT_DOUBLE_EQ(graph->GetXAxisLimits().first, 0.0);
    // The next extension is offered from the new length (22.5 s, shown without places).
    EXPECT_NE(Opened("EXPR", "ExCo")->property_label().get_value().find("(22 s)"), std::string::npos)
        << Opened("EXPR", "ExCo")->property_label().get_value();

    // The Data Collection window shows the new length.
    std::wstring length;
    bool shown = false;
    WhenShown<LXDataCollectionDlg>([&](LXDataCollectionDlg& dialog) {
        shown = true;
        OSGetControlText(dialog.GetHandle(), kTimePanelLength, length);
        SaveScreenShot("extend-collection-window");
        dialog.response(Gtk::RESPONSE_CANCEL);
    });
    Opened("EXPR", "xCfg")->activate();
    DeliverAllPendingMessages();
    EXPECT_TRUE(shown);
    EXPECT_EQ(length, L"15");
}

} // namespace
