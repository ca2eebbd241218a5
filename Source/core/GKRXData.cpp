/*
 * Keeps the shared settings of a named value series and brings changes in by three routes:
 * messages, copying from another object, and tagged document elements. On all three a new name
 * goes through SetName, which cleans it and tells listeners. The data set's name and the data
 * source are reached through two function pointers set by SetDataObjectResolvers; until that call
 * the lookups give an empty name and null. Copy and ProcessTag both keep the rule that automatic
 * decimals imply decimal places.
 */
#include "core/GKRXData.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <ostream>

namespace {

// The short name the sensor catalogue pairs with a long name. The catalogue is not part of the
// program yet, so it pairs none.
std::wstring SensorMapShortName(const std::wstring& /*longName*/) {
    return std::wstring();
}

} // namespace

// NaN stands for no cached value. It is not finite, so SetCachedValue accepts whatever finite
// number comes first, 0 included.
GKRXData::GKRXData(int32_t type, GStdObject* parent)
    : GStdObject(type, parent), m_color(GetStandardColor(46)),
      m_cachedValue(std::numeric_limits<double>::quiet_NaN()) {}

void GKRXData::SetName(const std::wstring& name, bool broadcast) {
    std::wstring cleaned = MakeValidName(name);
    // The comparison uses the cleaned name, so input that cleans to the current name sends no
    // broadcast. It has to come before the move below, which empties cleaned into m_name;
    // listeners then already find the new name.
    bool changed = cleaned != m_name;
    m_name = std::move(cleaned);
    m_bModified = true;
    if (broadcast && changed)
        Broadcast(kMsgDataObjectRenamed, this);
}

namespace {
std::atomic<DataSetNameResolver> gDataSetNameResolver{nullptr};
std::atomic<DataSourceResolver> gDataSourceResolver{nullptr};
} // namespace

void SetDataObjectResolvers(DataSetNameResolver dataSetName, DataSourceResolver dataSource) {
    gDataSetNameResolver = dataSetName;
    gDataSourceResolver = dataSource;
}

std::wstring GKRXData::GetDataSetName() const {
    // Loaded once into a local, so the null test and the call use the same pointer even if the
    // resolvers are replaced in between.
    DataSetNameResolver resolver = gDataSetNameResolver.load();
    GStdObject* parent = GetParent();
    return resolver && parent ? resolver(parent) : std::wstring();
}

std::wstring GKRXData::GetFullName() const {
    // Without a data set the separator still leads: with ":" as separator text, the name "Speed"
    // gives ":Speed".
    return GetDataSetName() + GetStringByKey(L"IDSX_SEPARATOR") + m_name;
}

std::wstring GKRXData::GetFullNameForDisplay() const {
    return GetDataSetName() + L" " + GetStringByKey(L"IDSX_SEPARATOR") + L" " + m_name;
}

GDataSource* GKRXData::GetDataSource() const {
    DataSourceResolver resolver = gDataSourceResolver.load();
    GStdObject* object = GetObjectByID(m_dataSourceID);
    return resolver && object ? resolver(object) : nullptr;
}

int32_t GKRXData::GetDataSourceType() const {
    return GetObjectTypeFromID(m_dataSourceID);
}

void GKRXData::SetCachedValue(double x) {
    if (!std::isfinite(x))
        return;
    // From NaN, 5.0 is stored and sets the modified flag; a second 5.0 does neither.
    if (!std::isfinite(m_cachedValue) || m_cachedValue != x) {
        m_cachedValue = x;
        m_bModified = true;
    }
}

void GKRXData::RemapDataSourceID(const ObjectIDPair* pair) {
    // ID 0 means no data source, so a pair starting at 0 must not match. With ID 12 the pair 12 to
    // 40 gives 40; with ID 0 the pair 0 to 40 leaves 0.
    if (pair && pair->first != 0 && pair->first == m_dataSourceID)
        m_dataSourceID = pair->second;
}

