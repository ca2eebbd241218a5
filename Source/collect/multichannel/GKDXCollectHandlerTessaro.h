#pragma once
// The collect handler base of the older multi-channel interface: what every handler of the interface
// shares. It owns one input stream (text records, non-real-time binary blocks or real-time binary
// records), switches the interface and its USB transport between text and binary output, packs
// several samples into one binary record at fast rates, counts the source's sensors by sensor type,
// undersamples motion detectors at fast rates, and runs the retrieval round of the collect worker and
// the live-readout cycle. The real-time, non-real-time, slow and digital handlers derive from it and
// supply the steps of the retrieval round (ProcessStreamRecords, FinishRetrieval, SendPendingQueries).
//
// The retrieval round and the live-readout cycle run on the worker; the mode switches,
// ResetInputStream and SetPackingForDeltaT on the thread that prepares, starts and stops. The stream
// is used only by the worker while it runs.
//
// Its sources: GKDXCollectHandlerTessaro.cpp (stream, modes, packing, probe types),
// GKDXCollectHandlerTessaro_Worker.cpp (retrieval round and live-readout cycle).

#include "collect/framework/GKDXCollectHandler.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class GKDXInputStream;
class GKDXTessaroBinaryInputStream;
class GKDXTessaroNRTBinaryInputStream;

class GKDXBrain;
class GKDXTessaroSource;

class GKDXCollectHandlerTessaro : public GKDXCollectHandler {
public:
    // Sensor types 0 to 13 are counted.
    static constexpr int32_t kProbeTypeCount = 14;
    using ProbeTypeCounts = std::array<int32_t, kProbeTypeCount>;

    explicit GKDXCollectHandlerTessaro(GKDXSource* source);
    // The stream goes first, then the base.
    ~GKDXCollectHandlerTessaro() override;

    // The digital configuration check's answer (the base's own mode messages do not apply here).
    std::wstring CheckConfigForCollect(const GCollectionRecord& record) override;
    int32_t DoLiveReadout() override;
    // Unless the handler is busy or the device is closed: "s\r", sub-packet mode on, text mode, then
    // the base's start.
    bool StartLiveReadouts() override;
    // On the GUI thread the worker is asked to end its cycle early, and its end (a reading under way
    // takes its pauses and reply on a serial line) is waited for off that thread, which goes on
    // handling its events; then the base's stop. A stop asked while one waits waits too and leaves
    // the rest to the first.
    void StopLiveReadouts() override;
    int32_t DoRetrieveData() override;
    // The real time between samples the real-time handler set (reported when it is not set).
    double GetRealDeltaT() override;
    // Settings commands for a running collection restart it on this interface.
    bool NeedsSettingsRestart() const override;

    // ---- Virtual operations of the interface's handlers.
    // The source's input sensors (not on digital-output channels).
    virtual int32_t CountInputChannels();
    // Binary records of the stream's record size, on the interface and its USB transport.
    virtual void EnterRecordBinaryMode();
    // Binary samples of count two-byte values.
    virtual void EnterRealTimeBinaryMode(int32_t count);
    virtual void EnterTextMode();
    // Chooses and sends the packing for the time between samples; true when it is above 1.
    virtual bool SetPackingForDeltaT(double deltaT);

    // ---- The input stream.
    // Replaces the stream by a new one of the kind (text; binary non-real-time; binary real-time) and
    // resets it; 0. Non-real-time without binary is reported and gives a text stream.
    int32_t ResetInputStream(bool binary, bool nonRealTime);
    GKDXInputStream* GetInputStream() const { return fStream.get(); }
    // The stream as the binary kind; reported when the handler is not in binary mode (null then when
    // the stream is not binary).
    GKDXTessaroBinaryInputStream* GetBinaryInputStream() const;
    GKDXTessaroNRTBinaryInputStream* GetNRTBinaryInputStream() const;
    bool IsBinaryMode() const { return fBinaryMode; }
    bool IsNonRealTimeBinary() const { return fNonRealTimeBinary; }

    // ---- Sensors by type.
    // Sets the counters to 0 and counts the source's sensors by sensor type (types 0 to 13).
    void CountProbeTypes(ProbeTypeCounts* counts) const;
    int32_t GetProbeTypeCount(int32_t sensorType) const;
    bool HasProbeType(int32_t sensorType) const;
    // Some type from 2 to 13 other than sensorType has a sensor.
    bool HasOtherProbeTypes(int32_t sensorType) const;
    // Every type from 2 to 13 that has a sensor is an event type with paired times.
    bool HasOnlyDigitalProbes() const;
    // No sensor of type 2, 3 or 6.
    bool HasNoAnalogOrMotionProbes() const;
    // The run records time and has sensors other than photogates.
    bool CollectsNonPhotogateProbes() const;
    // A digital-input sensor of an event type fetched with digital queries sits on the channel.
    bool IsNonRealTimeDigitalChannel(int32_t channel) const;

    // ---- Packing and undersampling.
    // Samples per binary record for a time between samples: 4 at 80 a second or faster, 3 at 60 to
    // 79, 2 at 40 to 59, else 1.
    static int32_t ConvertDeltaTToPacking(double deltaT);
    int32_t GetPacking() const { return fPacking; }
    // With motion detectors and analog sensors faster than 31 samples a second (and no live
    // readouts), the motion detectors' undersampling factor into *factor; true when it is above 1.
    bool GetMotionUndersampleFactor(double deltaT, int32_t* factor) const;
    // Has the source send the undersampling command for each motion detector's channel.
    void SetMotionDetectorUndersample(int32_t factor);
    // The stream's motion-detector converters become undersampling converters of the factor.
    void ConfigureStreamForCrashMode(GKDXTessaroBinaryInputStream* stream, int32_t factor);

    // ---- Set by the real-time handlers before a start.
    int32_t GetMDUndersampleFactor() const { return fMDUndersampleFactor; }
    void SetMDUndersampleFactor(int32_t factor) { fMDUndersampleFactor = factor; }
    int32_t GetAveragingCount() const { return fAveragingCount; }
    void SetAveragingCount(int32_t count) { fAveragingCount = count; }
    double GetRealTimeBetweenSamples() const { return fRealTimeBetweenSamples; }
    void SetRealTimeBetweenSamples(double seconds) { fRealTimeBetweenSamples = seconds; }

protected:
    // The source has an open device on a port (the retrieval round and live readouts need one).
    bool IsDeviceReadyForIO() const;
    // Hands the message to the source's device; -1 without a device.
    int32_t SendDeviceMessage(int32_t messageID, void* data);
    // The common start of a real-time or stored run's preparation: -1, with nothing sent, for an
    // offline interface or one whose device is lost, or when the base preparation refuses; otherwise
    // the interface's source and its brain (file names the caller in a failed check).
    int32_t PrepareTessaroRun(const char* file, GKDXTessaroSource*& tessaro, GKDXBrain*& brain);

private:
    // Set while a stop on the GUI thread waits: the live cycle reads no further sensor and the worker
    // ends after it.
    std::atomic<bool> fLiveEnding{false};
    // A stop on the GUI thread waits for the worker's end (that thread only).
    bool fWaitingForLiveEnd = false;
    bool fBinaryMode = false;
    bool fNonRealTimeBinary = false;
    std::unique_ptr<GKDXInputStream> fStream;
    int32_t fPacking = 1;
    int32_t fMDUndersampleFactor = 0;
    int32_t fAveragingCount = 0;
    double fRealTimeBetweenSamples = 0.0;
};
