// The smart-sensor write window: the warning, the new-page and replace-page choices with the page
// to replace, the default page, and Help, Cancel, OK.
#include "Linux/gtk/dialogs/sensors/LXBurnSmartSensorDlg.h"

#include <gtkmm/radiobutton.h>

LXBurnSmartSensorDlg::LXBurnSmartSensorDlg(SBurnSmartSensorRecord& record) : LXDialog(true) {
    using T = GBurnSmartSensorDlg;
    BeginLayout(m_fixed, L"IDD_CALIBRATION_BURNTOSENSOR");
    AddLabel(m_fixed, m_warning, T::kWarning, L"IDC_SENSOR_BURN_WARNING_ST");
    AddFixedHeight(m_fixed, m_replaceCombo, T::kReplacePopup, L"IDC_COMBO_SENSOR_BURNREPLACE");
    AddLabel(m_fixed, m_previousDefault, T::kPreviousDefault, L"IDC_STATIC_SENSOR_CALIB_RECINDEXINFO");
    AddLabel(m_fixed, m_defaultHeading, T::kDefaultHeading, L"IDC_STATIC_SENSOR_BURN_DEFAULT_RECINDEX");
    AddFixedHeight(m_fixed, m_defaultCombo, T::kDefaultPopup, L"IDC_COMBO_SENSOR_BURN_DEFAULT");
    SetHelpTopic(T::kHelpPage);
    AddActionButtons(true, true, true);

    // The class keeps no members for the two radio buttons. The references are needed only here,
    // to connect the handlers, and the logic knows the buttons by kNewPage and kReplacePage.
    const int32_t group = NewRadioGroup();
    Gtk::RadioButton& newRecord = AddRadio(m_fixed, group, T::kNewPage, L"IDC_RADIO_SENSOR_BURN_NEWRECORD");
    Gtk::RadioButton& replaceRecord =
        AddRadio(m_fixed, group, T::kReplacePage, L"IDC_RADIO_SENSOR_BURN_REPLACEREC");

    // GTK emits clicked on the radio button that goes off as well as on the one that goes on, so a
    // single choice can reach both OnNewRecord and OnReplaceRecord.
    newRecord.signal_clicked().connect(sigc::mem_fun(*this, &LXBurnSmartSensorDlg::OnNewRecord));
    replaceRecord.signal_clicked().connect(sigc::mem_fun(*this, &LXBurnSmartSensorDlg::OnReplaceRecord));
    m_replaceCombo.signal_changed().connect(sigc::mem_fun(*this, &LXBurnSmartSensorDlg::OnReplaceCombo));
    m_defaultCombo.signal_changed().connect(sigc::mem_fun(*this, &LXBurnSmartSensorDlg::OnDefaultCombo));
    // Showing comes before Initialize, so that a choice the logic hides while filling the window
    // stays hidden.
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXBurnSmartSensorDlg::~LXBurnSmartSensorDlg() {
    // Detaches the logic while it is still alive, since m_logic is destroyed before the base class
    // that holds the pointer to it.
    SetLogic(nullptr);
}

void LXBurnSmartSensorDlg::OnReplaceCombo() {
    if (!IsSuppressingEvents())
        m_logic.OnChangeReplacedPage();
}

// Rebuilding a combo box emits changed again, so the suppression test is what can keep the rebuild
// from calling this handler a second time.
void LXBurnSmartSensorDlg::OnDefaultCombo() {
    // The logic rebuilds this same list, keeping the row chosen now.
    if (!IsSuppressingEvents())
        m_logic.RefreshDefaultPages(-1);
}

void LXBurnSmartSensorDlg::OnNewRecord() {
    if (!IsSuppressingEvents())
        m_logic.OnNewPage();
}

void LXBurnSmartSensorDlg::OnReplaceRecord() {
    if (!IsSuppressingEvents())
        m_logic.OnReplacePage();
}
