#pragma once
// The logic of the USB motion detector's remote set-up dialog. The dialog only informs: how to start
// the detector's own run once it is unplugged, and the run it is set up for. The set-up is sent when
// the dialog is made; when the detector refuses it the user is told and OK stays off.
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

    // Keeps both (owning neither), fills the two texts and sends the set-up to the detector.
    void Initialize(SPlatformDialog* dialog, GKDXVantrelSource* source);
    bool OnOK() override;
    void OnHelp() override;

    GKDXVantrelSource* GetSource() const { return m_source; }

private:
    GKDXVantrelSource* m_source = nullptr; // not owned
};
