#pragma once
// The trigger condition of a time-based collection: in which direction the trigger sensor's reading
// must cross which value (taken from a document constant when asked), how many samples from before
// the trigger a run keeps, and the trigger sensor's source and channel while the collection dialog
// edits the choice. Which sensor triggers is kept by the sensors themselves (their trigger flag), so
// the source and channel are never written to documents.
//
// A plain value, held inside the collection settings and copied with them. GUI thread only.

#include <cstdint>
#include <iosfwd>
#include <string>

class GFileIO;

class GTriggerRecord {
public:
    enum : int32_t { kIncreasing = 0, kDecreasing = 1 };

    GTriggerRecord() = default;
    virtual ~GTriggerRecord() = default;
    GTriggerRecord(const GTriggerRecord&) = default;
    GTriggerRecord& operator=(const GTriggerRecord&) = default;

    // The five condition elements, each on its own line, without a container.
    void WriteToXKDXStream(std::wostream& out) const;
    // Reads one of the condition elements, or an older document's trigger channel (which marks the
    // sensor on that channel of the first source as the trigger sensor); false for any other tag.
    bool ProcessTag(GFileIO& reader, int32_t tag);

    int32_t m_triggerType = kIncreasing; // the direction of the crossing
    double m_triggerValue = 0.0;
    bool m_bUseConstant = false; // the value comes from the document constant m_constantName
    std::wstring m_constantName;
    uint32_t m_preTriggerData = 0; // samples kept from before the trigger
    int32_t m_triggerSourceID = 0; // 0: none
    int32_t m_triggerChannel = -1; // -1: none
};
