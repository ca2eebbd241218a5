// Undo and Redo with the document shown in the main window: the page view lays its boxes out from
// their text as it draws them, and what a step's Undo and Redo give back is, to the last digit, what
// a save wrote before and after the step, whether or not the view had drawn meanwhile.
#include "GuiDialogSupport.h"
#include "GuiTestSupport.h"
#include "RoundTripSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXClipboard.h"
#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMouseHandler.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphCartesianOptsDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "app/SAddPageRequest.h"
#include "core/GFileChooser.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SDataSetDlgOptions.h"
#include "dialogs/analysis/GCurveFitDlg.h"
#include "dialogs/graph/GGraphCartesianAxesPanel.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageMessages.h"
#include "page/GUIObject.h"
#include "page/analysis/GUIHelper.h"
#include "page/draw/GDragInfo.h"
#include "page/draw/GXElementArea.h"
#include "page/draw/GXMouseEvent.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/text/GUIArrowhead.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

// The bounds to the last digit.
void ExpectSameBounds(const GRect& now, const GRect& expected) {
    EXPECT_EQ(now.left, expected.left);
    EXPECT_EQ(now.top, expected.top);
    EXPECT_EQ(now.right, expected.right);
    EXPECT_EQ(now.bottom, expected.bottom);
}

class GuiUndoShownTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        document = app->GetDocument();
        ASSERT_NE(document, nullptr);
        window->resize(900, 680);
        window->show();
        RunMainLoopFor(300);
    }
    void TearDown() override {
        if (document != nullptr)
            document->SetModified(false);
        app.reset();
        window.reset();
    }
    // A new document with its graph and table, and no data.
    bool OpenNew() {
        document->SetModified(false);
        SendMessageToID(kTypeAppBrain, GApplicationBrain::kMsgAppFileNew, nullptr);
        DeliverAllPendingMessages();
        if (document->GetCurrentPage() == nullptr)
            SendMessageToID(kTypeAppBrain, GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
        RunMainLoopFor(400);
        DeliverAllPendingMessages();
        return document->GetCurrentPage() != nullptr;
    }
    bool OpenShown(const std::string& fixture) {
        document->SetModified(false);
        GFileRef file(UTF8ToWideString(FixturePath(fixture)));
        std::wstring name;
        const bool opened = document->OpenFile(&file, false, name, false);
        RunMainLoopFor(400);
        DeliverAllPendingMessages();
        return opened;
    }
    // The messages a step posted are delivered; the view is given no time to draw.
    void Delivered() { DeliverAllPendingMessages(); }
    // And the view draws what came back.
    // The page view has drawn what the step changed: on a loaded machine the main loop's time may
    // end before the view's expose is handled, which the updates then handle at once.
    void Drawn(int milliseconds = 300) {
        DeliverAllPendingMessages();
        RunMainLoopFor(milliseconds);
        gdk_window_process_all_updates();
        DeliverAllPendingMessages();
    }
    // The markup as a save writes it.
    std::wstring Markup() {
        document->LayOutShownPage();
        std::wostringstream out;
        document->WriteToXKDXStream(out);
        return out.str();
    }
    // The graph's command given, then Undo and Redo: Redo gives back the markup the command made.
    void ExpectRedoGivesBackTheGraphCommand(const wchar_t* code) {
        SCOPED_TRACE(WideToUTF8String(code));
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(code);
        ExpectRedoGivesBackTheStep();
    }
    // The step just taken drawn, then Undo and Redo: Redo gives back the markup the step made.
    // Undo gives back the markup before the step and Redo the one after it, each as the view draws it.
    void ExpectUndoAndRedoGiveBack(const std::wstring& before, const std::wstring& after) {
        app->DoAppUndo();
        Drawn();
        EXPECT_EQ(FirstMarkupDifference(before, Markup()), "") << "Undo";
        app->DoAppRedo();
        Drawn();
        EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "Redo";
    }
    // Zoom Out on the selected graph, then Undo: the markup before it comes back.
    void ExpectUndoOfAZoomOutGivesBack(const std::wstring& before) {
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(L"ZOut");
        Drawn();
        app->DoAppUndo();
        Drawn();
        EXPECT_EQ(FirstMarkupDifference(before, Markup()), "");
    }
    void ExpectRedoGivesBackTheStep() {
        Drawn();
        const std::wstring after = Markup();
        app->DoAppUndo();
        Drawn();
        app->DoAppRedo();
        Drawn();
        EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "Redo";
    }
    GDataSet* FirstDataSet() {
        for (GStdObject* child : app->GetDataWorld()->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child))
                return set;
        return nullptr;
    }
    std::vector<GUIHelper*> MinimizableBoxes() {
        std::vector<GUIHelper*> helpers;
        for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
            if (auto* helper = dynamic_cast<GUIHelper*>(object); helper != nullptr && helper->CanMinimize())
                helpers.push_back(helper);
        return helpers;
    }
    // The graph, alone selected, given the command that adds a box of the type to it: the box.
    GUIObject* BoxAddedBy(const wchar_t* command, GUIObject* graph, int32_t type) {
        document->GetCurrentPage()->SelectAll(false);
        graph->SetSelected(true);
        GMenuDispatcher().Dispatch(command);
        Drawn();
        GUIObject* box = nullptr;
        for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
            if (object->GetType() == type && object->GetOwner() == graph)
                box = object;
        return box;
    }
    void Select(int32_t type) {
        GPage* page = document->GetCurrentPage();
        page->SelectAll(false);
        for (GUIObject* object : page->GetUIObjectList())
            if (object->GetType() == type)
                object->SetSelected(true);
    }
    // A click of the first button at a page point, through the page's view.
    void ClickAt(const GRealPoint& onPage) {
        GPage* page = document->GetCurrentPage();
        LXPage* view = window->GetPageViews().GetPageView(page);
        ASSERT_NE(view, nullptr);
        const double scale = view->GetBounds().GetWidth() / page->GetPageBounds().GetWidth();
        for (const GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
            GdkEventButton event{};
            event.type = type;
            event.window = view->get_window()->gobj();
            event.x = onPage.x * scale;
            event.y = onPage.y * scale;
            event.button = 1;
            event.time = GDK_CURRENT_TIME;
            event.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
            view->event(reinterpret_cast<GdkEvent*>(&event));
        }
        RunMainLoopFor(int(LXMouseHandler::kClickDelayMS) + 30);
    }
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    GDocument* document = nullptr;
};

} // namespace

// Each step changes what a box of a graph shows (a fit that loses its points, a tangent whose graph
// plots other columns, a box minimized) and the markup is taken before the view draws: it holds the
// bounds the view then gives the box, and Undo and Redo, which rebuild the boxes for the view to lay
// out afresh, give them back.
TEST_F(GuiUndoShownTest, TheMarkupHoldsTheBoundsTheViewGivesDrawnOrNot) {
    StScriptMessageBoxes boxes;
    const auto minimize = [this](size_t index) {
        return [this, index] {
            const std::vector<GUIHelper*> helpers = MinimizableBoxes();
            app->RecordComboUndo(L"Minimize", false, false);
            helpers[index]->SetMinimized(!helpers[index]->IsMinimized());
            helpers[index]->Invalidate();
        };
    };
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"hide the data set",
         [this] {
             std::wstring name = FirstDataSet()->GetName();
             SendMessageToID(kTypeDataWorld, kMsgDWHideDataSet, &name);
         }},
        {"delete the FFT graph",
         [this] {
             Select(kTypePageGraphFFT);
             SendMessageToID(kTypeAppBrain, 21, nullptr);
         }},
        {"minimize box 0", minimize(0)},
        {"minimize box 1", minimize(1)},
        {"minimize box 2", minimize(2)},
    };
    for (const char* fixture : {"graph/fits_and_fft.ckdx", "graph/analysis_boxes.ckdx"})
        for (const auto& [name, step] : steps) {
            SCOPED_TRACE(std::string(fixture) + ": " + name);
            ASSERT_TRUE(OpenShown(fixture));
            GPage* page = document->GetCurrentPage();
            if (name == "delete the FFT graph" && page->GetObjectIDsOfType(kTypePageGraphFFT).empty())
                continue;
            if (name.back() - '0' >= int(MinimizableBoxes().size()) && name.rfind("minimize", 0) == 0)
                continue;
            const std::wstring before = Markup();
            const size_t recorded = app->GetUndoCount();
            step();
            Delivered();
            const std::wstring after = Markup();
            ASSERT_EQ(app->GetUndoCount(), recorded + 1);
            ASSERT_NE(FirstMarkupDifference(before, after), "");
            Drawn();
            EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "drawn after the step";
            ExpectUndoAndRedoGiveBack(before, after);
        }
}

