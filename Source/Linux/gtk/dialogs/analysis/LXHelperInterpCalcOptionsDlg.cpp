// The interpolation-calculator box options window: layout and the relays to its logic.
#include "Linux/gtk/dialogs/analysis/LXHelperInterpCalcOptionsDlg.h"

#include "page/analysis/GUIHelperDataInterpCalc.h"

// Builds the interpolation-calculator window and passes its control events to the logic member.
// The constructor adds the controls, connects them, registers the logic and only then initializes
// it from the record. Each handler first asks whether events are suppressed, so that changes made
// by code under suppression do not come back as user input.
LXHelperInterpCalcOptionsDlg::LXHelperInterpCalcOptionsDlg(SGUIHelperDataInterpCalcDlgOptions& record)
    : LXDialog(true) {
    using G = GHelperInterpCalcOptionsDlg;
    BeginLayout(m_fixed, L"IDD_HELPER_INTERPCALC_OPTIONS");
    AddLabel(m_fixed, m_text, 0, L"IDC_STATICIDD_HELPER_INTERPCALC_OPTIONS192", Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(m_fixed, m_curveFit, G::kCurveFitPopup, L"IDC_INTERPCALC_CURVE_FIT");
    AddLabel(m_fixed, m_nameY, G::kYNameLabel, L"IDC_INTERPCALC_COLUMN_NAMEY", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_valueY, G::kYValueEdit, L"IDC_INTERPCALC_VALUEY");
    AddLabel(m_fixed, m_unitsY, G::kYUnitsLabel, L"IDC_INTERPCALC_COLUMN_UNITSY");
    AddLabel(m_fixed, m_nameX, G::kXNameLabel, L"IDC_INTERPCALC_COLUMN_NAMEX", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_valueX, G::kXValueEdit, L"IDC_INTERPCALC_VALUEX");
    AddLabel(m_fixed, m_unitsX, G::kXUnitsLabel, L"IDC_INTERPCALC_COLUMN_UNITSX");
    AddButton(m_fixed, m_appearance, G::kAppearanceButton, L"IDC_INTERPCALC_APPEARANCE_BN");
    AddActionButtons(true, true, true);
    SetHelpTopic(G::kHelpPage);
    // The fit choice and the two values recompute what belongs to them, so that OK never stores an X
    // and a Y of different fits or of an older typing.
    m_curveFit.signal_changed().connect(
        sigc::mem_fun(*this, &LXHelperInterpCalcOptionsDlg::OnCurveFitChanged));
    m_valueY.signal_changed().connect(sigc::mem_fun(*this, &LXHelperInterpCalcOptionsDlg::OnValueYChanged));
    m_valueX.signal_changed().connect(sigc::mem_fun(*this, &LXHelperInterpCalcOptionsDlg::OnValueXChanged));
    m_appearance.signal_clicked().connect(
        sigc::mem_fun(*this, &LXHelperInterpCalcOptionsDlg::OnAppearanceClicked));
    show_all_children();
    SetLogic(&m_logic);
    // Comes last because filling the controls needs them to be added under their ids and the logic
    // to be registered.
    m_logic.Initialize(GetHandle(), &record);
}

// The LXDialog base outlives m_logic, so its pointer is cleared while the logic still exists.
LXHelperInterpCalcOptionsDlg::~LXHelperInterpCalcOptionsDlg() {
    SetLogic(nullptr);
}

// A combo box also emits changed when code selects an entry, hence the guard.
void LXHelperInterpCalcOptionsDlg::OnCurveFitChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnCurveFit();
}

// GTK emits changed for text set by code as well as for typing. Typing Y makes the logic compute
// X; without the guard, an X written under suppression would count as typed and compute Y in turn.
// OnValueX is the mirror case.
void LXHelperInterpCalcOptionsDlg::OnValueYChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnValueY();
}

void LXHelperInterpCalcOptionsDlg::OnValueXChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnValueX();
}

void LXHelperInterpCalcOptionsDlg::OnAppearanceClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnAppearance();
}
