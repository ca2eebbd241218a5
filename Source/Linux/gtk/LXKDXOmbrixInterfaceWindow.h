#pragma once
// The base of the handheld family's sensor-setup windows (the handheld and its mini sibling, each in
// a normal and a small-screen form): the multi-channel refresh, then the interface's about text
// (asked of the device once per showing, not at every refresh), the device library's version line,
// the logic's own controls (the built-in temperature sensor and microphone, the channel-4 frame,
// Identify and the firmware button by what the device can do) and the channel buttons' pictures.
// It also pops up a channel's configuration menu (for the built-in channels, which have no button).
// The subclasses fill their two sensor lists from the catalogues the logic hands in.
//
// GUI thread only.

#include "Linux/gtk/LXKDXMultiChannelInterfaceWindow.h"

#include <glibmm/refptr.h>

#include <string>
#include <vector>

namespace Gtk {
class Menu;
class UIManager;
} // namespace Gtk
class GKDXOmbrixInterface;
struct SSensorRecord;

class LXKDXOmbrixInterfaceWindow : public LXKDXMultiChannelInterfaceWindow {
public:
    enum : int32_t {
        kIDLibraryVersion = 2164,
        kIDTemperatureCheck = 2591,
        kIDConfigureTemperature = 2589,
        kIDMicrophoneCheck = 2590,
        kIDConfigureMicrophone = 2588,
        kTemperatureChannel = 7,
        kMicrophoneChannel = 8,
    };

    explicit LXKDXOmbrixInterfaceWindow(GKDXOmbrixInterface& logic);
    ~LXKDXOmbrixInterfaceWindow() override;

    // The multi-channel refresh, then the about text when due (once per showing), the library's
    // version line, the logic's device controls and the channel buttons. Nothing more for a source
    // gone or of another family (traced).
    void UpdateControls() override;
    // The about text comes due again, then UpdateControls, then the window shows.
    void Show() override;

    // The catalogues of the analog and the digital sensors the interface takes; nothing here.
    virtual void SetupAnalogSensorCatalog(const std::vector<SSensorRecord>& /*records*/,
                                          const std::wstring& /*title*/) {}
    virtual void SetupDigitalSensorCatalog(const std::vector<SSensorRecord>& /*records*/,
                                           const std::wstring& /*title*/) {}

    // Pops up the channel's configuration menu (GPopupMenuText::ConfigMenu of the channel menu of the
    // sensor-setup logic, with its entries' enabled and checked states) at the pointer and returns at
    // once; the entries stay until the next call, so that a pick acts on the menu shown. Answers the
    // menu, or null when there is nothing to show (the source is gone).
    Gtk::Menu* ShowConfigMenu(int32_t channel);
    // The configuration menu's entry at that index (separators counted) was picked: it is carried out
    // on the remembered channel. An index outside the entries is reported and ignored.
    void OnSensorChooser(int32_t index);

    // The built-in channels' check boxes and configure buttons (nothing while the window changes its
    // own controls): the logic turns the channel on or off; the configure button pops up its menu.
    void OnTemperatureCheckClicked();
    void OnConfigureTemperatureButton();
    void OnMicrophoneCheckClicked();
    void OnConfigureMicrophoneButton();

    GKDXOmbrixInterface& GetOmbrixInterface() const;
    bool IsInterfaceInfoDue() const { return m_UpdateInterfaceInfo; }
    int32_t GetConfigMenuChannel() const { return m_ConfigMenuChannel; }
    const std::vector<std::wstring>& GetConfigMenuItems() const { return m_ConfigMenuItems; }

protected:
    bool m_UpdateInterfaceInfo = true;
    int32_t m_ConfigMenuChannel = 0;
    std::vector<std::wstring> m_ConfigMenuItems;

private:
    Glib::RefPtr<Gtk::UIManager> fConfigUI; // the menu last shown
};
