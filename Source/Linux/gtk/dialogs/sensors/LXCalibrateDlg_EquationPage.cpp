// The calibration window's equation page: the calibration list, the equation's description, the
// coefficients K0 to K4, the units and Apply.
#include "Linux/gtk/dialogs/sensors/LXCalibrateDlg.h"

#include <string>

// UseLayout has to come first: the keys below are looked up in the layout chosen last, and the
// constructor builds the other pages from layouts of their own.
void LXCalibrateDlg::BuildEquationPage() {
    using P = GCalibrateEquationPanel;
    UseLayout(L"IDD_CALIBRATION_EQN_OPTIONS");
    Gtk::Fixed& a = m_equationPage;
    AddLabel(a, m_equationSensorName, P::kSensorName, L"IDC_CALIBRATE_EQN_SENSOR_NAME_ST");
    AddLabel(a, m_equationCalibrationCaption, 0, L"IDC_STATICIDD_CALIBRATION_EQN_OPTIONS146");
    AddFixedHeight(a, m_equationCalibrations, P::kCalibrations, L"IDC_CALIBRATE_EQN_CALIBRATIONS_COMBO");
    AddLabel(a, m_equationNotes, P::kEquationNotes, L"IDC_SENSOR_CALIBRATION_EQN_TYPE");
    AddLabel(a, m_equationCoefficientLabels[0], P::kFirstCoefficientLabel, L"IDC_SENSOR_CALIB_STATIC_K0");
    AddEntry(a, m_equationCoefficients[0], P::kFirstCoefficientEdit, L"IDC_SENSOR_CALIB_EDIT_K0");
    AddLabel(a, m_equationUnitsCaption, P::kUnitsLabel, L"IDC_SENSOR_CALIB_STATIC_UNITS");
    AddEntry(a, m_equationUnits, P::kUnits, L"IDC_CALIBRATION_EQUATION_UNITS_ED");
    AddSized(a, m_equationInsertSymbol, P::kInsertSymbol, L"IDC_EQN_GENERIC_INSERT_SYMBOL1");
    SetButtonImage(m_equationInsertSymbol, m_equationInsertSymbolImage, L"downarrow.png");
    // K0 was added above, so the loop starts at 1. Slot, control number and key move together: n =
    // 3 fills slot 3, uses kFirstCoefficientEdit + 3 and reads the key ending in K3. The logic's
    // numbers for labels and entries must therefore stay consecutive.
    for (int32_t n = 1; n < P::kMaxCoefficients; ++n) {
        const std::wstring index = std::to_wstring(n);
        AddLabel(a, m_equationCoefficientLabels[size_t(n)], P::kFirstCoefficientLabel + n,
                 L"IDC_SENSOR_CALIB_STATIC_K" + index);
        AddEntry(a, m_equationCoefficients[size_t(n)], P::kFirstCoefficientEdit + n,
                 L"IDC_SENSOR_CALIB_EDIT_K" + index);
    }
    AddLabel(a, m_equationApplyExplanation, P::kApplyExplanation, L"IDC_CALIB_EQN_APPLY_EXPLANATION_ST");
    AddButton(a, m_equationApply, P::kApply, L"IDC_CALIB_EQN_APPLY");
    // AppendPage reads the tab text and page size from the current layout, so it must run before
    // another page calls UseLayout.
    AppendPage(a, m_equationTabText);
}

void LXCalibrateDlg::ConnectEquationPage() {
    using P = GCalibrateEquationPanel;
    // The lambdas keep this reference. It stays valid for as long as the widgets do, because
    // m_logic is declared before them and so is destroyed after them.
    P& panel = m_logic.EquationPanel();
    m_equationCalibrations.signal_changed().connect(
        [this, &panel] { Forward(panel, &P::OnChangeCalibration); });
    // The coefficients and the units share one handler, which is not told which field changed.
    // Setting an entry's text from code also emits changed, and Forward drops that while events
    // are suppressed.
    for (Gtk::Entry& entry : m_equationCoefficients)
        entry.signal_changed().connect([this, &panel] { Forward(panel, &P::OnFieldChanged); });
    m_equationApply.signal_clicked().connect([this, &panel] { Forward(panel, &P::OnApply); });
    m_equationUnits.signal_changed().connect([this, &panel] { Forward(panel, &P::OnFieldChanged); });
    m_equationInsertSymbol.signal_clicked().connect(
        sigc::mem_fun(*this, &LXCalibrateDlg::OnEquationInsertSymbol));
}

// The pop-up belongs to the dialog logic and takes arguments, so Forward does not fit and the
// suppression test is made here. kUnits names this page's units field, as opposed to the live
// page's.
void LXCalibrateDlg::OnEquationInsertSymbol() {
    if (!IsSuppressingEvents())
        m_logic.SetupInsertSymbolPopup(kInsertSymbolMenu, 0, 0, GCalibrateEquationPanel::kUnits);
}
