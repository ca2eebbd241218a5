// The application's answers to the collection layer and their installation.
#include "app/GApplicationCollectHost.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "app/GPreferences.h"
#include "app/GReplayWindow.h"
#include "page/GPage.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

namespace {

// Answers the collection layer's questions and requests by passing them on to the application
// controller and what hangs from it: the document, its current page, the main window and the
// preferences. Install hands this one static object to SetCollectHost and Remove replaces it with
// null. The object has no data members, so its methods look up their target anew at each call and
// a replaced document is picked up by the next one. Where a pointer on the way is null, a question
// gets a default answer and a request does nothing.
GApplicationCollectHost gHost;

} // namespace

void GApplicationCollectHost::Install() {
    // Only the address is handed over. The object is static, so it must not be deleted by whoever
    // receives it.
    SetCollectHost(&gHost);
}

void GApplicationCollectHost::Remove() {
    SetCollectHost(nullptr);
}

double GApplicationCollectHost::GetTemperatureInCelsius() const {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    // The fallback names the base class explicitly: an unqualified call would be dispatched to
    // this override again and never end.
    return prefs != nullptr ? prefs->GetTemperatureInCelsius() : GCollectHost::GetTemperatureInCelsius();
}

// The caller's string is written only when the result is true; without a document it keeps what it
// held.
bool GApplicationCollectHost::GetDocumentVersionText(std::wstring& version) const {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    if (document == nullptr)
        return false;
    version = document->GetVersionText();
    return true;
}

int GApplicationCollectHost::GetDocumentCreatorApplication() const {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    return document != nullptr ? document->GetCreatorApp() : GCollectHost::GetDocumentCreatorApplication();
}

bool GApplicationCollectHost::IsMDLiveReadoutsEnabled() const {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    return prefs != nullptr ? prefs->m_bEnableMDLiveReadouts : GCollectHost::IsMDLiveReadoutsEnabled();
}

void GApplicationCollectHost::ClearUndoAndRedo() {
    // The controller also forgets its last recorded step here, so after this call neither
    // DiscardLastUndoIfUnchanged nor RevertStepsOfCancelledCommand has a step to take back.
    if (GApplicationBrain* app = GetApplicationBrain())
        app->ClearUndoAndRedo();
}

// Const covers the host alone; the document reached through the controller is changed. False means
// there was no document to take the value.
bool GApplicationCollectHost::SetDocumentCreatorApplication(int32_t creator) const {
    GApplicationBrain* app = GetApplicationBrain();
    GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    if (document == nullptr)
        return false;
    document->SetCreatorApp(creator);
    return true;
}

void GApplicationCollectHost::SetDocumentModified() {
    GApplicationBrain* app = GetApplicationBrain();
    if (GDocument* document = app != nullptr ? app->GetDocument() : nullptr)
        document->SetModified(true);
}

// No document counts as unmodified.
bool GApplicationCollectHost::IsDocumentModified() const {
    GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    return document != nullptr && document->IsModified();
}

// Unlike SetDocumentModified this can also clear the flag, so a caller can read
// IsDocumentModified, do work that sets the flag and then put the earlier value back.
void GApplicationCollectHost::RestoreDocumentModified(bool modified) {
    GApplicationBrain* app = GetApplicationBrain();
    if (GDocument* document = app != nullptr ? app->GetDocument() : nullptr)
        document->SetModified(modified);
}

void GApplicationCollectHost::HideAutomaticZeroButton() {
    GApplicationBrain* app = GetApplicationBrain();
    GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    // A button that the document does not report as shown automatically is left as it is.
    if (document != nullptr && document->IsZeroShownAutomatically())
        document->SetShowZeroOnToolbar(false, true);
}

bool GApplicationCollectHost::IsReplaying() const {
    // The cast gives null both when no object has this ID and when the object is of another class,
    // so the assertion below covers both cases and the answer is then false.
    const auto* window = dynamic_cast<const GReplayWindow*>(GetObjectByID(kTypeReplayWindow));
    if (!Assert(window != nullptr, "GApplicationCollectHost.cpp", "IsReplaying", __LINE__,
                L"No replay window"))
        return false;
    return window->IsReplaying();
}

