// The document's menu commands that go beyond its pages and files: the file-state questions, the
// display name, stationery, the constants editor, the print commands and the check before quitting.
#include "app/GDocument.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "app/SPrintOptions.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GAppContext.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "page/GPage.h"
#include "page/draw/GDrawing.h"
#include "page/table/GUITable.h"

namespace {

// Turns numbered messages into the document's menu commands and carries out the ones that concern
// file state, constants, printing and closing. HandleCommandMessage is the entry point: it calls
// the method for a message and reports separately whether the message was handled and what the
// answer is. Commands that edit settings work on a copy, so that a cancelled dialog leaves the
// document and preferences as they were. Commands that change shared state update it first and
// then notify the application, so receivers see the new state.
constexpr char kSourceFile[] = "GDocument";

enum : int32_t {
    kMsgAppUpdateToolbar = 187,
    kMsgAppStartGraphMatch = 365,
    kMsgKDXFirmwareUpdating = 274,
};

// Null while no preferences exist, so callers must test the result.
GPreferences* Preferences() {
    return AppPrefsExist() ? GApplicationBrain::GetAppPrefs() : nullptr;
}

} // namespace

// The return value says whether the message belongs here; answer carries the result and is 0
// unless a case sets it. Its -1 has two meanings: "yes" for the modified question and "failed" for
// the file questions and the template. The message ID alone fixes the type behind data, and the
// casts cannot check it.
bool GDocument::HandleCommandMessage(int32_t messageID, void* data, int32_t& answer) {
    answer = 0;
    switch (messageID) {
    case kMsgDocIsModified:
        answer = m_bModified ? -1 : 0;
        return true;
    case kMsgDocSetModified:
        SetModified(true);
        return true;
    case kMsgDocClearModified:
        SetModified(false);
        return true;
    case kMsgDocSaveStationery:
        SaveAsStationery();
        return true;
    case kMsgDocOpenTemplate: {
        std::wstring displayName;
        // A failed open answers -1 and skips the recovery message below, so recovery is started
        // only after the startup document has opened.
        if (!OpenFile(static_cast<const GFileRef*>(data), true, displayName, true)) {
            answer = -1;
            return true;
        }
        PostAsyncMessageNoData(kTypeAppBrain, GApplicationBrain::kMsgAppAutoSaveRecovery, kSourceFile,
                               "Message", __LINE__);
        return true;
    }
    case kMsgDocPrint:
    case kMsgDocPrintWithoutDialog:
        // Both print messages share this call, and the comparison supplies the dialog flag:
        // kMsgDocPrint gives true, kMsgDocPrintWithoutDialog gives false.
        OnFilePrint(messageID == kMsgDocPrint);
        return true;
    case kMsgDocPrintOptions:
        OnFilePrintOptions();
        return true;
    case kMsgDocPrintGraph:
        OnFilePrintGraph();
        return true;
    case kMsgDocPrintTableData:
        OnFilePrintTableData();
        return true;
    case kMsgDocPrunePhotogateConstants:
        PrunePhotogateConstants();
        return true;
    case kMsgDocSetDisplayName:
        SetDisplayNameOrReset(static_cast<const std::wstring*>(data));
        return true;
    case kMsgDocGetFilePath:
        // This case and the next two report a missing output pointer through the answer and do not
        // assert; nothing is written then.
        if (data == nullptr)
            answer = -1;
        else
            *static_cast<std::wstring*>(data) = m_fileRef.GetPathName();
        return true;
    case kMsgDocGetFileName:
        if (data == nullptr)
            answer = -1;
        else
            *static_cast<std::wstring*>(data) = GetDocumentFileName(this);
        return true;
    case kMsgDocGetFileRef:
        if (data == nullptr)
            answer = -1;
        else
            *static_cast<GFileRef*>(data) = m_fileRef;
        return true;
    case kMsgDocToggleGraphMatchButton:
        // The flag flips before the toolbar message so that the toolbar is updated from the new
        // state. Switching on sends the toolbar message and then starts graph match; switching off
        // sends only the first.
        m_bShowGraphMatchOnToolbar = !m_bShowGraphMatchOnToolbar;
        SendAppMessage(kMsgAppUpdateToolbar, nullptr);
        if (m_bShowGraphMatchOnToolbar)
            SendAppMessage(kMsgAppStartGraphMatch, nullptr);
        return true;
    case kMsgDocGetCurrentPage:
        // Here a missing pointer is asserted and the answer stays 0. The page written can be null
        // when there is no current page, so the caller must test it.
        if (Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"No place for the page"))
            *static_cast<GPage**>(data) = GetCurrentPage();
        return true;
    case kMsgDocNewPage:
        AddNewPage();
        return true;
    case kMsgDocDeletePage:
        DoDeleteCurrentPage();
        return true;
    case kMsgDocShowZeroAutomatically:
        SetShowZeroOnToolbar(true, true);
        return true;
    case kMsgDocEditMathConstants:
        EditMathConstants();
        return true;
    case kMsgDataSetDeleted:
        // Only checks the data. Returning true still claims the message, so the caller does not
        // treat it as unknown.
        Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"No data");
        return true;
    default:
        return false;
    }
}

