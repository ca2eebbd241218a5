// The controller's document-wide commands: a new document, quitting and the preferences command.
#include "app/GApplicationBrain.h"

#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"

namespace {

// Carries out document-wide commands on the shared document, preferences and device brain, the
// last of which may be absent. A new document first passes the points where the user can back out,
// then quiets the devices, opens the startup file or builds a blank document, and gives the result
// a fresh identity. Quitting releases the devices, stores the window position with the preferences
// and only then ends the main loop. Accepted preferences are written first and then passed on to
// the views, the live sources and the working folder.
constexpr char kSourceFile[] = "GApplicationBrain.cpp";

enum : int32_t {
    kMsgAppHideSensorSetups = 550,
};

} // namespace

void GApplicationBrain::OnFileNew() {
    if (!Assert(m_document != nullptr && m_preferences != nullptr, kSourceFile, "OnFileNew", __LINE__,
                L"No document or preferences"))
        return;
    // The receiver fills this in through the pointer; if nothing answers, it stays false and the
    // command goes on as if idle.
    bool collecting = false;
    SendMessageToID(kTypeKDXBrain, kMsgKDXIsCollecting, &collecting);
    if (collecting) {
        if (!YesNo(GetStringByKey(L"IDSX_STOP_COLLECTION_FILENEW")))
            return;
        SendMessageToID(kTypeKDXBrain, kMsgKDXStopCollection, nullptr);
    }
    // Both settings must be on: a startup file that is not also meant for new documents leads to a
    // blank one here.
    const bool useStartupFile = m_preferences->m_bStartupFile && m_preferences->m_bStartupFileForFileNew;

    // A failed save stops the command with the document untouched, as Open does.
    if (m_document->IsModified() && !m_document->AskSaveChanges())
        return;

    SendAppMessage(kMsgAppHideSensorSetups, nullptr);
    if (m_kdxBrain != nullptr) {
        m_kdxBrain->StopAllActivity();
        m_kdxBrain->SetAppPrefs();
        m_kdxBrain->GetCollectionRecord().m_bKDXFastStart = false;
    }
    m_document->SetAutomaticSetupAsNew(true);

    bool opened = false;
    if (useStartupFile) {
        // A startup file that is not read-only turns off the flag set above; if opening it fails,
        // the blank-document branch turns it on again.
        m_document->SetAutomaticSetupAsNew(m_preferences->m_bStartupFileReadOnly);
        // The message gets the address of a local copy, so a handler that changes the reference
        // does not alter the preference.
        GFileRef startup = m_preferences->m_startupFileRef;
        opened = SendAppMessage(kMsgDocOpenTemplate, &startup) != -1;
    }
    // Reached when no startup file is wanted and also when opening it returned -1, so the command
    // still ends with a usable page.
    if (!opened) {
        m_document->ClearCurrentFile();
        m_document->AddFirstPage();
        SendAppMessage(kMsgAppNewDefaultDataSet, nullptr);
        // Cleared after the page and data set are added, so that building the blank document does
        // not itself count as unsaved work.
        SendAppMessage(kMsgDocClearModified, nullptr);
        m_document->SetCreatorApp(1);
        m_document->SetOpenedFromUserFile(false);
        m_document->SetAutomaticSetupAsNew(true);
    }
    // A read-only startup file serves as a pattern: its name and file reference are dropped, so
    // the document no longer points at it. One that is not read-only skips this block and keeps
    // its own file.
    if (!useStartupFile || m_preferences->m_bStartupFileReadOnly) {
        m_document->SetDisplayName(GetStringByKey(L"IDSX_BLANK"));
        OSDocumentNameChanged(m_document, m_document->GetDisplayName());
        m_document->GetFileRef().Reset();
    }
    m_document->SetNewDocument(true);
    m_document->OSUpdateUserFileNameDisplay();
    // Set on every path, so documents begun from the same startup file do not share its ID.
    m_document->SetFileIDString(MakeUniqueName());
    m_document->EnsurePiConstant();
    m_document->SetAbsoluteVersion(GetStringByKey(L"IDSX_ABSOLUTE_FILE_VERSION"));
    if (m_kdxBrain != nullptr)
        m_kdxBrain->StartOpenAutoIDFileTimer();
    m_document->UseEntireWindow();
    SendAppMessage(kMsgRefreshDisplay, nullptr);
}

// Unsaved changes are not asked about here; they have to be settled before the call.
void GApplicationBrain::DoQuit() {
    // Every in-place edit ends first.
    Message(kMsgAppEndInPlaceEdits, nullptr);
    if (m_kdxBrain != nullptr) {
        // No device is left collecting or open behind the program.
        m_kdxBrain->StopSourceActivity(0);
        m_kdxBrain->SetAppPrefs();
        for (uint32_t id : m_kdxBrain->GetKDXSourceIDs(0)) {
            // The cast gives null both for an ID without an object and for an object of another
            // type; such an entry is reported and passed over.
            GKDXSource* source = dynamic_cast<GKDXSource*>(GetObjectByID(id));
            if (Assert(source != nullptr, kSourceFile, "DoQuit", __LINE__,
                       L"A listed source is no device source"))
                source->Disconnect();
        }
    }
    // Missing preferences skip only this block; the main loop is still told to end.
    if (Assert(m_preferences != nullptr, kSourceFile, "DoQuit", __LINE__, L"No preferences")) {
        GIntRect rect;
        bool maximized = false;
        OSGetMainWindowPosition(rect, maximized);
        m_preferences->m_mainWindowPosition = rect;
        m_preferences->m_nMainWindowState = maximized ? 2 : 1;
        // Written after the window's place and state are filled in, or this session's values would
        // not be stored.
        m_preferences->WriteAllPreferences();
    }
    OSQuitMainLoop();
}

void GApplicationBrain::OnFileUserPreferences() {
    if (!Assert(m_preferences != nullptr, kSourceFile, "OnFileUserPreferences", __LINE__, L"No preferences"))
        return;
    // A dialog that is not accepted ends the command before anything is written or announced.
    if (!OSRunPreferencesDialog())
        return;
    m_preferences->WriteAllPreferences();
    // Graphs and new columns take the changed preferences; the graphs redraw on the message below.
    m_preferences->InstallViewPreferences();
    // The live sources take the changed preferences.
    if (m_kdxBrain != nullptr)
        m_kdxBrain->SetAppPrefs();
    OSSetCurrentDirectory(m_preferences->m_defaultFolderRef);
    // Sent last, so that receivers find the views, sources and folder already on the new settings.
    SendAppMessage(kMsgPreferencesChanged, nullptr);
}

// The dialog works on the live preferences object, which is why the caller has nothing to copy
// back.
bool GApplicationBrain::OSRunPreferencesDialog() {
    // Answered through the dialog seam, which shows the platform's dialog.
    return AnswerDialog("OSPrefsDialog", GetPreferences());
}
