// The catalogue's format: reading one "Sensor" element into a sensor record and one calibration
// element into a calibration record, new or as an update of what the catalogue holds.
#include "collect/sensors/GKDXSensorMap.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Localize.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GXMLElement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

// Turns catalogue XML into sensor and calibration records. The sensor reader takes the element's
// attributes first and then hands its children one by one to a dispatcher, which fills flags,
// texts, defaults, switch labels, burn records and the calibration list. The calibration reader in
// turn reads the equation and the calculated columns. A merge flag travels down the calls: without
// it missing values get defaults, with it many of them keep what the record already holds. The
// auto-ID fields and the obnoxious mark must be set before the children are read, because the
// children's readers use them.
constexpr char kSourceFile[] = "GKDXSensorMap_Format.cpp";
const std::wstring kMissingAttribute = L"REQUIRED ATTRIBUTE MISSING OR EMPTY: ";

std::wstring Localized(const std::wstring& text, const wchar_t* fragment) {
    return GetLocalizedTextForEnglishText(text, fragment);
}

// The line comes from the caller, so the trace points at the place that found the gap rather than
// at this helper.
void TraceMissing(const std::wstring& attribute, const std::wstring& sensor, int line) {
    Trace(kMissingAttribute + attribute + L" sensor: " + sensor, kSourceFile,
          "local_XMLElementToSensorRecord", line);
}

// A flag element's text: set by a non-zero integer.
bool ReadFlag(const GXMLElement& element) {
    return element.GetBoolValue();
}

// The real of a child, when the child is there.
void ReadChildReal(const GXMLElement& parent, const wchar_t* name, double& value) {
    // Without the child the value stays as it was, which leaves defaults and earlier readings in
    // place.
    if (const GXMLElement* child = parent.GetChildElement(name))
        value = child->GetRealValue();
}

// An integer attribute whose value is 1.
bool ReadIsOne(const GXMLElement& element, const wchar_t* name, bool& flag) {
    int32_t value = 0;
    if (!element.GetAttributeIntValue(name, value))
        return false;
    // Any value other than 1 clears the flag, 2 included; a flag whose attribute cannot be read is
    // left alone.
    flag = value == 1;
    return true;
}

// The match is exact, case included. Empty or unknown text gives -1, which the sensor reader
// replaces with a usable type.
int32_t SensorTypeFromText(const std::wstring& text) {
    static const std::pair<const wchar_t*, int32_t> kTypes[] = {
        {L"Analog5V", kSensorTypeAnalog5V},
        {L"Analog10V", kSensorTypeAnalog10V},
        {L"HeatPulser", kSensorTypeHeatPulser},
        {L"AnalogOut", kSensorTypeAnalogOut},
        {L"MD", kSensorTypeMotion},
        {L"Photogate", kSensorTypePhotogate},
        {L"DigitalCount", kSensorTypeDigitalCount},
        {L"Rotary", kSensorTypeRotary},
        {L"DigitalOut", kSensorTypeDigitalOut},
        {L"InternalMic", kSensorTypeInternalMic},
    };
    for (const auto& type : kTypes)
        if (text == type.first)
            return type.second;
    return -1;
}

// A calculated column's units in the installation's language: the quantity before the time unit is
// translated on its own, the time unit after its slash stays.
std::wstring LocalizedCalcColumnUnits(const std::wstring& units) {
    if (GetStringByKey(L"IDSX_LOCALIZED_LANGUAGE") == L"_ENGLISH")
        return units;
    const std::wstring timeUnit = GetStringByKey(L"IDSX_T_UNITS_SUB");
    // An empty time unit would be found at position 0 of any text, so it is treated as not found
    // and the units are translated whole.
    const size_t at = timeUnit.empty() ? std::wstring::npos : units.find(timeUnit);
    if (at == std::wstring::npos)
        return Localized(units, L"_");
    // The character before the time unit is taken to be the slash and left out. If the time unit
    // were "s", "m/s" would give position 2 and the quantity "m"; the slash is then put back from
    // the string table. Units that start with the time unit have an empty quantity.
    const std::wstring quantity = units.substr(0, at == 0 ? 0 : at - 1);
    return Localized(quantity, L"_") + GetStringByKey(L"IDSX_FORWARDSLASH") + units.substr(at);
}

