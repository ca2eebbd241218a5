// Asking about runs stored on devices and retrieving them: who is asked, what each answer does to
// the devices' memories, the messages that place the runs, and the remote setup of a device.
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SRemoteDataDetectedRecord.h"
#include "collect/brain/SRemoteRetrieveRecord.h"
#include "collect/framework/GKDXSource.h"

#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every call the brain makes on the scripted devices, as "<name>:<call>".
std::vector<std::string> gCalls;

// How a family treats its stored runs.
struct SFamily {
    // The constants below fill these fields by position, so a field inserted or moved here shifts
    // the meaning of all three without a compile error, as they are all bool.
    bool keepsAfterRetrieval = true; // false: the brain protects or clears the memory
    // Returned by OmitFromRemoteDataNotice. The handheld and the wireless sensor set it, and they
    // are the two kinds named in the second sentence of the question about detected data.
    bool needsPrompt = true;
    // Returned by ClearsRemoteDataAfterRetrieval. With true, as for the handheld, the memory is
    // cleared after a retrieval unless the user chose to keep the data.
    bool retrievableAgain = false;
    bool offersDocument = false;
    bool forgetsIdentification = false;
    // With true, a successful setup leads to the dialog that waits for the device to be unplugged;
    // with false the source is disconnected at once.
    bool unplugAfterSetup = true;
};
const SFamily kMotionDetector{false, false, false, false, false, true};
const SFamily kHandheld{true, true, true, true, true, true};
const SFamily kWirelessSensor{true, true, false, false, false, false};

class StoringSource : public GKDXSource {
public:
    StoringSource(GStdObject* parent, int32_t kind, std::string name, SFamily family)
        : GKDXSource(kind, parent), fName(std::move(name)), fFamily(family) {
        // Port type 0 makes the source count as connected; the tests use -1 for one that is
        // offline. The first answer below says that runs are stored, so a new source is asked
        // about unless a test changes this.
        SetPortType(0);
        SetRemoteDataAnswer(true, true);
    }
    bool KeepsRemoteDataAfterRetrieval() const override { return fFamily.keepsAfterRetrieval; }
    bool OmitFromRemoteDataNotice() const override { return fFamily.needsPrompt; }
    bool ClearsRemoteDataAfterRetrieval() const override { return fFamily.retrievableAgain; }
    bool HasRemoteDataFiles() const override { return fFamily.offersDocument; }
    bool AutoIDAfterRemoteRetrieval() const override { return fFamily.forgetsIdentification; }
    bool AskToDisconnectAfterRemoteSetup() const override { return fFamily.unplugAfterSetup; }
    // Appends to the list, so runs already in it stay, but overwrites the message even when its
    // own is empty. The stored runs are left in place, so a second retrieval delivers them again.
    void DoRetrieveRemoteData(std::vector<STemporaryRemoteData>* runs, std::wstring* message) override {
        Call("retrieve");
        for (const STemporaryRemoteData& run : stored)
            runs->push_back(run);
        *message = retrieveMessage;
    }
    void ProtectRemoteData() override { Call("protect"); }
    void ClearRemoteData() override { Call("clear"); }
    bool IsRemoteSetupOK() const override { return setupOK; }
    bool RunRemoteSetupDialog() override {
        Call("setup-dialog");
        return setupConfirmed;
    }
    bool DoRemoteSetup() override {
        Call("setup");
        return setupWorks;
    }
    void CancelRemoteSetup() override { Call("undo-setup"); }
    // Sets the port type as well as recording the call, because the remote setup test reads it
    // back to tell a finished setup from an abandoned one.
    void Disconnect() override {
        Call("disconnect");
        SetPortType(-1);
    }

