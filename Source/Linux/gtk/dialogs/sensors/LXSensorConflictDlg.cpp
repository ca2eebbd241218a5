// The full sensor conflict form, and the runs that choose between it and the small form.
#include "Linux/gtk/dialogs/sensors/LXSensorConflictDlg.h"

#include "Linux/gtk/LXLaunch.h"
#include "Linux/gtk/LXShellUtils.h"
#include "Linux/gtk/dialogs/sensors/LXSensorConflictSmallDlg.h"
#include "app/GApplicationBrain.h"
#include "collect/sensors/SSensorConflictDialogRecord.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/sensors/GSensorConflictDialog.h"

#include <gtkmm/buttonbox.h>

// Shows the full form over a logic object owned elsewhere, and chooses between that form and the
// small one. RunSensorConflictDialog builds the logic, whose constructor does the whole run and
// gets to RunSensorConflictForm for the window. The form puts its own handle into the logic while
// it exists and its destructor puts the former one back, so the logic must outlive the form.
LXSensorConflictDlg::LXSensorConflictDlg(GSensorConflictDialog& logic)
    : LXDialog(true), m_logic(&logic), fStore(logic.GetPlatformDialog()) {
    BeginLayout(m_fixed, L"IDD_SENSOR_CONFLICT", false);
    AddLabel(m_fixed, m_infoText, GSensorConflictDialog::kInfoText, L"IDC_LOCATE_SENSORS_INFO_TEXT");
    m_widgets.Build(*this, m_fixed,
                    {L"IDC_STATICIDD_SENSOR_CONFLICT248", L"IDC_STATICIDD_SENSOR_CONFLICT249",
                     L"IDC_STATICIDD_SENSOR_CONFLICT250", L"IDC_STATIC_GROUPIDD_SENSOR_CONFLICT136",
                     L"IDC_STATIC_GROUPIDD_SENSOR_CONFLICT137"},
                    logic);
    set_has_separator(false);
    get_action_area()->set_size_request(0, 0);
    show_all_children();
    // The initializer list has already saved the former store. The handle goes in before
    // InitInfoText, whose text needs this form's control.
    m_logic->SetPlatformDialog(GetHandle());
    m_logic->InitInfoText();
    // Hidden after show_all_children, which would make the button visible again.
    OSShowControl(GetHandle(), GSensorConflictDialog::kScanForWirelessButton, false);
}

LXSensorConflictDlg::~LXSensorConflictDlg() {
    // The store comes back, so that nothing the logic does later reaches a destroyed form.
    m_logic->SetPlatformDialog(fStore);
}

bool RunSensorConflictDialog(SSensorConflictDialogRecord& record) {
    // With false a missing brain is not reported as a failed check; it is an ordinary case here,
    // answered below.
    GKDXBrain* brain = GetKDXBrain(false);
    if (brain == nullptr) {
        GTRACE(L"Sensor conflicts: no data-collection brain");
        return false;
    }
    // The logic runs from its constructor and leaves its answer in the record.
    GSensorConflictDialog logic(*brain, &record);
    // True says only that the logic ran, not what the user chose.
    return true;
}

bool RunSensorConflictForm(GSensorConflictDialog& logic) {
    LXDialog::LoadResources(L"IDD_SENSOR_CONFLICT");
    // The drawn size of the full form decides, so its layout is loaded first, before either form
    // exists.
    const bool small = UseSmallScreenLayout(LXDialog::LayoutDrawnNumber(L"LINUXSX_IDD_SENSOR_CONFLICT_W"),
                                            LXDialog::LayoutDrawnNumber(L"LINUXSX_IDD_SENSOR_CONFLICT_H"));
    if (!small)
        return LaunchDialog<LXSensorConflictDlg>(logic);
    MessageBox(GetStringByKey(L"IDSX_LOCATE_SENSORS_INFO_SMALLSCREEN"));
    return LaunchDialog<LXSensorConflictSmallDlg>(logic);
}