void ReadCalcColumn(const GXMLElement& element, SCalcColumnEntry& entry, bool obnoxious) {
    std::wstring text;
    if (element.GetAttributeValue(L"Name", text))
        entry.m_Name = Localized(text, L"_CALC_COLUMN_NAME_");
    if (element.GetAttributeValue(L"ShortName", text))
        entry.m_ShortName = Localized(text, L"_CALC_COLUMN_SHORT_NAME_");
    if (element.GetAttributeValue(L"Units", text))
        entry.m_Units = LocalizedCalcColumnUnits(text);
    if (element.GetAttributeValue(L"Equation", text))
        entry.m_Equation = TranslateEquationFunctionNames(text);
    element.GetAttributeRealValue(L"YMin", entry.m_YMin);
    element.GetAttributeRealValue(L"YMax", entry.m_YMax);
    element.GetAttributeBoolValue(L"Trace", entry.m_Trace);
    // Must come before the attribute is read: an obnoxious sensor has live readouts off by
    // default, yet an explicit attribute can still turn them on.
    if (obnoxious)
        entry.m_LiveReadouts = false;
    element.GetAttributeBoolValue(L"LiveReadouts", entry.m_LiveReadouts);
    element.GetAttributeBoolValue(L"StripChart", entry.m_StripChart);
    element.GetAttributeIntValue(L"DecimalPlaces", entry.m_DecimalPlaces);
    element.GetAttributeBoolValue(L"AutoAddDigitalMeter", entry.m_AutoAddDigitalMeter);
    element.GetAttributeBoolValue(L"AutoAddGauge", entry.m_AutoAddGauge);
    element.GetAttributeBoolValue(L"AutoAddThermometer", entry.m_AutoAddThermometer);
}

// The calculated columns: "CalcColumn0", "CalcColumn1", ... up to the first number that neither a
// child nor an entry of the calibration has.
void ReadCalcColumns(const GXMLElement& element, SCalibrationRecord& calibration, bool obnoxious) {
    static const std::wstring kPrefix = L"CalcColumn";
    // The first child of each number, found in one pass; only the plain decimal spelling counts.
    std::map<size_t, const GXMLElement*> byNumber;
    for (const auto& child : element.GetChildren()) {
        const std::wstring& name = child->GetName();
        if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0)
            continue;
        const std::wstring digits = name.substr(kPrefix.size());
        // Nine digits at most keep the number within 32 bits, so the conversion cannot overflow.
        if (digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
            continue;
        const size_t number = std::wcstoul(digits.c_str(), nullptr, 10);
        // Converting back rejects leading zeros: "CalcColumn01" reads as 1, which prints as "1"
        // and not "01". As emplace never overwrites, a repeated number keeps its first child.
        if (std::to_wstring(number) == digits)
            byNumber.emplace(number, child.get());
    }
    // With no entries and children 0 and 2, column 0 is read and the walk stops at 1, so child 2
    // is not used. In an update of two entries with children 1 and 2, entry 0 is kept, entry 1 is
    // updated and child 2 becomes a third entry.
    for (size_t number = 0;; ++number) {
        const auto found = byNumber.find(number);
        const bool hasEntry = number < calibration.m_CalcColumns.size();
        if (found == byNumber.end()) {
            if (!hasEntry)
                break;
            continue;
        }
        // The walk stops at the first gap, so a number without an entry is exactly the current
        // size, and the appended entry gets that index.
        if (!hasEntry)
            calibration.m_CalcColumns.emplace_back();
        ReadCalcColumn(*found->second, calibration.m_CalcColumns[number], obnoxious);
    }
}

