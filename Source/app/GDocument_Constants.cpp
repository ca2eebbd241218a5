// The document's math constants: lookups, adding, and their elements in the document file.
#include "app/GDocument.h"

#include "core/GFileIO.h"
#include "core/GMessenger.h"
#include "core/GTextUtils.h"
#include "data/GCalcColumnSource.h"

#include <algorithm>
#include <cmath>

namespace {

// The reserved user-parameter names (photogate distances), in the string table's order.
std::vector<std::wstring> ReservedParameterNames() {
    std::vector<std::wstring> names;
    const uint32_t last = GetStringIndexByKey(L"IDSX_USER_PARAMETER_LAST");
    // The key ending in LAST is an end marker, so its own string is not taken into the list.
    for (uint32_t index = GetStringIndexByKey(L"IDSX_D_USER_PARAMETER_NAME1"); index < last; ++index)
        names.push_back(GetStringByIndex(index));
    return names;
}

bool IsReservedName(const std::vector<std::wstring>& reserved, const std::wstring& name) {
    return std::find(reserved.begin(), reserved.end(), name) != reserved.end();
}

} // namespace

// Collects one constant while its elements are read; the name element turns it into a list entry.
// It is static, so documents share it.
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
    // The counter is appended to the name already tried, so a taken "d" becomes "d1" and, if that
    // is taken too, "d12". Each clash also copies the existing constant into record, and the
    // fields not set below keep those values.
    for (int32_t counter = 1; GetMathConstant(used, &record); ++counter)
        used += LongToString(counter);
    record.name = used;
    record.value = value;
    record.increment = increment;
    record.units = units;
    // A name that merely contains a reserved one counts here, so a numbered variant has its units
    // locked too. An empty reserved string is skipped because find would report it in any name.
    for (const std::wstring& reserved : ReservedParameterNames())
        if (!reserved.empty() && used.find(reserved) != std::wstring::npos)
            record.unitsEditable = false;
    m_mathConstants.push_back(record);
    return used;
}

void GDocument::PrunePhotogateConstants() {
    const std::vector<std::wstring> reserved = ReservedParameterNames();
    SMathConstantList kept;
    std::vector<int32_t> oldPositions;
    for (size_t i = 0; i < m_mathConstants.size(); ++i) {
        const SMathConstant& constant = m_mathConstants[i];
        if (IsReservedName(reserved, constant.name)) {
            SConstantInUseQuery query;
            query.m_name = constant.name;
            // The answer is read from query right after the send, so receivers must set m_bUsed
            // before the message returns.
            SendAppMessage(kMsgConstantInUse, &query);
            if (!query.m_bUsed)
                continue;
        }
        kept.push_back(constant);
        oldPositions.push_back(static_cast<int32_t>(i));
    }
    if (kept.size() == m_mathConstants.size())
        return;
    // The remaining distances take the reserved names from the first on, without gaps.
    size_t next = 0;
    // Names must be distinct in the list, or next could run past the end of reserved. With the
    // second distance kept and the first dropped, the second takes the first name.
    for (SMathConstant& constant : kept)
        if (IsReservedName(reserved, constant.name))
            constant.name = reserved[next++];
    m_mathConstants = kept;
    // Sent once the new list is in place. Entry i holds the former index of the constant now at i:
    // dropping the middle one of three sends 0, 2.
    SendAppMessage(kMsgConstantsRenumbered, &oldPositions);
}

void GDocument::EnsurePiConstant() {
    const std::wstring pi = GetStringByKey(L"IDSX_PI");
    if (GetMathConstantIndex(pi) >= 0)
        return;
    SMathConstant record;
    record.name = pi;
    record.value = std::acos(-1.0);
    record.editable = false;
    // ReadPendingConstantName expects pi at index 0, so this must run before other constants are
    // added.
    m_mathConstants.push_back(record);
}

void GDocument::WriteMathConstants(std::wostream& out) const {
    for (const SMathConstant& constant : m_mathConstants) {
        WriteValueElement(out, kTagMathConstantValue, RealToDocumentText(constant.value));
        WriteValueElement(out, kTagMathConstantNumPlaces, LongToString(constant.numPlaces));
        WriteValueElement(out, kTagMathConstantIncrement, RealToDocumentText(constant.increment));
        WriteValueElement(out, kTagMathConstantEditable, FlagToDocumentText(constant.editable));
        WriteValueElement(out, kTagMathConstantUnits, CopyWithCharactersEscaped(constant.units, true));
        // The name goes last because reading it completes the constant; an element written after
        // it would count for the next one. It is stored in English so that another language can
        // translate it back.
        WriteValueElement(out, kTagMathConstantName,
                          CopyWithCharactersEscaped(GetEnglishTextForLocalizedText(constant.name), true));
    }
}

void GDocument::ReadPendingConstantName(const std::wstring& englishName) {
    const std::wstring name = GetLocalizedTextForEnglishText(englishName, L"_");
    const int32_t index = GetMathConstantIndex(name);
    if (index >= 0) {
        // The constant already present stays. Every document's pi is there before its file is
        // read: the file's pi brings what the user set for it (its places, increment and units),
        // never another value.
        if (index == 0 && name == GetStringByKey(L"IDSX_PI")) {
            SMathConstant& pi = m_mathConstants.front();
            pi.numPlaces = s_pendingConstant.numPlaces;
            pi.increment = s_pendingConstant.increment;
            pi.units = s_pendingConstant.units;
        }
        return;
    }
    SMathConstant record = s_pendingConstant;
    record.name = name;
    // The file has no element for this flag, so it is set here instead of being taken from the
    // pending record.
    record.unitsEditable = true;
    m_mathConstants.push_back(record);
}
