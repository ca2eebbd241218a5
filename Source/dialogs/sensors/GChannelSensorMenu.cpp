// The channel button's sensor menu: building the entry lists and carrying out the chosen entry.
#include "dialogs/sensors/GChannelSensorMenu.h"
#include "dialogs/collection/GPhotogateDistance.h"
#include "dialogs/sensors/SValueWithUnitRecord.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/calibration/GUnitConversions.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/SSelectNamesDlgOptions.h"

namespace {

// The menu is identified by its displayed text: building it and carrying out a choice both turn a
// row's text back into an entry by comparing it with the string table. Building reads the sensor's
// facts once, filters the fixed entries, drops stray separators, and adds the sensor's
// calibrations or units as indented rows in three parallel lists. Carrying out a choice takes the
// same texts back, and a listed row is found by its distance from the heading or by its name. The
// rows, their order and their wording must therefore reach the action unchanged.
constexpr int32_t kDigitalCountSensorType = 10;
constexpr int32_t kOfflinePortType = -1;
constexpr uint32_t kPhotogateHelpPage = 100;
constexpr uint32_t kNoHelpButton = 28;
constexpr double kMetersPerFoot = 0.3048;
// Added in front of the listed calibrations and units. For units it is stripped again before the
// name is looked up, so it may consist only of spaces.
const wchar_t* const kListIndent = L"    ";

// The entries the menu knows, in the order the chosen text is compared with them.
enum class Entry {
    Calibrate,
    SensorInfo,
    Zero,
    Reverse,
    ChooseSensor,
    RemoveSensor,
    RadiationInterval,
    SetDistance,
    PhotogateHelp,
    MDSetOffset,
    MDSetTemp,
    RMSSetX4,
    ResetOnCollect,
    AnalogOut,
    ChangeSensorRange,
    DigitalOut,
    CurrentCalibrations,
    CurrentUnits,
    SpectrometerSelectWavelengths,
    SpectrometerSupportWebsite,
    Plain,
};

// Searched from the top, and the first equal text wins, so two keys with the same wording would
// both lead to the earlier entry. Plain has no row, being the answer when nothing matches.
const std::pair<Entry, const wchar_t*> kEntryKeys[] = {
    {Entry::Calibrate, L"IDSX_SENSOR_MENU_CALIBRATE"},
    {Entry::SensorInfo, L"IDSX_SENSOR_MENU_SENSOR_INFO"},
    {Entry::Zero, L"IDSX_SENSOR_MENU_ZERO"},
    {Entry::Reverse, L"IDSX_SENSOR_MENU_REVERSE"},
    {Entry::ChooseSensor, L"IDSX_SENSOR_MENU_CHOOSE_SENSOR"},
    {Entry::RemoveSensor, L"IDSX_SENSOR_MENU_REMOVE_SENSOR"},
    {Entry::RadiationInterval, L"IDSX_SENSOR_MENU_RADIATION_INTERVAL"},
    {Entry::SetDistance, L"IDSX_SENSOR_MENU_SET_DISTANCE"},
    {Entry::PhotogateHelp, L"IDSX_SENSOR_MENU_PHOTOGATE_HELP"},
    {Entry::MDSetOffset, L"IDSX_SENSOR_MENU_MD_SET_OFFSET"},
    {Entry::MDSetTemp, L"IDSX_SENSOR_MENU_MD_SET_TEMP"},
    {Entry::RMSSetX4, L"IDSX_SENSOR_MENU_RMS_SET_X4"},
    {Entry::ResetOnCollect, L"IDSX_SENSOR_MENU_RESET_ON_COLLECT"},
    {Entry::AnalogOut, L"IDSX_SENSOR_MENU_ANALOG_OUT"},
    {Entry::ChangeSensorRange, L"IDSX_SENSOR_MENU_CHANGE_SENSOR_RANGE"},
    {Entry::DigitalOut, L"IDSX_SENSOR_MENU_DIGITAL_OUT"},
    {Entry::CurrentCalibrations, L"IDSX_SENSOR_MENU_CURRENT_CALIBRATIONS"},
    {Entry::CurrentUnits, L"IDSX_SENSOR_MENU_CURRENT_UNITS"},
    {Entry::SpectrometerSelectWavelengths, L"IDSX_SENSOR_MENU_SPECTROMETER_SELECT_WAVELENGTHS"},
    {Entry::SpectrometerSupportWebsite, L"IDSX_SENSOR_MENU_SPECTROMETER_SUPPORT_WEBSITE"},
};

// Compares with the strings as they are at the time of the call. Separators, calibration names and
// unit names have no key here and come out as Plain.
Entry EntryOfText(const std::wstring& text) {
    for (const auto& [entry, key] : kEntryKeys)
        if (text == GetStringByKey(key))
            return entry;
    return Entry::Plain;
}

// What the menu reads of the channel's sensor.
struct SSensorFacts {
    // May be null for an empty channel; the other fields then keep their defaults, and the entries
    // that need a sensor are left out.
    GKDXSensor* sensor = nullptr;
    std::vector<std::wstring> calibrationNames;
    // An index into calibrationNames, filled in by the same call that makes the list; -1 until
    // then.
    int32_t currentCalibration = -1;
    bool hasCalibration = false; // a current calibration exists
    SCalibrationRecord calibration;
    bool hasConversions = false;

