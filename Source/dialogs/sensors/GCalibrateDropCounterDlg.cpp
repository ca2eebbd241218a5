// The drop-counter calibration dialog logic.
#include "dialogs/sensors/GCalibrateDropCounterDlg.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GHelpTopics.h"
#include "core/GMessageIDs.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/GDialogs.h"

#include <cmath>
#include <string>

namespace {

constexpr int32_t kStepCount = 5;

std::wstring TwoPlaces(double value) {
    return FormatNumberWithPrecision(value, 2, true);
}

double ReadNumber(SPlatformDialog* dialog, int32_t id) {
    std::wstring text;
    OSGetControlText(dialog, id, text);
    return TypedTextToDouble(text);
}

} // namespace

GCalibrateDropCounterDlg::GCalibrateDropCounterDlg() : m_timerTarget(*this) {}

GCalibrateDropCounterDlg::~GCalibrateDropCounterDlg() {
    StopCounting();
}

GKDXSource* GCalibrateDropCounterDlg::Source() const {
    GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr && m_record != nullptr ? brain->GetSourceByID(m_record->m_sourceID) : nullptr;
}

void GCalibrateDropCounterDlg::Initialize(SPlatformDialog* dialog, SDropCounterCalibration* record) {
    m_dialog = dialog;
    m_record = record;
    m_dropCount = 0;
    OSSetCheckState(dialog, kManual, true);
    OSSetCheckState(dialog, kAutomatic, false);
    OSSetControlText(dialog, kVolume, TwoPlaces(0.0));
    OSSetControlText(dialog, kDropsPerML, record != nullptr ? TwoPlaces(record->m_dropsPerUnitVolume) : L"");
    const uint32_t first = GetStringIndexByKey(L"IDSX_CALIBDROP_0");
    for (int32_t i = 0; i < kStepCount; ++i)
        OSSetControlText(dialog, kStep0 + i, GetStringByIndex(first + static_cast<uint32_t>(i)));
    OSSetControlText(dialog, kReportDrops, L"");
    OSSetControlText(dialog, kReportRate, L"");
    EnableControls();
    OnDropsPerMLChanged();
    m_timer.Init(kTickMS, &m_timerTarget, kMsgTimerTick, nullptr);
}

void GCalibrateDropCounterDlg::EnableControls() {
    const bool manual = OSGetCheckState(m_dialog, kManual);
    OSEnableControl(m_dialog, kDropsPerML, manual);
    OSEnableControl(m_dialog, kDropsPerMLLabel, manual);
    // A source that is gone or offline can only be calibrated by hand.
    const GKDXSource* source = Source();
    const bool connected = source != nullptr && source->GetPortType() != -1;
    OSEnableControl(m_dialog, kAutomatic, connected);
    const int32_t automaticControls[] = {kStep0,       kStep0 + 1, kStep0 + 2,   kStep0 + 3,  kStep0 + 4,
                                         kVolumeLabel, kVolume,    kReportDrops, kReportRate, kStart};
    for (int32_t id : automaticControls)
        OSEnableControl(m_dialog, id, connected && !manual);
}

void GCalibrateDropCounterDlg::StopCounting() {
    m_timer.Stop();
    if (!m_counting)
        return;
    m_counting = false;
    if (GKDXBrain* brain = FindKDXBrain())
        brain->StopDropCounterCalibration();
}

void GCalibrateDropCounterDlg::OnManual() {
    SetRadioGroup(m_dialog, m_modes, kManual);
    StopCounting();
    m_dropCount = 0;
    OSSetControlText(m_dialog, kVolume, L"");
    EnableControls();
    OnDropsPerMLChanged();
}

void GCalibrateDropCounterDlg::OnAutomatic() {
    SetRadioGroup(m_dialog, m_modes, kAutomatic);
    StopCounting();
    m_dropCount = 0;
    OSSetControlText(m_dialog, kVolume, L"");
    EnableControls();
    OSEnableControl(m_dialog, kStart, true);
    OSEnableControl(m_dialog, kVolume, false);
    UpdateReport();
    OSEnableControl(m_dialog, kOKButton, false);
}

void GCalibrateDropCounterDlg::OnStart() {
    OSEnableControl(m_dialog, kStart, false);
    OSEnableControl(m_dialog, kVolume, true);
    OSSetFocus(m_dialog, kVolume);
    m_dropCount = 0;
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || Source() == nullptr) {
        MessageBox(GetStringByKey(L"IDSX_SENSOR_GONE_DURING_DIALOG"));
        EnableControls();
        return;
    }
    StopCounting();
    brain->StartDropCounterCalibration(m_record->m_sourceID, m_record->m_channel);
    m_counting = true;
    OSStartTimer(&m_timer);
}

void GCalibrateDropCounterDlg::OnDropsPerMLChanged() {
    const double rate = ReadNumber(m_dialog, kDropsPerML);
    OSEnableControl(m_dialog, kOKButton, rate > 0.0);
}

void GCalibrateDropCounterDlg::OnVolumeChanged() {
    UpdateReport();
}

void GCalibrateDropCounterDlg::OnTimer() {
    if (!m_counting)
        return;
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || Source() == nullptr) {
        // The device went: nothing more to count, and nothing of this count is kept.
        StopCounting();
        m_dropCount = 0;
        UpdateReport();
        EnableControls();
        MessageBox(GetStringByKey(L"IDSX_DROP_COUNTER_SOURCE_GONE"));
        return;
    }
    const int32_t drops = brain->GetDropCounterNumDrops();
    if (drops > 0)
        m_dropCount += static_cast<uint32_t>(drops);
    UpdateReport();
}

double GCalibrateDropCounterDlg::ComputeDropsPerML() const {
    const double volume = ReadNumber(m_dialog, kVolume);
    return volume > 0.0 ? static_cast<double>(m_dropCount) / volume : 0.0;
}

void GCalibrateDropCounterDlg::UpdateReport() {
    const std::wstring sub = GetStringByKey(L"IDSX_DROPS_SUB");
    OSSetControlText(
        m_dialog, kReportRate,
        ReplaceAllInString(GetStringByKey(L"IDSX_DROPSPERML"), sub, TwoPlaces(ComputeDropsPerML())));
    OSSetControlText(
        m_dialog, kReportDrops,
        ReplaceAllInString(GetStringByKey(L"IDSX_DROPS"), sub, UnsignedLongToString(m_dropCount)));
    const double volume = ReadNumber(m_dialog, kVolume);
    OSEnableControl(m_dialog, kOKButton, volume > 0.0 && m_dropCount != 0);
}

bool GCalibrateDropCounterDlg::OnOK() {
    if (m_record == nullptr)
        return false;
    const bool manual = OSGetCheckState(m_dialog, kManual);
    const double rate = manual ? ReadNumber(m_dialog, kDropsPerML) : ComputeDropsPerML();
    // Only a positive rate calibrates: zero drops per millilitre would turn every count into no volume.
    if (!(rate > 0.0))
        return false;
    m_record->m_dropsPerUnitVolume = rate;
    StopCounting();
    return true;
}

void GCalibrateDropCounterDlg::OnCancel() {
    StopCounting();
}

void GCalibrateDropCounterDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
