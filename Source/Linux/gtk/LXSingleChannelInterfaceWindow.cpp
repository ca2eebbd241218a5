// The single-channel sensor-setup window base: its layout and its refresh.
#include "Linux/gtk/LXSingleChannelInterfaceWindow.h"

#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GObjectRegistry.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "devices/GPortRef.h"

// Lays out a sensor-setup window for channel 1 and fills it from the source its interface logic
// names. BuildChannelWindow has to come first: it keeps the address of the caller's controls,
// enters them under their ids and connects the clicks. The site button's click and EnableControls
// go through that address and do nothing before it is set, while UpdateControls reaches the
// controls by id through the dialog handle. Source and sensor are looked up anew at every refresh,
// never kept.
LXSingleChannelInterfaceWindow::LXSingleChannelInterfaceWindow(GKDXInterface& logic)
    : LXInterfaceWindow(logic) {}

LXSingleChannelInterfaceWindow::~LXSingleChannelInterfaceWindow() = default;

void LXSingleChannelInterfaceWindow::BuildChannelWindow(SChannelControls& c, const std::wstring& layout,
                                                        const std::vector<int32_t>& order, bool takesDrops,
                                                        Gtk::Widget* sensorList) {
    // The address is kept, not a copy, so the controls must live as long as clicks or
    // EnableControls can come.
    fChannel = &c;
    c.button.SetSourceID(GetInterface().GetSourceID());
    if (takesDrops)
        c.button.EnableSensorDrop(true);
    c.button.SetOwnerWindow(this);
    c.button.SetChannel(1);
    BeginLayout(c.area, layout, false);
    // The caller's list decides which controls are placed and in what order; an unknown id is
    // passed over.
    for (int32_t id : order) {
        switch (id) {
        case kIDChannelFrame:
            AddFrame(c.area, c.frame, L"IDC_STATIC_CH1");
            // AddFrame takes no id, so the frame is entered under its own here.
            AddControl(kIDChannelFrame, &c.frame);
            break;
        case kIDChannelButton:
            AddSized(c.area, c.button, kIDChannelButton, L"IDC_BUTTON_CHANNEL1");
            break;
        case kIDIdentify:
            AddButton(c.area, c.identify, kIDIdentify, L"IDC_IDENTIFY");
            break;
        case kIDSensorList:
            if (sensorList != nullptr)
                AddSized(c.area, *sensorList, kIDSensorList, L"IDC_LISTBOX_ANALOGPROBES");
            break;
        case kIDSensorName:
            AddLabel(c.area, c.name, kIDSensorName, L"IDC_NAME_CH1");
            break;
        case kIDReading:
            AddLabel(c.area, c.reading, kIDReading, L"IDC_READOUT_CH1");
            break;
        case kIDInterfaceInfo:
            AddLabel(c.area, c.info, kIDInterfaceInfo, L"IDC_INTERFACE_INFO", Gtk::JUSTIFY_CENTER);
            c.info.set_alignment(0.5f, 0.5f);
            break;
        default:
            break;
        }
    }
    AddHelpButton(c.area, c.help);
    // Connected once per call, whatever the order held: building the same controls twice would
    // make each click act twice.
    c.identify.signal_clicked().connect([this] { GetInterface().OnIdentify(); });
    c.button.signal_clicked().connect(
        sigc::mem_fun(*this, &LXSingleChannelInterfaceWindow::OnSiteButtonClicked));
    EndLayout();
}

void LXSingleChannelInterfaceWindow::OnSiteButtonClicked() {
    if (fChannel != nullptr)
        fChannel->button.OnClicked();
}

void LXSingleChannelInterfaceWindow::EnableControls(bool sensitive) {
    if (fChannel == nullptr)
        return;
    // Lasts only until the next UpdateControls, which sets the button again from the collecting
    // state, and Identify too if the source is found.
    fChannel->button.set_sensitive(sensitive);
    fChannel->identify.set_sensitive(sensitive);
}

void LXSingleChannelInterfaceWindow::UpdateControls() {
    GKDXBrain* brain = GetKDXBrain(false);
    // No brain counts as idle, so the channel button stays enabled then.
    const bool idle = brain == nullptr || !brain->IsCollecting();
    const uint32_t sourceID = GetInterface().GetSourceID();
    std::wstring name, reading;
    if (GetApplicationBrain() != nullptr && brain != nullptr)
        if (GKDXSensor* sensor = brain->GetSensorForChannelIndex(sourceID, 1)) {
            // Without a sensor on channel 1 both texts stay empty, which blanks the two labels
            // below.
            name = sensor->GetNameWithRange();
            const std::vector<uint32_t> columns = sensor->GetColumnIDs();
            // Only the sensor's first column is read; an id that finds no GColumn fails the cast
            // and adds no text. A text of 0.52 with the unit s becomes "0.52 s".
            if (!columns.empty())
                if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(columns.front())))
                    reading = column->GetPhotogateStateText();
            const std::wstring units = sensor->GetUnits();
            if (!units.empty())
                reading += L" " + units;
        }
    // The source may go before its window (an unplugged device): the rest waits for the window's
    // logic to be deleted with it.
    const GKDXSource* source = brain != nullptr ? brain->GetSourceByID(sourceID) : nullptr;
    // A source without its device (lost, or added without it) reads nothing: its column's last value
    // is no live reading.
    const bool online = source != nullptr && source->GetPortType() != GPortRef::kPortOffline;
    SPlatformDialog* dialog = GetHandle();
    OSSetControlText(dialog, kIDSensorName, name);
    // The order of the test matters: online is true only if a source was found, which takes a
    // brain, so brain is not null where it is used.
    OSSetControlText(dialog, kIDReading,
                     online && brain->AreLiveReadoutsEnabled() ? reading : std::wstring());
    OSEnableControl(dialog, kIDChannelButton, idle);
    // With the source gone, Identify and the version text keep their last state.
    if (source == nullptr) {
        GTRACE(L"LXSingleChannelInterfaceWindow::UpdateControls: no source " + std::to_wstring(sourceID));
        return;
    }
    // Both must hold: an online source that is collecting gives false, and so does an idle one
    // that is offline.
    OSEnableControl(dialog, kIDIdentify, idle && online);
    OSSetControlText(dialog, kIDInterfaceInfo, GetInterface().GetVersionInfo());
    // The order given to BuildChannelWindow therefore has to include kIDChannelButton.
    auto* button = dynamic_cast<LXWidgetSensorSiteButton*>(GetControl(kIDChannelButton));
    if (!Assert(button != nullptr, "LXSingleChannelInterfaceWindow", "UpdateControls", __LINE__, L""))
        return;
    button->UpdateSensorDisplay();
}
