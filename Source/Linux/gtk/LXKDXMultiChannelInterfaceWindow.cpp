// The multi-channel sensor-setup window base: the channel buttons, the shared refresh and the
// handlers of the channel buttons, Identify, Help and update firmware.
#include "Linux/gtk/LXKDXMultiChannelInterfaceWindow.h"

#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"

// Holds the channel buttons of a multi-channel window by channel number, fills the window's
// controls from the brain's source and sensors, and passes clicks and drops on to the button or
// the logic. A subclass calls AddSiteButton in channel order, because the place in the vector is
// the channel. UpdateControls then reaches each channel's controls by an ID base plus that number.
// The source is looked up by its ID at each use and not kept, since the device may go before the
// window.
LXKDXMultiChannelInterfaceWindow::LXKDXMultiChannelInterfaceWindow(GKDXInterface& logic)
    : LXInterfaceWindow(logic) {
    // The logic's part of the refresh reaches the controls from the subclass's first refresh on.
    logic.SetPlatformDialog(GetHandle());
}

LXKDXMultiChannelInterfaceWindow::~LXKDXMultiChannelInterfaceWindow() {
    // A window that goes without its host (a failed construction, a test's own window) leaves the
    // logic no controls of its.
    if (GetInterface().GetPlatformDialog() == GetHandle())
        GetInterface().SetPlatformDialog(nullptr);
}

int32_t LXKDXMultiChannelInterfaceWindow::AddSiteButton(LXWidgetSensorSiteButton& button) {
    // Place 0 holds a null, so that a channel is its own index: the first button finds a size of 1
    // and gets channel 1, the second gets channel 2. Loops over the buttons therefore start at 1.
    if (m_vSiteButtons.empty())
        m_vSiteButtons.push_back(nullptr);
    const auto channel = static_cast<int32_t>(m_vSiteButtons.size());
    m_vSiteButtons.push_back(&button);
    button.SetSourceID(GetInterface().GetSourceID());
    button.SetChannel(channel);
    button.SetOwnerWindow(this);
    button.EnableSensorDrop(channel <= kLastAnalogChannel);
    // The handlers capture the channel and not the button; the methods they call check it against
    // the vector before using it.
    button.signal_clicked().connect([this, channel] { OnSiteClicked(channel); });
    button.signal_drag_data_received().connect(
        [this, channel](const Glib::RefPtr<Gdk::DragContext>& context, int x, int y,
                        const Gtk::SelectionData& selection, guint info, guint time) {
            OnSiteDragDataReceived(channel, context, x, y, selection, info, time);
        });
    return channel;
}

// Null means that there is no brain or that the source is gone. Both are traced under the caller's
// name, so callers simply return.
GKDXSource* LXKDXMultiChannelInterfaceWindow::FindSource(const char* function) const {
    GKDXBrain* brain = GetKDXBrain(false);
    const uint32_t sourceID = GetInterface().GetSourceID();
    GKDXSource* source = brain != nullptr ? brain->GetSourceByID(sourceID) : nullptr;
    // The source may go before its window (an unplugged device): the window waits for its logic to
    // be deleted with it.
    if (source == nullptr)
        Trace(L"The window's source " + std::to_wstring(sourceID) + L" is gone",
              "LXKDXMultiChannelInterfaceWindow", function, __LINE__);
    return source;
}

