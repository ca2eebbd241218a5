// The small-screen sensor conflict form: its layout and the shared widgets.
#include "Linux/gtk/dialogs/sensors/LXSensorConflictSmallDlg.h"

#include "core/OSDialogControls.h"
#include "dialogs/sensors/GSensorConflictDialog.h"

#include <gtkmm/buttonbox.h>

LXSensorConflictSmallDlg::LXSensorConflictSmallDlg(GSensorConflictDialog& logic)
    : LXDialog(true), m_logic(&logic), fStore(logic.GetPlatformDialog()) {
    BeginLayout(m_fixed, L"IDD_SENSOR_CONFLICT_SMALLSCREEN", false);
    m_widgets.Build(*this, m_fixed,
                    {L"IDC_STATICIDD_SENSOR_CONFLICT_SMALLSCREEN251",
                     L"IDC_STATICIDD_SENSOR_CONFLICT_SMALLSCREEN252",
                     L"IDC_STATICIDD_SENSOR_CONFLICT_SMALLSCREEN253",
                     L"IDC_STATIC_GROUPIDD_SENSOR_CONFLICT_SMALLSCREEN138",
                     L"IDC_STATIC_GROUPIDD_SENSOR_CONFLICT_SMALLSCREEN139"},
                    logic);
    set_has_separator(false);
    get_action_area()->set_size_request(0, 0);
    show_all_children();
    // The logic's info text finds no control here and is dropped.
    m_logic->SetPlatformDialog(GetHandle());
    m_logic->InitInfoText();
    OSShowControl(GetHandle(), GSensorConflictDialog::kScanForWirelessButton, false);
}

LXSensorConflictSmallDlg::~LXSensorConflictSmallDlg() {
    // The store comes back, so that nothing the logic does later reaches a destroyed form.
    m_logic->SetPlatformDialog(fStore);
}
