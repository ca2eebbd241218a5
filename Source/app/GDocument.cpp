// The document object: construction, the data layer's host, settings, messages.
#include "app/GDocument.h"

#include "app/GApplicationBrain.h"
#include "app/GDocumentDataHost.h"
#include "app/GDocumentPageHost.h"
#include "core/GAppContext.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"
#include "core/OSServices.h"
#include "data/GMathEngine.h"
#include "page/GPage.h"

#include <algorithm>

namespace {

// The file kind of documents in the file chooser.
constexpr int32_t kDocumentFileKind = 0;
constexpr int32_t kFewestPoints = 3;
constexpr int32_t kMostPoints = 97;
constexpr int32_t kDefaultPoints = 7;

} // namespace

// Null when no document is registered under this ID, so callers have to check.
GDocument* GetCurrentDocument() {
    return dynamic_cast<GDocument*>(GetObjectByID(kTypeDocument));
}

GDocument::GDocument(bool withFirstPage) : GStdObject(kTypeDocument, nullptr) {
    m_displayName = GetStringByKey(L"IDSX_BLANK");
    m_fileIDString = MakeUniqueName();
    m_creationDateTime = OSGetDateTimeStamp();
    m_absoluteVersion = GetStringByKey(L"IDSX_ABSOLUTE_FILE_VERSION");
    EnsurePiConstant();
    ResetFileSettings();
    m_buildDateTime = GetBuildDateTimeString();
    // Without a first page the platform side is not initialised here either.
    if (withFirstPage) {
        AddFirstPage();
        OSInitialize();
    }

    // The hosts are installed once the settings and any first page are in place, so that neither
    // layer is handed a document whose settings are still unset.
    GDocumentDataHost::InstallForDocument();
    GDocumentPageHost::InstallForDocument();

    // Called on the base by name: this class's own Message would first try the command handler and
    // could pass an unanswered message on to the pages.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GDocument::~GDocument() {
    // The data layer outliving the document sees no document again: a new document's settings, an
    // ordinary save of a current file.
    GDocumentDataHost::RemoveForDocument();
    // Both hosts go in the destructor's body, while the document's members still exist.
    GDocumentPageHost::RemoveForDocument();
}

void GDocument::SetModified(bool modified) {
    // Only a real change goes further, so saving a document that was not modified leaves the undo
    // states as they are.
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    OSUpdateUserFileNameDisplay();
    // After a save or a clear, undoing to any earlier state leaves the document modified.
    if (!modified)
        if (GApplicationBrain* application = GetApplicationBrain())
            application->MarkUndoStatesModified();
}

SFileSettings GDocument::GetFileSettings() const {
    SFileSettings settings;
    settings.m_useRadians = GetUseRadians() ? 1 : 0;
    settings.m_derivativePoints = m_numDerivativePoints;
    settings.m_smoothingPoints = m_numSmoothingPoints;
    settings.m_showZero = m_bShowZeroOnToolbar;
    settings.m_sensorConflict = m_bSensorConflictEnabled;
    settings.m_showGraphMatch = m_bShowGraphMatchOnToolbar;
    settings.m_graphMatchUseConstant = m_bGraphMatchUseConstant;
    settings.m_graphMatchUseLinear = m_bGraphMatchUseLinear;
    settings.m_graphMatchUseQuadratic = m_bGraphMatchUseQuadratic;
    settings.m_graphMatchSections = m_graphMatchNumSections;
    return settings;
}

void GDocument::OnFileSettings() {
    // Two copies are kept: the dialog changes one, and the other serves for the comparison and is
    // sent to the receivers at the end.
    SFileSettings previous = GetFileSettings();
    SFileSettings edited = previous;
    if (!OSFileSettingsDialog(edited))
        return;
    // Only a difference marks the document as modified. The setters and both messages below run
    // even when the dialog was accepted without a change.
    if (edited != previous)
        SetModified(true);
    SetUseRadians(edited.m_useRadians != 0);
    SetNumDerivativePoints(edited.m_derivativePoints);
    SetNumSmoothingPoints(edited.m_smoothingPoints);
    // The false says that a person made this choice, which clears the mark of an automatic
    // showing.
    SetShowZeroOnToolbar(edited.m_showZero != 0, false);
    m_bSensorConflictEnabled = edited.m_sensorConflict != 0;
    m_bShowGraphMatchOnToolbar = edited.m_showGraphMatch != 0;
    m_graphMatchNumSections = edited.m_graphMatchSections;
    m_bGraphMatchUseConstant = edited.m_graphMatchUseConstant != 0;
    m_bGraphMatchUseLinear = edited.m_graphMatchUseLinear != 0;
    m_bGraphMatchUseQuadratic = edited.m_graphMatchUseQuadratic != 0;
    SendAppMessage(kMsgRefreshDisplay, nullptr);
    // The old settings go out as the address of a local, so a receiver must not keep the pointer.
    // The new values are already in the document for it to compare.
    SendAppMessage(kMsgDocFileSettingsChanged, &previous);
}

void GDocument::SetNumDerivativePoints(int32_t points) {
    // Out of range values are moved to the nearest limit, not refused: 1 becomes 3 and 200 becomes
    // 97, while 8 stays 8.
    m_numDerivativePoints = std::clamp(points, kFewestPoints, kMostPoints);
}

void GDocument::SetNumSmoothingPoints(int32_t points) {
    m_numSmoothingPoints = std::clamp(points, kFewestPoints, kMostPoints);
}

