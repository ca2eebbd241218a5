// The sensor's "KDXChannel" document element, its document calibration entry and its debug text.
#include "collect/sensors/GKDXSensor.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GAutoPool.h"
#include "core/GFileIO.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Localize.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"
#include "data/SUnitConversion.h"

#include <cmath>
#include <ostream>
#include <sstream>

namespace {

constexpr char kSourceFile[] = "GKDXSensor_File.cpp";
// The creator-application value of documents whose conversion index is found by name.
constexpr int32_t kCreatorFindsConversionByName = 3;
// Ten because the match tags run from kTagKDXChannelMatch0 to kTagKDXChannelMatch9.
// WriteToXKDXStream adds the match's position to the first tag, so an eleventh match would land on
// a tag outside the group that ReadFromFile handles.
constexpr size_t kMaxWrittenMatches = 10;

// Free text is escaped on the way out and unescaped by ReadText, so the two have to stay a pair.
// Numbers and flags go out through the other helpers without escaping.
void WriteText(std::wostream& out, int tag, const std::wstring& text) {
    WriteValueElement(out, tag, CopyWithCharactersEscaped(text, true));
}

void WriteInteger(std::wostream& out, int tag, int64_t value) {
    WriteValueElement(out, tag, std::to_wstring(value));
}

void WriteReal(std::wostream& out, int tag, double value) {
    WriteValueElement(out, tag, RealToDocumentText(value));
}

void WriteFlag(std::wostream& out, int tag, bool flag) {
    WriteValueElement(out, tag, FlagToDocumentText(flag));
}

std::wstring ReadText(GFileIO& reader, int tag) {
    return CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
}

// An integer that does not read is 0, traced.
int32_t ReadInteger(GFileIO& reader, int tag) {
    const std::wstring text = reader.GetTagContent(tag);
    std::wistringstream in(text);
    long long value = 0;
    // The stream only tests whether the text starts with an integer; the result comes from
    // StringToInt below. Text such as "12abc" passes, since extraction stops at the letter, while
    // an empty element or a number too large for long long fails and gives 0.
    if (!(in >> value)) {
        Trace(L"Sensor element: no integer in " + reader.GetCurrentTagName() + L": " + text, kSourceFile,
              "ReadInteger", __LINE__);
        return 0;
    }
    return StringToInt(text);
}

bool ReadFlag(GFileIO& reader, int tag) {
    // Just the value 1 counts as true. Any other number, and text that does not read as one, gives
    // false.
    return ReadInteger(reader, tag) == 1;
}

// A real that does not read is NaN, traced.
double ReadReal(GFileIO& reader, int tag) {
    const std::wstring text = reader.GetTagContent(tag);
    const double value = StringToDouble(text);
    // A stored "nan" or "NAN" is a legitimate value, as CoefficientsText writes one itself, so it
    // is returned without a trace. The comparison is case sensitive.
    if (std::isnan(value) && text.find(L"nan") == std::wstring::npos &&
        text.find(L"NAN") == std::wstring::npos)
        Trace(L"Sensor element: no number in " + reader.GetCurrentTagName() + L": " + text, kSourceFile,
              "ReadReal", __LINE__);
    return value;
}

// The coefficient list with its count first, each value followed by a blank, at full precision.
std::wstring CoefficientsText(const std::vector<double>& values) {
    // An empty list gives "0 ", and two values that are not finite give "2 NAN NAN ". Infinities
    // are written as NAN too, so they do not survive a round trip.
    std::wstring text = std::to_wstring(values.size()) + L" ";
    for (double value : values)
        text += (std::isfinite(value) ? RealToDocumentText(value) : std::wstring(L"NAN")) + L" ";
    return text;
}

void WriteCalcColumn(std::wostream& out, const SCalcColumnEntry& entry) {
    WriteStartTag(out, kTagKDXCalcColumnCalibration, true);
    WriteText(out, kTagKDXCalcColumnName, entry.m_Name);
    WriteText(out, kTagKDXCalcColumnShortName, entry.m_ShortName);
    WriteText(out, kTagKDXCalcColumnUnits, entry.m_Units);
    WriteText(out, kTagKDXCalcColumnEquation, entry.m_Equation);
    WriteReal(out, kTagKDXCalcColumnYMin, entry.m_YMin);
    WriteReal(out, kTagKDXCalcColumnYMax, entry.m_YMax);
    WriteFlag(out, kTagKDXCalcColumnTrace, entry.m_Trace);
    WriteInteger(out, kTagKDXCalcColumnDecimalPlaces, entry.m_DecimalPlaces);
    WriteEndTag(out, kTagKDXCalcColumnCalibration, true);
}

// The storage location is not part of this element. It travels in the sensor's own
// kTagKDXChannelCalibrationStorage child, and SettleAfterReading puts it back into the record.
void WriteCalibration(std::wostream& out, const SCalibrationRecord& record) {
    WriteStartTag(out, kTagKDXCalibration, true);
    WriteText(out, kTagKDXCalibrationUnits, record.m_Units);
    WriteText(out, kTagKDXCalibrationPrettyUnits, record.m_PrettyUnits);
    WriteText(out, kTagKDXCalibrationIDName, record.m_IDName);
    WriteText(out, kTagKDXCalibrationUserName, record.m_UserName);
    WriteInteger(out, kTagKDXCalibrationEquationType, record.m_EquationType);
    WriteInteger(out, kTagKDXCalibrationIDValue, record.m_IDValue);
    WriteInteger(out, kTagKDXCalibrationInterfaceOp, record.m_InterfaceOp);
    WriteValueElement(out, kTagKDXCalibrationCoefficients, CoefficientsText(record.m_Coefficients));
    WriteReal(out, kTagKDXCalibrationYMin, record.m_YMin);
    WriteReal(out, kTagKDXCalibrationYMax, record.m_YMax);
    WriteInteger(out, kTagKDXCalibrationNumPlaces, record.m_NumPlaces);
    WriteInteger(out, kTagKDXCalibrationDDSIndex, record.m_DDSIndex);
    WriteText(out, kTagKDXCalibrationRangeDesc, record.m_RangeDesc);
    WriteText(out, kTagKDXCalibrationColumnName, record.m_ColumnName);
    WriteText(out, kTagKDXCalibrationShortColumnName, record.m_ShortColumnName);
    WriteInteger(out, kTagKDXCalibrationExperimentType, record.m_ExperimentType);
    WriteFlag(out, kTagKDXCalibrationTrace, record.m_Trace);
    // The calculated columns are nested inside the calibration element, one element per entry.
    // ReadCalibrationElement appends them as they arrive, so the list keeps its order.
    for (const SCalcColumnEntry& entry : record.m_CalcColumns)
        WriteCalcColumn(out, entry);
    WriteEndTag(out, kTagKDXCalibration, true);
}

// Starts with the element's opening tag already taken and consumes everything up to its close tag.
// Children may come in any order, and a missing child leaves the entry's default. End of file also
// ends the loop, so a truncated document yields the part read so far.
SCalcColumnEntry ReadCalcColumn(GFileIO& reader) {
    SCalcColumnEntry entry;
    for (;;) {
        const GAutoPool pool;
        const int tag = reader.GetNextTag();
        switch (tag) {
        case kTagClose:
        case kTagEndOfFile:
            return entry;
        case kTagKDXCalcColumnName:
            entry.m_Name = ReadText(reader, tag);
            break;
        case kTagKDXCalcColumnShortName:
            entry.m_ShortName = ReadText(reader, tag);
            break;
        case kTagKDXCalcColumnUnits:
            entry.m_Units = ReadText(reader, tag);
            break;
        case kTagKDXCalcColumnEquation:
            entry.m_Equation = ReadText(reader, tag);
            break;
        case kTagKDXCalcColumnYMin:
            entry.m_YMin = ReadReal(reader, tag);
            break;
        case kTagKDXCalcColumnYMax:
            entry.m_YMax = ReadReal(reader, tag);
            break;
        case kTagKDXCalcColumnTrace:
            entry.m_Trace = ReadFlag(reader, tag);
            break;
        case kTagKDXCalcColumnDecimalPlaces:
            entry.m_DecimalPlaces = ReadInteger(reader, tag);
            break;
        default:
            // An unrecognized child has to be passed over here, so that the next pass starts at
            // the following child of this element.
            reader.FlushTag(tag);
            break;
        }
    }
}

// A column match: the column's ID, a line break, then the English form of its match tag.
SColumnMatch ReadColumnMatch(GFileIO& reader, int tag) {
    // WriteToXKDXStream separates the two lines with a carriage return. Unescaping comes first, so
    // that a break stored as an escape is a real character by the time line endings are normalized
    // and the text is split. If there is no second line, the match tag stays empty.
    std::wistringstream lines(OSNormalizeLineEndings(ReadText(reader, tag)));
    std::wstring idLine, matchTag;
    ReadLineFromStream(lines, idLine);
    ReadLineFromStream(lines, matchTag);
    return {static_cast<uint32_t>(StringToInt(idLine)), matchTag};
}

} // namespace

