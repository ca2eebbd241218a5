// The sensor conflict dialog's pop-ups: the sensor family of a row and the channels it may go to.
#include "dialogs/sensors/GSensorConflictPopups.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SAutoIDValue.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <algorithm>

namespace {

constexpr char kSourceFile[] = "GSensorConflictDialog";

// The wording comes from a resource template whose two placeholders are resource strings too, so
// the template alone decides whether the channel or the interface is named first.
std::wstring ChannelText(const GKDXSource& source, int32_t channel) {
    std::wstring text =
        ReplaceAllInString(GetStringByKey(L"IDSX_CHANNEL_SOURCE"),
                           GetStringByKey(L"IDSX_CHANNEL_SOURCE_CHANNEL"), source.GetChannelName(channel));
    return ReplaceAllInString(text, GetStringByKey(L"IDSX_CHANNEL_SOURCE_SOURCE"),
                              source.GetSourceDescription(false));
}

// A row's stored source and channel count only while its m_connected is set; values left in an
// unconnected row block nothing. The row being filled is compared like the others.
bool IsConnectedByAnyRow(const std::vector<SSensorConflictRow>& rows, uint32_t sourceID, int32_t channel) {
    return std::any_of(rows.begin(), rows.end(), [&](const SSensorConflictRow& row) {
        return row.m_connected && row.m_connectedSourceID == sourceID && row.m_connectedChannel == channel;
    });
}

// No identifying sensor answers on the channel: the identification lists it with an auto-ID of 0 or less.
bool IsChannelFree(const std::vector<SAutoIDValue>& identification, int32_t channel) {
    // A channel the identification does not list at all is not free, because any_of finds no match
    // for it; an empty identification therefore frees no channel.
    return std::any_of(identification.begin(), identification.end(), [channel](const SAutoIDValue& value) {
        return value.m_channel == channel && value.m_autoID <= 0;
    });
}

} // namespace

std::wstring GetRowSensorIDName(const SSensorConflictRow& row) {
    return row.m_conflict.m_sensorToUse.empty() ? row.m_conflict.m_documentSensorName
                                                : row.m_conflict.m_sensorToUse;
}

std::wstring GetSensorPopup(const SSensorConflictRow& row, std::vector<std::wstring>* menuNames,
                            std::vector<std::wstring>* idNames) {
    if (!Assert(menuNames != nullptr && idNames != nullptr, kSourceFile, "GetSensorPopup", __LINE__,
                L"A list is missing"))
        return GetStringByKey(L"IDSX_NONE");
    // The lists may be the row's own: after this point only m_conflict is read from the row, so
    // emptying them loses nothing that is still needed.
    menuNames->clear();
    idNames->clear();
    std::wstring chosen = GetStringByKey(L"IDSX_NONE");
    const std::vector<std::wstring> family = GetSensorFamilyMembers(GetRowSensorIDName(row), false);
    // One menu name is added per family member and the ID names are copied from the same list, so
    // index i means the same sensor in both. GetSensorIDNameFromMenu depends on that pairing.
    for (const std::wstring& idName : family) {
        menuNames->push_back(GetSensorDisplayNameFromIDName(idName));
        // The default is matched by ID name, as display names may coincide; back() is the display
        // name added just above.
        if (idName == row.m_conflict.m_substituteName)
            chosen = menuNames->back();
    }
    *idNames = family;
    return chosen;
}

std::wstring GetSensorIDNameFromMenu(const SSensorConflictRow& row) {
    // Equal lengths make an index found in the menu names valid in the ID names as well.
    if (!Assert(row.m_sensorMenuNames.size() == row.m_sensorIDNames.size(), kSourceFile,
                "GetSensorIDNameFromMenu", __LINE__, L"The sensor lists differ in length"))
        return std::wstring();
    const auto found =
        std::find(row.m_sensorMenuNames.begin(), row.m_sensorMenuNames.end(), row.m_chosenSensorText);
    // The "IDSX_NONE" text that GetSensorPopup answers for a row without a default sensor ends
    // here, unless a menu name happens to read the same.
    if (found == row.m_sensorMenuNames.end())
        return std::wstring();
    return row.m_sensorIDNames[static_cast<size_t>(found - row.m_sensorMenuNames.begin())];
}