    bool HasCalibrations() const { return !calibrationNames.empty(); }
    // False for an empty channel, so a true answer also proves that there is a sensor.
    bool IsNamed(const wchar_t* idName) const {
        return sensor != nullptr && sensor->GetSensorIDName() == idName;
    }
};

SSensorFacts ReadSensor(GKDXSensor* sensor) {
    SSensorFacts facts;
    facts.sensor = sensor;
    if (sensor == nullptr)
        return facts;
    // The number passed is the one the sensor reports, and the call gives both the names and the
    // index of the current one, which keeps the two consistent.
    facts.calibrationNames = sensor->GetCalibrationNameList(
        &facts.currentCalibration, sensor->GetReportedAutoID(), false, nullptr, nullptr);
    facts.hasCalibration = sensor->GetCurrentCalibrationRecord(&facts.calibration);
    facts.hasConversions = !sensor->GetSensorRecord().m_UnitConversions.empty();
    return facts;
}

// Decides only whether an entry appears; whether it is enabled or checked is settled later.
// Entries whose check mark is read from the sensor must be refused here for an empty channel,
// because the menu builder then uses the sensor without a test.
bool IsIncluded(Entry entry, const SSensorFacts& facts, const GKDXSource& source, int32_t channel) {
    const GKDXSensor* sensor = facts.sensor;
    const bool online = source.GetPortType() != kOfflinePortType;
    // Null exactly when the sensor is null, so each use of it below stands behind a test of the
    // sensor.
    const SSensorRecord* record = sensor != nullptr ? &sensor->GetSensorRecord() : nullptr;
    switch (entry) {
    case Entry::Calibrate:
        return sensor && facts.HasCalibrations() && record->m_UserCalibrationSupported;
    case Entry::SensorInfo:
        return sensor && record->m_ShowSensorInfo && facts.HasCalibrations();
    case Entry::Zero:
        return sensor && facts.HasCalibrations() && record->m_ZeroSupported && online;
    case Entry::Reverse:
        return sensor && facts.HasCalibrations() && record->m_ReverseSupported && online;
    case Entry::ChooseSensor:
        return !source.IsBuiltInSensorChannel(channel);
    case Entry::RemoveSensor:
        return sensor && !source.IsBuiltInSensorChannel(channel);
    case Entry::RadiationInterval:
        return sensor && record->m_SensorType == kDigitalCountSensorType;
    case Entry::SetDistance:
        return sensor && facts.hasCalibration && facts.calibration.m_SetDistance;
    case Entry::PhotogateHelp:
        return facts.IsNamed(L"KPG");
    case Entry::MDSetOffset:
        return sensor && record->m_UserOffsetSupported;
    case Entry::MDSetTemp:
        return facts.IsNamed(L"MD");
    case Entry::RMSSetX4:
    case Entry::ResetOnCollect:
        return facts.IsNamed(L"RMS");
    case Entry::AnalogOut:
        return source.IsAnalogOutChannel(channel);
    // Offered only when the sensor reports no number of its own and its record has more than one
    // range, since a sensor that reports its number already settles its range.
    case Entry::ChangeSensorRange:
        return sensor && sensor->GetReportedAutoID() == 0 && record->m_NumAutoIDs > 1;
    case Entry::DigitalOut:
        return facts.IsNamed(L"Pylox");
    // The two headings exclude each other: a sensor with unit conversions gets the units heading,
    // one without them the calibrations heading, matching the rows added by AppendSensorList.
    case Entry::CurrentCalibrations:
        return sensor && !facts.hasConversions && facts.HasCalibrations();
    case Entry::CurrentUnits:
        return sensor && facts.hasConversions;
    case Entry::SpectrometerSelectWavelengths:
    case Entry::SpectrometerSupportWebsite:
        return sensor && source.GetType() == kTypeSourceKDXSpectrometer;
    // Separators and unknown texts pass here; separators left without neighbours are removed
    // afterwards.
    case Entry::Plain:
        return true;
    }
    return true;
}

// Drops every separator that starts or ends the list or touches another separator.
std::vector<std::wstring> WithoutStraySeparators(const std::vector<std::wstring>& entries) {
    const std::wstring separator = GetStringByKey(L"IDSX_MENU_SEPARATOR");
    std::vector<std::wstring> kept;
    const size_t n = entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries[i] == separator) {
            if (i == 0 || i + 1 == n || entries[i - 1] == separator || entries[i + 1] == separator)
                continue;
        }
        kept.push_back(entries[i]);
    }
    return kept;
}

