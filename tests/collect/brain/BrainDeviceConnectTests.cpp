// The brain's connection of the devices present: the auto-open preference read as pairs (bounded, as
// outside input), the start-up pass over it and the USB devices (a device that never answers is gone
// after it), a port chosen in a connect menu with its failure question, the wake-up that finds a moved
// device by its device ID, and a document's sensors without sources given one offline interface.
#include "DeviceConnectTestSupport.h"

#include "collect/brain/SDeviceFamily.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include "CatalogueSensor.h"
#include "collect/sensors/SensorMapTestSupport.h"

#include <sstream>

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

class BrainDeviceConnect : public DeviceTestBase {};

// The serial ports the platform lists while alive.
class StScriptPortNames {
public:
    explicit StScriptPortNames(std::vector<std::wstring> names)
        : fPrevious(SetPortNamesResponder([names] { return names; })) {}
    ~StScriptPortNames() { SetPortNamesResponder(fPrevious); }
    StScriptPortNames(const StScriptPortNames&) = delete;
    StScriptPortNames& operator=(const StScriptPortNames&) = delete;

private:
    PortNamesResponder fPrevious;
};

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(BrainAutoOpenList, IsReadAsPairsOfFieldsEndingInSemicolons) {
    const struct {
        const wchar_t* text;
        Pairs pairs;
    } cases[] = {
        {L"", {}},
        {L"A;COM1;B;COM2;", {{L"A", L"COM1"}, {L"B", L"COM2"}}},
        {L"A;COM1;B;COM2", {{L"A", L"COM1"}, {L"B", L"COM2"}}},
        {L"A;", {{L"A", L""}}},
        {L"A", {{L"A", L""}}},
        {L";;", {{L"", L""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GKDXBrain::ParseAutoOpenPortNames(c.text), c.pairs) << c.text;
}

TEST(BrainAutoOpenList, IsBoundedInPairsAndFieldLength) {
    std::wstring many;
    for (size_t i = 0; i < GKDXBrain::kMaxAutoOpenPairs + 5; ++i)
        many += L"A;COM" + std::to_wstring(i) + L";";
    const std::wstring longField(GKDXBrain::kMaxAutoOpenFieldLength + 1, L'x');
    TraceCapture traces;
    EXPECT_EQ(GKDXBrain::ParseAutoOpenPortNames(many).size(), GKDXBrain::kMaxAutoOpenPairs);
    EXPECT_EQ(GKDXBrain::ParseAutoOpenPortNames(L"A;" + longField + L";B;COM2;"), (Pairs{{L"B", L"COM2"}}));
    EXPECT_NE(traces.Text().find(L"too long"), std::wstring::npos);
}

TEST_F(BrainDeviceConnect, StartOpensTheRememberedPortsButNeverASpectrometerOrTheWirelessSensor) {
    const std::wstring tessaro = GetStdTypeName(kTypeSourceKDXTessaro);
    fHost.autoOpen = tessaro + L";ttyS0;" + GetStdTypeName(kTypeSourceKDXSpectrometer) +
                     L";ttyS1;Nothing;ttyS2;" + GetStdTypeName(kTypeSourceKDXWendrix) + L";bt-1;" + tessaro +
                     L";ttyS3";
    StLogFile log;
    ASSERT_TRUE(IsTraceStreamOpen());
    fBrain.InitAndConnect();
    const std::string text = log.Text();
    EXPECT_EQ(CountOf(text, "Create new SourceDevice"), 2) << text;
    EXPECT_EQ(CountOf(text, "> = ttyS0"), 1);
    EXPECT_EQ(CountOf(text, "> = ttyS3"), 1);
    EXPECT_EQ(CountOf(text, "Tried to open unknown device: Nothing"), 1);
    // Neither serial interface answered: both are gone.
    EXPECT_TRUE(Sources().empty());
    EXPECT_TRUE(fBrain.IsHotPlugHandlingOn());
    EXPECT_TRUE(GKDXBrain::IsFirstStartDone());
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXChooseDefaultPageText));

    // Later starts still pass the wireless sensor over, whatever the setting: no Bluetooth here.
    StReplaceKeyText setting(L"IDSX_WENDRIX_OPEN_ON_INIT_AND_CONNECT", L"1");
    fHost.autoOpen = GetStdTypeName(kTypeSourceKDXWendrix) + L";bt-1;";
    StLogFile again;
    fBrain.InitAndConnect();
    EXPECT_EQ(CountOf(again.Text(), "Create new SourceDevice"), 0);
}

// Every family the start can make a source of, remembered by the last run: the start opens it again
// as its row says, a family on Bluetooth never on this platform.
TEST_F(BrainDeviceConnect, TheStartReopensEachRememberedFamilyAsItsRowSays) {
    StReplaceKeyText setting(L"IDSX_WENDRIX_OPEN_ON_INIT_AND_CONNECT", L"1");
    for (const SDeviceFamily& family : DeviceFamilies()) {
        if (!family.creatable && family.reopenedAtStart)
            continue; // no source class here
        SCOPED_TRACE(family.name);
        StRecordAssertions assertions;
        fHost.autoOpen = GetStdTypeName(family.type) + L";loc-1;";
        StLogFile log;
        fBrain.InitAndConnect();
        const bool reopened = family.reopenedAtStart && !family.bluetooth;
        EXPECT_EQ(CountOf(log.Text(), "Create new SourceDevice of type <" +
                                          WideToUTF8String(GetStdTypeName(family.type)) + ">"),
                  reopened ? 1 : 0)
            << log.Text();
        EXPECT_TRUE(assertions.Failures().empty());
        for (uint32_t id : fBrain.GetKDXSourceIDs(0))
            fBrain.DestroyKDXSource(id, false);
    }
}

TEST_F(BrainDeviceConnect, StartConnectsTheUsbDevicesAndDropsThoseThatNeverAnswer) {
    AddDevice("link-a");
    AddDevice("mute");
    ZedIOStandIn_SetDeviceInfo("mute", "", "");
    AddDevice("md", kVantrelProduct);
    AddDevice("probe", kTervolaProduct);
    fBrain.RememberRemovedInterface(L"link-a");
    fBrain.InitAndConnect();
    EXPECT_FALSE(fBrain.IsRemovedInterfaceLocation(L"link-a"));
    ASSERT_EQ(Sources().size(), 3u);
    EXPECT_EQ(SourceAt("mute"), nullptr);
    EXPECT_EQ(SourceAt("link-a")->GetType(), kTypeSourceKDXZandle);
    EXPECT_EQ(SourceAt("probe")->GetType(), kTypeSourceKDXTervola);
    EXPECT_EQ(SourceAt("md")->GetType(), kTypeSourceKDXVantrel);
    // What was found is the families' last-known list for the hot-plug poll.
    EXPECT_EQ(LastKnownUSBDeviceNames(kTypeSourceKDXZandle), (std::vector<std::wstring>{L"link-a", L"mute"}));
    EXPECT_EQ(LastKnownUSBDeviceNames(kTypeSourceKDXVantrel), std::vector<std::wstring>{L"md"});
}

TEST_F(BrainDeviceConnect, DeviceRepliesThatAreNoUsableVersionCountAsNoAnswer) {
    const struct {
        const char* name;
        std::string version;
        std::string serial;
    } cases[] = {
        {"nan", "nan", "s1"},
        {"negative", "-1", "s2"},
        {"infinite", "inf", "s3"},
        {"words", "1.0 beta", "s4"},
        {"long", std::string(200, '7'), "s5"},
        {"long-serial", "1.0", std::string(200, 's')},
    };
    for (const auto& c : cases) {
        AddDevice(c.name);
        ZedIOStandIn_SetDeviceInfo(c.name, c.version, c.serial);
    }
    // A device name that is no UTF-8 (its decoded name opens no device), one too long for the
    // library's buffer, and one good device.
    AddDevice("bad-\xff\xfe");
    AddDevice(std::string(300, 'n'));
    AddDevice("good");
    StRecordAssertions assertions;
    {
        TraceCapture traces;
        fBrain.InitAndConnect();
    }
    EXPECT_EQ(assertions.Count(), 0u);
    ASSERT_EQ(Sources().size(), 1u);
    EXPECT_EQ(Sources()[0]->GetPortRef().GetLocation(), L"good");
    EXPECT_EQ(Sources()[0]->GetVersionNumber(), 1.0);
}

TEST_F(BrainDeviceConnect, AMenuLinkThatDoesNotAnswerAsksAndNoLeavesNothing) {
    AddDevice("mute");
    ZedIOStandIn_SetDeviceInfo("mute", "", "");
    StScriptMessageBoxes boxes({-9});
    EXPECT_EQ(fBrain.AddOnlineSource(L"mute", 3), 0u);
    EXPECT_TRUE(Sources().empty());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kYesNo);
    EXPECT_NE(boxes.Requests()[0].message.find(GetStringByKey(L"IDSX_CONNECT_ZANDLE")), std::wstring::npos);

    // Yes tries again; the device answers then.
    StScriptMessageBoxes retry({-8});
    ZedIOStandIn_SetDeviceInfo("mute", "2.5", "x");
    // The list of the menu holds the free link; its index connects it.
    fBrain.AddOnlineSourceOrCheckForRemoteData(0, kTypeSourceKDXZandle);
    ASSERT_EQ(Sources().size(), 1u);
    EXPECT_EQ(Sources()[0]->GetVersionNumber(), 2.5);
    // Now in use, it is no longer listed: the same index does nothing.
    fBrain.AddOnlineSourceOrCheckForRemoteData(0, kTypeSourceKDXZandle);
    EXPECT_EQ(Sources().size(), 1u);
    EXPECT_TRUE(retry.Requests().empty());
}

