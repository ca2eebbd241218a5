// Experiment > Collect in the running program: enabled while a live source with an input sensor can
// collect (a balance answering on its serial line), greyed for a source added without hardware and
// again once the live one is disconnected.
#include "BalancePtyPeer.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "devices/GPortRef.h"
#include "devices/GUSBDevices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The platform's serial ports, scripted for the life of the object.
class StScriptSerialPorts {
public:
    explicit StScriptSerialPorts(std::vector<std::wstring> names)
        : fPrevious(SetPortNamesResponder([names] { return names; })) {}
    ~StScriptSerialPorts() { SetPortNamesResponder(fPrevious); }
    StScriptSerialPorts(const StScriptSerialPorts&) = delete;
    StScriptSerialPorts& operator=(const StScriptSerialPorts&) = delete;

private:
    PortNamesResponder fPrevious;
};

// The preferences' remembered ports as they were, for the life of the object: a balance that
// connected is remembered, and a later document's opening would try its port again.
class StKeepRememberedPorts {
public:
    StKeepRememberedPorts() : fPorts(GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames) {}
    ~StKeepRememberedPorts() {
        GPreferences* prefs = GApplicationBrain::GetAppPrefs();
        prefs->m_lastGoodAutoOpenPortNames = fPorts;
        prefs->WriteAllPreferences();
    }
    StKeepRememberedPorts(const StKeepRememberedPorts&) = delete;
    StKeepRememberedPorts& operator=(const StKeepRememberedPorts&) = delete;

private:
    std::wstring fPorts;
};

} // namespace

TEST(CollectMenuThreadTest, CollectIsEnabledWhileABalanceIsConnected) {
    GApplicationBrain app;
    GKDXBrain& brain = *app.GetKDXBrainObject();
    DeliverAllPendingMessages();
    EXPECT_FALSE(IsMenuItemEnabled(L"Coll"));

    // A balance added without hardware has its sensor, but nothing to collect from.
    ASSERT_TRUE(GMenuDispatcher().Dispatch(L"AdOh"));
    DeliverAllPendingMessages();
    ASSERT_EQ(brain.GetKDXSourceIDs(kTypeSourceKDXOhausScoutPro).size(), 1u);
    EXPECT_FALSE(IsMenuItemEnabled(L"Coll"));

    BalancePtyPeer peer(BalanceAnswer);
    ASSERT_TRUE(peer.IsReady());
    StScriptSerialPorts ports({peer.GetSlavePathWide()});
    ASSERT_NE(GApplicationBrain::GetAppPrefs(), nullptr);
    StKeepRememberedPorts remembered;
    StScriptMessageBoxes boxes;
    brain.AddOnlineSourceOrCheckForRemoteData(0, kTypeSourceKDXOhausScoutPro);
    DeliverAllPendingMessages();
    EXPECT_TRUE(boxes.Requests().empty());
    const std::vector<uint32_t> live = brain.GetLiveSourceIDs(kTypeSourceKDXOhausScoutPro);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(brain.GetSourceByID(live[0])->GetPortType(), GPortRef::kPortSerial);
    EXPECT_TRUE(IsMenuItemEnabled(L"Coll"));

    brain.SetCollecting(true);
    EXPECT_TRUE(IsMenuItemEnabled(L"Coll")) << "Collect also stops the run";
    brain.SetCollecting(false);

    brain.RemoveInterface(live[0]);
    DeliverAllPendingMessages();
    EXPECT_TRUE(brain.GetLiveSourceIDs(0).empty());
    EXPECT_FALSE(IsMenuItemEnabled(L"Coll"));
}