// ---- Runs and columns.

std::wstring GApplicationCollectHost::AddPhotogateDistanceConstant(double value, double increment,
                                                                   const std::wstring& units) {
    GApplicationBrain* app = GetApplicationBrain();
    GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    if (document == nullptr)
        return std::wstring();
    // Starting from the first name settles the case where all four are taken: the loop then ends
    // without a choice and the first name is passed on.
    std::wstring name = GetStringByKey(L"IDSX_D_USER_PARAMETER_NAME1");
    for (const wchar_t* key : {L"IDSX_D_USER_PARAMETER_NAME1", L"IDSX_D_USER_PARAMETER_NAME2",
                               L"IDSX_D_USER_PARAMETER_NAME3", L"IDSX_D_USER_PARAMETER_NAME4"}) {
        const std::wstring candidate = GetStringByKey(key);
        // Null is passed for the second argument because only the constant's presence matters
        // here. With d1 and d2 in the document, the first two passes find them, the third finds d3
        // free and the loop stops there.
        if (!document->GetMathConstant(candidate, nullptr)) {
            name = candidate;
            break;
        }
    }
    // The caller gets the name that AddMathConstant returns, which is the one to use from then on,
    // not the candidate chosen above.
    return document->AddMathConstant(name, value, increment, units);
}

std::wstring GApplicationCollectHost::AddMathConstant(const std::wstring& name, double value,
                                                      double increment, const std::wstring& units) {
    GApplicationBrain* app = GetApplicationBrain();
    GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    // An empty name tells the caller that there was no document to hold the constant.
    return document != nullptr ? document->AddMathConstant(name, value, increment, units) : std::wstring();
}

void GApplicationCollectHost::SetMathConstantValue(const std::wstring& name, double value, double increment,
                                                   const std::wstring& units) {
    GApplicationBrain* app = GetApplicationBrain();
    if (GDocument* document = app != nullptr ? app->GetDocument() : nullptr)
        document->SetMathConstantValue(name, value, increment, units);
}

void GApplicationCollectHost::SetLastGoodAutoOpenPortNames(const std::wstring& names) {
    // Only the field in memory is set here; writing the preferences out is a separate request,
    // WritePreferences.
    if (GPreferences* prefs = GApplicationBrain::GetAppPrefs())
        prefs->m_lastGoodAutoOpenPortNames = names;
}

std::wstring GApplicationCollectHost::GetLastGoodAutoOpenPortNames() const {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    // An empty string stands both for missing preferences and for no names stored, so a caller
    // cannot tell the two apart.
    return prefs != nullptr ? prefs->m_lastGoodAutoOpenPortNames : std::wstring();
}

bool GApplicationCollectHost::IsApplicationAsleep() const {
    const GApplicationBrain* app = GetApplicationBrain();
    // The controller sets its sleep flag before it tells the device side to sleep and clears it
    // only after the device side has handled the wake-up, so work done inside either of those
    // calls still counts as asleep.
    return app != nullptr && app->IsAsleep();
}

bool GApplicationCollectHost::IsInModalDialog() const {
    return OSIsInADialog();
}

void GApplicationCollectHost::ShowSensorSetupWindow(uint32_t sourceID) {
    const GApplicationBrain* app = GetApplicationBrain();
    GMainWindow* window = app != nullptr ? app->GetMainWindow() : nullptr;
    GKDXInterface* setup = window != nullptr ? window->GetKDXInterface(sourceID) : nullptr;
    // A window that is already visible is left alone, so repeated requests do not call ShowWindow
    // again. An unknown source, for which no set-up window is found, is ignored.
    if (setup != nullptr && !setup->OSIsWindowVisible())
        setup->ShowWindow();
}

void GApplicationCollectHost::HideSensorSetupWindow(uint32_t sourceID) {
    const GApplicationBrain* app = GetApplicationBrain();
    GMainWindow* window = app != nullptr ? app->GetMainWindow() : nullptr;
    GKDXInterface* setup = window != nullptr ? window->GetKDXInterface(sourceID) : nullptr;
    if (setup != nullptr && setup->OSIsWindowVisible())
        setup->HideWindow();
}