// The order of the children matters, because ReadFromFile applies each one as it arrives. The
// sensor ID name must come early: reading it can replace the whole sensor record, which would
// discard column names or a calibration entry already read. The offset, calibration and conversion
// children also consult that record.
void GKDXSensor::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagKDXChannel, true);
    WriteInteger(out, kTagKDXChannelIndex, fChannelIndex);
    WriteText(out, kTagKDXChannelSensorIDName, GetSensorIDName());
    WriteInteger(out, kTagKDXChannelSensorAutoID, GetAutoID());
    WriteFlag(out, kTagKDXChannelManualSetup, fManualSetup);
    // An unsaved calibration becomes the document's own once it is written, so the unsaved value
    // does not reach the file. ReadFromFile makes the same substitution for documents that do
    // contain it.
    WriteInteger(out, kTagKDXChannelCalibrationStorage,
                 fCalibrationStorage == kCalibrationStorageUnsaved ? kCalibrationStorageDocument
                                                                   : fCalibrationStorage);
    WriteInteger(out, kTagKDXChannelReverse, fReverse ? 1 : 0);
    WriteReal(out, kTagKDXChannelOffset, fChannelOffset);
    WriteFlag(out, kTagKDXChannelX4Mode, fX4Mode);
    WriteFlag(out, kTagKDXChannelResetOnCollect, fResetOnCollect);
    WriteFlag(out, kTagKDXChannelTrigger, fTrigger);
    // Without a calibration no element is written, and on reading SettleAfterReading then works
    // from a default record.
    if (fCalibration)
        WriteCalibration(out, fCalibration->GetCalibrationRecord());
    WriteText(out, kTagKDXColumnHeaderName, fSensorRecord->m_ColumnName);
    WriteText(out, kTagKDXColumnHeaderShortName, fSensorRecord->m_ShortColumnName);
    for (size_t i = 0; i < fColumnMatches.size() && i < kMaxWrittenMatches; ++i) {
        const SColumnMatch& match = fColumnMatches[i];
        // The tag is found by arithmetic, so the match tags must stay consecutive: the fourth
        // match, at i = 3, uses kTagKDXChannelMatch3. The match tag is stored in English so that
        // the document does not depend on the language it was saved in.
        WriteText(out, kTagKDXChannelMatch0 + static_cast<int>(i),
                  std::to_wstring(match.m_columnID) + L"\r" +
                      GetEnglishTextForLocalizedText(match.m_matchTag));
    }
    WriteInteger(out, kTagKDXSensorSourceID, fSourceID);
    const int32_t selected = GetSelectedUnitConversion();
    // With no valid selection the element is left out. Otherwise the index is followed by both
    // unit names, which lets a reader find the conversion again if its position in the list has
    // changed.
    if (selected >= 0 && static_cast<size_t>(selected) < fSensorRecord->m_UnitConversions.size()) {
        const SUnitConversion& conversion = fSensorRecord->m_UnitConversions[static_cast<size_t>(selected)];
        WriteText(out, kTagKDXSensorConversionIndex,
                  std::to_wstring(selected) + L" " + conversion.m_fromUnits + L"@" + conversion.m_toUnits);
    }
    // The flag can only tell meters from anything else, so the exact unit text follows it. On
    // reading, the flag sets meters or feet first and the text then overrides that; a document
    // with the flag alone still gets one of the two.
    WriteFlag(out, kTagKDXSensorPhotogateUnitsMeters,
              fPhotogateUnits == GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS"));
    WriteText(out, kTagKDXSensorPhotogateUnits, fPhotogateUnits);
    WriteReal(out, kTagKDXSensorOceanOpticsWavelength, fWavelength);
    WriteReal(out, kTagKDXSensorOceanOpticsWavelengthEnd, fWavelengthEnd);
    WriteFlag(out, kTagKDXChannelZeroDefault, fZeroDefault);
    WriteEndTag(out, kTagKDXChannel, true);
}