// The three lists are matched by index, so rows go in through here to keep their lengths equal.
void Append(std::vector<std::wstring>* texts, std::vector<bool>* enabled, std::vector<bool>* checked,
            const std::wstring& text, bool on, bool mark) {
    texts->push_back(text);
    enabled->push_back(on);
    checked->push_back(mark);
}

// The sensor's calibrations or units after the kept entries.
void AppendSensorList(const SSensorFacts& facts, bool collecting, std::vector<std::wstring>* texts,
                      std::vector<bool>* enabled, std::vector<bool>* checked) {
    const GKDXSensor& sensor = *facts.sensor;
    if (facts.IsNamed(L"KPG")) {
        // This sensor lists all calibrations of its record under their user names, and the mark is
        // found by the ID name instead of the index that came with the name list.
        const std::vector<SCalibrationRecord>& modes = sensor.GetSensorRecord().m_Calibrations;
        const int32_t current =
            sensor.GetSensorRecord().FindCalibrationIndexByIDName(sensor.GetCalibrationIDName());
        for (size_t i = 0; i < modes.size(); ++i)
            Append(texts, enabled, checked, kListIndent + modes[i].m_UserName, !collecting,
                   static_cast<int32_t>(i) == current);
    } else if (!facts.hasConversions) {
        for (size_t i = 0; i < facts.calibrationNames.size(); ++i)
            Append(texts, enabled, checked, kListIndent + facts.calibrationNames[i], !collecting,
                   static_cast<int32_t>(i) == facts.currentCalibration);
    } else {
        const std::wstring& family = sensor.GetSensorRecord().m_UnitConversionFamily;
        const std::wstring units = sensor.GetUnits();
        // Rows show the translated name, but the mark compares the real name with the sensor's
        // units, so it does not depend on the wording shown.
        for (const std::wstring& name : sensor.GetConversionNames())
            Append(texts, enabled, checked, kListIndent + GetDisplayedNameFromRealName(family, name),
                   !collecting, name == units);
    }
}

} // namespace

