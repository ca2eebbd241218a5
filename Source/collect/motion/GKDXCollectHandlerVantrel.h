#pragma once
// The collect handler of the USB motion detector. Each run is timed one of two ways, chosen from the
// run's delta t:
// - computer-paced (delta t at or above the host timebase threshold, 1 s by default): the computer's
//   millisecond clock says when a sample is due, and each sample is one live query of the detector;
//   a sample is due by the count of samples since the run's first pass, so the schedule never drifts;
// - device-paced (below it): the detector measures on its own clock at the run's rate and every pass
//   takes what it has buffered. The run's first row is NaN (the detector is not read in that pass),
//   so its measurements take the sample times after it. When nothing arrives for one period plus the
//   trigger check delay the detector is asked for its status: an answer means its own start/stop
//   button ended the run, and the handler asks the brain to stop; no answer means it is gone.
// Every value is converted from the raw count and calibrated through the source's first input
// sensor. Rows carry no time: the engine stamps them by delta t.
//
// Everything here runs on the collect thread, under the source's device I/O lock, except
// construction and SetTickSource (before the worker starts).

#include "collect/usblink/GKDXCollectHandlerZandleBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GKDXVantrelSource;

class GKDXCollectHandlerVantrel : public GKDXCollectHandlerZandleBase {
public:
    // The detector's measurement-status command, its answer's size and its time-out (ms).
    static constexpr uint8_t kCmdGetMeasurementStatus = 48;
    static constexpr int32_t kStatusResponseBytes = 6;
    static constexpr int32_t kStatusTimeoutMS = 1000;

    explicit GKDXCollectHandlerVantrel(GKDXVantrelSource* source);
    ~GKDXCollectHandlerVantrel() override;

    // One pass: 0 to go on; else the failed status command's result, after the source was reported as
    // having trouble communicating and the brain was asked to stop the run.
    int32_t DoRetrieveData() override;

    // The smallest delta t (s) the computer paces, and the wait (s) beyond one period before a silent
    // detector is asked for its status (never below the threshold).
    double GetHostTimebaseThreshold() const { return fHostTimebaseThreshold; }
    double GetTriggerCheckDelay() const { return fTriggerCheckDelay; }
    // The trigger check delay for the delay and threshold settings: the delay, or the threshold when
    // the delay is not greater.
    static double ChooseTriggerCheckDelay(double delay, double threshold);
    // Samples handed on in this run, the NaN row of a device-paced run included.
    uint32_t GetSamplesOfRun() const { return fSamples; }

    // The millisecond clock of the passes; empty: OSGetTickCountMS. Set before the worker starts.
    using TickSource = std::function<uint32_t()>;
    void SetTickSource(TickSource source) { fTickSource = std::move(source); }

    // The trace of an answered status command: which button stopped the run, then the status flags and
    // the two bytes of the measurement count, in lower-case hexadecimal. Bytes the answer lacks read 0.
    static std::wstring FormatStatusTrace(const uint8_t* response, int32_t length);

private:
    uint32_t Now() const;
    // Hands the values on as one row each (further input channels NaN).
    void HandOn(const std::vector<double>& values);
    // The value calibrated through the first input sensor (NaN stays NaN).
    double Calibrate(double value);
    int32_t RetrieveComputerPaced(uint32_t now);
    int32_t RetrieveDevicePaced(uint32_t now);

    GKDXVantrelSource* fVantrel;
    uint32_t fLastDataTime = 0;
    uint32_t fRunStartTime = 0;
    uint32_t fSamples = 0;
    double fTriggerCheckDelay = 0.0;
    double fHostTimebaseThreshold = 0.0;
    TickSource fTickSource;
    std::vector<int32_t> fCounts;
    std::vector<double> fValues;
    std::vector<double> fRows;
};
