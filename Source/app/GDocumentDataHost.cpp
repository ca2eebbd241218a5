// The document's answers to the data layer, and their installation while documents exist.
#include "app/GDocumentDataHost.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXSourceFactory.h"
#include "collect/calibration/SChangeUnitsRequest.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GAppContext.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/graph/GUIGraph2D.h"
#include "page/table/GUITable.h"

namespace {

// Forwards the data layer's questions to whichever object holds the answer at the moment of the
// call: the current document, the controller, the preferences or the data-collection brain. Most
// document questions fall back to the GDataHost version when there is no document; a few answer
// false instead, and the setters then do nothing. Questions about sensors go from a column ID to
// the brain's sensor and from there to its names, units and source. The methods keep nothing
// between calls; the only state is the count that decides when the shared host is installed and
// removed.
constexpr char kSourceFile[] = "GDocumentDataHost.cpp";
constexpr int32_t kMsgAppUnitsSwitchFollows = 329;
constexpr int32_t kMsgAppMotionLiveReadoutsChanged = 196;

GDocumentDataHost gHost;
// Installs not yet matched by a removal. Only the steps from 0 to 1 and from 1 to 0 touch the data
// layer's host. If a second document is created before the first one goes, the count runs 1, 2, 1
// and the host stays in place throughout.
int gDocumentsAlive = 0;

} // namespace

// The old count is compared, then raised, so only the first caller sets the host. Each call needs
// one matching RemoveForDocument, or the host outlives the last document.
void GDocumentDataHost::InstallForDocument() {
    if (gDocumentsAlive++ == 0)
        SetDataHost(&gHost);
}

// The test for a positive count comes first so that a surplus call leaves the count at 0. At -1
// the next install would compare -1 with 0 and never set the host.
void GDocumentDataHost::RemoveForDocument() {
    if (gDocumentsAlive > 0 && --gDocumentsAlive == 0)
        SetDataHost(nullptr);
}

void GDocumentDataHost::DiscardUndoIfUnchanged() {
    if (GApplicationBrain* app = GetApplicationBrain())
        app->DiscardLastUndoIfUnchanged();
}

// False tells the caller that no step was recorded because there is no controller. The name goes
// through as given, whereas GDocumentPageHost takes a string key and looks the text up.
bool GDocumentDataHost::RecordUndo(const std::wstring& name, bool dataIncluded, bool endLocalEdits) {
    GApplicationBrain* app = GetApplicationBrain();
    if (app == nullptr)
        return false;
    app->RecordComboUndo(name, dataIncluded, endLocalEdits);
    return true;
}

void GDocumentDataHost::StopReplay() {
    SendAppMessage(GApplicationBrain::kMsgAppStopReplay, nullptr);
}

bool GDocumentDataHost::UseNewDataSetTemplate() const {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    return prefs != nullptr && prefs->m_bNewDataSetTemplate;
}

// Walks the curve-fit boxes of all pages in the order of the ID list and takes the first one
// fitted to this pair of columns. Both columns must match, since one y column can be fitted
// against several x columns. Null means no document, no matching box, or a matching box that
// itself returns no model; later boxes are not tried in that last case.
const GFunctionModel* GDocumentDataHost::FindCurveFitModel(uint32_t xColumnID, uint32_t yColumnID) const {
    const GDocument* document = GetCurrentDocument();
    if (document == nullptr)
        return nullptr;
    for (uint32_t id : document->GetObjectIDsOfTypeOnAllPages(kTypePageHelperDataCurveFit)) {
        // The cast gives null both for an ID that finds no object and for an object of another
        // class, so either is skipped.
        const auto* box = dynamic_cast<const GUIHelperDataCurveFit*>(GetObjectByID(id));
        if (box != nullptr && box->GetColumnID() == yColumnID && box->GetXColumnID() == xColumnID)
            return box->GetModel();
    }
    return nullptr;
}

// The result is a reference, so a caller that needs the constants after the document may have
// changed or closed must copy them.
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

