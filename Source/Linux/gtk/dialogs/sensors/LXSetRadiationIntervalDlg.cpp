// The counting-interval window: the prompt, the entry, the time-unit list and the note below them.
#include "Linux/gtk/dialogs/sensors/LXSetRadiationIntervalDlg.h"

#include "dialogs/sensors/SValueWithUnitRecord.h"

// Builds the counting-interval window and passes edits of the number to the logic, which receives
// the caller's record after the controls are placed. The destructor detaches the logic before that
// member is destroyed.
LXSetRadiationIntervalDlg::LXSetRadiationIntervalDlg(SValueWithUnitRecord& record) : LXDialog(true) {
    using D = GSetRadiationIntervalDlg;
    BeginLayout(m_fixed, L"IDD_RADIATION_INTERVAL");
    AddLabel(m_fixed, m_prompt, 0, L"IDC_STATICIDD_RADIATION_INTERVAL156", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_interval, D::kIntervalEdit, L"IDC_RADIATION_INTERVAL");
    AddFixedHeight(m_fixed, m_units, D::kUnitsPopup, L"IDC_RADIATION_INTERVAL_UNITS");
    AddLabel(m_fixed, m_note, 0, L"IDC_STATICIDD_RADIATION_INTERVAL157");
    SetHelpTopic(D::kHelpPage);
    AddActionButtons(true, true, true);
    // The unit list is not connected here: a change of unit converts nothing, and whether the
    // number is above 0 does not depend on it.
    m_interval.signal_changed().connect(sigc::mem_fun(*this, &LXSetRadiationIntervalDlg::OnIntervalChanged));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXSetRadiationIntervalDlg::~LXSetRadiationIntervalDlg() {
    SetLogic(nullptr);
}

void LXSetRadiationIntervalDlg::OnIntervalChanged() {
    // Keeps a number written by the program from being taken for the user's edit.
    if (!IsSuppressingEvents())
        m_logic.OnValueChanged();
}
