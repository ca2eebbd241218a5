// The balance in the brain's connect menu: a listed serial port with a balance on it connects a
// balance source of the right model; one where nothing answers asks with the balance's text and
// leaves no source.
#include "BalancePtyPeer.h"
#include "collect/brain/DeviceConnectTestSupport.h"

#include "collect/balance/GKDXCollectHandlerOhausScoutPro.h"
#include "collect/balance/GKDXOhausScoutProSource.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GUSBDevices.h"

namespace {

// The platform's serial ports, scripted for the life of the object.
class StScriptBalancePorts {
public:
    // The lambda keeps its own copy of the names, so the list outlives the constructor's argument.
    // The responder that was installed before is kept for the destructor to put back.
    explicit StScriptBalancePorts(std::vector<std::wstring> names)
        : fPrevious(SetPortNamesResponder([names] { return names; })) {}
    ~StScriptBalancePorts() { SetPortNamesResponder(fPrevious); }
    // A copy would put the previous responder back a second time, possibly while another script is
    // still installed.
    StScriptBalancePorts(const StScriptBalancePorts&) = delete;
    StScriptBalancePorts& operator=(const StScriptBalancePorts&) = delete;

private:
    PortNamesResponder fPrevious;
};

using BalanceConnectMenuThreadTest = DeviceTestBase;

} // namespace

TEST_F(BalanceConnectMenuThreadTest, ABalanceOnTheListedPortConnects) {
    BalancePtyPeer peer(BalanceAnswer);
    ASSERT_TRUE(peer.IsReady());
    // Declared after the peer, so the port list is withdrawn before the peer behind its path is
    // destroyed.
    StScriptBalancePorts ports({peer.GetSlavePathWide()});
    StScriptMessageBoxes boxes({-9});
    fBrain.AddOnlineSourceOrCheckForRemoteData(0, kTypeSourceKDXOhausScoutPro);
    EXPECT_TRUE(boxes.Requests().empty());
    const std::vector<GKDXSource*> balances = Sources(kTypeSourceKDXOhausScoutPro);
    ASSERT_EQ(balances.size(), 1u);
    auto* balance = dynamic_cast<GKDXOhausScoutProSource*>(balances[0]);
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->GetModel(), GKDXOhausScoutProSource::kModelAdventurerPro);
    EXPECT_DOUBLE_EQ(balance->GetVersionNumber(), 2.1);
    EXPECT_EQ(balance->GetPortType(), GPortRef::kPortSerial);
    // Read at the peer's end of the line, so this checks the speed set on the terminal itself
    // rather than a value held by the source.
    EXPECT_EQ(peer.GetLineBaudRate(), 2400);
    EXPECT_NE(dynamic_cast<GKDXCollectHandlerOhausScoutPro*>(balance->GetCollectHandler(0)), nullptr);
    // Starts at a value other than the expected 5.0, so the last check passes only if the query
    // stored a reading.
    double value = 0.0;
    EXPECT_TRUE(balance->QueryForLiveData(1, &value));
    EXPECT_DOUBLE_EQ(value, 5.0);
}

TEST_F(BalanceConnectMenuThreadTest, APortWhereNothingAnswersAsksWithTheBalancesText) {
    // Without a responder the peer answers nothing but still records the commands it receives.
    BalancePtyPeer peer;
    ASSERT_TRUE(peer.IsReady());
    StScriptBalancePorts ports({peer.GetSlavePathWide()});
    StScriptMessageBoxes boxes({-9});
    fBrain.AddOnlineSourceOrCheckForRemoteData(0, kTypeSourceKDXOhausScoutPro);
    // Stops the test here if no box was requested, since the next check indexes the first request.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message,
              ReplaceAllInString(GetStringByKey(L"IDSX_COULD_NOT_CONNECT_OHAUSSCOUTPRO"),
                                 GetStringByKey(L"IDSX_COULD_NOT_CONNECT_DEVICE"), peer.GetSlavePathWide()));
    EXPECT_TRUE(Sources(kTypeSourceKDXOhausScoutPro).empty()) << "the balance that did not answer is gone";
    // The whole exchange is compared, in order: V, then PV, each sent once. A retry, or a P asking
    // for a reading, would fail this.
    EXPECT_EQ(peer.Commands(), (std::vector<std::string>{"V", "PV"}));
}
