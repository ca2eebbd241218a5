// The older interface source's document element, its messages and the settings it takes over from
// another source.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/StStopKDXActivity.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/StLowerBroadcastLevel.h"

// Saves, restores and copies the enhanced-timing flag, the one setting handled here beyond those
// of GKDXSource, and answers the status-error message. Writing puts the base class's elements and
// then the flag between the source's own tags; on reading, ProcessTag takes the flag and hands
// other tags to the base class.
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

int32_t GKDXTessaroSource::Message(int32_t messageID, void* data) {
    if (messageID != kMsgTessaroShowStatusError)
        return GKDXSource::Message(messageID, data);
    {
        // The inner scope ends stopActivity before the message box opens, so it covers only the
        // status query that refreshes the value shown.
        StStopKDXActivity stopActivity;
        GetStatus();
    }
    MessageBox(GetStdTypeName(GetType()) + GetStringByKey(L"IDSX_TESSARO_STATUS_ERROR_VALUE") +
               FormatNumber(GetLastStatusValue(1), -1, 0));
    return 0;
}

void GKDXTessaroSource::TakeSettingsFromSource(uint32_t sourceID) {
    if (sourceID == 0)
        return;
    // An ID that finds no object, or one of another type, gives a null donor and leaves the flag
    // as it is.
    if (const auto* donor = dynamic_cast<const GKDXTessaroSource*>(GetObjectByID(sourceID)))
        m_bEnhancedTiming = donor->m_bEnhancedTiming;
}
