// The live-readout bar of the main window: a button per connected source in connect order, the
// no-device label while there is none, the icons by source type, the click that shows or hides a
// source's sensor-setup window, and the fitting of the readings to the window's width.
#include "GuiPageWindow.h"
#include "GuiSensorListRecords.h"

#include "Linux/gtk/LXLiveReadoutManager.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"
#include "devices/standin/ZedIO.h"

#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <algorithm>

namespace {

// Ten pixels a character: widths the table can be worked out from by hand.
double TenPerCharacter(const std::wstring& text) {
    return 10.0 * static_cast<double>(text.size());
}

// One row of the table. longTexts and shortTexts run in parallel, and chosen holds one text for
// each reading in the same order.
struct FitCase {
    const char* what;
    int32_t windowWidth;
    size_t sources;
    std::vector<std::wstring> longTexts, shortTexts;
    double available;
    std::vector<std::wstring> chosen;
};

// Readings fit only when their total is below the available width; equal is too wide. Twenty
// characters each for a, b and c make 600 px against 450: c in short form leaves 200 + 200 + 50 =
// 450, still not below, so b shrinks too and the total is 300. In the row with 40 px the values
// take 90; emptying the third leaves 60, emptying the second leaves 30, and the first keeps its
// 123.
TEST(LiveReadoutFitTest, ReadingsGiveWayFromTheLastToTheShortThenValueOnlyThenNoForm) {
    // The expected widths all follow one sum: the window's width less a margin of a tenth of it
    // but at least 40, less 30 per source, less 10 per reading. For 600 px, two sources and three
    // readings that is 600 - 60 - 60 - 30 = 450; for 300 px, one source and two readings it is 300
    // - 40 - 30 - 20 = 210.
    const std::vector<FitCase> cases = {
        {"600 px, one source, two readings: 490 px; the readings fit",
         600,
         1,
         {L"Force = 1.5 N", L"Position = 2 m"},
         {L"F = 1.5 N", L"x = 2 m"},
         490,
         {L"Force = 1.5 N", L"Position = 2 m"}},
        {"exactly the room: the last reading takes its short form",
         600,
         1,
         {std::wstring(25, L'a'), std::wstring(24, L'b')},
         {L"a = 1", L"b = 2"},
         490,
         {std::wstring(25, L'a'), L"b = 2"}},
        {"300 px: the margin is 40, not 30, so 210 px are exactly used up",
         300,
         1,
         {std::wstring(11, L'a'), std::wstring(10, L'b')},
         {L"a = 1", L"b = 2"},
         210,
         {std::wstring(11, L'a'), L"b = 2"}},
        {"an earlier reading keeps its long form while a later one shrinks",
         600,
         2,
         {std::wstring(20, L'a'), std::wstring(20, L'b'), std::wstring(20, L'c')},
         {L"a = 1", L"b = 2", L"c = 3"},
         450,
         {std::wstring(20, L'a'), L"b = 2", L"c = 3"}},
        {"all short forms too wide: values from the last",
         300,
         1,
         {std::wstring(30, L'a'), std::wstring(30, L'b')},
         {std::wstring(8, L'a') + L" = 1.25", L"b = 2.50"},
         210,
         {std::wstring(8, L'a') + L" = 1.25", L"2.50"}},
        {"not even the values fit: emptied from the last",
         100,
         1,
         {L"aaaaaaaaaa", L"bbbbbbbbbb", L"cccccccccc"},
         {L"a = 11111", L"b = 22222", L"c = 33333"},
         0,
         {L"", L"", L""}},
        {"values almost fit: only the last is emptied",
         200,
         3,
         {std::wstring(20, L'a'), std::wstring(20, L'b'), std::wstring(20, L'c')},
         {L"a = 123", L"b = 123", L"c = 456"},
         40,
         {L"123", L"", L""}},
        {"no readings", 600, 1, {}, {}, 510, {}},
    };
    for (const FitCase& each : cases) {
        SCOPED_TRACE(each.what);
        const double available =
            LXLiveReadoutManager::AvailableWidth(each.windowWidth, each.sources, each.longTexts.size());
        EXPECT_DOUBLE_EQ(available, each.available);
        EXPECT_EQ(LXLiveReadoutManager::FitStringVectors(TenPerCharacter, each.longTexts, each.shortTexts,
                                                         available),
                  each.chosen);
    }
}

TEST(LiveReadoutFitTest, TheValueOnlyFormDropsTheCharacterAfterTheFirstEquals) {
    // The character after the sign goes whatever it is, so "a=b" loses its b and gives an empty
    // text. Only the first sign counts: later ones stay in the value, and so does a trailing
    // space. A text without a sign comes back unchanged.
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"x = 1.5 m ", L"1.5 m "},   {L"a=", L""}, {L"=", L""}, {L"a=b", L""}, {L"a = b = 2", L"b = 2"},
        {L"no equals", L"no equals"}, {L"", L""},
    };
    for (const auto& [shortText, value] : cases)
        EXPECT_EQ(LXLiveReadoutManager::ValueOnlyText(shortText), value) << WideToUTF8String(shortText);
}

