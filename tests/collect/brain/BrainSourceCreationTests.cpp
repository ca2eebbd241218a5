// The brain's making of sources: a source per type and port, refused for a port already served or a
// type without a class; its name (the port's for serial ports, else the smallest free number per type
// and port type, offline ones apart); the source server's order; the older interface's carry-over
// from an offline source; offline sources and interfaces made on request.
#include "DeviceConnectTestSupport.h"

#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GObjectTypes.h"
#include "data/GSourceServer.h"

namespace {

class BrainSourceCreation : public DeviceTestBase {
protected:
    uint32_t CreateUsb(int32_t type, const std::string& name, int32_t product) {
        return fBrain.CreateKDXSource(type, AddDevice(name, product));
    }
    uint32_t CreateOffline(int32_t type) {
        return fBrain.CreateKDXSource(type, GPortRef(GPortRef::kPortOffline, L"", L"", 0, 0));
    }
};

} // namespace

TEST_F(BrainSourceCreation, AUsbSourceIsConnectedAndTakesTheSmallestFreeNumber) {
    const uint32_t first = CreateUsb(kTypeSourceKDXVantrel, "md-a", kVantrelProduct);
    const uint32_t second = CreateUsb(kTypeSourceKDXVantrel, "md-b", kVantrelProduct);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    const GKDXSource* source = fBrain.GetSourceByID(first);
    EXPECT_TRUE(source->IsDeviceOpen());
    EXPECT_EQ(source->GetVersionNumber(), 1.0);
    EXPECT_NE(source->GetCollectHandler(0), nullptr);
    EXPECT_EQ(source->GetDeviceIDText(), L"md-a");
    EXPECT_EQ(Names(kTypeSourceKDXVantrel), (std::vector<std::wstring>{L"1", L"2"}));
    // Announced (543) once named.
    EXPECT_EQ(fApp.announcedNames, (std::vector<std::wstring>{L"1", L"2"}));

    // The number set free is taken again.
    fBrain.DestroyKDXSource(first, true);
    const uint32_t third = CreateUsb(kTypeSourceKDXVantrel, "md-c", kVantrelProduct);
    ASSERT_NE(third, 0u);
    EXPECT_EQ(fBrain.GetSourceByID(third)->GetPortName(), L"1");

    // Offline sources are numbered apart, with the offline prefix, and so is each type.
    const uint32_t offline = CreateOffline(kTypeSourceKDXVantrel);
    EXPECT_EQ(fBrain.GetSourceByID(offline)->GetPortName(), GetStringByKey(L"IDSX_OFFLINE") + L" 1");
    const uint32_t link = CreateUsb(kTypeSourceKDXZandle, "link", kZandleProduct);
    EXPECT_EQ(fBrain.GetSourceByID(link)->GetPortName(), L"1");
}

TEST_F(BrainSourceCreation, ASerialSourceIsNamedByItsPort) {
    const std::wstring port = Wide(MakeTestFolder("named-ports") + "/ttyS0");
    const uint32_t id =
        fBrain.CreateKDXSource(kTypeSourceKDXTessaro, GPortRef(GPortRef::kPortSerial, port, L"ttyS0", 0, 0));
    ASSERT_NE(id, 0u);
    EXPECT_EQ(fBrain.GetSourceByID(id)->GetPortName(), L"ttyS0");
    // No device answers on a serial port here: the source stays, closed, with no version.
    EXPECT_EQ(fBrain.GetSourceByID(id)->GetVersionNumber(), -1.0);
}

TEST_F(BrainSourceCreation, APortAlreadyServedIsRefusedAndLeavesTheRemovedList) {
    const GPortRef port = AddDevice("link");
    fBrain.RememberRemovedInterface(L"link");
    ASSERT_NE(fBrain.CreateKDXSource(kTypeSourceKDXZandle, port), 0u);
    EXPECT_FALSE(fBrain.IsRemovedInterfaceLocation(L"link"));
    fBrain.RememberRemovedInterface(L"link");
    EXPECT_EQ(fBrain.CreateKDXSource(kTypeSourceKDXZandle, port), 0u);
    EXPECT_FALSE(fBrain.IsRemovedInterfaceLocation(L"link")) << "forgotten even when refused";
    EXPECT_EQ(Sources().size(), 1u);
}

TEST_F(BrainSourceCreation, ATypeWithoutAClassMakesNothing) {
    for (int32_t type : std::vector<int32_t>{kTypeSourceKDXChromix, kTypeSourceKDXSpectrometer,
                                             kTypeSourceKDXKorbix, kTypeSourceKDXKGPS, 99}) {
        StRecordAssertions assertions;
        EXPECT_EQ(CreateOffline(type), 0u) << type;
        EXPECT_EQ(assertions.Count(), 1u) << type;
        // The menu command of such a family does nothing more.
        EXPECT_EQ(fBrain.AddOfflineInterface(type), 0u) << type;
    }
    EXPECT_TRUE(Sources().empty());
    EXPECT_TRUE(fHost.shownSetupWindows.empty());
}

