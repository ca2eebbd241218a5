// The triggering page of the data-collection dialog: showing, enabling and reading back its controls.
#include "dialogs/collection/GDataCollectTrigPanel.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GTypedField.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"
#include "dialogs/columns/GCalcColumnDefPanel.h"

#include <cmath>

namespace {

// Carries the trigger settings from the record to the controls and back. SetControls shows the
// record and GetControls stores the controls; in between, the handlers work on the controls,
// except that choosing a constant also changes the record at once. Sensor rows are positions in a
// list fetched anew from the brain, so a row is checked against the current list before use.
// m_selectedSensorIndex remembers the row last taken over, which keeps OnSensorCombo from
// replacing a value that belongs to the same sensor. Enabling everything but the enable box is
// left to UpdateControls.
constexpr char kSourceFile[] = "GDataCollectTrigPanel";

// Popup rows are positions in this list, and OnSensorCombo uses the same row in the list of
// mid-range values, so both must ask the brain for the same kind of sensor.
std::vector<GKDXSensor*> TriggerSensors() {
    const GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr ? brain->GetSensorPtrVector(GKDXBrain::kSensorsCanTrigger)
                            : std::vector<GKDXSensor*>();
}

// The trigger value as the value text shows it. The general form keeps every digit that matters: a
// whole-number form would turn 2.5 into 3 and hand that back on OK.
std::wstring TriggerValueText(double value) {
    return FormatNumber(value, 12, 0);
}

SMathConstantList DocumentConstants() {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr ? document->GetMathConstants() : SMathConstantList();
}

// The samples from before the trigger as typed, where the field takes them: a whole number from 0 to
// the most a run collects. Anything else is refused on OK and never read as another count.
bool ReadPretriggerCount(SPlatformDialog* dialog, uint32_t& count) {
    const double value = ReadTypedFieldNumber(dialog, GDataCollectTrigPanel::kPretriggerEdit);
    // The test is a negated "all hold" so that NaN, which fails every comparison, is refused too.
    // 0 passes; 2.5 fails because its floor is 2. On refusal count is left untouched, which
    // GetControls relies on.
    if (!(value >= 0.0 && value <= GCollectionRecord::kMostSamples && value == std::floor(value)))
        return false;
    count = static_cast<uint32_t>(value);
    return true;
}

// A negative row is turned down before the cast to an unsigned type, and an empty list takes no
// row.
bool IsInside(int32_t row, size_t count) {
    return row >= 0 && static_cast<size_t>(row) < count;
}

} // namespace

void GDataCollectTrigPanel::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    m_dialog = dialog;
    m_record = record;
    m_selectedSensorIndex = -1;
    m_startRadios = {kKeyboardRadio, kSensorRadio};
    m_directionRadios = {kIncreasingRadio, kDecreasingRadio};
    m_valueRadios = {kManualRadio, kConstantRadio};
    // Comes last, since SetControls needs the record and the three radio lists set above.
    SetControls();
}

void GDataCollectTrigPanel::FillSensorControls(const std::vector<GKDXSensor*>& sensors, bool enabled) {
    OSSetCheckState(m_dialog, kEnabledCheck, enabled && !sensors.empty());
    OSEnableControl(m_dialog, kEnabledCheck, !sensors.empty());
    std::vector<std::wstring> names;
    for (const GKDXSensor* sensor : sensors)
        names.push_back(sensor->GetDisplayName(true, true));
    // With no remembered row the first is shown, but the member stays -1, so the next
    // OnSensorCombo treats that row as a new choice.
    OSSetPopupItems(m_dialog, kSensorPopup, names, std::wstring(),
                    m_selectedSensorIndex >= 0 ? m_selectedSensorIndex : 0);
}

