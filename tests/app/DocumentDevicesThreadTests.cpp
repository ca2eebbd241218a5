// A document and the devices it names, end to end in the running application: each family reached
// through a serial line here (a GPS receiver, a balance, the power meter on its USB-serial adapter, the
// older multi-channel interface with its probes) is connected on a pseudo-terminal from its Connect
// menu in a program started as a person starts it (with a new document), a collection is set up, the
// document saved and the program quit; started again, the document is opened with the device on its
// port, without it, and on another port. The document comes back with its sources, sensors and
// collection set-up, connected where the device is (on another port too: it is found there and takes
// over the document's sensors and their columns), offline and kept where it is not, and without a
// question. Every kind added without hardware comes back offline with its sensors.
#include "DocumentFilesTestSupport.h"
#include "PseudoTerminal.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "app/GPreferences.h"
#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/gps/GKDXGPSSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GFileRef.h"
#include "core/GKRXData.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace serial_test_devices;

// A family with a transport here: its source type, the device and the port names it is found on.
const SSerialDeviceRow kFamilies[] = {
    {"GPS receiver", kTypeSourceKDXGPSGarmin, [] { return std::make_unique<SReceiver>(); }, "ttyACM37",
     "ttyACM40", false, false},
    {"balance", kTypeSourceKDXOhausScoutPro, [] { return std::make_unique<SBalance>(); }, "ttyS4", "ttyS5",
     false, false},
    {"power meter", kTypeSourceKDXWattsUp, [] { return std::make_unique<SMeter>(); }, "ttyUSB39", "ttyUSB41",
     true, false},
    {"older interface", kTypeSourceKDXTessaro, [] { return std::make_unique<SInterface>(); }, "ttyS6",
     "ttyS7", false, true},
};

enum class EWhere { kOnItsPort, kAbsent, kOnAnotherPort };
const char* WhereText(EWhere where) {
    return where == EWhere::kOnItsPort ? "on its port"
           : where == EWhere::kAbsent  ? "absent"
                                       : "on another port";
}

// What a document's source looks like: its sensors ("ID name@channel") with their column names.
struct SSourceView {
    bool live = false;
    std::vector<std::string> sensors;
    std::vector<std::string> columns;
    std::vector<uint32_t> columnIDs;
};

class DocumentDevicesThreadTest : public DocumentFilesTest {
protected:
    DocumentDevicesThreadTest() : DocumentFilesTest("document") {}
    static SSourceView View(GKDXBrain& brain, uint32_t sourceID) {
        SSourceView view;
        const GKDXSource* source = brain.GetSourceByID(sourceID);
        view.live = source != nullptr && source->GetPortType() != GPortRef::kPortOffline;
        for (const GKDXSensor* sensor : brain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}, sourceID)) {
            view.sensors.push_back(WideToUTF8String(sensor->GetSensorIDName()) + "@" +
                                   std::to_string(sensor->GetChannelIndex()));
            for (uint32_t columnID : sensor->GetColumnIDs()) {
                view.columnIDs.push_back(columnID);
                if (const auto* column = dynamic_cast<const GKRXData*>(GetObjectByID(columnID)))
                    view.columns.push_back(WideToUTF8String(column->GetFullName()));
            }
        }
        return view;
    }
};

} // namespace

TEST_F(DocumentDevicesThreadTest, ADocumentComesBackWithItsDevicesWhereverTheyAre) {
    for (const SSerialDeviceRow& family : kFamilies) {
        for (EWhere where : {EWhere::kOnItsPort, EWhere::kAbsent, EWhere::kOnAnotherPort}) {
            SCOPED_TRACE(std::string(family.what) + ", " + WhereText(where));
            std::unique_ptr<SDevice> device = family.make();
            ASSERT_TRUE(device->IsReady());
            const std::wstring port = Link(family.port, device->SlavePath(), family.adapter);
            const std::wstring path =
                DocumentPath(std::string(family.port) + "-" + WhereText(where) + ".ckdx");
            SSourceView saved;
            {
                GApplicationBrain app;
                GKDXBrain& brain = *app.GetKDXBrainObject();
                Start();
                ConnectFromMenu(brain, family.type, port);
                const std::vector<uint32_t> live = brain.GetLiveSourceIDs(family.type);
                ASSERT_EQ(live.size(), 1u);
                saved = View(brain, live[0]);
                ASSERT_FALSE(saved.sensors.empty());
                // Switching the temperature units is offered only where there is a temperature.
                EXPECT_EQ(IsMenuItemEnabled(L"ESwi"), family.temperature);
                GCollectionRecord& record = brain.GetCollectionRecord();
                record.m_deltaT = 2.0;
                record.m_maxDuration = 42.0;
                ASSERT_TRUE(Save(app, path));
                Quit(app);
            }
            if (where != EWhere::kOnItsPort)
                Unlink(family.port);
            std::wstring other;
            if (where == EWhere::kOnAnotherPort)
                other = Link(family.otherPort, device->SlavePath(), family.adapter);

            GApplicationBrain app;
            GKDXBrain& brain = *app.GetKDXBrainObject();
            Start();
            StScriptDialogs dialogs;
            StScriptMessageBoxes boxes({-9});
            ASSERT_TRUE(Open(app, path));
            EXPECT_TRUE(dialogs.Names().empty()) << dialogs.Names().front();
            EXPECT_TRUE(boxes.Requests().empty());
            const std::vector<uint32_t> ids = brain.GetKDXSourceIDs(family.type);
            ASSERT_EQ(ids.size(), 1u);
            // A device on another port than the document names is found there: it takes over the
            // document's sensors with their columns, as on its own port.
            const SSourceView opened = View(brain, ids[0]);
            EXPECT_EQ(opened.live, where != EWhere::kAbsent);
            EXPECT_EQ(opened.sensors, saved.sensors);
            EXPECT_EQ(opened.columns, saved.columns);
            EXPECT_EQ(brain.GetCollectionRecord().m_deltaT, 2.0);
            EXPECT_EQ(brain.GetCollectionRecord().m_maxDuration, 42.0);
            EXPECT_EQ(IsMenuItemEnabled(L"Coll"), where != EWhere::kAbsent);
            if (where == EWhere::kOnAnotherPort) {
                const GKDXSource* source = brain.GetSourceByID(ids[0]);
                ASSERT_NE(source, nullptr);
                EXPECT_EQ(source->GetPortRef().GetLocation(), other);
                Unlink(family.otherPort);
            }
            Quit(app, true);
            Unlink(family.port);
        }
    }
}

