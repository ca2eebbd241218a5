#pragma once
// The logic of the wireless dynamics sensor's remote set-up dialog: the set-up instructions naming
// the sensor, the collection settings and trigger it will log with, its sensors and battery, and the
// one choice of the dialog, whether the sensor's stop button is disabled while it logs (only sensors
// after version 1.07 have it). Examine opens the retrieval of the runs already in its memory.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

class GKDXWendrixSource;

class GWendrixRemoteSetupDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kIDBattery = 1632,
        kIDDisableStop = 1633,
        kIDExamine = 1634,
        kIDInstructions = 1635,
        kIDSensors = 1636,
        kIDSettings = 1637,
        kIDTrigger = 1638,
    };
    static constexpr uint32_t kHelpTopic = 89;
    // The first version past this one has the disable-stop setting.
    static constexpr double kLastVersionWithoutDisableStop = 1.07;

    GWendrixRemoteSetupDlg() = default;
    ~GWendrixRemoteSetupDlg() override;

    // Keeps both (owning neither) and fills the texts and the disable-stop box from the source.
    void Initialize(SPlatformDialog* dialog, GKDXWendrixSource* source);
    // The disable-stop box into the source when the sensor has the setting; true.
    bool OnOK() override;
    void OnHelp() override;
    // The retrieval dialog of the runs in the sensor's memory.
    void OnExamine();

    GKDXWendrixSource* GetSource() const { return m_source; }

private:
    bool HasDisableStop() const;

    GKDXWendrixSource* m_source = nullptr; // not owned
};
