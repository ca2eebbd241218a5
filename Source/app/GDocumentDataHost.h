#pragma once
// The data layer's host while a document exists: the current document's settings and file state,
// the controller's undo stack and the preferences. Each answer finds the document and the controller
// afresh, so the host holds no pointer; without a document it answers as the data layer's own
// default does.
//
// GUI thread only, except the save questions, which the column writers may ask from the worker pool.

#include "data/GDataHost.h"

class GDocumentDataHost : public GDataHost {
public:
    // The one host the documents install (InstallForDocument) and remove (RemoveForDocument): the
    // first document alive installs it, the last one to go removes it.
    static void InstallForDocument();
    static void RemoveForDocument();

    bool RecordUndo(const std::wstring& name, bool dataIncluded, bool endLocalEdits) override;
    void StopReplay() override;
    void DiscardUndoIfUnchanged() override;
    void FillEmptyGraphs() override;
    bool UseNewDataSetTemplate() const override;
    const GFunctionModel* FindCurveFitModel(uint32_t xColumnID, uint32_t yColumnID) const override;
    const SMathConstantList& GetMathConstants() const override;
    bool GetMathConstant(const std::wstring& name, SMathConstant* record) const override;
    int32_t GetNumDerivativePoints() const override;
    int32_t GetNumSmoothingPoints() const override;
    int32_t GetSaveMode() const override;
    bool IsSavingWithUserDecimalPoint() const override;
    void AdvanceSaveProgress(uint32_t cells) override;
    void ClearNoLiveReadoutSettings() override;
    bool IsFileVersionBefore(const std::wstring& first, const std::wstring& second,
                             const std::wstring& third) const override;
    std::wstring GetDocumentFileID() const override;
    // The document's last open folder, else the preferences' default folder.
    std::wstring GetOpenFolder() const override;
    void SetOpenFolder(const std::wstring& folder) override;
    bool GetSelectedTableCell(int32_t& row, uint32_t& columnID) const override;

    void SetDocumentParseErrorText(const std::wstring& text) override;

    // The data-collection brain's sensors and the motion detectors' preference.
    bool GetSensorOfFirstColumn(uint32_t columnID, std::wstring* idName, std::wstring* displayName,
                                int32_t* sourceID, std::vector<std::wstring>* conversionNames) const override;
    // Sends 329 to the application, then 327 to the brain.
    bool SwitchSensorUnits(uint32_t columnID, const std::wstring& units) override;
    void TakeCollectionColumnHeader(GColumn& column) override;
    bool GetCollectionMode(int32_t* mode) const override;
    bool GetMotionDetectorLiveReadouts() const override;
    // The collection layer's source of the type.
    GDataSource* CreateDeviceSource(int32_t type, GStdObject* parent, bool* keepElement) const override;
    bool DeviceSourceHasSensors(uint32_t sourceID) const override;
    // Sends 196 to the application after writing the preferences.
    void SetMotionDetectorLiveReadouts(bool show) override;
};