TEST_F(BrainDeviceConnect, AScriptedSerialPortOpensAsAnOlderInterfaceNamedByThePort) {
    StScriptPortNames ports({L"ttyS0"});
    StScriptMessageBoxes boxes({-9});
    fBrain.AddOnlineSourceOrCheckForRemoteData(0, kTypeSourceKDXTessaro);
    // The source was made for the port and named by it; no interface answers here, so after the
    // question (naming the port) it is gone.
    EXPECT_EQ(fApp.announcedNames, std::vector<std::wstring>{L"ttyS0"});
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(L"ttyS0"), std::wstring::npos);
    EXPECT_TRUE(Sources().empty());
}

// A connection from the menu that leaves one source: the lone source's family sets the collection
// mode its row names (the spectrometer's full spectrum); beside another source, no family does.
TEST_F(BrainDeviceConnect, ALoneSourceSetsTheCollectionModeItsRowNames) {
    AddDevice("mute");
    ZedIOStandIn_SetDeviceInfo("mute", "", "");
    GCollectionRecord& record = fBrain.GetCollectionRecord();
    int setting = 0;
    for (const SDeviceFamily& family : DeviceFamilies()) {
        SCOPED_TRACE(family.name);
        setting += family.loneSourceCollectionMode >= 0 ? 1 : 0;
        for (const int32_t sources : {1, 2}) {
            for (int32_t i = 0; i < sources; ++i)
                fBrain.AddSource(std::make_unique<GKDXSource>(family.type, &fBrain));
            record.m_collectionMode = GCollectionRecord::kModeTime;
            StScriptMessageBoxes boxes({-9});
            EXPECT_EQ(fBrain.AddOnlineSource(L"mute", 3), 0u);
            const bool lone = sources == 1 && family.loneSourceCollectionMode >= 0;
            EXPECT_EQ(record.m_collectionMode,
                      lone ? family.loneSourceCollectionMode : GCollectionRecord::kModeTime)
                << sources << " sources";
            for (uint32_t id : fBrain.GetKDXSourceIDs(0))
                fBrain.RemoveSource(id);
        }
    }
    EXPECT_EQ(setting, 1);
    EXPECT_EQ(FindDeviceFamily(kTypeSourceKDXSpectrometer)->loneSourceCollectionMode,
              GCollectionRecord::kModeFullSpectrum);
}

