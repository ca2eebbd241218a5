#pragma once
// The logic of the full-spectrum page of the data-collection dialog: how many of the latest spectra
// are stored. It edits the dialog's working copy of the collection settings.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

class GCollectionRecord;

// Control ids of the full-spectrum page.
enum : int32_t {
    kFullSpectrumPanelModePopup = 2353,
    kFullSpectrumPanelStoreMax = 2001,
    kFullSpectrumPanelInfo = 2000,
};

class GDataCollectFullSpectrumPanel : public GXPlatformDlg {
public:
    GDataCollectFullSpectrumPanel() = default;
    ~GDataCollectFullSpectrumPanel() override = default;

    void Initialize(SPlatformDialog* dialog, GCollectionRecord* record);
    void SetControls() override;
    void GetControls() override;

private:
    GCollectionRecord* m_record = nullptr; // not owned
};
