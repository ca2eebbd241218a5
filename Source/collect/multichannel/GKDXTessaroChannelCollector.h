#pragma once
// The per-channel state with which the older interface's real-time digital collect handler turns what
// the interface reports for one channel into points: single analog readings to calibrate, and lists
// of digital events (gate state and time of each change) from photogates, rotary motion sensors,
// radiation monitors and drop counters. It keeps only real state changes, makes times relative where
// the photogate's mode asks for it, drops pending leading readings, counts the events of counting
// sensors into calibrated values, and keeps the last point and the running counts.
//
// Touched only by its handler: the worker during a run, the GUI thread while the handler prepares.

#include <cstdint>
#include <vector>

class GKDXSensor;
struct SSharedColumnData;

class GKDXTessaroChannelCollector {
public:
    // The sensor type the handler gives the collector of the time channel.
    static constexpr int32_t kTimeCollectorType = 1;
    // A calibration with this interface operation counts events.
    static constexpr int32_t kCountingInterfaceOp = 1008;

    GKDXTessaroChannelCollector();
    virtual ~GKDXTessaroChannelCollector() = default;

    // Back to the state of a new collector: no sensor, no records, every count and flag cleared.
    void Clear();

    // Sets the sensor (or none), clears the ignore flag and takes the sensor's type.
    void AttachSensor(GKDXSensor* sensor);
    GKDXSensor* GetSensor() const { return fSensor; }
    int32_t GetSensorType() const { return fSensorType; }
    void SetSensorType(int32_t type) { fSensorType = type; }
    int32_t GetTimeUnit() const { return fTimeUnit; }
    void SetTimeUnit(int32_t unit) { fTimeUnit = unit; }
    // The handler's shared-data records this channel fills (not owned; null for none).
    void SetValueColumn(SSharedColumnData* record) { fValueColumn = record; }
    void SetTimeColumn(SSharedColumnData* record) { fTimeColumn = record; }
    SSharedColumnData* GetValueColumn() const { return fValueColumn; }
    SSharedColumnData* GetTimeColumn() const { return fTimeColumn; }
    // The channel number of the value record, -1 without one.
    int32_t GetChannelID() const;

    // While set, every point given to the collector is thrown away.
    void SetIgnore(bool ignore) { fIgnore = ignore; }
    bool IsIgnoring() const { return fIgnore; }
    // Leading readings still to be dropped.
    void SetReadingsToDrop(int32_t count) { fReadingsToDrop = count; }
    int32_t GetReadingsToDrop() const { return fReadingsToDrop; }

    // The event count becomes n, or n + 1 outside an events run.
    void SetEventCount(uint32_t n);
    uint32_t GetEventCount() const { return fEventCount; }
    // Added to every event time from here on, when x is a finite number.
    void SetTimeOffset(double x);

    void ResetForCollect(bool countingOn, bool eventsMode, bool gateFlag);

    // Keeps one reading: *value is calibrated in place (without a second value) and may be dropped;
    // true when kept. The caller stores the value back itself.
    bool SavePoint(double* value, const double* second = nullptr);
    // Filters the batch in place (values; times or null) and answers the number of points left. With
    // gateStateOnly a photogate only records its present gate state in the value record.
    int32_t SavePoints(bool gateStateOnly, std::vector<double>* values, std::vector<double>* times);
    // The processing step of SavePoints.
    void ProcessPoints(std::vector<double>* values, std::vector<double>* times);
    // The counting-sensor form of the processing step: each active event becomes the calibrated value
    // of the new count, with its time.
    void ProcessDigitalEventDriverData(std::vector<double>* states, std::vector<double>* times);

    // The last value or time kept.
    double GetLastPoint() const { return fLastPoint; }
    int32_t GetValuesSaved() const { return fValuesSaved; }
    int32_t GetTimesSaved() const { return fTimesSaved; }
    // An event time that was not a finite number was dropped in this run.
    bool HasTimeError() const { return fErrorSeen; }
    bool IsCountingSensor() const;

private:
    bool HasCalibration() const;
    // The state-change filter over the pairs of both lists (the shorter length counts).
    void FilterStateChanges(std::vector<double>* states, std::vector<double>* times);

    int32_t fValuesSaved = 0;
    int32_t fTimesSaved = 0;
    SSharedColumnData* fValueColumn = nullptr;
    SSharedColumnData* fTimeColumn = nullptr;
    GKDXSensor* fSensor = nullptr;
    bool fIgnore = false;
    bool fTimeOffsetValid = false;
    double fTimeOffset;
    bool fCountingOn = false;
    bool fGateFlag = false;
    bool fEventsMode = false;
    uint32_t fEventCount = 0;
    double fLastPoint;
    int32_t fSensorType = 0;
    int32_t fStateMask = 1;
    bool fLastState = false;
    bool fFirstEvent = true;
    double fLastEventTime = -999.999;
    bool fPendulumMode = false;
    bool fMotionMode = false;
    double fTimeOrigin = 0.0;
    bool fErrorSeen = false;
    int32_t fReadingsToDrop = 0;
    int32_t fTimeUnit = 1;
};