TEST_F(BrainDeviceConnect, BluetoothAndUnknownKindsConnectNothing) {
    StScriptMessageBoxes boxes;
    EXPECT_EQ(fBrain.AddOnlineSource(L"bt", 11), 0u);
    {
        StRecordAssertions assertions;
        EXPECT_EQ(fBrain.AddOnlineSource(L"x", 17), 0u);
        EXPECT_EQ(fBrain.AddOnlineSource(L"x", -1), 0u);
        fBrain.AddOnlineSourceOrCheckForRemoteData(0, 12345);
        EXPECT_EQ(assertions.Count(), 3u);
    }
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_TRUE(Sources().empty());
}

TEST_F(BrainDeviceConnect, AfterSleepAMovedDeviceIsFoundByItsDeviceID) {
    AddDevice("port-1", kVantrelProduct);
    ZedIOStandIn_SetDeviceInfo("port-1", "1.0", "MD-7");
    AddDevice("lost", kVantrelProduct);
    fBrain.InitAndConnect();
    ASSERT_EQ(Sources().size(), 2u);
    GKDXSource* moved = SourceAt("port-1");
    const uint32_t movedID = moved->GetID();
    const uint32_t lostID = SourceAt("lost")->GetID();
    // Sleep: both are disconnected and marked; then the detector is on another port, the other gone,
    // and a new one came.
    for (GKDXSource* source : Sources()) {
        fBrain.DisconnectKDXSource(source->GetID());
        source->SetSleepMark(true);
    }
    ZedIOStandIn_Reset();
    AddDevice("port-2", kVantrelProduct);
    ZedIOStandIn_SetDeviceInfo("port-2", "1.0", "MD-7");
    AddDevice("new", kVantrelProduct);
    fBrain.HandleWakeup();

    ASSERT_EQ(Sources().size(), 2u);
    EXPECT_EQ(fBrain.GetSourceByID(lostID), nullptr) << "a marked source whose device did not come back";
    GKDXSource* back = fBrain.GetSourceByID(movedID);
    ASSERT_NE(back, nullptr) << "reconnected, not replaced";
    EXPECT_EQ(back->GetPortRef().GetLocation(), L"port-2");
    EXPECT_TRUE(back->IsDeviceOpen());
    EXPECT_FALSE(back->IsSleepMarked());
    ASSERT_NE(SourceAt("new"), nullptr);
    EXPECT_NE(SourceAt("new")->GetID(), movedID);
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXRestoreSavedSettings));
}

