#pragma once
// One sensor of the sensor catalogue as a plain value: its ID name and range of auto-ID numbers, its
// names, the channel it needs, what the user may do with it, the sources that support it, its
// collection defaults, its calibrations and the unit conversions of its family. Copies copy every
// field; the catalogue's lookups hand out copies.

#include "collect/calibration/SCalibrationRecord.h"
#include "data/SUnitConversion.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Sensor types of the catalogue ("Type" attribute).
enum : int32_t {
    kSensorTypeAnalog5V = 2,
    kSensorTypeAnalog10V = 3,
    kSensorTypeHeatPulser = 4,
    kSensorTypeAnalogOut = 5,
    kSensorTypeMotion = 6,
    kSensorTypePhotogate = 7,
    kSensorTypeDigitalCount = 10,
    kSensorTypeRotary = 11,
    kSensorTypeDigitalOut = 12,
    kSensorTypeInternalMic = 13,
};

// Channel classes and kinds ("CHType" attribute).
enum : int32_t {
    kChannelClassAnalog = 0,
    kChannelClassDigital = 1,
    kChannelKindAnalogIn = 0,
    kChannelKindDigitalIn = 1,
    kChannelKindDigitalOut = 2,
};

// The most switch labels a catalogue element can name: one for each of the first five auto-IDs.
constexpr int32_t kMaxSwitchLabels = 5;

struct SSensorRecord {
    std::wstring m_IDName;
    int32_t m_BaseAutoID = 0;
    int16_t m_NumAutoIDs = 0; // never negative
    // Entry k for auto-ID m_BaseAutoID + k; one per auto-ID, at most kMaxSwitchLabels.
    std::vector<std::wstring> m_SwitchLabels;
    bool m_Unknown = false; // the record of sensors that identify as nothing known
    bool m_ShowInCatalog = true;
    bool m_ShowSensorInfo = true;
    std::wstring m_Product;
    int32_t m_ChannelClass = kChannelClassAnalog;
    int32_t m_ChannelKind = kChannelKindAnalogIn;
    int32_t m_SensorType = 0;
    bool m_DDS = false;       // the sensor carries a memory record
    bool m_Obnoxious = false; // live readouts are off unless a calibration turns them on
    std::wstring m_LocalName;
    std::wstring m_LNameBase;
    std::wstring m_SNameBase;
    std::wstring m_URL;
    int16_t m_DefaultCalIndex = 0;
    std::wstring m_DefaultCalIDName;
    double m_Uncertainty = NAN;
    double m_AvgCurrent = NAN;
    double m_WarmUpTime = 0.0;
    double m_Delta = 0.01;
    double m_MaxDelta = 0.0; // the time between samples at the highest rate
    int32_t m_NumSamples = 100;
    int16_t m_Averaging = 3;
    std::wstring m_ColumnName;      // the text of IDSX_DATA until the catalogue gives one
    std::wstring m_ShortColumnName; // the text of IDSX_SHORT_DATA until the catalogue gives one
    std::wstring m_SensorFamily;
    std::wstring m_SensorSubFamily;
    std::wstring m_UnitConversionFamily;
    bool m_UserCalibrationSupported = true;
    bool m_ReverseSupported = false;
    bool m_ZeroSupported = false;
    bool m_ShowZeroButton = false;
    bool m_UserRemoteSupported = true;
    bool m_UserOffsetSupported = false;
    bool m_GroupGraphs = false;
    int32_t m_ForceTimePlaces = 0;
    bool m_SampleAtTimeZeroSupported = true;
    bool m_Oversample = true;
    int32_t m_VoltageDecimalPlaces = 3;
    bool m_TessaroSourceSupported = true;
    bool m_TervolaSourceSupported = false;
    bool m_ZandleSourceSupported = true;
    bool m_ChromixSourceSupported = true;
    bool m_VantrelSourceSupported = false;
    bool m_OhausScoutProSourceSupported = false;
    bool m_OceanOpticsSourceSupported = false;
    bool m_GPSGarminSourceSupported = false;
    bool m_WendrixSourceSupported = false;
    bool m_KorbixSourceSupported = true;
    bool m_OmbrixSourceSupported = true;
    bool m_SinglePointCalibrationSupported = false;
    bool m_SinglePointCalibrationDefault = false;
    bool m_StrictChecksumRequired = false;
    bool m_AutoAddDigitalMeter = false;
    bool m_AutoAddGauge = false;
    double m_GaugeLeft = 0.0;
    double m_GaugeRight = 0.0;
    bool m_AutoAddThermometer = false;
    bool m_PointProtectorsOn = false;
    bool m_ZeroAtCollection = false;
    std::wstring m_DefaultSubstitutionIDName;
    std::vector<SUnitConversion> m_UnitConversions; // the family's, given when the catalogue loads
    int32_t m_SelectedUnitConversion = -1;          // -1 none
    std::vector<SCalibrationRecord> m_Calibrations;

    SSensorRecord();

    // Whether a source of that object type may use the sensor (0: any source).
    bool IsSupportedBySource(int32_t sourceType) const;
    bool IsDigital() const { return m_ChannelClass == kChannelClassDigital; }
    // Whether the auto-ID lies in the record's range, from the base up to, not including, the base
    // plus the count.
    bool HoldsAutoID(int32_t autoID) const;

    // The first calibration of that ID name, copied into *calibration when given; an empty name
    // finds nothing.
    bool FindCalibrationByIDName(SCalibrationRecord* calibration, const std::wstring& idName) const;
    // The index-th calibration (from 0), copied into *calibration when given. With the filter, a
    // record of auto-IDs and an auto-ID above 0, only the calibrations of that auto-ID count.
    bool GetCalibrationByIndex(SCalibrationRecord* calibration, int32_t index, bool filter,
                               int32_t autoID) const;
    // The position of the first calibration of that ID name (an empty name finds an empty one), -1.
    int32_t FindCalibrationIndexByIDName(const std::wstring& idName) const;
};
