// Runs stored on devices: the version check, the question and the retrieval, placing them in a
// document the user opens or opening the device's own document, and the remote setup.
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SRemoteDataDetectedRecord.h"
#include "collect/brain/SRemoteRetrieveRecord.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXSource.h"

#include "core/GFileRef.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_RemoteData.cpp";
constexpr double kRemoteVersion = 1.1; // the lowest and the highest version accepted
constexpr int32_t kAnswerRetrieve = 0;
constexpr int32_t kAnswerDoNotRetrieve = 1;
constexpr int32_t kAnswerCancelled = 2;
constexpr int32_t kPlaceInOpenDocument = 0;
constexpr int32_t kPlaceInOpenedDocument = 1;
constexpr int32_t kOpenDeviceDocument = 2;

// The kind names of the sources that qualify, each once, joined with ", ".
template <class Qualifies>
std::wstring KindNames(const std::vector<GKDXSource*>& sources, Qualifies&& qualifies) {
    std::vector<std::wstring> names;
    for (const GKDXSource* source : sources) {
        if (!qualifies(*source))
            continue;
        const std::wstring name = GetStdTypeName(source->GetType());
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    std::wstring joined;
    for (const std::wstring& name : names)
        joined += (joined.empty() ? L"" : L", ") + name;
    return joined;
}

std::wstring FillIn(const wchar_t* key, const wchar_t* subKey, const std::wstring& value) {
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(subKey), value);
}

// The retrieval of a source's runs does not clear its device: the brain protects or clears them.
bool RetrievalKeepsData(const GKDXSource& source) {
    return !source.KeepsRemoteDataAfterRetrieval();
}

bool NeedsPromptHandling(const GKDXSource& source) {
    return source.OmitFromRemoteDataNotice();
}

bool MayBeRetrievedAgain(const GKDXSource& source) {
    return source.ClearsRemoteDataAfterRetrieval();
}

} // namespace

// Stored data is of format version 1.1 only; any other version is traced with the reason.
bool GKDXBrain::IsRemoteVersionValid(double version) {
    if (!std::isfinite(version)) {
        GTRACE(L"Version Is NAN!");
        return false;
    }
    if (version == kRemoteVersion)
        return true;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", version);
    const std::string narrow(text);
    GTRACE(std::wstring(narrow.begin(), narrow.end()) +
           (version < kRemoteVersion ? L" Is too small" : L" Is too large"));
    return false;
}