void GDataCollectTrigPanel::SetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "SetControls", __LINE__, L"No record"))
        return;
    const GCollectionRecord& record = *m_record;
    const GTriggerRecord& trigger = record.m_triggerRecord;
    const std::vector<GKDXSensor*> sensors = TriggerSensors();

    OSSetControlText(m_dialog, kWarningText, GetStringByKey(L"IDSX_TRIGGERING_WARNING"));
    SetRadioGroup(m_dialog, m_startRadios, record.m_bKDXFastStart ? kKeyboardRadio : kSensorRadio);
    m_selectedSensorIndex = -1;
    // The record names its sensor by channel and source, not by row, because the position in the
    // list can differ from one time to the next. Both must match; without a match the index stays
    // -1.
    for (size_t i = 0; i < sensors.size(); ++i)
        if (sensors[i]->GetChannelIndex() == trigger.m_triggerChannel &&
            static_cast<int32_t>(sensors[i]->GetSourceID()) == trigger.m_triggerSourceID) {
            m_selectedSensorIndex = static_cast<int32_t>(i);
            break;
        }
    FillSensorControls(sensors, record.m_bTriggerEnabled);
    SetRadioGroup(m_dialog, m_directionRadios,
                  trigger.m_triggerType == GTriggerRecord::kIncreasing ? kIncreasingRadio : kDecreasingRadio);
    SetRadioGroup(m_dialog, m_valueRadios, trigger.m_bUseConstant ? kConstantRadio : kManualRadio);
    OSSetControlText(m_dialog, kValueEdit, TriggerValueText(trigger.m_triggerValue));

    std::vector<std::wstring> constants;
    GetMathConstantStrings(constants, trigger.m_constantName);
    const int32_t named = FindMathConstantIndex(DocumentConstants(), trigger.m_constantName);
    // This entry follows the constants, so its row equals their number, and OnConstantCombo
    // recognises it by that: with three constants in rows 0 to 2, row 3 runs the editor.
    constants.push_back(GetStringByKey(L"IDSX_EDIT_CONSTANTS_COMBO"));
    OSSetPopupItems(m_dialog, kConstantPopup, constants, std::wstring(), named >= 0 ? named : 0);

    // Cleared first, because OnSensorCombo returns without setting the units when no valid row is
    // chosen.
    OSSetControlText(m_dialog, kUnitsText, std::wstring());
    // Must follow the filling of the value field. If the record's sensor was found, its row equals
    // m_selectedSensorIndex and the record's value stays; if not, row 0 differs from -1 and the
    // middle of that sensor's range replaces the value.
    OnSensorCombo();
    OSSetControlText(m_dialog, kPretriggerEdit, UnsignedLongToString(trigger.m_preTriggerData));
    OSSetControlText(m_dialog, kPointsBeforeText, GetStringByKey(L"IDSX_TRIGGER_SAMPLES_BEFORE_TRIGGER"));
    // Runs after the fields are filled, as it reads the check box, the radios and the pretrigger
    // count back from the controls.
    UpdateControls();
}

void GDataCollectTrigPanel::UpdateControls() {
    const bool on = OSGetCheckState(m_dialog, kEnabledCheck);
    for (int32_t id : {kKeyboardRadio, kSensorRadio, kWarningText, kPointsBeforeText, kCollectText,
                       kPretriggerEdit, kPretriggerNote})
        OSEnableControl(m_dialog, id, on);

    uint32_t count = 0;
    // A refused entry or a count of 0 blanks the note; 100 puts "100" into the warning text.
    OSSetControlText(m_dialog, kPretriggerNote,
                     !ReadPretriggerCount(m_dialog, count) || count == 0
                         ? std::wstring()
                         : ReplaceCountInString(GetStringByKey(L"IDSX_PRETRIGGER_WARNING"),
                                                GetStringByKey(L"IDSX_PRETRIGGER_WARNING_SUB"),
                                                UnsignedLongToString(count)));

    const bool sensorStart = on && OSGetCheckState(m_dialog, kSensorRadio);
    for (int32_t id : {kStartWhenText, kSensorPopup, kIncreasingRadio, kDecreasingRadio, kManualRadio,
                       kConstantRadio, kIsText, kAcrossText, kUnitsText})
        OSEnableControl(m_dialog, id, sensorStart);
    // While a sensor starts the run, just one of the value field and the constant popup is
    // enabled; otherwise both are off.
    const bool typed = OSGetCheckState(m_dialog, kManualRadio);
    OSEnableControl(m_dialog, kValueEdit, sensorStart && typed);
    OSEnableControl(m_dialog, kConstantPopup, sensorStart && !typed);
}

