// The older interface's remote set-up dialog: its seven texts from the source and the collection
// settings (instructions by firmware and mode, the sensor list with its remote note), OK and help,
// the dialog reached through the source, and a cancelled dialog that sends nothing to the interface.
#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "devices/GPortRef.h"
#include "dialogs/devices/GTessaroRemoteSetupDlg.h"

#include "CatalogueSensor.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

// The dialog's text controls, as the tests below read them: 2177 battery, 2178 current
// requirements, 2179 instructions, 2180 mode, 2181 sensor list, 2182 description of the settings,
// 2183 warm-up time.
constexpr int32_t kTextIDs[] = {2177, 2178, 2179, 2180, 2181, 2182, 2183};

// The scripted interface's source, whose checks before the dialog always pass; it counts the
// set-ups it is asked for.
class CheckedTessaroSource : public TessaroTestSource {
public:
    using TessaroTestSource::TessaroTestSource;
    bool IsRemoteSetupOK() const override { return true; }
    // Reports success without sending a set-up, so the caller goes on as after a real one. The
    // counter is written through setUps, which therefore has to be set before a set-up is asked
    // for; the fixture does so in SetUp.
    bool DoRemoteSetup() override {
        ++*setUps;
        return true;
    }
    // Outlives the source, which the brain disconnects after a set-up.
    int32_t* setUps = nullptr;
};

// A brain of its own with one opened, scripted interface, and a store holding the seven texts.
// Most tests run the dialog logic on that store; the last ones reach the dialog through the source
// or the brain.
class TessaroRemoteSetupDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        TraceCapture traces;
        ASSERT_TRUE(LoadTextsAndCatalogue());
        AddTimeColumn(fBrain);
        auto device = std::make_unique<TessaroTestDevice>();
        // The plain pointer is taken before the device moves into the source, as a way to look at
        // what was written. It is good only as long as the source keeps the device.
        fDevice = device.get();
        fSource = static_cast<CheckedTessaroSource*>(
            fBrain.AddSource(std::make_unique<CheckedTessaroSource>(&fBrain, std::move(device))));
        ASSERT_NE(fSource, nullptr);
        const GPortRef port(GPortRef::kPortUSB, L"tessaro-a", L"tessaro-a", GPortRef::kMakerVendorID, 1);
        // The port is set and the device opened by hand, in place of a search for connected
        // interfaces. The check that follows stops the test early if the scripted device did not
        // open.
        fSource->SetPortRef(port);
        fSource->OpenDevice(port);
        ASSERT_TRUE(fSource->IsDeviceOpen());
        // The counter belongs to the fixture, so it can still be read after the source has been
        // disconnected.
        fSource->setUps = &fSetUps;
        fDialog = OSNewDialogStore();
        for (int32_t id : kTextIDs)
            OSAddControl(fDialog, id, EControlKind::kText);
    }
    void TearDown() override {
        OSDeleteDialogStore(fDialog);
        // Messages are delivered here, while the application and the brain still exist; both are
        // members and go only after TearDown.
        DeliverAllPendingMessages();
    }

    // The catalogue sensor of the ID name on the channel, changed by edit before it is made.
    GKDXSensor* AddSensor(const std::wstring& idName, int32_t channel,
                          void (*edit)(SSensorRecord&) = nullptr) {
        // The edit changes this local record, from which the sensor and its default calibration
        // are then made. It is a plain function pointer, so the lambdas passed for it cannot
        // capture anything.
        SSensorRecord record;
        EXPECT_TRUE(FindSensorRecordByIDName(idName, &record)) << idName;
        if (edit != nullptr)
            edit(record);
        GKDXSensor* sensor = fBrain.AddSensor(std::make_unique<GKDXSensor>(
            record, fSource->GetID(), channel, GetDefaultCalibrationRecord(record, record.m_BaseAutoID)));
        // The brain owns the sensor by now; its data columns are added separately.
        fBrain.AddColumnsForSensor(sensor, false, false, false);
        return sensor;
    }
    void SetFirmware(double version) {
        // The firmware version is the first value of the status record, so it is set by giving the
        // source a whole record with the other values at zero. No status has to be asked of the
        // device.
        std::vector<double> status(kTessaroStatusValues, 0.0);
        status[0] = version;
        ASSERT_TRUE(fSource->SetLastStatusRecord(status));
    }
    void SetMode(int32_t mode) { fBrain.GetCollectionRecord().m_collectionMode = mode; }
    // The state is used without a check, so the ID has to be one of kTextIDs, which SetUp adds to
    // the store.
    std::wstring Text(int32_t id) { return OSControlState(fDialog, id)->text; }
    static std::wstring Key(const wchar_t* key) { return GetStringByKey(key); }
    // The line the sensor list gives a sensor.
    std::wstring Line(const GKDXSensor* sensor, bool remote) {
        // The units follow the name without a space, while the note for sensors that cannot log
        // has one before it, as in "Channel 1: Temperature Probe(°C) (cannot log remotely)".
        std::wstring line = fSource->GetChannelFullName(sensor->GetChannelIndex()) + L": " +
                            sensor->GetSensorRecord().m_LocalName + sensor->GetParenthesizedUnits();
        if (!remote)
            line += L" " + Key(L"IDSX_REMOTE_UNSUPPORTED");
        return line + L"\n";
    }

    TestApplication fApp;
    // Declared after fApp because its initialiser takes that member's address; it is also
    // destroyed before it.
    GKDXBrain fBrain{&fApp};
    CheckedTessaroSource* fSource = nullptr;
    TessaroTestDevice* fDevice = nullptr;
    SPlatformDialog* fDialog = nullptr;
    int32_t fSetUps = 0;
};

} // namespace