// Every insert command and every command the page carries out, of the command table, given where
// it is enabled on a new document (its graph without data) and on documents with data, shown in the
// window: what the step made, as the view has laid it out and drawn it, is what Redo gives back after
// Undo took it away. (A binned graph's source computes again as its graph is read, and the graph
// fits its range to the bins a second time; a graph without data is read with the limits it has.)
TEST_F(GuiUndoShownTest, EachPageCommandComesBackByRedoAsItWasMade) {
    StScriptMessageBoxes boxes;
    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
    // File choosers are cancelled.
    const FileChooserResponder choosers =
        SetFileChooserResponder([](const SFileChooserRequest&) { return SFileChooserAnswer(); });
    constexpr int kDrawn = 100; // the page view draws the window's page in less
    size_t stepped = 0;
    for (const char* fixture : {"", "documents/sensor_displays/time_axes.ckdx", "graph/fits_and_fft.ckdx"}) {
        bool fresh = false;
        for (size_t i = 0; i < kMenuCommandCount; ++i) {
            const SMenuCommand& command = GetMenuCommand(i);
            const bool insert = command.action == EMenuAction::kInsert;
            if (!insert && !(command.action == EMenuAction::kApp && command.receiver == EMenuReceiver::kPage))
                continue;
            SCOPED_TRACE(std::string(fixture) + ": " + WideToUTF8String(command.code));
            if (!fresh)
                ASSERT_TRUE(*fixture == '\0' ? OpenNew() : OpenShown(fixture));
            fresh = true;
            if (!IsMenuItemEnabled(command.code))
                continue;
            const size_t recorded = app->GetUndoCount();
            if (insert)
                document->GetCurrentPage()->OnInsertCommand(command.number, nullptr);
            else
                GMenuDispatcher().Dispatch(command.code);
            Drawn(kDrawn);
            if (app->GetUndoCount() != recorded + 1) {
                // Nothing done (a placeholder, a cancelled window), or more than one step.
                fresh = app->GetUndoCount() == recorded;
                continue;
            }
            ++stepped;
            const std::wstring after = Markup();
            app->DoAppUndo();
            Drawn(kDrawn);
            app->DoAppRedo();
            Drawn(kDrawn);
            EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "Redo";
            // Undo again takes the document back to where the next command starts.
            app->DoAppUndo();
            Drawn(kDrawn);
        }
    }
    SetFileChooserResponder(choosers);
    EXPECT_GT(stepped, 30u);
}

// The readout box of a graph that shows its tangent, when the examine readout is turned on as well
// (and off again), or when the latest run is cleared under it: its lines, and the bounds they give
// it, are those that Redo builds again. (Graphs linked in X clean up after Redo reads them, with
// nothing examined yet.)
TEST_F(GuiUndoShownTest, AReadoutBoxComesBackByRedoWithItsLines) {
    StScriptMessageBoxes boxes;
    for (const char* fixture : {"graph/analysis_boxes.ckdx", "documents/sensor_displays/time_axes.ckdx",
                                "documents/sensor_displays/merge.ckdx"})
        for (const std::vector<const wchar_t*>& steps :
             std::vector<std::vector<const wchar_t*>>{{L"TgTg", L"ExTg"},
                                                      {L"ExTg", L"TgTg"},
                                                      {L"TgTg", L"ExTg", L"ExTg"},
                                                      {L"InTg", L"Zoom", L"InTg"},
                                                      {L"InTg", L"TgTg"},
                                                      {L"InTg", L"ClRn"}}) {
            SCOPED_TRACE(fixture);
            ASSERT_TRUE(OpenShown(fixture));
            for (const wchar_t* code : steps)
                ExpectRedoGivesBackTheGraphCommand(code);
        }
}

// A zoom on graphs whose columns a restore gives back or computes again: Redo gives back the zoomed
// range, which the graph keeps through the columns' changes the restore itself made.
TEST_F(GuiUndoShownTest, AZoomComesBackByRedoThroughTheColumnsRestored) {
    StScriptMessageBoxes boxes;
    for (const char* fixture : {"documents/sensor_displays/merge.ckdx", "documents/calc_columns.ckdx",
                                "documents/import_run.ckdx"}) {
        SCOPED_TRACE(fixture);
        ASSERT_TRUE(OpenShown(fixture));
        ExpectRedoGivesBackTheGraphCommand(L"Zoom");
    }
}

// A strip chart with a linear fit, beside a filtered column it listens to, zoomed out (a document the
// walk made): Redo gives back the range the zoom gave it. The filter computes twice after the
// restore, from the restore's own messages, each time giving back the cells read (before, the second
// time counted as a change, and the clean-up it asked for fitted the strip chart's range to its data:
// X from -50 to 150 came back as 0 to 200).
// A linear fit read with no points in its range (a document the walk made), on a page copied by New
// Page: the copy is pasted as a restore is read, but its columns hold their cells, and the box on the
// page it came from goes on showing its failed fit (before, it showed the fit it was read with while
// the copy was pasted, and Redo of New Page gave it back shorter).
TEST_F(GuiUndoShownTest, NewPageCopyingAFitWithoutPointsComesBackByRedo) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/fit_without_points.ckdx"));
    StScriptDialogs dialogs([](const std::string&, std::any record) {
        std::any_cast<SAddPageRequest*>(record)->m_content = SAddPageRequest::kCopyOfCurrentPage;
        return true;
    });
    document->AddNewPage();
    ASSERT_EQ(document->GetPageCount(), 2u);
    ExpectRedoGivesBackTheStep();
}

// A strip chart of a data filter's column: the restore computes the column twice, each time giving
// back the cells read, and neither autoscales the strip chart's X range zoomed out.
TEST_F(GuiUndoShownTest, AZoomedOutStripChartOfAFilteredColumnComesBackByRedo) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/strip_chart_filtered.ckdx"));
    ExpectRedoGivesBackTheGraphCommand(L"ZOut");
}

// Rows struck out over the lower half of the range a graph of bins shows (an FFT graph, a histogram
// new on the page) or of the graph of the FFT's inputs: the graph of bins fits its range to the rows
// left, and Redo gives back that range and the rows struck out, through the outputs their source
// works out again as Redo reads it.
TEST_F(GuiUndoShownTest, RowsStruckOutOnAGraphOfBinsOrOfItsInputsComeBackByRedo) {
    StScriptMessageBoxes boxes;
    const auto statuses = [this] {
        std::wstring all;
        for (GStdObject* set : app->GetDataWorld()->GetChildList())
            for (GStdObject* child : set->GetChildList())
                if (const auto* column = dynamic_cast<const GColumn*>(child)) {
                    all += column->GetName() + L":";
                    for (size_t row = 0; row < column->GetCells().size(); ++row)
                        all += std::to_wstring(column->GetCells().Status(row));
                    all += L" ";
                }
        return all;
    };
    struct SRow {
        int32_t inserted; // the graph the page is given first, 0 for none
        int32_t type;     // the graph whose selection is struck out
    };
    for (const SRow row :
         {SRow{0, kTypePageGraphFFT}, SRow{198, kTypePageGraphHistogram}, SRow{0, kTypePageGraphCartesian}}) {
        SCOPED_TRACE("graph of type " + std::to_string(row.type));
        ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
        if (row.inserted != 0)
            document->GetCurrentPage()->OnInsertCommand(row.inserted, nullptr);
        Drawn();
        Select(row.type);
        const std::vector<uint32_t> graphs = document->GetCurrentPage()->GetObjectIDsOfType(row.type);
        ASSERT_FALSE(graphs.empty());
        auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
        ASSERT_NE(graph, nullptr);
        const auto [low, high] = graph->GetXAxisLimits();
        graph->SetSelectionRect(GRect(low - 1.0, 0.0, (low + high) / 2, 1.0), false);
        const std::wstring before = Markup();
        const std::wstring unstruck = statuses();
        const size_t recorded = app->GetUndoCount();
        GMenuDispatcher().Dispatch(L"Strk");
        Drawn();
        ASSERT_EQ(app->GetUndoCount(), recorded + 1);
        const std::wstring struck = statuses();
        ASSERT_NE(struck, unstruck);
        ExpectUndoAndRedoGiveBack(before, Markup());
        EXPECT_EQ(statuses(), struck) << "Redo gives back the rows struck out";
    }
}

