#pragma once
// The drop-counter calibration dialog logic: the drops per millilitre typed (manual), or counted while
// a known volume runs through the counter (automatic: Start, then the volume typed). While it counts, a
// 100 ms timer adds the drops the brain counted since the last tick and shows the count and the rate.
//
// GUI thread only.

#include "collect/calibration/SDropCounterCalibration.h"
#include "core/GXPlatformDlg.h"
#include "core/OSThreads.h"
#include "dialogs/GKRXTimerMessageObj.h"

#include <cstdint>
#include <vector>

class GKDXSource;

class GCalibrateDropCounterDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kStep0 = 1448, // the five steps of the automatic procedure, 1448 to 1452
        kAutomatic = 1453,
        kDropsPerML = 1454,
        kVolume = 1455,
        kDropsPerMLLabel = 1456,
        kVolumeLabel = 1457,
        kManual = 1458,
        kReportRate = 1459,
        kReportDrops = 1460,
        kStart = 1461,
        kOKButton = 10000,
    };
    static constexpr uint32_t kHelpPage = 105;
    static constexpr int32_t kTickMS = 100;

    GCalibrateDropCounterDlg();
    ~GCalibrateDropCounterDlg() override;
    void Initialize(SPlatformDialog* dialog, SDropCounterCalibration* record);

    void OnManual();
    void OnAutomatic();
    void OnStart();
    // OK only while the typed rate is a number above zero.
    void OnDropsPerMLChanged();
    // The typed volume changed: the report and OK follow it.
    void OnVolumeChanged();
    // A tick while counting: the drops since the last tick. A source gone since the start ends the
    // count with a message.
    void OnTimer() override;
    bool OnOK() override;
    void OnCancel() override;
    void OnHelp() override;

    uint32_t GetDropCount() const { return fDropCount; }
    const GKRXTimer& GetTimer() const { return fTimer; }

private:
    GKDXSource* Source() const;
    void EnableControls();
    void StopCounting();
    double ComputeDropsPerML() const;
    void UpdateReport();

    SDropCounterCalibration* fRecord = nullptr; // not owned
    const std::vector<int32_t> fModes{kManual, kAutomatic};
    uint32_t fDropCount = 0;
    bool fCounting = false;
    GKRXTimerMessageObj fTimerTarget;
    GKRXTimer fTimer;
};
