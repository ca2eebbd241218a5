// The document's math constants: lookups, adding, and their elements in the document file.
#include "app/GDocument.h"

#include "core/GFileIO.h"
#include "core/GTextUtils.h"

#include <cmath>

SMathConstant GDocument::s_pendingConstant;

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

void GDocument::WriteMathConstants(std::wostream& out) const {
    for (const SMathConstant& constant : m_mathConstants) {
        WriteValueElement(out, kTagMathConstantValue, RealToDocumentText(constant.value));
        WriteValueElement(out, kTagMathConstantNumPlaces, LongToString(constant.numPlaces));
        WriteValueElement(out, kTagMathConstantIncrement, RealToDocumentText(constant.increment));
        WriteValueElement(out, kTagMathConstantEditable, FlagToDocumentText(constant.editable));
        WriteValueElement(out, kTagMathConstantUnits, CopyWithCharactersEscaped(constant.units, true));
        WriteValueElement(out, kTagMathConstantName,
                          CopyWithCharactersEscaped(GetEnglishTextForLocalizedText(constant.name), true));
    }
}

void GDocument::ReadPendingConstantName(const std::wstring& englishName) {
    const std::wstring name = GetLocalizedTextForEnglishText(englishName, L"_");
    if (GetMathConstant(name, nullptr))
        return; // the constant already present stays
    SMathConstant record = s_pendingConstant;
    record.name = name;
    record.unitsEditable = true;
    m_mathConstants.push_back(record);
}