TEST_F(BrainSourceCreation, APowerMeterIsMadeOffline) {
    StRecordAssertions assertions;
    const uint32_t id = CreateOffline(kTypeSourceKDXWattsUp);
    ASSERT_NE(id, 0u);
    EXPECT_NE(dynamic_cast<GKDXWattsUpSource*>(fBrain.GetSourceByID(id)), nullptr);
    EXPECT_EQ(fBrain.GetSourceByID(id)->GetPortType(), GPortRef::kPortOffline);
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(BrainSourceCreation, AGPSReceiverIsMadeOnAPortOrOffline) {
    StRecordAssertions assertions;
    const uint32_t offline = CreateOffline(kTypeSourceKDXGPSGarmin);
    ASSERT_NE(offline, 0u);
    EXPECT_EQ(fBrain.GetSourceByID(offline)->GetPortType(), GPortRef::kPortOffline);
    // A serial port nothing answers on: the source is made, and its connection failed.
    const uint32_t online =
        fBrain.CreateKDXSource(kTypeSourceKDXGPSGarmin, GPortRef(GPortRef::kPortSerial, L"/nonexistent/tty",
                                                                 L"/nonexistent/tty", 0, 0));
    ASSERT_NE(online, 0u);
    EXPECT_EQ(fBrain.GetSourceByID(online)->GetVersionNumber(), -1.0);
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(BrainSourceCreation, TheSourceServerListsByTypeThenName) {
    // Names compare as text: "10" before "9".
    const uint32_t nine = CreateOffline(kTypeSourceKDXZandle);
    const uint32_t ten = CreateOffline(kTypeSourceKDXZandle);
    fBrain.GetSourceByID(nine)->SetPortName(L"9");
    fBrain.GetSourceByID(ten)->SetPortName(L"10");
    const uint32_t md = CreateUsb(kTypeSourceKDXVantrel, "md", kVantrelProduct);
    const uint32_t older = CreateOffline(kTypeSourceKDXTessaro);
    EXPECT_EQ(GetSourceServer()->GetChildIDVector(), (std::vector<uint32_t>{older, ten, nine, md}));
}

TEST_F(BrainSourceCreation, AnOlderInterfaceTakesTheEnhancedTimingOfItsOfflineNamesake) {
    // Descriptions end in ":" and a number; the offline source of the same number is the donor.
    StReplaceKeyText description(L"IDSX_SOURCE_DESCRIPTION", L"{NAME}:{PORT}");
    const uint32_t donorID = CreateOffline(kTypeSourceKDXTessaro); // "Offline 1" reads 0
    auto* donor = static_cast<GKDXTessaroSource*>(fBrain.GetSourceByID(donorID));
    donor->SetPortName(L"7");
    donor->SetEnhancedTiming(false);
    const auto* other = static_cast<GKDXTessaroSource*>(fBrain.GetSourceByID(
        fBrain.CreateKDXSource(kTypeSourceKDXTessaro, GPortRef(GPortRef::kPortSerial, L"a", L"8", 0, 0))));
    const auto* taker = static_cast<GKDXTessaroSource*>(fBrain.GetSourceByID(
        fBrain.CreateKDXSource(kTypeSourceKDXTessaro, GPortRef(GPortRef::kPortSerial, L"b", L"7", 0, 0))));
    ASSERT_NE(other, nullptr);
    ASSERT_NE(taker, nullptr);
    EXPECT_TRUE(other->GetEnhancedTiming()) << "without a namesake the default stands";
    EXPECT_FALSE(taker->GetEnhancedTiming());
}

TEST_F(BrainSourceCreation, AnOfflineInterfaceOnRequestMarksTheDocumentAndShowsItsSetup) {
    const uint32_t id = fBrain.AddOfflineInterface(kTypeSourceKDXTessaro);
    ASSERT_NE(id, 0u);
    const GKDXSource* source = fBrain.GetSourceByID(id);
    EXPECT_EQ(source->GetPortType(), GPortRef::kPortOffline);
    EXPECT_EQ(source->GetPortName(), GetStringByKey(L"IDSX_OFFLINE") + L" 1");
    EXPECT_GE(fHost.modified, 1);
    EXPECT_EQ(fHost.shownSetupWindows, std::vector<uint32_t>{id});
    EXPECT_EQ(fApp.Count(kMsgKDXRefreshWindows), 1);
}

// Waits for ConnectSensorToChannel: an offline family with a built-in sensor gets it on channel 1.
TEST_F(BrainSourceCreation, AnOfflineMotionDetectorGetsItsBuiltInSensor) {
    TraceCapture traces;
    if (GetSensorMapRecords().empty())
        ASSERT_TRUE(InitMap());
    const uint32_t id = fBrain.CreateOfflineSource(kTypeSourceKDXVantrel);
    ASSERT_NE(id, 0u);
    const std::vector<GKDXSensor*> sensors = fBrain.GetSensorPtrVector(std::wstring(), id);
    ASSERT_EQ(sensors.size(), 1u);
    EXPECT_EQ(sensors[0]->GetSensorIDName(), L"USB_MD");
    EXPECT_EQ(sensors[0]->GetChannelIndex(), 1);
}
