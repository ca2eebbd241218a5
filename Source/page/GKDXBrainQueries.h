#pragma once
// What page objects ask of the data-collection brain, which lives in a layer beside this one: whether
// a collection runs, the waiting text graphs show meanwhile, the collection length, the valid range
// of the latest run's base column, the calibration limits of a sensor's unit conversion, and the
// sensor behind a column: its name, whether it measures temperature and its display range. The application
// installs the brain's answers at start; tests install their own. Without them no collection runs, the
// waiting text is empty, the collection length is 10 seconds in seconds and no latest run has a range.
//
// GUI thread only.

#include <cstdint>
#include <string>

// The record of kMsgKDXGetBaseColumnRange to the brain: the valid range of the latest data set's base column
// and that column's ID.
struct SLatestRunRange {
    double m_min = 0.0;
    double m_max = 0.0;
    uint32_t m_columnID = 0;
};

class GKDXBrainQueries {
public:
    virtual ~GKDXBrainQueries() = default;
    virtual bool IsCollecting() { return false; }
    virtual std::wstring GetWaitingText() { return std::wstring(); }
    // The collection length converted into the collection's time unit.
    virtual double GetCollectionLengthInTimeUnits() { return 10.0; }
    // Message 325: false when there is no latest data set.
    virtual bool GetLatestRunRange(SLatestRunRange* /*range*/) { return false; }
    // Message 357: the column is being filled by the running collection.
    virtual bool IsColumnBeingCollected(uint32_t /*columnID*/) { return false; }
    // The collection settings are time based (mode 0 of the collection record).
    virtual bool IsTimeBasedCollection() { return false; }
    // The column's cached current value (a sensor's latest reading); false when there is none.
    virtual bool GetColumnCurrentValue(uint32_t /*columnID*/, double* /*value*/) { return false; }
    // The sensor feeding the column has a unit conversion from the old units to the new ones: the
    // limits its calibration gives for the new units; false when no sensor feeds the column or it has
    // no such conversion.
    virtual bool GetSensorConversionLimits(uint32_t /*columnID*/, const std::wstring& /*fromUnits*/,
                                           const std::wstring& /*toUnits*/, double* /*min*/,
                                           double* /*max*/) {
        return false;
    }
    // The name, with its source and channel, of the sensor that feeds the column; empty when none.
    virtual std::wstring GetColumnSensorName(uint32_t /*columnID*/) { return std::wstring(); }
    // The column is the first column of a temperature sensor.
    virtual bool IsTemperatureSensorColumn(uint32_t /*columnID*/) { return false; }
    // The display range of the sensor whose first column the column is; false without one.
    virtual bool GetSensorRange(uint32_t /*columnID*/, double* /*min*/, double* /*max*/) { return false; }

    // ---- Sensors zeroed (kMsgKDXSensorsZeroed).
    // The source and channel of the sensor whose first column the column is; false without one.
    virtual bool GetColumnSensorChannel(uint32_t /*columnID*/, uint32_t* /*sourceID*/, int32_t* /*channel*/) {
        return false;
    }
};

// The installed answers, or the ones without a brain.
GKDXBrainQueries& GetKDXBrainQueries();
// Installs answers (null: those without a brain) and returns the ones replaced.
GKDXBrainQueries* SetKDXBrainQueries(GKDXBrainQueries* queries);