TEST(LiveReadoutFitTest, EmptiedReadingsStillAddTheirBulletAfterAKeptOne) {
    const std::wstring bullet(1, wchar_t(0x2022));
    // A bullet goes in front of a reading once the joined text is no longer empty. Two emptied
    // readings after a kept one therefore leave two bullets, while emptied readings at the start
    // leave none.
    EXPECT_EQ(LXLiveReadoutManager::JoinReadings({L"x = 1", L"", L""}), L"x = 1" + bullet + bullet);
    EXPECT_EQ(LXLiveReadoutManager::JoinReadings({L"x = 1", L"y = 2"}), L"x = 1" + bullet + L"y = 2");
    EXPECT_EQ(LXLiveReadoutManager::JoinReadings({L"", L"y = 2"}), L"y = 2");
    EXPECT_EQ(LXLiveReadoutManager::JoinReadings({L"", L""}), L"");
}

// The program's main window with the bar made where main makes it: after the menus, before the
// application.
class LiveReadoutBarTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
        StartGtk();
        InstallIcons();
        // Messages still queued from an earlier test could name objects that no longer exist.
        DeleteAllPendingMessages();
        window = std::make_unique<LXMainWindow>();
        auto definitions = std::make_unique<GDynamicMenus>();
        std::wistringstream stream(
            UTF8ToWideString(ReadTestFile(SourceDir() + "/Source/Support/LanguageIndependent/Menus.xml")));
        definitions->ReadMenus(stream);
        menus = std::make_unique<LXMenuManager>(std::move(definitions));
        readouts = std::make_unique<LXLiveReadoutManager>();
        app = std::make_unique<GApplicationBrain>(window.get());
        DeliverAllPendingMessages();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
    }
    void TearDown() override {
        // Taken down in the reverse of the order of making. Left to the destructors, readouts, a
        // member of this class, would go before the inherited app that was made after it.
        app.reset();
        readouts.reset();
        menus.reset();
        window.reset();
        DeleteAllPendingMessages();
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
    }
    // A connect or disconnect message as the brain sends it to the application.
    void Send(int32_t message, uint32_t sourceID) {
        // The data is the address of this function's parameter, valid until Send returns. Whatever
        // the handling posts is delivered before the caller goes on to look at the bar.
        app->Message(message, &sourceID);
        DeliverAllPendingMessages();
    }
    // In the bar's own order, so comparing the vectors also checks the order of the buttons.
    std::vector<Gtk::Widget*> BarChildren() const { return readouts->GetBar()->get_children(); }
    // Null when the ID has no widget and also when its widget is no button, as with the label kept
    // under ID 0.
    Gtk::Button* ButtonOf(uint32_t sourceID) const {
        return dynamic_cast<Gtk::Button*>(readouts->GetWidget(static_cast<int32_t>(sourceID)));
    }
    // A link with one sensor plugged into the shown 900 pixel window: its button, or null.
    Gtk::Button* PlugLink() {
        constexpr uint32_t kLinkProductID = 3;
        window->GetUSBPoller().SetQuinIOHandle(0);
        app->Message(GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
        DeliverAllPendingMessages();
        window->resize(900, 600);
        window->show();
        // Gives the window time to be mapped and sized before readings are fitted to it.
        RunMainLoopFor(200);
        ZedIOStandIn_AddMeasuringDevice("Zandle 01", GPortRef::kMakerVendorID, kLinkProductID,
                                        [](int64_t, int64_t sample) { return int32_t(2000 + sample % 5); });
        ZedIOStandIn_SetSensorAutoID("Zandle 01", 10);
        window->m_usbChanged = true;
        window->PollForUSBDevices();
        for (int pass = 0; pass < 4; ++pass)
            DeliverAllPendingMessages();
        const std::vector<uint32_t> links = brain->GetKDXSourceIDs(kTypeSourceKDXZandle);
        // An EXPECT, since a fatal assertion cannot be used in a function that returns a value.
        // With no link, fLink is 0 and the result is null, which the callers assert on.
        EXPECT_EQ(links.size(), 1u);
        fLink = links.empty() ? 0 : links.front();
        return links.empty() ? nullptr : ButtonOf(fLink);
    }
    // A digit anywhere in the label counts as a value; an empty label or one of bullets alone does
    // not.
    static bool ShowsAValue(Gtk::Button& button) {
        const std::string label = button.get_label();
        return std::any_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    std::unique_ptr<LXLiveReadoutManager> readouts;
    GKDXBrain* brain = nullptr;
    uint32_t fLink = 0;
};

TEST_F(LiveReadoutBarTest, ConnectedSourcesGetAButtonEachInConnectOrderAndTheLabelComesBackAfterTheLast) {
    EXPECT_NE(readouts->GetBar()->get_parent(), nullptr) << "the bar is in the main window";
    // The label is kept under ID 0 and stays alive while it is out of the bar: the same pointer is
    // compared again at the end.
    Gtk::Widget* label = readouts->GetWidget(0);
    ASSERT_NE(dynamic_cast<Gtk::Label*>(label), nullptr);
    EXPECT_EQ(BarChildren(), std::vector<Gtk::Widget*>{label});
    EXPECT_EQ(dynamic_cast<Gtk::Label*>(label)->get_text(), "No device connected");

    const uint32_t link = brain->CreateOfflineSource(kTypeSourceKDXZandle);
    const uint32_t handheld = brain->CreateOfflineSource(kTypeSourceKDXOmbrix);
    ASSERT_NE(link, 0u);
    ASSERT_NE(handheld, 0u);
    Send(kMsgKDXSourceConnected, link);
    Send(kMsgKDXSourceConnected, handheld);
    // Connected a second time, the link must neither get another button nor move behind the
    // handheld.
    Send(kMsgKDXSourceConnected, link);
    ASSERT_NE(ButtonOf(link), nullptr);
    ASSERT_NE(ButtonOf(handheld), nullptr);
    EXPECT_EQ(BarChildren(), (std::vector<Gtk::Widget*>{ButtonOf(link), ButtonOf(handheld)}))
        << "one button per source, in connect order, the label out of the bar";
    EXPECT_NE(ButtonOf(link)->get_image(), nullptr);
    EXPECT_NE(ButtonOf(handheld)->get_image(), nullptr);

    Send(kMsgKDXSourceDisconnected, link);
    EXPECT_EQ(BarChildren(), std::vector<Gtk::Widget*>{ButtonOf(handheld)}) << "one of two goes: no label";
    Send(kMsgKDXSourceDisconnected, 424242);
    EXPECT_EQ(BarChildren().size(), 1u) << "an ID without a button changes nothing";
    Send(kMsgKDXSourceDisconnected, handheld);
    EXPECT_EQ(BarChildren(), std::vector<Gtk::Widget*>{label});
    EXPECT_EQ(readouts->GetWidget(static_cast<int32_t>(handheld)), nullptr);
}

// The serial families' buttons show their device as the others do.
TEST_F(LiveReadoutBarTest, TheBalanceGPSAndPowerMeterButtonsHaveTheirIcons) {
    for (const int32_t type : {kTypeSourceKDXOhausScoutPro, kTypeSourceKDXGPSGarmin, kTypeSourceKDXWattsUp}) {
        SCOPED_TRACE(type);
        const uint32_t id = brain->CreateOfflineSource(type);
        ASSERT_NE(id, 0u);
        // Started before the message goes out, because the button and its icon are made while it
        // is handled.
        TraceCapture trace;
        Send(kMsgKDXSourceConnected, id);
        ASSERT_NE(ButtonOf(id), nullptr);
        auto* image = dynamic_cast<Gtk::Image*>(ButtonOf(id)->get_image());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->get_storage_type(), Gtk::IMAGE_PIXBUF) << "the icon file was read";
        EXPECT_EQ(trace.Text().find(L"unknown source type"), std::wstring::npos);
    }
}

