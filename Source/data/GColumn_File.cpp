// The column's document element: its settings, one element a line, and its rows in the ColumnCells
// element, one line a row. Free texts are written escaped (the angle brackets, the ampersand and
// line breaks among them) and read back unescaped; texts of older documents hold no escapes and
// read as they stand.
//
// Numbers are written in their shortest form that reads back to the same double, in the "C" form
// whatever the user's decimal point. The rows have a file of their own (GColumn_Rows.cpp).

#include "data/GColumn.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GDataHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char* const kSourceFile = "GColumn";

// Only the number 1 sets a flag: 0, 2 and -1 all read as false.
bool ReadFlag(GFileIO& reader, int32_t tag) {
    return StringToInt(reader.GetTagContent(tag)) == 1;
}

// Indexed by the role's number, so the order must follow the role constants from latitude to
// direction. Entry 0 stands in for a role outside that range. The texts are part of the document
// format: if one is changed here, documents already saved with it read back as having no role.
const wchar_t* const kGeoRoleTexts[] = {L"n-a", L"lat", L"lon", L"alt", L"spd", L"dir"};

// The point interval offered nearest to a value: the entries of the interval run that read as
// integers; ties go to the later entry, and a value farther than 10000 from all of them gives 1.
int32_t NearestPointInterval(int32_t value) {
    // The two keys mark the ends of a run of strings with consecutive indexes. Neither end is
    // itself a candidate, so an entry added to the run must sit between them.
    const uint32_t first = GetStringIndexByKey(L"IDSX_PP_INTERVAL_AUTOMATIC");
    const uint32_t last = GetStringIndexByKey(L"IDSX_PP_INTERVAL_LAST");
    // With the `<=` below, an entry exactly 10000 away is still taken. Were the entries 10 and 20,
    // a value of 15 would take 10 first (distance 5) and then 20 (also 5), giving 20, while 14
    // would stay with 10 (4 against 6).
    int64_t best = 10000;
    int32_t answer = 1;
    for (uint32_t index = first + 1; index < last; ++index) {
        int32_t candidate = StringToInt(GetStringByIndex(index));
        // Subtracted in 64 bits because the value comes straight from a document: 10 minus
        // -2147483648 is 2147483658, which a 32-bit integer cannot hold.
        int64_t distance = std::llabs(static_cast<int64_t>(candidate) - value);
        if (distance <= best) {
            best = distance;
            answer = candidate;
            if (distance == 0)
                break;
        }
    }
    return answer;
}

// Keeps NaN and infinity out of the generate settings. An increment that was not finite becomes 0,
// which GetSequenceSettingsRefusal then turns down as a zero increment when values are to be
// generated.
double FiniteOrZero(double x) {
    return std::isfinite(x) ? x : 0.0;
}

} // namespace

// Works in two passes, and their order matters: the line breaks are replaced after the general
// escaping, so the escapes put in for them are not escaped a second time. ProcessTag undoes both
// with CopyWithCharacterEscapesReplaced.
std::wstring EscapeColumnElementText(const std::wstring& text) {
    std::wstring escaped = CopyWithCharactersEscaped(text, true);
    // A text without line breaks needs no second pass and is returned as the first one left it.
    if (escaped.find_first_of(L"\r\n") == std::wstring::npos)
        return escaped;
    std::wstring result;
    result.reserve(escaped.size() + 8);
    for (wchar_t c : escaped) {
        // Carriage return and line feed are each given their own escape, so a pair of them comes
        // back as the same two characters and not as one line break.
        if (c == L'\r' || c == L'\n')
            result += MakeCharacterEscape(static_cast<uint16_t>(c), false);
        else
            result += c;
    }
    return result;
}

// Any value other than the two tested is written as DD, so the element holds one of three texts
// whatever the field contains.
std::wstring GeoDisplayTypeToText(int32_t displayType) {
    if (displayType == kGeoDegreesMinutes)
        return L"DM";
    if (displayType == kGeoUTM)
        return L"UTM";
    return L"DD";
}

// The comparison is exact: an empty text, an unknown one or a lower-case "dm" reads as decimal
// degrees, matching the fallback of GeoDisplayTypeToText.
int32_t GeoDisplayTypeFromText(const std::wstring& text) {
    if (text == L"DM")
        return kGeoDegreesMinutes;
    if (text == L"UTM")
        return kGeoUTM;
    return kGeoDecimalDegrees;
}

// The range test comes before the table is indexed, so a role that is out of range is written as
// "n-a" and never reads past the array.
std::wstring GeoRoleToText(int32_t role) {
    return kGeoRoleTexts[role >= kGeoLatitude && role <= kGeoDirection ? role : 0];
}