// A second linear fit on one graph shares the first one's short name: Redo reads it back with the
// short name the step gave it, the first fit's model still in the hidden data set.
TEST_F(GuiUndoShownTest, ASecondLinearFitComesBackByRedoWithItsShortName) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
    Select(kTypePageGraphCartesian);
    GMenuDispatcher().Dispatch(L"LnFt");
    Drawn();
    ExpectRedoGivesBackTheGraphCommand(L"LnFt");
}

// Hiding a data set, from its options window or from the Data menu, with a tangent box on each graph
// (whose lines lose the data set's traces): Redo gives back what the step made.
TEST_F(GuiUndoShownTest, HidingADataSetFromEitherPlaceComesBackByRedoAsItWasMade) {
    StScriptMessageBoxes boxes;
    for (const char* fixture : {"graph/fits_and_fft.ckdx"}) {
        ASSERT_TRUE(OpenShown(fixture));
        std::vector<std::wstring> names;
        for (GStdObject* child : app->GetDataWorld()->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child); set != nullptr && set->IsVisible())
                names.push_back(set->GetName());
        ASSERT_FALSE(names.empty()) << fixture;
        for (const std::wstring& name : names) {
            for (int way = 0; way < 2; ++way) {
                SCOPED_TRACE(std::string(fixture) + ": " + WideToUTF8String(name) +
                             (way == 0 ? " hidden from its options" : " hidden from the Data menu"));
                ASSERT_TRUE(OpenShown(fixture));
                // A tangent on each graph, whose readout loses its points with the data set.
                for (uint32_t graphID : document->GetCurrentPage()->GetGraphIDs()) {
                    document->GetCurrentPage()->SelectAll(false);
                    if (auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(graphID)))
                        graph->SetSelected(true);
                    GMenuDispatcher().Dispatch(L"TgTg");
                    Delivered();
                }
                GDataWorld* world = app->GetDataWorld();
                GDataSet* set = world->GetDataSet(name);
                ASSERT_NE(set, nullptr);
                if (way == 0) {
                    StScriptDialogs dialogs([](const std::string& dialog, std::any record) {
                        if (dialog != "OSDataSetOptionsDialog")
                            return false;
                        std::any_cast<SDataSetOptions*>(record)->m_bHidden = true;
                        return true;
                    });
                    std::vector<uint32_t> ids{set->GetID()};
                    world->Message(kMsgDWEditDataSet, &ids);
                } else {
                    std::wstring hidden = name;
                    world->Message(kMsgDWHideDataSet, &hidden);
                }
                Delivered();
                ASSERT_FALSE(world->GetDataSet(name)->IsVisible());
                ExpectRedoGivesBackTheStep();
                EXPECT_FALSE(world->GetDataSet(name)->IsVisible()) << "Redo";
            }
        }
    }
}

// Renaming each data set the data browser shows from its options window, with a tangent box on each
// graph (whose lines name the columns with their data set): the lines take the new name, and Redo gives back
// what the step made.
TEST_F(GuiUndoShownTest, RenamingADataSetComesBackByRedoAsItWasMade) {
    StScriptMessageBoxes boxes;
    for (const char* fixture : {"graph/fits_and_fft.ckdx", "documents/sensor_displays/merge.ckdx"}) {
        ASSERT_TRUE(OpenShown(fixture));
        std::vector<std::wstring> names;
        for (GStdObject* child : app->GetDataWorld()->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child);
                set != nullptr && set->IsVisible() && set->m_bShowInDataBrowser)
                names.push_back(set->GetName());
        ASSERT_FALSE(names.empty()) << fixture;
        for (const std::wstring& name : names) {
            SCOPED_TRACE(std::string(fixture) + ": " + WideToUTF8String(name) + " renamed");
            ASSERT_TRUE(OpenShown(fixture));
            for (uint32_t graphID : document->GetCurrentPage()->GetGraphIDs()) {
                document->GetCurrentPage()->SelectAll(false);
                if (auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(graphID)))
                    graph->SetSelected(true);
                GMenuDispatcher().Dispatch(L"TgTg");
                Delivered();
            }
            Drawn();
            GDataWorld* world = app->GetDataWorld();
            GDataSet* set = world->GetDataSet(name);
            ASSERT_NE(set, nullptr);
            StScriptDialogs dialogs([](const std::string& dialog, std::any record) {
                if (dialog != "OSDataSetOptionsDialog")
                    return false;
                std::any_cast<SDataSetOptions*>(record)->m_name = L"100";
                return true;
            });
            std::vector<uint32_t> ids{set->GetID()};
            world->Message(kMsgDWEditDataSet, &ids);
            Delivered();
            ASSERT_NE(world->GetDataSet(L"100"), nullptr);
            ExpectRedoGivesBackTheStep();
        }
    }
}

// A box of a graph left sticking out past its graph's lower edge (its place beside the graph set as a
// move leaves it), on graphs whose edges lie at many awkward sums: the layout brings the box back
// within its graph, and a second layout, as Redo's of the box read back with the place it was
// brought to, leaves it where the first did, to the last digit.
TEST_F(GuiUndoShownTest, ABoxBroughtBackWithinItsGraphStaysWhereItWasBrought) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
    Select(kTypePageGraphCartesian);
    std::vector<GUIObject*> graphs = document->GetCurrentPage()->GetListOfSelected();
    ASSERT_FALSE(graphs.empty());
    GUIObject* graph = graphs.front();
    GUIObject* box = BoxAddedBy(L"Stat", graph, kTypePageHelperDataStatistics);
    ASSERT_NE(box, nullptr);
    int moved = 0;
    for (int k = 0; k < 200; ++k) {
        const double top = 0.0082 + 0.0137 * k + 1e-7 * (k % 7), height = 1.97 + 0.00113 * (k % 13);
        graph->SetXBounds(GRect(1.1, top, 6.3, top + height));
        box->SetSubordinateOffset(GRealPoint(2.25, 1.9 + 0.1 * (k % 5)));
        Markup();
        const GRect first = box->GetXBounds();
        const GRealPoint place = box->GetSubordinateOffset();
        Markup();
        if (!first.IsEqual(box->GetXBounds()) || place.y != box->GetSubordinateOffset().y)
            ++moved;
    }
    EXPECT_EQ(moved, 0) << "of 200 places brought back, moved again by a second layout";
}

// An annotation given to a graph that then moves to many places of awkward sums (as Auto Arrange
// moves it): the annotation follows its graph, sized from its text where it lands, and a second
// layout, as Redo's of the annotation read back, leaves it where the first did, to the last digit.
TEST_F(GuiUndoShownTest, AnAnnotationFollowingItsGraphStaysWhereTheFirstLayoutLeftIt) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
    GUIObject* annotation = nullptr;
    for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
        if (object->GetType() == kTypePageTextAnnotation && object->GetOwner() != nullptr)
            annotation = object;
    ASSERT_NE(annotation, nullptr);
    GUIObject* graph = annotation->GetOwner();
    Drawn();
    int moved = 0;
    for (int k = 0; k < 200; ++k) {
        const double left = 0.5 + 0.0731 * k + 1e-7 * (k % 7), top = 0.3 + 0.0123 * (k % 17);
        graph->SetXBounds(GRect(left, top, left + 4.1, top + 3.3));
        Markup();
        const GRect first = annotation->GetXBounds();
        Markup();
        if (!first.IsEqual(annotation->GetXBounds()))
            ++moved;
    }
    EXPECT_EQ(moved, 0) << "of 200 places, moved again by a second layout";
}

