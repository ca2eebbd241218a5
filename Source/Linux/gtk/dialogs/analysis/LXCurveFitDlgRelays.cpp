// The relays both curve-fit forms share, and the choice of the form for a showing.
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlgRelays.h"

#include "Linux/gtk/LXLaunch.h"
#include "Linux/gtk/LXShellUtils.h"
#include "Linux/gtk/LXWidgetGraph.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"
#include "Linux/gtk/dialogs/analysis/LXCurveFitSmallDlg.h"
#include "dialogs/analysis/GCurveFitDlg.h"
#include "page/analysis/SCurveFitDlgRecord.h"

#include <functional>

namespace {

// The handler of a placed control: nothing while the dialog itself changes a control.
std::function<void()> Relay(LXDialog& dialog, std::function<void()> operation) {
    return [&dialog, operation] {
        if (!dialog.IsSuppressingEvents())
            operation();
    };
}

} // namespace

void ConnectCurveFitRelays(LXDialog& dialog, GCurveFitDlg& logic, const SCurveFitRelayWidgets& w) {
    GCurveFitDlg* l = &logic;
    for (size_t i = 0; i < SCurveFitRelayWidgets::kRows; ++i) {
        const int32_t row = static_cast<int32_t>(i);
        w.coefficients[i]->signal_changed().connect(Relay(dialog, [l, row] { l->OnParameterEdit(row); }));
        w.spinUps[i]->signal_clicked().connect(Relay(dialog, [l, row] { l->OnSpinUpDown(row, true); }));
        w.spinDowns[i]->signal_clicked().connect(Relay(dialog, [l, row] { l->OnSpinUpDown(row, false); }));
        w.deltas[i]->signal_clicked().connect(Relay(dialog, [l, row] { l->OnDelta(row); }));
        w.equationRows[i]->signal_clicked().connect(Relay(dialog, [l, row] { l->OnEquationRow(row); }));
    }
    w.power->signal_changed().connect(Relay(dialog, [l] { l->OnPowerEdit(); }));
    w.createColumn->signal_clicked().connect(Relay(dialog, [l] { l->OnCreateColumn(); }));
    w.tryFit->signal_clicked().connect(Relay(dialog, [l] { l->OnTryFit(); }));
    w.defineFunction->signal_clicked().connect(Relay(dialog, [l] { l->OnDefineFunction(); }));
    w.deleteFunction->signal_clicked().connect(Relay(dialog, [l] { l->OnDeleteFunction(); }));
    w.manual->signal_clicked().connect(Relay(dialog, [l] { l->OnManual(); }));
    w.automatic->signal_clicked().connect(Relay(dialog, [l] { l->OnAutomatic(); }));
    w.autoscale->signal_clicked().connect(Relay(dialog, [l] { l->OnAutoscale(); }));
    w.zoomIn->signal_clicked().connect(Relay(dialog, [l] { l->OnZoomIn(); }));
    w.zoomOut->signal_clicked().connect(Relay(dialog, [l] { l->OnZoomOut(); }));
    w.timeOffset->signal_clicked().connect(Relay(dialog, [l] { l->OnTimeOffset(); }));
    Gtk::VScrollbar* scroll = w.scroll;
    LXDialog* d = &dialog;
    // The bar moves first, as the scroll kind says; the logic then reads where it stands. Connected
    // before GTK's own handler and reported as handled, so that GTK does not move it again.
    scroll->signal_change_value().connect(
        [d, l, scroll](Gtk::ScrollType kind, double value) {
            LXDialog::OnScroll(scroll, kind, value);
            if (!d->IsSuppressingEvents())
                l->OnEquationScroll();
            return true;
        },
        false);
}

std::wstring CurveFitControlName(const wchar_t* before, size_t n, const wchar_t* after) {
    return before + std::to_wstring(n) + after;
}

void FinishCurveFitForm(LXDialog& dialog, Gtk::Fixed& area, GCurveFitDlg& logic, LXWidgetGraph& graph,
                        SCurveFitRelayWidgets& widgets, SCurveFitDlgRecord& record, bool fitMode,
                        bool& accepted) {
    using D = GCurveFitDlg;
    dialog.SetHelpTopic(16); // "CurveFit.html"
    dialog.AddActionButtons(true, false, false);
    dialog.AddCommandButton(*widgets.tryFit, D::kTryFit, L"IDC_CURVE_FIT_TRY_FIT_BT");
    dialog.AddActionButtons(false, true, true);
    dialog.get_action_area()->reorder_child(*widgets.tryFit, 1);

    const int32_t equations = dialog.NewRadioGroup();
    for (size_t i = 0; i < SCurveFitRelayWidgets::kRows; ++i)
        widgets.equationRows[i] =
            &dialog.AddRadio(area, equations, D::kEquationRow0 + int32_t(i),
                             CurveFitControlName(L"IDC_CURVE_FIT_EQUATIONS", i, L"_RB"));
    const int32_t fitType = dialog.NewRadioGroup();
    widgets.automatic = &dialog.AddRadio(area, fitType, D::kAutomatic, L"IDC_CURVE_FIT_AUTOMATIC_RB");
    widgets.manual = &dialog.AddRadio(area, fitType, D::kManual, L"IDC_CURVE_FIT_MANUAL_RB");
    ConnectCurveFitRelays(dialog, logic, widgets);
    // Only an OK the logic accepted reaches this handler: a refusal stops the response before it.
    dialog.signal_response().connect([&accepted](int response) { accepted = response == Gtk::RESPONSE_OK; },
                                     true);
    dialog.show_all_children();

    GUIGraph2D* preview = graph.CreateGraph(&logic, static_cast<uint32_t>(record.m_graphID),
                                            static_cast<uint32_t>(record.m_yColumnID), record.m_bRightAxis);
    dialog.SetLogic(&logic);
    logic.Initialize(dialog.GetHandle(), &record, preview, fitMode);
}

bool RunCurveFitWindow(SCurveFitDlgRecord& record) {
    // The full form's size decides, read from its own layout.
    LXDialog::LoadResources(L"IDD_CURVE_FIT");
    const int32_t width = LXDialog::LayoutNumber(L"LINUXSX_IDD_CURVE_FIT_W");
    const int32_t height = LXDialog::LayoutNumber(L"LINUXSX_IDD_CURVE_FIT_H");
    if (UseSmallScreenLayout(width, height))
        return LaunchDialog<LXCurveFitSmallDlg>(record, record.m_bFitMode);
    return LaunchDialog<LXCurveFitDlg>(record, record.m_bFitMode);
}
