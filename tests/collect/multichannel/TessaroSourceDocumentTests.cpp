// The older interface source's document element, the settings it takes over, its transport's
// making and deleting, the steps after connecting, the interface reset, the firmware answers, and
// the loss of a source that stops answering.
#include "collect/multichannel/GKDXTessaroSource.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"

#include "TessaroHandlerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class TessaroSourceDocumentTest : public TessaroHandlerFixture {
protected:
    std::vector<std::string> Writes() { return fDevice->GetWrites(); }

    // A source read from the text of a KDXTessaroSource element.
    static std::unique_ptr<GKDXTessaroSource> Read(const std::wstring& text) {
        std::wistringstream in(text);
        GFileIO reader(in);
        auto source = std::make_unique<GKDXTessaroSource>(nullptr);
        EXPECT_EQ(reader.GetNextTag(), kTagKDXTessaroSource);
        source->ReadFromFile(reader);
        return source;
    }
    static std::wstring Written(GKDXTessaroSource& source) {
        std::wostringstream out;
        source.WriteToXKDXStream(out);
        return out.str();
    }
};

} // namespace

TEST_F(TessaroSourceDocumentTest, TheEnhancedTimingTravelsWithTheDocument) {
    EXPECT_TRUE(fSource->GetEnhancedTiming()) << "a new source times its runs enhanced";
    for (bool on : {false, true}) {
        fSource->SetEnhancedTiming(on);
        SAnalogOutSettings analog;
        analog.m_waveform = 3;
        fSource->SetAnalogOutSettings(analog);
        const std::wstring text = Written(*fSource);
        EXPECT_NE(text.find(on ? L">1<" : L">0<"), std::wstring::npos) << text;
        std::unique_ptr<GKDXTessaroSource> read = Read(text);
        EXPECT_EQ(read->GetEnhancedTiming(), on);
        EXPECT_EQ(read->GetAnalogOutSettings().m_waveform, 3) << "the common part is read too";
        EXPECT_EQ(read->GetPortType(), GPortRef::kPortOffline);
    }
    // Only "1" switches it on; a document without the element keeps the default.
    const struct {
        const wchar_t* text;
        bool on;
    } cases[] = {
        {L"<KDXTessaroSource>\n<KDXTessaro_EnhancedTiming>0</KDXTessaro_EnhancedTiming>\n</"
         L"KDXTessaroSource>\n",
         false},
        {L"<KDXTessaroSource>\n<KDXTessaro_EnhancedTiming>2</KDXTessaro_EnhancedTiming>\n</"
         L"KDXTessaroSource>\n",
         false},
        {L"<KDXTessaroSource>\n<KDXTessaro_EnhancedTiming>yes</KDXTessaro_EnhancedTiming>\n</"
         L"KDXTessaroSource>\n",
         false},
        {L"<KDXTessaroSource>\n<KDXTessaro_EnhancedTiming>1</KDXTessaro_EnhancedTiming>\n</"
         L"KDXTessaroSource>\n",
         true},
        {L"<KDXTessaroSource>\n</KDXTessaroSource>\n", true},
    };
    for (const auto& c : cases) {
        TraceCapture traces;
        EXPECT_EQ(Read(c.text)->GetEnhancedTiming(), c.on) << c.text;
    }
}

TEST_F(TessaroSourceDocumentTest, OnlyAnotherOlderInterfaceHandsOverItsTiming) {
    TessaroTestSource* first = fSource;
    first->SetEnhancedTiming(false);
    const uint32_t firstID = first->GetID();
    auto other = std::make_unique<TessaroTestSource>(&fBrain, std::make_unique<TessaroTestDevice>());
    TessaroTestSource* second = static_cast<TessaroTestSource*>(fBrain.AddSource(std::move(other)));
    ASSERT_NE(second, nullptr);
    second->TakeSettingsFromSource(0);
    EXPECT_TRUE(second->GetEnhancedTiming());
    // An object that is no source of this family changes nothing.
    second->TakeSettingsFromSource(fBrain.GetID());
    EXPECT_TRUE(second->GetEnhancedTiming());
    second->TakeSettingsFromSource(firstID);
    EXPECT_FALSE(second->GetEnhancedTiming());
}

TEST_F(TessaroSourceDocumentTest, DeletingTheTransportPowersTheInterfaceDownOnce) {
    // The scripted interface goes with the transport: the commands are kept here.
    auto sent = std::make_shared<std::vector<std::string>>();
    fDevice->SetResponder([sent](const std::string& command) {
        sent->push_back(command);
        return std::string();
    });
    fSource->DeleteDevice();
    EXPECT_EQ(*sent, std::vector<std::string>{"s{102,0}\r"});
    EXPECT_EQ(fSource->GetDeviceIO(), nullptr);
    // Without a transport there is nothing to send, and that is no failure.
    TraceCapture traces;
    fSource->DeleteDevice();
    EXPECT_EQ(traces.Text().find(L"Failure Powering down Tessaro"), std::wstring::npos);
}