void LXKDXMultiChannelInterfaceWindow::UpdateControls() {
    GKDXBrain* brain = GetKDXBrain(false);
    // Tested ahead of FindSource, so that a refresh without the brains ends quietly instead of
    // tracing a lost source.
    if (GetApplicationBrain() == nullptr || brain == nullptr)
        return;
    const GKDXSource* source = FindSource("UpdateControls");
    if (source == nullptr)
        return;
    const uint32_t sourceID = GetInterface().GetSourceID();
    const bool collecting = brain->IsCollecting();
    // Collecting and a firmware update both lock the channel buttons and Identify; the sensor
    // lists further down are locked by collecting alone.
    const bool channelsFree = !collecting && !source->IsFirmwareUpdating();
    // A source without its device (lost, or added without it) reads nothing: its columns' last
    // values are no live readings.
    const bool live = brain->AreLiveReadoutsEnabled() && source->GetPortType() != -1;
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    SPlatformDialog* dialog = GetHandle();
    for (size_t n = 1; n < m_vSiteButtons.size(); ++n) {
        const LXWidgetSensorSiteButton* button = m_vSiteButtons[n];
        // Both texts start empty for each channel and are written even when no sensor is found,
        // which clears what a removed sensor left in the controls. For channel 2 they go to
        // kIDSensorNameBase + 2 and kIDReadingBase + 2.
        std::wstring name, reading;
        if (const GKDXSensor* sensor = brain->GetSensorForChannelIndex(
                sourceID, button != nullptr ? button->GetChannel() : static_cast<int32_t>(n))) {
            name = sensor->GetNameWithRange();
            const std::vector<uint32_t> columns = sensor->GetColumnIDs();
            // The reading comes from the sensor's first column only. It stays empty when the
            // sensor has no columns, when readings are not live, or when the ID no longer leads to
            // a GColumn.
            if (!columns.empty() && live)
                if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(columns.front())))
                    reading = column->GetPhotogateStateText() + space + sensor->GetUnits();
        }
        const auto channel = static_cast<int32_t>(n);
        OSSetControlText(dialog, kIDSensorNameBase + channel, name);
        OSSetControlText(dialog, kIDReadingBase + channel, reading);
        OSEnableControl(dialog, kIDChannelButtonBase + channel, channelsFree);
    }
    // The older interface's windows only have the analog-output pictures.
    const int32_t waveform = source->GetAnalogOutSettings().m_waveform;
    // At most one picture shows: a waveform of 1 shows picture 1 and hides the others, and 0 hides
    // them all. Pictures that the window lacks are skipped.
    for (int32_t k = 1; k <= kAnalogOutPictures; ++k)
        if (GetControl(kIDAnalogOutBase + k) != nullptr)
            OSShowControl(dialog, kIDAnalogOutBase + k, k == waveform);
    OSEnableControl(dialog, kIDAnalogSensorList, !collecting);
    OSEnableControl(dialog, kIDDigitalSensorList, !collecting);
    // Identify also needs a device: a port type of -1 keeps it disabled even when the channels are
    // free.
    OSEnableControl(dialog, kIDIdentify, channelsFree && source->GetPortType() != -1);
    GetInterface().UpdateFirmwareButton();
}

void LXKDXMultiChannelInterfaceWindow::UpdateSiteButtons() {
    for (size_t n = 1; n < m_vSiteButtons.size(); ++n)
        if (m_vSiteButtons[n] != nullptr)
            m_vSiteButtons[n]->UpdateSensorDisplay();
}

void LXKDXMultiChannelInterfaceWindow::OnSiteClicked(int32_t channel) {
    if (IsSuppressingEvents())
        return;
    // The order of the tests matters: a channel below 1 is refused before the cast to an unsigned
    // size, and the vector is indexed only after the range has been checked.
    if (!Assert(channel >= 1 && static_cast<size_t>(channel) < m_vSiteButtons.size() &&
                    m_vSiteButtons[static_cast<size_t>(channel)] != nullptr,
                "LXKDXMultiChannelInterfaceWindow", "OnSiteClicked", __LINE__, L""))
        return;
    m_vSiteButtons[static_cast<size_t>(channel)]->OnClicked();
}

void LXKDXMultiChannelInterfaceWindow::OnSiteDragDataReceived(int32_t channel,
                                                              const Glib::RefPtr<Gdk::DragContext>& context,
                                                              int x, int y,
                                                              const Gtk::SelectionData& selection, guint info,
                                                              guint time) {
    if (IsSuppressingEvents())
        return;
    if (!Assert(channel >= 1 && static_cast<size_t>(channel) < m_vSiteButtons.size() &&
                    m_vSiteButtons[static_cast<size_t>(channel)] != nullptr,
                "LXKDXMultiChannelInterfaceWindow", "OnSiteDragDataReceived", __LINE__, L""))
        return;
    // A drop also needs the source to be there still; without it the drop goes no further than a
    // trace.
    if (FindSource("OnSiteDragDataReceived") == nullptr)
        return;
    m_vSiteButtons[static_cast<size_t>(channel)]->OnDragDataReceived(context, x, y, selection, info, time);
}

void LXKDXMultiChannelInterfaceWindow::OnIdentifyButton() {
    if (IsSuppressingEvents())
        return;
    GetInterface().OnIdentify();
}

void LXKDXMultiChannelInterfaceWindow::OnHelpButton() {
    if (IsSuppressingEvents())
        return;
    GetInterface().ShowHelp();
}

void LXKDXMultiChannelInterfaceWindow::OnUpdateFirmwareButton() {
    GKDXBrain* brain = GetKDXBrain(false);
    // FindSource is called only for its test and trace. The message itself names the source by its
    // ID, and the brain takes it from there.
    if (brain == nullptr || FindSource("OnUpdateFirmwareButton") == nullptr)
        return;
    uint32_t sourceID = GetInterface().GetSourceID();
    SendMessageToID(brain->GetID(), kMsgKDXUpdateFirmware, &sourceID);
}