void GChannelSensorMenu::GetCalibrationMenuForChannel(uint32_t sourceID, int32_t channel,
                                                      std::vector<std::wstring>* texts,
                                                      std::vector<bool>* enabled,
                                                      std::vector<bool>* checked) {
    GASSERT(texts != nullptr && enabled != nullptr && checked != nullptr, L"menu lists missing");
    if (texts == nullptr || enabled == nullptr || checked == nullptr)
        return;
    // Cleared before the source is looked up, so a missing source gives an empty menu and not the
    // rows of an earlier call.
    texts->clear();
    enabled->clear();
    checked->clear();
    GKDXBrain* brain = FindKDXBrain();
    GKDXSource* source = brain != nullptr ? brain->GetSourceByID(sourceID) : nullptr;
    if (source == nullptr) {
        GTRACE(L"Channel menu: source " + std::to_wstring(sourceID) + L" is gone");
        return;
    }
    const SSensorFacts facts = ReadSensor(brain->GetSensorForChannelIndex(sourceID, channel));

    std::vector<std::wstring> included;
    // The fixed entries are the strings strictly between the two markers, and their order in the
    // string table is the order of the menu. With markers at 100 and 104, strings 101 to 103 are
    // read.
    const uint32_t first = GetStringIndexByKey(L"IDSX_SENSOR_MENU_START") + 1;
    const uint32_t last = GetStringIndexByKey(L"IDSX_LAST_SENSOR_MENU");
    for (uint32_t i = first; i < last; ++i) {
        const std::wstring text = GetStringByIndex(i);
        if (IsIncluded(EntryOfText(text), facts, *source, channel))
            included.push_back(text);
    }

    const bool collecting = brain->IsCollecting();
    const bool online = source->GetPortType() != kOfflinePortType;
    for (const std::wstring& text : WithoutStraySeparators(included)) {
        bool on = true;
        bool mark = false;
        switch (EntryOfText(text)) {
        case Entry::Calibrate:
        case Entry::ChangeSensorRange:
            on = !collecting;
            break;
        case Entry::Reverse:
            on = !collecting;
            // The sensor is used without a test here and in the two other marked cases, because
            // IsIncluded lets these entries through only when there is one.
            mark = facts.sensor->GetReverse();
            break;
        case Entry::RMSSetX4:
            on = !collecting;
            mark = facts.sensor->GetX4Mode();
            break;
        case Entry::Zero:
            // A firmware update on any device blocks zeroing, even if this channel's own device is
            // not the one being updated.
            on = !collecting && online && !brain->IsAnyFirmwareUpdateRunning();
            break;
        case Entry::DigitalOut:
            // Needs at least one input sensor besides an idle collection; otherwise the row is
            // shown but disabled.
            on = !collecting && !brain->GetSensorPtrVector(GKDXBrain::kSensorsInput).empty();
            break;
        case Entry::ResetOnCollect:
            mark = facts.sensor->GetResetOnCollect();
            break;
        // The remaining entries stay enabled during collection and carry no mark.
        default:
            break;
        }
        Append(texts, enabled, checked, text, on, mark);
    }
    if (facts.sensor != nullptr)
        AppendSensorList(facts, collecting, texts, enabled, checked);
}

