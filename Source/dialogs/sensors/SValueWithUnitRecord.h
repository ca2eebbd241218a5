#pragma once
// What the offset, counting-interval and temperature dialogs edit: one value and its unit. The unit
// means, by dialog: offset 1 metres, any other feet; counting interval 0 ms, 1 s, 2 min, 3 h;
// temperature 0 Celsius, 1 Fahrenheit, 2 Kelvin.

#include <cstdint>

struct SValueWithUnitRecord {
    double m_value = 0.0;
    int32_t m_unit = 0;
};

// The three dialogs; true on OK, the record then holding what the user typed and chose. Until their
// windows exist the dialog responder answers under the launcher's name.
bool OSSetOffsetDialog(SValueWithUnitRecord& record);
bool OSSetRadiationIntervalDialog(SValueWithUnitRecord& record);
bool OSSetTemperatureDialog(SValueWithUnitRecord& record);