void GApplicationCollectHost::SendToCurrentPage(int32_t messageID, void* data) {
    // The message goes to the page itself, with the caller's data pointer passed through
    // unchanged; SendToCurrentPageObjects addresses the objects on the page instead. Without a
    // current page the message is dropped.
    if (GPage* page = GetCurrentPage(false))
        page->Message(messageID, data);
}

// ---- The automatic set-up of live interfaces.

void GApplicationCollectHost::SetManualSensorConfiguration(bool manual) {
    if (GApplicationBrain* app = GetApplicationBrain())
        app->SetManualSensorConfig(manual);
}

void GApplicationCollectHost::WritePreferences() {
    GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    // Missing preferences are reported through the assertion here, where the getters quietly fall
    // back to a default; the write is then skipped.
    if (Assert(prefs != nullptr, "GApplicationCollectHost.cpp", "WritePreferences", __LINE__,
               L"No preferences"))
        prefs->WriteAllPreferences();
}

bool GApplicationCollectHost::IsDocumentOpenedAsTemplate() const {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    return document != nullptr && document->IsNewDocument();
}

bool GApplicationCollectHost::IsDocumentSensorConflictEnabled() const {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    return document != nullptr && document->IsSensorConflictEnabled();
}

// ---- Running collections.

void GApplicationCollectHost::PreventSleep() {
    // The controller counts these requests, so each one needs its own AllowSleep. Two running
    // collections bring the count to 2; the first AllowSleep leaves 1 and the computer is still
    // kept awake, the second leaves 0 and releases it.
    if (GApplicationBrain* app = GetApplicationBrain())
        app->PreventSleep();
}

void GApplicationCollectHost::AllowSleep() {
    // A call too many does not take the count below zero, so it cannot cancel out a later
    // PreventSleep.
    if (GApplicationBrain* app = GetApplicationBrain())
        app->AllowSleep();
}

bool GApplicationCollectHost::IsAutoSaveEnabled() const {
    const GApplicationBrain* app = GetApplicationBrain();
    const GPreferences* prefs = app != nullptr ? app->GetPreferences() : nullptr;
    // Without a controller or preferences, automatic saving counts as off.
    return prefs != nullptr && prefs->m_bAutoSaveEnabled;
}

void GApplicationCollectHost::RestartAutoSaveTimer() {
    if (GApplicationBrain* app = GetApplicationBrain())
        app->StartAutoSaveTimer();
}

void GApplicationCollectHost::StopAutoSaveTimerAndSave() {
    if (GApplicationBrain* app = GetApplicationBrain())
        app->StopAutoSaveTimerAndSave();
}

bool GApplicationCollectHost::IsAutomaticallyStoreRunsOn() const {
    const GApplicationBrain* app = GetApplicationBrain();
    const GPreferences* prefs = app != nullptr ? app->GetPreferences() : nullptr;
    return prefs != nullptr && prefs->m_bAutomaticallyStoreRuns;
}

bool GApplicationCollectHost::CanUpdateUI() const {
    return OSCanUpdateUI();
}

void GApplicationCollectHost::SendToCurrentPageObjects(int32_t messageID, int32_t which) {
    GApplicationBrain* app = GetApplicationBrain();
    GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    GPage* page = document != nullptr ? document->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return;
    // A copy: a page object may change the page's list while it answers.
    const std::vector<GStdObject*> objects(page->GetChildList().begin(), page->GetChildList().end());
    // The copy holds pointers, not objects: one that joins the page during the loop does not get
    // the message, and those in the copy must stay alive until their turn has passed.
    for (GStdObject* object : objects) {
        const int32_t type = object->GetType();
        const bool graph =
            type == kTypePageGraphCartesian || type == kTypePageGraphHistogram || type == kTypePageGraphFFT;
        const bool table = type == kTypePageTable;
        // Graphs get the message whatever the value of which. Tables are added by
        // kPageGraphsAndTables, and kPageAllObjects lets every type through. For a page with a
        // histogram, a table and some other object, these two values reach two and three objects,
        // and any other value reaches the histogram alone.
        if (which == kPageAllObjects || graph || (which == kPageGraphsAndTables && table))
            object->Message(messageID, nullptr);
    }
}
