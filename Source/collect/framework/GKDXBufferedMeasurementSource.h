#pragma once
// The base of device sources whose interface samples on its own clock and keeps the readings in a
// buffer until the computer fetches them: command packets and their responses, the measurement period
// within the device's limits and tick, the buffered readings and a small non-volatile memory. The
// families supply the device side; this class rounds periods to the tick and updates the memory only
// where it differs.

#include "collect/framework/GKDXSource.h"

#include <atomic>
#include <cstdint>
#include <vector>

class GKDXBufferedMeasurementSource : public GKDXSource {
public:
    GKDXBufferedMeasurementSource(int32_t interfaceKind, GStdObject* parent);
    ~GKDXBufferedMeasurementSource() override;

    // The minimum measurement period of channel 1, whatever the run.
    double GetShortestSamplePeriod(double duration, bool sampleAtZero, bool triggered) const override;

    // ---- Commands and responses. Results are 0 for success, nonzero (as a rule -1) for failure;
    // time-outs are in ms; a cancel flag, when given, is set by another party to stop a wait.
    // Sends one command with its payload (none: length taken as 0); *counter, when given, receives
    // the rolling counter the command went out with.
    virtual int32_t SendCmd(uint8_t command, const uint8_t* payload, int32_t length, uint8_t* counter) = 0;
    // Waits for the next response. *length holds the destination's capacity on entry (0 without a
    // length) and the payload bytes stored on return; *error is set when the device reported that
    // the command failed. With an expected signature, a response carrying another one fails.
    virtual int32_t GetNextResponse(uint8_t* destination, int32_t* length, uint8_t* command, bool* error,
                                    const uint8_t* expectedSignature, int32_t timeoutMS,
                                    const std::atomic<bool>* cancel) = 0;
    // SendCmd, then GetNextResponse for that command; the time-out covers the wait only.
    virtual int32_t SendCmdAndGetResponse(uint8_t command, const uint8_t* payload, int32_t length,
                                          uint8_t* destination, int32_t* destinationLength, int32_t timeoutMS,
                                          const std::atomic<bool>* cancel) = 0;

    // ---- Measurement period (seconds).
    // The device's period granularity.
    virtual double GetMeasurementTick() const = 0;
    // The period rounded to the nearest whole number of ticks (half up), then kept within the
    // channel's minimum and maximum.
    virtual double CalculateNearestLegalMeasurementPeriod(double period, int32_t channel) const;
    virtual int32_t SetMeasurementPeriod(double period, int32_t channel, int32_t timeoutMS) = 0;
    virtual double GetMeasurementPeriod(int32_t channel, int32_t timeoutMS) = 0;
    virtual double GetMinimumMeasurementPeriod(int32_t channel) const = 0;
    virtual double GetMaximumMeasurementPeriod(int32_t channel) const = 0;

    // ---- Buffered readings.
    virtual int32_t GetNumMeasurementsAvailable(int32_t channel) = 0;
    // Up to maximum of the channel's waiting readings, oldest first; a negative maximum takes them all.
    virtual std::vector<int32_t> ReadAllMeasurements(int32_t channel, int32_t maximum) = 0;
    virtual int32_t ReadMeasurements(int32_t channel, int32_t* destination, double* timeStamps,
                                     int32_t maximum, int32_t* count) = 0;
    virtual int32_t GetLatestRawMeasurement(int32_t channel) = 0;
    virtual int32_t ClearIO() = 0;
    // Channel -1 clears every channel.
    virtual int32_t ClearMeasurements(int32_t channel) = 0;
    virtual int32_t ClearResponses() = 0;

    // ---- Non-volatile memory. Families with such memory override the first two; reaching the
    // defaults is a broken invariant (reported; the write answers -1).
    virtual int32_t ReadNonVolatileMemory(int32_t channel, uint8_t* buffer, uint32_t address, int32_t count,
                                          int32_t timeoutMS, bool flag);
    virtual int32_t WriteNonVolatileMemory(int32_t channel, const uint8_t* data, uint32_t address,
                                           int32_t count, int32_t timeoutMS, bool flag);
    // The highest memory address; 0 (no memory) by default.
    virtual int32_t GetMaxNonVolatileMemAddr(int32_t channel);

    virtual double ConvertToVoltage(int32_t raw, int32_t channel, int32_t probeType) = 0;

    // Reads count bytes at the address and writes the data only when the read succeeded and the
    // stored bytes differ: a write is slow. Answers the write's result, or the read's when nothing
    // was written.
    int32_t UpdateNonVolatileMemory(int32_t channel, const uint8_t* data, uint32_t address, int32_t count,
                                    int32_t timeoutMS, bool flag);

    int32_t GetMeasurementBufferSize() const { return m_measurementBufferSize; }

protected:
    // Capacity, in readings, of each channel's measurement buffer.
    int32_t m_measurementBufferSize = 2000;
};