    // Public, so that a test can script a device after Add has returned it. The defaults describe
    // a device with no runs, no message and a setup that succeeds.
    std::vector<STemporaryRemoteData> stored;
    std::wstring retrieveMessage;
    bool setupOK = true;
    bool setupConfirmed = true;
    bool setupWorks = true;

private:
    // Writes to the one global list shared by all devices and the dialog scripts, so the order of
    // calls between different devices can be compared too.
    void Call(const char* what) const { gCalls.push_back(fName + ":" + what); }
    std::string fName;
    SFamily fFamily;
};

// A run of one column of values.
STemporaryRemoteData StoredRun(const std::wstring& name) {
    // Leaves m_documentFile unset, which marks the run as plain columns; the test on opening a
    // device's document depends on that.
    STemporaryRemoteData run;
    run.m_name = name;
    SRemoteColumnInfo column;
    column.m_name = L"Position";
    column.m_units = L"m";
    run.m_columns.push_back(column);
    run.m_values.push_back({0.5, 0.75});
    return run;
}

// The answers of the dialogs, and what they were shown.
struct SScript {
    // The defaults describe a user who confirms each dialog, retrieves the runs, does not keep
    // them on the device and places them in the open document. A test sets just what differs.
    bool detectedShown = false;
    SRemoteDataDetectedRecord detected;
    bool confirmDetected = true;
    // 0 retrieves, 1 declines and 2 cancels; other values count as cancel. It has no effect when
    // confirmDetected is false.
    int32_t detectedAnswer = 0;
    bool retrieveShown = false;
    SRemoteRetrieveRecord retrieve;
    bool confirmRetrieve = true;
    bool keepData = false;
    // 0 places the runs in the open document, 1 in a document the user is going to open, and 2
    // opens the document that came from the device.
    int32_t placing = 0;
    bool disableSensors = false;
    std::vector<std::wstring> waitTexts;
    bool confirmWait = true;
};

class PreferencesHost : public GCollectHost {
public:
    // SetCollectHost returns the host it replaces, and the destructor puts that one back. Two of
    // these must therefore end in the reverse order of their creation, as locals do.
    PreferencesHost() : fPrevious(SetCollectHost(this)) {}
    ~PreferencesHost() override { SetCollectHost(fPrevious); }
    void WritePreferences() override { ++writes; }
    int writes = 0;

private:
    GCollectHost* fPrevious;
};