TEST_F(LiveReadoutBarTest, SourceTypesWithoutAnIconGetAPlainButtonAndTheTrace) {
    // An ID that names no object (a connect message without data) has no icon.
    for (uint32_t id : {424242u, uint32_t(-1)}) {
        SCOPED_TRACE(id);
        TraceCapture trace;
        Send(kMsgKDXSourceConnected, id);
        // ButtonOf casts the ID to int32_t, so uint32_t(-1) is looked up as -1, the ID a message
        // without data gives.
        ASSERT_NE(ButtonOf(id), nullptr);
        EXPECT_EQ(ButtonOf(id)->get_image(), nullptr);
        EXPECT_NE(trace.Text().find(L"Setting ID for live readouts button to unknown source type"),
                  std::wstring::npos);
    }
    app->Message(kMsgKDXSourceConnected, nullptr);
    EXPECT_NE(readouts->GetWidget(-1), nullptr) << "a message without data names the source -1";
    readouts->UpdateLiveReadouts();
    EXPECT_EQ(ButtonOf(424242)->get_label(), "") << "a button without a source gathers nothing";
}

TEST_F(LiveReadoutBarTest, AClickShowsAndHidesTheSourcesSetupWindowAndIsTracedWithoutOne) {
    const uint32_t link = brain->CreateOfflineSource(kTypeSourceKDXZandle);
    // What creating the source posted is handled before the connect message goes out.
    DeliverAllPendingMessages();
    Send(kMsgKDXSourceConnected, link);
    Send(kMsgKDXSourceConnected, 424242);
    GKDXInterface* setup = app->GetMainWindow()->GetKDXInterface(link);
    ASSERT_NE(setup, nullptr) << "the link has a sensor-setup window logic";
    // Taken as found, not assumed: one click must flip it and a second must bring it back.
    const bool shown = setup->OSIsWindowVisible();
    ButtonOf(link)->clicked();
    EXPECT_NE(setup->OSIsWindowVisible(), shown);
    ButtonOf(link)->clicked();
    EXPECT_EQ(setup->OSIsWindowVisible(), shown);

    // Started only now, so that the trace can come from the click on the orphaned button alone.
    TraceCapture trace;
    ButtonOf(424242)->clicked();
    EXPECT_NE(trace.Text().find(L"Orphaned readouts window found"), std::wstring::npos);
}