void GKDXSensor::ReadCalibrationElement(GFileIO& reader, SCalibrationRecord& record) const {
    // Clearing the record first keeps values of an earlier calibration element from leaking into
    // this one, since ReadFromFile passes the same record each time.
    record = SCalibrationRecord();
    for (;;) {
        const GAutoPool pool;
        const int tag = reader.GetNextTag();
        switch (tag) {
        case kTagClose:
        case kTagEndOfFile:
            return;
        case kTagKDXCalibrationUnits:
            record.m_Units = ReadText(reader, tag);
            break;
        case kTagKDXCalibrationPrettyUnits:
            record.m_PrettyUnits = ReadText(reader, tag);
            break;
        case kTagKDXCalibrationIDName:
            record.m_IDName = ReadText(reader, tag);
            break;
        case kTagKDXCalibrationUserName:
            record.m_UserName = ReadText(reader, tag);
            break;
        case kTagKDXCalibrationEquationType:
            record.m_EquationType = ReadInteger(reader, tag);
            break;
        case kTagKDXCalibrationIDValue:
            record.m_IDValue = ReadInteger(reader, tag);
            break;
        case kTagKDXCalibrationInterfaceOp:
            record.m_InterfaceOp = ReadInteger(reader, tag);
            break;
        case kTagKDXCalibrationCoefficients: {
            record.m_Coefficients = StringToDoubleVector(reader.GetTagContent(tag));
            // Older documents kept a rotary sensor's distance factor in the fourth place.
            std::vector<double>& k = record.m_Coefficients;
            // The sensor's name must already have been read for this test to work. With
            // coefficients {0, 1, 0, 0.5} the second becomes 0.5 and the fourth stays as it is. A
            // fourth value of zero or NaN fails the comparison and leaves the second alone.
            if (GetSensorIDName() == kSensorIDRotaryMotion && k.size() >= 4 && k[3] > 0.0)
                k[1] = k[3];
            break;
        }
        case kTagKDXCalibrationYMin:
            record.m_YMin = ReadReal(reader, tag);
            break;
        case kTagKDXCalibrationYMax:
            record.m_YMax = ReadReal(reader, tag);
            break;
        case kTagKDXCalibrationNumPlaces:
            record.m_NumPlaces = ReadInteger(reader, tag);
            break;
        case kTagKDXCalibrationDDSIndex:
            // The stored index is read and dropped, and the record gets -1 whatever the document
            // says. SettleAfterReading sets the same value, which also covers documents without
            // this element.
            ReadInteger(reader, tag);
            record.m_DDSIndex = -1;
            break;
        case kTagKDXCalibrationRangeDesc:
            record.m_RangeDesc = ReadText(reader, tag);
            break;
        case kTagKDXCalibrationColumnName:
            record.m_ColumnName = ReadText(reader, tag);
            // The long name serves as the short one until a short name element replaces it. This
            // relies on the short name coming second, as WriteCalibration writes it; in the
            // reverse order it would be overwritten.
            record.m_ShortColumnName = record.m_ColumnName;
            break;
        case kTagKDXCalibrationShortColumnName:
            record.m_ShortColumnName = ReadText(reader, tag);
            break;
        case kTagKDXCalibrationExperimentType:
            record.m_ExperimentType = ReadInteger(reader, tag);
            break;
        case kTagKDXCalibrationTrace:
            record.m_Trace = ReadFlag(reader, tag);
            break;
        case kTagKDXCalcColumnCalibration:
            record.m_CalcColumns.push_back(ReadCalcColumn(reader));
            break;
        default:
            reader.FlushTag(tag);
            break;
        }
    }
}

