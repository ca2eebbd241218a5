// The single-sensor USB link's sensor-setup window.
#include "Linux/gtk/dialogs/devices/LXKDXZandleInterfaceWindowDlg.h"

#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "collect/brain/GKDXBrain.h"
#include "core/OSDialogControls.h"

LXKDXZandleInterfaceWindowDlg::LXKDXZandleInterfaceWindowDlg(GKDXInterface& logic)
    : LXSingleChannelInterfaceWindow(logic) {
    BuildChannelWindow(m_controls, L"IDD_SENSOR_SETUP_ZANDLE",
                       {kIDChannelFrame, kIDChannelButton, kIDIdentify, kIDSensorList, kIDSensorName,
                        kIDReading, kIDInterfaceInfo},
                       true, &m_list);
    m_controls.button.signal_drag_data_received().connect(
        sigc::mem_fun(*this, &LXKDXZandleInterfaceWindowDlg::OnSiteDragDataReceived));
    UpdateControls();
}

LXKDXZandleInterfaceWindowDlg::~LXKDXZandleInterfaceWindowDlg() = default;

void LXKDXZandleInterfaceWindowDlg::UpdateControls() {
    LXSingleChannelInterfaceWindow::UpdateControls();
    const GKDXBrain* brain = GetKDXBrain(false);
    OSEnableControl(GetHandle(), kIDSensorList, brain == nullptr || !brain->IsCollecting());
}

void LXKDXZandleInterfaceWindowDlg::EnableControls(bool sensitive) {
    LXSingleChannelInterfaceWindow::EnableControls(sensitive);
    m_list.set_sensitive(sensitive);
}

void LXKDXZandleInterfaceWindowDlg::SetupSensorCatalog(const std::vector<SSensorRecord>& records,
                                                       const std::wstring& title) {
    m_list.InitWithSensorList(records, title, true);
}

void LXKDXZandleInterfaceWindowDlg::OnSiteButtonClicked() {
    if (!IsSuppressingEvents())
        LXSingleChannelInterfaceWindow::OnSiteButtonClicked();
}

void LXKDXZandleInterfaceWindowDlg::OnSiteDragDataReceived(const Glib::RefPtr<Gdk::DragContext>& context,
                                                           int x, int y, const Gtk::SelectionData& selection,
                                                           guint info, guint time) {
    if (!IsSuppressingEvents())
        m_controls.button.OnDragDataReceived(context, x, y, selection, info, time);
}
