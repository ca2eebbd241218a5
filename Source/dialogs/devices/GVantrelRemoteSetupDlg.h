#pragma once
// The logic of the USB motion detector's remote set-up dialog. The dialog only informs: how to start
// the detector's own run once it is unplugged, and the run it will be set up for. It sends nothing:
// the brain sets the detector up after OK (and tells the user when the detector refuses), so Cancel
// leaves the detector as it was.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

class GKDXVantrelSource;

class GVantrelRemoteSetupDlg : public GXPlatformDlg {
public:
    enum : int32_t { kIDInstructions = 1769, kIDSettings = 1770 };
    static constexpr uint32_t kHelpTopic = 88;

    GVantrelRemoteSetupDlg() = default;
    ~GVantrelRemoteSetupDlg() override;

    // Keeps both (owning neither) and fills the two texts.
    void Initialize(SPlatformDialog* dialog, GKDXVantrelSource* source);
    bool OnOK() override;
    void OnHelp() override;

    GKDXVantrelSource* GetSource() const { return m_source; }

private:
    GKDXVantrelSource* m_source = nullptr; // not owned
};
