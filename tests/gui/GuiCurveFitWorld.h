#pragma once
// The application the curve-fit windows are tested in: the golden analysis-box page as the current
// page, its graph plotting a trace of the test's own (Time "t" in s against Position), and the
// remembered equation and power as at program start; and the shell they open in.

#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"

#include "Linux/gtk/LXMainWindow.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/analysis/GCurveFitDlg.h"
#include "page/GPage.h"
#include "page/GTemporaryObjects.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/graph/GUIGraph2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class GuiCurveFitWorld {
public:
    GuiCurveFitWorld() : app(LXMainWindow::Get()) {
        GCurveFitDlg::RememberedChoice() = 0;
        GCurveFitDlg::RememberedPower() = 2.0;
        page = app.GetDocument()->GetCurrentPage();
        const std::string bytes = ReadTestFile(FixturePath("graph/analysis_boxes.ckdx"));
        std::wistringstream in(std::wstring(bytes.begin(), bytes.end()));
        GFileIO reader(in);
        ClearObjectIDRemapping();
        EXPECT_EQ(reader.GetNextTag(), kTagPage);
        page->ReadFromFile(reader);
        ApplyObjectIDRemapping();
        for (GStdObject* child : page->GetChildList())
            if (auto* found = dynamic_cast<GUIGraph2D*>(child); found != nullptr && graph == nullptr)
                graph = found;
        DeliverAllPendingMessages();
    }
    ~GuiCurveFitWorld() {
        DeliverAllPendingMessages();
        GCurveFitDlg::RememberedChoice() = 0;
        GCurveFitDlg::RememberedPower() = 2.0;
    }
    GuiCurveFitWorld(const GuiCurveFitWorld&) = delete;
    GuiCurveFitWorld& operator=(const GuiCurveFitWorld&) = delete;

    // Plots y = f(t) at the times, alone on the graph; a NaN value leaves its Y cell empty.
    void PlotTrace(const std::vector<double>& t, const std::function<double(double)>& f) {
        ASSERT_NE(graph, nullptr);
        GDataSet* set = app.GetDataWorld()->CreateDataSet(L"Run 1");
        x = new GColumn(set);
        x->SetName(L"Time", false);
        x->SetUnits(L"s");
        x->m_shortName = L"t";
        y = new GColumn(set);
        y->SetName(L"Position", false);
        for (double v : t) {
            x->AppendValue(v);
            const double value = f(v);
            if (std::isnan(value))
                y->AppendEmptyNumber();
            else
                y->AppendValue(value);
        }
        set->AddColumn(x, false);
        set->AddColumn(y, false);
        graph->ClearAxisColumnLists();
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
    }
    // y = 2t + 1 at t = 0 to 9.
    void PlotLine() {
        std::vector<double> t;
        for (int i = 0; i < 10; ++i)
            t.push_back(i);
        PlotTrace(t, [](double v) { return 2 * v + 1; });
    }

    // The curve-fit boxes on the graph.
    std::vector<GUIHelperDataCurveFit*> BoxesOnGraph() const {
        std::vector<GUIHelperDataCurveFit*> boxes;
        for (GUIObject* object : graph->GetSubordinateObjects(kTypePageHelperDataCurveFit))
            if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(object))
                boxes.push_back(box);
        return boxes;
    }
    // The function models of the hidden curve-fit data set (the trial models among them).
    static size_t FitModels() {
        GDataSet* set = GetCurveFitDataSet(false);
        return set != nullptr ? set->GetChildCount() : 0;
    }
    static size_t TemporaryChildren() {
        return GetApplicationBrain()->GetTemporaryObjects()->GetChildCount();
    }

    GApplicationBrain app;
    GPage* page = nullptr;
    GUIGraph2D* graph = nullptr;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
};

// The shell a curve-fit window opens in as the program opens it: a 1024x768 main window shown, the
// world, and the shell's dialog responder with the dialog windows registered. Start in a test's
// SetUp (after its desktop font), Stop in its TearDown.
class GuiCurveFitShell {
public:
    void Start() {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        window->resize(1024, 768);
        window->show();
        RunMainLoopFor(100);
        world = std::make_unique<GuiCurveFitWorld>();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void Stop() {
        SetDialogResponder(previous);
        world.reset();
    }

    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GuiCurveFitWorld> world;
    DialogResponder previous;
};
