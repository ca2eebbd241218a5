// The digital-out line source: its document element, its messages and the switching of its output.
#include "collect/brain/GKDXPyloxSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXSource.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/SLiveValueInfo.h"
#include "data/SMathConstant.h"
#include "data/SUnitConversionRequest.h"

#include <cmath>
#include <ostream>
#include <utility>

namespace {
// Turns the values of one watched column into switch commands for a digital channel, and keeps the
// rule's settings in the document. Message is the entrance while data comes in: both column
// messages end in HandleDataValueChange, which compares the value with the threshold, gets the
// pattern from PatternForIndex and sends it to the source that FindTargetSource picks. m_outputOn
// holds the state last sent and suppresses repeats; m_forceSend overrides that, so the first value
// after a collection start is sent even when the state is unchanged. A collection stop runs
// through HandleStopCollection instead.
constexpr const char* kSourceFile = "GKDXPyloxSource.cpp";
// The channel numbers of the digital channels in older documents, which named the channel, not its
// index: the first digital channel is index 5, every other one index 6.
constexpr int32_t kOldFirstDigitalChannel = 11;
constexpr int32_t kFirstDigitalChannelIndex = 5;
constexpr int32_t kSecondDigitalChannelIndex = 6;
} // namespace

GKDXPyloxSource::GKDXPyloxSource(GStdObject* parent) : GDataSource(kTypeSourceKDXPylox, parent) {}

// The output state, the force flag and the units flag are left out, as they describe the running
// rule and not its settings. A rule made from the document starts with their defaults.
void GKDXPyloxSource::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagKDXPyloxSource, true);
    GStdObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagKDXPyloxSourceEnabled, FlagToDocumentText(m_enabled));
    // The channel goes out under the index tag, so a document read with the old channel number is
    // written back in the index form.
    WriteValueElement(out, kTagKDXPyloxSourceChannelIndex, LongToString(m_digitalChannelIndex));
    WriteValueElement(out, kTagKDXPyloxSourceID, UnsignedLongToString(m_watchedColumnID));
    WriteValueElement(out, kTagKDXPyloxSourceAbove, FlagToDocumentText(m_onAbove));
    WriteValueElement(out, kTagKDXPyloxSourceValue, RealToDocumentText(m_threshold));
    WriteValueElement(out, kTagKDXPyloxSourceUseConstant, FlagToDocumentText(m_useConstant));
    // Escaping here and the replacement in ProcessTag are a pair: changing one alone would alter
    // names with special characters on a round trip.
    WriteValueElement(out, kTagKDXPyloxSourceConstantName, CopyWithCharactersEscaped(m_constantName, true));
    WriteValueElement(out, kTagKDXPyloxSourceLineIndex, LongToString(m_outputPatternIndex));
    WriteValueElement(out, kTagKDXPyloxKDXSourceID, UnsignedLongToString(m_targetSourceID));
    WriteEndTag(out, kTagKDXPyloxSource, true);
}

bool GKDXPyloxSource::ProcessTag(GFileIO& reader, int32_t tag) {
    // The guard lives until the function returns, so it also covers the base class's ProcessTag in
    // the default case.
    StLowerBroadcastLevel quiet(this);
    switch (tag) {
    case kTagKDXPyloxSourceEnabled:
        m_enabled = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagKDXPyloxSourceChannel:
        m_digitalChannelIndex = StringToInt(reader.GetTagContent(tag)) == kOldFirstDigitalChannel
                                    ? kFirstDigitalChannelIndex
                                    : kSecondDigitalChannelIndex;
        return true;
    case kTagKDXPyloxSourceChannelIndex:
        m_digitalChannelIndex = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagKDXPyloxSourceID:
        m_watchedColumnID = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagKDXPyloxSourceAbove:
        m_onAbove = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagKDXPyloxSourceValue: {
        // The decimal separator is fixed to a point. A NaN must not reach m_threshold: both
        // comparisons in HandleDataValueChange would then be false for every value and the output
        // could not switch on.
        const double value = StringToDoubleWithPoint(reader.GetTagContent(tag), L'.');
        if (std::isnan(value))
            Trace(L"A digital-out line threshold that is no number is ignored", kSourceFile, "ProcessTag",
                  __LINE__);
        else
            m_threshold = value;
        return true;
    }
    case kTagKDXPyloxSourceUseConstant:
        // Read as a real number, unlike the other flags. A NaN compares unequal to 1.0 and so
        // gives false.
        m_useConstant = StringToDoubleWithPoint(reader.GetTagContent(tag), L'.') == 1.0;
        return true;
    case kTagKDXPyloxSourceConstantName:
        m_constantName = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagKDXPyloxSourceLineIndex:
        m_outputPatternIndex = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagKDXPyloxKDXSourceID:
        m_targetSourceID = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    default:
        return GDataSource::ProcessTag(reader, tag);
    }
}

