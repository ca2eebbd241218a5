// The wireless dynamics sensor's sensor-setup window.
#include "Linux/gtk/dialogs/devices/LXKDXWendrixInterfaceWindowDlg.h"

#include "app/GKDXInterface.h"
#include "dialogs/devices/GKDXWendrixInterface.h"

namespace {

struct SGroupLayout {
    const wchar_t* frame;
    const wchar_t* check;
    int32_t checkID;
    const wchar_t* configure;
    int32_t configureID;
};

// In the order of the window's groups.
const SGroupLayout kGroups[] = {
    {L"IDC_STATIC_GROUPIDD_SENSOR_SETUP_WENDRIX114", L"IDC_SENSOR_SETUP_WENDRIX_FORCE",
     GKDXWendrixInterface::kIDForce, L"IDC_SENSOR_SETUP_WENDRIX_CONFIGURE_FORCE",
     GKDXWendrixInterface::kIDConfigureForce},
    {L"IDC_STATIC_GROUPIDD_SENSOR_SETUP_WENDRIX115", L"IDC_SENSOR_SETUP_WENDRIX_ACCX",
     GKDXWendrixInterface::kIDAccelerationX, L"IDC_SENSOR_SETUP_WENDRIX_CONFIGURE_ACCX",
     GKDXWendrixInterface::kIDConfigureAccelerationX},
    {L"IDC_STATIC_GROUPIDD_SENSOR_SETUP_WENDRIX116", L"IDC_SENSOR_SETUP_WENDRIX_ALTIMETER",
     GKDXWendrixInterface::kIDAltimeter, L"IDC_SENSOR_SETUP_WENDRIX_CONFIGURE_ALTIMETER",
     GKDXWendrixInterface::kIDConfigureAltimeter},
    {L"IDC_STATIC_GROUPIDD_SENSOR_SETUP_WENDRIX117", L"IDC_SENSOR_SETUP_WENDRIX_ACCY",
     GKDXWendrixInterface::kIDAccelerationY, L"IDC_SENSOR_SETUP_WENDRIX_CONFIGURE_ACCY",
     GKDXWendrixInterface::kIDConfigureAccelerationY},
    {L"IDC_STATIC_GROUPIDD_SENSOR_SETUP_WENDRIX118", L"IDC_SENSOR_SETUP_WENDRIX_ACCZ",
     GKDXWendrixInterface::kIDAccelerationZ, L"IDC_SENSOR_SETUP_WENDRIX_CONFIGURE_ACCZ",
     GKDXWendrixInterface::kIDConfigureAccelerationZ},
};

} // namespace

LXKDXWendrixInterfaceWindowDlg::LXKDXWendrixInterfaceWindowDlg(GKDXInterface& logic)
    : LXInterfaceWindow(logic) {
    BeginLayout(m_fixed, L"IDD_SENSOR_SETUP_WENDRIX", false);
    AddLabel(m_fixed, m_name, GKDXWendrixInterface::kIDName, L"IDC_SENSOR_SETUP_WENDRIX_NAME",
             Gtk::JUSTIFY_CENTER);
    m_name.set_alignment(0.5f, 0.5f);
    for (size_t i = 0; i < m_groups.size(); ++i) {
        AddFrame(m_fixed, m_groups[i].frame, kGroups[i].frame);
        AddButton(m_fixed, m_groups[i].check, kGroups[i].checkID, kGroups[i].check);
        AddButton(m_fixed, m_groups[i].configure, kGroups[i].configureID, kGroups[i].configure);
    }
    AddLabel(m_fixed, m_version, GKDXWendrixInterface::kIDSystemVersion,
             L"IDC_SENSOR_SETUP_WENDRIX_OS_VERSION");
    AddLabel(m_fixed, m_battery, GKDXWendrixInterface::kIDBattery, L"IDC_SENSOR_SETUP_WENDRIX_BATTERY");
    AddButton(m_fixed, m_memory, GKDXWendrixInterface::kIDMemory, L"IDC_SENSOR_SETUP_WENDRIX_MEMORY");
    AddButton(m_fixed, m_identify, GKDXInterface::kIDIdentify, L"IDC_IDENTIFY");
    AddHelpButton(m_fixed, m_help);
    m_identify.signal_clicked().connect([this] { GetInterface().OnIdentify(); });
    EndLayout();
}

LXKDXWendrixInterfaceWindowDlg::~LXKDXWendrixInterfaceWindowDlg() = default;