class RemoteRetrieve : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        // One known key serves as a probe: the string table is loaded only if the key is not
        // found, so later tests in the same process can use the table already there.
        if (!FindStringByKey(L"IDSX_REMOTE_DATA_DETECTED_SUB", text))
            OSInitResourceStrings();
        // The call list and the message queue are not members of the fixture, so entries from an
        // earlier test would otherwise still be there.
        gCalls.clear();
        ClearPendingMessages();
    }
    void TearDown() override { ClearPendingMessages(); }

    StoringSource* Add(int32_t kind, const char* name, const SFamily& family) {
        // The brain takes ownership; the returned pointer is borrowed and must not be used after
        // RemoveSource. The cast fits because the source handed in is a StoringSource.
        return static_cast<StoringSource*>(
            fBrain.AddSource(std::make_unique<StoringSource>(&fBrain, kind, name, family)));
    }
    // Runs the check with the dialogs answering from the script.
    bool Check(uint32_t sourceID, bool* disableSensors = nullptr) {
        // The handler is in force until Check returns. Each record arrives as a pointer inside
        // std::any, and any_cast throws unless the pointer type matches exactly.
        StScriptDialogs dialogs([this](const std::string& name, std::any record) {
            if (name == "OSRemoteDataDetectedDialog") {
                auto* detected = std::any_cast<SRemoteDataDetectedRecord*>(record);
                fScript.detectedShown = true;
                // Copied before the answer is written, so the script holds what the brain offered
                // and not what the test replied.
                fScript.detected = *detected;
                detected->m_answer = fScript.detectedAnswer;
                return fScript.confirmDetected;
            }
            if (name == "OSRemoteRetrieveDialog") {
                auto* retrieve = std::any_cast<SRemoteRetrieveRecord*>(record);
                fScript.retrieveShown = true;
                fScript.retrieve = *retrieve;
                retrieve->m_bMakeAvailable = fScript.keepData;
                retrieve->m_destination = fScript.placing;
                retrieve->m_bDisableSensors = fScript.disableSensors;
                return fScript.confirmRetrieve;
            }
            if (name == "LXWaitForDisconnectDlg") {
                fScript.waitTexts.push_back(std::any_cast<GKDXBrain::SWaitForDisconnect*>(record)->m_text);
                // Recorded among the device calls, so a test can see that a memory was protected
                // before the user was asked to unplug the device.
                gCalls.push_back("wait");
                return fScript.confirmWait;
            }
            // A dialog that no test foresees fails the test and is then answered as cancelled, so
            // the brain can still finish its check.
            ADD_FAILURE() << "unexpected dialog " << name;
            return false;
        });
        // The tests pass 0 to check the connected devices together, and a device's own ID to
        // retrieve from that one without the question about detected data.
        return fBrain.CheckAndRetrieveRemoteData(sourceID, disableSensors);
    }

    // Declared before the brain, which is built with its address; members are destroyed in reverse
    // order, so the application outlives the brain.
    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    SScript fScript;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(RemoteRetrieve, WithoutStoredDataNothingIsAsked) {
    // Two ways to have nothing to ask about: a connected device that reports no stored data, and
    // one that would report some but is offline.
    StoringSource* empty = Add(kTypeSourceKDXTessaro, "older", kMotionDetector);
    empty->SetRemoteDataAnswer(false, true);
    StoringSource* offline = Add(kTypeSourceKDXTessaro, "offline", kMotionDetector);
    offline->SetPortType(-1);
    // Starts true so that the false expected below must have been written by the check.
    bool disable = true;
    EXPECT_TRUE(Check(0, &disable));
    EXPECT_FALSE(disable);
    EXPECT_FALSE(fScript.detectedShown);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(IsMessageIdQueued(kMsgKDXInitialConnectionDone));
}