int32_t GKDXPyloxSource::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgPyloxColumnRows:
        // The message gives just the column's ID. An object that is no GColumn becomes null in the
        // cast, which HandleDataValueChange passes over.
        if (data != nullptr)
            HandleDataValueChange(
                dynamic_cast<GColumn*>(GetObjectByID(static_cast<const SColumnRange*>(data)->m_columnID)));
        return 0;
    case kMsgPyloxColumnLiveValue:
        if (data != nullptr)
            HandleDataValueChange(
                dynamic_cast<GColumn*>(GetObjectByID(static_cast<const SLiveValueInfo*>(data)->m_columnID)));
        return 0;
    case kMsgPyloxConstantRenamed: {
        if (!Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"A rename without its names"))
            return 0;
        // The cast is unchecked, so the sender must pass exactly this pair type, old name first.
        const auto& names = *static_cast<const std::pair<std::wstring, std::wstring>*>(data);
        if (m_constantName == names.first)
            m_constantName = names.second;
        return 0;
    }
    case kMsgPyloxCollectionStarts:
        m_forceSend = true;
        return 0;
    case kMsgPyloxCollectionStopped:
        HandleStopCollection();
        return 0;
    case kMsgPyloxUnitsChanged:
        // The threshold is converted along with the watched column, so that it still marks the
        // same level in the new units. Nothing is converted until a kMsgPyloxUnitsChangeComing has
        // armed the rule.
        if (data != nullptr && m_unitsChangeArmed) {
            const auto* request = static_cast<const SUnitConversionRequest*>(data);
            if (request->m_columnID == m_watchedColumnID)
                m_threshold = ApplyUnitConversion(request->m_conversion, m_threshold);
        }
        return 0;
    case kMsgPyloxUnitsChangeComing:
        m_unitsChangeArmed = true;
        return 0;
    case kMsgPyloxConstantsChanged: {
        SMathConstant constant;
        // The constant's value is copied into m_threshold, so later comparisons need no lookup.
        // When the name is no longer found, the last copied number stays as a fixed threshold and
        // the rule lets go of the constant.
        if (GetDataHost().GetMathConstant(m_constantName, &constant)) {
            m_threshold = constant.value;
        } else {
            m_useConstant = false;
            m_constantName.clear();
        }
        return 0;
    }
    default:
        return GDataSource::Message(messageID, data);
    }
}

GKDXSource* GKDXPyloxSource::FindTargetSource() const {
    // An ID that names no object of this class, such as the default 0 or a source since removed,
    // falls through to the brain's first source.
    if (auto* target = dynamic_cast<GKDXSource*>(GetObjectByID(m_targetSourceID)))
        return target;
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return nullptr;
    // A document may hold a rule whose interface is not connected, and a user edit of the column
    // reaches the rule then too: no source is a trace, not a broken invariant.
    if (brain->GetKDXSourceIDs(0).empty()) {
        Trace(L"A digital-out line has no source to drive", kSourceFile, "FindTargetSource", __LINE__);
        return nullptr;
    }
    return brain->GetSourceByID(brain->GetSourceIDByIndex(0));
}

int32_t GKDXPyloxSource::PatternForIndex(int32_t index) {
    // The patterns lie in a row in the string table, from the first key up to but not including
    // the end key. With first 100 and end 104, the indexes 0 to 3 are valid and 4 gives 0.
    const uint32_t first = GetStringIndexByKey(L"IDSX_Pylox_1");
    const uint32_t end = GetStringIndexByKey(L"IDSX_LAST_Pylox_VALUE");
    // The index comes from a document: one outside the list sends nothing on.
    if (index < 0 || end <= first || static_cast<uint32_t>(index) >= end - first) {
        Trace(L"A digital-out line's output pattern is not in the pattern list: " + LongToString(index),
              kSourceFile, "PatternForIndex", __LINE__);
        return 0;
    }
    std::wstring text = GetStringByIndex(first + static_cast<uint32_t>(index));
    const std::wstring marker = GetStringByKey(L"IDSX_SPECIAL_Pylox_CHAR");
    const size_t at = marker.empty() ? std::wstring::npos : text.find(marker);
    if (at != std::wstring::npos)
        text.erase(0, at + marker.size());
    return StringToInt(text);
}

void GKDXPyloxSource::HandleDataValueChange(GColumn* column) {
    if (column == nullptr || column->GetID() != m_watchedColumnID)
        return;
    // Without a source nothing is sent, and nothing is taken as sent: the next value tries again.
    GKDXSource* target = FindTargetSource();
    if (target == nullptr)
        return;
    // The value is read from the column and not from the message, which lets both column messages
    // share this path.
    const double value = column->m_cachedValue;
    // Both comparisons are strict, so a value equal to the threshold means off either way. With a
    // threshold of 10 and m_onAbove set, 10.0 is off and 10.1 is on.
    const bool on = m_onAbove ? value > m_threshold : value < m_threshold;
    // With a send forced and a threshold of 10, the values 9, 11, 12, 8 send off, the pattern,
    // nothing, then off.
    if (!m_forceSend && on == m_outputOn)
        return;
    const int32_t pattern = on ? PatternForIndex(m_outputPatternIndex) : 0;
    m_outputOn = on;
    m_forceSend = false;
    target->DigitalOut(m_digitalChannelIndex, pattern);
}

void GKDXPyloxSource::HandleStopCollection() {
    // Made before the target is looked up and kept until the function returns, so it spans the
    // switch-off command.
    StStopKDXActivity stopped;
    GKDXSource* target = FindTargetSource();
    if (target == nullptr)
        return;
    target->DigitalOutOff(m_digitalChannelIndex);
    // Recorded so that the state matches the device; m_forceSend is left to the next collection
    // start.
    m_outputOn = false;
}