void ReadEquation(const GXMLElement* equation, SCalibrationRecord& calibration, bool merge) {
    int32_t value = 0;
    if (equation != nullptr && equation->GetAttributeIntValue(L"Type", value))
        calibration.m_EquationType = value;
    // Only the magnitude is kept, so -3 is stored as 3. INT32_MIN has no positive counterpart in
    // 32 bits and std::abs of it would be undefined, hence the separate case.
    if (equation != nullptr && equation->GetAttributeIntValue(L"TessaroOp", value))
        calibration.m_InterfaceOp = value == INT32_MIN ? INT32_MAX : std::abs(value);
    else if (!merge)
        calibration.m_InterfaceOp = 0;
    // Checked only now because a new calibration without an equation still needs its operation set
    // to 0 above. Its coefficients are left as they are.
    if (equation == nullptr)
        return;
    static const std::wstring kNames[] = {L"K0", L"K1", L"K2", L"K3", L"K4", L"K5", L"K6"};
    std::vector<double> coefficients;
    bool any = false;
    for (const std::wstring& name : kNames) {
        double coefficient = 0.0;
        if (equation->GetAttributeRealValue(name, coefficient)) {
            coefficients.push_back(coefficient);
            any = true;
        }
    }
    // An update that gives coefficients replaces them all.
    if (any || !merge)
        calibration.m_Coefficients = std::move(coefficients);
}

void ReadCalibrationList(const GXMLElement& list, SSensorRecord& record, bool merge) {
    record.m_DefaultCalIndex = 0;
    int32_t index = 0;
    if (list.GetAttributeIntValue(L"DefaultIndex", index))
        record.m_DefaultCalIndex = static_cast<int16_t>(index);
    else if (!merge)
        TraceMissing(L"DefaultIndex", record.m_IDName, __LINE__);
    if (!list.GetAttributeValue(L"DefaultCalIDName", record.m_DefaultCalIDName) && !merge)
        TraceMissing(L"DefaultCalIDName", record.m_IDName, __LINE__);
    for (const auto& child : list.GetChildren()) {
        std::wstring idName;
        child->GetAttributeValue(L"IDName", idName);
        // Looked up afresh for each child, so calibrations added earlier in this loop are found
        // too: a repeated name updates the first one instead of adding a second.
        const int32_t existing = record.FindCalibrationIndexByIDName(idName);
        if (existing >= 0) {
            local_XMLElementToCalibrationRecord(child.get(), &record.m_Calibrations[existing],
                                                record.m_BaseAutoID, record.m_Obnoxious, true);
            continue;
        }
        // A calibration not yet held is read as new even while the sensor is being updated, so
        // that its missing values get defaults.
        SCalibrationRecord calibration;
        local_XMLElementToCalibrationRecord(child.get(), &calibration, record.m_BaseAutoID,
                                            record.m_Obnoxious, false);
        record.m_Calibrations.push_back(std::move(calibration));
    }
}

void ReadBurnParams(const GXMLElement& params, const SSensorRecord& record,
                    std::vector<DDSRecord>& burnRecords) {
    // With at most one auto-ID, a burn record can fall back on the sensor's own number. A sensor
    // with base 12 and one auto-ID passes 12; with three auto-IDs it passes -1, since no single
    // number stands for all of them.
    const int32_t defaultNumber = record.m_NumAutoIDs <= 1 ? record.m_BaseAutoID : -1;
    for (const auto& child : params.GetChildren()) {
        // Starts zeroed, and is kept only if the reader accepts the element.
        DDSRecord burn{};
        if (local_XMLElementToSensorBurnRecord(child.get(), defaultNumber, &burn))
            burnRecords.push_back(burn);
    }
}