TEST_F(BrainDeviceConnect, SensorsWithoutSourcesGetOneOfflineOlderInterface) {
    TraceCapture traces;
    if (GetSensorMapRecords().empty())
        ASSERT_TRUE(InitMap());
    GKDXSensor* first = fBrain.AddSensor(CatalogueSensor(L"TMP", 0, 1));
    GKDXSensor* second = fBrain.AddSensor(CatalogueSensor(L"TMP", 4711, 2));
    fBrain.m_analogOutWaveForm = 2;
    fBrain.m_analogOutAmplitude = 3.5;
    fBrain.ReconcileOldSensors();
    const std::vector<GKDXSource*> sources = Sources();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0]->GetType(), kTypeSourceKDXTessaro);
    EXPECT_EQ(sources[0]->GetPortType(), GPortRef::kPortOffline);
    EXPECT_EQ(first->GetSourceID(), sources[0]->GetID());
    // A sensor that names its source keeps it, so the document is written back as it was read.
    EXPECT_EQ(second->GetSourceID(), 4711u);
    EXPECT_EQ(sources[0]->GetAnalogOutSettings().m_waveform, 2);
    EXPECT_EQ(sources[0]->GetAnalogOutSettings().m_amplitude, 3.5);
    // With a source there, nothing more is made.
    fBrain.ReconcileOldSensors();
    EXPECT_EQ(Sources().size(), 1u);
}

TEST_F(BrainDeviceConnect, AnOlderDocumentsColumnsGoToTheSensorOfTheirChannelSpecID) {
    StAppPrefsExist prefs;
    TraceCapture traces;
    if (GetSensorMapRecords().empty())
        ASSERT_TRUE(InitMap());
    std::wistringstream in(L"<KDXChannel>\n<KDXChannelIndex>2</KDXChannelIndex>\n"
                           L"<KDXChannelSensorIDName>TMP</KDXChannelSensorIDName>\n"
                           L"<KDXChannelSpecID>CH2</KDXChannelSpecID>\n</KDXChannel>\n");
    GFileIO reader(in);
    ASSERT_EQ(reader.GetNextTag(), kTagKDXChannel);
    auto read = std::make_unique<GKDXSensor>();
    read->ReadFromFile(reader);
    GKDXSensor* sensor = fBrain.AddSensor(std::move(read));
    ASSERT_EQ(sensor->GetChannelSpecID(), L"CH2");
    // A sensor that feeds a column already is left alone.
    GKDXSensor* fed = fBrain.AddSensor(CatalogueSensor(L"TMP", 0, 3));
    fed->AddColumnMatch(SColumnMatch{1, L"x"});

    GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
    GColumn* mine = latest->AddNewColumn(L"Temperature", L"T", L"C", false, true);
    mine->m_matchTag = L"111CH2Temperature";
    GColumn* other = latest->AddNewColumn(L"Other", L"O", L"C", false, true);
    other->m_matchTag = L"111CH3Temperature";
    fBrain.ReconcileOldSensors();

    EXPECT_EQ(mine->m_matchTag, L"Temperature");
    EXPECT_EQ(other->m_matchTag, L"111CH3Temperature");
    EXPECT_EQ(sensor->GetColumnMatches(), (std::vector<SColumnMatch>{{mine->GetID(), L"Temperature"}}));
    EXPECT_EQ(fed->GetColumnMatches().size(), 1u);
    EXPECT_EQ(Sources().size(), 1u);
}