TEST_F(TessaroSourceDocumentTest, APowerDownThatFailsIsTracedAndTheTransportStillGoes) {
    fDevice->Vanish();
    TraceCapture traces;
    fSource->DeleteDevice();
    EXPECT_NE(traces.Text().find(L"Failure Powering down Tessaro"), std::wstring::npos);
    EXPECT_EQ(fSource->GetDeviceIO(), nullptr);
}

TEST_F(TessaroSourceDocumentTest, APortWithoutATransportKeepsThePortAndNoDevice) {
    auto sent = std::make_shared<std::vector<std::string>>();
    fDevice->SetResponder([sent](const std::string& command) {
        sent->push_back(command);
        return std::string();
    });
    const GPortRef offline(GPortRef::kPortOffline, L"tessaro-b", L"tessaro-b", 0, 0);
    EXPECT_TRUE(fSource->GKDXTessaroSource::InitDevice(offline));
    EXPECT_EQ(fSource->GetDeviceIO(), nullptr);
    EXPECT_EQ(fSource->GetPortRef(), offline);
    EXPECT_TRUE(sent->empty()) << "the old transport goes without a command";
    // Without a device every pause is the short one.
    EXPECT_EQ(fSource->GetCommandPause(), 5);
    EXPECT_EQ(fSource->GetDataListPause(), 5);
}

TEST_F(TessaroSourceDocumentTest, TheDataListPauseIsLongOnlyOnASerialLine) {
    EXPECT_EQ(fSource->GetDataListPause(), 5);
    OpenSource(GPortRef::kPortSerial);
    EXPECT_EQ(fSource->GetDataListPause(), 500);
}

TEST_F(TessaroSourceDocumentTest, ConnectingResettingAndRestoringTheInterface) {
    fSource->PrepareDeviceForUse();
    // Power always on wakes the interface with its own bare command first.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"s\r", "s\r", "s{102,-1}\r"}));
    fDevice->ClearWrites();
    fSource->ResetInterface();
    EXPECT_EQ(Writes(), std::vector<std::string>{"s{0}\r"});
    AddSensor(L"ACC", 2);
    AddSensor(L"MD", 5);
    fDevice->ClearWrites();
    fSource->RestoreInterfaceSetup();
    const std::vector<std::string> writes = Writes();
    ASSERT_GE(writes.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + 5),
              (std::vector<std::string>{"s{0}\r", "s{1,2,14}\r", "s{1,11,1}\r", "s\r", "s{102,-1}\r"}));
}

TEST_F(TessaroSourceDocumentTest, FirmwareAnswers) {
    EXPECT_TRUE(fSource->SupportsFirmwareUpdate());
    EXPECT_EQ(fSource->GetFirmwareFilePattern(), L"base-tb*.hex");
    EXPECT_DOUBLE_EQ(fSource->GetRequiredFirmwareVersion(), 6.0626);
    fSource->SetVersion(6.06);
    EXPECT_FALSE(fSource->IsFirmwareVersionOK());
    fSource->SetVersion(6.0626);
    EXPECT_TRUE(fSource->IsFirmwareVersionOK());
    // No firmware file beside the program: version 0, nothing newer.
    TraceCapture traces;
    if (fSource->GetFirmwareFilePath().empty()) {
        EXPECT_EQ(fSource->GetFirmwareFileVersion(), 0.0);
        EXPECT_FALSE(fSource->IsNewerFirmwareAvailable());
    }
}

TEST_F(TessaroSourceDocumentTest, ASourceThatStopsAnsweringGoesOfflineOnceAndTheUserTold) {
    const uint32_t id = fSource->GetID();
    const std::wstring description = fSource->GetSourceDescription(false);
    AddSensor(L"ACC", 1);
    StScriptMessageBoxes boxes;
    fDevice->Vanish();
    {
        TraceCapture traces;
        // Every failing command reports; the source is marked once.
        fSource->SendBareCommand();
        fSource->SendBareCommand();
        EXPECT_TRUE(fSource->IsTroubleReported());
        DeliverAllPendingMessages();
        DeliverAllPendingMessages();
    }
    // The source waits offline, with its sensor, for the interface's return.
    ASSERT_EQ(fBrain.GetSourceByID(id), fSource);
    EXPECT_EQ(fSource->GetPortType(), GPortRef::kPortOffline);
    EXPECT_EQ(fBrain.GetSensorPtrVector(std::wstring(), id).size(), 1u);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(description), std::wstring::npos);
    // A late report of the same source finds it offline; the program goes on.
    uint32_t late = id;
    TraceCapture traces;
    fBrain.Message(kMsgSourceTrouble, &late);
    DeliverAllPendingMessages();
    EXPECT_EQ(boxes.Requests().size(), 1u);
}
