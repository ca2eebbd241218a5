// The brain's plug and unplug sequences on the stand-in devices: a device that has not reported its
// version is made again after a one-second wait, ten tries at most; the older interface waits before
// it is made; the waits are timers, so nothing blocks meanwhile; a plug after a document was read
// restarts the document-matching count; a wireless device that lost its signal gets its dialog, also
// when the loss came before the initial connection; nothing happens while the application sleeps.
#include "DeviceConnectTestSupport.h"

#include "collect/brain/SDeviceFamily.h"
#include "core/GObjectTypes.h"

namespace {

class BrainHotPlugSequence : public DeviceTestBase {
protected:
    void SetUp() override {
        DeviceTestBase::SetUp();
        fBrain.SetHotPlugHandling(true);
    }
    // The first plug wait's second is over.
    void FireWait() {
        const GKRXTimer* timer = fBrain.GetPlugWaitTimer(0);
        ASSERT_NE(timer, nullptr);
        fBrain.Message(timer->GetMessage(), timer->GetData());
    }
    // A listed device that reports no version yet.
    GPortRef AddSilentDevice(const std::string& name) {
        const GPortRef port = AddDevice(name);
        ZedIOStandIn_SetDeviceInfo(name, "", "");
        return port;
    }
};

} // namespace

TEST_F(BrainHotPlugSequence, ADeviceWithoutAVersionIsMadeAgainAfterASecond) {
    TraceCapture traces;
    Plug(AddSilentDevice("slow"));
    EXPECT_TRUE(Sources().empty());
    ASSERT_EQ(fBrain.GetPlugWaitCount(), 1u);
    const GKRXTimer* timer = fBrain.GetPlugWaitTimer(0);
    EXPECT_EQ(timer->GetPeriod(), 1000);
    EXPECT_EQ(timer->GetMessage(), kMsgKDXPlugWaitOver);
    EXPECT_EQ(timer->GetState(), GKRXTimer::kRunning);
    EXPECT_FALSE(IsMessageIdQueued(kMsgKDXChooseDefaultPageText)) << "the plug is not done yet";

    // Meanwhile the device has started.
    ZedIOStandIn_SetDeviceInfo("slow", "1.0", "s1");
    FireWait();
    ASSERT_EQ(Sources().size(), 1u);
    EXPECT_EQ(Sources()[0]->GetVersionNumber(), 1.0);
    EXPECT_EQ(fBrain.GetPlugWaitCount(), 0u);
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXChooseDefaultPageText));
}

TEST_F(BrainHotPlugSequence, AStillSilentDeviceIsDroppedAfterItsSecondCreation) {
    TraceCapture traces;
    Plug(AddSilentDevice("mute"));
    FireWait();
    EXPECT_TRUE(Sources().empty());
    EXPECT_EQ(fBrain.GetPlugWaitCount(), 0u) << "a creation succeeded: no further try";
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXChooseDefaultPageText));
}

TEST_F(BrainHotPlugSequence, CreationsThatFailAreTriedTenTimesAtMost) {
    TraceCapture traces;
    const GPortRef port = AddSilentDevice("busy");
    Plug(port);
    ASSERT_EQ(fBrain.GetPlugWaitCount(), 1u);
    // The device answers and a second plug serves its port: every later creation for it fails.
    ZedIOStandIn_SetDeviceInfo("busy", "1.0", "b1");
    Plug(port);
    ASSERT_EQ(Sources().size(), 1u);
    DeleteAllPendingMessages();
    int tries = 0;
    while (fBrain.GetPlugWaitCount() > 0 && tries < 20) {
        FireWait();
        ++tries;
    }
    EXPECT_EQ(tries, 10);
    EXPECT_EQ(Sources().size(), 1u);
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXChooseDefaultPageText));
}

TEST_F(BrainHotPlugSequence, TheOlderInterfaceIsMadeOnlyAfterItsWait) {
    TraceCapture traces;
    StLogFile log;
    Plug(UsbPort("older", 1));
    EXPECT_TRUE(Sources().empty());
    ASSERT_EQ(fBrain.GetPlugWaitCount(), 1u);
    EXPECT_EQ(fBrain.GetPlugWaitTimer(0)->GetPeriod(), 1000);
    FireWait();
    EXPECT_NE(log.Text().find("Create new SourceDevice of type"), std::string::npos);
}

