#pragma once
// What the sensor tests share: a scripted source (its activity set by the test, its calls recorded),
// a collect host counting how often the undo stacks were emptied, the brain's latest-run answers
// played by the test, and records of a temperature sensor with its unit conversions.

#include "collect/brain/GCollectHost.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectTypes.h"
#include "data/GEquationParser.h"
#include "data/GTreeNode.h"
#include "data/SUnitConversion.h"
#include "support/StatefulKDXSource.h"

#include <cstdint>
#include <string>
#include <vector>

class ScriptedSource : public StatefulKDXSource {
public:
    explicit ScriptedSource(int32_t kind = kTypeSourceKDXTessaro) : StatefulKDXSource(kind) {
        SetPortType(0);
        SetActivityState(true, false, false);
    }
    void CalibrationChanged(GKDXSensor* /*sensor*/) override { ++calibrationChanges; }
    void KDXZeroSensor(int32_t channel) override { zeroedChannels.push_back(channel); }
    bool QueryChannelForID(int32_t /*channel*/, int32_t* autoID) override {
        *autoID = reportedAutoID;
        return reportedAutoID != 0;
    }

    int32_t calibrationChanges = 0;
    std::vector<int32_t> zeroedChannels;
    int32_t reportedAutoID = 0;
};

// Counts the emptyings of the undo stacks while installed, and answers the motion detectors'
// live-readout preference.
class StCountingCollectHost : public GCollectHost {
public:
    StCountingCollectHost() : fPrevious(SetCollectHost(this)) {}
    ~StCountingCollectHost() override { SetCollectHost(fPrevious); }
    void ClearUndoAndRedo() override { ++undoClears; }
    bool IsMDLiveReadoutsEnabled() const override { return mdLiveReadouts; }

    int32_t undoClears = 0;
    bool mdLiveReadouts = false;

private:
    GCollectHost* fPrevious;
};

// The brain's latest run as the test plays it, installed for the life of the object.
class StScriptedLatestRun {
public:
    StScriptedLatestRun() {
        sActive = this;
        SSensorBrainCalls calls;
        calls.latestRunHasData = [] { return sActive->hasData; };
        calls.storeLatestRun = [] { ++sActive->stores; };
        calls.clearLatestRunColumns = [] { ++sActive->clears; };
        calls.addColumnsForSensor = [](GKDXSensor*) { ++sActive->columnRemakes; };
        SetSensorBrainCalls(calls);
    }
    ~StScriptedLatestRun() {
        SetSensorBrainCalls(SSensorBrainCalls());
        sActive = nullptr;
    }

    bool hasData = false;
    int32_t stores = 0;
    int32_t clears = 0;
    int32_t columnRemakes = 0;

private:
    static inline StScriptedLatestRun* sActive = nullptr;
};

// A linear calibration K0 + K1 x of the catalogue.
inline SCalibrationRecord LinearCalibration(const std::wstring& idName, const std::wstring& units, double k0,
                                            double k1) {
    SCalibrationRecord record;
    record.m_IDName = idName;
    record.m_Units = units;
    record.m_PrettyUnits = units;
    record.m_EquationType = 1;
    record.m_Coefficients = {k0, k1};
    record.m_ColumnName = L"Temperature";
    record.m_ShortColumnName = L"Temp";
    record.m_StorageLocation = kCalibrationStorageSensorMap;
    return record;
}

// A unit conversion with its tree parsed (a data world must be alive).
inline SUnitConversion UnitConversion(const std::wstring& from, const std::wstring& to,
                                      const std::wstring& equation) {
    SUnitConversion conversion;
    conversion.m_fromUnits = from;
    conversion.m_toUnits = to;
    conversion.m_equation = equation;
    conversion.m_tree.reset(ParseEquationString(equation), DeleteTree);
    return conversion;
}

// A temperature sensor: calibrations in °C (raw volts to degrees, 100 per volt) and in °F, and the
// conversions between °C, °F and K.
inline SSensorRecord TemperatureRecord() {
    SSensorRecord record;
    record.m_IDName = L"TMP";
    record.m_LocalName = L"Temperature";
    record.m_ColumnName.clear();
    record.m_Calibrations = {LinearCalibration(L"TMPC", L"°C", 0, 100),
                             LinearCalibration(L"TMPF", L"°F", 32, 180)};
    record.m_Calibrations[0].m_YMin = -20;
    record.m_Calibrations[0].m_YMax = 120;
    record.m_Calibrations[1].m_YMin = -4;
    record.m_Calibrations[1].m_YMax = 248;
    record.m_Calibrations[1].m_NumPlaces = 1;
    record.m_UnitConversions = {
        UnitConversion(L"°C", L"°F", L"x*1.8+32"), UnitConversion(L"°C", L"K", L"x+273.15"),
        UnitConversion(L"°F", L"°C", L"(x-32)/1.8"), UnitConversion(L"K", L"°C", L"x-273.15")};
    return record;
}
