// The full-size curve-fit window: its controls from the "IDD_CURVE_FIT" layout, the preview graph
// and the hand-over to the logic.
#include "Linux/gtk/dialogs/analysis/LXCurveFitDlg.h"

#include "Linux/gtk/dialogs/analysis/LXCurveFitDlgRelays.h"
#include "page/analysis/SCurveFitDlgRecord.h"

#include <string>

namespace {

using D = GCurveFitDlg;

// Places the form's controls on one fixed area and registers them by id, then gathers pointers to
// those the user acts on and passes them to FinishCurveFitForm. That shared step adds the radio
// and action buttons, connects the handlers, creates the preview graph and initializes the logic,
// so it has to come after everything placed here. The fAccepted flag, written by the response
// handler it connects, tells the destructor whether the fit was kept.
const auto Numbered = CurveFitControlName;

} // namespace

LXCurveFitDlg::LXCurveFitDlg(SCurveFitDlgRecord& record, bool fitMode) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_CURVE_FIT");
    for (size_t i = 0; i < kRows; ++i)
        AddLabel(m_fixed, m_descriptions[i], D::kEquationDescription0 + int32_t(i),
                 Numbered(L"IDC_CURVE_FIT_EQUATION_DESCRIPTIONS", i, L"_TX"));
    AddSized(m_fixed, m_graph, D::kGraph, L"IDC_CURVE_FIT_GRAPH");
    AddSized(m_fixed, m_zoomIn, D::kZoomIn, L"IDC_CURVE_FIT_ZOOM_GRAPH_IN_BT");
    SetButtonImage(m_zoomIn, m_zoomInImage, L"toolbar_zoomin.png");
    AddSized(m_fixed, m_zoomOut, D::kZoomOut, L"IDC_CURVE_FIT_ZOOM_GRAPH_OUT_BT");
    SetButtonImage(m_zoomOut, m_zoomOutImage, L"toolbar_zoomout.png");
    AddSized(m_fixed, m_autoscale, D::kAutoscale, L"IDC_CURVE_FIT_AUTOSCALE_BT");
    SetButtonImage(m_autoscale, m_autoscaleImage, L"toolbar_autoscale.png");
    AddSized(m_fixed, m_scroll, D::kEquationScroll, L"IDC_CURVE_FIT_EQUATION_SCROLL");
    AddButton(m_fixed, m_timeOffset, D::kTimeOffset, L"IDC_CURVE_FIT_TIME_OFFSET_CB");
    AddLabel(m_fixed, m_powerLabel, D::kPowerLabel, L"IDC_CURVE_FIT_POWER_TX", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_power, D::kPowerEdit, L"IDC_CURVE_FIT_POWER_ET");
    AddButton(m_fixed, m_defineFunction, D::kDefineFunction, L"IDC_CURVEFIT_DEFINE_FUNCTION_BT");
    AddButton(m_fixed, m_deleteFunction, D::kDeleteFunction, L"IDC_CURVEFIT_DELETE_FUNCTION_BT");
    AddFrame(m_fixed, m_equationGroup, L"IDC_STATIC_GROUPIDD_CURVE_FIT9");
    AddLabel(m_fixed, m_status, D::kStatus, L"IDC_CURVE_FIT_STATUS_TX");
    AddFrame(m_fixed, m_fitTypeGroup, L"IDC_CURVE_FIT_FIT_TYPE_GROUP");
    // AddFrame takes no id, so this frame is registered separately to be reachable by one; the
    // other two frames are not.
    AddControl(D::kFitTypeGroup, &m_fitTypeGroup);
    AddButton(m_fixed, m_createColumn, D::kCreateColumn, L"IDC_CURVE_FIT_CREATE_COLUMN_CB");
    AddButton(m_fixed, m_plotColumn, D::kPlotColumn, L"IDC_CURVE_FIT_PLOT_COLUMN_CB");
    AddButton(m_fixed, m_showCurveFit, D::kShowCurveFit, L"IDC_CURVE_FIT_SHOW_CURVE_FIT_CB");
    AddFrame(m_fixed, m_coefficientGroup, L"IDC_STATIC_GROUPIDD_CURVE_FIT10");
    AddLabel(m_fixed, m_equation, D::kEquationText, L"IDC_CURVE_FIT_EQUATION_TX", Gtk::JUSTIFY_RIGHT);
    // Reads the room from the label's size request, so the label is placed first. A text too wide
    // is scaled down, at most to half: 250 pixels in a room of 200 are drawn at 0.8, while 500
    // stop at 0.5.
    KeepEquationOnOneLine(m_equation);

    // Coefficient rows 0 to 4 whole, then row 5's entry, Delta and spin-up; its spin-down comes after
    // the names, so that it lies over them where they meet.
    const auto entry = [this](size_t i) {
        // Index and id run together: i = 2 gives the id kCoefficient0 + 2 and the layout name
        // "IDC_CURVE_FIT_PARAMETER2_ED".
        AddEntry(m_fixed, m_coefficients[i], D::kCoefficient0 + int32_t(i),
                 Numbered(L"IDC_CURVE_FIT_PARAMETER", i, L"_ED"));
    };
    const auto spinUp = [this](size_t i) {
        AddSized(m_fixed, m_spinUps[i], D::kSpinUp0 + int32_t(i),
                 Numbered(L"IDC_CURVE_FIT_PARAMETER_SPINUP", i, L"_BT"));
    };
    const auto delta = [this](size_t i) {
        AddSized(m_fixed, m_deltas[i], D::kDelta0 + int32_t(i),
                 Numbered(L"IDC_CURVE_FIT_PARAMETER_DELTA", i, L"_BT"));
    };
    const auto spinDown = [this](size_t i) {
        AddSized(m_fixed, m_spinDowns[i], D::kSpinDown0 + int32_t(i),
                 Numbered(L"IDC_CURVE_FIT_PARAMETER_SPINDOWN", i, L"_BT"));
    };
    for (size_t i = 0; i + 1 < kRows; ++i) {
        entry(i);
        spinUp(i);
        delta(i);
        spinDown(i);
    }
    entry(kRows - 1);
    delta(kRows - 1);
    spinUp(kRows - 1);
    AddLabel(m_fixed, m_errorValue, D::kErrorValue, L"IDC_CURVE_FIT_ERROR_VALUE_TX", Gtk::JUSTIFY_CENTER);
    // Justification only lines up the lines of a text with each other; the alignment is what
    // centres the text within the label's area.
    m_errorValue.set_alignment(0.5f, 0.5f);
    for (size_t i = 0; i < kRows; ++i)
        AddLabel(m_fixed, m_coefficientNames[i], D::kCoefficientName0 + int32_t(i),
                 Numbered(L"IDC_CURVE_FIT_PARAMETER_NAME", i, L"_TX"));
    spinDown(kRows - 1);
    AddLabel(m_fixed, m_errorCaption, D::kErrorCaption, L"IDC_CURVE_FIT_RMSE_COR_TX", Gtk::JUSTIFY_RIGHT);

    // The equation rows and the automatic and manual buttons are left out here, because
    // FinishCurveFitForm creates them and fills them in. The handlers keep the widget pointers and
    // not this struct, so it may be local.
    SCurveFitRelayWidgets relays;
    for (size_t i = 0; i < kRows; ++i) {
        relays.coefficients[i] = &m_coefficients[i];
        relays.spinUps[i] = &m_spinUps[i];
        relays.spinDowns[i] = &m_spinDowns[i];
        relays.deltas[i] = &m_deltas[i];
    }
    relays.power = &m_power;
    relays.createColumn = &m_createColumn;
    // Not placed on the fixed area: FinishCurveFitForm puts Try Fit among the action buttons, at
    // position 1.
    relays.tryFit = &m_tryFit;
    relays.defineFunction = &m_defineFunction;
    relays.deleteFunction = &m_deleteFunction;
    relays.autoscale = &m_autoscale;
    relays.zoomIn = &m_zoomIn;
    relays.zoomOut = &m_zoomOut;
    relays.timeOffset = &m_timeOffset;
    relays.scroll = &m_scroll;
    // fAccepted goes by reference and is written when the dialog responds, long after this call,
    // so it has to be a member and not a local.
    FinishCurveFitForm(*this, m_fixed, m_logic, m_graph, relays, record, fitMode, fAccepted);
}

LXCurveFitDlg::~LXCurveFitDlg() {
    // Detaches the logic from the window first; the OnCancel below is called on the member
    // directly and does not need the link.
    SetLogic(nullptr);
    // Without an accepted OK the trial model has no one to keep it.
    if (!fAccepted)
        m_logic.OnCancel();
}
