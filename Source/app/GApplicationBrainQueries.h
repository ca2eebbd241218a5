#pragma once
// The data-collection brain's answers to the page objects, installed while the application's brain
// exists: whether it collects, the column's current value, and the sensor behind a column (its name
// with source and channel, temperature, display range and the limits of a unit conversion).

#include "page/GKDXBrainQueries.h"

class GApplicationBrainQueries : public GKDXBrainQueries {
public:
    static void Install();
    static void Remove();

    bool IsCollecting() override;
    bool IsTimeBasedCollection() override;
    // ---- The running collection.
    std::wstring GetWaitingText() override;
    double GetCollectionLengthInTimeUnits() override;
    // The latest run's base column and its valid range.
    bool GetLatestRunRange(SLatestRunRange* range) override;
    // The brain's answer to 357.
    bool IsColumnBeingCollected(uint32_t columnID) override;
    // A column's cached value while it is finite.
    bool GetColumnCurrentValue(uint32_t columnID, double* value) override;
    bool GetSensorConversionLimits(uint32_t columnID, const std::wstring& fromUnits,
                                   const std::wstring& toUnits, double* min, double* max) override;
    std::wstring GetColumnSensorName(uint32_t columnID) override;
    bool IsTemperatureSensorColumn(uint32_t columnID) override;
    bool GetSensorRange(uint32_t columnID, double* min, double* max) override;
    // ---- Sensors zeroed (kMsgKDXSensorsZeroed).
    bool GetColumnSensorChannel(uint32_t columnID, uint32_t* sourceID, int32_t* channel) override;
};
