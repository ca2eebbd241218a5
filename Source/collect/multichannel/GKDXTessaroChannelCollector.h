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
    GKDXSensor* GetSensor() const { return m_sensor; }
    int32_t GetSensorType() const { return m_sensorType; }
    void SetSensorType(int32_t type) { m_sensorType = type; }
    int32_t GetTimeUnit() const { return m_timeUnit; }
    void SetTimeUnit(int32_t unit) { m_timeUnit = unit; }
    // The handler's shared-data records this channel fills (not owned; null for none).
    void SetValueColumn(SSharedColumnData* record) { m_valueColumn = record; }
    void SetTimeColumn(SSharedColumnData* record) { m_timeColumn = record; }
    SSharedColumnData* GetValueColumn() const { return m_valueColumn; }
    SSharedColumnData* GetTimeColumn() const { return m_timeColumn; }
    // The channel number of the value record, -1 without one.
    int32_t GetChannelID() const;

    // While set, every point given to the collector is thrown away.
    void SetIgnore(bool ignore) { m_ignore = ignore; }
    bool IsIgnoring() const { return m_ignore; }
    // Leading readings still to be dropped.
    void SetReadingsToDrop(int32_t count) { m_readingsToDrop = count; }
    int32_t GetReadingsToDrop() const { return m_readingsToDrop; }

    // The event count becomes n, or n + 1 outside an events run.
    void SetEventCount(uint32_t n);
    uint32_t GetEventCount() const { return m_eventCount; }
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
    double GetLastPoint() const { return m_lastPoint; }
    int32_t GetValuesSaved() const { return m_valuesSaved; }
    int32_t GetTimesSaved() const { return m_timesSaved; }
    // An event time that was not a finite number was dropped in this run.
    bool HasTimeError() const { return m_errorSeen; }
    bool IsCountingSensor() const;

private:
    bool HasCalibration() const;
    // The state-change filter over the pairs of both lists (the shorter length counts).
    void FilterStateChanges(std::vector<double>* states, std::vector<double>* times);

    int32_t m_valuesSaved = 0;
    int32_t m_timesSaved = 0;
    SSharedColumnData* m_valueColumn = nullptr;
    SSharedColumnData* m_timeColumn = nullptr;
    GKDXSensor* m_sensor = nullptr;
    bool m_ignore = false;
    bool m_timeOffsetValid = false;
    double m_timeOffset;
    bool m_countingOn = false;
    bool m_gateFlag = false;
    bool m_eventsMode = false;
    uint32_t m_eventCount = 0;
    double m_lastPoint;
    int32_t m_sensorType = 0;
    int32_t m_stateMask = 1;
    bool m_lastState = false;
    bool m_firstEvent = true;
    double m_lastEventTime = -999.999;
    bool m_pendulumMode = false;
    bool m_motionMode = false;
    double m_timeOrigin = 0.0;
    bool m_errorSeen = false;
    int32_t m_readingsToDrop = 0;
    int32_t m_timeUnit = 1;
};
