#pragma once
// The base of the sensor-setup windows of the multi-channel interfaces (the older interface and the
// handheld family, each in a normal and a small-screen form). It keeps the row of channel buttons,
// indexed by channel number (entry 0 stays null), and refreshes per channel the sensor's name, its
// live reading and the button; it also refreshes what both interfaces share (the sensor lists,
// Identify, update firmware and the analog-output pictures) and answers the channel buttons' clicks
// and drops, Identify, Help and update firmware. The subclasses own and lay out the widgets and enter
// them under the control ids below; a control a window lacks is passed over by the refresh.
//
// The source is looked up again at every refresh and every handler: when it is gone, or is not of
// the window's family, the refresh and the handlers do nothing (traced).
//
// GUI thread only.

#include "Linux/gtk/LXInterfaceWindow.h"

#include <gdkmm/dragcontext.h>
#include <gtkmm/selectiondata.h>

#include <cstdint>
#include <vector>

class GKDXSource;
class LXWidgetSensorSiteButton;

class LXKDXMultiChannelInterfaceWindow : public LXInterfaceWindow {
public:
    // The controls both interfaces' windows share; the per-channel ids add the channel number.
    enum : int32_t {
        kIDChannelButtonBase = 1424, // + channel
        kIDSensorNameBase = 2336,    // + channel
        kIDReadingBase = 2453,       // + channel
        kIDChannelFrameBase = 2632,  // + channel
        kIDAnalogOutBase = 1324,     // + waveform 1 to 6 (DC, ramp up, ramp down, triangle, square, sine)
        kAnalogOutPictures = 6,
        kIDAnalogSensorList = 2195,
        kIDDigitalSensorList = 2196,
        kIDIdentify = 2156,
        kIDInterfaceInfo = 2163,
        kIDUpdateFirmware = 2782,
        // Both families have six channel buttons: 1 to 4 take analog sensors, 5 and 6 digital ones.
        kChannelButtons = 6,
        kLastAnalogChannel = 4,
    };

    // The logic's controls are this window's from here on (until the window goes).
    explicit LXKDXMultiChannelInterfaceWindow(GKDXInterface& logic);
    ~LXKDXMultiChannelInterfaceWindow() override;

    // Per channel: the sensor's name with its range, its reading (the first column's latest value,
    // IDSX_SPACE and the units, while live readouts are on) and the button, enabled while no
    // collection and no firmware update runs; the analog-output picture of the source's waveform
    // (none outside 1 to 6); the sensor lists while no collection runs; Identify while the channels
    // are free and the source is online; the firmware button as the logic decides.
    void UpdateControls() override;
    // Every channel button redraws the sensor on its channel.
    void UpdateSiteButtons();

    // ---- Handlers. Those for the user's clicks and drops do nothing while the window changes its
    // own controls; update firmware does not ask.
    // The channel button's click: its sensor menu.
    void OnSiteClicked(int32_t channel);
    // A sensor dropped on the channel's button: the arguments go on to the button unchanged.
    void OnSiteDragDataReceived(int32_t channel, const Glib::RefPtr<Gdk::DragContext>& context, int x, int y,
                                const Gtk::SelectionData& selection, guint info, guint time);
    // Identify: the logic asks the device to identify itself.
    void OnIdentifyButton();
    // Help: the logic opens its family's help page (it sends nothing to the brain).
    void OnHelpButton();
    // Update firmware: the brain updates the source's firmware (kMsgKDXUpdateFirmware with the source ID).
    void OnUpdateFirmwareButton();

    // The channel buttons by channel number; entry 0 is null.
    const std::vector<LXWidgetSensorSiteButton*>& GetSiteButtons() const { return m_vSiteButtons; }

protected:
    // Enters the next channel's button (the first call puts the null entry 0 first): the button gets
    // the logic's source, its channel and this window, takes drops of its channel's kind (analog for
    // 1 to 4, digital for 5 and 6), and its click and drop run OnSiteClicked and
    // OnSiteDragDataReceived. Answers the channel. The subclass owns the button and enters it in the
    // control table itself (kIDChannelButtonBase + channel) when it places it.
    int32_t AddSiteButton(LXWidgetSensorSiteButton& button);
    // The window's source, or null (traced) when the brain is missing or the source is gone.
    GKDXSource* FindSource(const char* function) const;

    std::vector<LXWidgetSensorSiteButton*> m_vSiteButtons;
};
