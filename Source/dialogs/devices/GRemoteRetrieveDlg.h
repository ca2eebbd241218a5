#pragma once
// The remote-data retrieval dialog logic: where the data goes (the open document, one the user opens,
// or the device's own document with the retrieved runs discarded), whether the devices keep it available, and
// the devices' sensors disabled afterwards (always, the box kept hidden). OK always closes.
//
// GUI thread only.

#include "collect/brain/SRemoteRetrieveRecord.h"
#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

class GRemoteRetrieveDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kCurrentDocument = 2473,
        kDisableSensors = 2474,
        kMakeAvailable = 2476,
        kOpenAndDiscard = 2477,
        kOpenDocument = 2479,
    };
    static constexpr uint32_t kHelpPage = 86;

    GRemoteRetrieveDlg() = default;
    void Initialize(SPlatformDialog* dialog, SRemoteRetrieveRecord* record);

    // A click on one of the three destination buttons: exactly the one clicked is on.
    void OnDestination(int32_t id);
    bool OnOK() override;
    void OnHelp() override;

private:
    SRemoteRetrieveRecord* fRecord = nullptr; // not owned
    const std::vector<int32_t> fDestinations{kCurrentDocument, kOpenDocument, kOpenAndDiscard};
};