// Each button takes its own source's chosen texts; readings are plain labels.
TEST_F(LiveReadoutBarTest, EachButtonShowsItsOwnFittedReadingsAsPlainText) {
    // Buttons made directly for IDs without a source; ShowReadings matches its texts to them by
    // these IDs.
    readouts->CreateButtonForSource(501);
    readouts->CreateButtonForSource(502);
    readouts->SetTextMeasurer(TenPerCharacter);
    const std::wstring bullet(1, wchar_t(0x2022));
    // 600 px, two sources, four readings: 440 px. The second source's readings give way first.
    readouts->ShowReadings(
        {{501, {L"Speed_1 = 2 m/s", std::wstring(L"Bad ") + wchar_t(0xD800)}, {L"v = 2 m/s", L"b"}},
         {502, {std::wstring(18, L'a'), std::wstring(20, L'b')}, {L"a = 1", L"b = 2"}}},
        600);
    // A lone surrogate such as 0xD800 has no UTF-8 form, so the label carries U+FFFD in its place.
    EXPECT_EQ(ButtonOf(501)->get_label(), WideToUTF8String(L"Speed_1 = 2 m/s" + bullet + L"Bad \uFFFD"));
    // At full length the four texts are 15, 5, 18 and 20 characters, 580 px in all. Shortening the
    // last to 5 characters gives 430, below 440, so the other three keep their long forms.
    EXPECT_EQ(ButtonOf(502)->get_label(), WideToUTF8String(std::wstring(18, L'a') + bullet + L"b = 2"));
    // With underlines in use GTK would take the underscore of Speed_1 as a mnemonic mark and not
    // draw it.
    EXPECT_FALSE(ButtonOf(501)->get_use_underline()) << "an underscore in a reading is shown";
    // A window so narrow that everything is emptied: bullets stay between kept and emptied texts.
    readouts->ShowReadings(
        {{501, {L"x = 1"}, {L"x = 1"}}, {502, {L"", L"y = 2", L"z = 3"}, {L"", L"y = 2", L"z = 3"}}}, 100);
    // The deductions of 40 for the margin, 60 for two sources and 40 for four readings exceed the
    // 100 px, so no text is kept for a bullet to follow.
    EXPECT_EQ(ButtonOf(501)->get_label(), "");
    EXPECT_EQ(ButtonOf(502)->get_label(), "");
    // Null puts back the bar's own measuring in place of the ten pixels a character.
    readouts->SetTextMeasurer(nullptr);
    readouts->ShowReadings({{501, {L"Temperature = 21.5 \u00b0C"}, {L"T = 21.5 \u00b0C"}}}, 1000);
    EXPECT_EQ(ButtonOf(501)->get_label(), "Temperature = 21.5 \u00b0C")
        << "measured with the bar's own layout";
}

