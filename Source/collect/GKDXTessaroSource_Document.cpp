// The older interface source's document element and the settings it takes over from another source.
#include "collect/GKDXTessaroSource.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/StLowerBroadcastLevel.h"

void GKDXTessaroSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagKDXTessaroSource, true);
    GKDXSource::WriteToXKDXStream(out);
    WriteValueElement(out, kTagKDXTessaro_EnhancedTiming, m_bEnhancedTiming ? L"1" : L"0");
    WriteEndTag(out, kTagKDXTessaroSource, true);
}

bool GKDXTessaroSource::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel quiet(this);
    if (tag == kTagKDXTessaro_EnhancedTiming) {
        // Only "1" switches it on: a document's other contents read as off.
        m_bEnhancedTiming = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    }
    return GKDXSource::ProcessTag(reader, tag);
}

void GKDXTessaroSource::TakeSettingsFromSource(uint32_t sourceID) {
    if (sourceID == 0)
        return;
    if (const auto* donor = dynamic_cast<const GKDXTessaroSource*>(GetObjectByID(sourceID)))
        m_bEnhancedTiming = donor->m_bEnhancedTiming;
}
