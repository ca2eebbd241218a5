#pragma once
// The application's answers to the collection layer, installed while the application controller
// exists.

#include "collect/GCollectHost.h"

class GApplicationCollectHost : public GCollectHost {
public:
    static void Install();
    static void Remove();

    double GetTemperatureInCelsius() const override;
    bool GetDocumentVersionText(std::wstring& version) const override;
    int GetDocumentCreatorApplication() const override;
    bool IsMDLiveReadoutsEnabled() const override;
    void ClearUndoAndRedo() override;
    bool SetDocumentCreatorApplication(int32_t creator) const override;
    // The replay window (object 9), which must exist while the application runs.
    bool IsReplaying() const override;
    void SetDocumentModified() override;

    // ---- Runs and columns.
    // Under the first photogate constant name (d1 to d4) the document does not hold, else the first.
    std::wstring AddPhotogateDistanceConstant(double value, double increment,
                                              const std::wstring& units) override;
    void SetLastGoodAutoOpenPortNames(const std::wstring& names) override;
    void SendToCurrentPage(int32_t messageID, void* data) override;
    // ---- Running collections.
    void PreventSleep() override;
    void AllowSleep() override;
    bool IsAutoSaveEnabled() const override;
    void RestartAutoSaveTimer() override;
    void StopAutoSaveTimerAndSave() override;
    bool IsAutomaticallyStoreRunsOn() const override;
    bool CanUpdateUI() const override;
    // Graphs are the Cartesian, histogram and FFT graphs.
    void SendToCurrentPageObjects(int32_t messageID, int32_t which) override;
};
