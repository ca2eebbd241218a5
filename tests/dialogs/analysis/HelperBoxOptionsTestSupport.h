#pragma once
// What the box option dialogs' tests share: the control store, the world of a page with a graph and its
// boxes, and the appearance dialog's scripted answer.

#include "ColumnCommandsTestWorld.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GFunctionModel.h"
#include "dialogs/analysis/GHelperExamineOptionsDlg.h"
#include "dialogs/analysis/GHelperIntegralOptionsDlg.h"
#include "dialogs/analysis/GHelperInterpCalcOptionsDlg.h"
#include "dialogs/analysis/GHelperLegendOptionsDlg.h"
#include "dialogs/analysis/GHelperStatisticsOptionsDlg.h"
#include "page/GPage.h"
#include "page/STextAppearance.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Kept in a namespace of their own: other dialog tests have helpers of the same names.
namespace helperboxoptions {

using World = columns_test::CommandWorldOver<GApplicationBrain>;
using Controls = std::vector<std::pair<int32_t, EControlKind>>;

// A control store for one showing, deleted with the object.
class Store {
public:
    explicit Store(const Controls& controls) : fDialog(OSNewDialogStore()) {
        for (const auto& [id, kind] : controls)
            OSAddControl(fDialog, id, kind);
    }
    ~Store() { OSDeleteDialogStore(fDialog); }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    SPlatformDialog* Dialog() const { return fDialog; }
    SControlState& operator[](int32_t id) const { return *OSControlState(fDialog, id); }
    void Type(int32_t id, const std::wstring& text) const { OSSetControlText(fDialog, id, text); }

private:
    SPlatformDialog* fDialog;
};

// A page with a data set, a graph of y = 2x + 1 against x (0 to 10) and the boxes the tests add.
struct BoxWorld {
    BoxWorld() {
        page = w.brain->GetDocument()->GetCurrentPage();
        run = w.NewSet(L"Run 1");
        x = w.AddColumn(run, L"Time", {0, 2, 4, 6, 8, 10});
        x->SetUnits(L"s");
        y = w.AddColumn(run, L"Position", {1, 5, 9, 13, 17, 21});
        y->SetUnits(L"m");
        graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        w.brain->ClearUndoAndRedo();
    }
    template <class Box> Box* Add(double from = 0.0, double to = 10.0) {
        auto* box = new Box(page);
        page->InsertObject(box);
        graph->AddHelperDataObjectWithOffset(box, y->GetID());
        box->SetRangeAndTrace(from, to, y->GetID());
        return box;
    }
    GUIHelperDataCurveFit* AddLinearFit() {
        auto* fit = Add<GUIHelperDataCurveFit>();
        fit->SetUseEntireRange(true);
        fit->InitializeLinearFit();
        return fit;
    }
    GUIHelperDataInterpCalc* AddCalc(const GUIHelperDataCurveFit* fit) {
        auto* calc = Add<GUIHelperDataInterpCalc>();
        if (fit != nullptr)
            calc->SetCurveFitHelperID(static_cast<int32_t>(fit->GetID()));
        return calc;
    }

    World w;
    GPage* page = nullptr;
    GDataSet* run = nullptr;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

// Answers the appearance dialog with a change of the record, or cancels it.
struct AppearanceAnswer {
    bool ok = true;
    int32_t size = 20;
    int32_t seen = 0;
    int32_t layout = -1;
};
inline bool AnswerAppearance(AppearanceAnswer& answer, std::any record) {
    auto* appearance = std::any_cast<STextAppearance*>(record);
    ++answer.seen;
    answer.layout = appearance->m_layoutKind;
    if (!answer.ok)
        return false;
    appearance->m_fontSize = answer.size;
    appearance->m_bSizeSet = true;
    appearance->m_textColor = GetStandardColor(3);
    appearance->m_bTextColorSet = true;
    return true;
}

using I = GHelperInterpCalcOptionsDlg;

inline const Controls kInterpControls = {
    {I::kCurveFitPopup, EControlKind::kPopup}, {I::kXNameLabel, EControlKind::kText},
    {I::kYNameLabel, EControlKind::kText},     {I::kXUnitsLabel, EControlKind::kText},
    {I::kYUnitsLabel, EControlKind::kText},    {I::kXValueEdit, EControlKind::kText},
    {I::kYValueEdit, EControlKind::kText},     {I::kAppearanceButton, EControlKind::kButton},
    {I::kOKButton, EControlKind::kButton}};

// Runs the calculator's options edit with the user's actions played on the dialog; answers the edit.
inline bool EditCalc(BoxWorld& world, GUIHelperDataInterpCalc* calc,
                     const std::function<bool(I&, const Store&)>& user) {
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSHelperInterpCalcOptionsDialog");
        Store store(kInterpControls);
        I dlg;
        dlg.Initialize(store.Dialog(), std::any_cast<SGUIHelperDataInterpCalcDlgOptions*>(record));
        return user(dlg, store) && dlg.OnOK();
    });
    return world.page->EditHelperDataInterpCalcOptions({calc}, true);
}

} // namespace helperboxoptions