int32_t GetChannelPopup(const GKDXBrain& brain, const std::vector<SSensorConflictRow>& rows,
                        const SSensorConflictRow& row, const std::wstring& sensorIDName,
                        std::vector<std::wstring>* texts, std::vector<SSensorConflictChannel>* entries) {
    if (!Assert(texts != nullptr && entries != nullptr, kSourceFile, "GetChannelPopup", __LINE__,
                L"A list is missing"))
        return -1;
    texts->clear();
    entries->clear();
    const SSensorConflict& conflict = row.m_conflict;
    if (row.m_hasExpectedSource) {
        // Counts positions in entries, separators included; -1 means no default has been met yet.
        int32_t defaultIndex = -1;
        bool separatorPending = false;
        SSensorRecord record;
        // A name the catalogue lacks has no record: no source supports it and nothing is offered.
        const bool known = FindSensorRecordByIDName(sensorIDName, &record);
        for (uint32_t sourceID : brain.GetLiveSourceIDs(0)) {
            GKDXSource* source = brain.GetSourceByID(sourceID);
            // A source skipped here leaves separatorPending as it was, so it adds no separator of
            // its own.
            if (source == nullptr || !known || !IsSensorOrFamilySupportedBySource(record, source->GetType()))
                continue;
            std::vector<SAutoIDValue> identification;
            source->AutoIDAllChannels(&identification);
            // The test above also passes a source that takes only a relative of the sensor. This
            // stricter answer concerns the sensor itself, and when it is false no channel of the
            // source is offered.
            const bool sensorSupported = IsSensorSupportedBySource(sensorIDName, source->GetType());
            for (int32_t channel = source->GetFirstChannel(); channel <= source->GetLastChannel();
                 ++channel) {
                const int32_t kind = source->KDXGetChannelType(channel);
                // The channel must have the kind the sensor's record names. Kind 2 is refused even
                // when the record names it too.
                if (kind != record.m_ChannelClass || kind == 2 || !IsChannelFree(identification, channel) ||
                    !sensorSupported || IsConnectedByAnyRow(rows, sourceID, channel))
                    continue;
                // A separator is held back until a further channel really follows, so the list
                // never ends with one. Both lists grow together: source 1 with channels 1 and 2
                // and source 2 with channel 1 give (1, 1), (1, 2), (0, -1), (2, 1), and index 3 is
                // the last channel in either list.
                if (separatorPending) {
                    texts->push_back(GetStringByKey(L"IDSX_MENU_SEPARATOR"));
                    entries->push_back(SSensorConflictChannel{});
                }
                separatorPending = false;
                texts->push_back(ChannelText(*source, channel));
                entries->push_back(SSensorConflictChannel{sourceID, channel});
                const bool atFoundPlace = !conflict.m_ownChannelTaken &&
                                          conflict.m_liveSourceID == sourceID &&
                                          conflict.m_liveChannel == channel;
                // For a row found nowhere this holds at every channel, and the -1 test below then
                // keeps the first one offered.
                const bool foundNowhere = conflict.m_liveSourceID == 0 && conflict.m_liveChannel == -1;
                // Runs after the push, so size() - 1 is the index of the channel just added.
                if (defaultIndex == -1 && (atFoundPlace || foundNowhere))
                    defaultIndex = static_cast<int32_t>(entries->size()) - 1;
            }
            separatorPending = true;
        }
        if (defaultIndex != -1)
            return defaultIndex;
    } else if (conflict.m_liveSourceID != 0) {
        // Only a text is added here. The answer 0 then selects that text while entries stays
        // empty, so the index must not be used to look up an entry.
        if (GKDXSource* source = brain.GetSourceByID(conflict.m_liveSourceID))
            texts->push_back(ChannelText(*source, conflict.m_liveChannel));
        else
            Trace(L"The found interface of a conflict is gone", kSourceFile, "GetChannelPopup", __LINE__);
    }
    // Also reached by a row with an expected source whose found place is not among the offered
    // channels: the first text is selected if there is one.
    return texts->empty() ? -1 : 0;
}