// The switch label's position for a child named "SwitchLabel" followed by an auto-ID of the
// record's first five; -1 for any other name.
int32_t SwitchLabelPosition(const std::wstring& name, const SSensorRecord& record) {
    static const std::wstring kPrefix = L"SwitchLabel";
    if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0)
        return -1;
    const std::wstring number = name.substr(kPrefix.size());
    // With base auto-ID 20, "SwitchLabel22" gives position 2. The sum is made in 64 bits so that a
    // base close to the 32-bit limit cannot overflow.
    for (int32_t k = 0; k < kMaxSwitchLabels; ++k)
        if (number == std::to_wstring(static_cast<int64_t>(record.m_BaseAutoID) + k))
            return k;
    return -1;
}

// The flag children, by name.
bool SSensorRecord::*FlagField(const std::wstring& name) {
    // Maps an element name to the record field it sets. A plain flag needs only a row here;
    // AutoAddGauge has none because its element also carries the gauge's limits, which the
    // dispatcher reads.
    static const std::map<std::wstring, bool SSensorRecord::*> kFlags = {
        {L"ShowInCatalog", &SSensorRecord::m_ShowInCatalog},
        {L"ShowSensorInfo", &SSensorRecord::m_ShowSensorInfo},
        {L"UserCalibrationSupported", &SSensorRecord::m_UserCalibrationSupported},
        {L"ReverseSupported", &SSensorRecord::m_ReverseSupported},
        {L"ZeroSupported", &SSensorRecord::m_ZeroSupported},
        {L"ShowZeroButton", &SSensorRecord::m_ShowZeroButton},
        {L"UserRemoteSupported", &SSensorRecord::m_UserRemoteSupported},
        {L"UserOffsetSupported", &SSensorRecord::m_UserOffsetSupported},
        {L"GroupGraphs", &SSensorRecord::m_GroupGraphs},
        {L"SampleAtTimeZeroSupported", &SSensorRecord::m_SampleAtTimeZeroSupported},
        {L"Oversample", &SSensorRecord::m_Oversample},
        {L"TessaroSourceSupported", &SSensorRecord::m_TessaroSourceSupported},
        {L"TervolaSourceSupported", &SSensorRecord::m_TervolaSourceSupported},
        {L"ZandleSourceSupported", &SSensorRecord::m_ZandleSourceSupported},
        {L"ChromixSourceSupported", &SSensorRecord::m_ChromixSourceSupported},
        {L"VantrelSourceSupported", &SSensorRecord::m_VantrelSourceSupported},
        {L"OhausScoutProSourceSupported", &SSensorRecord::m_OhausScoutProSourceSupported},
        {L"OceanOpticsSourceSupported", &SSensorRecord::m_OceanOpticsSourceSupported},
        {L"GPSGarminSourceSupported", &SSensorRecord::m_GPSGarminSourceSupported},
        {L"WendrixSourceSupported", &SSensorRecord::m_WendrixSourceSupported},
        {L"KorbixSourceSupported", &SSensorRecord::m_KorbixSourceSupported},
        {L"OmbrixSourceSupported", &SSensorRecord::m_OmbrixSourceSupported},
        {L"SinglePointCalibrationSupported", &SSensorRecord::m_SinglePointCalibrationSupported},
        {L"SinglePointCalibrationDefault", &SSensorRecord::m_SinglePointCalibrationDefault},
        {L"StrictChecksumRequired", &SSensorRecord::m_StrictChecksumRequired},
        {L"AutoAddDigitalMeter", &SSensorRecord::m_AutoAddDigitalMeter},
        {L"AutoAddThermometer", &SSensorRecord::m_AutoAddThermometer},
        {L"PointProtectorsOn", &SSensorRecord::m_PointProtectorsOn},
        {L"ZeroAtCollection", &SSensorRecord::m_ZeroAtCollection},
    };
    const auto found = kFlags.find(name);
    return found == kFlags.end() ? nullptr : found->second;
}

