// The GPS receiver's sensor-setup window.
#include "Linux/gtk/dialogs/devices/LXKDXGPSGarminInterfaceWindowDlg.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXGPSCore.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "core/OSDialogControls.h"
#include "dialogs/devices/GKDXGPSGarminInterface.h"

namespace {

// The captions and readouts in channel order, with the readout's control id.
const struct {
    // Layout names of the two labels; the caption's label is added with id 0, so only the readout
    // has an id of its own.
    const wchar_t* caption;
    const wchar_t* readout;
    int32_t id;
} kLines[] = {
    {L"IDC_STATIC_LATITUDE", L"IDC_READOUT_CH1", GKDXGPSGarminInterface::kIDReadout1},
    {L"IDC_STATIC_LONGITUDE", L"IDC_READOUT_CH2", GKDXGPSGarminInterface::kIDReadout2},
    {L"IDC_STATIC_ALTITUDE", L"IDC_READOUT_CH3", GKDXGPSGarminInterface::kIDReadout3},
};

} // namespace

LXKDXGPSGarminInterfaceWindowDlg::LXKDXGPSGarminInterfaceWindowDlg(GKDXGPSGarminInterface& logic)
    : LXInterfaceWindow(logic), fGPS(logic) {
    // The logic needs the handle before UpdateControls at the end of the constructor, which has it
    // fill the readouts.
    logic.SetPlatformDialog(GetHandle());
    BeginLayout(m_fixed, L"IDD_SENSOR_SETUP_GPSGARMIN", false);
    AddLabel(m_fixed, m_receiver, GKDXGPSGarminInterface::kIDReceiverLine, L"IDC_RECEIVER");
    AddFrame(m_fixed, m_frame, L"IDC_STATIC_POSITION");
    // One index runs through the captions, the readouts and kLines, so the table must have at
    // least as many lines as the arrays have labels, three.
    for (size_t i = 0; i < m_readouts.size(); ++i) {
        AddLabel(m_fixed, m_captions[i], 0, kLines[i].caption, Gtk::JUSTIFY_RIGHT);
        // Captions are set against their right edge and readouts against their left, so each value
        // begins next to its caption.
        m_captions[i].set_alignment(1.0f, 0.5f);
        AddLabel(m_fixed, m_readouts[i], kLines[i].id, kLines[i].readout);
        m_readouts[i].set_alignment(0.0f, 0.5f);
    }
    AddButton(m_fixed, m_details, kIDDetails, L"IDC_DETAILS");
    AddHelpButton(m_fixed, m_help);
    m_details.signal_clicked().connect(UserAction([this] { fGPS.OnDetails(); }));
    EndLayout();
    UpdateControls();
}

LXKDXGPSGarminInterfaceWindowDlg::~LXKDXGPSGarminInterfaceWindowDlg() {
    // A window that goes without its host leaves the logic no controls of its.
    if (fGPS.GetPlatformDialog() == GetHandle())
        fGPS.SetPlatformDialog(nullptr);
}

bool LXKDXGPSGarminInterfaceWindowDlg::HasDetails() const {
    const GKDXBrain* brain = GetKDXBrain(false);
    // A missing brain, an unknown source id and a source of another type all end as a null pointer
    // here, and a source without a core does so below. Each counts as having no details.
    const auto* source = dynamic_cast<const GKDXGPSGarminSource*>(
        brain != nullptr ? brain->GetSourceByID(fGPS.GetSourceID()) : nullptr);
    const GKDXGPSCore* core = source != nullptr ? source->GPSCore() : nullptr;
    return core != nullptr && core->HasDetails();
}

void LXKDXGPSGarminInterfaceWindowDlg::UpdateControls() {
    fGPS.UpdateReadouts();
    const GKDXBrain* brain = GetKDXBrain(false);
    // No brain counts as idle, yet Details still stays off then, because HasDetails also returns
    // false without one.
    const bool idle = brain == nullptr || !brain->IsCollecting();
    OSEnableControl(GetHandle(), kIDDetails, idle && HasDetails());
}

void LXKDXGPSGarminInterfaceWindowDlg::EnableControls(bool sensitive) {
    // A request to enable is not enough by itself: with no details to show, the button stays grey
    // even when sensitive is true.
    m_details.set_sensitive(sensitive && HasDetails());
}
