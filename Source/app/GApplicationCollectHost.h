#pragma once
// The application's answers to the collection layer, installed while the application controller
// exists.

#include "collect/brain/GCollectHost.h"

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
    bool IsDocumentModified() const override;
    void RestoreDocumentModified(bool modified) override;
    void HideAutomaticZeroButton() override;

    // ---- Runs and columns.
    // Under the first photogate constant name (d1 to d4) the document does not hold, else the first.
    std::wstring AddPhotogateDistanceConstant(double value, double increment,
                                              const std::wstring& units) override;
    std::wstring AddMathConstant(const std::wstring& name, double value, double increment,
                                 const std::wstring& units) override;
    void SetMathConstantValue(const std::wstring& name, double value, double increment,
                              const std::wstring& units) override;
    bool ShowConstantOnCurrentPage(const std::wstring& name) override;
    void SetLastGoodAutoOpenPortNames(const std::wstring& names) override;
    void SendToCurrentPage(int32_t messageID, void* data) override;
    // ---- The automatic set-up of live interfaces.
    void SetManualSensorConfiguration(bool manual) override;
    // The preferences object must exist while the application runs.
    void WritePreferences() override;
    // The document's new-document flag, which opening the start-up document for File New sets.
    bool IsDocumentOpenedAsTemplate() const override;
    bool IsDocumentSensorConflictEnabled() const override;
    // ---- Devices coming and going.
    std::wstring GetLastGoodAutoOpenPortNames() const override;
    bool IsApplicationAsleep() const override;
    bool IsInModalDialog() const override;
    // The main window's sensor-setup window of the source.
    void ShowSensorSetupWindow(uint32_t sourceID) override;
    void HideSensorSetupWindow(uint32_t sourceID) override;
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
    // ---- Displays of sensor columns: the open document's pages.
    std::vector<uint32_t> GetPageIDs() const override;
    uint32_t GetCurrentPageID() const override;
    // A new document (or one set up as new) follows AutomaticNewFileEnabled, an opened one
    // AutomaticOpenedFileEnabled.
    bool IsAutomaticSetupEnabled() const override;
    std::vector<SCollectGraph> GetCartesianGraphs(uint32_t pageID) const override;
    std::vector<SCollectMeter> GetMeters(int32_t type) const override;
    void SetMeterColumn(uint32_t meterID, uint32_t columnID) override;
    uint32_t CreatePageObject(int32_t insertCommand) override;
    void SetGraphXColumn(uint32_t graphID, uint32_t columnID) override;
    void SetGraphYColumns(uint32_t graphID, const std::vector<uint32_t>& columnIDs) override;
    void ClearGraphColumns(uint32_t graphID) override;
    void SetGraphAxis(uint32_t graphID, int32_t axis, const SCollectAxis& settings) override;
    std::vector<uint32_t> GetObjectLinks(uint32_t objectID, bool yLinks) const override;
    void SetObjectLinks(uint32_t objectID, bool yLinks, const std::vector<uint32_t>& ids) override;
    void RequestAutoArrange(uint32_t pageID) override;
    // The application's own flag, which a document's opening may clear.
    bool IsManualSensorConfiguration() const override;
    bool HasPageObjectOfType(int32_t type) const override;
    uint32_t CreatePageObjectOnPage(uint32_t pageID, int32_t insertCommand) override;
    void AddGraphYColumn(uint32_t graphID, uint32_t columnID) override;
    void RemoveGraphYColumn(uint32_t graphID, uint32_t columnID) override;
    void AddGraphRightYAxisColumn(uint32_t graphID, uint32_t columnID) override;
    void RemoveGraphRightYAxisColumn(uint32_t graphID, uint32_t columnID) override;
    void SetGraphAutoscaleMode(uint32_t graphID, int32_t mode) override;
    void SetGraphPointProtectors(uint32_t graphID, bool shown) override;
    void SetGraphConnectLines(uint32_t graphID, bool connected) override;
    void SetGraphTitle(uint32_t graphID, const std::wstring& title) override;
    // No undo step: the sensor set-up that links them empties the undo stack when it ends.
    void LinkGraphXAxes(uint32_t pageID, const std::vector<uint32_t>& graphIDs) override;
    void InvalidatePage(uint32_t pageID) override;
    void SelectAllOnPage(uint32_t pageID, bool selected) override;
    bool HasSelectionOnPage(uint32_t pageID) const override;
    // ---- Runs stored on devices (GApplicationCollectHost_RemoteData.cpp).
    bool HasDocument() const override;
    // Import kind 2, a device's document.
    std::vector<uint32_t> ImportDocumentDataSets(const std::wstring& path, uint32_t* baseColumnID) override;
    void EnsureColumnsAreGraphed(const std::vector<std::pair<uint32_t, uint32_t>>& pairs,
                                 bool allowNewGraph) override;
    // The document's open command (127) without a file.
    bool OpenDocumentChosenByUser() override;
    bool OpenDocumentFile(const std::wstring& path) override;
    // Its file reference and name are emptied and the platform told the empty name.
    void ForgetDocumentFile() override;
};