// Expects the opening tag of the sensor element to be taken already and reads up to its close tag.
// Most children go straight into the sensor, so a missing one leaves the current value. The
// calibration and its storage are also gathered in locals, and the calibration in use is chosen
// once after the loop. If an element is repeated, the last one generally wins.
void GKDXSensor::ReadFromFile(GFileIO& reader) {
    SCalibrationRecord calibration;
    int32_t storage = kCalibrationStorageDocument;
    for (;;) {
        const GAutoPool pool;
        const int tag = reader.GetNextTag();
        if (tag == kTagClose || tag == kTagEndOfFile)
            break;
        switch (tag) {
        case kTagKDXChannelSpecID:
            // Older documents carried it; their columns' match tags hold it.
            fChannelSpecID = ReadText(reader, tag);
            break;
        case kTagKDXChannelNumber:
            // Older documents give a channel number, which is converted to the index used here. It
            // sets the same field as the index element below.
            fChannelIndex = ConvertFromOld31ChannelNumToIndex(ReadInteger(reader, tag));
            break;
        case kTagKDXChannelIndex:
            fChannelIndex = ReadInteger(reader, tag);
            break;
        case kTagKDXChannelSensorIDName: {
            std::wstring name = ReadText(reader, tag);
            if (name == kDocumentSensorIDOldBalance)
                name = kSensorIDBalance;
            SSensorRecord record;
            // A known name replaces the entire record, including its column names and list of
            // calibrations. An unknown name keeps the record as it was, but the name itself is
            // stored either way, so it is not lost.
            if (FindSensorRecordByIDName(name, &record))
                *fSensorRecord = record;
            fSensorRecord->m_IDName = name;
            break;
        }
        case kTagKDXChannelSensorAutoID: {
            const int32_t autoID = ReadInteger(reader, tag);
            SSensorRecord record;
            // The name has priority; the auto ID is a fallback for a record still marked unknown.
            // The lookup needs to know whether the sensor is digital, which it takes from the
            // current record, and a result that is itself unknown is not accepted.
            if (fSensorRecord->m_Unknown &&
                FindSensorRecordByAutoID(autoID, fSensorRecord->IsDigital(), &record) && !record.m_Unknown)
                *fSensorRecord = record;
            break;
        }
        case kTagKDXChannelManualSetup:
            fManualSetup = ReadFlag(reader, tag);
            break;
        case kTagKDXChannelCalibrationStorage:
            storage = ReadInteger(reader, tag);
            if (storage == kCalibrationStorageUnsaved)
                storage = kCalibrationStorageDocument;
            fCalibrationStorage = storage;
            break;
        case kTagKDXChannelReverse:
            fReverse = ReadInteger(reader, tag) == 1;
            break;
        case kTagKDXChannelOffset: {
            // The value is read in any case, but applied just where the sensor record supports a
            // user offset, so the record must be identified before this child.
            const double offset = ReadReal(reader, tag);
            if (fSensorRecord->m_UserOffsetSupported)
                fChannelOffset = offset;
            break;
        }
        case kTagKDXChannelX4Mode:
            SetX4Mode(ReadFlag(reader, tag));
            break;
        case kTagKDXChannelResetOnCollect:
            fResetOnCollect = ReadFlag(reader, tag);
            break;
        case kTagKDXChannelTrigger:
            fTrigger = ReadFlag(reader, tag);
            break;
        case kTagKDXCalibration: {
            ReadCalibrationElement(reader, calibration);
            // With fewer than two auto IDs there is no choice of ID value, so the record's base ID
            // replaces the stored one. This happens before the copy below, so the list entry and
            // the record chosen later agree.
            if (fSensorRecord->m_NumAutoIDs < 2)
                calibration.m_IDValue = fSensorRecord->m_BaseAutoID;
            // The list gets a copy under the document entry's name and storage. The original keeps
            // its own ID name, which SettleAfterReading still needs to recognize the X4 rotary
            // calibrations.
            SCalibrationRecord entry = calibration;
            entry.m_IDName = kDocumentCalibrationIDName;
            entry.m_StorageLocation = kCalibrationStorageDocument;
            AddCalibrationToList(entry);
            break;
        }
        case kTagKDXColumnHeader:
            // An older container of the two names; its other children are passed over.
            for (;;) {
                // The container needs its own loop to consume its close tag. In the outer loop
                // that tag would be taken for the end of the sensor.
                const int child = reader.GetNextTag();
                if (child == kTagClose || child == kTagEndOfFile)
                    break;
                if (child == kTagKDXColumnHeaderName)
                    fSensorRecord->m_ColumnName = ReadText(reader, child);
                else if (child == kTagKDXColumnHeaderShortName)
                    fSensorRecord->m_ShortColumnName = ReadText(reader, child);
                else
                    reader.FlushTag(child);
            }
            break;
        case kTagKDXColumnHeaderName:
            fSensorRecord->m_ColumnName = ReadText(reader, tag);
            break;
        case kTagKDXColumnHeaderShortName:
            fSensorRecord->m_ShortColumnName = ReadText(reader, tag);
            break;
        case kTagKDXChannelMatch0:
        case kTagKDXChannelMatch1:
        case kTagKDXChannelMatch2:
        case kTagKDXChannelMatch3:
        case kTagKDXChannelMatch4:
        case kTagKDXChannelMatch5:
        case kTagKDXChannelMatch6:
        case kTagKDXChannelMatch7:
        case kTagKDXChannelMatch8:
        case kTagKDXChannelMatch9:
            // The first match tag starts a new list, so matches from the document replace those
            // the sensor had. The later ones are appended in the order they arrive; the number in
            // the tag does not choose a position.
            if (tag == kTagKDXChannelMatch0)
                fColumnMatches.clear();
            fColumnMatches.push_back(ReadColumnMatch(reader, tag));
            break;
        case kTagKDXSensorSourceID: {
            const int32_t id = ReadInteger(reader, tag);
            if (id != -1) {
                AttachToSource(static_cast<uint32_t>(id));
                break;
            }
            // -1: the handheld interface the document was made with.
            auto* brain = FindKDXBrain();
            // Without a brain the list is empty, which leads to the same fallback as having no
            // handheld interface: the sensor is attached to source 0.
            const std::vector<uint32_t> handhelds =
                brain != nullptr ? brain->GetKDXSourceIDs(kTypeSourceKDXOmbrix) : std::vector<uint32_t>();
            if (handhelds.empty()) {
                Trace(L"Sensor element: source -1 without a handheld interface; the sensor has no source",
                      kSourceFile, "ReadFromFile", __LINE__);
                AttachToSource(0);
            } else {
                AttachToSource(handhelds.front());
            }
            break;
        }
        case kTagKDXSensorConversionIndex: {
            const std::wstring text = ReadText(reader, tag);
            const int32_t index = StringToInt(text);
            // The stored index is applied first and stays in force unless the search by name below
            // finds a match. The search runs for an index of -1 or for documents of the one
            // creator application whose index is not relied on.
            SetSelectedUnitConversion(index);
            if (index != -1 &&
                GetCollectHost().GetDocumentCreatorApplication() != kCreatorFindsConversionByName)
                break;
            // The text splits at the first blank and at the first @ after it. In "1 N@lb" the
            // blank is at 1 and the @ at 3, giving "N" as the name and "lb" as the units. Further
            // blanks in the name do no harm.
            const size_t blank = text.find(L' ');
            const size_t at = blank == std::wstring::npos ? std::wstring::npos : text.find(L'@', blank + 1);
            if (at == std::wstring::npos) {
                Trace(L"Sensor element: a conversion without name and units: " + text, kSourceFile,
                      "ReadFromFile", __LINE__);
                break;
            }
            const std::wstring name = text.substr(blank + 1, at - blank - 1);
            const std::wstring units = text.substr(at + 1);
            const std::vector<SUnitConversion>& conversions = fSensorRecord->m_UnitConversions;
            // Both names must match exactly, and the first match wins. The conversions are those
            // of the current sensor record, so the sensor must have been identified by now.
            for (size_t i = 0; i < conversions.size(); ++i)
                if (conversions[i].m_fromUnits == name && conversions[i].m_toUnits == units) {
                    SetSelectedUnitConversion(static_cast<int32_t>(i));
                    break;
                }
            break;
        }
        case kTagKDXSensorPhotogateUnitsMeters:
            fPhotogateUnits = GetStringByKey(ReadFlag(reader, tag) ? L"IDSX_SENSORMAP_UNITS_METERS"
                                                                   : L"IDSX_SENSORMAP_UNITS_FEET");
            break;
        case kTagKDXSensorPhotogateUnits:
            fPhotogateUnits = ReadText(reader, tag);
            break;
        case kTagKDXSensorOceanOpticsWavelength:
            fWavelength = ReadReal(reader, tag);
            break;
        case kTagKDXSensorOceanOpticsWavelengthEnd:
            fWavelengthEnd = ReadReal(reader, tag);
            break;
        case kTagKDXChannelZeroDefault:
            fZeroDefault = ReadFlag(reader, tag);
            break;
        default:
            reader.FlushTag(tag);
            break;
        }
    }
    // Runs after the last child, when the record, the storage and the X4 flag have their final
    // values whatever order they came in. Without a storage element the document storage is
    // assumed.
    SettleAfterReading(calibration, storage);
}