void ReadSensorChild(const GXMLElement& child, SSensorRecord& record, std::vector<DDSRecord>* burnRecords,
                     bool merge) {
    const std::wstring& name = child.GetName();
    // The flag table is asked first, so a name listed there never reaches the branches below. A
    // null member pointer counts as false and passes the name on.
    if (bool SSensorRecord::*flag = FlagField(name)) {
        record.*flag = ReadFlag(child);
    } else if (name == L"LocalName") {
        record.m_LocalName = Localized(child.GetText(), L"_LOCAL_NAME");
    } else if (name == L"lname_base") {
        record.m_LNameBase = Localized(child.GetText(), L"_LNAME_BASE");
    } else if (name == L"sname_base") {
        record.m_SNameBase = Localized(child.GetText(), L"_SNAME_BASE");
    } else if (name == L"URL") {
        record.m_URL = Localized(child.GetText(), L"_");
    } else if (name == L"Hardware") {
        ReadChildReal(child, L"Uncertainty", record.m_Uncertainty);
        ReadChildReal(child, L"AvgCurrent", record.m_AvgCurrent);
        ReadChildReal(child, L"WarmUpTime", record.m_WarmUpTime);
    } else if (name == L"CollectDefaults") {
        ReadChildReal(child, L"Delta", record.m_Delta);
        ReadChildReal(child, L"MaxDelta", record.m_MaxDelta);
        if (const GXMLElement* value = child.GetChildElement(L"NumSamples"))
            record.m_NumSamples = value->GetIntValue();
        if (const GXMLElement* value = child.GetChildElement(L"Averaging"))
            record.m_Averaging = static_cast<int16_t>(value->GetIntValue());
        if (const GXMLElement* value = child.GetChildElement(L"ColumnName"))
            record.m_ColumnName = Localized(value->GetText(), L"COLUMN_NAME");
        if (const GXMLElement* value = child.GetChildElement(L"DefaultColumnShortName"))
            record.m_ShortColumnName = Localized(value->GetText(), L"SHORT_COLUMN_NAME");
    } else if (name == L"SensorFamily") {
        record.m_SensorFamily = Localized(child.GetText(), L"_FAMILY");
    } else if (name == L"SensorSubFamily") {
        // Stored exactly as written, while the family name above goes through translation.
        record.m_SensorSubFamily = child.GetText();
    } else if (name == L"UnitConversionFamily") {
        record.m_UnitConversionFamily = Localized(child.GetText(), L"_");
    } else if (name == L"ForceTimePlaces") {
        record.m_ForceTimePlaces = child.GetIntValue();
    } else if (name == L"VoltageDecimalPlaces") {
        record.m_VoltageDecimalPlaces = child.GetIntValue();
    } else if (name == L"AutoAddGauge") {
        record.m_AutoAddGauge = ReadFlag(child);
        // The limits are read only when the gauge is switched on; otherwise the record's current
        // ones stay.
        if (record.m_AutoAddGauge) {
            child.GetAttributeRealValue(L"Left", record.m_GaugeLeft);
            child.GetAttributeRealValue(L"Right", record.m_GaugeRight);
        }
    } else if (name == L"DefaultSubstitutionIDName") {
        record.m_DefaultSubstitutionIDName = Localized(child.GetText(), L"_");
    } else if (name == L"CalibrationList") {
        ReadCalibrationList(child, record, merge);
    } else if (name == L"BurnParams") {
        // Callers that have no use for burn records pass null, and the element is then skipped.
        if (burnRecords != nullptr)
            ReadBurnParams(child, record, *burnRecords);
    } else {
        const int32_t position = SwitchLabelPosition(name, record);
        // The name may match an auto-ID the sensor does not have. With base 20 and two auto-IDs
        // there are two labels, so "SwitchLabel22" at position 2 is dropped. Other unknown element
        // names get -1 and are ignored without a trace.
        if (position >= 0 && position < static_cast<int32_t>(record.m_SwitchLabels.size()))
            record.m_SwitchLabels[position] = Localized(child.GetText(), L"_");
    }
}

} // namespace

