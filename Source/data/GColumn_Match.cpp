// The search for a former sensor column to reuse when a sensor is attached again: seven rules from
// the strictest to the loosest, the first column that satisfies one wins.

#include "data/GColumn.h"

#include "core/GUtils.h"
#include "data/GCalcColumnSource.h"
#include "data/GDataSet.h"
#include "data/SSensorMatchInfo.h"

namespace {

// One of the sensor's conversions turns its calibration's units into the candidate's units; the
// answer is the position of the last one that does, -1 when none.
int32_t FittingConversion(const SSensorMatchInfo& sensor, GColumn* candidate) {
    const std::wstring units = candidate->GetUnits();
    int32_t found = -1;
    for (size_t i = 0; i < sensor.m_conversions.size(); ++i) {
        const SUnitConversion& conversion = sensor.m_conversions[i];
        if (conversion.m_fromUnits == sensor.m_calibrationPrettyUnits && conversion.m_toUnits == units)
            found = static_cast<int32_t>(i);
    }
    return found;
}

} // namespace

GColumn* MatchOldSensorColumn(const SSensorMatchInfo& sensor, GDataSet* dataSet, int32_t* conversionIndex,
                              int32_t columnIndex, const std::wstring& equation) {
    if (conversionIndex)
        *conversionIndex = -1;
    if (!dataSet)
        return nullptr;

    std::vector<GColumn*> candidates;
    for (uint32_t id : dataSet->GetColumnIDs(true)) {
        GColumn* column = dataSet->GetColumn(id);
        if (!Assert(column != nullptr, "GColumn", "MatchOldSensorColumn", __LINE__))
            continue;
        if (column->m_bFormerSensorColumn && column->m_formerSensorColumnIndex == columnIndex)
            candidates.push_back(column);
    }

    // Which remembered text a rule compares: 0 the sensor ID name, 1 and 2 the catalogue texts.
    auto rememberedText = [](const GColumn* column, int which) -> const std::wstring& {
        return which == 0   ? column->m_formerSensorIDName
               : which == 1 ? column->m_formerSensorText1
                            : column->m_formerSensorText2;
    };
    const std::wstring* sensorTexts[3] = {&sensor.m_sensorIDName, &sensor.m_text1, &sensor.m_text2};

    for (int which = 0; which < 3; ++which) {
        const std::wstring& wanted = *sensorTexts[which];
        // The first catalogue text matches only when it says something.
        const bool sameUnitsRuleApplies = which != 1 || !wanted.empty();
        if (sameUnitsRuleApplies) {
            for (GColumn* column : candidates) {
                if (rememberedText(column, which) == wanted && column->m_formerSensorUnits == sensor.m_units)
                    return column;
            }
        }
        if (conversionIndex) {
            for (GColumn* column : candidates) {
                if (rememberedText(column, which) != wanted)
                    continue;
                const int32_t conversion = FittingConversion(sensor, column);
                if (conversion >= 0) {
                    *conversionIndex = conversion;
                    return column;
                }
            }
        }
    }

    if (columnIndex != 0 && !equation.empty()) {
        for (GColumn* column : candidates) {
            if (!IsFromCalcColumnSource(column))
                continue;
            auto* source = dynamic_cast<GCalcColumnSource*>(column->GetDataSource());
            if (source && source->GetEquationString() == equation)
                return column;
        }
    }
    return nullptr;
}