// Asks about the stored runs of the source (0: of every live source holding runs not asked about
// yet), has them retrieved and posts their placing. disableSensors (may be null) receives whether
// the user asked to disable the sensors. False when the data stays on the device (kept, or the
// question cancelled) unless a document is to be opened for it, and when the sensors' removal is not
// allowed (the data is kept on the device).
bool GKDXBrain::CheckAndRetrieveRemoteData(uint32_t sourceID, bool* disableSensors) {
    if (disableSensors != nullptr)
        *disableSensors = false;
    // The sources by ID: a source may go while a dialog is up, so each step looks them up again.
    std::vector<uint32_t> ids;
    if (sourceID != 0) {
        if (GetSourceByID(sourceID) != nullptr)
            ids.push_back(sourceID);
    } else {
        for (uint32_t id : GetLiveSourceIDs(0)) {
            GKDXSource* source = GetSourceByID(id);
            if (source == nullptr || !source->HasRemoteData() || source->IsRemoteDataNoticed())
                continue;
            source->SetRemoteDataNoticed(true);
            ids.push_back(id);
        }
    }
    m_temporaryRemoteData.clear();
    if (ids.empty())
        return true;
    const auto sources = [this, &ids] {
        std::vector<GKDXSource*> found;
        for (uint32_t id : ids)
            if (GKDXSource* source = GetSourceByID(id))
                found.push_back(source);
        return found;
    };

    int32_t answer = kAnswerRetrieve;
    if (sourceID == 0) {
        const std::wstring noDelay =
            KindNames(sources(), [](const GKDXSource& source) { return !NeedsPromptHandling(source); });
        const std::wstring prompt = KindNames(sources(), NeedsPromptHandling);
        // A part of the question for each group of devices there is: data that can wait, and data
        // to retrieve now.
        SRemoteDataDetectedRecord detected;
        if (!noDelay.empty())
            detected.m_message =
                FillIn(L"IDSX_REMOTE_DATA_DETECTED_NODELAY", L"IDSX_REMOTE_DATA_DETECTED_SUB", noDelay);
        if (!prompt.empty())
            detected.m_message +=
                FillIn(L"IDSX_REMOTE_DATA_DETECTED_EXP", L"IDSX_REMOTE_DATA_DETECTED_SUB", prompt);
        detected.m_bCancelShown = !noDelay.empty();
        detected.m_answer = kAnswerCancelled;
        OSRemoteDataDetectedDialog(detected);
        answer = detected.m_answer;
        if (answer != kAnswerRetrieve && answer != kAnswerDoNotRetrieve && answer != kAnswerCancelled) {
            GTRACE(L"Unknown answer of the remote-data dialog: " + LongToString(answer));
            answer = kAnswerCancelled;
        }
    }
    if (disableSensors != nullptr)
        *disableSensors = answer == kAnswerRetrieve;

    m_bKeepRemoteData = false;
    StStopKDXActivity stopActivity;
    bool retrieved = false;
    int32_t placing = kPlaceInOpenDocument;
    if (answer == kAnswerCancelled)
        m_bKeepRemoteData = true;
    if (answer == kAnswerRetrieve) {
        SRemoteRetrieveRecord retrieve;
        const std::wstring again = KindNames(sources(), [](const GKDXSource& source) {
            return !NeedsPromptHandling(source) || MayBeRetrievedAgain(source);
        });
        const std::wstring forget = KindNames(
            sources(), [](const GKDXSource& source) { return source.AutoIDAfterRemoteRetrieval(); });
        if (!again.empty())
            retrieve.m_makeAvailableText =
                FillIn(L"IDSX_RETREIVE_REMOTE_DATA_MAKE_AVAILABLE", L"IDSX_RETREIVE_REMOTE_DATA_SUB", again);
        if (!forget.empty())
            retrieve.m_disableSensorsText = FillIn(L"IDSX_RETREIVE_REMOTE_DATA_DISABLE_SENSORS",
                                                   L"IDSX_RETREIVE_REMOTE_DATA_SUB", forget);
        for (const GKDXSource* source : sources())
            retrieve.m_bOfferOpenAndDiscard = retrieve.m_bOfferOpenAndDiscard || source->HasRemoteDataFiles();
        if (!OSRemoteRetrieveDialog(retrieve)) {
            m_bKeepRemoteData = true;
        } else {
            m_bHotPlugHandling = false;
            std::wstring messages;
            for (GKDXSource* source : sources()) {
                std::wstring message;
                source->DoRetrieveRemoteData(&m_temporaryRemoteData, &message);
                messages += message;
            }
            if (messages != GetStringByKey(L"IDSX_CANCEL")) {
                if (!messages.empty())
                    MessageBox(messages);
                else if (m_temporaryRemoteData.empty())
                    MessageBox(GetStringByKey(L"IDSX_NO_ACTIVE_DATA"));
            }
            retrieved = !m_temporaryRemoteData.empty();
            placing = retrieve.m_destination;
            if (placing != kPlaceInOpenDocument && placing != kPlaceInOpenedDocument &&
                placing != kOpenDeviceDocument) {
                GTRACE(L"Unknown placing of retrieved data: " + LongToString(placing));
                placing = kPlaceInOpenDocument;
            }
            if (retrieve.m_bMakeAvailable) {
                m_bKeepRemoteData = true;
            } else {
                for (GKDXSource* source : sources())
                    if (MayBeRetrievedAgain(*source))
                        source->ClearRemoteData();
            }
            if (disableSensors != nullptr)
                *disableSensors = retrieve.m_bDisableSensors;
        }
    }

    // Devices whose retrieval leaves their memory as it was: kept data is protected until the
    // device is unplugged, other data is cleared.
    for (GKDXSource* source : sources()) {
        if (!RetrievalKeepsData(*source))
            continue;
        if (m_bKeepRemoteData) {
            source->ProtectRemoteData();
            SWaitForDisconnect wait;
            wait.m_sourceID = source->GetID();
            wait.m_text = GetStringByKey(L"IDSX_DEVICE_IS_STILL_ONLINE_PROTECT_REMOTE_DATA");
            AnswerDialog("LXWaitForDisconnectDlg", std::any(&wait));
        } else {
            source->ClearRemoteData();
        }
    }

    const bool answerOK = !m_bKeepRemoteData || placing != kPlaceInOpenDocument;
    m_bKeepRemoteData = false;

    if (retrieved) {
        const auto withFile = std::find_if(
            m_temporaryRemoteData.begin(), m_temporaryRemoteData.end(),
            [](const STemporaryRemoteData& entry) { return !entry.m_documentFile.GetPathName().empty(); });
        if (placing == kOpenDeviceDocument && withFile == m_temporaryRemoteData.end()) {
            // Nothing the device handed over can be opened: the runs go into the open document.
            GTRACE(L"No document file among the retrieved data; placing it in the open document");
            placing = kPlaceInOpenDocument;
        }
        if (placing == kPlaceInOpenDocument) {
            PostAsyncMessageNoData(GetID(), kMsgKDXUseTemporaryRemoteData, kSourceFile,
                                   "CheckAndRetrieveRemoteData", __LINE__);
        } else if (placing == kPlaceInOpenedDocument) {
            PostAsyncMessageNoData(GetID(), kMsgKDXUseRemoteDataInOpenedDocument, kSourceFile,
                                   "CheckAndRetrieveRemoteData", __LINE__);
        } else {
            SAsyncMessage message;
            message.targetID = GetID();
            message.messageID = kMsgKDXOpenRemoteDocument;
            message.data = new GFileRef(withFile->m_documentFile);
            message.ownsData = true;
            PostAsyncMessage(message, kSourceFile, "CheckAndRetrieveRemoteData", __LINE__);
        }
    }
    PostAsyncMessageNoData(GetID(), kMsgKDXInitialConnectionDone, kSourceFile, "CheckAndRetrieveRemoteData",
                           __LINE__);
    return answerOK;
}

