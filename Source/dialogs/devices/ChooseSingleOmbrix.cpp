// The choice of one handheld: the open ones, the user's pick among several, or a new source on the
// first free handheld.
#include "dialogs/devices/ChooseSingleOmbrix.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "core/GObjectTypes.h"
#include "data/SSelectNamesDlgOptions.h"
#include "devices/GPortRef.h"
#include "devices/GUSBDevices.h"

#include <vector>

namespace {
// The USB product of the handheld unit.
constexpr int32_t kHandheldProductID = 5;
// The select-names dialog hides its Help button for this topic.
constexpr uint32_t kNoHelp = 28;
} // namespace

// The returned source stays with the brain, which finds it by ID and removes it through
// DestroyKDXSource; callers must not delete it.
GKDXOmbrixBaseSource* ChooseSingleOmbrix(const std::wstring& title, const std::wstring& instructions,
                                         bool handhelds, bool minis) {
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return nullptr;
    std::vector<GKDXOmbrixBaseSource*> open;
    // Full handhelds are collected before minis, so they also come first in the list the user
    // sees.
    for (const int32_t type : {kTypeSourceKDXOmbrix, kTypeSourceKDXOmbrixMini}) {
        if ((type == kTypeSourceKDXOmbrix && !handhelds) || (type == kTypeSourceKDXOmbrixMini && !minis))
            continue;
        // An ID that yields no source of the handheld base class is passed over, so the list holds
        // no null pointers.
        for (uint32_t id : brain->GetLiveSourceIDs(type))
            if (auto* source = dynamic_cast<GKDXOmbrixBaseSource*>(brain->GetSourceByID(id)))
                open.push_back(source);
    }
    if (open.size() == 1)
        return open.front();
    if (open.size() > 1) {
        SSelectNamesDlgOptions options;
        // The names are added in the order of the open sources, which lets the chosen position
        // index that vector directly.
        for (const GKDXOmbrixBaseSource* source : open)
            options.m_names.push_back(source->GetSourceDescription(true));
        options.m_bSingleChoice = true;
        options.m_title = title;
        options.m_instructions = instructions;
        options.m_helpTopic = kNoHelp;
        // The first name is preselected, so confirming at once picks the first open source.
        options.m_chosen = {0};
        if (!OSSelectNamesDialog(options) || options.m_chosen.empty())
            return nullptr;
        const int32_t chosen = options.m_chosen.front();
        return chosen >= 0 && static_cast<size_t>(chosen) < open.size() ? open[static_cast<size_t>(chosen)]
                                                                        : nullptr;
    }
    // A new source is made only for a request for handhelds alone; a request that includes minis
    // ends here with null when nothing is open.
    if (!handhelds || minis)
        return nullptr;
    std::vector<std::wstring> free;
    GKDXOmbrixBaseSource::GetUnusedPortsOfType(false, false, &free, nullptr);
    if (free.empty())
        return nullptr;
    const GPortRef port(GPortRef::kPortUSB, free.front(), free.front(), kMakerUSBVendorID,
                        kHandheldProductID);
    const uint32_t id = brain->CreateKDXSource(kTypeSourceKDXOmbrix, port);
    auto* made = dynamic_cast<GKDXOmbrixBaseSource*>(brain->GetSourceByID(id));
    if (made == nullptr)
        return nullptr;
    // A source can exist without its device having opened. It is taken out of the brain again, so
    // a failed attempt leaves no dead source behind.
    if (!made->IsDeviceOpen()) {
        brain->DestroyKDXSource(id, true);
        return nullptr;
    }
    // Only the source made here gets the mark; one that was already open is returned without it,
    // so the two can be told apart afterwards.
    made->SetMarkedForDestroy(true);
    return made;
}
