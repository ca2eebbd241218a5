#include "data/GCalcColumnSource.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"

#include <algorithm>

GCalcColumnSource::GCalcColumnSource(GStdObject* parent) : GDataFilterSource(kTypeSourceCalcColumn, parent) {}

void GCalcColumnSource::SetEquationString(const std::wstring& equation) {
    m_equation = equation;
}

std::vector<std::wstring> GCalcColumnSource::QuotedNames() const {
    std::vector<std::wstring> names;
    size_t open = m_equation.find(L'"');
    while (open != std::wstring::npos) {
        size_t close = m_equation.find(L'"', open + 1);
        if (close == std::wstring::npos)
            break;
        names.push_back(m_equation.substr(open + 1, close - open - 1));
        open = m_equation.find(L'"', close + 1);
    }
    return names;
}

std::vector<uint32_t> GCalcColumnSource::GetInputIDs() {
    std::vector<uint32_t> ids;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (!world)
        return ids;
    for (const std::wstring& name : QuotedNames())
        for (uint32_t id : world->GetColumnIDsWithName(name))
            if (id != m_outputColumnID && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
    return ids;
}

std::vector<uint32_t> GCalcColumnSource::GetOutputIDs() {
    if (m_outputColumnID == 0)
        return {};
    return {m_outputColumnID};
}

void GCalcColumnSource::FilterData(GColumn*) {}

void GCalcColumnSource::DependentObjectDeleted(uint32_t) {}

int32_t GCalcColumnSource::CollectReferencedIDs(std::vector<uint32_t>& ids) {
    for (uint32_t id : GetInputIDs())
        ids.push_back(id);
    return 0;
}

int32_t GCalcColumnSource::GetNumPointsNeeded() const {
    return 1;
}

void GCalcColumnSource::GetRelativeDependentIDs(std::vector<uint32_t>& ids) {
    GStdObject* dataSet = GetParent();
    if (!dataSet)
        return;
    for (const std::wstring& name : QuotedNames()) {
        for (GStdObject* child : dataSet->GetChildVectorOfType(kTypeDataColumn)) {
            auto* column = static_cast<GColumn*>(child);
            if (column->GetName() != name || column->GetID() == m_outputColumnID)
                continue;
            if (std::find(ids.begin(), ids.end(), column->GetID()) != ids.end())
                continue;
            ids.push_back(column->GetID());
            if (auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectByID(column->m_dataSourceID)))
                if (source != this)
                    source->GetRelativeDependentIDs(ids);
        }
    }
}