// Fills a calibration in place and fails only when one of the two pointers is null. For an update
// the caller passes the existing record with merge set, so values the element does not give can
// survive.
bool local_XMLElementToCalibrationRecord(const GXMLElement* element, SCalibrationRecord* calibration,
                                         int32_t baseAutoID, bool obnoxious, bool merge) {
    if (element == nullptr || calibration == nullptr)
        return false;
    SCalibrationRecord& cal = *calibration;
    // Set for updates too: whatever is read from the catalogue counts as stored in the sensor map.
    cal.m_StorageLocation = kCalibrationStorageSensorMap;
    std::wstring text;
    if (element->GetAttributeValue(L"Units", text))
        cal.m_Units = text;
    if (element->GetAttributeValue(L"PrettyUnits", text))
        cal.m_PrettyUnits = Localized(text, L"_");
    // The user name is looked at only when the element also gives an IDName.
    if (element->GetAttributeValue(L"IDName", cal.m_IDName) && element->GetAttributeValue(L"UserName", text))
        cal.m_UserName = Localized(text, L"CAL_USER_NAME");
    // A new calibration without its own auto-ID belongs to the sensor's first one.
    if (!element->GetAttributeIntValue(L"IDValue", cal.m_IDValue) && !merge)
        cal.m_IDValue = baseAutoID;
    // Read as text so that an empty attribute can be told from page 0: empty means -1, no page,
    // even in an update. A missing attribute gives -1 only for a new calibration.
    if (element->GetAttributeValue(L"DDSIndex", text))
        cal.m_DDSIndex = text.empty() ? -1 : XMLValueToInt(text);
    else if (!merge)
        cal.m_DDSIndex = -1;
    if (element->GetAttributeValue(L"RangeDesc", text))
        cal.m_RangeDesc = Localized(text, L"_");
    // An empty name does not erase the column name already held; the short name below follows the
    // same rule.
    if (element->GetAttributeValue(L"ColumnName", text) && !text.empty())
        cal.m_ColumnName = Localized(text, L"_CALC_COLUMN_NAME_");
    if (element->GetAttributeValue(L"ShortColumnName", text) && !text.empty())
        cal.m_ShortColumnName = Localized(text, L"_CALC_COLUMN_SHORT_NAME_");
    element->GetAttributeIntValue(L"ExperimentType", cal.m_ExperimentType);
    element->GetAttributeIntValue(L"DecimalPlaces", cal.m_NumPlaces);
    ReadIsOne(*element, L"Trace", cal.m_Trace);
    // Same order as for calculated columns: first the default for obnoxious sensors, then the
    // attribute, which may override it.
    if (obnoxious)
        cal.m_LiveReadouts = false;
    ReadIsOne(*element, L"LiveReadouts", cal.m_LiveReadouts);
    element->GetAttributeIntValue(L"NumPP", cal.m_NumPP);
    element->GetAttributeRealValue(L"LegalMin", cal.m_LegalMin);
    element->GetAttributeRealValue(L"LegalMax", cal.m_LegalMax);
    ReadIsOne(*element, L"StripChart", cal.m_StripChart);
    ReadIsOne(*element, L"SetDistance", cal.m_SetDistance);

    if (const GXMLElement* units = element->GetChildElement(L"UserParameterUnits"))
        cal.m_UserParameterUnits = Localized(units->GetText(), L"_");
    ReadEquation(element->GetChildElement(L"Equation"), cal, merge);
    const GXMLElement* range = element->GetChildElement(L"DisplayRange");
    // The two limits fall back separately. A new calibration without a DisplayRange gets 0 to 5,
    // and one that gives only a YMin of -10 gets -10 to 5; an update keeps the limits it is not
    // given.
    if (!(range != nullptr && range->GetAttributeRealValue(L"YMin", cal.m_YMin)) && !merge)
        cal.m_YMin = 0.0;
    if (!(range != nullptr && range->GetAttributeRealValue(L"YMax", cal.m_YMax)) && !merge)
        cal.m_YMax = 5.0;
    ReadCalcColumns(*element, cal, obnoxious);
    return true;
}