// Compares the texts with what the source returns, which shows that each lands in its own control,
// and pins the mode and the battery line as written out.
TEST_F(TessaroRemoteSetupDlgTest, TheDialogShowsTheSourcesTextsAndTheMode) {
    SetFirmware(6.1);
    SetMode(GCollectionRecord::kModeTime);
    AddSensor(L"TMP", 1);
    // Every control starts with a text that must be replaced, so one left unset by Initialize
    // would differ from the expected text.
    for (int32_t id : kTextIDs)
        OSSetControlText(fDialog, id, L"stale");

    GTessaroRemoteSetupDlg logic;
    logic.Initialize(fDialog, fSource);
    EXPECT_EQ(logic.GetSource(), fSource);
    EXPECT_EQ(Text(2179), fSource->GetRemoteSetupInstructions());
    EXPECT_EQ(Text(2180), L"Time Based");
    EXPECT_EQ(Text(2182), fSource->GetDescriptionForRemoteSettings());
    EXPECT_NE(Text(2182), Key(L"IDSX_NO_REMOTE_DESCRIPTION")) << "a time-based run is described";
    EXPECT_EQ(Text(2181), fSource->GetRemoteSensorListText());
    EXPECT_NE(Text(2181), L"");
    EXPECT_EQ(Text(2177), L"Interface battery: OK");
    EXPECT_EQ(Text(2178), fSource->GetSensorCurrentRequirementsText());
    EXPECT_EQ(Text(2183), fSource->GetWarmupTimeText());
    // The texts come from the status record set above, the settings and the sensors, so opening
    // the dialog must not cause any traffic to the device.
    EXPECT_EQ(fDevice->GetAllWritten(), "") << "building the texts asks the interface nothing";

    // The texts are made once: a later change of mode leaves them as they were.
    SetMode(GCollectionRecord::kModeSelectedEvents);
    EXPECT_EQ(Text(2180), L"Time Based");
}

