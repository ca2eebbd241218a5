#pragma once
// The curve-fit dialog's tests: the user's presses, and the application with the golden analysis-box
// page and a trace of its own (the window's run is CurveFitWindowRun.h's).

#include "CurveFitWindowRun.h"
#include "RoundTripSupport.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "dialogs/analysis/GCurveFitDlg.h"
#include "dialogs/analysis/GCustomCurveFitDlg.h"
#include "dialogs/analysis/GSetDeltaDlg.h"
#include "dialogs/analysis/SCustomCurveFitRecord.h"
#include "dialogs/analysis/SSetDeltaRecord.h"
#include "page/GPage.h"
#include "page/GTemporaryObjects.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/SCurveFitDlgRecord.h"
#include "page/draw/GXMouseEvent.h"
#include "page/graph/GUIGraph2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Kept in a namespace of their own: other dialog tests have helpers of the same names.
namespace curvefitdialog {

using D = GCurveFitDlg;

using curvefitwindow::NewCurveFitStore;
using curvefitwindow::Play;
using curvefitwindow::RunShowing;

// Presses OK as the user does: only on an enabled button.
inline bool PressOK(GCurveFitDlg& dlg, SPlatformDialog* store) {
    bool enabled = false;
    OSIsControlEnabled(store, D::kOKButton, &enabled);
    return enabled && dlg.OnOK();
}

// Scrolls the equation to the top row (as far as the list lets it) and clicks its row.
inline void Choose(GCurveFitDlg& dlg, SPlatformDialog* store, int32_t equation) {
    OSSetScrollPosition(store, D::kEquationScroll, equation);
    dlg.OnEquationScroll();
    dlg.OnEquationRow(equation - static_cast<int32_t>(dlg.GetTopRow()));
}

// What the document writes; FirstMarkupDifference passes over the moment it is written.
inline std::wstring Written(GDocument* document) {
    std::wostringstream out;
    document->WriteToXKDXStream(out);
    return out.str();
}

inline void Type(SPlatformDialog* store, int32_t id, const std::wstring& text) {
    OSSetFocus(store, id);
    OSSetControlText(store, id, text);
}

// The application with the golden analysis-box page as its current page and a trace of y = f(t) on
// the page's graph; the remembered choices start as at program start.
class CurveFitDialog : public ::testing::Test {
protected:
    CurveFitDialog() {
        D::RememberedChoice() = 0;
        D::RememberedPower() = 2.0;
        fPage = fApp.GetDocument()->GetCurrentPage();
        ReadGoldenPage();
        for (GStdObject* child : fPage->GetChildList())
            if (auto* graph = dynamic_cast<GUIGraph2D*>(child); graph != nullptr && fGraph == nullptr)
                fGraph = graph;
        DeliverAllPendingMessages();
    }
    ~CurveFitDialog() override {
        DeliverAllPendingMessages();
        D::RememberedChoice() = 0;
        D::RememberedPower() = 2.0;
    }

    void ReadGoldenPage() {
        const std::string bytes = ReadTestFile(FixturePath("graph/analysis_boxes.ckdx"));
        std::wistringstream in(std::wstring(bytes.begin(), bytes.end()));
        GFileIO reader(in);
        ClearObjectIDRemapping();
        ASSERT_EQ(reader.GetNextTag(), kTagPage);
        fPage->ReadFromFile(reader);
        ApplyObjectIDRemapping();
    }

    // Plots y = f(t) at the times against them on the graph, alone.
    void PlotTrace(const std::vector<double>& t, const std::function<double(double)>& f) {
        ASSERT_NE(fGraph, nullptr);
        GDataSet* set = fApp.GetDataWorld()->CreateDataSet(L"Run 1");
        fX = new GColumn(set);
        fX->SetName(L"Time", false);
        fX->SetUnits(L"s");
        fX->m_shortName = L"t"; // the fit equations' variable
        fY = new GColumn(set);
        fY->SetName(L"Position", false);
        for (double v : t) {
            fX->AppendValue(v);
            fY->AppendValue(f(v));
        }
        set->AddColumn(fX, false);
        set->AddColumn(fY, false);
        fGraph->ClearAxisColumnLists();
        fGraph->SetXColumn(fX->GetID(), true);
        fGraph->AddYColumn(fY->GetID(), 0);
    }
    void PlotLine() {
        std::vector<double> t;
        for (int i = 0; i < 10; ++i)
            t.push_back(i);
        PlotTrace(t, [](double v) { return 3 * v - 2 + (static_cast<int>(v) % 2 == 0 ? 0.1 : -0.1); });
    }

    // Runs the graph's command with the dialog played; other dialogs (a user equation, a step) are
    // answered by their own handler.
    int32_t RunCommand(int32_t messageID, const Play& play,
                       std::function<bool(const std::string&, std::any)> others = {}) {
        StScriptDialogs script([&](const std::string& name, std::any record) {
            if (name == "OSCurveFitDialog") {
                auto* r = std::any_cast<SCurveFitDlgRecord*>(record);
                fOffered = r->m_userEquations;
                return RunShowing(*r, play);
            }
            return others ? others(name, record) : false;
        });
        const int32_t answer = fGraph->Message(messageID, nullptr);
        DeliverAllPendingMessages();
        return answer;
    }
    // Shows the dialog on the graph's trace without the command (the record as the command fills it).
    SCurveFitDlgRecord Record(bool fitMode = true) {
        SCurveFitDlgRecord record;
        record.m_graphID = static_cast<int32_t>(fGraph->GetID());
        record.m_yColumnID = static_cast<int32_t>(fY->GetID());
        record.m_xSpacing = 1.0;
        record.m_bFitMode = fitMode;
        return record;
    }
    std::vector<GUIHelperDataCurveFit*> BoxesOnGraph() const {
        std::vector<GUIHelperDataCurveFit*> boxes;
        for (GUIObject* object : fGraph->GetSubordinateObjects(kTypePageHelperDataCurveFit))
            if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(object))
                boxes.push_back(box);
        return boxes;
    }
    static size_t TemporaryChildren() {
        return GetApplicationBrain()->GetTemporaryObjects()->GetChildCount();
    }
    static std::wstring Text(SPlatformDialog* store, int32_t id) { return OSControlState(store, id)->text; }
    static bool Enabled(SPlatformDialog* store, int32_t id) { return OSControlState(store, id)->enabled; }
    static bool Shown(SPlatformDialog* store, int32_t id) { return OSControlState(store, id)->shown; }
    static bool Checked(SPlatformDialog* store, int32_t id) { return OSGetCheckState(store, id); }

    GApplicationBrain fApp;
    GPage* fPage = nullptr;
    GUIGraph2D* fGraph = nullptr;
    GColumn* fX = nullptr;
    GColumn* fY = nullptr;
    std::vector<std::wstring> fOffered;
    std::vector<std::wstring> fNames{L""};
};

} // namespace curvefitdialog
