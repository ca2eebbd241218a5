#pragma once
// The settings of a data collection: its mode, the timing of a time-based run, the column headers of
// the event modes, the digital-event count, the counting interval, the averaging flags and the
// trigger condition. The brain keeps one for the open document; the collection dialog edits a copy,
// validates it and assigns it back. Lengths and times between samples are held in seconds; the time
// unit only chooses how they are shown.
//
// A plain value, copied field by field. GUI thread only.

#include "collect/settings/GTriggerRecord.h"
#include "collect/settings/SColumnHeader.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class GFileIO;

class GCollectionRecord {
public:
    enum : int32_t {
        kModeTime = 0,
        kModeEventsWithEntry = 1, // the user types a value for each event
        kModeSelectedEvents = 2,  // the user picks the moments of the events
        kModeDigitalEvents = 3,   // photogate timing
        kModeFullSpectrum = 4,
        kModeGasChromatograph = 5, // set by the brain alone, never offered to the user
    };
    static constexpr uint32_t kEWEHeaderCount = 3;
    static constexpr uint32_t kMostSamples = 1000000000;
    // The fastest any interface or sensor collects, in samples a second, and its time between
    // samples in seconds: the multi-channel interface on one channel and the fastest sensors of the
    // sensor map.
    static constexpr double kFastestSampleRate = 50000.0;
    static constexpr double kShortestDeltaT = 1.0 / kFastestSampleRate;

    // The defaults; the header texts come from the resources.
    GCollectionRecord();
    virtual ~GCollectionRecord() = default;
    GCollectionRecord(const GCollectionRecord&) = default;
    GCollectionRecord& operator=(const GCollectionRecord&) = default;

    // Set the field, then recount the samples.
    void SetMaxDuration(double seconds);
    void SetDeltaT(double seconds);
    void SetSampleAtZero(bool on);
    // The samples of the length at the time between samples (ratios such as 1 / 0.1 count whole),
    // one more for the sample at zero or the triggering sample; 0 without a positive time between
    // samples, kMostSamples for a ratio of that many or more.
    void CalculateNumSamples();

    // An index of 3 or more is a broken invariant: Get answers an empty header, Set changes nothing.
    SColumnHeader GetEWEColumnHeader(uint32_t index) const;
    void SetEWEColumnHeader(uint32_t index, const SColumnHeader& header);
    // In the event modes, their averaging flag; false in every other mode.
    bool IsAveragingEventData() const;

    // Whether the settings that decide a collection agree. The continuous flag, the counting interval
    // and its unit, the store-latest maximum, the averaging flags and the trigger's constant are not
    // compared; reals compare as numbers (NaN equals nothing).
    bool Equals(const GCollectionRecord& other) const;

    // Checks the current mode's settings, shows a message box for each problem and answers 0 when
    // they are acceptable, else the code of the problem (GCollectionRecord_Validate.cpp). Changes no
    // field.
    int32_t Validate() const;

    // ---- Document elements, written inside the brain's block without a container of their own
    // (GCollectionRecord_File.cpp).
    void WriteToXKDXStream(std::wostream& out) const;
    // One element; true when the record handled it (a closing tag too).
    bool ProcessTag(GFileIO& reader, int32_t tag);
    // A container's elements, up to its closing tag, the Stop tag or the end of the input.
    void ReadFromFile(GFileIO& reader);
    // A document's events-with-entry header blocks fill headers 0, 1, 2 from here on.
    void BeginDocumentRead() { fHeaderPosition = 0; }

    int32_t m_collectionMode = kModeTime;
    int32_t m_timeUnit = 1; // 0 ms, 1 s, 2 min, 3 h
    bool m_bContinuous = false;
    bool m_bSampleAtZero = true; // a sample is taken at time 0
    bool m_bRepeat = false;
    double m_deltaT = 1.0;        // time between samples
    uint32_t m_numSamples = 11;   // samples of a collection
    double m_maxDuration = 10.0;  // collection length
    bool m_bKDXFastStart = false; // the keyboard trigger: a key press starts the run
    bool m_bOversampling = false;
    uint32_t m_numEWEColumns = 1;         // 0 to 3
    bool m_bSelectedEventUseTime = false; // the selected event's column is its time
    SColumnHeader m_selectedEventHeader;
    bool m_bEndDigitalAfterNum = false;
    uint32_t m_numDigitalEvents = 10;
    bool m_bTriggerEnabled = false;
    GTriggerRecord m_triggerRecord;
    double m_radiationInterval = 5.0; // the counting interval of counting sensors, in its unit
    int32_t m_radiationIntervalTimeUnit = 1;
    uint32_t m_storeLatestMax = 0; // full-spectrum mode
    bool m_bEWEAverageData = false;
    bool m_bSEAverageData = false;

private:
    int32_t CheckTimeSettings() const;
    int32_t CheckTriggerSettings() const;
    int32_t CheckEWESettings() const;
    int32_t CheckSelectedEventSettings() const;
    int32_t CheckDigitalEventSettings() const;
    // The latest run's column that carries the match tag, if any, names the header.
    static void TakeHeaderFromLatestRun(SColumnHeader& header, const std::wstring& matchTag);

    std::array<SColumnHeader, kEWEHeaderCount> fEWEColumnHeaders;
    uint32_t fHeaderPosition = 0; // the header the next header block fills
    uint32_t fContainerDepth = 0; // containers being read, nested
};

// Modes 1 and 2.
bool IsEventsCollectionMode(const GCollectionRecord& record);
// The name of modes 0 to 4; empty for any other.
std::wstring GetCollectionModeName(int32_t mode);
// The names of modes 0 to 4 in order, as the mode popups offer them.
std::vector<std::wstring> GetCollectionModeNames();
// The seconds event data is averaged over (a resource setting, 10 by default).
double GetAverageDataSeconds();
// The label of the command that extends a time-based collection, with the length it would go to
// unless a fast-sampling run is under way.
std::wstring GetExtendCollectionMenuText(const GCollectionRecord& record);
// Whether some source of the older multi-channel interface that has sensors (one the document writes,
// or the offline one that holds sensors without their interface) has its enhanced timing on; with
// sensors no interface holds, whether the one opening the document makes for them would.
bool OldEnhancedTimingFlag();