// The hook is optional and runs on the caller's thread before this returns, so a slow hook slows
// the writing of cells.
void GDocumentDataHost::AdvanceSaveProgress(uint32_t cells) {
    const GDocument* document = GetCurrentDocument();
    if (document != nullptr && document->GetSaveProgressHook() != nullptr)
        document->GetSaveProgressHook()(cells);
}

void GDocumentDataHost::ClearNoLiveReadoutSettings() {
    if (GDocument* document = GetCurrentDocument())
        document->SetNoLiveReadoutSettings(false);
}

// Without a document the answer is false, which callers read as "not older" than the given
// version.
bool GDocumentDataHost::IsFileVersionBefore(const std::wstring& first, const std::wstring& second,
                                            const std::wstring& third) const {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr && document->IsFileVersionBefore(first, second, third);
}

std::wstring GDocumentDataHost::GetDocumentFileID() const {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr ? document->GetFileIDString() : GDataHost::GetDocumentFileID();
}

// Tries the document's last folder first and the preferences' default folder second. Without a
// document the base class answers and the preferences are not consulted; with a document but no
// preferences the result is an empty string.
std::wstring GDocumentDataHost::GetOpenFolder() const {
    const GDocument* document = GetCurrentDocument();
    if (document == nullptr)
        return GDataHost::GetOpenFolder();
    if (!document->GetLastOpenFolder().empty())
        return document->GetLastOpenFolder();
    const GPreferences* prefs = AppPrefsExist() ? GApplicationBrain::GetAppPrefs() : nullptr;
    return prefs != nullptr ? prefs->m_defaultFolderRef.GetPathName() : std::wstring();
}

void GDocumentDataHost::SetOpenFolder(const std::wstring& folder) {
    if (GDocument* document = GetCurrentDocument())
        document->SetLastOpenFolder(folder);
}

// The base version runs first for what it leaves in row and columnID, and its result is ignored.
// Those values are what the caller sees when there is no page or no selected table.
bool GDocumentDataHost::GetSelectedTableCell(int32_t& row, uint32_t& columnID) const {
    GDataHost::GetSelectedTableCell(row, columnID);
    const GDocument* document = GetCurrentDocument();
    const GPage* page = document != nullptr ? document->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return false;
    const std::vector<GUIObject*> selected = page->GetListOfSelected();
    // Only the first selected object counts: with a graph first and a table second in the list,
    // the cast gives null and the answer is false.
    auto* table = selected.empty() ? nullptr : dynamic_cast<GUITable*>(selected.front());
    return table != nullptr && table->GetFirstSelectedCell(row, columnID);
}

void GDocumentDataHost::SetDocumentParseErrorText(const std::wstring& text) {
    if (GDocument* document = GetCurrentDocument())
        document->SetParseErrorText(text);
}

// The four output pointers are written without a null test, so callers must pass all of them. They
// are written only on success; on false they keep their old contents.
bool GDocumentDataHost::GetSensorOfFirstColumn(uint32_t columnID, std::wstring* idName,
                                               std::wstring* displayName, int32_t* sourceID,
                                               std::vector<std::wstring>* conversionNames) const {
    const GKDXBrain* brain = GetKDXBrain(false);
    GKDXSensor* sensor =
        brain != nullptr && columnID != 0 ? brain->GetSensorForFirstColumn(columnID) : nullptr;
    // A sensor whose source is no longer known to the brain counts as none. Reading brain here
    // relies on the sensor test before it: a non-null sensor can only have come from a non-null
    // brain.
    if (sensor == nullptr || brain->GetSourceByID(sensor->GetSourceID()) == nullptr)
        return false;
    *idName = sensor->GetSensorIDName();
    *displayName = sensor->GetDisplayName(true, false);
    *sourceID = static_cast<int32_t>(sensor->GetSourceID());
    *conversionNames = sensor->GetConversionNames();
    return true;
}

