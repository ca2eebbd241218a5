#pragma once
// The curve-fit window without its GTK shell, as the dialog and the application tests run it: the
// window's controls on the in-memory control store, and one showing as the platform runs it.

#include "core/OSDialogControls.h"
#include "dialogs/analysis/GCurveFitDlg.h"
#include "page/GTemporaryObjects.h"
#include "page/analysis/SCurveFitDlgRecord.h"
#include "page/graph/GUIGraph2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace curvefitwindow {

// The user's moves on a showing; the answer is whether the dialog ended with OK.
using Play = std::function<bool(GCurveFitDlg& dlg, SPlatformDialog* store, SCurveFitDlgRecord& record)>;

// The dialog's controls as its window lays them out.
inline SPlatformDialog* NewCurveFitStore() {
    using D = GCurveFitDlg;
    SPlatformDialog* store = OSNewDialogStore();
    std::vector<int32_t> texts{D::kEquationText, D::kErrorValue, D::kPowerEdit,    D::kPowerLabel,
                               D::kErrorCaption, D::kStatus,     D::kFitTypeGroup, D::kGraph};
    std::vector<int32_t> checks{D::kAutomatic,  D::kManual,       D::kCreateColumn,
                                D::kPlotColumn, D::kShowCurveFit, D::kTimeOffset};
    std::vector<int32_t> buttons{D::kDefineFunction, D::kDeleteFunction, D::kTryFit,   D::kZoomIn,
                                 D::kZoomOut,        D::kAutoscale,      D::kOKButton, D::kHelpButton};
    for (int32_t i = 0; i < D::kRows; ++i) {
        checks.push_back(D::kEquationRow0 + i);
        texts.push_back(D::kEquationDescription0 + i);
        texts.push_back(D::kCoefficient0 + i);
        texts.push_back(D::kCoefficientName0 + i);
        for (int32_t first : {D::kSpinUp0, D::kSpinDown0, D::kDelta0})
            buttons.push_back(first + i);
    }
    for (int32_t id : texts)
        OSAddControl(store, id, EControlKind::kText);
    for (int32_t id : checks)
        OSAddControl(store, id, EControlKind::kTriState);
    for (int32_t id : buttons)
        OSAddControl(store, id, EControlKind::kButton);
    OSAddControl(store, D::kEquationScroll, EControlKind::kScrollBar);
    return store;
}

// The platform's run of one showing: the window makes the logic and the preview graph, the user plays,
// Cancel reaches OnCancel, and closing the window deletes the preview with what is left on it. What
// the window's end posts is delivered only after the command that showed it went on, as in the
// program, where the window ends with its main loop and the command goes on at once.
inline bool RunShowing(SCurveFitDlgRecord& record, const Play& play) {
    SPlatformDialog* store = NewCurveFitStore();
    bool ok = false;
    {
        GCurveFitDlg dlg;
        GUIGraph2D* preview = CreatePreviewGraph(static_cast<uint32_t>(record.m_graphID),
                                                 static_cast<uint32_t>(record.m_yColumnID),
                                                 record.m_bRightAxis, GRect(0, 0, 4, 3), nullptr, &dlg);
        EXPECT_NE(preview, nullptr);
        dlg.Initialize(store, &record, preview, record.m_bFitMode);
        ok = play(dlg, store, record);
        if (!ok)
            dlg.OnCancel();
    }
    DestroyPreviewGraph();
    OSDeleteDialogStore(store);
    return ok;
}

} // namespace curvefitwindow
