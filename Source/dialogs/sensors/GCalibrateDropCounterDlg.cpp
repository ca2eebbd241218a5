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

// Produces one drops-per-millilitre rate, either typed or worked out from counted drops and a
// typed volume, and writes it to the record on OK. In automatic mode OnStart has the brain count,
// OnTimer adds each tick's drops to fDropCount, and UpdateReport divides by the volume and decides
// whether OK is enabled. Mode changes, OK, Cancel, a lost source and destruction go through
// StopCounting, which ends both the timer and the brain's count. The brain and source are looked
// up anew at each use, since the device can go while the dialog is open.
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

GCalibrateDropCounterDlg::GCalibrateDropCounterDlg() : fTimerTarget(*this) {}

GCalibrateDropCounterDlg::~GCalibrateDropCounterDlg() {
    // Timer messages go to fTimerTarget, which refers to this dialog, so the timer has to stop
    // before the members are destroyed.
    StopCounting();
}

// Null when the brain, the record or the source is missing. A non-null result therefore also tells
// the caller that fRecord is set.
GKDXSource* GCalibrateDropCounterDlg::Source() const {
    GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr && fRecord != nullptr ? brain->GetSourceByID(fRecord->m_sourceID) : nullptr;
}

void GCalibrateDropCounterDlg::Initialize(SPlatformDialog* dialog, SDropCounterCalibration* record) {
    m_dialog = dialog;
    fRecord = record;
    fDropCount = 0;
    OSSetCheckState(dialog, kManual, true);
    OSSetCheckState(dialog, kAutomatic, false);
    OSSetControlText(dialog, kVolume, TwoPlaces(0.0));
    OSSetControlText(dialog, kDropsPerML, record != nullptr ? TwoPlaces(record->m_dropsPerUnitVolume) : L"");
    // The step texts are found by position after the first: control 1448 takes index first + 0,
    // control 1452 takes first + 4. The five strings must stay consecutive in the resources.
    const uint32_t first = GetStringIndexByKey(L"IDSX_CALIBDROP_0");
    for (int32_t i = 0; i < kStepCount; ++i)
        OSSetControlText(dialog, kStep0 + i, GetStringByIndex(first + static_cast<uint32_t>(i)));
    OSSetControlText(dialog, kReportDrops, L"");
    OSSetControlText(dialog, kReportRate, L"");
    EnableControls();
    OnDropsPerMLChanged();
    // The timer is only set up here; OnStart starts it.
    fTimer.Init(kTickMS, &fTimerTarget, kMsgTimerTick, nullptr);
}

// Leaves the OK button alone, so callers set it themselves through OnDropsPerMLChanged or
// UpdateReport.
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
    // The timer is stopped even when no count is open, while the brain is told only if OnStart had
    // begun one. That makes repeated calls harmless.
    fTimer.Stop();
    if (!fCounting)
        return;
    fCounting = false;
    if (GKDXBrain* brain = FindKDXBrain())
        brain->StopDropCounterCalibration();
}

void GCalibrateDropCounterDlg::OnManual() {
    SetRadioGroup(m_dialog, fModes, kManual);
    StopCounting();
    fDropCount = 0;
    OSSetControlText(m_dialog, kVolume, L"");
    EnableControls();
    OnDropsPerMLChanged();
}

void GCalibrateDropCounterDlg::OnAutomatic() {
    SetRadioGroup(m_dialog, fModes, kAutomatic);
    StopCounting();
    fDropCount = 0;
    OSSetControlText(m_dialog, kVolume, L"");
    EnableControls();
    OSEnableControl(m_dialog, kStart, true);
    // EnableControls has just enabled the volume field for a connected source; it is turned off
    // again until OnStart opens it.
    OSEnableControl(m_dialog, kVolume, false);
    UpdateReport();
    OSEnableControl(m_dialog, kOKButton, false);
}

void GCalibrateDropCounterDlg::OnStart() {
    OSEnableControl(m_dialog, kStart, false);
    OSEnableControl(m_dialog, kVolume, true);
    OSSetFocus(m_dialog, kVolume);
    fDropCount = 0;
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || Source() == nullptr) {
        MessageBox(GetStringByKey(L"IDSX_SENSOR_GONE_DURING_DIALOG"));
        EnableControls();
        return;
    }
    // Closes a count that is still open before the next begins, so starts and stops reach the
    // brain in pairs.
    StopCounting();
    brain->StartDropCounterCalibration(fRecord->m_sourceID, fRecord->m_channel);
    fCounting = true;
    OSStartTimer(&fTimer);
}

void GCalibrateDropCounterDlg::OnDropsPerMLChanged() {
    const double rate = ReadNumber(m_dialog, kDropsPerML);
    OSEnableControl(m_dialog, kOKButton, rate > 0.0);
}

void GCalibrateDropCounterDlg::OnVolumeChanged() {
    UpdateReport();
}

void GCalibrateDropCounterDlg::OnTimer() {
    // A tick that arrives after counting has ended must not add drops to a count already reset.
    if (!fCounting)
        return;
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || Source() == nullptr) {
        // The device went: nothing more to count, and nothing of this count is kept.
        StopCounting();
        // With the count at zero, UpdateReport shows 0 and disables OK. All of this is done before
        // the message box, so a tick arriving while it is open finds fCounting false.
        fDropCount = 0;
        UpdateReport();
        EnableControls();
        MessageBox(GetStringByKey(L"IDSX_DROP_COUNTER_SOURCE_GONE"));
        return;
    }
    const int32_t drops = brain->GetDropCounterNumDrops();
    // Zero and negative results are skipped: -1 cast to unsigned would turn a count of 0 into
    // 4294967295.
    if (drops > 0)
        fDropCount += static_cast<uint32_t>(drops);
    UpdateReport();
}

// 250 drops over 10 mL give 25. A volume that is not above zero gives 0 instead of a division by
// zero, and OnOK refuses that 0.
double GCalibrateDropCounterDlg::ComputeDropsPerML() const {
    const double volume = ReadNumber(m_dialog, kVolume);
    return volume > 0.0 ? static_cast<double>(fDropCount) / volume : 0.0;
}

void GCalibrateDropCounterDlg::UpdateReport() {
    const std::wstring sub = GetStringByKey(L"IDSX_DROPS_SUB");
    OSSetControlText(
        m_dialog, kReportRate,
        ReplaceAllInString(GetStringByKey(L"IDSX_DROPSPERML"), sub, TwoPlaces(ComputeDropsPerML())));
    OSSetControlText(
        m_dialog, kReportDrops,
        ReplaceAllInString(GetStringByKey(L"IDSX_DROPS"), sub, UnsignedLongToString(fDropCount)));
    const double volume = ReadNumber(m_dialog, kVolume);
    // Both parts are needed: a volume without drops gives a rate of 0, and drops without a volume
    // give no rate.
    OSEnableControl(m_dialog, kOKButton, volume > 0.0 && fDropCount != 0);
}

bool GCalibrateDropCounterDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    const bool manual = OSGetCheckState(m_dialog, kManual);
    const double rate = manual ? ReadNumber(m_dialog, kDropsPerML) : ComputeDropsPerML();
    // Only a positive rate calibrates: zero drops per millilitre would turn every count into no volume.
    if (!(rate > 0.0))
        return false;
    // The record is written nowhere else in this dialog, so Cancel leaves the earlier rate in
    // place.
    fRecord->m_dropsPerUnitVolume = rate;
    StopCounting();
    return true;
}

void GCalibrateDropCounterDlg::OnCancel() {
    StopCounting();
}

void GCalibrateDropCounterDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
