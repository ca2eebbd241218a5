#pragma once
// The sensor-setup window of the single-sensor USB link: its channel with the sensor's picture,
// name and live reading, the device's about text, Identify and Help, and the list of the analog
// sensors the link takes, each of which can be dragged onto the channel to put it there. While a
// collection runs the list is insensitive too. The channel button's click and drops do nothing
// while the program itself changes the controls.
//
// GUI thread only.

#include "Linux/gtk/LXSingleChannelInterfaceWindow.h"
#include "Linux/gtk/LXWidgetSensorList.h"

#include <string>
#include <vector>

struct SSensorRecord;

class LXKDXZandleInterfaceWindowDlg : public LXSingleChannelInterfaceWindow {
public:
    // Built hidden and already filled in; the list stays empty until the catalogue comes.
    explicit LXKDXZandleInterfaceWindowDlg(GKDXInterface& logic);
    ~LXKDXZandleInterfaceWindowDlg() override;

    void UpdateControls() override;
    // The channel button, Identify and the sensor list together.
    void EnableControls(bool sensitive) override;
    // The list shows the records as analog sensors (the title is not shown).
    void SetupSensorCatalog(const std::vector<SSensorRecord>& records, const std::wstring& title);

    LXWidgetSensorList& GetSensorList() { return m_list; }

    void OnSiteDragDataReceived(const Glib::RefPtr<Gdk::DragContext>& context, int x, int y,
                                const Gtk::SelectionData& selection, guint info, guint time);

protected:
    void OnSiteButtonClicked() override;

private:
    SChannelControls m_controls;
    LXWidgetSensorList m_list;
};