// Each box that names its column with the column's data set (the readout box too, with the graph
// interpolating and nothing examined yet), on a graph whose data set is then renamed from its options
// window to a longer name or a shorter one: the box names it anew at once and takes the width of its
// new lines, which is what Redo gives back.
TEST_F(GuiUndoShownTest, ABoxNamingARenamedDataSetTakesTheNewNamesWidthAtOnce) {
    StScriptMessageBoxes boxes;
    struct SRow {
        std::vector<const wchar_t*> commands;
        int32_t box;
    };
    const SRow rows[] = {
        {{L"TgTg"}, kTypePageHelperPointsTangent}, {{L"InTg", L"TgTg"}, kTypePageHelperPointsTangent},
        {{L"Intg"}, kTypePageHelperDataIntegral},  {{L"Stat"}, kTypePageHelperDataStatistics},
        {{L"LnFt"}, kTypePageHelperDataCurveFit},  {{L"Lgnd"}, kTypePageHelperLegend}};
    for (const std::wstring renamed : {L"A data set given a much longer name", L"1"})
        for (const SRow& row : rows) {
            std::string commands;
            for (const wchar_t* command : row.commands)
                commands += WideToUTF8String(command) + " ";
            SCOPED_TRACE(commands + "renamed " + WideToUTF8String(renamed));
            ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
            for (const wchar_t* command : row.commands) {
                Select(kTypePageGraphCartesian);
                GMenuDispatcher().Dispatch(command);
                Drawn();
            }
            GUIHelper* box = nullptr;
            for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
                if (object->GetType() == row.box)
                    box = dynamic_cast<GUIHelper*>(object);
            ASSERT_NE(box, nullptr);
            const double width = box->GetXBounds().GetWidth();
            GDataWorld* world = app->GetDataWorld();
            GDataSet* set = nullptr;
            for (GStdObject* child : world->GetChildList())
                if (auto* shown = dynamic_cast<GDataSet*>(child);
                    set == nullptr && shown != nullptr && shown->IsVisible() && shown->m_bShowInDataBrowser)
                    set = shown;
            ASSERT_NE(set, nullptr);
            StScriptDialogs dialogs([&renamed](const std::string& dialog, std::any record) {
                if (dialog != "OSDataSetOptionsDialog")
                    return false;
                std::any_cast<SDataSetOptions*>(record)->m_name = renamed;
                return true;
            });
            std::vector<uint32_t> ids{set->GetID()};
            world->Message(kMsgDWEditDataSet, &ids);
            Drawn();
            ASSERT_NE(world->GetDataSet(renamed), nullptr);
            bool named = false;
            for (const std::wstring& line : box->GetContentLines())
                named = named || line.find(renamed + L" ") != std::wstring::npos;
            EXPECT_TRUE(named) << "the box's lines name the data set anew";
            if (renamed.size() > 1)
                EXPECT_GT(box->GetXBounds().GetWidth(), width) << "the box is as wide as its new lines";
            ExpectRedoGivesBackTheStep();
        }
}

// Each box placed from its owner (a graph's analysis boxes; the arrowhead of an annotation given to a
// graph, which takes its anchor on the graph from where it is left) moved as a drag moves it (by a
// fraction of the page; 0.3 past its owner's left edge, where a graph stops its box; far past the
// page's edge, where the page stops it): Redo gives back the bounds the move left, to the last digit.
TEST_F(GuiUndoShownTest, ABoxMovedByTheMouseComesBackByRedoWhereItWasLeft) {
    StScriptMessageBoxes boxes;
    const auto placedFromOwner = [](const GUIObject* object) {
        return dynamic_cast<const GUIHelper*>(object) != nullptr ||
               dynamic_cast<const GUIArrowhead*>(object) != nullptr;
    };
    struct SRow {
        const char* fixture;
        bool annotated; // the graph given a text annotation first
    };
    for (const SRow row : {SRow{"graph/fits_and_fft.ckdx", false}, SRow{"graph/fits_and_fft.ckdx", true}}) {
        const auto shown = [&] {
            if (!OpenShown(row.fixture))
                return std::vector<GUIObject*>();
            Drawn();
            if (row.annotated) {
                Select(kTypePageGraphCartesian);
                GMenuDispatcher().Dispatch(L"Anno");
                SendAppMessage(GApplicationBrain::kMsgAppEndInPlaceEdits, nullptr);
                Drawn();
            }
            std::vector<GUIObject*> placed;
            for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
                if (placedFromOwner(object) && (!row.annotated || dynamic_cast<GUIArrowhead*>(object)))
                    placed.push_back(object);
            return placed;
        };
        const size_t count = shown().size();
        ASSERT_GT(count, 0u) << row.fixture;
        for (size_t i = 0; i < count; ++i)
            for (const GRealPoint delta :
                 {GRealPoint(-0.137, 0.291), GRealPoint(0.0, 0.05), GRealPoint(-40.0, 0.1)}) {
                SCOPED_TRACE(std::string(row.fixture) + (row.annotated ? " annotated" : "") + ": box " +
                             std::to_string(i) + " moved by " + std::to_string(delta.x));
                const std::vector<GUIObject*> placed = shown();
                ASSERT_EQ(placed.size(), count);
                GPage* page = document->GetCurrentPage();
                page->SelectAll(false);
                placed[i]->SetSelected(true);
                const GRect at = placed[i]->GetXBounds();
                const GRealPoint from((at.left + at.right) / 2, (at.top + at.bottom) / 2);
                const GUIObject* owner = placed[i]->GetOwner();
                const double dx =
                    delta.x != 0.0 || owner == nullptr ? delta.x : owner->GetXBounds().left - at.left - 0.3;
                page->XMoveOrResizeInMouseEvent(kMouseModeMove, GRealPoint(from.x + dx, from.y + delta.y),
                                                from, {placed[i]}, false, true);
                ExpectRedoGivesBackTheStep();
            }
    }
}

// A click on a new document's graph while the page predicts draws a prediction of one point; the
// graph, which waits for its first data to scale to, holds its axes while the pen is down: Undo gives
// back the graph as it scaled before, and Redo the prediction.
TEST_F(GuiUndoShownTest, APredictionClickIsUndoneWithTheGraphsScaling) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenNew());
    GMenuDispatcher().Dispatch(L"Pred");
    Drawn();
    const std::vector<uint32_t> graphs =
        document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_FALSE(graphs.empty());
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
    ASSERT_NE(graph, nullptr);
    const std::wstring before = Markup();
    const size_t recorded = app->GetUndoCount();
    ClickAt(graph->LocalToPagePoint(graph->GetDataAreaRect().GetCenter()));
    Drawn();
    ASSERT_EQ(app->GetUndoCount(), recorded + 1);
    const std::wstring after = Markup();
    ASSERT_NE(FirstMarkupDifference(before, after), "");
    ExpectUndoAndRedoGiveBack(before, after);
}

// The examine box of a graph whose X column holds text reads the text of the row examined, the first
// when nothing is: a sort that brings another text to the first row changes the line without telling
// the box. The markup taken at once after the sort, before the view draws, holds the bounds of the
// box's new lines: those the drawn view keeps and those Redo builds again.
TEST_F(GuiUndoShownTest, AnExamineBoxTakesTheSizeOfItsLinesAfterASortDrawnOrNot) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/examine_text_x.ckdx"));
    Drawn();
    int32_t sortMessage = 0;
    for (size_t i = 0; i < GetMenuFamilyCount(); ++i)
        if (std::wstring(GetMenuFamily(i).subMenuCode) == L"StDS")
            sortMessage = GetMenuFamily(i).number;
    ASSERT_NE(sortMessage, 0);
    const std::wstring before = Markup();
    {
        StScriptDialogs dialogs([](const std::string&, std::any record) {
            auto* sort = std::any_cast<SSortDataSetRecord*>(record);
            sort->m_sortColumnName = sort->m_columnNames.front();
            sort->m_bAscending = false;
            return true;
        });
        std::vector<uint32_t> ids{FirstDataSet()->GetID()};
        SendAppMessage(sortMessage, &ids);
    }
    Delivered();
    const std::wstring after = Markup();
    ASSERT_NE(FirstMarkupDifference(before, after), "");
    Drawn();
    EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "drawn after the step";
    ExpectUndoAndRedoGiveBack(before, after);
}

// An annotation's arrowhead points at a point of the graph above its Y range after autoscaling; the
// head stays where it last was within the graph. Undo and Redo read the graph and the head back, and
// the graph lays out its axes at its first drawing after them: until then the head keeps its place,
// rather than going to the graph's corner, where it would stay for its anchor is off the axes.
TEST_F(GuiUndoShownTest, AnArrowheadOffTheAxesComesBackWhereItWas) {
    StScriptMessageBoxes boxes;
    for (const wchar_t* code : {L"AScl", L"ZOut", L"Zoom"}) {
        SCOPED_TRACE(WideToUTF8String(code));
        ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
        Drawn();
        const std::wstring before = Markup();
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(code);
        Drawn();
        const std::wstring after = Markup();
        ASSERT_NE(FirstMarkupDifference(before, after), "");
        ExpectUndoAndRedoGiveBack(before, after);
    }
}

