#pragma once
// The logic of the older interface's remote set-up dialog. The dialog only informs: it shows how to
// go on, the collection mode, the sampling that will be set up, the source's sensors and whether
// each can log remotely, the battery, the sensors' current and their warm-up time. Its texts are
// built once, when the dialog is made; confirming it lets the set-up go ahead.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

class GKDXTessaroSource;

class GTessaroRemoteSetupDlg : public GXPlatformDlg {
public:
    // The read-only texts.
    enum : int32_t {
        kBatteryText = 2177,
        kCurrentText = 2178,
        kInstructionsText = 2179,
        kModeText = 2180,
        kSensorsText = 2181,
        kSettingsText = 2182,
        kWarmUpText = 2183,
    };
    static constexpr uint32_t kHelpTopic = 87;

    GTessaroRemoteSetupDlg() = default;

    // Keeps both (owning neither) and fills the seven texts from the source and the brain's
    // collection settings. Without a source the texts are left as they are.
    void Initialize(SPlatformDialog* dialog, GKDXTessaroSource* source);

    bool OnOK() override;
    void OnHelp() override;

    GKDXTessaroSource* GetSource() const { return m_source; }

private:
    GKDXTessaroSource* m_source = nullptr; // not owned
};