void GKRXData::Copy(GStdObject* source) {
    GKRXData* other = dynamic_cast<GKRXData*>(source);
    // The cast gives null for a null source and for an object of another class; the copy then
    // stops before anything has changed.
    if (!Assert(other != nullptr, "GKRXData", "Copy", __LINE__))
        return;
    // SetName sets the modified flag even for an equal name, so a copy that gets this far leaves
    // it set whichever settings differ.
    SetName(other->m_name, true);
    if (m_shortName != other->m_shortName) {
        m_shortName = other->m_shortName;
        m_bModified = true;
    }
    m_color = other->m_color;
    m_bPrecisionDecimal = other->m_bPrecisionDecimal;
    // SetPrecision is virtual, so the flags are made consistent before an override can look at
    // them.
    if (!m_bPrecisionDecimal)
        m_bAutomaticDecimal = false;
    SetPrecision(other->m_precision);
    // Assigned after SetPrecision, so the source's flag replaces anything an override did to it.
    // If the source has automatic on but decimal off, both end up on here, whereas ProcessTag
    // would end with both off.
    m_bAutomaticDecimal = other->m_bAutomaticDecimal;
    if (m_bAutomaticDecimal)
        m_bPrecisionDecimal = true;
    m_dataSourceID = other->m_dataSourceID;
    m_bThickLines = other->m_bThickLines;
}

void GKRXData::ClearData() {}

std::wstring GKRXData::GetInfoText() {
    return std::wstring();
}

bool GKRXData::SetPrecision(int32_t precision) {
    bool changed = m_precision != precision;
    m_precision = precision;
    return changed;
}

int32_t GKRXData::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgSetDataObjectName:
        if (!data)
            return -1;
        SetName(*static_cast<std::wstring*>(data), true);
        return 0;
    case kMsgGetInfoText:
        if (!data)
            return -1;
        *static_cast<std::wstring*>(data) = GetInfoText();
        return 0;
    case kMsgReplayStarting:
    case kMsgPrepareCollection:
        // After this the next finite value is stored even when it equals the one just forgotten.
        m_cachedValue = std::numeric_limits<double>::quiet_NaN();
        m_bModified = true;
        return 0;
    case kMsgReplaceListenerID:
        GStdObject::Message(messageID, data);
        // RemapDataSourceID accepts null, so data needs no check here, unlike in the name and info
        // text cases.
        RemapDataSourceID(static_cast<const ObjectIDPair*>(data));
        return 0;
    default:
        return GStdObject::Message(messageID, data);
    }
}

void GKRXData::ChangeText(std::wstring& member, std::wstring text) {
    if (text != member) {
        member = std::move(text);
        m_bModified = true;
    }
}

void GKRXData::WriteToXKDXStream(std::wostream& out) {
    GStdObject::WriteToXKDXStream(out);
    // The order matters to ProcessTag: reading the name overwrites the short name, and the
    // automatic flag is judged against the decimal flag read before it.
    WriteValueElement(out, kTagDataObjectName, CopyWithCharactersEscaped(m_name, true));
    WriteValueElement(out, kTagDataObjectShortName, CopyWithCharactersEscaped(m_shortName, true));
    WriteValueElement(out, kTagDataObjectColor, ColorToString(m_color));
    WriteValueElement(out, kTagDataObjectDataSource, UnsignedLongToString(m_dataSourceID));
    WriteValueElement(out, kTagDataObjectPrecisionDecimal, FlagToDocumentText(m_bPrecisionDecimal));
    WriteValueElement(out, kTagDataObjectPrecision, LongToString(m_precision));
    WriteValueElement(out, kTagDataObjectAutomaticDecimal, FlagToDocumentText(m_bAutomaticDecimal));
    WriteValueElement(out, kTagDataObjectThickLines, FlagToDocumentText(m_bThickLines));
}

bool GKRXData::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagDataObjectName: {
        SetName(CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag)), true);
        // Replaces any earlier short name, at present with empty text; a short name element that
        // follows then fills it.
        ChangeText(m_shortName, SensorMapShortName(m_name));
        return true;
    }
    case kTagDataObjectShortName:
        ChangeText(m_shortName, CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag)));
        return true;
    case kTagDataObjectColor:
        m_color = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagDataObjectDataSource:
        m_dataSourceID = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagDataObjectPrecisionDecimal:
        m_bPrecisionDecimal = StringToInt(reader.GetTagContent(tag)) == 1;
        if (!m_bPrecisionDecimal)
            m_bAutomaticDecimal = false;
        return true;
    case kTagDataObjectPrecision:
        SetPrecision(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagDataObjectAutomaticDecimal: {
        bool automatic = StringToInt(reader.GetTagContent(tag)) == 1;
        // A decimal element of 0 followed by an automatic element of 1 leaves this false.
        m_bAutomaticDecimal = m_bPrecisionDecimal && automatic;
        return true;
    }
    case kTagDataObjectThickLines:
        m_bThickLines = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    default:
        return GStdObject::ProcessTag(reader, tag);
    }
}

void GKRXData::DebugTrace() {
    GStdObject::DebugTrace();
    Trace(L"    " + m_name + L" DataSourceID: " + UnsignedLongToString(m_dataSourceID) + L"\r");
}
