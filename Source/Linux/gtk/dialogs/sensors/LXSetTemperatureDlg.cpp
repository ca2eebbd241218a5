// The temperature window: the prompt, the entry and the unit list.
#include "Linux/gtk/dialogs/sensors/LXSetTemperatureDlg.h"

#include "dialogs/sensors/SValueWithUnitRecord.h"

// Builds the temperature window and passes edits of the number to the logic, initialized last with
// the window's handle and the caller's record. The destructor detaches the logic before that
// member is destroyed.
LXSetTemperatureDlg::LXSetTemperatureDlg(SValueWithUnitRecord& record) : LXDialog(true) {
    using D = GSetTemperatureDlg;
    BeginLayout(m_fixed, L"IDD_SET_TEMPERATURE");
    AddLabel(m_fixed, m_prompt, 0, L"IDC_STATICIDD_SET_TEMPERATURE158", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_temperature, D::kTemperatureEdit, L"IDC_SET_TEMP");
    AddFixedHeight(m_fixed, m_units, D::kUnitsPopup, L"IDC_SET_TEMP_UNITS");
    SetHelpTopic(D::kHelpPage);
    AddActionButtons(true, true, true);
    // Only the number is connected: whether it is finite does not depend on the unit, and the
    // comparison with absolute zero waits for OK.
    m_temperature.signal_changed().connect(sigc::mem_fun(*this, &LXSetTemperatureDlg::OnTemperatureChanged));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXSetTemperatureDlg::~LXSetTemperatureDlg() {
    SetLogic(nullptr);
}

void LXSetTemperatureDlg::OnTemperatureChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnValueChanged();
}
