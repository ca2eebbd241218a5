#include "app/GDocument.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
std::atomic<bool> gUseRadians{true};

constexpr int32_t kFewestPoints = 3;
constexpr int32_t kMostPoints = 97;
constexpr int32_t kDefaultPoints = 7;
} // namespace

bool GetUseRadians() { return gUseRadians.load(); }
void SetUseRadians(bool radians) { gUseRadians.store(radians); }

GDocument* GetCurrentDocument() { return dynamic_cast<GDocument*>(GetObjectByID(kTypeDocument)); }

int32_t FindMathConstantIndex(const SMathConstantList& constants, const std::wstring& name) {
    for (size_t i = constants.size(); i-- > 0;)
        if (constants[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

GDocument::GDocument(bool /*withFirstPage*/) : GStdObject(kTypeDocument, nullptr) {
    EnsurePiConstant();
    ResetFileSettings();
}

bool GDocument::GetMathConstant(const std::wstring& name, SMathConstant* record) const {
    const int32_t index = GetMathConstantIndex(name);
    if (index < 0)
        return false;
    if (record)
        *record = m_mathConstants[static_cast<size_t>(index)];
    return true;
}

int32_t GDocument::GetMathConstantIndex(const std::wstring& name) const {
    return FindMathConstantIndex(m_mathConstants, name);
}

std::wstring GDocument::AddMathConstant(const std::wstring& name, double value, double increment,
                                        const std::wstring& units) {
    SMathConstant record;
    std::wstring used = name;
    for (int32_t counter = 1; GetMathConstant(used, &record); ++counter)
        used += LongToString(counter);
    record.name = used;
    record.value = value;
    record.increment = increment;
    record.units = units;
    m_mathConstants.push_back(record);
    return used;
}

void GDocument::EnsurePiConstant() {
    const std::wstring pi = GetStringByKey(L"IDSX_PI");
    if (GetMathConstantIndex(pi) >= 0)
        return;
    SMathConstant record;
    record.name = pi;
    record.value = std::acos(-1.0);
    record.editable = false;
    m_mathConstants.push_back(record);
}

void GDocument::SetNumDerivativePoints(int32_t points) {
    m_numDerivativePoints = std::clamp(points, kFewestPoints, kMostPoints);
}

void GDocument::SetNumSmoothingPoints(int32_t points) {
    m_numSmoothingPoints = std::clamp(points, kFewestPoints, kMostPoints);
}

void GDocument::ResetFileSettings() {
    SetUseRadians(true);
    m_numDerivativePoints = kDefaultPoints;
    m_numSmoothingPoints = kDefaultPoints;
}