// In this mode the instructions end with the fourth paragraph, and the settings text falls back to
// the one for runs without a description, in contrast to the time-based run above.
TEST_F(TessaroRemoteSetupDlgTest, SelectedEventsNameTheModeAndTheEventParagraph) {
    SetFirmware(6.1);
    SetMode(GCollectionRecord::kModeSelectedEvents);
    AddSensor(L"TMP", 1);
    GTessaroRemoteSetupDlg logic;
    logic.Initialize(fDialog, fSource);
    EXPECT_EQ(Text(2180), Key(L"IDSX_DATA_COLLECT_MODE_SELECTED_EVENT"));
    const std::wstring last = Key(L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS4");
    // Guards the subtraction on the next line: with a text shorter than the paragraph the unsigned
    // difference would wrap and substr would throw.
    ASSERT_GE(Text(2179).size(), last.size());
    EXPECT_EQ(Text(2179).substr(Text(2179).size() - last.size()), last);
    EXPECT_EQ(Text(2182), Key(L"IDSX_NO_REMOTE_DESCRIPTION"));
}

TEST_F(TessaroRemoteSetupDlgTest, TheInstructionsFollowTheFirmwareAndTheMode) {
    const struct {
        double firmware;
        int32_t mode;
        const wchar_t* second;
        const wchar_t* third;
    } cases[] = {
        {6.0626, GCollectionRecord::kModeTime, L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS2",
         L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS3"},
        {6.0627, GCollectionRecord::kModeTime, L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS2_NEWER",
         L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS3"},
        {6.0627, GCollectionRecord::kModeSelectedEvents, L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS2_NEWER",
         L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS4"},
        {5.0, GCollectionRecord::kModeEventsWithEntry, L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS2",
         L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firmware << " mode " << c.mode);
        SetFirmware(c.firmware);
        SetMode(c.mode);
        // The paragraphs are joined by an empty line, with none after the last.
        EXPECT_EQ(fSource->GetRemoteSetupInstructions(), Key(L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS1") +
                                                             L"\n\n" + Key(c.second) + L"\n\n" +
                                                             Key(c.third));
    }
}

TEST_F(TessaroRemoteSetupDlgTest, TheSensorListNotesSensorsThatCannotLogAndLeavesOutOutputs) {
    EXPECT_EQ(fSource->GetRemoteSensorListText(), L"") << "no sensor, no line";

    // Added before the sensor on channel 1, so a list in order of adding would come out the wrong
    // way round.
    const GKDXSensor* first = AddSensor(L"TMP", 2);
    // The record is the catalogue's apart from this flag, so the note in the list can only come
    // from it.
    const GKDXSensor* local = AddSensor(L"TMP", 1, [](SSensorRecord& r) { r.m_UserRemoteSupported = false; });
    AddSensor(L"TMP", 5, [](SSensorRecord& r) { r.m_ChannelKind = kChannelKindDigitalOut; });
    ASSERT_FALSE(first->GetUnits().empty()) << "the list shows the units in parentheses";

    // In the brain's order (channel 1 first), each line ended; the output sensor is not listed.
    const std::wstring list = fSource->GetRemoteSensorListText();
    EXPECT_EQ(list, Line(local, false) + Line(first, true));
    // The same list written out in full. Line builds its text from the source's and the sensor's
    // own functions, so a change in those would alter both sides of the check above and go unseen
    // there.
    EXPECT_EQ(list, L"Channel 1: Temperature Probe(\u00B0C) (cannot log remotely)\n"
                    L"Channel 2: Temperature Probe(\u00B0C)\n");
    EXPECT_EQ(list.find(L"Channel 5"), std::wstring::npos) << list;
}

TEST_F(TessaroRemoteSetupDlgTest, OKConfirmsAndHelpOpensItsTopic) {
    AddSensor(L"TMP", 1);
    GTessaroRemoteSetupDlg logic;
    logic.Initialize(fDialog, fSource);
    EXPECT_TRUE(logic.OnOK());
    logic.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 87u);
}

TEST_F(TessaroRemoteSetupDlgTest, WithoutASourceTheFaultIsAssertedAndNoTextIsSet) {
    for (int32_t id : kTextIDs)
        OSSetControlText(fDialog, id, L"kept");
    StRecordAssertions assertions;
    GTessaroRemoteSetupDlg logic;
    logic.Initialize(fDialog, nullptr);
    // Exactly one report for the missing source, recorded by the object above; the seven texts
    // then show that nothing was filled in after it.
    EXPECT_EQ(assertions.Count(), 1u);
    for (int32_t id : kTextIDs)
        EXPECT_EQ(Text(id), L"kept") << id;
}

// Follows the path from the source to the window and back: the source hands itself over in the
// record, the responder plays the window, and its answer becomes the result of
// RunRemoteSetupDialog.
TEST_F(TessaroRemoteSetupDlgTest, TheSourceShowsTheDialogAndAnswersTheUsersChoice) {
    AddSensor(L"TMP", 1);
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        std::wstring shownMode;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            EXPECT_EQ(name, "LXTessaroRemoteSetupDlg");
            // The cast needs the exact type stored, a pointer to GKDXTessaroSource; asking for the
            // test's derived class would throw.
            auto* source = std::any_cast<GKDXTessaroSource*>(record);
            EXPECT_EQ(source, fSource);
            // The window builds its logic on the source it is given.
            GTessaroRemoteSetupDlg logic;
            logic.Initialize(fDialog, source);
            shownMode = Text(2180);
            // When the user cancels, OnOK is not called at all, as the first operand already
            // decides the answer.
            return confirm && logic.OnOK();
        });
        EXPECT_EQ(fSource->RunRemoteSetupDialog(), confirm);
        EXPECT_EQ(dialogs.Names().size(), 1u);
        // No mode is set in this test, so this is also the mode a new brain's settings start with.
        EXPECT_EQ(shownMode, L"Time Based");
    }
    // Without a window or a responder the dialog counts as cancelled.
    EXPECT_FALSE(fSource->RunRemoteSetupDialog());
}

TEST_F(TessaroRemoteSetupDlgTest, CancellingTheDialogSendsNothingToTheInterface) {
    AddSensor(L"TMP", 1);
    // Cancelling comes first because a confirmed set-up ends with the source disconnected, and a
    // second round could not start from it.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        // Drops what was written before this round, such as while opening the device, so the check
        // below sees only what the dialog led to.
        fDevice->ClearWrites();
        StScriptDialogs dialogs(
            [&](const std::string& name, std::any) { return name == "LXTessaroRemoteSetupDlg" && confirm; });
        StScriptMessageBoxes boxes;
        fBrain.UserRemoteSetup(fSource->GetID());
        ASSERT_FALSE(dialogs.Names().empty());
        // Only the first name is checked here, since a confirmed set-up may go on to further
        // dialogs; these are refused by the responder.
        EXPECT_EQ(dialogs.Names().front(), "LXTessaroRemoteSetupDlg");
        if (!confirm) {
            EXPECT_EQ(dialogs.Names().size(), 1u) << "nothing follows a cancelled dialog";
            EXPECT_EQ(fSetUps, 0);
            EXPECT_EQ(fDevice->GetAllWritten(), "");
        } else {
            // (The source is disconnected afterwards.)
            EXPECT_EQ(fSetUps, 1) << "a confirmed dialog lets the set-up go ahead";
        }
    }
}
