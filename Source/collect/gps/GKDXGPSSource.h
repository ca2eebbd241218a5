#pragma once
// The base of the GPS receiver sources. Its five channels are not sockets for plugged-in sensors but
// the quantities of a receiver fix: latitude, longitude, altitude, speed and heading. The base holds
// the channel table (sensor ID names and auto-ID numbers), answers live values channel by channel
// from the GPS getters that a receiver source overrides, answers the framework's capability
// questions, and lists for the brain's connect menu the ports a receiver may sit on and the
// receivers whose stored waypoints, routes and tracks can be retrieved.
//
// QueryForLiveData and the GPS getters run on the collect handler's worker; the static operations
// and the capability answers on the GUI thread. The base keeps no state of its own.

#include "collect/framework/GKDXSource.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXGPSSource : public GKDXSource {
public:
    // The receiver's channels: latitude, longitude, altitude, speed, heading.
    enum : int32_t { kFirstGPSChannel = 1, kLastGPSChannel = 5 };
    // Channel 1's auto-ID number; the others follow in channel order.
    enum : int32_t { kFirstGPSAutoID = 105 };
    // The channel type of sensors that are part of the device.
    enum : int32_t { kGPSChannelType = 2 };
    // The signal level for no usable fix, and for the best one.
    enum : int32_t { kWorstSignalLevel = 1, kBestSignalLevel = 5 };

    GKDXGPSSource(int32_t interfaceKind, GStdObject* parent);
    ~GKDXGPSSource() override;

    bool IsGPSSource() const override { return true; }
    int32_t KDXGetChannelType(int32_t channel) const override;
    // Exactly one entry per channel 1 to 5, in order, with its sensor ID name and auto-ID 0.
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override;
    // One second (a receiver source answers its core's shortest period).
    double GetShortestSamplePeriod(double duration, bool sampleAtZero, bool triggered) const override;
    // The larger of the record's time between samples and the shortest sample period.
    double GetRealSamplePeriod(const GCollectionRecord& record) const override;
    // Milliseconds from a common start to the receiver's first sample (a setting, 500 by default).
    uint32_t GetSynchronizationDelay() const override;
    // The quantity of the channel: channel 1 refreshes the kept fix first (one refresh per pass of
    // the live readouts serves all five channels); a channel outside 1 to 5 gives NaN. False only
    // when the brain has no sensor on the channel.
    bool QueryForLiveData(int32_t channel, double* value) override;
    // Channels 1 to 5 give the auto-ID numbers 105 to 109; any other gives 0 and false.
    bool QueryChannelForID(int32_t channel, int32_t* autoID) override;
    int32_t GetFirstChannel() const override { return kFirstGPSChannel; }
    int32_t GetLastChannel() const override { return kLastGPSChannel; }
    // The source connects its own sensors, one per channel.
    bool HasNoBuiltInSensor() const override { return false; }
    // A receiver has nothing to show when asked to identify itself.
    bool CanIdentify() const override { return false; }

    // ---- The fix, as a receiver source keeps it.
    // Refreshes the kept fix; true when the getters may be read (false here: there is no fix).
    virtual bool UpdateGPSLocation();
    // Whether the last UpdateGPSLocation took a report the receiver sent since the one before it;
    // false when it kept the fix it had (true here).
    virtual bool TookNewGPSReport() const;
    virtual double GetGPSLatitude() const;
    virtual double GetGPSLongitude() const;
    virtual double GetGPSAltitude() const;
    virtual double GetGPSSpeed() const;
    virtual double GetGPSHeading() const;
    // The estimated horizontal error in metres.
    virtual double GetGPSHorizontalError() const;
    // A whole-number receiver figure; -1 when there is none (no receiver of this program gives one).
    virtual int32_t GetGPSStatusNumber() const;

    // The sensor ID name of channel 1 to 5; any other channel is a fault and gives an empty name.
    static std::wstring GetSensorIDNameFromChannelIndex(int32_t channel);

    // ---- Signal quality, for a status display.
    // 1 (worst) to 5 (best) from the horizontal error against four cut-offs in metres (settings read
    // once per run); a NaN or infinite error gives 1, an error equal to a cut-off the better level.
    int32_t GetGPSSignalLevel() const;
    // The horizontal error with one decimal place and " m".
    std::wstring GetGPSHorizontalErrorText() const;
    // The status figure as a whole number, or the not-applicable abbreviation for -1.
    std::wstring GetGPSStatusNumberText() const;
    // The level of an error against cut-offs (worst first: the largest error of each better level).
    static int32_t SignalLevelForError(double error, const double (&cutoffs)[4]);

    // ---- The brain's connect menu for the GPS families.
    // The unused ports of the family (GKDXGPSGarminSource::GetUnusedPorts with menu texts), each name
    // only at its first occurrence, with the kind beside it; either list may be null.
    static void GetConsolidatedUnusedPorts(std::vector<std::wstring>* names, std::vector<int32_t>* kinds);
    // The ports (names and kinds) followed by the receivers that hold stored data: their
    // descriptions without the port and, when the list is given, their source IDs, in the brain's
    // order. The flag is the brain's and is not used by the GPS family.
    static void GetRemoteRetrievalNames(bool flag, std::vector<std::wstring>* portNames,
                                        std::vector<int32_t>* portKinds,
                                        std::vector<std::wstring>* retrievalNames,
                                        std::vector<uint32_t>* ids);
};