void GDocument::SetShowZeroOnToolbar(bool show, bool automatic) {
    // A choice by a person always clears the mark. An automatic showing sets it only when the
    // button was hidden until then, so a button the person had already shown is not taken for an
    // automatic one; an automatic hiding leaves the mark alone. The test needs the old state and
    // therefore comes before the assignment at the end.
    if (!automatic)
        m_bZeroShownAutomatically = false;
    else if (!m_bShowZeroOnToolbar && show)
        m_bZeroShownAutomatically = true;
    m_bShowZeroOnToolbar = show;
}

// Unlike OnFileSettings this neither marks the document as modified nor tells anyone, so the
// constructor can use it before the hosts are installed.
void GDocument::ResetFileSettings() {
    SetUseRadians(true);
    m_numDerivativePoints = kDefaultPoints;
    m_numSmoothingPoints = kDefaultPoints;
    m_bShowZeroOnToolbar = false;
    m_bSensorConflictEnabled = true;
    m_bShowGraphMatchOnToolbar = false;
    m_bGraphMatchUseConstant = true;
    m_bGraphMatchUseLinear = true;
    m_bGraphMatchUseQuadratic = true;
    m_graphMatchNumSections = 0;
}

// Each output is optional; a null pointer skips just that value.
void GDocument::GetCellToReselect(uint32_t* tableID, int32_t* row, uint32_t* columnID) const {
    if (tableID)
        *tableID = m_reselectTableID;
    if (row)
        *row = m_reselectRow;
    if (columnID)
        *columnID = m_reselectColumnID;
}

// The IDs are stored without being looked up, so the table or column may be gone when they are
// read back.
void GDocument::SetCellToReselect(uint32_t tableID, int32_t row, uint32_t columnID) {
    m_reselectTableID = tableID;
    m_reselectRow = row;
    m_reselectColumnID = columnID;
}

void GDocument::AddCustomCurveFit(const std::wstring& equation, const std::wstring& description) {
    // Equation and description belong together by position, so both lists must grow and be cleared
    // together. An equation already in the list is added again.
    m_customFitEquations.push_back(equation);
    m_customFitDescriptions.push_back(description);
}

void GDocument::ClearCustomCurveFits() {
    m_customFitEquations.clear();
    m_customFitDescriptions.clear();
}

// A message goes through up to four stages: this switch, the command handler, the base class and
// the pages. A case that returns ends the way; one that breaks lets the message go on.
int32_t GDocument::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgDocWriteToStream:
        if (data == nullptr)
            return -1;
        // The pointer comes through void*, so the sender must pass it as a std::wostream*,
        // converting a pointer to a derived stream first.
        WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    case kMsgDocFileSettings:
        OnFileSettings();
        return 0;
    case kMsgDocOpen: {
        std::wstring displayName;
        return OpenFile(static_cast<const GFileRef*>(data), false, displayName, true) ? 0 : -1;
    }
    case kMsgDocSave:
        // A document without a file of its own (new, or made from a text file opened as data) is
        // saved where the person chooses.
        if (m_displayName.empty() || m_bStationery || m_fileRef.GetPathName().empty())
            SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", true);
        else
            DoSaveCurrentFile(kSavePurposeNormal, false, nullptr, L"", true, true);
        return 0;
    case kMsgDocSaveAs:
        SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", true);
        return 0;
    case kMsgDocImportDocumentData:
        // Answered, so that the chain offers it to no one else.
        OnFileImportDatrionPro(kDocumentFileKind, nullptr, 0, true, false);
        return 1;
    case kMsgDocPreviousPage:
        SetCurrentPageIndex(m_currentPageIndex - 1, true);
        return 0;
    case kMsgDocNextPage:
        SetCurrentPageIndex(m_currentPageIndex + 1, true);
        return 0;
    case kMsgDocGoToPage:
        if (data == nullptr)
            return -1;
        SetCurrentPageIndex(*static_cast<uint32_t*>(data), true);
        return 0;
    case kMsgPageAskPageNumber:
        // The one 32-bit value carries the question in and the page number out. The answer 1 says
        // that it was filled in.
        if (data == nullptr)
            return 0;
        *static_cast<uint32_t*>(data) = GetPageNumber(*static_cast<uint32_t*>(data));
        return 1;
    case kMsgPageAskRecordedScreenRect:
        if (data == nullptr)
            return 0;
        *static_cast<GIntRect*>(data) = m_screenResolutionFromFile;
        return 1;
    case kMsgDocConstantsChanged:
        SetModified(true);
        // No return here: the document only notes the change, and the message still goes on to the
        // later stages.
        break;
    default:
        break;
    }
    // The handler's bool tells whether it took the message, so an answer of 0 from a command it
    // handled is returned and does not reach the pages.
    int32_t answer = 0;
    if (HandleCommandMessage(messageID, data, answer))
        return answer;
    // From here on 0 means unanswered, so a message the base handled with an answer of 0 is
    // offered to the pages too.
    answer = GStdObject::Message(messageID, data);
    // What neither handles goes to the pages in order.
    if (answer == 0 && GetCurrentPage() != nullptr)
        answer = MessageToAllChildren(messageID, data, false);
    return answer;
}

void GDocument::DebugTrace() {
    GStdObject::DebugTrace();
    // Message returns right after this method, so the children get the trace from this call alone
    // and not a second time from the last stage there.
    MessageToAllChildren(kMsgDebugTrace, nullptr, true);
}