// A column dragged onto a graph scaled by hand and left without traces, a column of texts or one
// shown in scientific notation: no autoscale moves the limits, yet the Y axis labels the column's
// values as the column shows them, wider than the numbers it had, so the plot area narrows at once
// and the annotation's arrowhead, anchored on the graph's data, follows it. Undo and Redo, which
// read the graph back, give back the layout the drop made.
TEST_F(GuiUndoShownTest, AColumnDroppedOnAGraphWithoutTracesIsLabelledAtOnce) {
    StScriptMessageBoxes boxes;
    for (const bool texts : {true, false}) {
        SCOPED_TRACE(texts ? "texts" : "scientific notation");
        ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
        Drawn();
        GPage* page = document->GetCurrentPage();
        const std::vector<uint32_t> graphs = page->GetObjectIDsOfType(kTypePageGraphCartesian);
        const std::vector<uint32_t> heads = page->GetObjectIDsOfType(kTypePageArrowHead);
        ASSERT_EQ(graphs.size(), 1u);
        ASSERT_EQ(heads.size(), 1u);
        auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
        auto* position = dynamic_cast<GColumn*>(GetObjectByID(30008));
        ASSERT_NE(graph, nullptr);
        ASSERT_NE(position, nullptr);
        graph->SetAutoscaleMode(2);
        graph->mYAutoscaleMode = 2;
        graph->ClearAxisColumnLists();
        for (uint32_t row = 0; texts && row < position->GetNumRows(); ++row)
            position->SetText(row, L"row " + std::to_wstring(row) + L" of the run");
        position->m_bForceScientific = !texts;
        Drawn();
        const double plotLeft = graph->GetDataAreaRect().left;
        const std::wstring before = Markup();
        GDragInfo drag;
        drag.m_kind = L"column";
        drag.m_ids = {position->GetID()};
        graph->XDragEntered(drag);
        ASSERT_TRUE(graph->XDropInArea(drag, L"GXE_Graph2DDataArea", GXMouseEvent{}));
        Drawn();
        const std::wstring after = Markup();
        EXPECT_GT(graph->GetDataAreaRect().left, plotLeft + 0.1) << "the wider labels' room";
        auto* head = dynamic_cast<GUIArrowhead*>(GetObjectByID(heads.front()));
        ASSERT_NE(head, nullptr);
        const GRealPoint anchor = graph->LocalToPagePoint(
            graph->DataPointToPagePoint(GRealPoint(head->m_AnchorX, head->m_AnchorY), false));
        EXPECT_NEAR(head->GetXBounds().GetCenter().x, anchor.x, 1e-9);
        EXPECT_NEAR(head->GetXBounds().GetCenter().y, anchor.y, 1e-9);
        ExpectUndoAndRedoGiveBack(before, after);
    }
}

// A value typed into a column a tangent box reads, longer than the ones it had (and with more places
// than the column showed): the box's lines follow the column as the ones Redo builds do, and Redo
// gives back the box's size the step made.
TEST_F(GuiUndoShownTest, ATypedValueComesBackByRedoWithTheTangentBoxsLines) {
    StScriptMessageBoxes boxes;
    // Interpolated, the lines show the values at the position the box was built at, which a box
    // read back has not: the typed value's lines are built where they were.
    for (const bool interpolate : {false, true}) {
        SCOPED_TRACE(interpolate ? "interpolated" : "at the points");
        ASSERT_TRUE(OpenShown("documents/sensor_displays/time_axes.ckdx"));
        GUIGraph2D* graph = nullptr;
        GColumn* column = nullptr;
        for (uint32_t id : document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian))
            if (auto* candidate = dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
                candidate != nullptr && !column)
                for (const STraceIDPair& pair : candidate->GetPlottedColumns(false))
                    if (auto* trace = dynamic_cast<GColumn*>(GetObjectByID(pair.m_TraceID));
                        trace && !column) {
                        graph = candidate;
                        column = trace;
                    }
        ASSERT_NE(column, nullptr);
        document->GetCurrentPage()->SelectAll(false);
        graph->SetSelected(true);
        GMenuDispatcher().Dispatch(L"TgTg");
        if (interpolate)
            GMenuDispatcher().Dispatch(L"InTg");
        Drawn();
        ASSERT_TRUE(graph->mShowTangent);
        ASSERT_EQ(graph->mInterpolate, interpolate);
        ASSERT_GT(column->GetNumRows(), 0u);
        // As the table stores a typed cell: one undo step, the cells, the column's news.
        ASSERT_NE(GetPageHost(), nullptr);
        GetPageHost()->RecordUndoStep(L"IDSX_TABLEEDITCELL", true);
        for (uint32_t row = 0; row < column->GetNumRows(); ++row)
            column->SetCellFromTypedText(row, L"-12345.125");
        column->Broadcast(kMsgColumnDataChanged, column);
        ExpectRedoGivesBackTheStep();
    }
}

// A linear fit given on a graph zoomed past all its points but one, where a line cannot be fitted:
// the box says so, and Redo, which reads the box back with its points, gives back the box the step
// made, its error and its size, not a fit of the coefficients the line started with.
TEST_F(GuiUndoShownTest, AFitOverTooFewPointsComesBackByRedoWithItsError) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("documents/sensor_displays/suitability.ckdx"));
    GPage* page = document->GetCurrentPage();
    page->SelectAll(false);
    auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(page->GetGraphIDs().front()));
    ASSERT_NE(graph, nullptr);
    graph->SetSelected(true);
    GMenuDispatcher().Dispatch(L"Zoom");
    Drawn();
    GMenuDispatcher().Dispatch(L"LnFt");
    ExpectRedoGivesBackTheStep();
}

// A document saved while its second page was shown opens on its first page, the second hidden as
// every page but the current one is: a new page, and its Undo, which shows the first page again and
// hides the page it leaves, give back the document as it was opened.
TEST_F(GuiUndoShownTest, ADocumentSavedOnItsSecondPageOpensWithOnlyItsFirstShown) {
    StScriptMessageBoxes boxes;
    StScriptDialogs dialogs([](const std::string&, std::any) { return true; });
    ASSERT_TRUE(OpenNew());
    document->AddNewPage();
    Drawn();
    ASSERT_EQ(document->GetChildCount(), 2u);
    ASSERT_EQ(document->GetCurrentPageIndex(), 1u);
    const std::string path = MakeTestFolder("GuiUndoShownPages") + "/two-pages.ckdx";
    const GFileRef target(UTF8ToWideString(path));
    bool saved = false;
    document->SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
    ASSERT_TRUE(saved);
    document->SetModified(false);
    GFileRef file(UTF8ToWideString(path));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&file, false, name, false));
    Drawn();
    ASSERT_EQ(document->GetCurrentPageIndex(), 0u);
    EXPECT_TRUE(document->GetChildAtIndex(0)->IsVisible());
    EXPECT_FALSE(document->GetChildAtIndex(1)->IsVisible());
    const std::wstring opened = Markup();
    document->AddNewPage();
    Drawn();
    ASSERT_EQ(document->GetChildCount(), 3u);
    app->DoAppUndo();
    Drawn();
    EXPECT_EQ(FirstMarkupDifference(opened, Markup()), "") << "Undo";
}

// A prediction sketched on a graph that scales itself: the graph holds its range still while the
// pen draws and scales itself again once it is lifted; Undo gives back the graph as it was before
// the sketch, still scaling itself.
TEST_F(GuiUndoShownTest, UndoOfAPredictionGivesBackTheGraphsScaling) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
    GPage* page = document->GetCurrentPage();
    GUIGraph2D* graph = nullptr;
    for (GUIObject* object : page->GetUIObjectList())
        if (object->GetType() == kTypePageGraphCartesian)
            graph = dynamic_cast<GUIGraph2D*>(object);
    ASSERT_NE(graph, nullptr);
    Drawn();
    const std::wstring before = Markup();
    page->Message(kMsgPagePredictOn, nullptr);
    const GRect area = graph->GetDataAreaRect();
    const GRealPoint from = graph->LocalToPagePoint(area.GetCenter());
    const GRealPoint to(from.x + 0.3, from.y - 0.2);
    GXMouseEvent press;
    press.point = from;
    press.areaName = L"GXE_Graph2DDataArea";
    graph->XMouseDown(press);
    GXMouseEvent release;
    release.point = to;
    graph->XMouseUp(release, to, from);
    Drawn();
    ASSERT_NE(FirstMarkupDifference(before, Markup()), "") << "a prediction was drawn";
    app->DoAppUndo();
    Drawn();
    EXPECT_EQ(FirstMarkupDifference(before, Markup()), "") << "Undo";
}

// A strip chart, which follows the latest data over its width and fits its Y axis, zoomed in on a
// document whose calculated columns the restore computes again: those computations, delivered after
// the restore ends, are its own work and ask for no autoscale, so Redo gives back the zoomed range.
TEST_F(GuiUndoShownTest, AZoomOnAStripChartComesBackByRedo) {
    StScriptMessageBoxes boxes;
    for (const char* fixture : {"documents/calc_columns.ckdx", "documents/import_run.ckdx"}) {
        SCOPED_TRACE(fixture);
        ASSERT_TRUE(OpenShown(fixture));
        Drawn();
        document->GetCurrentPage()->OnInsertCommand(200, nullptr);
        Drawn();
        const std::wstring before = Markup();
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(L"Zoom");
        Drawn();
        const std::wstring after = Markup();
        ASSERT_NE(FirstMarkupDifference(before, after), "");
        ExpectUndoAndRedoGiveBack(before, after);
    }
}