// "n-a" is not searched for: like any unknown text it falls through the loop to kGeoNone.
int32_t GeoRoleFromText(const std::wstring& text) {
    for (int32_t role = kGeoLatitude; role <= kGeoDirection; ++role)
        if (text == kGeoRoleTexts[role])
            return role;
    return kGeoNone;
}

// The order of the elements is part of the format, because ProcessTag applies them as they arrive
// and some depend on earlier ones: the text flag comes before the data type, the point interval
// before its automatic flag, and the geo role before the geo display. Keep these pairs in order
// when adding elements.
void GColumn::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagDataColumn, true);
    GKRXData::WriteToXKDXStream(out);
    WriteValueElement(out, kTagColumnUnits, EscapeColumnElementText(GetUnits()));
    // -1 means that no unit is set. The element is then left out, and reading leaves the field as
    // it was.
    if (m_collectionTimeUnit != -1)
        WriteValueElement(out, kTagColumnCollectionTimeUnit, LongToString(m_collectionTimeUnit));
    WriteValueElement(out, kTagColumnProtected, FlagToDocumentText(m_bProtected));
    WriteValueElement(out, kTagColumnUserEditable, FlagToDocumentText(m_bUserEditable));
    // The text flag repeats what the data type on the next line says. Reading relies on both: the
    // flag makes the column text, and a number type after it does not undo that.
    WriteValueElement(out, kTagColumnTreatAsText, FlagToDocumentText(m_dataType == kColumnText));
    WriteValueElement(out, kTagColumnDataType, LongToString(m_dataType));
    WriteValueElement(out, kTagStartTime, LongToString(m_startTime));
    WriteValueElement(out, kTagTimeOfDayFormat, EscapeColumnElementText(m_timeOfDayFormat));
    WriteValueElement(out, kTagColumnGeoRole, GeoRoleToText(m_geoRole));
    WriteValueElement(out, kTagColumnGeoDisplay, GeoDisplayTypeToText(m_geoDisplay));
    WriteValueElement(out, kTagColumnUserCreated, FlagToDocumentText(m_bUserCreated));
    WriteValueElement(out, kTagColumnPPStyle, LongToString(m_pointStyle));
    WriteValueElement(out, kTagColumnPPSize, LongToString(m_pointSize));
    // Must precede the automatic flag: reading the interval switches automatic off, and the next
    // element then restores the saved state.
    WriteValueElement(out, kTagColumnDisplayPPInterval, LongToString(m_pointInterval));
    WriteValueElement(out, kTagColumnDisplayPPIntervalAuto, FlagToDocumentText(m_bPointIntervalAuto));
    WriteValueElement(out, kTagColumnDisplayPPFromColumn, FlagToDocumentText(m_bPointIntervalFromColumn));
    WriteValueElement(out, kTagColumnDisplayPPColumnID, UnsignedLongToString(m_pointColumnID));
    WriteValueElement(out, kTagColumnUseErrorCalculations, FlagToDocumentText(m_bUseErrorCalculations));
    WriteValueElement(out, kTagColumnErrorFixed, FlagToDocumentText(m_bErrorFixed));
    WriteValueElement(out, kTagColumnErrorConstant, FlagToDocumentText(m_bErrorConstant));
    WriteValueElement(out, kTagColumnErrorValue, RealToDocumentText(m_errorValue));
    WriteValueElement(out, kTagColumnErrorColumnID, UnsignedLongToString(m_errorColumnID));
    WriteValueElement(out, kTagColumnForceScientific, FlagToDocumentText(m_bForceScientific));
    WriteValueElement(out, kTagColumnSensorColumn, FlagToDocumentText(m_bSensorColumn));
    WriteValueElement(out, kTagColumnSensorInputColumn, FlagToDocumentText(m_bSensorInputColumn));
    WriteValueElement(out, kTagColumnAllowUserDelete, FlagToDocumentText(m_bAllowUserDelete));
    WriteValueElement(out, kTagColumnMatchTag, EscapeColumnElementText(m_matchTag));
    WriteValueElement(out, kTagColumnStartCollectTime, LongToString(m_startCollectTime));
    WriteValueElement(out, kTagColumnGenerateValues, FlagToDocumentText(m_bGenerateValues));
    WriteValueElement(out, kTagColumnGenerateType, LongToString(m_generateType));
    WriteValueElement(out, kTagColumnStart, RealToDocumentText(m_generateStart));
    WriteValueElement(out, kTagColumnEnd, RealToDocumentText(m_generateEnd));
    WriteValueElement(out, kTagColumnIncrement, RealToDocumentText(m_generateIncrement));
    WriteValueElement(out, kTagColumnNameStart, LongToString(m_nameStart));
    WriteValueElement(out, kTagColumnNumber, LongToString(m_number));
    WriteValueElement(out, kTagColumnShowLiveReadout, FlagToDocumentText(GetShowLiveReadout()));
    WriteValueElement(out, kTagColumnLastDataCollectedMode, LongToString(m_lastDataCollectedMode));
    WriteValueElement(out, kTagColumnGroupID, LongToString(m_groupID));

    GDataHost& host = GetDataHost();
    const int32_t saveMode = host.GetSaveMode();
    // The rows of these columns come from their source, so an ordinary save leaves them out and
    // only a handheld save includes them.
    const bool computed =
        IsFromCalcColumnSource(this) || IsFromFFTSource(this) || IsFromHistogramSource(this);
    // Three things keep the rows element out altogether: an automatic save, a computed column
    // outside a handheld save, and a column that was read without the element and is still empty.
    // Once that last column has gained a row, the element is written like any other's.
    if (saveMode != kSaveAutomatic && (!computed || saveMode == kSaveHandheld) &&
        !(m_cells.empty() && fReadWithoutCells)) {
        // The rows tell the save's progress as they are written. A copy that leaves the rows out
        // still writes a column's empty rows element, so that it is read back as given.
        if (m_bStoreCells || m_cells.empty() || fStoreNoRows)
            WriteCellsElement(out);
    }
    WriteEndTag(out, kTagDataColumn, true);
}