// 287: the user opens a document first, then the runs go into it.
void GKDXBrain::UseTemporaryRemoteDataInOpenedDocument() {
    GCollectHost& host = GetCollectHost();
    if (!host.HasDocument())
        return;
    m_bCheckRemoteDataAtSetup = false;
    m_bAutoSetupAfterConnect = false;
    host.OpenDocumentChosenByUser();
    m_bAutoSetupAfterConnect = true;
    UseTemporaryRemoteData();
}

// 288: the device's document file is opened as a new, unnamed document and deleted; the runs are
// discarded. Only a file in the program's temporary folder is opened.
void GKDXBrain::OpenRemoteDocAndDiscardTemporaryRemoteData(const GFileRef* file) {
    if (!Assert(file != nullptr, kSourceFile, "OpenRemoteDocAndDiscardTemporaryRemoteData", __LINE__,
                L"No document file"))
        return;
    GCollectHost& host = GetCollectHost();
    if (!host.HasDocument())
        return;
    const std::wstring path = file->GetPathName();
    if (!IsFileInTemporaryFolder(path)) {
        GTRACE(L"A device's document outside the temporary folder is not opened: " + path);
        return;
    }
    m_bCheckRemoteDataAtSetup = false;
    m_bAutoSetupAfterConnect = false;
    const bool opened = host.OpenDocumentFile(path);
    m_bAutoSetupAfterConnect = true;
    if (!opened) {
        // The open document stays as it was, and so does the device's file.
        GTRACE(L"The device's document was not opened: " + path);
        return;
    }
    host.ForgetDocumentFile();
    host.SetDocumentModified();
    m_temporaryRemoteData.clear();
    if (!file->OSDeleteFile())
        GTRACE(L"The device's document could not be deleted: " + path);
}

// 284: the source's device is set up for remote collection, then unplugged and disconnected.
void GKDXBrain::UserRemoteSetup(uint32_t sourceID) {
    StStopKDXActivity stopActivity;
    GKDXSource* source = GetSourceByID(sourceID, true);
    if (source == nullptr || !source->IsRemoteSetupOK() || !source->RunRemoteSetupDialog())
        return;
    // The dialog may have outlived the source.
    source = GetSourceByID(sourceID);
    if (source == nullptr)
        return;
    if (!source->DoRemoteSetup()) {
        MessageBox(GetStringByKey(L"IDSX_REMOTE_SETUP_ERROR"));
        return;
    }
    const bool askedToUnplug = source->AskToDisconnectAfterRemoteSetup();
    if (askedToUnplug) {
        SWaitForDisconnect wait;
        wait.m_sourceID = sourceID;
        wait.m_text = GetStringByKey(L"IDSX_DEVICE_IS_STILL_ONLINE_REMOTE_SETUP");
        // While the window waits, the meter that stops answering is the unplug it waits for.
        fAwaitedUnplugSourceID = sourceID;
        const bool unplugged = AnswerDialog("LXWaitForDisconnectDlg", std::any(&wait));
        fAwaitedUnplugSourceID = 0;
        if (!unplugged) {
            // Kept online, a source that stopped answering during the wait is lost after all.
            if (GKDXSource* still = GetSourceByID(sourceID); still != nullptr && still->IsTroubleReported())
                LoseSource(sourceID, true);
            else if (still != nullptr)
                still->CancelRemoteSetup();
            return;
        }
    }
    SendMessageToID(kApplicationObjectID, kMsgKDXUtilityWindowsUpdate, nullptr);
    SendMessageToID(kMainWindowObjectID, kMsgRefreshDisplay, nullptr);
    if (askedToUnplug)
        fUnpluggedOnRequest.push_back(sourceID);
    DisconnectKDXSource(sourceID);
    GetCollectHost().WritePreferences();
}

// The dispatcher's cases of the runs stored on devices.
int32_t GKDXBrain::HandleRemoteDataMessage(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgKDXUserRemoteSetup:
        if (!Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"No source for the remote set-up"))
            return 0;
        UserRemoteSetup(*static_cast<const uint32_t*>(data));
        return 0;
    case kMsgKDXUseTemporaryRemoteData:
        UseTemporaryRemoteData();
        return 0;
    case kMsgKDXUseRemoteDataInOpenedDocument:
        UseTemporaryRemoteDataInOpenedDocument();
        return 0;
    case kMsgKDXOpenRemoteDocument:
        OpenRemoteDocAndDiscardTemporaryRemoteData(static_cast<const GFileRef*>(data));
        return 0;
    default:
        return GStdObject::Message(messageID, data);
    }
}