// An annotation's arrowhead dragged on its graph takes its anchor from where it was left; its place
// is the one that anchor gives, so that a graph that places its heads again with its axes unchanged
// (after a drawing, a range told again, a read back by Redo) leaves it where it is, to the last digit.
TEST_F(GuiUndoShownTest, AnArrowheadDraggedOnItsGraphStaysWhereItsAnchorPlacesIt) {
    StScriptMessageBoxes boxes;
    for (const GRealPoint delta :
         {GRealPoint(-0.137, 0.291), GRealPoint(0.2413, -0.0917), GRealPoint(1.0317, 0.4471),
          GRealPoint(-0.5531, -0.3119), GRealPoint(2.364000108506944, -0.028606047453703765),
          GRealPoint(0.7771, 0.1234567), GRealPoint(-1.1111, 0.6789)}) {
        SCOPED_TRACE(std::to_string(delta.x) + ", " + std::to_string(delta.y));
        ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
        Drawn();
        GPage* page = document->GetCurrentPage();
        const std::vector<uint32_t> heads = page->GetObjectIDsOfType(kTypePageArrowHead);
        ASSERT_EQ(heads.size(), 1u);
        auto* head = dynamic_cast<GUIObject*>(GetObjectByID(heads.front()));
        ASSERT_NE(head, nullptr);
        page->SelectAll(false);
        head->SetSelected(true);
        const GRealPoint from = head->GetXBounds().GetCenter();
        page->XMoveOrResizeInMouseEvent(kMouseModeMove, GRealPoint(from.x + delta.x, from.y + delta.y), from,
                                        {head}, false, true);
        Drawn();
        const std::wstring after = Markup();
        head->Message(kMsgGraphLaidOut, nullptr);
        EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "placed again";
        ExpectRedoGivesBackTheStep();
        head = dynamic_cast<GUIObject*>(GetObjectByID(heads.front()));
        ASSERT_NE(head, nullptr);
        head->Message(kMsgGraphLaidOut, nullptr);
        EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "placed again after Redo";
    }
}

// A linear fit asked for on a graph whose axes show fewer than two of its points says that the
// points are too few; Undo and Redo read the box back, with the coefficients it was made with, and
// it says so again: its lines, and the size they give it, are those the step made.
TEST_F(GuiUndoShownTest, ALinearFitOfTooFewPointsComesBackByRedoSayingSo) {
    StScriptMessageBoxes boxes;
    for (const double from : {1.95, 2.5}) { // one point shown, none
        SCOPED_TRACE(from);
        ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
        Drawn();
        const std::vector<uint32_t> graphs =
            document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian);
        ASSERT_EQ(graphs.size(), 1u);
        auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
        ASSERT_NE(graph, nullptr);
        graph->SetXAxisMin(from, false);
        graph->SetXAxisMax(from + 1.0, false);
        Drawn();
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(L"LnFt");
        ExpectRedoGivesBackTheStep();
    }
}

// A head left a rounding away from the place its anchor gives (by a paste, a document, a drag) is
// placed again by its graph with the axes unchanged: it stays where it is, to the last digit, so that
// the markup does not depend on whether the graph placed it again after the step or after Redo.
TEST_F(GuiUndoShownTest, AnArrowheadPlacedAgainWithItsAxesUnchangedStaysWhereItIs) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
    Drawn();
    const std::vector<uint32_t> heads = document->GetCurrentPage()->GetObjectIDsOfType(kTypePageArrowHead);
    ASSERT_EQ(heads.size(), 1u);
    auto* head = dynamic_cast<GUIObject*>(GetObjectByID(heads.front()));
    ASSERT_NE(head, nullptr);
    head->Message(kMsgGraphLaidOut, nullptr);
    const GRect placed = head->GetXBounds();
    for (const GRealPoint off :
         {GRealPoint(1e-14, 0.0), GRealPoint(0.0, -3e-15), GRealPoint(-2e-13, 4e-13)}) {
        SCOPED_TRACE(std::to_string(off.x) + ", " + std::to_string(off.y));
        GRect left = placed;
        left.Offset(off.x, off.y);
        head->SetXBounds(left);
        head->Message(kMsgGraphLaidOut, nullptr);
        ExpectSameBounds(head->GetXBounds(), left);
    }
}

// A graph copied from a document that shares this one's identity (both saved from one file) pastes
// as within the document, plotting its own columns by their IDs; this document's data set of a
// spectrum, shown by no graph, is its own data and stays, so that the graph plots its Time and Undo
// and Redo give back what the paste made.
TEST_F(GuiUndoShownTest, APastedGraphLeavesTheDocumentsSpectrumDataSetWithoutAGraph) {
    StScriptMessageBoxes boxes;
    LXClipboard clipboard;
    ASSERT_TRUE(OpenShown("documents/sensor_displays/suitability.ckdx"));
    Drawn();
    const std::vector<uint32_t> graphs =
        document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_EQ(graphs.size(), 2u);
    document->GetCurrentPage()->CopyObjectsToClipboard({dynamic_cast<GUIObject*>(GetObjectByID(graphs[1]))});
    ASSERT_TRUE(OpenShown("documents/fft_only.ckdx"));
    Drawn();
    GDataSet* run = FirstDataSet();
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->m_bFFT);
    const uint32_t time = run->GetColumnByName(L"Time")->GetID();
    const std::wstring before = Markup();
    document->GetCurrentPage()->PasteFromClipboard();
    Drawn();
    EXPECT_EQ(FirstDataSet(), run);
    const std::vector<uint32_t> pasted =
        document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_EQ(pasted.size(), 1u);
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(pasted.front()));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetXColumnID(), time);
    ExpectUndoAndRedoGiveBack(before, Markup());
}

// A sensor of a document whose file lacks one of the sensor's columns (cut out, as a damaged file
// opened halfway leaves it) keeps the match it read for that column; the Undo of a step that holds
// the data, which puts back the sensors' columns as the data sets are read again, gives back that
// match too.
TEST_F(GuiUndoShownTest, ASensorsMatchOfAColumnTheFileLacksComesBackByUndo) {
    StScriptMessageBoxes boxes;
    std::ifstream in(FixturePath("documents/sensors/memory_page_and_rotary.ckdx"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t id = text.find("<ID>110 </ID>");
    ASSERT_NE(id, std::string::npos);
    const size_t from = text.rfind("<DataColumn>", id);
    const size_t to = text.find("</DataColumn>", id);
    ASSERT_NE(to, std::string::npos);
    text.erase(from, to + std::strlen("</DataColumn>") - from);
    ASSERT_NE(text.find("<KDXChannelMatch0>110"), std::string::npos);
    const std::string path = MakeTestFolder("GuiUndoShownSensor") + "/without-ph.ckdx";
    std::ofstream(path, std::ios::binary) << text;
    document->SetModified(false);
    GFileRef file(UTF8ToWideString(path));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&file, false, name, false));
    GPage* page = document->GetCurrentPage();
    page->OnInsertCommand(200, nullptr);
    Drawn();
    ASSERT_FALSE(page->GetUIObjectList().empty());
    const std::wstring before = Markup();
    ASSERT_NE(before.find(L"<KDXChannelMatch0>110\rpH</KDXChannelMatch0>"), std::wstring::npos);
    // A paste, whose undo step holds the data.
    LXClipboard clipboard;
    page->CopyObjectsToClipboard({page->GetUIObjectList().front()});
    page->PasteFromClipboard();
    Drawn();
    ExpectUndoAndRedoGiveBack(before, Markup());
}