// Assumes there is no rows element until ProcessTag meets one and clears the flag. It has to run
// before the first tag, or the answer of an earlier read would still stand when WriteToXKDXStream
// consults it.
void GColumn::PrepareToRead() {
    GKRXData::PrepareToRead();
    fReadWithoutCells = true;
}

// Applies one element to the column and answers true when it was handled here. Elements missing
// from a document leave their fields untouched, so older documents keep the values the column had
// before the read.
bool GColumn::ProcessTag(GFileIO& reader, int32_t tag) {
    // Declared outside the switch so that it lives until the function returns and covers the
    // setters called in every case.
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagColumnUnits: {
        // The columns computed from this one are read with their own units: nothing is passed on,
        // which keeps reading a document linear in its number of columns.
        ChangeText(m_units, CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag)));
        return true;
    }
    case kTagColumnCollectionTimeUnit:
        m_collectionTimeUnit = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagStartTime: {
        // Clock times before 1970 cannot be shown or parsed: such a start time is refused.
        int32_t startTime = StringToInt(reader.GetTagContent(tag));
        // Zero is accepted. After a refusal the earlier start time stays, and the tag still counts
        // as handled.
        if (startTime >= 0)
            m_startTime = startTime;
        else
            GTRACE(L"Negative StartTime refused: " + LongToString(startTime));
        return true;
    }
    case kTagTimeOfDayFormat:
        m_timeOfDayFormat = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagColumnProtected:
        m_bProtected = ReadFlag(reader, tag);
        return true;
    case kTagColumnUserEditable:
        m_bUserEditable = ReadFlag(reader, tag);
        return true;
    // Only a set flag acts: a cleared one does not turn a text column back into a number column.
    case kTagColumnTreatAsText:
        if (ReadFlag(reader, tag))
            SetDataType(kColumnText);
        return true;
    case kTagColumnDataType: {
        // A column the file treats as text stays text when the type that follows says number.
        const int32_t type = StringToInt(reader.GetTagContent(tag));
        // With the flag set and the type saying number, the column stays text. Any type other than
        // number replaces text as usual.
        if (!(type == kColumnNumber && m_dataType == kColumnText))
            SetDataType(type);
        return true;
    }
    case kTagColumnPPStyle:
        m_pointStyle = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnPPSize:
        m_pointSize = StringToInt(reader.GetTagContent(tag));
        return true;
    // An interval given in the document counts as chosen, so automatic goes off. A document
    // without the automatic element therefore ends with a fixed interval, snapped to one the
    // dialog offers.
    case kTagColumnDisplayPPInterval:
        m_pointInterval = NearestPointInterval(StringToInt(reader.GetTagContent(tag)));
        m_bPointIntervalAuto = false;
        return true;
    case kTagColumnDisplayPPIntervalAuto:
        m_bPointIntervalAuto = ReadFlag(reader, tag);
        return true;
    case kTagColumnDisplayPPFromColumn:
        m_bPointIntervalFromColumn = ReadFlag(reader, tag);
        return true;
    case kTagColumnDisplayPPColumnID:
        SetPointColumnID(static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag))));
        return true;
    case kTagColumnUseErrorCalculations:
        m_bUseErrorCalculations = ReadFlag(reader, tag);
        return true;
    case kTagColumnErrorFixed:
        m_bErrorFixed = ReadFlag(reader, tag);
        return true;
    case kTagColumnErrorConstant:
        m_bErrorConstant = ReadFlag(reader, tag);
        return true;
    case kTagColumnErrorValue:
        // Stored as read, without the replacement by zero that the generate settings get.
        m_errorValue = StringToDouble(reader.GetTagContent(tag));
        return true;
    case kTagColumnErrorColumnID:
        SetErrorColumnID(static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag))));
        return true;
    case kTagColumnCells:
        // Cleared even when the element holds no rows, which is how a column given with an empty
        // element is told from one given without any.
        fReadWithoutCells = false;
        ReadCellsElement(reader, tag);
        // Has to follow the reading of the rows, as anything cached before described the old ones.
        // The data source is told last, when rows and cache agree.
        ResetCachedInfo();
        PostAsyncMessageNoData(m_dataSourceID, kMsgRecomputeAfterRead, kSourceFile, "ProcessTag", __LINE__);
        return true;
    case kTagColumnUserCreated:
        m_bUserCreated = ReadFlag(reader, tag);
        return true;
    // Two tags lead to the same field here and in the three pairs below. WriteToXKDXStream writes
    // only the second of each pair; the AutoID one is accepted on reading. If a document holds
    // both, the later one wins.
    case kTagColumnAutoIDSensorColumn:
    case kTagColumnSensorColumn:
        m_bSensorColumn = ReadFlag(reader, tag);
        return true;
    case kTagColumnAutoIDSensorInputColumn:
    case kTagColumnSensorInputColumn:
        m_bSensorInputColumn = ReadFlag(reader, tag);
        return true;
    case kTagColumnAutoIDAllowUserDelete:
    case kTagColumnAllowUserDelete:
        m_bAllowUserDelete = ReadFlag(reader, tag);
        return true;
    case kTagColumnAutoIDInstanceID:
    case kTagColumnMatchTag:
        m_matchTag = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagColumnStartCollectTime:
        m_startCollectTime = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnGenerateValues:
        m_bGenerateValues = ReadFlag(reader, tag);
        return true;
    case kTagColumnGenerateType:
        m_generateType = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnStart:
        m_generateStart = FiniteOrZero(StringToDouble(reader.GetTagContent(tag)));
        return true;
    case kTagColumnEnd:
        m_generateEnd = FiniteOrZero(StringToDouble(reader.GetTagContent(tag)));
        return true;
    case kTagColumnIncrement:
        m_generateIncrement = FiniteOrZero(StringToDouble(reader.GetTagContent(tag)));
        return true;
    case kTagColumnNameStart:
        m_nameStart = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnNumber:
        m_number = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnShowLiveReadout:
        SetShowLiveReadout(ReadFlag(reader, tag));
        // Done for any such element, whether it switches the readout on or off, but only when a
        // document object exists.
        if (Assert(GetObjectByID(kTypeDocument) != nullptr, kSourceFile, "ProcessTag", __LINE__, L""))
            GetDataHost().ClearNoLiveReadoutSettings();
        return true;
    case kTagColumnForceScientific:
        m_bForceScientific = ReadFlag(reader, tag);
        return true;
    case kTagColumnLastDataCollectedMode:
        m_lastDataCollectedMode = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagColumnGeoRole:
        m_geoRole = GeoRoleFromText(reader.GetTagContent(tag));
        // Set even when the text gives no role, so it records that the element was present and not
        // that a role was found.
        fGeoRoleRead = true;
        return true;
    case kTagColumnGeoDisplay:
        // Goes through the setter instead of assigning m_geoDisplay; the role, written just
        // before, has been read by then.
        SetGPSColumnNames(GeoDisplayTypeFromText(reader.GetTagContent(tag)));
        return true;
    case kTagColumnGroupID:
        m_groupID = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagSorvadaCalcEquation:
        // Kept exactly as the reader delivers it, without replacing escapes, and not among the
        // elements WriteToXKDXStream writes.
        m_oldCalcEquation = reader.GetTagContent(tag);
        return true;
    default:
        // The base class wrote its own elements inside this column's element, so they arrive here
        // too and are passed back to it, along with tags unknown to both.
        return GKRXData::ProcessTag(reader, tag);
    }
}