void GDataCollectTrigPanel::OnSensorCombo() {
    const int32_t row = OSGetPopupIndex(m_dialog, kSensorPopup);
    if (row < 0)
        return;
    const std::vector<GKDXSensor*> sensors = TriggerSensors();
    if (!IsInside(row, sensors.size())) {
        // The popup still lists a sensor that has gone since it was filled.
        Trace(L"The chosen trigger sensor is no longer connected", kSourceFile, "OnSensorCombo", __LINE__);
        return;
    }
    const GKDXSensor* sensor = sensors[static_cast<size_t>(row)];
    OSSetControlText(m_dialog, kUnitsText, sensor->GetUnits());
    // The same row gets its units refreshed but keeps its value, which may have been typed or come
    // from the record.
    if (row == m_selectedSensorIndex)
        return;
    // The brain needs no null check here: without one TriggerSensors returns an empty list, and no
    // row would have got past the check above.
    const std::vector<double> middles =
        FindKDXBrain()->GetSensorMidRangeValues(GKDXBrain::kSensorsCanTrigger, 0);
    // This list is fetched separately, so the row is checked against its own length. If it is too
    // short, the value stays and the row still counts as taken over.
    if (IsInside(row, middles.size()))
        OSSetControlText(m_dialog, kValueEdit, TriggerValueText(middles[static_cast<size_t>(row)]));
    m_selectedSensorIndex = row;
}

void GDataCollectTrigPanel::OnConstantCombo() {
    const int32_t row = OSGetPopupIndex(m_dialog, kConstantPopup);
    if (!Assert(m_record != nullptr, kSourceFile, "OnConstantCombo", __LINE__, L"No record") || row < 0)
        return;
    const SMathConstantList constants = DocumentConstants();
    if (IsInside(row, constants.size())) {
        if (!Assert(GetApplicationBrain() != nullptr && GetCurrentDocument() != nullptr, kSourceFile,
                    "OnConstantCombo", __LINE__, L"No application document"))
            return;
        const SMathConstant& constant = constants[static_cast<size_t>(row)];
        OSSetControlText(m_dialog, kValueEdit, FormatNumber(constant.value, constant.numPlaces, 1));
        // The name reaches the record here, ahead of GetControls, which reads the popup again.
        m_record->m_triggerRecord.m_constantName = constant.name;
    } else if (static_cast<size_t>(row) == constants.size()) {
        BrowseConstants(m_dialog, kConstantPopup, kValueEdit, m_record->m_triggerRecord.m_constantName);
    }
}

void GDataCollectTrigPanel::OnKeyboardRadio() {
    SetRadioGroup(m_dialog, m_startRadios, kKeyboardRadio);
    UpdateControls();
}

void GDataCollectTrigPanel::OnSensorRadio() {
    SetRadioGroup(m_dialog, m_startRadios, kSensorRadio);
    UpdateControls();
}

// The direction decides nothing about which controls are enabled, so UpdateControls is not called,
// unlike for the start and value radios.
void GDataCollectTrigPanel::OnIncreasingRadio() {
    SetRadioGroup(m_dialog, m_directionRadios, kIncreasingRadio);
}

void GDataCollectTrigPanel::OnDecreasingRadio() {
    SetRadioGroup(m_dialog, m_directionRadios, kDecreasingRadio);
}

// The value field keeps its text, so the value of a constant shown there can serve as the start
// for typing.
void GDataCollectTrigPanel::OnManualRadio() {
    SetRadioGroup(m_dialog, m_valueRadios, kManualRadio);
    UpdateControls();
}

void GDataCollectTrigPanel::OnConstantRadio() {
    SetRadioGroup(m_dialog, m_valueRadios, kConstantRadio);
    // Applies the row already selected, so the value field and the record follow the popup without
    // a new choice. If the selected row is the last entry, this runs the constants editor.
    OnConstantCombo();
    UpdateControls();
}

void GDataCollectTrigPanel::OnEnabledCheck() {
    UpdateControls();
}

// The note quotes the count, so it has to be worded again after each change.
void GDataCollectTrigPanel::OnPretriggerChanged() {
    UpdateControls();
}

