#pragma once
// A source of the older multi-channel interface family (object type 32). So far it holds its
// enhanced-timing flag, which the collection settings write and older documents switch on, and
// switches the interface's power around a collection; the rest of the device talk comes with the
// interface family.
//
// GUI thread only.

#include "collect/GKDXSource.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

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
    // An older-interface donor's enhanced timing carries over.
    void TakeSettingsFromSource(uint32_t sourceID) override;
    // The free serial ports (kind 0) and bulk-pipe USB interfaces (kind 2) no source on a port uses.
    static void GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                               std::vector<int32_t>* kinds);

    // Unless a collection runs: power always on ("s{102,-1}") while enhanced timing is set, the
    // analog output runs, or a sensor of the source needs a warm-up time or sits on a digital-output
    // channel; power saving ("s{102,0}") otherwise. Live readouts pause while it is sent.
    void SavePowerMode() override;
    // Power always on, when the source sits on a port and its device is open.
    void PowerAlwaysOn() override;

    bool GetEnhancedTiming() const { return m_bEnhancedTiming; }
    void SetEnhancedTiming(bool on) { m_bEnhancedTiming = on; }

private:
    bool m_bEnhancedTiming = false;
};

// An older interface's channel number (0, 1 to 4, 11, 12) as a channel index 1 to 6: 0 becomes 1,
// numbers above 10 drop by 6, the others stay.
int32_t ConvertFromOld31ChannelNumToIndex(int32_t channelNumber);
