// The catalogue's smart-sensor memory defaults: reading a "SensorBurnRec" element into a 128-byte
// memory record, and finding the record of a sensor and sensor number.
#include "collect/sensors/GKDXSensorMap.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/GXMLElement.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// Turns a "SensorBurnRec" element into the byte image of a smart sensor's memory, each value at a
// fixed offset and multi-byte numbers low byte first. The record is zeroed before anything is
// written, so what the element leaves out reads as 0. Calibrations go into equal pages inside the
// same record, found from their "DDSIndex". The look-up at the end goes the other way: it picks a
// finished record by ID name and by the sensor number in byte 1.
constexpr char kSourceFile[] = "GKDXSensorMap_Memory.cpp";
// The two name fields lie back to back: bytes 8 to 27 and 28 to 39, with the uncertainty following
// in byte 40. Changing a size would run into the next field.
constexpr int32_t kLongNameOffset = 8;
constexpr int32_t kLongNameBytes = 20;
constexpr int32_t kShortNameOffset = 28;
constexpr int32_t kShortNameBytes = 12;

// The low eight bits are stored without a range check: 300 becomes 44 and -1 becomes 255.
void PutByte(DDSRecord& record, int32_t offset, int32_t value) {
    record[offset] = static_cast<uint8_t>(value & 0xFF);
}