// The readings of a plugged stand-in link reach its button, fitted with the bar's Pango measuring.
TEST_F(LiveReadoutBarTest, APluggedLinksButtonShowsItsReadings) {
    Gtk::Button* button = PlugLink();
    ASSERT_NE(button, nullptr) << "the connect message made the button";
    // The live reading as the source's live-readout transfer leaves it in the sensor's column.
    const std::vector<GKDXSensor*> sensors = brain->GetSensorPtrVector(std::wstring(), fLink);
    ASSERT_EQ(sensors.size(), 1u);
    ASSERT_FALSE(sensors[0]->GetColumnIDs().empty());
    auto* column = dynamic_cast<GColumn*>(GetObjectByID(sensors[0]->GetColumnIDs().front()));
    ASSERT_NE(column, nullptr);
    // The value is put straight into the column, so the test does not depend on a transfer from
    // the device.
    column->SetCachedValue(21.5);
    // Up to 50 rounds of 100 ms, ending at the first digit. The update is asked for in each round,
    // so this test does not rely on the brain's tick.
    for (int waited = 0; waited < 5000 && !ShowsAValue(*button); waited += 100) {
        RunMainLoopFor(100);
        DeliverAllPendingMessages();
        readouts->UpdateLiveReadouts();
    }
    EXPECT_TRUE(ShowsAValue(*button)) << "the live readings are shown: " << button->get_label();
    RunMainLoopFor(300);
    SaveScreenShot("live_readout_bar");
    std::printf("live readout label: %s\n", button->get_label().c_str());
}

// The brain's live-readout tick alone fills the button, also while the window has no configured
// size on record (as the program's main window has it at start-up): the bar then fits the
// readings to the width the window was given.
TEST_F(LiveReadoutBarTest, TheLiveReadoutTickFillsTheButtonBeforeTheWindowsSizeIsOnRecord) {
    Gtk::Button* button = PlugLink();
    ASSERT_NE(button, nullptr);
    // Without the ticks the loops below could only time out, as nothing in this test asks for an
    // update.
    ASSERT_TRUE(brain->AreLiveReadoutsRunning());
    const std::vector<GKDXSensor*> sensors = brain->GetSensorPtrVector(std::wstring(), fLink);
    ASSERT_EQ(sensors.size(), 1u);
    ASSERT_FALSE(sensors[0]->GetColumnIDs().empty());
    auto* column = dynamic_cast<GColumn*>(GetObjectByID(sensors[0]->GetColumnIDs().front()));
    ASSERT_NE(column, nullptr);
    column->SetCachedValue(21.5);
    // The size on record goes first, because the rectangle cleared for the second round is not put
    // back.
    for (const bool recorded : {true, false}) {
        SCOPED_TRACE(recorded ? "size on record" : "no size on record");
        if (!recorded)
            window->m_rect = GRect();
        // Emptied so that a value left from the round before cannot pass for a new one.
        button->set_label("");
        for (int waited = 0; waited < 2000 && !ShowsAValue(*button); waited += 100) {
            RunMainLoopFor(100);
            DeliverAllPendingMessages();
        }
        EXPECT_TRUE(ShowsAValue(*button)) << "within 2 s of ticks: " << button->get_label();
    }
}

} // namespace
