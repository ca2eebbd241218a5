#pragma once
// The button of one channel of a sensor-setup window. It shows the picture of the sensor on the
// channel (or of an empty socket) with a small down-arrow in its corner. Clicked, it pops up the
// channel's sensor menu: the channel menu of the sensor-setup logic (calibrate, zero, units and the
// like, with their enabled and checked states) and, under "Choose Sensor", the sensors the channel
// may take. A channel-menu entry is carried out by the channel menu logic; a chosen sensor, or one
// dragged here from the window's sensor list, is put on the channel. The lists of the last showing
// are kept, so a choice acts on the menu the user saw.
//
// The owning window sets the source ID, the channel and itself as owner, enables drops for its
// channel kind and binds OnClicked and OnDragDataReceived to the button's signals.
//
// GUI thread only.

#include <gdkmm/dragcontext.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/selectiondata.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Gtk {
class Menu;
}
class LXInterfaceWindow;

class LXWidgetSensorSiteButton : public Gtk::Button {
public:
    LXWidgetSensorSiteButton();
    ~LXWidgetSensorSiteButton() override;
    LXWidgetSensorSiteButton(const LXWidgetSensorSiteButton&) = delete;
    LXWidgetSensorSiteButton& operator=(const LXWidgetSensorSiteButton&) = delete;

    void SetOwnerWindow(LXInterfaceWindow* owner) { m_ownerWindow = owner; }
    LXInterfaceWindow* GetOwnerWindow() const { return m_ownerWindow; }
    void SetSourceID(uint32_t sourceID) { m_sourceID = sourceID; }
    uint32_t GetSourceID() const { return m_sourceID; }
    void SetChannel(int32_t channel) { m_channel = channel; }
    int32_t GetChannel() const { return m_channel; }
    // The ID name of the sensor last shown; empty for none.
    const std::wstring& GetSensorIDName() const { return m_sensorIDName; }
    Gtk::Image& GetPicture() { return m_picture; }

    // Makes the button take drops of sensors dragged from a sensor list of the channel's kind (the
    // analog or the digital list), from this program only.
    void EnableSensorDrop(bool analog);

    // The click handler: pops up the sensor menu.
    void OnClicked();
    // Builds and pops up the sensor menu; the menu shown, or null when the channel has no menu (its
    // source is gone).
    Gtk::Menu* ShowSensorMenu();
    // The channel-menu entry at that position was chosen.
    virtual void OnSensorChooser(int32_t position);
    // The sensor of that number (in the order of the menu's sensor names) was chosen: it is put on
    // the channel as if it had been dropped.
    virtual void OnSensorNames(int32_t sensor);

    // The drop handler: the data is a sensor's ID name in UTF-8. A name the sensor map does not know
    // is refused with a trace.
    void OnDragDataReceived(const Glib::RefPtr<Gdk::DragContext>& context, int x, int y,
                            const Gtk::SelectionData& selection, guint info, guint time);
    // The sensor the brain has on the channel and its picture, fitted to the button's size request
    // less the margin, with the down-arrow in its lower right corner.
    void UpdateSensorDisplay();

    // The margin a picture leaves inside the button's size request (read once per run); tests set it.
    static int32_t GetMargin();
    static void OverrideMargin(int32_t margin);

    // The drag target names of the two channel kinds.
    static const char* const kAnalogTarget;
    static const char* const kDigitalTarget;

private:
    LXInterfaceWindow* m_ownerWindow = nullptr;
    uint32_t m_sourceID = 0;
    std::wstring m_sensorIDName;
    int32_t m_channel = 1;
    std::vector<std::wstring> m_channelMenuEntries;         // the channel menu last shown
    std::vector<std::vector<std::wstring>> m_chooserGroups; // the chooser last shown
    std::vector<std::wstring> m_chooserSensorIDNames;       // by running chooser number
    Gtk::Image m_picture;
    std::string fDropTarget; // empty: takes no drops
    // The picture shown: the path and size request it was made for.
    bool fShown = false;
    std::wstring fShownPath;
    int fShownWidth = 0;
    int fShownHeight = 0;
    int32_t fShownMargin = 0;
    static int32_t sMargin; // negative until read
};