// Turns what was read into the calibration in use. The record takes the sensor's storage location,
// so that ChooseCalibration receives both together, and the conversion parameters are set up last,
// once calibration and X4 mode are settled.
void GKDXSensor::SettleAfterReading(SCalibrationRecord record, int32_t storage) {
    record.m_DDSIndex = -1;
    record.m_StorageLocation = storage;
    fTakeMemoryPageUnits = false;
    ChooseCalibration(record, false);
    // These two calibration names imply X4 mode, even if the X4 element was missing or false.
    // Other names leave the mode as read; nothing here turns it off.
    if (record.m_IDName == kCalibrationIDRotaryDistanceX4 || record.m_IDName == kCalibrationIDRotaryAngleX4)
        SetX4Mode(true);
    InitConversionParameters();
}

// Puts a copy of the current calibration into the sensor record's list as the document's entry.
// This applies to sensors that are not digital and support user calibration, unless the document's
// entry is already in use. The two memory flags at the end are cleared in every case.
void GKDXSensor::StoreCurrentCalibrationEntry() {
    // False also when there is no calibration at all, which is why the condition below tests the
    // pointer again before using it.
    const bool documentEntry =
        fCalibration && fCalibration->GetCalibrationRecord().m_StorageLocation == kCalibrationStorageDocument;
    if (fSensorRecord->m_UserCalibrationSupported && !fSensorRecord->IsDigital() && !documentEntry &&
        fCalibration) {
        // Taken by value, since the entry is renamed and the calibration object may be marked
        // further down, while the storage test below still needs the location it had before.
        const SCalibrationRecord current = fCalibration->GetCalibrationRecord();
        SCalibrationRecord entry = current;
        entry.m_IDName = kDocumentCalibrationIDName;
        entry.m_StorageLocation = kCalibrationStorageDocument;
        std::vector<SCalibrationRecord>& list = fSensorRecord->m_Calibrations;
        // Returns the first entry with the given storage, or the end of the list. Each use
        // searches afresh, because inserting into or erasing from a vector invalidates iterators
        // obtained earlier.
        auto storedIn = [&list](int32_t storage) {
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->m_StorageLocation == storage)
                    return it;
            return list.end();
        };
        auto existing = storedIn(kCalibrationStorageDocument);
        // An existing document entry is overwritten, so repeated calls do not pile up copies. A
        // new one goes in front of the first sensor memory entry, or at the end if there is none:
        // a list of [memory, other] becomes [document, memory, other].
        if (existing != list.end())
            *existing = entry;
        else
            list.insert(storedIn(kCalibrationStorageSensorMemory), entry);
        // An unsaved calibration turns into the document's entry, so its old list entry goes and
        // the object in use takes the new name and storage. A calibration from any other place
        // stays in use as it is, and the list merely gains a copy.
        if (current.m_StorageLocation == kCalibrationStorageUnsaved) {
            auto unsaved = storedIn(kCalibrationStorageUnsaved);
            if (unsaved != list.end())
                list.erase(unsaved);
            // The object is marked in place, not replaced: a save can come while the source collects
            // (an automatic save), and its workers calibrate through this object without a lock.
            fCalibration->SetRecordIDNameAndStorage(entry.m_IDName, entry.m_StorageLocation);
            // The sensor's storage names where its calibration is found again when the document is
            // read: the document's entry, or the catalogue's default would replace the zeroed one.
            fCalibrationStorage = kCalibrationStorageDocument;
        }
    }
    fApplyMemoryCalibration = false;
    fTakeMemoryPageUnits = false;
}

// Reports the match tags as held in memory, without the conversion to English that
// WriteToXKDXStream applies. Carriage returns separate the lines, and several matches follow one
// another on the same line.
void GKDXSensor::DebugTrace() {
    std::wostringstream text;
    text << L"        Sensor ChannelIndex: " << fChannelIndex << L" Name: " << GetSensorIDName()
         << L" SourceID " << fSourceID;
    if (fTrigger)
        text << L" (Trigger)";
    text << L"\r        ColumnMatches: ";
    for (const SColumnMatch& match : fColumnMatches)
        text << L"Column ID: " << match.m_columnID << L" MatchTag: " << match.m_matchTag;
    text << L"\r";
    Trace(text.str());
}