namespace {

// The distance offset of the motion detector, kept in meters and shown in the sensor's units (unit 1
// meters, 0 feet).
void RunOffsetDialog(GKDXSensor& sensor) {
    const bool feet = sensor.GetUnits() == GetStringByKey(L"IDSX_SENSORMAP_UNITS_FEET");
    SValueWithUnitRecord record{feet ? sensor.GetChannelOffset() / kMetersPerFoot : sensor.GetChannelOffset(),
                                feet ? 0 : 1};
    if (!OSSetOffsetDialog(record))
        return;
    sensor.SetChannelOffset(feet ? record.m_value * kMetersPerFoot : record.m_value);
}

// The air temperature the motion detector's speed of sound follows, kept in the preferences.
void RunTemperatureDialog() {
    GApplicationBrain* application = GetApplicationBrain();
    GPreferences* preferences = application != nullptr ? application->GetPreferences() : nullptr;
    if (preferences == nullptr) {
        GTRACE(L"Channel menu: no preferences for the temperature");
        return;
    }
    SValueWithUnitRecord record{preferences->m_temperature, preferences->m_nTemperatureUnits};
    if (!OSSetTemperatureDialog(record))
        return;
    preferences->m_temperature = record.m_value;
    preferences->m_nTemperatureUnits = record.m_unit;
    preferences->WriteAllPreferences();
}

// The counting interval of counting sensors. The collection settings hold it in its own time unit,
// which the dialog shows and edits as it stands.
void RunRadiationIntervalDialog(GKDXBrain& brain) {
    // A reference to the brain's own settings, so the assignments at the end take effect directly.
    GCollectionRecord& settings = brain.GetCollectionRecord();
    SValueWithUnitRecord record{settings.m_radiationInterval, settings.m_radiationIntervalTimeUnit};
    if (!OSSetRadiationIntervalDialog(record))
        return;
    // Confirming without a change ends here and does not write to the settings.
    if (record.m_value == settings.m_radiationInterval &&
        record.m_unit == settings.m_radiationIntervalTimeUnit)
        return;
    settings.m_radiationInterval = record.m_value;
    settings.m_radiationIntervalTimeUnit = record.m_unit;
}

// Switches a multi-range sensor without an auto-ID to the range the user picks.
void SwitchRange(GKDXSensor& sensor) {
    // A copy, so the loop over its calibrations does not depend on what changing the sensor's
    // calibration does to the sensor's record.
    const SSensorRecord record = sensor.GetSensorRecord();
    SCalibrationRecord current;
    if (!sensor.GetCurrentCalibrationRecord(&current))
        return;
    // Turns the number into a row of the switch labels: with a base of 20, number 22 is row 2. The
    // way back adds the same base.
    const int32_t currentIndex = current.m_IDValue - record.m_BaseAutoID;
    GASSERT(currentIndex >= 0, L"range below the sensor's first auto-ID");
    SSelectNamesDlgOptions options;
    options.m_names = record.m_SwitchLabels;
    options.m_bSingleChoice = true;
    options.m_chosen = {currentIndex};
    options.m_title = GetStringByKey(L"IDSX_PROMPT_FOR_SWITCH");
    options.m_instructions = GetStringByKey(L"IDSX_PROMPT_FOR_SWITCH_INSTRUCT");
    options.m_helpTopic = kNoHelpButton;
    options.m_bAllowEmptyChoice = false;
    // Cancelling, choosing nothing and choosing the range already in use all end here, before any
    // activity is stopped.
    if (!OSSelectNamesDialog(options) || options.m_chosen.empty() || options.m_chosen.front() == currentIndex)
        return;
    const int32_t newAutoID = options.m_chosen.front() + record.m_BaseAutoID;
    const std::wstring units = sensor.GetUnits();
    for (const SCalibrationRecord& entry : record.m_Calibrations) {
        if (entry.m_IDValue == newAutoID && entry.m_Units == units) {
            // Lives to the end of this block, so it spans the whole change of calibration.
            StStopKDXActivity stopActivity;
            const double oldMin = current.m_YMin;
            const double oldMax = current.m_YMax;
            sensor.ChangeCalibration(entry, true, true);
            // Called after the change with the limits of the previous calibration, which come from
            // the local copy taken before the dialog.
            sensor.MakeConversionEquation(units, oldMin, oldMax);
            sensor.SetApplyMemoryCalibration(false);
            sensor.SetTakeMemoryPageUnits(false);
            break;
        }
    }
    PostAsyncMessageNoData(kTypeAppBrain, kMsgKDXRefreshWindows, __FILE__, __func__, __LINE__);
}

// A listed calibration or unit: switches the sensor to it.
void SwitchCalibrationOrUnits(GKDXBrain& brain, GKDXSensor* sensor, const std::vector<std::wstring>& texts,
                              size_t chosen) {
    size_t heading = 0;
    bool headingSeen = false;
    // Walks up to the chosen row and keeps the last heading met, so the texts must be the complete
    // menu and not just the listed rows.
    for (size_t i = 0; i <= chosen; ++i) {
        const Entry entry = EntryOfText(texts[i]);
        if (entry == Entry::CurrentCalibrations || entry == Entry::CurrentUnits) {
            heading = i;
            headingSeen = true;
        }
    }
    // The heading is itself a row that can be chosen, and choosing it changes nothing.
    if (sensor == nullptr || (headingSeen && heading == chosen))
        return;
    if (sensor->GetSensorRecord().m_UnitConversions.empty()) {
        GTRACE(L"GKDXInterface - Calibration Switch");
        StStopKDXActivity stopActivity;
        // The old units and limits must be read before the selection, because afterwards the
        // sensor answers for the new calibration while the conversion equation needs the old
        // values.
        const std::wstring oldUnits = sensor->GetUnits();
        SCalibrationRecord old;
        const bool hasOld = sensor->GetCurrentCalibrationRecord(&old);
        GASSERT(hasOld, L"sensor without a calibration");
        // Positions count from 0 directly below the heading: with the heading at row 6, row 8
        // gives 8 - 6 - 1 = 1, the second calibration.
        const int32_t position =
            headingSeen ? static_cast<int32_t>(chosen - heading) - 1 : static_cast<int32_t>(chosen) + 1;
        sensor->SelectCalibrationFromMenu(position, true);
        sensor->MakeConversionEquation(oldUnits, old.m_YMin, old.m_YMax);
        sensor->SetApplyMemoryCalibration(false);
        sensor->SetTakeMemoryPageUnits(false);
    } else {
        // Recorded before the units change, so that the undo step covers it. Without an
        // application object the units still change, but no undo step is recorded.
        if (GApplicationBrain* application = GetApplicationBrain())
            application->RecordComboUndo(GetStringByKey(L"IDSX_CHANGE_UNITS"), true, false);
        // Removes the indent, so "    m/s" becomes "m/s". A text of nothing but spaces has no
        // first character to find and is emptied completely.
        std::wstring shown = texts[chosen];
        shown.erase(0, shown.find_first_not_of(L' ') == std::wstring::npos ? shown.size()
                                                                           : shown.find_first_not_of(L' '));
        // Undoes the translation made when the row was built; both directions must use the same
        // conversion family.
        const std::wstring units =
            GetRealNameFromDisplayedName(sensor->GetSensorRecord().m_UnitConversionFamily, shown);
        // Sent ahead of the switch, as listeners are told that the units will change while the old
        // ones are still in force.
        SendMessageToID(kTypeAppBrain, kMsgKDXSensorUnitsWillChange, nullptr);
        // For this sensor the units are switched on all sensors of the same source, so that they
        // stay alike.
        if (sensor->GetSensorIDName() == L"OO_WAVE") {
            for (GKDXSensor* each : brain.GetSensorPtrVector(std::wstring(), sensor->GetSourceID()))
                each->SwitchDisplayedUnits(units);
        } else {
            sensor->SwitchDisplayedUnits(units);
        }
    }
    PostAsyncMessageNoData(kTypeAppBrain, kMsgKDXRefreshWindows, __FILE__, __func__, __LINE__);
}

} // namespace