// An empty display name marks a document that has no file yet, so a name is asked for first. That
// case goes through both save calls, while a named document goes straight to the second.
void GDocument::SaveAsStationery() {
    if (m_displayName.empty()) {
        MessageBox(L"Saving current file with Stationery set.  You must specify a file name to save to.");
        SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", true);
    }
    // The same test again catches a save dialog that was cancelled or failed: the name is still
    // empty, and there is no file to mark as stationery.
    if (m_displayName.empty())
        return;
    MessageBox(
        L"Saving current file with Stationery set.  The file will no longer be writable from inside this "
        L"application.");
    DoSaveCurrentFile(kSavePurposeNormal, true, nullptr, L"", true, true);
}

// A real name changes only what is displayed and leaves the file reference alone. Null or an empty
// string also resets the reference, so the document no longer points to its former file.
void GDocument::SetDisplayNameOrReset(const std::wstring* name) {
    if (name != nullptr && !name->empty()) {
        m_displayName = *name;
        OSDocumentNameChanged(this, m_displayName);
        return;
    }
    m_displayName = GetStringByKey(L"IDSX_BLANK");
    OSDocumentNameChanged(this, m_displayName);
    m_fileRef.Reset();
    m_fileRef.SetPath(GetStringByKey(L"IDSX_BLANK"), 0);
}

void GDocument::EditMathConstants() {
    // The dialog edits a copy, so cancelling needs no restoring.
    SMathConstantList edited = m_mathConstants;
    if (!OSEditMathConstantsDialog(edited))
        return;
    // The undo step must be recorded while m_mathConstants still holds the old list; after the
    // assignment it would capture the new one.
    if (GApplicationBrain* app = GetApplicationBrain())
        app->RecordComboUndo(GetStringByKey(L"IDSX_MATH_CONSTANTS_CHANGED"), true, false);
    // The message carries a pointer to this local list. Receivers can compare it with the
    // document's new list while they handle the message, but must copy what they want to keep.
    SMathConstantList previous = m_mathConstants;
    m_mathConstants = edited;
    SendAppMessage(kMsgDocConstantsChanged, &previous);
}

// Changes the first constant of that name and stops; an unknown name is ignored and never added.
// Steps of 0, -0.5 and 1e-120 all become 1, while 0.25 is kept. NaN also becomes 1, because any
// comparison with it is false. The value itself is stored unchecked.
void GDocument::SetMathConstantValue(const std::wstring& name, double value, double increment,
                                     const std::wstring& units) {
    for (SMathConstant& constant : m_mathConstants)
        if (constant.name == name) {
            constant.value = value;
            // A step too small to move the value (zero, negative, halved too far, unreadable) is 1.
            constant.increment = increment >= 1.1e-99 ? increment : 1.0;
            constant.units = units;
            return;
        }
}

// Checks run from the strictest to the mildest: a firmware update refuses outright, a running
// collection asks, and only then does the save question come up. Someone who decides to keep
// collecting is therefore not asked about saving.
bool GDocument::OkToClose() {
    bool updating = false;
    // The flag starts as false, so if nothing answers the message, closing goes on.
    SendMessageToID(kTypeKDXBrain, kMsgKDXFirmwareUpdating, &updating);
    if (updating)
        return false;
    auto* brain = dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
    if (brain != nullptr && brain->IsCollecting() && !YesNo(GetStringByKey(L"IDSX_QUIT_WHILE_COLLECTING")))
        return false;
    // A failed save stops the quit with the document untouched, as it stops Open and New.
    return AskSaveChanges();
}

