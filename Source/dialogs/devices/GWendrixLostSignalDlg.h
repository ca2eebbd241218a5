#pragma once
// The logic of the dialog shown when a wireless dynamics sensor's connection is lost: the source is
// removed, kept offline, or its sensor is looked for again at its port. Opening it stops a collection
// in progress. Remove, Work Offline and a successful Retry end the dialog with OK; a Retry that fails
// asks whether to try again, and after No the dialog stays open with the source disconnected.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

class GKDXSource;

class GWendrixLostSignalDlg : public GXPlatformDlg {
public:
    enum : int32_t { kIDOffline = 1639, kIDRemove = 1640, kIDRetry = 1641 };

    GWendrixLostSignalDlg() = default;
    ~GWendrixLostSignalDlg() override;

    // Keeps both (owning neither), titles the dialog with the source's description and stops a
    // collection in progress.
    void Initialize(SPlatformDialog* dialog, GKDXSource* source);
    void OnRemove();
    void OnWorkOffline();
    // The port is looked at directly, or through a Bluetooth search when the setting
    // IDSX_WENDRIX_RECONNECT_BY_SEARCH reads 1; found, a new wireless-sensor source is made there.
    void OnRetry();
    bool OnOK() override;

    GKDXSource* GetSource() const { return m_source; }

private:
    GKDXSource* m_source = nullptr; // not owned
};