void GDataCollectTrigPanel::GetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "GetControls", __LINE__, L"No record") ||
        !Assert(GetApplicationBrain() != nullptr && GetCurrentDocument() != nullptr, kSourceFile,
                "GetControls", __LINE__, L"No application document"))
        return;
    GCollectionRecord& record = *m_record;
    GTriggerRecord& trigger = record.m_triggerRecord;
    record.m_bTriggerEnabled = OSGetCheckState(m_dialog, kEnabledCheck);
    record.m_bKDXFastStart = OSGetCheckState(m_dialog, kKeyboardRadio);

    const std::vector<GKDXSensor*> sensors = TriggerSensors();
    m_selectedSensorIndex = OSGetPopupIndex(m_dialog, kSensorPopup);
    // With no row selected, the two flags above are stored and the rest of the trigger record
    // keeps its earlier values.
    if (m_selectedSensorIndex < 0)
        return;
    // A missing sensor does not stop the reading: direction, value and pretrigger count are still
    // stored, and the sensor controls are refilled at the end.
    const bool sensorGone = !IsInside(m_selectedSensorIndex, sensors.size());
    if (!sensorGone) {
        const GKDXSensor* sensor = sensors[static_cast<size_t>(m_selectedSensorIndex)];
        trigger.m_triggerChannel = sensor->GetChannelIndex();
        trigger.m_triggerSourceID = static_cast<int32_t>(sensor->GetSourceID());
    }
    trigger.m_triggerType = OSGetCheckState(m_dialog, kIncreasingRadio) ? GTriggerRecord::kIncreasing
                                                                        : GTriggerRecord::kDecreasing;
    trigger.m_bUseConstant = OSGetCheckState(m_dialog, kConstantRadio);
    // A value the field does not take is refused on OK (while it is typed); the record keeps its own
    // rather than one read from part of the text.
    const double typed = ReadTypedFieldNumber(m_dialog, kValueEdit);
    if (std::isfinite(typed) && std::fabs(typed) <= kHugeValue)
        trigger.m_triggerValue = typed;
    if (trigger.m_bUseConstant) {
        const SMathConstantList constants = DocumentConstants();
        const int32_t row = OSGetPopupIndex(m_dialog, kConstantPopup);
        if (IsInside(row, constants.size())) {
            trigger.m_constantName = constants[static_cast<size_t>(row)].name;
            // Replaces the number just read from the value field, so the record gets the
            // constant's own value and not its formatted text.
            trigger.m_triggerValue = constants[static_cast<size_t>(row)].value;
        } else {
            // No constant chosen (the document may have none): the settings' check refuses the
            // empty name and points at the constant popup.
            Trace(L"No constant chosen for the trigger value", kSourceFile, "GetControls", __LINE__);
            trigger.m_constantName.clear();
        }
    }
    // The result can be ignored: a refused entry leaves the record's earlier count in place.
    ReadPretriggerCount(m_dialog, trigger.m_preTriggerData);

    if (sensorGone) {
        Trace(L"The chosen trigger sensor is no longer connected", kSourceFile, "GetControls", __LINE__);
        // IsTriggerSensorMissing in the dialog takes a source of 0 or a negative channel as a
        // missing sensor, and OnOK then refuses a time-based run that starts on one. Keep these
        // values in step with that test.
        trigger.m_triggerSourceID = 0;
        trigger.m_triggerChannel = -1;
        m_selectedSensorIndex = -1;
        FillSensorControls(sensors, OSGetCheckState(m_dialog, kEnabledCheck));
        // Taking over the new row before the call makes OnSensorCombo see no change, so it updates
        // the units and leaves the value field alone.
        m_selectedSensorIndex = OSGetPopupIndex(m_dialog, kSensorPopup);
        OnSensorCombo();
        UpdateControls();
    }
}

// Has no refusal of its own; GDataCollectionDialog::OnOK judges the typed fields and the working
// copy.
bool GDataCollectTrigPanel::OnOK() {
    GetControls();
    return true;
}

// Does nothing, as GDataCollectionDialog::OnHelp picks the help topic by the active page.
void GDataCollectTrigPanel::OnHelp() {}