// The message goes out only after a sensor was found, so it is never sent without a switch
// following it. True means that the sensor was asked to switch; whether it knows the units is not
// checked here.
bool GDocumentDataHost::SwitchSensorUnits(uint32_t columnID, const std::wstring& units) {
    GKDXBrain* brain = GetKDXBrain(false);
    GKDXSensor* sensor =
        brain != nullptr && columnID != 0 ? brain->GetSensorForFirstColumn(columnID) : nullptr;
    if (sensor == nullptr)
        return false;
    // The column's options switch their sensor's units as part of their own change: no undo step or
    // menu follow-up of the units command.
    SendAppMessage(kMsgAppUnitsSwitchFollows, nullptr);
    sensor->SwitchDisplayedUnits(units);
    return true;
}

bool GDocumentDataHost::GetCollectionMode(int32_t* mode) const {
    const GKDXBrain* brain = GetKDXBrain(false);
    if (brain == nullptr || mode == nullptr)
        return false;
    *mode = brain->GetCollectionRecord().m_collectionMode;
    return true;
}

// Copies the column's name, short name and units into the collection settings, into the slot that
// its match tag selects. A column with any other tag changes nothing.
void GDocumentDataHost::TakeCollectionColumnHeader(GColumn& column) {
    GKDXBrain* brain = GetKDXBrain(false);
    if (brain == nullptr)
        return;
    GCollectionRecord& record = brain->GetCollectionRecord();
    const SColumnHeader header{column.GetName(), column.m_shortName, column.GetUnits()};
    // The numbered tags must be tried before the prefix test further down. Otherwise a valid entry
    // column would be reported as one without a header. Index i serves both as the tag's number
    // and as the header's slot, counted from 0.
    for (uint32_t i = 0; i < GCollectionRecord::kEWEHeaderCount; ++i)
        if (column.IsNumberedMatchTag(static_cast<int32_t>(i))) {
            record.SetEWEColumnHeader(i, header);
            return;
        }
    // The prefix test compares at most the first three characters of the tag, so a shorter or
    // empty tag is simply unequal and does not throw.
    if (column.m_matchTag == kMatchTagRowIndex)
        record.m_selectedEventHeader = header;
    else if (column.m_matchTag.compare(0, 3, kMatchTagEWE) == 0)
        // A tag of a fourth or later entry column names no header: the settings stay.
        Trace(L"Column options: match tag " + column.m_matchTag + L" names no events-with-entry header",
              kSourceFile, "TakeCollectionColumnHeader", __LINE__);
}

bool GDocumentDataHost::GetMotionDetectorLiveReadouts() const {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    return prefs != nullptr && prefs->m_bEnableMDLiveReadouts;
}

// The order matters: the value is set and written before the message goes out, so a receiver that
// asks GetMotionDetectorLiveReadouts already gets the new setting.
void GDocumentDataHost::SetMotionDetectorLiveReadouts(bool show) {
    GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    if (prefs == nullptr)
        return;
    prefs->m_bEnableMDLiveReadouts = show;
    prefs->WriteAllPreferences();
    SendAppMessage(kMsgAppMotionLiveReadoutsChanged, nullptr);
}

// keepElement is optional and is set from the type alone, before the source is created. It is
// therefore valid even when no source comes back, and is true exactly when the type's family is
// not built.
GDataSource* GDocumentDataHost::CreateDeviceSource(int32_t type, GStdObject* parent,
                                                   bool* keepElement) const {
    if (keepElement != nullptr)
        *keepElement = !IsKDXSourceFamilyBuilt(type);
    return CreateKDXSourceOfType(type, parent);
}

// False covers both a missing brain and a source without sensors, so it does not prove that the
// source exists.
bool GDocumentDataHost::DeviceSourceHasSensors(uint32_t sourceID) const {
    const GKDXBrain* brain = GetKDXBrain(false);
    return brain != nullptr && !brain->GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}, sourceID).empty();
}
