// The trigger condition's document elements.
#include "collect/settings/GTriggerRecord.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"

#include "core/GFileIO.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"

#include <ostream>

namespace {

// An older document names the trigger sensor by its channel on the first source.
void MarkTriggerSensorOnFirstSource(int32_t channelIndex) {
    auto* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    const std::vector<uint32_t> sources = brain->GetKDXSourceIDs(0);
    if (sources.empty())
        return;
    // The record keeps no copy of this channel: the flag on the sensor is the whole result. With
    // no brain, no source or no sensor on the channel the element is passed over silently, so the
    // first source and its sensors have to exist before the element is read.
    if (GKDXSensor* sensor = brain->GetSensorForChannelIndex(sources.front(), channelIndex))
        sensor->SetTriggerFlag(true);
}

} // namespace

void GTriggerRecord::WriteToXKDXStream(std::wostream& out) const {
    WriteValueElement(out, kTagKDXTriggerType, LongToString(m_triggerType));
    WriteValueElement(out, kTagKDXTriggerValue, RealToDocumentText(m_triggerValue));
    WriteValueElement(out, kTagKDXTriggerUseConstant, FlagToDocumentText(m_bUseConstant));
    // The name is free text, so it is escaped here and unescaped in ProcessTag; the two calls have
    // to stay a matching pair.
    WriteValueElement(out, kTagKDXTriggerConstant, CopyWithCharactersEscaped(m_constantName, true));
    WriteValueElement(out, kTagKDXTriggerPreTriggerData, UnsignedLongToString(m_preTriggerData));
}

// True means that the tag was recognised, not that its content was usable: the two channel tags
// return true even when no sensor could be marked.
bool GTriggerRecord::ProcessTag(GFileIO& reader, int32_t tag) {
    switch (tag) {
    case kTagKDXTriggerType:
        m_triggerType = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagKDXTriggerValue:
        m_triggerValue = StringToDouble(reader.GetTagContent(tag));
        return true;
    case kTagKDXTriggerUseConstant:
        // Only the number 1 sets the flag; 0 or 2 both read as false.
        m_bUseConstant = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagKDXTriggerConstant:
        m_constantName = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagKDXTriggerPreTriggerData:
        m_preTriggerData = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagKDXTriggerChannelNumber:
        // This tag carries the older channel numbering, which is converted to an index before the
        // lookup. The next case already holds an index and passes it on unchanged.
        MarkTriggerSensorOnFirstSource(
            ConvertFromOld31ChannelNumToIndex(StringToInt(reader.GetTagContent(tag))));
        return true;
    case kTagKDXTriggerChannelIndex:
        MarkTriggerSensorOnFirstSource(StringToInt(reader.GetTagContent(tag)));
        return true;
    default:
        return false;
    }
}