// Returns false for a null pointer, for an element not named "Sensor" and for one without an
// ID_Name. Other gaps are filled or traced and still give true, so success does not mean that the
// element was complete.
bool local_XMLElementToSensorRecord(const GXMLElement* element, SSensorRecord* record,
                                    std::vector<DDSRecord>* burnRecords, bool merge) {
    if (element == nullptr || record == nullptr || element->GetName() != L"Sensor")
        return false;
    if (!element->GetAttributeValue(L"ID_Name", record->m_IDName)) {
        Trace(kMissingAttribute + L"ID_Name", kSourceFile, "local_XMLElementToSensorRecord", __LINE__);
        return false;
    }
    element->GetAttributeIntValue(L"BaseID", record->m_BaseAutoID);
    int32_t count = 0;
    // Clamped before narrowing to 16 bits: 40000 becomes 32767 and -1 becomes 0, so the label
    // count below cannot be negative.
    if (element->GetAttributeIntValue(L"NumAutoIDs", count))
        record->m_NumAutoIDs = static_cast<int16_t>(std::clamp<int32_t>(count, 0, INT16_MAX));
    // Must precede the children, because a switch label is stored only in a slot that already
    // exists. In an update, resizing keeps the labels that still fit.
    record->m_SwitchLabels.resize(std::min<int32_t>(record->m_NumAutoIDs, kMaxSwitchLabels));

    std::wstring text;
    // The English wording is swapped for the installation's own; any other product text is stored
    // unchanged.
    if (element->GetAttributeValue(L"Product", text))
        record->m_Product = text == GetStringByKey(L"IDSX_SENSORMAP_NO_LONGER_SOLD_ENGLISH")
                                ? GetStringByKey(L"IDSX_SENSORMAP_NO_LONGER_SOLD")
                                : text;
    element->GetAttributeBoolValue(L"DDS", record->m_DDS);
    bool obnoxious = false;
    // The mark is only ever set here: an update that says false leaves an earlier true in place.
    if (element->GetAttributeBoolValue(L"Obnoxious", obnoxious) && obnoxious)
        record->m_Obnoxious = true;

    std::wstring typeText;
    // A new sensor goes in even without a Type; its empty text then gives -1, and the branch below
    // picks the 5 V analog type and traces it. An update without a Type skips the block and keeps
    // its type.
    if (element->GetAttributeValue(L"Type", typeText) || !merge) {
        const int32_t type = SensorTypeFromText(typeText);
        if (type < 0) {
            record->m_SensorType = kSensorTypeAnalog5V;
            TraceMissing(L"Type", record->m_IDName, __LINE__);
        } else {
            record->m_SensorType = type;
        }
    }
    std::wstring channelText;
    // Class and kind are set as a pair so that they agree; the family and menu look-ups filter on
    // them. A text that matches none of the three leaves both as they were.
    if (element->GetAttributeValue(L"CHType", channelText)) {
        if (channelText == L"analog-in") {
            record->m_ChannelClass = kChannelClassAnalog;
            record->m_ChannelKind = kChannelKindAnalogIn;
        } else if (channelText == L"digital-in") {
            record->m_ChannelClass = kChannelClassDigital;
            record->m_ChannelKind = kChannelKindDigitalIn;
        } else if (channelText == L"digital-out") {
            record->m_ChannelClass = kChannelClassDigital;
            record->m_ChannelKind = kChannelKindDigitalOut;
        }
    } else if (!merge) {
        record->m_ChannelClass = kChannelClassAnalog;
        record->m_ChannelKind = kChannelKindAnalogIn;
        TraceMissing(L"CHType", record->m_IDName, __LINE__);
    }
    element->GetAttributeBoolValue(L"Unknown", record->m_Unknown);

    // Comes last because calibrations, burn records and switch labels rely on the base auto-ID,
    // the auto-ID count and the obnoxious mark read above.
    for (const auto& child : element->GetChildren())
        ReadSensorChild(*child, *record, burnRecords, merge);
    return true;
}
