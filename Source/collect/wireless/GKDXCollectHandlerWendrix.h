#pragma once
// The collect handler of the wireless dynamics sensor. The device measures on its own clock at the
// period the handler configures before the run; the source's packet reader puts its readings in one
// buffer per channel. Each pass drains the buffers, converts and calibrates the values and hands them
// on as rows without time (the engine stamps them by delta t). When nothing arrives for longer than
// one sample period plus the overflow wait, the device is stopped and asked for its status: an
// overflow report, or no answer, ends the run through the brain. A device that cannot even be stopped
// then is gone: it is reported as having trouble communicating and the run ends too.
//
// PrepareForStart and the synchronized start run on the GUI thread; DoRetrieveData on the collect
// thread, under the source's device I/O lock. SetTickSource is for before the worker starts.

#include "collect/framework/GKDXCollectHandler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GKDXWendrixSource;

class GKDXCollectHandlerWendrix : public GKDXCollectHandler {
public:
    // Device commands of a run and their time-outs (ms).
    enum : uint8_t {
        kCmdStart = 24,
        kCmdStatus = 16,
        kCmdStartConfiguration = 46,
        kCmdOverflowAcknowledge = 52
    };
    static constexpr int32_t kCommandTimeoutMS = 2000;
    static constexpr int32_t kConfigurationBytes = 30;
    static constexpr int32_t kStatusBytes = 39;
    static constexpr uint8_t kStatusOverflow = 0x40;
    static constexpr uint8_t kStatusOverflow1 = 0x20;
    static constexpr uint8_t kStatusOverflow2 = 0x40;

    explicit GKDXCollectHandlerWendrix(GKDXWendrixSource* source);
    ~GKDXCollectHandlerWendrix() override;

    // 0 when the device is stopped, given the run's period and configured; -1 when the engine's
    // preparation or the stop failed; else the failing command's result.
    int32_t PrepareForStart() override;
    // Sends the start command without waiting for its answer.
    void SynchronizedStart() override;
    // Waits for the start command's answer, then starts the collect thread in every case.
    void SynchronizedStartCleanup() override;
    // One pass: the buffered readings as rows, or the silence check. Always 0: the run goes on until
    // the brain ends it.
    int32_t DoRetrieveData() override;

    // The start configuration for a channel mask and a sample period (s).
    static std::vector<uint8_t> BuildStartConfiguration(uint8_t mask, double period);
    // The overflow text of a status answer (all zeros when the device did not answer).
    static std::wstring FormatOverflowText(const uint8_t* status);

    // Seconds of silence beyond one sample period before the device's status is asked.
    double GetOverflowWait() const { return fOverflowWait; }

    // The millisecond clock of the passes; empty: OSGetTickCountMS. Set before the worker starts.
    using TickSource = std::function<uint32_t()>;
    void SetTickSource(TickSource source) { fTickSource = std::move(source); }

private:
    uint32_t Now() const;
    void CheckSilence(double period);

    GKDXWendrixSource* fWendrix;
    double fOverflowWait = 5.0;
    uint32_t fLastDataTime = 0;
    TickSource fTickSource;
    std::vector<std::vector<double>> fValues;
    std::vector<double> fRows;
};
