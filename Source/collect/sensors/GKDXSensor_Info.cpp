// The texts that describe a sensor to the user: its display name, the information panel's text and
// the list of its memory record's fields.
#include "collect/sensors/GKDXSensor.h"

#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"

#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

namespace {

float HeldReal(const DDSRecord& record, size_t offset) {
    float value = 0.0f;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

uint16_t HeldShort(const DDSRecord& record, size_t offset) {
    uint16_t value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

uint32_t SerialNumber(const DDSRecord& record) {
    return record[2] | (uint32_t{record[3]} << 8) | (uint32_t{record[4]} << 16);
}

// A fixed-width text field up to its width or its first zero byte, read as UTF-8.
std::wstring DDSTextToString(const DDSRecord& record, size_t offset, size_t width) {
    const auto* begin = reinterpret_cast<const char*>(record.data() + offset);
    return UTF8ToWideString(std::string(begin, strnlen(begin, width)));
}

std::wstring Text(const wchar_t* key) {
    return GetStringByKey(key);
}

// The template with the source, channel and sensor parts put in, in that order.
std::wstring PrependSource(const wchar_t* templateKey, const std::wstring& source,
                           const std::wstring* channel, const std::wstring& sensor) {
    std::wstring text = ReplaceAllInString(Text(templateKey), Text(L"IDSX_PREPEND_SOURCE_SUB"), source);
    if (channel != nullptr)
        text = ReplaceAllInString(text, Text(L"IDSX_PREPEND_CHANNEL_SUB"), *channel);
    return ReplaceAllInString(text, Text(L"IDSX_PREPEND_SENSOR_SUB"), sensor);
}

} // namespace

std::wstring GKDXSensor::GetDisplayName(bool prefixSource, bool spectrometerForm) const {
    const std::wstring name = fSensorRecord->m_LocalName;
    const GKDXSource* source = prefixSource ? GetSource() : nullptr;
    if (source == nullptr)
        return name;
    // A source that cannot describe itself gives the sensor's own name.
    const std::wstring description = source->GetSourceDescription(false);
    if (description.empty())
        return name;
    const std::wstring channel = source->GetChannelShortName(fChannelIndex);
    if (spectrometerForm && GetSensorIDName() == kSensorIDSpectrometerWavelength) {
        const std::wstring quantity = GetSpectrometerColumnName(false);
        if (quantity.empty())
            return description;
        return PrependSource(L"IDSX_PREPEND_SOURCE_AND_CHANNEL", description, &channel, quantity);
    }
    const int32_t first = source->GetFirstChannel();
    const int32_t last = source->GetLastChannel();
    // A source that names no channel (the receiver's are its quantities) is given without one.
    if (last - first + 1 > 1 && !channel.empty())
        return PrependSource(L"IDSX_PREPEND_SOURCE_AND_CHANNEL", description, &channel, name);
    if (last - first + 1 > 1)
        return PrependSource(L"IDSX_PREPEND_SOURCE", description, nullptr, name);
    if (!source->GetBuiltInSensorIDName().empty())
        return description;
    return PrependSource(L"IDSX_PREPEND_SOURCE", description, nullptr, name);
}

std::wstring GKDXSensor::GetSensorInfoText() const {
    const std::wstring notApplicable = Text(L"IDSX_NOT_APPLICABLE");
    SSensorRecord current;
    const bool fromCatalogue =
        !fSensorRecord->m_Unknown && FindSensorRecordByIDName(GetSensorIDName(), &current);
    const SSensorRecord& r = fromCatalogue ? current : *fSensorRecord;

    std::wstring column = notApplicable;
    if (!fColumnMatches.empty())
        if (const auto* found =
                dynamic_cast<const GColumn*>(GetObjectByID(fColumnMatches.front().m_columnID)))
            column = found->GetName();
    const std::wstring autoID = fSensorRecord->m_NumAutoIDs < 1 ? notApplicable : LongToString(GetAutoID());
    double typicalRate = r.m_Delta > 0.0 ? 1.0 / r.m_Delta : 0.0;
    std::wstring typical = notApplicable;
    if (r.m_Delta > 0.0 && typicalRate != 0.0)
        typical = FormatRoundedNumber(typicalRate, 4);
    else
        typicalRate = 0.0;
    const double maxRate = r.m_MaxDelta > 0.0 ? 1.0 / r.m_MaxDelta : 0.0;
    const std::wstring maximum = maxRate >= typicalRate ? FormatRoundedNumber(maxRate, 4) : notApplicable;
    const std::wstring uncertainty =
        r.m_Uncertainty > 0.0
            ? FormatRoundedNumber(r.m_Uncertainty, 4) + Text(L"IDSX_SENSOR_INFO_HARDWARE_UNCERTAINTY_UNITS")
            : notApplicable;
    const std::wstring current_ = r.m_AvgCurrent > 0.0 ? FormatRoundedNumber(r.m_AvgCurrent, 4) +
                                                             Text(L"IDSX_SENSOR_INFO_AVE_CUR_UNITS")
                                                       : notApplicable;
    const DDSRecord& held = fHeldDDSRecord;
    const std::wstring serial = fMemoryValid ? UnsignedLongToString(SerialNumber(held)) : notApplicable;
    const std::wstring week = fMemoryValid ? BCDByteToString(held[6]) : notApplicable;
    const std::wstring year = fMemoryValid ? BCDByteToString(held[5]) : Text(L"IDSX_BLANK");
    const std::wstring maker = fMemoryValid ? LongToString(held[7]) : notApplicable;

    const std::pair<const wchar_t*, const std::wstring*> values[] = {
        {L"IDSX_SENSOR_INFO_COLUMN", &column},
        {L"IDSX_SENSOR_INFO_AUTOID", &autoID},
        {L"IDSX_SENSOR_INFO_TYPICAL_RATE", &typical},
        {L"IDSX_SENSOR_INFO_MAXRATE", &maximum},
        {L"IDSX_SENSOR_INFO_HARDWARE_UNCERTAINTY", &uncertainty},
        {L"IDSX_SENSOR_INFO_AVE_CUR", &current_},
        {L"IDSX_SENSOR_INFO_SERIAL_NUMBER", &serial},
        {L"IDSX_SENSOR_INFO_LOT_CODE_WW", &week},
        {L"IDSX_SENSOR_INFO_LOT_CODE_YY", &year},
        {L"IDSX_SENSOR_INFO_MF_ID", &maker},
    };
    std::wstring text = Text(L"IDSX_SENSOR_INFO_TEXT");
    for (const auto& [key, value] : values)
        text = ReplaceCountInString(text, Text(key), *value);
    return text;
}

std::wstring GKDXSensor::GetSmartSensorParameterText() const {
    if (!fMemoryValid)
        return std::wstring();
    const DDSRecord& held = fHeldDDSRecord;
    std::wostringstream text;
    text.imbue(std::locale::classic());
    auto line = [&text](const wchar_t* key, const auto& value) { text << Text(key) << value << L'\n'; };
    auto byte = [&held](size_t offset) { return static_cast<unsigned>(held[offset]); };
    line(L"IDSX_SMART_SENSOR_PARM_DDS_MEMORY_MAP_VERSION", byte(0));
    line(L"IDSX_SMART_SENSOR_PARM_PRODUCT_ID", byte(1));
    line(L"IDSX_SMART_SENSOR_PARM_SERIAL_NUM", SerialNumber(held));
    line(L"IDSX_SMART_SENSOR_PARM_LOT_CODE",
         BCDByteToString(held[6]) + Text(L"IDSX_SPACE") + BCDByteToString(held[5]));
    line(L"IDSX_SMART_SENSOR_PARM_MFR_ID", byte(7));
    line(L"IDSX_SMART_SENSOR_PARM_LONG_NAME", DDSTextToString(held, 8, 20));
    line(L"IDSX_SMART_SENSOR_PARM_SHORT_NAME", DDSTextToString(held, 28, 12));
    line(L"IDSX_SMART_SENSOR_PARM_UNCERTAINTY", byte(40));
    line(L"IDSX_SMART_SENSOR_PARM_NUM_SIG_FIGS", byte(41) >> 4);
    line(L"IDSX_SMART_SENSOR_PARM_PRECISION", byte(41) & 0x0Fu);
    line(L"IDSX_SMART_SENSOR_PARM_AVERAGE_CURRENT", byte(42));
    line(L"IDSX_SMART_SENSOR_PARM_AVERAGING", byte(43));
    line(L"IDSX_SMART_SENSOR_PARM_MIN_SAMPLE_PERIOD", HeldReal(held, 44));
    line(L"IDSX_SMART_SENSOR_PARM_TYPICAL_SAMPLE_PERIOD", HeldReal(held, 48));
    line(L"IDSX_SMART_SENSOR_PARM_NUM_SAMPLES", HeldShort(held, 52));
    line(L"IDSX_SMART_SENSOR_PARM_WARM_UP_TIME", HeldShort(held, 54));
    line(L"IDSX_SMART_SENSOR_PARM_EXPERIMENT_TYPE", byte(56));
    line(L"IDSX_SMART_SENSOR_PARM_INTERFACE_OP", byte(57));
    line(L"IDSX_SMART_SENSOR_PARM_EQUATION_TYPE", static_cast<int>(static_cast<int8_t>(held[58])));
    line(L"IDSX_SMART_SENSOR_PARM_Y_MINIMUM", HeldReal(held, 59));
    line(L"IDSX_SMART_SENSOR_PARM_Y_MAXIMUM", HeldReal(held, 63));
    line(L"IDSX_SMART_SENSOR_PARM_NUM_TICKS", byte(67));
    line(L"IDSX_SMART_SENSOR_PARM_NUM_VALID_CALIB_PAGES", byte(68) + 1);
    line(L"IDSX_SMART_SENSOR_PARM_ACTIVE_CALIB_PAGE_INDEX", byte(69));
    text << L'\n';
    const int32_t pages = GetDDSNumValidPages(held);
    for (int32_t page = 0; page < pages; ++page) {
        const size_t at = static_cast<size_t>(kDDSFirstPageOffset + kDDSPageSize * page);
        text << Text(L"IDSX_SMART_SENSOR_PARM_CALIB_LABEL") << page
             << Text(L"IDSX_SMART_SENSOR_PARM_CALIB_K0") << HeldReal(held, at)
             << Text(L"IDSX_SMART_SENSOR_PARM_CALIB_K1") << HeldReal(held, at + 4)
             << Text(L"IDSX_SMART_SENSOR_PARM_CALIB_K2") << HeldReal(held, at + 8)
             << Text(L"IDSX_SMART_SENSOR_PARM_CALIB_UNITS")
             << DDSTextToString(held, at + 12, kDDSUnitsFieldSize) << L'\n';
    }
    return text.str();
}
