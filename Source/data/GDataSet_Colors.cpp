// The colour and point symbol of a new column, chosen against every column of the document, and the
// column colour tables they come from.
#include "data/GDataSet.h"

#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "core/GXColor.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"

#include <algorithm>
#include <array>

namespace {

bool gColorFamilySame = true;
SensorCountQuery gSensorCountQuery = nullptr;

constexpr int32_t kColumnZeroColor = 46; // black
// Four families of five standard colours; a position keeps its hue across the families.
constexpr int32_t kFamilies[4][5] = {
    {2, 25, 19, 12, 35},
    {5, 26, 20, 14, 38},
    {1, 23, 18, 9, 37},
    {3, 21, 16, 11, 34},
};
constexpr int32_t kSequence[kColumnColorSequenceLength] = {2,  25, 19, 12, 35, 5, 20, 26,
                                                           14, 38, 1,  18, 23, 9, 37};

// The first column the column is computed from that is a sensor column; null when none.
GColumn* DependentSensorColumn(const GColumn* column) {
    for (uint32_t id : GetDependentColumnIDs(column, false)) {
        GColumn* input = GetColumnFromID(id);
        if (!Assert(input != nullptr, "GDataSet", "ChooseColumnColor", __LINE__, L""))
            continue;
        if (input->m_bSensorColumn)
            return input;
    }
    return nullptr;
}

// A calculated column fed by a sensor input column does not count towards the colour position.
bool IsSensorFedCalculation(const GColumn* column) {
    if (!IsFromCalcColumnSource(column))
        return false;
    auto* source = dynamic_cast<GDataFilterSource*>(column->GetDataSource());
    if (source == nullptr)
        return false;
    std::vector<uint32_t> inputs;
    source->GetInputColumnIDs(inputs, false);
    return std::any_of(inputs.begin(), inputs.end(), [](uint32_t id) {
        GColumn* input = GetColumnFromID(id);
        return input != nullptr && input->m_bSensorInputColumn;
    });
}

} // namespace

bool GetColorFamilySame() {
    return gColorFamilySame;
}

void SetColorFamilySame(bool same) {
    gColorFamilySame = same;
}

SensorCountQuery SetSensorCountQuery(SensorCountQuery query) {
    SensorCountQuery previous = gSensorCountQuery;
    gSensorCountQuery = query;
    return previous;
}

GXColor GetColumnSequenceColor(uint32_t n) {
    return GetStandardColor(kSequence[n % kColumnColorSequenceLength]);
}

GXColor GetColumnColorForIndex(int32_t setNumber, int32_t columnNumber) {
    if (columnNumber == 0)
        return GetStandardColor(kColumnZeroColor);
    const uint32_t set = static_cast<uint32_t>(setNumber);
    if (gColorFamilySame)
        return GetStandardColor(kFamilies[set & 3u][(static_cast<uint32_t>(columnNumber) - 1u) % 5u]);
    return GetColumnSequenceColor(set);
}

void GDataSet::ChooseColumnColor(GColumn* column) {
    if (!Assert(column != nullptr, "GDataSet", "ChooseColumnColor", __LINE__, L""))
        return;
    Assert(GetObjectByID(kTypeAppBrain) != nullptr, "GDataSet", "ChooseColumnColor", __LINE__, L"");
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (!Assert(world != nullptr, "GDataSet", "ChooseColumnColor", __LINE__, L""))
        return;

    // The other columns of the document, and the colours taken by those not drawn in a sensor's.
    std::vector<GColumn*> others;
    std::vector<GXColor> used;
    for (uint32_t id : world->GetColumnIDs()) {
        GColumn* other = GetColumnFromID(id);
        if (!Assert(other != nullptr, "GDataSet", "ChooseColumnColor", __LINE__, L"") || other == column)
            continue;
        others.push_back(other);
        if (DependentSensorColumn(other) == nullptr)
            used.push_back(other->m_color);
    }
    auto isFree = [&used](const GXColor& color) {
        return std::none_of(used.begin(), used.end(),
                            [&color](const GXColor& taken) { return AreColorsEqual(taken, color); });
    };

    // Position in the data set: p counts every column before this one, k leaves out calculations
    // fed by sensor inputs.
    const std::vector<uint32_t> setColumnIDs = GetColumnIDs(true);
    int32_t p = 0;
    int32_t k = 0;
    for (uint32_t id : setColumnIDs) {
        // The registry finds each of the set's own columns without a walk of the set.
        GColumn* before = GetColumnFromID(id);
        if (!Assert(before != nullptr, "GDataSet", "ChooseColumnColor", __LINE__, L""))
            continue;
        if (before == column)
            break;
        ++p;
        if (!IsSensorFedCalculation(before))
            ++k;
    }

    if (GColumn* sensor = DependentSensorColumn(column)) {
        column->m_color = sensor->m_color;
    } else {
        GXColor candidate = GetColumnColorForIndex(0, 3);
        for (int32_t j = 0; j < 4; ++j) {
            const GXColor color = GetColumnColorForIndex(0, j);
            if (isFree(color)) {
                candidate = color;
                break;
            }
        }

        // A column named like one of another run takes that run's family position.
        bool matched = false;
        for (uint32_t id : world->GetColumnIDsWithNameAndUnits(column->m_name, column->GetUnits())) {
            GColumn* same = GetColumnFromID(id);
            if (!Assert(same != nullptr, "GDataSet", "ChooseColumnColor", __LINE__, L"") || same == column)
                continue;
            for (int32_t f = 0; f <= 4; ++f) {
                for (int32_t q = 0; q <= 3; ++q) {
                    if (AreColorsEqual(same->m_color, GetColumnColorForIndex(f, q))) {
                        k = q;
                        matched = true;
                        break;
                    }
                }
            }
        }

        if (matched || !isFree(candidate)) {
            const int32_t sensors = gSensorCountQuery != nullptr ? gSensorCountQuery() : 0;
            if (sensors != 1 && gColorFamilySame) {
                for (int32_t f = 0; f <= 4; ++f) {
                    const GXColor color = GetColumnColorForIndex(f, k);
                    if (isFree(color)) {
                        candidate = color;
                        break;
                    }
                }
            } else {
                for (uint32_t n = 0; n < 15; ++n) {
                    if (isFree(GetColumnSequenceColor(n))) {
                        candidate = GetColumnSequenceColor(n);
                        break;
                    }
                }
            }
        }

        if (!gColorFamilySame) {
            for (uint32_t id : setColumnIDs) {
                GColumn* sensorColumn = GetColumn(id);
                if (sensorColumn != nullptr && sensorColumn->m_bSensorColumn) {
                    if (sensorColumn != column)
                        candidate = sensorColumn->m_color;
                    break;
                }
            }
        }
        column->m_color = candidate;
    }

    // The point symbol follows the position, moving to the smallest free symbol from 1 when taken.
    std::array<bool, kPointStyleCount> styleTaken{};
    for (GColumn* other : others)
        if (other->m_pointStyle >= 0 && other->m_pointStyle < kPointStyleCount)
            styleTaken[static_cast<size_t>(other->m_pointStyle)] = true;
    int32_t style = p % kPointStyleCount;
    if (styleTaken[static_cast<size_t>(style)]) {
        for (int32_t s = 1; s < kPointStyleCount; ++s) {
            if (!styleTaken[static_cast<size_t>(s)]) {
                style = s;
                break;
            }
        }
    }
    column->m_pointStyle = style;
}
