// The GPS family in the brain's connect menu: a listed serial port connects a receiver with the
// family's failure question when nothing answers, and an entry after the ports retrieves the stored
// data of the receiver listed there.
#include "collect/brain/DeviceConnectTestSupport.h"

#include "collect/brain/STemporaryRemoteData.h"
#include "collect/gps/GKDXGPSCore.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GSerialPortRefusals.h"
#include "devices/GUSBDevices.h"

namespace {

// A receiver that holds stored data and counts the retrievals asked of it.
class StoringReceiver : public GKDXGPSGarminSource {
public:
    explicit StoringReceiver(GStdObject* parent) : GKDXGPSGarminSource(parent) {
        SetGPSCore(std::make_unique<Core>(this));
        SetPortRef(GPortRef(GPortRef::kPortSerial, L"/dev/ttyUSB7", L"/dev/ttyUSB7", 0, 0));
    }
    void DoRetrieveRemoteData(std::vector<STemporaryRemoteData>* /*runs*/, std::wstring* message) override {
        ++retrievals;
        *message = GetStringByKey(L"IDSX_CANCEL");
    }
    int32_t retrievals = 0;

private:
    class Core : public GKDXGPSCore {
    public:
        using GKDXGPSCore::GKDXGPSCore;
        bool HasRemoteData() override { return true; }
    };
};

// The platform's serial ports, scripted for the life of the object.
class StScriptGPSPorts {
public:
    explicit StScriptGPSPorts(std::vector<std::wstring> names)
        : fPrevious(SetPortNamesResponder([names] { return names; })) {}
    ~StScriptGPSPorts() { SetPortNamesResponder(fPrevious); }
    StScriptGPSPorts(const StScriptGPSPorts&) = delete;
    StScriptGPSPorts& operator=(const StScriptGPSPorts&) = delete;

private:
    PortNamesResponder fPrevious;
};

using GPSConnectMenu = DeviceTestBase;

} // namespace

// A port that is no longer there does not open: the question names that, not a silent receiver.
TEST_F(GPSConnectMenu, ASerialPortThatDoesNotOpenAsksWithTheRefusal) {
    const std::wstring port = L"/nonexistent/ttyS9";
    StScriptGPSPorts ports({port});
    StScriptMessageBoxes boxes({-9});
    StRecordAssertions assertions;
    fBrain.AddOnlineSourceOrCheckForRemoteData(0, kTypeSourceKDXGPSGarmin);
    EXPECT_EQ(assertions.Count(), 0u);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message,
              GSerialPortRefusals::DescribeRefusal(port, GSerialPortRefusals::ECause::kRefused) +
                  L" Try again?");
    EXPECT_TRUE(Sources().empty()) << "the receiver that did not open is gone";
}

TEST_F(GPSConnectMenu, AnEntryAfterThePortsRetrievesThatReceiversData) {
    StScriptGPSPorts ports({L"/dev/ttyS0"});
    auto* receiver =
        static_cast<StoringReceiver*>(fBrain.AddSource(std::make_unique<StoringReceiver>(&fBrain)));
    ASSERT_NE(receiver, nullptr);
    StScriptMessageBoxes boxes;
    StScriptDialogs dialogs;
    fBrain.AddOnlineSourceOrCheckForRemoteData(1, kTypeSourceKDXGPSGarmin);
    EXPECT_EQ(receiver->retrievals, 1);
    fBrain.AddOnlineSourceOrCheckForRemoteData(2, kTypeSourceKDXGPSGarmin);
    EXPECT_EQ(receiver->retrievals, 1) << "nothing stands there";
}