TEST_F(RemoteRetrieve, TheAnswersDecideWhatHappensToTheDevicesMemory) {
    const struct {
        // In "dialog closed" the answer is 0, which would retrieve, but the dialog is not
        // confirmed, and that wins: the memory is protected as with the cancel button.
        const char* name;
        int32_t answer;
        bool confirmed;
        bool result;
        Calls calls;
        bool disable;
    } cases[] = {
        {"do not retrieve", 1, true, true, {"md:clear"}, false},
        {"cancel button", 2, true, false, {"md:protect", "wait"}, false},
        {"dialog closed", 0, false, false, {"md:protect", "wait"}, false},
        {"an unknown answer counts as cancel", 7, true, false, {"md:protect", "wait"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gCalls.clear();
        fScript = SScript();
        fScript.detectedAnswer = c.answer;
        fScript.confirmDetected = c.confirmed;
        // New devices in each round, since a device is asked about once while connected and those
        // of the last round would be passed over. The handheld keeps its data after a retrieval,
        // so no call to it is expected in any case.
        StoringSource* md = Add(kTypeSourceKDXTessaro, "md", kMotionDetector);
        StoringSource* handheld = Add(kTypeSourceKDXOmbrix, "handheld", kHandheld);
        // Gives the device something to deliver, so the empty list checked below means that
        // nothing was retrieved and not that nothing was there.
        md->stored.push_back(StoredRun(L"md run"));
        bool disable = true;
        EXPECT_EQ(Check(0, &disable), c.result);
        EXPECT_EQ(disable, c.disable);
        EXPECT_EQ(gCalls, c.calls) << "the handheld's memory is its own affair";
        EXPECT_FALSE(fScript.retrieveShown);
        EXPECT_TRUE(fBrain.GetTemporaryRemoteData().empty());
        EXPECT_FALSE(fBrain.IsKeepingRemoteData()) << "the keep flag lasts for the check only";
        // Where the user has to unplug the device, the single wait dialog must show the text about
        // protecting data, not the one used after a remote setup.
        if (!c.calls.empty() && c.calls.back() == "wait")
            EXPECT_EQ(fScript.waitTexts, std::vector<std::wstring>{GetStringByKey(
                                             L"IDSX_DEVICE_IS_STILL_ONLINE_PROTECT_REMOTE_DATA")});
        // Destroys both devices, so that the next round's check over all devices meets just its
        // own pair.
        fBrain.RemoveSource(md->GetID());
        fBrain.RemoveSource(handheld->GetID());
    }
}

TEST_F(RemoteRetrieve, TheQuestionNamesEachKindOnceInItsGroup) {
    Add(kTypeSourceKDXTessaro, "md1", kMotionDetector);
    Add(kTypeSourceKDXTessaro, "md2", kMotionDetector);
    Add(kTypeSourceKDXOmbrix, "handheld", kHandheld);
    Add(kTypeSourceKDXWendrix, "wireless", kWirelessSensor);
    // Declining ends the check after the first dialog, which is the one examined here.
    fScript.detectedAnswer = 1;
    Check(0);
    ASSERT_TRUE(fScript.detectedShown);
    // Two sentences joined without a separator, each with its placeholder replaced by type names.
    // The two Tessaro devices give one name in the first; Ombrix and Wendrix share the second,
    // parted by a comma and a space.
    const std::wstring expected = ReplaceAllInString(GetStringByKey(L"IDSX_REMOTE_DATA_DETECTED_NODELAY"),
                                                     GetStringByKey(L"IDSX_REMOTE_DATA_DETECTED_SUB"),
                                                     GetStdTypeName(kTypeSourceKDXTessaro)) +
                                  ReplaceAllInString(GetStringByKey(L"IDSX_REMOTE_DATA_DETECTED_EXP"),
                                                     GetStringByKey(L"IDSX_REMOTE_DATA_DETECTED_SUB"),
                                                     GetStdTypeName(kTypeSourceKDXOmbrix) + L", " +
                                                         GetStdTypeName(kTypeSourceKDXWendrix));
    EXPECT_EQ(fScript.detected.m_message, expected);
    EXPECT_TRUE(fScript.detected.m_bCancelShown);

    // Each device is asked about once while it is connected.
    gCalls.clear();
    // A fresh script would answer 0 and retrieve, so an empty call list shows that the devices
    // were passed over and not merely declined again.
    fScript = SScript();
    EXPECT_TRUE(Check(0));
    EXPECT_FALSE(fScript.detectedShown);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(RemoteRetrieve, ARetrievalFillsTheListAndPostsItsPlacing) {
    StoringSource* md = Add(kTypeSourceKDXTessaro, "md", kMotionDetector);
    StoringSource* handheld = Add(kTypeSourceKDXOmbrix, "handheld", kHandheld);
    md->stored = {StoredRun(L"first"), StoredRun(L"second")};
    handheld->stored = {StoredRun(L"third")};
    // The other answers stay at their defaults: retrieve, do not keep, place in the open document.
    fScript.disableSensors = true;
    bool disable = false;
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(Check(0, &disable));
    ASSERT_TRUE(fScript.retrieveShown);
    const std::wstring kinds =
        GetStdTypeName(kTypeSourceKDXTessaro) + L", " + GetStdTypeName(kTypeSourceKDXOmbrix);
    // The offer to keep the data names both kinds, while the offer to disable sensors names just
    // the handheld.
    EXPECT_EQ(fScript.retrieve.m_makeAvailableText,
              ReplaceAllInString(GetStringByKey(L"IDSX_RETREIVE_REMOTE_DATA_MAKE_AVAILABLE"),
                                 GetStringByKey(L"IDSX_RETREIVE_REMOTE_DATA_SUB"), kinds));
    EXPECT_EQ(fScript.retrieve.m_disableSensorsText,
              ReplaceAllInString(GetStringByKey(L"IDSX_RETREIVE_REMOTE_DATA_DISABLE_SENSORS"),
                                 GetStringByKey(L"IDSX_RETREIVE_REMOTE_DATA_SUB"),
                                 GetStdTypeName(kTypeSourceKDXOmbrix)));
    EXPECT_TRUE(fScript.retrieve.m_bOfferOpenAndDiscard);
    // Both devices are read before either memory is cleared. The handheld is cleared because its
    // family asks for it after a retrieval, the motion detector because it does not keep its data
    // and the user did not ask for it to be kept.
    EXPECT_EQ(gCalls, (Calls{"md:retrieve", "handheld:retrieve", "handheld:clear", "md:clear"}));
    EXPECT_TRUE(disable);
    // Runs are appended in the order the devices were read: two from the motion detector, then the
    // handheld's at index 2.
    ASSERT_EQ(fBrain.GetTemporaryRemoteData().size(), 3u);
    EXPECT_EQ(fBrain.GetTemporaryRemoteData()[2].m_name, L"third");
    // Hot-plug handling is off while the runs wait in the temporary list for the queued message to
    // place them.
    EXPECT_FALSE(fBrain.IsHotPlugHandlingOn());
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_TRUE(IsMessageIdQueued(GKDXBrain::kMsgKDXUseTemporaryRemoteData));
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXInitialConnectionDone));

    // Delivered, the runs become data sets and hot-plug handling is back.
    DeliverAllPendingMessages();
    EXPECT_TRUE(fBrain.GetTemporaryRemoteData().empty());
    EXPECT_TRUE(fBrain.IsHotPlugHandlingOn());
    // Counts the data sets whose name begins with the remote prefix: rfind with position 0 can
    // match only at the start, and each true adds 1. Children of other types fail the dynamic_cast
    // and are skipped.
    size_t remoteSets = 0;
    for (GStdObject* child : fApp.GetDataWorld()->GetChildList())
        if (auto* set = dynamic_cast<GDataSet*>(child))
            remoteSets += set->GetName().rfind(GetStringByKey(L"IDSX_TESSARO_REMOTE"), 0) == 0;
    EXPECT_EQ(remoteSets, 3u);
}

TEST_F(RemoteRetrieve, KeptDataIsProtectedAndTheAnswerFollowsThePlacing) {
    // The handheld is read but neither protected nor cleared: it keeps its data by itself, and
    // clearing it is dropped when the user wants the data kept. The motion detector has to be
    // protected and then unplugged.
    const Calls retrievedAndKept{"md:retrieve", "handheld:retrieve", "md:protect", "wait"};
    const struct {
        const char* name;
        bool confirmed;
        int32_t placing;
        // Keeping the data turns the result to false when the runs go into the open document,
        // whereas the same placing without keeping returns true. With a document still to be
        // opened the result is true; a cancelled retrieval gives false.
        bool result;
        Calls calls;
        // The one placing message expected in the queue; 0 means neither of the two.
        int32_t message;
    } cases[] = {
        {"kept, placed in the open document", true, 0, false, retrievedAndKept,
         GKDXBrain::kMsgKDXUseTemporaryRemoteData},
        {"kept, placed in a document to open", true, 1, true, retrievedAndKept,
         GKDXBrain::kMsgKDXUseRemoteDataInOpenedDocument},
        {"retrieval cancelled", false, 1, false, {"md:protect", "wait"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPendingMessages();
        gCalls.clear();
        fScript = SScript();
        fScript.confirmRetrieve = c.confirmed;
        fScript.keepData = true;
        // The cancelled case sets a placing as well, to show that it is ignored when the dialog is
        // not confirmed.
        fScript.placing = c.placing;
        StoringSource* md = Add(kTypeSourceKDXTessaro, "md", kMotionDetector);
        StoringSource* handheld = Add(kTypeSourceKDXOmbrix, "handheld", kHandheld);
        md->stored = {StoredRun(L"kept")};
        EXPECT_EQ(Check(0), c.result);
        EXPECT_EQ(gCalls, c.calls) << "kept: nothing cleared";
        // Checks both messages against the expected one, so a case also fails if the wrong message
        // is queued beside the right one. With 0 neither may be there.
        for (int32_t placing :
             {GKDXBrain::kMsgKDXUseTemporaryRemoteData, GKDXBrain::kMsgKDXUseRemoteDataInOpenedDocument})
            EXPECT_EQ(IsMessageIdQueued(placing), placing == c.message);
        EXPECT_TRUE(IsMessageIdQueued(kMsgKDXInitialConnectionDone));
        fBrain.RemoveSource(md->GetID());
        fBrain.RemoveSource(handheld->GetID());
    }
}

TEST_F(RemoteRetrieve, TheFamiliesMessagesAreShownUnlessCancelled) {
    const struct {
        const char* name;
        // The brain compares this text with the localized cancel string: a match is taken as the
        // user's own choice and shows no box. An empty text with no runs shows the "no active
        // data" message instead, and an empty text with runs shows nothing.
        std::wstring message;
        bool withRun;
        std::vector<std::wstring> shown;
    } cases[] = {
        {"a family's explanation", L"Battery low. ", false, {L"Battery low. "}},
        {"cancelled in a family", GetStringByKey(L"IDSX_CANCEL"), false, {}},
        {"nothing came", L"", false, {GetStringByKey(L"IDSX_NO_ACTIVE_DATA")}},
        {"runs came", L"", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPendingMessages();
        fScript = SScript();
        StoringSource* wireless = Add(kTypeSourceKDXWendrix, "wireless", kWirelessSensor);
        wireless->retrieveMessage = c.message;
        if (c.withRun)
            wireless->stored = {StoredRun(L"run")};
        // Created after the device is set up and before the check, so it collects just the boxes
        // of this case.
        StScriptMessageBoxes boxes;
        EXPECT_TRUE(Check(wireless->GetID())) << "one device: retrieved without a question";
        EXPECT_FALSE(fScript.detectedShown);
        std::vector<std::wstring> shown;
        for (const auto& request : boxes.Requests())
            shown.push_back(request.message);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(IsMessageIdQueued(GKDXBrain::kMsgKDXUseTemporaryRemoteData), c.withRun);
        // Expected in all four cases, so whatever waits for the initial connection goes on even if
        // no run came.
        EXPECT_TRUE(IsMessageIdQueued(kMsgKDXInitialConnectionDone));
        fBrain.RemoveSource(wireless->GetID());
    }
}

TEST_F(RemoteRetrieve, OpeningTheDevicesDocumentNeedsADocumentAmongTheRuns) {
    StoringSource* handheld = Add(kTypeSourceKDXOmbrix, "handheld", kHandheld);
    handheld->stored = {StoredRun(L"columns only")};
    // Asks for the device's document although the only run holds plain columns, so the placing
    // falls back to the open document.
    fScript.placing = 2;
    EXPECT_TRUE(Check(handheld->GetID()));
    EXPECT_FALSE(IsMessageIdQueued(GKDXBrain::kMsgKDXOpenRemoteDocument));
    EXPECT_TRUE(IsMessageIdQueued(GKDXBrain::kMsgKDXUseTemporaryRemoteData)) << "placed in the open document";

    // Removes the messages of the first half, whose placing message would otherwise make the last
    // check below fail.
    ClearPendingMessages();
    STemporaryRemoteData document;
    // Just a path: no file is created, and the message that would open it is checked in the queue
    // but not delivered.
    document.m_documentFile = GFileRef(OSGetTempFolder() + L"handheld.ckdx");
    handheld->stored = {StoredRun(L"columns"), document};
    // The first check marked the device as asked about; the mark is taken back so that the same
    // source can be checked a second time.
    handheld->SetRemoteDataNoticed(false);
    EXPECT_TRUE(Check(handheld->GetID()));
    EXPECT_TRUE(IsMessageIdQueued(GKDXBrain::kMsgKDXOpenRemoteDocument));
    EXPECT_FALSE(IsMessageIdQueued(GKDXBrain::kMsgKDXUseTemporaryRemoteData));
}

TEST_F(RemoteRetrieve, RemoteSetupEndsWithTheDeviceUnplugged) {
    const struct {
        const char* name;
        // The cases leave the setup at successive steps: the device refuses, the dialog is
        // cancelled, the setup fails, the user does not unplug. In each, the answers to later
        // steps have no effect, as the expected calls stop there.
        bool setupOK;
        bool confirmed;
        bool works;
        // The answer to the wait dialog. False makes the brain undo a setup that had already
        // worked; the wireless case has false too but still succeeds, because its family shows no
        // such dialog.
        bool unplugged;
        SFamily family;
        Calls calls;
        bool error;
    } cases[] = {
        {"refused by the device", false, true, true, true, kMotionDetector, {}, false},
        {"dialog cancelled", true, false, true, true, kMotionDetector, {"s:setup-dialog"}, false},
        {"setup failed", true, true, false, true, kMotionDetector, {"s:setup-dialog", "s:setup"}, true},
        {"not unplugged",
         true,
         true,
         true,
         false,
         kMotionDetector,
         {"s:setup-dialog", "s:setup", "wait", "s:undo-setup"},
         false},
        {"unplugged",
         true,
         true,
         true,
         true,
         kMotionDetector,
         {"s:setup-dialog", "s:setup", "wait", "s:disconnect"},
         false},
        {"nothing to unplug",
         true,
         true,
         true,
         false,
         kWirelessSensor,
         {"s:setup-dialog", "s:setup", "s:disconnect"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gCalls.clear();
        StoringSource* source = Add(kTypeSourceKDXTessaro, "s", c.family);
        source->setupOK = c.setupOK;
        source->setupConfirmed = c.confirmed;
        source->setupWorks = c.works;
        // Built anew for each case, so its count of preference writes starts at 0, and the
        // previous host is back before the next round.
        PreferencesHost host;
        StScriptMessageBoxes boxes;
        std::vector<std::wstring> waits;
        // Replaces the fixture's script, since here the wait dialog is the only one expected. The
        // device's own setup dialog does not come through here; the source answers that itself.
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            EXPECT_EQ(name, "LXWaitForDisconnectDlg");
            waits.push_back(std::any_cast<GKDXBrain::SWaitForDisconnect*>(record)->m_text);
            gCalls.push_back("wait");
            return c.unplugged;
        });
        // The message takes a pointer to the ID, so the ID needs a variable; the same one removes
        // the source at the end.
        uint32_t id = source->GetID();
        // The result is 0 for a refused or failed setup as well, so the outcome has to be read
        // from the calls, the boxes, the preferences and the port type.
        EXPECT_EQ(fBrain.Message(GKDXBrain::kMsgKDXUserRemoteSetup, &id), 0);
        EXPECT_EQ(gCalls, c.calls);
        EXPECT_EQ(boxes.Requests().size(), c.error ? 1u : 0u);
        if (c.error)
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_REMOTE_SETUP_ERROR"));
        if (!waits.empty())
            EXPECT_EQ(waits[0], GetStringByKey(L"IDSX_DEVICE_IS_STILL_ONLINE_REMOTE_SETUP"));
        // The last expected call decides. "unplugged" ends with s:disconnect, so preferences are
        // written once and the port type becomes -1; "not unplugged" ends with s:undo-setup, so
        // nothing is written and the port type stays 0.
        const bool done = !c.calls.empty() && c.calls.back() == "s:disconnect";
        EXPECT_EQ(host.writes, done ? 1 : 0);
        EXPECT_EQ(source->GetPortType(), done ? -1 : 0);
        fBrain.RemoveSource(id);
    }
}
