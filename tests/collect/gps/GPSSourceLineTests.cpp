// The GPS receiver source on a true serial line: a scripted Garmin receiver on a pseudo-terminal's
// master at 9600 baud. The connection test takes the receiver's version and description, live
// readouts give its fix, its stored waypoints become a run; a receiver that falls silent in a run is
// reported not answering, the run stops and its rows stay.
#include "CatalogueSensor.h"
#include "GPSPtyReceiver.h"
#include "GPSReceiverScript.h"
#include "TestSupport.h"
#include "collect/framework/RunThreadTestSupport.h"
#include "support/TestApplication.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/STemporaryRemoteData.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/gps/SGPSRetrievalChoice.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/OSServices.h"
#include "devices/GPortRef.h"

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Both tests start from a source whose line is open but which has not yet been through a
// connection test: SetUp scripts the receiver and opens the port, and each test calls
// KDXTestConnection itself. The script stays open to change during a test, which is how one test
// adds a download and the other silences the receiver.
class GPSSourceLineThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        TraceCapture traces;
        // A fatal failure here ends SetUp and keeps the test body from running, so the bodies can
        // use fSource without checking it again.
        ASSERT_TRUE(LoadTextsAndCatalogue());
        ASSERT_TRUE(fReceiver.IsReady());
        GarminReceiverScript& script = fReceiver.Script();
        // The version is given in hundredths: 412 here is read back as 4.12 in the first test.
        script.SetProduct("GPSMAP Scripted", 412);
        // The D108 after A100 is the format of the waypoint records, so it has to agree with the
        // MakeWaypoint(108, ...) calls in the first test.
        script.SetProtocolArray(
            GarminReceiverScript::MakeProtocolArray({"P000", "L001", "A010", "A100", "D108", "A201", "D202",
                                                     "D108", "A301", "D301", "A800", "D800"}));
        script.SetPVT(GarminReceiverScript::MakePVT(51.5, -0.125, 30, 15, 0, 2));
        fSource = static_cast<GKDXGPSGarminSource*>(
            fBrain.AddSource(std::make_unique<GKDXGPSGarminSource>(&fBrain)));
        const GPortRef port(GPortRef::kPortSerial, fReceiver.GetSlavePathWide(), fReceiver.GetSlavePathWide(),
                            0, 0);
        // InitDevice makes the transport for the port type and OpenDevice then opens it, so the
        // order matters.
        fSource->InitDevice(port);
        fSource->OpenDevice(port);
        ASSERT_TRUE(fSource->IsDeviceOpen());
    }
    // A test that stops early can leave its run going. The run is stopped first, so that messages
    // queued by the stop are deleted as well.
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeleteAllPendingMessages();
    }

    // Members are destroyed in reverse order, so the receiver, declared first, outlives the brain
    // and the source that talks to it.
    GPSPtyReceiver fReceiver{GPSPtyReceiver::EKind::kGarmin, 100};
    TestApplication fApp;
    GStdObject fDocument{kTypeDocument, &fApp};
    GKDXBrain fBrain{&fApp};
    GKDXGPSGarminSource* fSource = nullptr;
};

} // namespace