// ---- Printing.

void GDocument::OnFilePrint(bool withDialog) {
    // Large text is switched off for the printout and put back afterwards. Any early return added
    // between the two steps must restore it too, or the user's setting stays off.
    GPreferences* prefs = Preferences();
    const bool largeText = prefs != nullptr && prefs->GetLargeText();
    if (prefs != nullptr)
        prefs->SetLargeText(false);
    OSOnFilePrint(this, withDialog);
    if (prefs != nullptr)
        prefs->SetLargeText(largeText);
}

void GDocument::OnFilePrintGraph() {
    GPage* page = GetCurrentPage();
    // Assert hands back its condition, so a missing page is reported and the command ends without
    // printing.
    if (!Assert(page != nullptr, kSourceFile, "OnFilePrintGraph", __LINE__, L"No current page"))
        return;
    OS_XPrintGraphs(page->GetSelectedGraphIDs(true));
}

// Prints the selected tables, or every table of the page when none is selected. With a graph and a
// table selected only that table prints; with just a graph selected, all tables do.
void GDocument::OnFilePrintTableData() {
    GPage* page = GetCurrentPage();
    if (!Assert(page != nullptr, kSourceFile, "OnFilePrintTableData", __LINE__, L"No current page"))
        return;
    InitPrinterConversion();
    const GRect printable = GetPrintablePageRect();
    if (printable.bottom - printable.top < 1e-99 || printable.right - printable.left < 1e-99)
        MessageBox(GetStringByKey(L"IDSX_NO_PRINTER"));
    std::vector<uint32_t> tables;
    for (uint32_t id : page->GetSelectedObjectIDs())
        if (const GStdObject* object = page->FindChildByID(id);
            object != nullptr && object->GetType() == kTypePageTable)
            tables.push_back(id);
    if (tables.empty())
        tables = page->GetObjectIDsOfType(kTypePageTable);
    // Each ID is looked up again in the document. One that is no longer a table is reported and
    // skipped, and the remaining tables still print.
    for (uint32_t id : tables) {
        auto* table = dynamic_cast<GUITable*>(FindDescendantByID(this, id));
        if (Assert(table != nullptr, kSourceFile, "OnFilePrintTableData", __LINE__, L"Not a data table"))
            table->PrintTableData();
    }
}

// Copies the preferences into a plain struct, lets the dialog edit it and copies it back only on
// confirmation. A new option needs a line in both copy blocks, or it is either shown wrongly or
// lost. False means no preferences or a cancelled dialog.
bool GDocument::OnFilePrintOptions() {
    GPreferences* prefs = Preferences();
    if (prefs == nullptr)
        return false;
    SPrintOptions options;
    options.alwaysShowDialog = prefs->m_bAlwaysShowDialog;
    options.showFooter = prefs->m_bShowFooter;
    options.footerName = prefs->m_footerName;
    options.footerComment = prefs->m_footerComment;
    options.showFooterDate = prefs->m_bShowFooterDate;
    options.showFooterPageTitle = prefs->m_bShowFooterPageTitle;
    options.showFooterPageNumber = prefs->m_bShowFooterPageNumber;
    options.showFooterFileName = prefs->m_bShowFooterFileName;
    options.printGridLinesBlack = prefs->m_bPrintGridLinesBlack;
    options.printRainbow = prefs->m_bPrintRainbow;
    if (!OSEditPrintOptions(options))
        return false;
    prefs->m_bAlwaysShowDialog = options.alwaysShowDialog;
    prefs->m_bShowFooter = options.showFooter;
    prefs->m_footerName = options.footerName;
    prefs->m_footerComment = options.footerComment;
    prefs->m_bShowFooterDate = options.showFooterDate;
    prefs->m_bShowFooterPageTitle = options.showFooterPageTitle;
    prefs->m_bShowFooterPageNumber = options.showFooterPageNumber;
    prefs->m_bShowFooterFileName = options.showFooterFileName;
    prefs->m_bPrintGridLinesBlack = options.printGridLinesBlack;
    prefs->m_bPrintRainbow = options.printRainbow;
    // Written once after all fields are set, so the stored preferences never hold half of an edit.
    // The page host reads the grid-line and rainbow fields directly, so the next printout uses
    // them without a message.
    prefs->WriteAllPreferences();
    return true;
}
