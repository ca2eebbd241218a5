#pragma once
// One sensor on one channel of a source (object type 98). So far it holds what the menus, the
// preferences and the dialogs ask of it: its sensor ID name, its long name, the units shown for its
// values, the names of its unit conversions with their unit family, and the columns it feeds, its own
// column first. Calibrations and sensor memory come with the sensor model.
//
// GUI thread only.

#include "core/GStdObject.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXSensor : public GStdObject {
public:
    explicit GKDXSensor(GStdObject* parent, std::wstring sensorIDName = {}, std::wstring longName = {});
    ~GKDXSensor() override = default;

    const std::wstring& GetSensorIDName() const { return fSensorIDName; }
    // The sensor's name for lists and menus; the source and channel prefixes come with the sources.
    std::wstring GetDisplayName(bool prefixSource, bool prefixChannel) const;

    const std::wstring& GetUnits() const { return fUnits; }
    void SetUnits(const std::wstring& units) { fUnits = units; }
    const std::vector<std::wstring>& GetConversionNames() const { return fConversionNames; }
    void SetConversionNames(const std::vector<std::wstring>& names) { fConversionNames = names; }
    // The unit conversion in use (an index among the conversions; 0 the sensor's own units).
    int32_t GetConversionIndex() const { return fConversionIndex; }
    void SetConversionIndex(int32_t index) { fConversionIndex = index; }
    const std::wstring& GetUnitFamily() const { return fUnitFamily; }
    void SetUnitFamily(const std::wstring& family) { fUnitFamily = family; }

    // The sensor type; kSensorTypePhotogate reads gate states.
    enum : int32_t { kSensorTypePhotogate = 7 };
    int32_t GetSensorType() const { return fSensorType; }
    void SetSensorType(int32_t type) { fSensorType = type; }

    // The object ID of the sensor's source (0: none) and the source channel it sits on (-1: none).
    uint32_t GetSourceID() const { return fSourceID; }
    void SetSourceID(uint32_t id) { fSourceID = id; }
    int32_t GetChannelIndex() const { return fChannelIndex; }
    void SetChannelIndex(int32_t index) { fChannelIndex = index; }
    // Four-times resolution of a rotary sensor.
    bool GetX4Mode() const { return fX4Mode; }
    void SetX4Mode(bool on) { fX4Mode = on; }
    // A rotary sensor's zero moves to its first reading of every collection.
    bool GetResetOnCollect() const { return fResetOnCollect; }
    void SetResetOnCollect(bool on) { fResetOnCollect = on; }
    // The sensor whose readings start a triggered collection.
    bool GetTriggerFlag() const { return fTrigger; }
    void SetTriggerFlag(bool on) { fTrigger = on; }

    // The IDs of the columns the sensor feeds, its own column first.
    std::vector<uint32_t> m_columnIDs;

private:
    std::wstring fSensorIDName;
    std::wstring fLongName;
    std::wstring fUnits;
    std::vector<std::wstring> fConversionNames;
    std::wstring fUnitFamily;
    int32_t fConversionIndex = 0;
    int32_t fSensorType = 0;
    uint32_t fSourceID = 0;
    int32_t fChannelIndex = -1;
    bool fX4Mode = false;
    bool fResetOnCollect = true;
    bool fTrigger = false;
};
