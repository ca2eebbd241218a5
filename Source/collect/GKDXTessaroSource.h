#pragma once
// A source of the older multi-channel interface family (object type 32). So far it holds its
// enhanced-timing flag, which the collection settings write and older documents switch on; the
// device talk comes with the interface family.
//
// GUI thread only.

#include "collect/GKDXSource.h"

#include <cstdint>
#include <iosfwd>

// The analog input that also carries the analog output.
constexpr int32_t kAnalogOutSharedChannel = 4;

class GKDXTessaroSource : public GKDXSource {
public:
    explicit GKDXTessaroSource(GStdObject* parent);
    ~GKDXTessaroSource() override = default;

    // The KDXTessaroSource element around the source's common part (the enhanced timing travels
    // with the collection settings).
    void WriteToXKDXStream(std::wostream& out) override;

    // Channel 4 carries the analog output too.
    bool SharesAnalogOut(int32_t channel) const override;

    bool GetEnhancedTiming() const { return m_bEnhancedTiming; }
    void SetEnhancedTiming(bool on) { m_bEnhancedTiming = on; }

private:
    bool m_bEnhancedTiming = false;
};

// An older interface's channel number (0, 1 to 4, 11, 12) as a channel index 1 to 6: 0 becomes 1,
// numbers above 10 drop by 6, the others stay.
int32_t ConvertFromOld31ChannelNumToIndex(int32_t channelNumber);
