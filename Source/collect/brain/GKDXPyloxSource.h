#pragma once
// The source of one digital output line (object type 40): it listens to a data column and, while data
// comes in, switches an output pattern of the digital control unit on a digital channel when the
// column's value is above (or below) a threshold and off otherwise; everything goes off when the
// collection stops. The threshold is a number or follows a document math constant. It is no device
// source: it drives the device source that owns the digital channel, and undo snapshots keep it
// running and carry its threshold settings.
//
// GUI thread only. On a collecting source the device commands wait in the collect handler's deferred
// queue, so the worker sends them between readings.

#include "data/GDataSource.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class GColumn;
class GKDXSource;

// Messages a digital-out line source handles besides those of every data source; each answers 0.
enum : int32_t {
    kMsgPyloxColumnRows = 95,         // data: SColumnRange* (its column ID is the first word)
    kMsgPyloxColumnLiveValue = 104,   // data: SLiveValueInfo*
    kMsgPyloxConstantRenamed = 230,   // data: std::pair<std::wstring, std::wstring>* (old, new; required)
    kMsgPyloxCollectionStarts = 308,  // no data: the next evaluation sends
    kMsgPyloxCollectionStopped = 309, // no data: the output goes off
    kMsgPyloxUnitsChanged = 328,      // data: SUnitConversionRequest*
    kMsgPyloxUnitsChangeComing = 329, // no data
    kMsgPyloxConstantsChanged = 613,  // the document's constants changed; data not read
};

class GKDXPyloxSource : public GDataSource {
public:
    explicit GKDXPyloxSource(GStdObject* parent);
    // The device output stays as it was last set.
    ~GKDXPyloxSource() override = default;

    // The KDXPyloxSource element: the object's base elements, then the rule's settings.
    void WriteToXKDXStream(std::wostream& out) override;
    // Reads the rule's settings back (older documents name the channel by its number); a threshold
    // that reads as no number keeps the current one.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    bool LivesThroughRestore() const override { return true; }

    // A value of the column came in: the output state is worked out again and sent when it changed
    // (or when a send is forced). Other columns and null are passed over. Without a source to drive
    // nothing is sent and the state last sent stays, so the next value tries again.
    void HandleDataValueChange(GColumn* column);
    // The collection stopped: the output pattern goes off (sent whatever was sent before; without a
    // source to drive nothing changes).
    void HandleStopCollection();

    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    int32_t GetDigitalChannelIndex() const { return m_digitalChannelIndex; }
    void SetDigitalChannelIndex(int32_t channel) { m_digitalChannelIndex = channel; }
    uint32_t GetWatchedColumnID() const { return m_watchedColumnID; }
    void SetWatchedColumnID(uint32_t columnID) { m_watchedColumnID = columnID; }
    bool GetOnAbove() const { return m_onAbove; }
    void SetOnAbove(bool onAbove) { m_onAbove = onAbove; }
    bool GetUseConstant() const { return m_useConstant; }
    void SetUseConstant(bool useConstant) { m_useConstant = useConstant; }
    const std::wstring& GetConstantName() const { return m_constantName; }
    void SetConstantName(const std::wstring& name) { m_constantName = name; }
    // The threshold.
    double GetValue() const { return m_threshold; }
    void SetValue(double value) { m_threshold = value; }
    int32_t GetOutputPatternIndex() const { return m_outputPatternIndex; }
    void SetOutputPatternIndex(int32_t index) { m_outputPatternIndex = index; }
    bool IsOutputOn() const { return m_outputOn; }
    bool IsForceSend() const { return m_forceSend; }
    void SetForceSend(bool force) { m_forceSend = force; }
    uint32_t GetTargetSourceID() const { return m_targetSourceID; }
    void SetTargetSourceID(uint32_t sourceID) { m_targetSourceID = sourceID; }

    // The pattern number an output pattern index sends: the pattern text at that place of the string
    // table's pattern list, read as an integer after the pattern marker when it holds one. An index
    // outside the list gives 0 (all lines off).
    static int32_t PatternForIndex(int32_t index);

private:
    // The device source that owns the digital channel: the target source, else the brain's first
    // source (reported when there is none, then null).
    GKDXSource* FindTargetSource() const;

    bool m_enabled = false;
    int32_t m_digitalChannelIndex = -1;
    uint32_t m_watchedColumnID = 0;
    bool m_onAbove = true;
    bool m_useConstant = false;
    std::wstring m_constantName;
    double m_threshold = 10.0;
    int32_t m_outputPatternIndex = 0;
    bool m_outputOn = false;
    bool m_forceSend = true;
    uint32_t m_targetSourceID = 0;
    bool m_unitsChangeArmed = false;
};