// A meter that names a column the document no longer holds keeps the ID it was read with. Another
// document's data imported brings a column of that ID: the meter shows it at once, as Redo, which
// reads the meter back, links it, so that Redo gives back what the import made.
TEST_F(GuiUndoShownTest, AnImportGivingAMetersColumnComesBackByRedoAsItWasMade) {
    StScriptMessageBoxes boxes;
    const std::string folder = MakeTestFolder("meter-import");
    // The meter's Pressure (106) renamed to an ID the imported document's Temperature keeps (111).
    std::string bytes = ReadTestFile(FixturePath("documents/meters/digital_meter.ckdx"));
    const std::string from = "<MeterColumnID>106</MeterColumnID>";
    ASSERT_NE(bytes.find(from), std::string::npos);
    bytes.replace(bytes.find(from), from.size(), "<MeterColumnID>111</MeterColumnID>");
    const std::string path = WriteTestFile(folder + "/meter.ckdx", bytes);
    document->SetModified(false);
    GFileRef meterFile(UTF8ToWideString(path));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&meterFile, false, name, false));
    Drawn();
    ASSERT_EQ(GetObjectByID(111), nullptr);
    const std::wstring before = Markup();
    GFileRef other(UTF8ToWideString(FixturePath("documents/sensors/temperature_and_trigger.ckdx")));
    ASSERT_FALSE(document->OnFileImportDatrionPro(0, &other, 0, true, false).dataSetIDs.empty());
    Drawn();
    auto* column = dynamic_cast<GStdObject*>(GetObjectByID(111));
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->IsListener(108)) << "the meter listens to the column it names";
    ExpectUndoAndRedoGiveBack(before, Markup());
}

// An annotation whose bounds stand within rounding of the size its text gives (left so by a move
// with its graph, or by a document or snapshot that wrote them to the last digit) keeps them when it
// is laid out again: Redo, which reads it back where the step left it, gives back those bounds.
TEST_F(GuiUndoShownTest, AnAnnotationLaidOutAgainWithinRoundingKeepsItsBounds) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
    Drawn();
    const std::vector<uint32_t> notes =
        document->GetCurrentPage()->GetObjectIDsOfType(kTypePageTextAnnotation);
    ASSERT_EQ(notes.size(), 1u);
    auto* note = dynamic_cast<GUIObject*>(GetObjectByID(notes.front()));
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->IsSubordinate());
    Markup();
    const GRect placed = note->GetXBounds();
    for (const GRealPoint off :
         {GRealPoint(4e-16, 0.0), GRealPoint(0.0, -3e-15), GRealPoint(-2e-13, 5e-14)}) {
        SCOPED_TRACE(std::to_string(off.x) + ", " + std::to_string(off.y));
        GRect left = placed;
        left.right += off.x;
        left.bottom += off.y;
        note->SetXBounds(left);
        note->Invalidate();
        Markup();
        ExpectSameBounds(note->GetXBounds(), left);
    }
}

// A gauge inserted after one with a logarithmic scale takes its scale, and its range from the graph
// of its column, whose Y axis starts at 0: the new gauge's scale starts at 1, as a logarithmic scale
// read back does, so that Redo gives back the gauge the command made.
TEST_F(GuiUndoShownTest, AGaugeInsertedAfterALogarithmicOneComesBackByRedoAsItWasMade) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("documents/meters/log_gauge.ckdx"));
    GPage* page = document->GetCurrentPage();
    page->OnInsertCommand(197, nullptr);
    Drawn();
    const std::vector<uint32_t> graphs = page->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_EQ(graphs.size(), 1u);
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
    ASSERT_NE(graph, nullptr);
    // The temperature, which the new gauge shows (the first gauge shows the pressure), on an axis
    // from 0.
    graph->SetYColumns({122});
    graph->mYAxis.m_Min = 0.0;
    graph->mYAxis.m_Max = 150.0;
    Drawn();
    const std::wstring before = Markup();
    page->OnInsertCommand(409, nullptr);
    Drawn();
    const std::vector<uint32_t> gauges = page->GetObjectIDsOfType(kTypePageGauge);
    ASSERT_EQ(gauges.size(), 2u);
    const std::wstring after = Markup();
    EXPECT_NE(after.find(L"<MeterLog>1</MeterLog>", after.rfind(L"<PageGauge>")), std::wstring::npos);
    ExpectUndoAndRedoGiveBack(before, after);
}

namespace {

// The analysis boxes on the page, by ID, with the lines they show.
std::map<uint32_t, std::vector<std::wstring>> BoxLines(GPage* page) {
    std::map<uint32_t, std::vector<std::wstring>> lines;
    for (GUIObject* object : page->GetUIObjectList())
        if (auto* helper = dynamic_cast<GUIHelper*>(object))
            lines[helper->GetID()] = helper->GetContentLines();
    return lines;
}

// The responder the test gives the windows, and the equation the curve-fit window remembers, as they
// were before it.
struct StAnsweredWindows {
    explicit StAnsweredWindows(DialogResponder responder)
        : previous(SetDialogResponder(std::move(responder))) {
        RegisterDialogWindows();
    }
    ~StAnsweredWindows() {
        SetDialogResponder(previous);
        GCurveFitDlg::RememberedChoice() = 0;
    }
    StAnsweredWindows(const StAnsweredWindows&) = delete;
    StAnsweredWindows& operator=(const StAnsweredWindows&) = delete;
    DialogResponder previous;
};

} // namespace

// A handheld added without hardware takes over the latest run's time column, whose short name "Time"
// (no name for an equation's variable) becomes "t": a model box made before, which no data change fits
// again, names the new variable at once, sized for it, and an Undo that builds the box again from its
// step gives back the same box.
TEST_F(GuiUndoShownTest, AModelBoxFollowsTheShortNameASensorSetUpGivesItsTimeColumn) {
    ASSERT_TRUE(OpenShown("documents/sensor_displays/merge.ckdx"));
    bool shown = false;
    {
        StAnsweredWindows windows(RunShellDialog);
        guidialog::WhenShown<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
            shown = true;
            guidialog::Click(dialog, GCurveFitDlg::kEquationRow0 + 3); // A+Bx+Cx^2+Dx^3
            guidialog::Click(dialog, LXDialog::kOKButtonID);
        });
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(L"Modl");
        Drawn();
    }
    ASSERT_TRUE(shown);
    GPage* page = document->GetCurrentPage();
    const auto equation = [&] {
        for (const auto& [id, lines] : BoxLines(page))
            if (lines.size() >= 2)
                return WideToUTF8String(lines[1]);
        return std::string();
    };
    ASSERT_NE(equation().find("Dx^3"), std::string::npos) << equation();
    GMenuDispatcher().Dispatch(L"AdOX");
    Drawn();
    EXPECT_NE(equation().find("Dt^3"), std::string::npos) << equation();
    ExpectUndoOfAZoomOutGivesBack(Markup());
}

// Every command of the menu table that puts an analysis box on the selected graphs, the curve-fit
// window answered with an equation of the variable (fitted by Try Fit where the window fits) and any
// other window cancelled: after the sensor set-up renames the time column the boxes show, each box
// shows what an Undo that builds it again from the markup shows, with the same bounds to the last
// digit.
TEST_F(GuiUndoShownTest, EveryAnalysisBoxFollowsTheTimeColumnASensorSetUpRenames) {
    StAnsweredWindows windows([](const std::string& name, std::any record) {
        if (name != "OSCurveFitDialog")
            return false;
        guidialog::WhenShown<LXCurveFitDlg>([](LXCurveFitDlg& dialog) {
            guidialog::Click(dialog, GCurveFitDlg::kEquationRow0 + 3);
            if (dialog.GetControlWidget(GCurveFitDlg::kTryFit)->get_visible())
                guidialog::Click(dialog, GCurveFitDlg::kTryFit);
            guidialog::Click(dialog, LXDialog::kOKButtonID);
        });
        return RunShellDialog(name, std::move(record));
    });
    const char* const kDocument = "documents/sensor_displays/merge.ckdx";
    ASSERT_TRUE(OpenShown(kDocument));
    const auto graphs = [&] {
        return document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian);
    };
    const size_t opened = graphs().size();
    std::set<int32_t> kinds;
    for (size_t i = 0; i < kMenuCommandCount; ++i) {
        const SMenuCommand& command = GetMenuCommand(i);
        if (command.action != EMenuAction::kApp || command.receiver != EMenuReceiver::kPage)
            continue;
        // A command that took the graphs away (a cut, a delete) leaves them to open again.
        if (graphs().size() != opened)
            ASSERT_TRUE(OpenShown(kDocument));
        GPage* page = document->GetCurrentPage();
        const size_t boxes = BoxLines(page).size();
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(command.code);
        Delivered();
        if (BoxLines(page).size() <= boxes)
            continue;
        Drawn();
        SCOPED_TRACE(WideToUTF8String(command.code));
        for (GUIObject* object : page->GetUIObjectList())
            if (dynamic_cast<GUIHelper*>(object) != nullptr)
                kinds.insert(object->GetType());
        GMenuDispatcher().Dispatch(L"AdOX");
        Drawn();
        const std::wstring before = Markup();
        const auto shown = BoxLines(document->GetCurrentPage());
        ExpectUndoOfAZoomOutGivesBack(before);
        EXPECT_EQ(BoxLines(document->GetCurrentPage()), shown) << "the lines the boxes show";
        // The handheld added stays with the program: the next row starts in a program of its own.
        TearDown();
        SetUp();
        ASSERT_TRUE(OpenShown(kDocument));
    }
    EXPECT_GE(kinds.size(), 4u) << "the kinds of box the commands made";
}