// Every family a plugged USB device names: its source is made at once, or after the wait when its
// row says its device answers only a moment after it appears.
TEST_F(BrainHotPlugSequence, EachPluggedFamilyIsMadeAtOnceOrAfterItsWaitAsItsRowSays) {
    TraceCapture traces;
    int waiting = 0;
    for (const SDeviceFamily& family : DeviceFamilies()) {
        const SUSBID id = family.ConnectID();
        if (!family.creatable || family.usbIDs.empty() || IsUSBSerialAdapterID(id.vendor, id.product))
            continue;
        const std::string location = std::string("plugged-") + std::to_string(family.type);
        const GPortRef port(GPortRef::kPortUSB, UTF8ToWideString(location), UTF8ToWideString(location),
                            id.vendor, id.product);
        const SDeviceFamily* named = FindDeviceFamily(fBrain.DetermineSourceTypeFromPortRef(port));
        ASSERT_NE(named, nullptr) << family.name;
        SCOPED_TRACE(named->name);
        waiting += named->waitsAfterPlugging ? 1 : 0;
        const std::string made = "Create new SourceDevice of type <" +
                                 WideToUTF8String(GetStdTypeName(named->type)) + "> = " + location;
        {
            StLogFile log;
            Plug(port);
            EXPECT_EQ(log.Text().find(made) == std::string::npos, named->waitsAfterPlugging);
        }
        if (named->waitsAfterPlugging) {
            ASSERT_EQ(fBrain.GetPlugWaitCount(), 1u);
            StLogFile log;
            FireWait();
            EXPECT_NE(log.Text().find(made), std::string::npos);
        }
        for (int tries = 0; fBrain.GetPlugWaitCount() > 0 && tries < 20; ++tries)
            FireWait();
        for (uint32_t sourceID : fBrain.GetKDXSourceIDs(0))
            fBrain.DestroyKDXSource(sourceID, false);
    }
    EXPECT_EQ(waiting, 1) << "the older interface waits";
}

TEST_F(BrainHotPlugSequence, APlugAfterADocumentWasReadRestartsTheCount) {
    TraceCapture traces;
    fBrain.Message(kMsgKDXDocumentHasBeenRead, nullptr);
    DeliverAllPendingMessages();
    ASSERT_NE(fBrain.GetStartupTimer(), nullptr);
    const int32_t before = fBrain.GetStartupTimer()->GetRunningID();
    Plug(AddDevice("link"));
    ASSERT_NE(fBrain.GetStartupTimer(), nullptr);
    EXPECT_NE(fBrain.GetStartupTimer()->GetRunningID(), before);
    EXPECT_EQ(Sources().size(), 1u);
    EXPECT_FALSE(fBrain.IsAutomaticSensorSetupOn()) << "the count has not run out";
}

TEST_F(BrainHotPlugSequence, ALostSignalShowsItsDialogAndKeepsTheSource) {
    TraceCapture traces;
    const GPortRef port = AddDevice("wireless");
    Plug(port);
    ASSERT_EQ(Sources().size(), 1u);
    GPortRef copy = port;
    {
        StScriptDialogs dialogs;
        fBrain.Message(kMsgKDXWirelessSignalLost, static_cast<GFileRef*>(&copy));
        EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"LXWendrixLostSignalDlg"});
    }
    EXPECT_EQ(Sources().size(), 1u);

    // Lost before the initial connection, it waits behind the 315 on its way.
    fBrain.SetHotPlugHandling(false);
    PostAsyncMessageNoData(kBrainObjectID, kMsgKDXInitialConnectionDone, "test", "test", __LINE__);
    StScriptDialogs dialogs;
    fBrain.Message(kMsgKDXWirelessSignalLost, static_cast<GFileRef*>(&copy));
    EXPECT_TRUE(dialogs.Names().empty());
    DeliverAllPendingMessages();
    DeliverAllPendingMessages();
    EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"LXWendrixLostSignalDlg"});
}

TEST_F(BrainHotPlugSequence, NothingHappensWhileTheApplicationSleeps) {
    TraceCapture traces;
    const GPortRef port = AddDevice("link");
    Plug(port);
    ASSERT_EQ(Sources().size(), 1u);
    fHost.asleep = true;
    StScriptDialogs dialogs;
    Unplug(port);
    GPortRef copy = port;
    fBrain.Message(kMsgKDXWirelessSignalLost, static_cast<GFileRef*>(&copy));
    Plug(AddSilentDevice("other"));
    EXPECT_EQ(Sources().size(), 1u);
    EXPECT_TRUE(dialogs.Names().empty());
    EXPECT_EQ(fBrain.GetPlugWaitCount(), 0u);
    fHost.asleep = false;
    Unplug(port);
    EXPECT_TRUE(Sources().empty());

    // A device still waiting when the application goes to sleep is left to the wake-up.
    Plug(AddSilentDevice("late"));
    ASSERT_EQ(fBrain.GetPlugWaitCount(), 1u);
    ZedIOStandIn_SetDeviceInfo("late", "1.0", "l1");
    fHost.asleep = true;
    FireWait();
    EXPECT_TRUE(Sources().empty());
    EXPECT_EQ(fBrain.GetPlugWaitCount(), 0u);
}
