#pragma once
// What the analysis boxes' options window tests share: a page with a graph of y = 2x + 1 (as the
// page host's current page) under the main window, the shell's dialog responder with every window
// entered, the boxes the tests add, and the boxes page of a document fixture.

#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiPageWorld.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/analysis/LXHelperCurveFitOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperExamineOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperIntegralOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperInterpCalcOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperLegendOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperLinearFitOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperStatisticsOptionsDlg.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>
#include <gtkmm/comboboxentrytext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fontbutton.h>

#include <any>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace guiboxoptions {

// Lets GTK lay the window out, then saves the screen.
inline void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

class BoxOptionsTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        world = std::make_unique<GuiPageWorld>();
        run = world->world->CreateDataSet(L"Run 1");
        GDataSet* set = run;
        x = AddColumn(set, L"Time", L"s", {0, 2, 4, 6, 8, 10});
        y = AddColumn(set, L"Position", L"m", {1, 5, 9, 13, 17, 21});
        graph = new GUIGraphCartesian(world->page);
        world->page->InsertObject(graph);
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
    }
    void TearDown() override {
        world.reset();
        SetDialogResponder(previous);
    }

    static GColumn* AddColumn(GDataSet* set, const std::wstring& name, const std::wstring& units,
                              const std::vector<double>& values) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        column->SetUnits(units);
        for (double v : values)
            column->AppendValue(v);
        set->InsertObject(column);
        return column;
    }
    // A box of the kind on the trace over its whole range.
    template <class TBox> TBox* AddBox() {
        auto* box = new TBox(world->page);
        world->page->InsertObject(box);
        graph->AddHelperDataObjectWithOffset(box, y->GetID());
        box->SetRangeAndTrace(0.0, 10.0, y->GetID());
        return box;
    }
    // An automatic curve-fit box with a model of the type (1 linear, 2 quadratic) fitted to the whole
    // trace.
    GUIHelperDataCurveFit* AddFit(int32_t type) {
        auto* box = AddBox<GUIHelperDataCurveFit>();
        box->SetUseEntireRange(true);
        box->InitializeLinearFit();
        if (type != 1)
            box->SetFitFunction(type, 1.0);
        box->SetFitMode(1);
        box->UpdateCalculation();
        return box;
    }
    // Reads the boxes page of the document fixture into the page: its boxes name columns and fits
    // that this world does not have.
    void ReadFixturePage() {
        const std::string bytes = ReadTestFile(FixturePath("graph/analysis_boxes.ckdx"));
        std::wistringstream in(std::wstring(bytes.begin(), bytes.end()));
        GFileIO reader(in);
        ClearObjectIDRemapping();
        ASSERT_EQ(reader.GetNextTag(), kTagPage);
        world->page->ReadFromFile(reader);
        ApplyObjectIDRemapping();
    }
    // The first box of the kind on the page.
    template <class TBox> TBox* First() const {
        for (GStdObject* child : world->page->GetChildList())
            if (auto* box = dynamic_cast<TBox*>(child))
                return box;
        return nullptr;
    }

    std::unique_ptr<LXMainWindow> window;
    DialogResponder previous;
    std::unique_ptr<GuiPageWorld> world;
    GDataSet* run = nullptr;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

} // namespace guiboxoptions
