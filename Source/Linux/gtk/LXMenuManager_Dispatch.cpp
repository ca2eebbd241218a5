// Menu command dispatch: every fixed menu entry, tool-bar button and accelerator arrives here by its
// command code. The shell's own commands are carried out here; every other code goes to the
// platform-neutral dispatcher, which sends the code's message as the code table says.
#include "Linux/gtk/LXMenuManager.h"

#include "Linux/gtk/LXMainWindow.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMainWindow.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "app/GPreferences.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "dialogs/GAboutDlg.h"
#include "dialogs/devices/GOmbrixBrowser.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"

#include <chrono>

namespace {
constexpr int32_t kMsgAppPrintPages = 136;
constexpr int32_t kMsgAppPrintPagesDirectly = 137;
constexpr int32_t kMsgAppSetTextSize = 32;
constexpr int32_t kMsgAppInsertSymbol = 33;
constexpr int32_t kMsgAppGoToPage = 416;
constexpr int32_t kMsgAppOpenFile = 127;
constexpr int32_t kMsgAppClearAutoCreated = 18;

// Holds the delivery of queued messages off for its lifetime.
class StHoldMessageDelivery {
public:
    StHoldMessageDelivery() : fPrevious(gMessageDeliveryEnabled.exchange(false)) {}
    ~StHoldMessageDelivery() { gMessageDeliveryEnabled = fPrevious; }
    StHoldMessageDelivery(const StHoldMessageDelivery&) = delete;
    StHoldMessageDelivery& operator=(const StHoldMessageDelivery&) = delete;

private:
    bool fPrevious;
};

bool IsTextStyleToggle(const std::wstring& code) {
    return code == L"TxBd" || code == L"TxIt" || code == L"TxUn";
}

} // namespace

void LXMenuManager::SetDispatcher(std::unique_ptr<GMenuDispatcher> dispatcher) {
    if (dispatcher)
        fDispatcher = std::move(dispatcher);
}

int32_t LXMenuManager::SendApp(int32_t messageID, void* data) {
    // Whatever entry sends it (a generated list's among them): nothing changes what running work
    // reads.
    if (GProgressMonitor::IsAnyMonitorShown()) {
        GTRACE(L"Menu message refused while a progress monitor is shown: " + std::to_wstring(messageID));
        return 0;
    }
    return fDispatcher->SendToObject(kTypeAppBrain, messageID, data);
}

void LXMenuManager::ActivateHandler(const std::string& utf8Code) {
    GApplicationBrain* app = GetApplicationBrain();
    if (app == nullptr || GetCurrentPageObject(app) == nullptr)
        return;
    const std::wstring code = UTF8ToWideString(utf8Code);
    if (code == L"Quit" && AskToStopLongWorkAndQuit())
        return;
    // A long operation shown by a progress monitor works on the document: no command may change it.
    if (GProgressMonitor::IsAnyMonitorShown()) {
        GTRACE(L"Menu command refused while a progress monitor is shown: " + code);
        return;
    }
    // What a table waits to tell of the cells typed comes before the command, not in the middle of it.
    for (uint32_t id : GetCurrentPageObject(app)->GetObjectIDsOfType(kTypePageTable))
        if (auto* table = dynamic_cast<GUITable*>(GetObjectByID(id)))
            table->TellKeptValues();
    if (code == L"Quit") {
        QuitApplication();
        return;
    }
    if (code == L"FNew") {
        StHoldMessageDelivery held;
        SendApp(GApplicationBrain::kMsgAppFileNew, nullptr);
        return;
    }
    // A refresh that sets the data browser's, the prediction flag's or full screen's check mark gives
    // no command.
    if (updatingMenus && (code == L"DBrw" || code == L"Pred" || code == L"FulS"))
        return;
    if (IsTextStyleToggle(code)) {
        if (!updatingMenus)
            SendApp(FindMenuCommand(code)->number, nullptr);
        return;
    }
    const SMenuCommand* command = FindMenuCommand(code);
    if (command == nullptr)
        return;
    if (command->action == EMenuAction::kInsert) {
        const uint64_t steps = app->GetStepsRecorded();
        const auto started = std::chrono::steady_clock::now();
        GetCurrentPageObject(app)->OnInsertCommand(command->number, nullptr);
        app->EndCommand(steps, std::chrono::steady_clock::now() - started);
        return;
    }
    const std::wstring special = command->special;
    if (special == L"PageSetup") {
        if (Assert(LXMainWindow::Get() != nullptr, "LXMenuManager", "ActivateHandler", __LINE__))
            LXMainWindow::Get()->RunPageSetup();
    } else if (special == L"Print" || special == L"PrintDataTable" || special == L"PrintGraph") {
        // While AlwaysShowDialog is on the print options come first; Cancel there prints nothing.
        const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
        if (prefs != nullptr && prefs->m_bAlwaysShowDialog) {
            GDocument* document = app->GetDocument();
            if (document == nullptr || !document->OnFilePrintOptions())
                return;
        }
        // The options dialog may have turned the preference off.
        const bool alwaysShowDialog = prefs != nullptr && prefs->m_bAlwaysShowDialog;
        SendApp(special != L"Print" ? command->number
                                    : (alwaysShowDialog ? kMsgAppPrintPages : kMsgAppPrintPagesDirectly),
                nullptr);
    } else if (special == L"AboutApplication") {
        OSAboutDialog();
    } else if (special == L"AboutMaker") {
        OSAboutKestromDialog();
    } else if (special == L"FullScreen") {
        if (app->GetMainWindow() != nullptr)
            app->GetMainWindow()->OSToggleFullScreen();
    } else if (special == L"UseEntireWindow") {
        if (app->GetDocument() != nullptr)
            app->GetDocument()->UseEntireWindow();
    } else if (special == L"AutoArrange") {
        app->RecordComboUndo(GetStringByKey(L"IDSX_AUTOARRANGE"), false, true);
        if (app->GetDocument() != nullptr)
            app->GetDocument()->SetModified(true);
        GetCurrentPageObject(app)->RequestAutoArrange();
    } else if (special == L"ForceGraphSize") {
        GetCurrentPageObject(app)->OnForceGraphSize();
    } else if (special == L"ToggleLogFile") {
        app->ToggleLogFile();
    } else if (special == L"TestAssertion") {
        Assert(false, "LXMenuManager", "ActivateHandler", __LINE__);
    } else if (special == L"ClearAutoCreated") {
        MessageBox(GetStringByKey(L"IDSX_CLEARING_AUTOCREATED_FLAG"));
        SendApp(kMsgAppClearAutoCreated, nullptr);
    } else if (GOmbrixBrowser::ModeOfCode(code) >= 0) {
        GOmbrixBrowser::DoCommand(code);
    } else {
        if (!fDispatcher->Dispatch(code) && command->action == EMenuAction::kSpecial)
            GTRACE(L"Not offered yet: " + code);
    }
}

void LXMenuManager::OnTextSizeToggled(int32_t size) {
    if (updatingMenus)
        return;
    SendApp(kMsgAppSetTextSize, &size);
}

void LXMenuManager::OnSymbolChosen(const std::wstring& symbol) {
    std::wstring text = symbol;
    SendApp(kMsgAppInsertSymbol, &text);
}

void LXMenuManager::OnPageChosen(uint32_t index) {
    SendApp(kMsgAppGoToPage, &index);
}

void LXMenuManager::OnRecentFileChosen(const std::wstring& path) {
    if (GProgressMonitor::IsAnyMonitorShown())
        return;
    GFileRef file(path, 0);
    SendApp(kMsgAppOpenFile, &file);
}
