// The document's answers to the data layer, and their installation while documents exist.
#include "app/GDocumentDataHost.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/GKDXBrain.h"
#include "collect/GKDXSensor.h"
#include "collect/GKDXSource.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/graph/GUIGraph2D.h"
#include "page/table/GUITable.h"

namespace {

GDocumentDataHost gHost;
int gDocumentsAlive = 0;

} // namespace

void GDocumentDataHost::InstallForDocument() {
    if (gDocumentsAlive++ == 0)
        SetDataHost(&gHost);
}

void GDocumentDataHost::RemoveForDocument() {
    if (gDocumentsAlive > 0 && --gDocumentsAlive == 0)
        SetDataHost(nullptr);
}

bool GDocumentDataHost::RecordUndo(const std::wstring& name, bool dataIncluded, bool endLocalEdits) {
    GApplicationBrain* app = GetApplicationBrain();
    if (app == nullptr)
        return false;
    app->RecordComboUndo(name, dataIncluded, endLocalEdits);
    return true;
}

bool GDocumentDataHost::UseNewDataSetTemplate() const {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    return prefs != nullptr && prefs->m_bNewDataSetTemplate;
}

const GFunctionModel* GDocumentDataHost::FindCurveFitModel(uint32_t xColumnID, uint32_t yColumnID) const {
    const GDocument* document = GetCurrentDocument();
    if (document == nullptr)
        return nullptr;
    for (uint32_t id : document->GetObjectIDsOfTypeOnAllPages(kTypePageHelperDataCurveFit)) {
        const auto* box = dynamic_cast<const GUIHelperDataCurveFit*>(GetObjectByID(id));
        if (box != nullptr && box->GetColumnID() == yColumnID && box->GetXColumnID() == xColumnID)
            return box->GetModel();
    }
    return nullptr;
}

const SMathConstantList& GDocumentDataHost::GetMathConstants() const {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr ? document->GetMathConstants() : GDataHost::GetMathConstants();
}

bool GDocumentDataHost::GetMathConstant(const std::wstring& name, SMathConstant* record) const {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr ? document->GetMathConstant(name, record)
                               : GDataHost::GetMathConstant(name, record);
}

void GDocumentDataHost::FillEmptyGraphs() {
    if (GDocument* document = GetCurrentDocument())
        FillEmptyGraphsOfPages(document);
}

int32_t GDocumentDataHost::GetNumDerivativePoints() const {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr ? document->GetNumDerivativePoints() : GDataHost::GetNumDerivativePoints();
}

int32_t GDocumentDataHost::GetNumSmoothingPoints() const {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr ? document->GetNumSmoothingPoints() : GDataHost::GetNumSmoothingPoints();
}

int32_t GDocumentDataHost::GetSaveMode() const {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr ? document->GetSaveInProgress() : GDataHost::GetSaveMode();
}

bool GDocumentDataHost::IsSavingWithUserDecimalPoint() const {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr && document->IsSavingWithUserDecimalPoint();
}

void GDocumentDataHost::AdvanceSaveProgress(uint32_t cells) {
    const GDocument* document = GetCurrentDocument();
    if (document != nullptr && document->GetSaveProgressHook() != nullptr)
        document->GetSaveProgressHook()(cells);
}

void GDocumentDataHost::ClearNoLiveReadoutSettings() {
    if (GDocument* document = GetCurrentDocument())
        document->SetNoLiveReadoutSettings(false);
}

bool GDocumentDataHost::IsFileVersionBefore(const std::wstring& first, const std::wstring& second,
                                            const std::wstring& third) const {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr && document->IsFileVersionBefore(first, second, third);
}

std::wstring GDocumentDataHost::GetDocumentFileID() const {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr ? document->GetFileIDString() : GDataHost::GetDocumentFileID();
}

bool GDocumentDataHost::GetSelectedTableCell(int32_t& row, uint32_t& columnID) const {
    GDataHost::GetSelectedTableCell(row, columnID);
    const GDocument* document = GetCurrentDocument();
    const GPage* page = document != nullptr ? document->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return false;
    const std::vector<GUIObject*> selected = page->GetListOfSelected();
    auto* table = selected.empty() ? nullptr : dynamic_cast<GUITable*>(selected.front());
    return table != nullptr && table->GetFirstSelectedCell(row, columnID);
}

void GDocumentDataHost::SetDocumentParseErrorText(const std::wstring& text) {
    if (GDocument* document = GetCurrentDocument())
        document->SetParseErrorText(text);
}

bool GDocumentDataHost::GetColumnSensor(uint32_t columnID, std::wstring& sensorName, int32_t& sourceID,
                                        std::vector<std::wstring>& conversionNames) const {
    const auto* brain = dynamic_cast<const GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
    if (brain == nullptr || columnID == 0)
        return false;
    for (GKDXSensor* sensor : brain->GetSensorPtrVector(0, 0)) {
        const std::vector<uint32_t> columns = sensor->GetColumnIDs();
        if (columns.empty() || columns.front() != columnID)
            continue;
        if (dynamic_cast<const GKDXSource*>(GetObjectByID(sensor->GetSourceID())) == nullptr)
            return false;
        sensorName = sensor->GetDisplayName(true, false);
        sourceID = static_cast<int32_t>(sensor->GetSourceID());
        conversionNames = sensor->GetConversionNames();
        return true;
    }
    return false;
}
