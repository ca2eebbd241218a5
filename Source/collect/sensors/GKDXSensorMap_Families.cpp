// Sensor families over the loaded catalogue: a sensor's family members, the name it is compared
// under, whether a source takes it or its family, and the choose-sensor menu of a channel.
#include "collect/sensors/GKDXSensorMap.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <algorithm>

namespace {

// Answers questions about sensor families by scanning the loaded catalogue. The member list is the
// base: the support test asks whether a source takes one of the members, and the substitute name
// is chosen from among them. The menu builder does not use that list; it filters the catalogue by
// channel class and source, sorts what is left and gathers families itself.
constexpr char kSourceFile[] = "GKDXSensorMap_Families.cpp";

bool OnSingleSensorInterfaces(const SSensorRecord& record) {
    return record.m_TessaroSourceSupported || record.m_ZandleSourceSupported;
}

} // namespace

std::vector<std::wstring> GetSensorFamilyMembers(const std::wstring& idName, bool addEmpty) {
    std::vector<std::wstring> members;
    SSensorRecord sensor;
    // An unknown sensor returns here, before the blank entry could be added, so its list is empty
    // even with addEmpty set.
    if (!FindSensorRecordByIDName(idName, &sensor))
        return members;
    if (sensor.m_SensorFamily.empty()) {
        // A sensor without a family stands alone, and unlike family members it need not be shown
        // in the catalogue.
        if (OnSingleSensorInterfaces(sensor))
            members.push_back(sensor.m_IDName);
    } else {
        // The analog records shown in the catalogue, then the digital inputs shown.
        for (const bool digital : {false, true})
            for (const SSensorRecord& candidate : GetSensorMapRecords()) {
                const bool fits = digital ? candidate.m_ChannelKind == kChannelKindDigitalIn
                                          : candidate.m_ChannelClass == kChannelClassAnalog;
                if (fits && candidate.m_ShowInCatalog && candidate.m_SensorFamily == sensor.m_SensorFamily &&
                    OnSingleSensorInterfaces(candidate))
                    members.push_back(candidate.m_IDName);
            }
    }
    if (addEmpty)
        members.emplace_back();
    return members;
}

bool IsSensorOrFamilySupportedBySource(const SSensorRecord& record, int32_t sourceType) {
    if (record.IsSupportedBySource(sourceType))
        return true;
    // Reached only when the sensor itself is not supported; one supported member is enough.
    for (const std::wstring& member : GetSensorFamilyMembers(record.m_IDName, false))
        if (IsSensorSupportedBySource(member, sourceType))
            return true;
    return false;
}

std::wstring GetSubstituteSensorIDName(const std::wstring& idName) {
    const std::vector<std::wstring> members = GetSensorFamilyMembers(idName, false);
    if (members.empty())
        return idName;
    std::wstring result = members.front();
    if (std::find(members.begin(), members.end(), idName) != members.end())
        result = idName;
    // The record's own substitution has the last word, then the sensor itself, then the first
    // member. With members A and B, asking for B gives B, unless B's record names A. The list is
    // fetched without the blank entry, so an empty substitution name does not match it.
    SSensorRecord record;
    if (FindSensorRecordByIDName(idName, &record) &&
        std::find(members.begin(), members.end(), record.m_DefaultSubstitutionIDName) != members.end())
        result = record.m_DefaultSubstitutionIDName;
    return result;
}

void GetChooseSensorPopupNames(bool analog, int32_t sourceType,
                               std::vector<std::vector<std::wstring>>* groups,
                               std::vector<std::wstring>* idNames) {
    if (!Assert(groups != nullptr && idNames != nullptr, kSourceFile, "GetChooseSensorPopupNames", __LINE__,
                L"An output is missing"))
        return;
    groups->clear();
    idNames->clear();
    struct SEntry {
        std::wstring displayName;
        std::wstring idName;
        std::wstring family;
        std::wstring key;
    };
    std::vector<SEntry> entries;
    const int32_t channelClass = analog ? kChannelClassAnalog : kChannelClassDigital;
    for (const SSensorRecord& record : GetSensorMapRecords())
        if (record.m_ChannelClass == channelClass && record.IsSupportedBySource(sourceType) &&
            record.m_ShowInCatalog)
            entries.push_back(
                SEntry{record.m_LocalName, record.m_IDName, record.m_SensorFamily,
                       ConvertToUppercase(record.m_SensorFamily) + ConvertToUppercase(record.m_LocalName)});
    // An exchange sort: equal keys keep their catalogue order only as far as the exchanges leave it.
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j].key < entries[i].key)
                std::swap(entries[i], entries[j]);
    for (size_t i = 0; i < entries.size(); ++i) {
        // An empty display name marks an entry already placed in an earlier family group.
        SEntry& entry = entries[i];
        if (entry.displayName.empty())
            continue;
        idNames->push_back(entry.idName);
        if (entry.family.empty()) {
            groups->push_back({entry.displayName});
            continue;
        }
        std::vector<std::wstring> members{entry.displayName};
        // All later entries are scanned because a family need not be contiguous after sorting.
        // Family "A" with names "BA" and "BD" and family "AB" with name "C" give the keys ABA, ABD
        // and ABC, so "AB" lands between the two.
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j].family == entry.family) {
                members.push_back(entries[j].displayName);
                idNames->push_back(entries[j].idName);
                entries[j].displayName.clear();
            }
        // A group thus holds either one name or a heading followed by at least two names. The
        // heading has no counterpart in idNames, so readers that pair the two lists must skip it.
        if (members.size() >= 2)
            members.insert(members.begin(), entry.family);
        groups->push_back(std::move(members));
    }
}
