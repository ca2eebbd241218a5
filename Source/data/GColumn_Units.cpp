// Column units: setting them, passing a change on to the calculated columns that build their units
// from this column's, and converting the values of a column to other units.

#include "data/GColumn.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GCalcColumnSource.h"
#include "data/GDataWorld.h"
#include "data/SUnitConversion.h"
#include "data/SUnitConversionRequest.h"

#include <algorithm>
#include <limits>

namespace {
const char* const kSourceFile = "GColumn";
}

void GColumn::SetUnits(const std::wstring& units) {
    if (units == m_units)
        return;
    std::wstring oldUnits = m_units;
    m_units = units;
    if (auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld))) {
        for (uint32_t id : world->GetColumnIDs()) {
            GColumn* column = GetColumnFromID(id);
            if (!Assert(column != nullptr, kSourceFile, "SetUnits", __LINE__, L""))
                continue;
            DependentColumnChangedUnits(column, GetID(), oldUnits);
        }
    }
    m_bModified = true;
}

std::wstring GColumn::GetUnits() {
    // Sensor input columns take their units from the sensor that feeds them once the data-collection
    // brain exists; until then the stored text is the answer.
    return m_units;
}

void DependentColumnChangedUnits(GColumn* column, uint32_t changedColumnID, const std::wstring& oldUnits) {
    if (!column || column->GetID() == changedColumnID)
        return;
    auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectByID(column->m_dataSourceID));
    if (!source)
        return;
    std::vector<uint32_t> inputs;
    source->GetInputColumnIDs(inputs, false);
    if (std::find(inputs.begin(), inputs.end(), changedColumnID) == inputs.end())
        return;
    GColumn* changed = GetColumnFromID(changedColumnID);
    if (!Assert(changed != nullptr, kSourceFile, "DependentColumnChangedUnits", __LINE__, L""))
        return;

    struct Input {
        uint32_t id;
        std::wstring units;
        std::wstring placeholder;
    };
    std::vector<Input> entries;
    for (uint32_t id : inputs) {
        GColumn* input = GetColumnFromID(id);
        if (!Assert(input != nullptr, kSourceFile, "DependentColumnChangedUnits", __LINE__, L""))
            continue;
        std::wstring units = id == changedColumnID ? oldUnits : input->GetUnits();
        // A placeholder character that no units text holds, so that neither a later units text nor
        // another input's placeholder can match inside it.
        entries.push_back({id, units, std::wstring(1, static_cast<wchar_t>(0xE000 + entries.size()))});
    }
    // Longer units first, so that a units text holding another (mm holding m) is replaced whole.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Input& a, const Input& b) { return a.units.size() > b.units.size(); });

    std::wstring units = column->GetUnits();
    for (const Input& entry : entries)
        if (!entry.units.empty())
            units = ReplaceAllInString(units, entry.units, entry.placeholder);
    std::wstring newUnits = changed->GetUnits();
    for (const Input& entry : entries)
        units = ReplaceAllInString(units, entry.placeholder,
                                   entry.id == changedColumnID ? newUnits : entry.units);
    column->SetUnits(units);
}

double ApplyUnitConversion(const SUnitConversion& conversion, double x) {
    double result = std::numeric_limits<double>::quiet_NaN();
    EvaluateTreeAtX(conversion.m_tree.get(), x, conversion.m_coefficients, &result);
    return result;
}

void GColumn::ConvertUnits(const SUnitConversionRequest& request) {
    SendAppMessage(kMsgAppUnitConversion, const_cast<SUnitConversionRequest*>(&request));
    const SUnitConversion& conversion = request.m_conversion;
    SetDisplayPrecision(request.m_toPlaces);
    if (m_cells.empty())
        return;
    for (uint32_t row = 0; row < m_cells.size(); ++row)
        if (IsValidNumber(row))
            SetValue(row, ApplyUnitConversion(conversion, m_cells.Value(row)));
    // The places of the converted numbers alone, and of the struck-out rows left as they were.
    RebuildAutomaticPrecision();
    ResetCachedInfo();
    SColumnRange range;
    range.m_columnID = GetID();
    range.m_firstRow = 0;
    range.m_lastRow = static_cast<int32_t>(m_cells.size() - 1);
    range.m_flag = false;
    Broadcast(kMsgColumnRangeChanged, &range);
}

std::wstring FormatNameWithUnits(const std::wstring& name, const std::wstring& units) {
    if (units.empty())
        return name;
    return name + L" (" + units + L")";
}