// The tester's document: a GPS receiver, a balance and the power meter (and the older interface beside
// them), opened with all of them plugged in, first with the ports the last run remembered, then with none
// remembered (as an older run left the meter's out): all three connect, the document's sensors go to them
// with their columns, and nothing is asked. Before, the meter was not opened, "Locate Sensors" asked for its
// sensors, and Continue Without Collecting left all three offline. With the meter unplugged, the receiver and
// the balance connect and the meter stays offline with its sensors, without a question (before, the same
// question, and all three offline after it).
TEST_F(DocumentDevicesThreadTest, AReceiverABalanceAndAMeterConnectWithTheirDocument) {
    std::vector<std::unique_ptr<SDevice>> devices;
    std::vector<std::wstring> ports;
    for (const SSerialDeviceRow& family : kFamilies) {
        devices.push_back(family.make());
        ASSERT_TRUE(devices.back()->IsReady());
        ports.push_back(Link(family.port, devices.back()->SlavePath(), family.adapter));
    }
    const std::wstring path = DocumentPath("three.ckdx");
    std::vector<SSourceView> saved;
    {
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        Start();
        for (size_t i = 0; i < std::size(kFamilies); ++i)
            ConnectFromMenu(brain, kFamilies[i].type, ports[i]);
        for (const SSerialDeviceRow& family : kFamilies) {
            const std::vector<uint32_t> live = brain.GetLiveSourceIDs(family.type);
            ASSERT_EQ(live.size(), 1u) << family.what;
            saved.push_back(View(brain, live[0]));
        }
        ASSERT_TRUE(Save(app, path));
        Quit(app);
    }
    // The ports remembered; none remembered; the meter unplugged (its port gone).
    for (const int pass : {0, 1, 2}) {
        SCOPED_TRACE(pass == 0   ? "ports remembered"
                     : pass == 1 ? "no port remembered"
                                 : "the meter unplugged");
        if (pass == 2)
            Unlink(kFamilies[2].port);
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        if (pass == 1)
            GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames.clear();
        Start();
        StScriptDialogs dialogs;
        StScriptMessageBoxes boxes({-9});
        ASSERT_TRUE(Open(app, path));
        EXPECT_TRUE(dialogs.Names().empty()) << dialogs.Names().front();
        EXPECT_TRUE(boxes.Requests().empty());
        for (size_t i = 0; i < std::size(kFamilies); ++i) {
            SCOPED_TRACE(kFamilies[i].what);
            const std::vector<uint32_t> ids = brain.GetKDXSourceIDs(kFamilies[i].type);
            ASSERT_EQ(ids.size(), 1u);
            const SSourceView opened = View(brain, ids[0]);
            EXPECT_EQ(opened.live, pass != 2 || kFamilies[i].type != kTypeSourceKDXWattsUp);
            EXPECT_EQ(opened.sensors, saved[i].sensors);
            EXPECT_EQ(opened.columns, saved[i].columns);
        }
        EXPECT_TRUE(IsMenuItemEnabled(L"Coll"));
        Quit(app, pass != 0);
    }
}