TEST_F(GPSSourceLineThreadTest, TheReceiverConnectsGivesItsFixAndItsStoredWaypoints) {
    // The three names cover the numbering cases: "12" and "3.5" read as numbers, while "A7" does
    // not and takes its place in the list, 2.
    fReceiver.Script().SetDownload(7, 3,
                                   {{35, GarminReceiverScript::MakeWaypoint(108, 51.0, 0.5, 10, "12")},
                                    {35, GarminReceiverScript::MakeWaypoint(108, 51.1, 0.6, 10, "A7")},
                                    {35, GarminReceiverScript::MakeWaypoint(108, 51.2, 0.7, 10, "3.5")}});
    ASSERT_EQ(fSource->KDXTestConnection(), 0);
    EXPECT_DOUBLE_EQ(fSource->GetVersionNumber(), 4.12);
    EXPECT_EQ(fSource->GetReceiverDescription(), L"GPSMAP Scripted");
    EXPECT_EQ(fReceiver.GetLineBaudRate(), 9600);

    fSource->StartGPSLiveReadouts();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The latitude is NaN until a fix arrives, so a finite value ends the wait. If five seconds
    // pass without one, the loop just ends and the comparison below fails, because NaN is near
    // nothing.
    while (!std::isfinite(fSource->GetGPSLatitude()) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(fSource->UpdateGPSLocation());
    }
    EXPECT_NEAR(fSource->GetGPSLatitude(), 51.5, 1e-9);
    EXPECT_NEAR(fSource->GetGPSLongitude(), -0.125, 1e-9);
    fSource->StopGPSLiveReadouts();

    EXPECT_TRUE(fSource->HasRemoteData());
    StScriptDialogs dialogs([](const std::string&, std::any record) {
        // The cast must name exactly the pointer type that was put in the record, or any_cast
        // throws. The handler fills in the source's own choice through that pointer, and returning
        // true confirms the dialog.
        auto* choice = std::any_cast<SGPSRetrievalChoice*>(record);
        choice->m_chosen = {0, 1, 2};
        return true;
    });
    std::vector<STemporaryRemoteData> runs;
    std::wstring message;
    fSource->DoRetrieveRemoteData(&runs, &message);
    ASSERT_EQ(runs.size(), 1u) << message;
    // Waypoint names that read as numbers keep them; the others are numbered by their place.
    EXPECT_EQ(runs[0].m_values[0], (std::vector<double>{12, 2, 3.5}));
}

TEST_F(GPSSourceLineThreadTest, AReceiverFallingSilentMidRunIsLetGoAndTheRowsStay) {
    AddTimeColumn(fBrain);
    ASSERT_EQ(fSource->KDXTestConnection(), 0);
    // As after a connection from the menu: the five quantities of the fix get their sensors.
    fSource->ConnectIdentifiedSensors();
    GKDXSensor* latitude = fBrain.GetSensorForChannelIndex(fSource->GetID(), 1);
    ASSERT_NE(latitude, nullptr);
    const uint32_t latitudeColumn = latitude->GetColumnIDs().front();
    // The ID and the description are taken while the receiver is connected, because the checks
    // after the loss go by these and not through the source pointer.
    const uint32_t sourceID = fSource->GetID();
    const std::wstring description = fSource->GetSourceDescription(false);
    SetTimeBasedRun(fBrain, 1.0, 60.0);
    // The boxes are scripted before the run starts, so that the notice about the lost receiver is
    // recorded for the check at the end.
    StScriptMessageBoxes boxes;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    // The column is read afresh on each call, so the wait conditions and the final check see the
    // rows as they are at that moment.
    auto rows = [&] { return ColumnValues(fBrain, latitudeColumn); };
    // Collection goes on while the condition holds, here until two rows exist.
    CollectTicks(
        fBrain, [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }, 10,
        [&](int32_t) { return rows().size() < 2; }, 1, false);
    ASSERT_GE(rows().size(), 2u);
    ASSERT_TRUE(fBrain.IsCollecting());

    fReceiver.Script().SetSilent(true);
    // This time the wait lasts while the source is still online, so it ends as soon as the brain
    // has let the receiver go.
    CollectTicks(
        fBrain, [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }, 15,
        [&](int32_t) { return IsOnline(fBrain, sourceID); }, 1, false);
    // Whatever is still queued is handled first, so the checks below see the state after it.
    DeliverAllPendingMessages();
    EXPECT_FALSE(fBrain.IsCollecting());
    ExpectKeptOfflineWithNotice(fBrain, sourceID, boxes, description, "the receiver fell silent");
    const std::vector<double> kept = rows();
    ASSERT_GE(kept.size(), 2u);
    // The last row is not compared: with three rows kept, rows 0 and 1 must hold the fix. Adding
    // to r instead of subtracting from the unsigned size keeps the condition right for an empty
    // column too.
    for (size_t r = 0; r + 1 < kept.size(); ++r)
        EXPECT_NEAR(kept[r], 51.5, 1e-9) << "row " << r;
}