// The texts must be the list that GetCalibrationMenuForChannel built, since the action is derived
// from the wording and position of the row. The source and the sensor are looked up anew, because
// they may have gone while the menu was open.
void GChannelSensorMenu::DoActionFromCalibrationMenu(uint32_t sourceID, int32_t channel,
                                                     const std::vector<std::wstring>& texts, int32_t chosen) {
    GKDXBrain* brain = FindKDXBrain();
    GKDXSource* source = brain != nullptr ? brain->GetSourceByID(sourceID) : nullptr;
    if (source == nullptr) {
        GTRACE(L"Channel menu: source " + std::to_wstring(sourceID) + L" is gone");
        return;
    }
    // The sign is tested first: a negative choice, such as one for a closed menu, would turn into
    // a huge index once cast to size_t.
    if (chosen < 0 || static_cast<size_t>(chosen) >= texts.size()) {
        GTRACE(L"Channel menu: no entry " + std::to_wstring(chosen));
        return;
    }
    GKDXSensor* sensor = brain->GetSensorForChannelIndex(sourceID, channel);
    // A local passed by address, so the pointer is good only until this method returns.
    SourceChannel pair{sourceID, channel};
    const Entry entry = EntryOfText(texts[static_cast<size_t>(chosen)]);
    // Entries that act on the channel's sensor do nothing on an empty channel.
    const bool needsSensor = entry == Entry::Reverse || entry == Entry::MDSetOffset ||
                             entry == Entry::RMSSetX4 || entry == Entry::ResetOnCollect ||
                             entry == Entry::ChangeSensorRange;
    if (needsSensor && sensor == nullptr) {
        GTRACE(L"Channel menu: no sensor on channel " + std::to_wstring(channel));
        return;
    }
    switch (entry) {
    case Entry::Calibrate:
        SendMessageToID(kTypeKDXBrain, kMsgKDXCalibrateSensor, &pair);
        break;
    case Entry::SensorInfo:
        SendMessageToID(kTypeKDXBrain, kMsgKDXCalibrateSensorFirstForm, &pair);
        break;
    case Entry::Zero:
        brain->UserZeroSensorOnChannel(sourceID, channel);
        break;
    case Entry::Reverse:
        // The entry is a switch: the new state is the opposite of the one the sensor has now, not
        // of the check mark drawn earlier.
        sensor->SetReverse(!sensor->GetReverse());
        break;
    case Entry::RemoveSensor:
        brain->UserRemoveSensor(sourceID, channel);
        break;
    case Entry::PhotogateHelp:
        OSDisplayHTMLHelpPage(kPhotogateHelpPage);
        break;
    case Entry::MDSetOffset:
        RunOffsetDialog(*sensor);
        break;
    case Entry::RMSSetX4:
        sensor->SetX4Mode(!sensor->GetX4Mode());
        break;
    case Entry::ResetOnCollect:
        sensor->SetResetOnCollect(!sensor->GetResetOnCollect());
        break;
    case Entry::AnalogOut:
        brain->UserAnalogOut(sourceID);
        break;
    case Entry::DigitalOut:
        brain->UserDigitalOut(sourceID, channel);
        break;
    case Entry::ChangeSensorRange:
        SwitchRange(*sensor);
        break;
    case Entry::SpectrometerSelectWavelengths:
    case Entry::SpectrometerSupportWebsite:
        // Offered for spectrometers, which have no setup window that could handle them.
        break;
    // Works on the collection settings and not on the sensor, so an empty channel does not stop
    // it.
    case Entry::RadiationInterval:
        RunRadiationIntervalDialog(*brain);
        break;
    case Entry::MDSetTemp:
        RunTemperatureDialog();
        break;
    case Entry::SetDistance:
        if (sensor != nullptr)
            SetPhotogateDistance(sensor, source);
        break;
    // The listed calibrations and units have no key of their own and are handled here. The null
    // test for the sensor is made inside the call.
    default:
        SwitchCalibrationOrUnits(*brain, sensor, texts, static_cast<size_t>(chosen));
        break;
    }
}