// The low byte comes first: 500, which is 0x01F4, is stored as F4 01.
void PutUInt16(DDSRecord& record, int32_t offset, int32_t value) {
    record[offset] = static_cast<uint8_t>(value & 0xFF);
    record[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void PutFloat(DDSRecord& record, int32_t offset, double value) {
    // Beyond the single range the float is infinite (a plain conversion would be undefined).
    const float single = std::isfinite(value) && std::fabs(value) > FLT_MAX
                             ? (value > 0 ? HUGE_VALF : -HUGE_VALF)
                             : static_cast<float>(value);
    // The float's bit pattern is copied into an integer so that shifts can take it apart. The byte
    // order in the record is then the same on every host: 1.0, which is 0x3F800000, becomes 00 00
    // 80 3F. Writing single bytes also allows odd offsets such as 59.
    uint32_t bits = 0;
    std::memcpy(&bits, &single, sizeof bits);
    for (int32_t i = 0; i < 4; ++i)
        record[offset + i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xFF);
}

// The text's UTF-8 bytes, cut to one byte less than the field, the rest zero.
void PutText(DDSRecord& record, int32_t offset, int32_t size, const std::wstring& text) {
    WideToUTF8Buffer(text, reinterpret_cast<char*>(record.data() + offset), static_cast<size_t>(size), true);
}

// One "Calibration" child of the list: the page of its "DDSIndex". False when it names none.
bool ReadPage(const GXMLElement& calibration, DDSRecord& record) {
    int32_t index = 0;
    if (!calibration.GetAttributeIntValue(L"DDSIndex", index)) {
        Trace(L"REQUIRED ATTRIBUTE MISSING OR EMPTY: DDSIndex", kSourceFile,
              "local_XMLElementToSensorBurnRecord", __LINE__);
        return false;
    }
    // The check must come before the offset is computed, since an index outside the pages would
    // write into other fields or past the record.
    if (index < 0 || index >= kDDSNumPages) {
        Trace(L"DDSIndex OUT OF RANGE: " + std::to_wstring(index), kSourceFile,
              "local_XMLElementToSensorBurnRecord", __LINE__);
        return false;
    }
    // Each page holds three floats at 0, 4 and 8 and the units text from 12. A later entry with
    // the same index overwrites what it carries and leaves the rest of the page.
    const int32_t page = kDDSFirstPageOffset + kDDSPageSize * index;
    for (const auto& child : calibration.GetChildren()) {
        const std::wstring& name = child->GetName();
        if (name == L"CalibrationCoefficientA")
            PutFloat(record, page, child->GetRealValue());
        else if (name == L"CalibrationCoefficientB")
            PutFloat(record, page + 4, child->GetRealValue());
        else if (name == L"CalibrationCoefficientC")
            PutFloat(record, page + 8, child->GetRealValue());
        else if (name == L"Units")
            StringToDDSTextField(child->GetText(), record.data() + page + 12, kDDSUnitsFieldSize);
    }
    return true;
}

// Clears the twelve coefficient bytes of each page, then fills the pages the list names. The units
// fields are not cleared here.
void ReadCalibrationPages(const GXMLElement& list, DDSRecord& record) {
    for (int32_t index = 0; index < kDDSNumPages; ++index)
        std::memset(record.data() + kDDSFirstPageOffset + kDDSPageSize * index, 0, 12);
    // Counts the accepted entries; those rejected by ReadPage do not count. Byte 68 gets the count
    // less one: three entries give 2, and an empty list gives 0.
    int32_t read = 0;
    for (const auto& child : list.GetChildren())
        if (child->GetName() == L"Calibration" && ReadPage(*child, record))
            ++read;
    // The highest page index; never past the last page, whatever the list repeats.
    record[68] = static_cast<uint8_t>(read == 0 ? 0 : read > kDDSNumPages ? kDDSNumPages - 1 : read - 1);
}

} // namespace

// The element must be a "SensorBurnRec" and needs a sensor number, its own or the caller's
// default. Children with other names are ignored, and their order does not matter except that a
// repeated one overwrites the earlier.
bool local_XMLElementToSensorBurnRecord(const GXMLElement* element, int32_t defaultSensorNumber,
                                        DDSRecord* record) {
    if (element == nullptr || record == nullptr || element->GetName() != L"SensorBurnRec")
        return false;
    DDSRecord& bytes = *record;
    // Needed because the caller's record may hold old data and most fields are optional. The
    // record is thus already emptied when a missing sensor number makes the call fail.
    bytes.fill(0);
    int32_t sensorNumber = 0;
    // The element's own number goes before the default, and a default below 1 means that the
    // caller has none.
    if (element->GetAttributeIntValue(L"SensorNumber", sensorNumber)) {
        PutByte(bytes, 1, sensorNumber);
    } else if (defaultSensorNumber >= 1) {
        PutByte(bytes, 1, defaultSensorNumber);
    } else {
        Trace(L"REQUIRED ATTRIBUTE MISSING OR EMPTY: SensorNumber", kSourceFile,
              "local_XMLElementToSensorBurnRecord", __LINE__);
        return false;
    }
    // Significant figures and precision share byte 41, so both are collected first and written
    // together after the loop, whichever comes first.
    bool figuresGiven = false;
    int32_t significantFigures = 0;
    int32_t precision = 0;
    for (const auto& child : element->GetChildren()) {
        const std::wstring& name = child->GetName();
        if (name == L"MemMapVersion")
            PutByte(bytes, 0, child->GetIntValue());
        else if (name == L"ManufacturerID")
            PutByte(bytes, 7, child->GetIntValue());
        else if (name == L"SensorLongName")
            PutText(bytes, kLongNameOffset, kLongNameBytes, child->GetText());
        else if (name == L"SensorShortName")
            PutText(bytes, kShortNameOffset, kShortNameBytes, child->GetText());
        else if (name == L"Uncertainty")
            PutByte(bytes, 40, child->GetIntValue());
        else if (name == L"SignificantFigures") {
            significantFigures = child->GetIntValue() & 0xFF;
            figuresGiven = true;
        } else if (name == L"Precision") {
            precision = child->GetIntValue() & 0xFF;
            figuresGiven = true;
        } else if (name == L"CurrentRequirement")
            PutByte(bytes, 42, child->GetIntValue());
        else if (name == L"Averaging")
            PutByte(bytes, 43, child->GetIntValue());
        else if (name == L"MinSamplePeriod")
            PutFloat(bytes, 44, child->GetRealValue());
        else if (name == L"TypSamplePeriod")
            PutFloat(bytes, 48, child->GetRealValue());
        else if (name == L"TypNumberofSamples")
            PutUInt16(bytes, 52, child->GetIntValue());
        else if (name == L"WarmUpTime")
            PutUInt16(bytes, 54, child->GetIntValue());
        else if (name == L"ExperimentType")
            PutByte(bytes, 56, child->GetIntValue());
        else if (name == L"OperationType")
            PutByte(bytes, 57, child->GetIntValue());
        else if (name == L"CalibrationEquation")
            PutByte(bytes, 58, child->GetIntValue());
        else if (name == L"YminValue")
            PutFloat(bytes, 59, child->GetRealValue());
        else if (name == L"YmaxValue")
            PutFloat(bytes, 63, child->GetRealValue());
        else if (name == L"Yscale")
            PutByte(bytes, 67, child->GetIntValue());
        else if (name == L"ActiveCalPage")
            PutByte(bytes, 69, child->GetIntValue());
        else if (name == L"CalibrationList")
            ReadCalibrationPages(*child, bytes);
    }
    // The figures take the upper half of the byte and the precision the lower: 3 and 2 give 3 * 16
    // + 2 = 50, or 0x32. With neither given the byte stays 0.
    if (figuresGiven)
        PutByte(bytes, 41, significantFigures * 16 + precision);
    return true;
}

// Compares the number with the single byte 1 of each record, so a number outside 0 to 255 finds
// nothing. The output is written on success alone.
bool FindSensorBurnRecord(const std::wstring& idName, int32_t sensorNumber, DDSRecord* record) {
    if (record == nullptr)
        return false;
    for (const SSensorBurnEntry& entry : GetSensorBurnEntries()) {
        if (entry.m_IDName != idName)
            continue;
        for (const DDSRecord& candidate : entry.m_Records)
            if (candidate[1] == sensorNumber) {
                *record = candidate;
                return true;
            }
        return false; // later entries of the same name are not searched
    }
    return false;
}