// Bad ground under a document's devices: its GPS receiver's port now holds a balance, its port goes
// before the document is opened (a link to nothing), and the same document opened a second time while
// its receiver is connected. Each gives a sound result without a question: the receiver offline with
// its sensors, or connected once; the balance is not taken for a receiver.
TEST_F(DocumentDevicesThreadTest, ADocumentsDevicePortThatChangedOrWentLeavesItOfflineAndKept) {
    SReceiver receiver;
    ASSERT_TRUE(receiver.IsReady());
    const std::wstring port = Link("ttyACM37", receiver.SlavePath(), false);
    const std::wstring path = DocumentPath("gps.ckdx");
    SSourceView saved;
    {
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        Start();
        ConnectFromMenu(brain, kTypeSourceKDXGPSGarmin, port);
        ASSERT_EQ(brain.GetLiveSourceIDs(kTypeSourceKDXGPSGarmin).size(), 1u);
        saved = View(brain, brain.GetLiveSourceIDs(kTypeSourceKDXGPSGarmin)[0]);
        ASSERT_TRUE(Save(app, path));
        Quit(app);
    }
    SBalance balance;
    ASSERT_TRUE(balance.IsReady());
    const struct {
        const char* what;
        std::string target; // what the receiver's port now leads to
        bool openTwice;
        bool live;
    } cases[] = {
        {"a balance on the receiver's port", balance.SlavePath(), false, false},
        {"the port gone", fPorts + "/nothing-here", false, false},
        {"opened twice", receiver.SlavePath(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Link("ttyACM37", c.target, false);
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        Start();
        StScriptDialogs dialogs;
        StScriptMessageBoxes boxes({-9});
        ASSERT_TRUE(Open(app, path));
        if (c.openTwice)
            ASSERT_TRUE(Open(app, path));
        EXPECT_TRUE(dialogs.Names().empty());
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_TRUE(brain.GetKDXSourceIDs(kTypeSourceKDXOhausScoutPro).empty());
        const std::vector<uint32_t> ids = brain.GetKDXSourceIDs(kTypeSourceKDXGPSGarmin);
        ASSERT_EQ(ids.size(), 1u);
        const SSourceView opened = View(brain, ids[0]);
        EXPECT_EQ(opened.live, c.live);
        EXPECT_EQ(opened.sensors, saved.sensors);
        EXPECT_EQ(opened.columns, saved.columns);
        Quit(app);
    }
    Unlink("ttyACM37");
}

// Every kind added without hardware, with a collection set up, saved and opened again after a new
// start: each comes back offline with its sensors, their columns and the set-up, without a question.
TEST_F(DocumentDevicesThreadTest, KindsAddedWithoutHardwareComeBackOfflineAndKept) {
    const wchar_t* const kinds[] = {L"AdZa", L"AdVa", L"AdTv", L"AdGP", L"AdTe",
                                    L"AdOh", L"AdSy", L"AdOX", L"AdOM"};
    const std::wstring path = DocumentPath("offline.ckdx");
    std::vector<int32_t> types;
    std::vector<SSourceView> saved;
    {
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        Start();
        std::vector<uint32_t> added;
        for (const wchar_t* code : kinds) {
            const std::vector<uint32_t> before = brain.GetKDXSourceIDs(0);
            ASSERT_TRUE(GMenuDispatcher().Dispatch(code));
            DeliverAllPendingMessages();
            for (uint32_t id : brain.GetKDXSourceIDs(0))
                if (std::find(before.begin(), before.end(), id) == before.end()) {
                    types.push_back(brain.GetSourceByID(id)->GetType());
                    added.push_back(id);
                }
        }
        ASSERT_EQ(types.size(), std::size(kinds));
        // As saved: a later kind's columns may have renamed an earlier one's ("Temperature 1").
        for (size_t i = 0; i < added.size(); ++i) {
            saved.push_back(View(brain, added[i]));
            EXPECT_FALSE(saved.back().sensors.empty()) << WideToUTF8String(kinds[i]);
        }
        brain.GetCollectionRecord().m_deltaT = 0.5;
        brain.GetCollectionRecord().m_maxDuration = 30.0;
        ASSERT_TRUE(Save(app, path));
        Quit(app, true);
    }
    GApplicationBrain app;
    GKDXBrain& brain = *app.GetKDXBrainObject();
    Start();
    StScriptDialogs dialogs;
    StScriptMessageBoxes boxes({-9});
    ASSERT_TRUE(Open(app, path));
    EXPECT_TRUE(dialogs.Names().empty());
    EXPECT_TRUE(boxes.Requests().empty());
    ASSERT_EQ(brain.GetKDXSourceIDs(0).size(), types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(WideToUTF8String(kinds[i]));
        const std::vector<uint32_t> ids = brain.GetKDXSourceIDs(types[i]);
        ASSERT_EQ(ids.size(), 1u);
        const SSourceView opened = View(brain, ids[0]);
        EXPECT_FALSE(opened.live);
        EXPECT_EQ(opened.sensors, saved[i].sensors);
        EXPECT_EQ(opened.columns, saved[i].columns);
    }
    EXPECT_EQ(brain.GetCollectionRecord().m_deltaT, 0.5);
    EXPECT_EQ(brain.GetCollectionRecord().m_maxDuration, 30.0);
    EXPECT_FALSE(IsMenuItemEnabled(L"Coll"));
    Quit(app, true);
}