// Every command of the command table that gives the selected graph a box, the box then dragged past
// its graph's right and lower edges by many awkward amounts, as far as the page lets it: the graph
// brings it back to one place, to the last digit, from wherever the drag left it (the graph's edges
// and the box's size give the place, not the sum of a shift from where it stood), and Redo of each
// drag gives back the markup the drag made.
TEST_F(GuiUndoShownTest, EachBoxBroughtBackWithinItsGraphComesToOnePlaceAndBackByRedo) {
    StScriptMessageBoxes boxes;
    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
    size_t rows = 0;
    for (size_t i = 0; i < kMenuCommandCount; ++i) {
        const SMenuCommand& command = GetMenuCommand(i);
        if (command.action != EMenuAction::kApp || command.receiver != EMenuReceiver::kPage)
            continue;
        SCOPED_TRACE(WideToUTF8String(command.code));
        ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
        Select(kTypePageGraphCartesian);
        GPage* page = document->GetCurrentPage();
        const std::vector<GUIObject*> graphs = page->GetListOfSelected();
        ASSERT_FALSE(graphs.empty());
        GUIObject* graph = graphs.front();
        page->SelectAll(false);
        graph->SetSelected(true);
        if (!IsMenuItemEnabled(command.code))
            continue;
        std::set<uint32_t> had;
        for (const GUIObject* object : page->GetUIObjectList())
            had.insert(object->GetID());
        GMenuDispatcher().Dispatch(command.code);
        Drawn();
        GUIObject* box = nullptr;
        for (GUIObject* object : page->GetUIObjectList())
            if (had.count(object->GetID()) == 0 && object->GetOwner() == graph &&
                dynamic_cast<GUIHelper*>(object) != nullptr && object->MovesWithOwner())
                box = object;
        if (box == nullptr)
            continue; // the command makes no box that follows the graph
        ++rows;
        bool first = true;
        GRect place;
        GRealPoint offset;
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE("drag " + std::to_string(k));
            page = document->GetCurrentPage();
            page->SelectAll(false);
            box->SetSelected(true);
            const GRect at = box->GetXBounds();
            const GRealPoint from((at.left + at.right) / 2, (at.top + at.bottom) / 2);
            const GRect g = graph->GetXBounds();
            const double dx = g.right - at.left + 0.0137 * (k + 1) + 1e-7 * (k % 5);
            const double dy = g.bottom - at.top + 0.0291 * (k % 4 + 1) + 1e-9 * (k % 3);
            page->XMoveOrResizeInMouseEvent(kMouseModeMove, GRealPoint(from.x + dx, from.y + dy), from, {box},
                                            false, true);
            Drawn(100);
            const std::wstring after = Markup();
            if (first) {
                place = box->GetXBounds();
                offset = box->GetSubordinateOffset();
                first = false;
            } else {
                ExpectSameBounds(box->GetXBounds(), place);
                EXPECT_EQ(box->GetSubordinateOffset().x, offset.x);
                EXPECT_EQ(box->GetSubordinateOffset().y, offset.y);
            }
            app->DoAppUndo();
            Drawn(100);
            app->DoAppRedo();
            Drawn(100);
            EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "Redo";
            // Back where it stood for the next drag.
            app->DoAppUndo();
            Drawn(100);
            box = nullptr;
            for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
                if (had.count(object->GetID()) == 0 && object->GetOwner() != nullptr &&
                    dynamic_cast<GUIHelper*>(object) != nullptr && object->MovesWithOwner())
                    box = object;
            ASSERT_NE(box, nullptr);
            graph = box->GetOwner();
        }
    }
    EXPECT_GE(rows, 4u);
}

// A column chosen for the X axis fits the graph's curve-fit boxes again, whose models the data sets
// hold: Undo gives back the models' coefficients with the boxes, and Redo the new fits, whichever way
// the column is chosen (before, those steps kept no data, and Undo left the models fitted to the new
// column).
TEST_F(GuiUndoShownTest, AnXColumnChosenForAGraphIsUndoneWithItsRefits) {
    using Choose = std::function<void(GUIGraphCartesian&, const std::wstring&)>;
    const std::vector<std::pair<const char*, Choose>> ways = {
        {"the axis menu",
         [](GUIGraphCartesian& graph, const std::wstring& name) {
             const std::vector<std::wstring> names = GetPopupColumnNames(&graph, 0);
             const auto found = std::find(names.begin(), names.end(), name);
             ASSERT_NE(found, names.end());
             DoPopupColumnSelection(&graph, names, int32_t(found - names.begin()), 0);
         }},
        {"the graph's options",
         [](GUIGraphCartesian& graph, const std::wstring& name) {
             bool chosen = false;
             guidialog::WhenShown<LXGraphCartesianOptsDlg>([&](LXGraphCartesianOptsDlg& dialog) {
                 auto* combo =
                     guidialog::ControlAs<Gtk::ComboBoxText>(dialog, GGraphCartesianAxesPanel::kXColumnPopup);
                 for (const Gtk::TreeRow& row : combo->get_model()->children()) {
                     Glib::ustring text;
                     row.get_value(0, text);
                     if (!chosen && UTF8ToWideString(text.raw()).rfind(name, 0) == 0) {
                         combo->set_active(row);
                         chosen = true;
                     }
                 }
                 guidialog::Click(dialog, LXDialog::kOKButtonID);
             });
             StAnsweredWindows windows(RunShellDialog);
             graph.GetPage()->EditGraphCartesianOptions({&graph});
             EXPECT_TRUE(chosen);
         }},
    };
    for (const auto& [way, choose] : ways) {
        SCOPED_TRACE(way);
        StScriptMessageBoxes boxes;
        ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
        GUIGraphCartesian* graph = nullptr;
        for (uint32_t id : document->GetCurrentPage()->GetGraphIDs())
            if (GetObjectTypeFromID(id) == kTypePageGraphCartesian)
                graph = dynamic_cast<GUIGraphCartesian*>(GetObjectByID(id));
        ASSERT_NE(graph, nullptr);
        Drawn();
        const std::wstring before = Markup();
        ASSERT_NE(before.find(L"<FunctionCoefficientArray>"), std::wstring::npos);
        choose(*graph, L"Position");
        Drawn();
        const std::wstring after = Markup();
        ASSERT_NE(FirstMarkupDifference(before, after), "");
        ExpectUndoAndRedoGiveBack(before, after);
    }
}

// A box wider than its graph, brought within it flush with its edges at the top, and a legend then
// given to the graph: the legend takes its place over the box's top only as it is laid out, after the
// box, from a first place away from it. The first layout leaves the boxes where every later one and
// Redo's of the boxes read back leave them.
TEST_F(GuiUndoShownTest, ALegendGivenOverABoxWiderThanItsGraphLeavesTheBoxWhereRedoPutsIt) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("documents/sensor_displays/time_axes.ckdx"));
    GUIObject* graph = nullptr;
    for (uint32_t id : document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian))
        if (auto* candidate = dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
            candidate != nullptr && graph == nullptr && !candidate->GetPlottedColumns(false).empty())
            graph = candidate;
    ASSERT_NE(graph, nullptr);
    GUIObject* tangent = BoxAddedBy(L"TgTg", graph, kTypePageHelperPointsTangent);
    ASSERT_NE(tangent, nullptr);
    // Narrower than the box, the graph brings it flush with both its edges, at the legend's top; moved
    // down, it leaves the legend's first place, at the page's top, clear of the box.
    const GRect bounds = graph->GetXBounds();
    graph->SetXBounds(GRect(bounds.left, bounds.top + 2.0,
                            bounds.left + tangent->GetXBounds().GetWidth() * 0.7, bounds.bottom + 2.0));
    tangent->SetSubordinateOffset(GRealPoint(0.0, 0.25));
    Drawn();
    app->ClearUndoAndRedo();
    const std::wstring before = Markup();

    GMenuDispatcher().Dispatch(L"Lgnd");
    Delivered();
    const std::wstring after = Markup();
    ASSERT_NE(after.find(L"<PageHelperLegend>"), std::wstring::npos);
    EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "a second layout";
    ExpectUndoAndRedoGiveBack(before, after);
}
