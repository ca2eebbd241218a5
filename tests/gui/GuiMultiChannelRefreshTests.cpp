// The refresh of the multi-channel window bases from scripted sources, on small windows of their
// own: each channel's sensor name and reading (an empty channel clears both, a sensor without units
// shows its value and a space), the states while collecting or updating firmware, the analog-output
// picture of the waveform, the handheld and its mini sibling, the library version line, the
// handheld's about text once per showing, no refresh of a hidden window, and a source gone or of
// another family.
#include "GuiMultiChannelFixture.h"

#include "core/GTextUtils_Resources.h"

#include <functional>

using namespace multichannel;

namespace {

// The helpers that read a control give its text as UTF-8, so the wide strings of the brain are
// converted before the two are compared.
std::string UTF8(const std::wstring& text) {
    return WideToUTF8String(text);
}

} // namespace

TEST_F(MultiChannelBaseTest, EachChannelShowsItsSensorsNameAndReadingAndAnEmptyOneNothing) {
    TessaroProbe* source = nullptr;
    auto* window = dynamic_cast<MC*>(Connect(&source));
    ASSERT_NE(window, nullptr);
    const uint32_t id = source->GetID();
    GColumn* temperature = PutSensor(id, 1, L"TMP", 21.5);
    PutSensor(id, 2, L"CUR", 0.25);
    GColumn* gate = PutSensor(id, 5, L"KPG", 1.0);
    window->UpdateControls();
    // Channel 2 has to show a name before its sensor goes. Only then does the empty text expected
    // below prove that the refresh clears a label it wrote earlier; channel 3, which never had a
    // sensor here, could not show that.
    ASSERT_FALSE(Text(*window, MC::kIDSensorNameBase + 2).empty());
    ASSERT_TRUE(brain->UserRemoveSensor(id, 2));
    window->UpdateControls();

    // The expected names and units come from the sensor objects, not from literals, so the test
    // does not depend on the wording of the sensor catalogue. The null checks protect the table
    // below, which dereferences both pointers.
    const GKDXSensor* onOne = brain->GetSensorForChannelIndex(id, 1);
    const GKDXSensor* onFive = brain->GetSensorForChannelIndex(id, 5);
    ASSERT_NE(onOne, nullptr);
    ASSERT_NE(onFive, nullptr);
    // The row for channel 5 expects the value and a bare space, which is right only as long as
    // this sensor has no units.
    ASSERT_TRUE(onFive->GetUnits().empty()) << "the photogate has no units";
    struct SChannel {
        int32_t channel;
        std::string name;
        std::string reading;
    };
    const SChannel expected[] = {
        {1, UTF8(onOne->GetNameWithRange()),
         UTF8(temperature->GetPhotogateStateText() + L" " + onOne->GetUnits())},
        {2, "", ""},
        {3, "", ""},
        // No units: the value and the space.
        {5, UTF8(onFive->GetNameWithRange()), UTF8(gate->GetPhotogateStateText() + L" ")},
    };
    for (const SChannel& c : expected) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(Text(*window, MC::kIDSensorNameBase + c.channel), c.name);
        EXPECT_EQ(Text(*window, MC::kIDReadingBase + c.channel), c.reading);
    }
    // The table builds its expected reading from the column's own text, so both sides could be
    // wrong together. This line ties the label to the number that was put in, 21.5.
    EXPECT_NE(Text(*window, MC::kIDReadingBase + 1).find("21.5"), std::string::npos);
}

TEST_F(MultiChannelBaseTest, CollectingOrUpdatingFirmwareTakesTheChannelsIdentifyAndTimingAway) {
    struct SCase {
        const char* name;
        bool collecting;
        bool updating;
        int32_t port;
    };
    // Collecting takes away the channel buttons, Identify, the timing box and both sensor lists.
    // Updating firmware takes away the same controls except the lists, which stay usable. Port -1
    // takes away Identify alone, so the offline row still expects six sensitive channel buttons.
    const SCase cases[] = {
        {"idle", false, false, 0},
        {"collecting", true, false, 0},
        {"updating firmware", false, true, 0},
        {"offline", false, false, -1},
    };
    TessaroProbe* tessaro = nullptr;
    OmbrixProbe* handheld = nullptr;
    auto* older = dynamic_cast<MC*>(Connect(&tessaro));
    auto* family = dynamic_cast<MC*>(Connect(&handheld));
    ASSERT_NE(older, nullptr);
    ASSERT_NE(family, nullptr);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Collecting is a state of the brain and is set once for both windows, while the firmware
        // flag and the port belong to a source and have to be set on each of the two.
        brain->SetCollecting(c.collecting);
        // The casts give both pointers one type; without them the braced list has no common
        // element type and the loop does not compile.
        for (GKDXSource* source : {static_cast<GKDXSource*>(tessaro), static_cast<GKDXSource*>(handheld)}) {
            source->SetFirmwareUpdating(c.updating);
            source->SetPortType(c.port);
        }
        const bool free = !c.collecting && !c.updating;
        for (MC* window : {older, family}) {
            window->UpdateControls();
            for (int32_t n = 1; n <= 6; ++n)
                EXPECT_EQ(Sensitive(*window, MC::kIDChannelButtonBase + n), free) << n;
            EXPECT_EQ(Sensitive(*window, MC::kIDIdentify), free && c.port != -1);
            EXPECT_EQ(Sensitive(*window, MC::kIDAnalogSensorList), !c.collecting);
            EXPECT_EQ(Sensitive(*window, MC::kIDDigitalSensorList), !c.collecting);
        }
        // The timing box belongs to the older interface's window, so it is checked outside the
        // loop over both windows.
        EXPECT_EQ(Sensitive(*older, LXKDXTessaroInterfaceWindow::kIDEnhancedTiming), free);
    }
    // Leaves the brain idle at the end of the test whichever row of the table comes last.
    brain->SetCollecting(false);
}

TEST_F(MultiChannelBaseTest, OnlyThePictureOfTheWaveformShowsAndTheTimingBoxTakesTheSourcesFlag) {
    TessaroProbe* source = nullptr;
    auto* window = dynamic_cast<MC*>(Connect(&source));
    ASSERT_NE(window, nullptr);
    // Pictures are numbered 1 to 6, so 0 and 7 match none and all six must be hidden. The order
    // matters: 0 after 3 has to take a shown picture away, and 1 after 7 has to bring one back
    // when none was showing.
    for (int32_t waveform : {3, 0, 7, 1, 6}) {
        SCOPED_TRACE(waveform);
        // The settings are copied, changed in one field and written back, so the source's other
        // analog-output settings stay as they were.
        SAnalogOutSettings settings = source->GetAnalogOutSettings();
        settings.m_waveform = waveform;
        source->SetAnalogOutSettings(settings);
        window->UpdateControls();
        for (int32_t k = 1; k <= 6; ++k)
            EXPECT_EQ(Shown(*window, MC::kIDAnalogOutBase + k), k == waveform) << k;
    }
    auto* box =
        guidialog::ControlAs<Gtk::CheckButton>(*window, LXKDXTessaroInterfaceWindow::kIDEnhancedTiming);
    ASSERT_NE(box, nullptr);
    for (const bool on : {true, false}) {
        source->SetEnhancedTiming(on);
        window->UpdateControls();
        EXPECT_EQ(box->get_active(), on);
    }
    // A click on the box goes to the source, whether or not the window changes its controls.
    ++window->m_suppressionDepth;
    // GTK emits the clicked signal from set_active when the state changes, and the test window
    // passes that signal to the toggle handler. The loop above ends with the box off, so turning
    // it on here is a real change. The raised depth stands for a window in the middle of writing
    // its own controls.
    box->set_active(true);
    --window->m_suppressionDepth;
    EXPECT_TRUE(source->GetEnhancedTiming());
    box->set_active(false);
    EXPECT_FALSE(source->GetEnhancedTiming());
}

TEST_F(MultiChannelBaseTest, TheMiniHidesItsMissingChannelsAndShowsIdentifyAndTheLibraryVersionIsShown) {
    QuinIOStandIn_SetDLLVersion(2, 5);
    // The placeholder appears twice in the replaced text, so "Library 2.5 (2.5)" shows that both
    // places are filled in and not just the first.
    StReplaceKeyText line(L"IDSX_ABOUT_OMBRIX_QuinIO_VERSION", L"Library {VERSION} ({VERSION})");
    struct SCase {
        const char* name;
        bool mini;
        bool identifyShown;
        bool temperatureShown;
        bool channel4Shown;
    };
    const SCase cases[] = {
        {"handheld", false, false, true, true},
        {"mini", true, true, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        MC* window = nullptr;
        if (c.mini) {
            MiniProbe* source = nullptr;
            window = dynamic_cast<MC*>(Connect(&source));
        } else {
            OmbrixProbe* source = nullptr;
            window = dynamic_cast<MC*>(Connect(&source));
        }
        ASSERT_NE(window, nullptr);
        // The test calls no refresh of its own here: visibility and version line must be right by
        // the time Show returns.
        window->Show();
        EXPECT_EQ(Shown(*window, MC::kIDIdentify), c.identifyShown);
        EXPECT_EQ(Shown(*window, LXKDXOmbrixInterfaceWindow::kIDTemperatureCheck), c.temperatureShown);
        EXPECT_EQ(Shown(*window, GKDXOmbrixInterface::kIDChannel4Frame), c.channel4Shown);
        EXPECT_EQ(Text(*window, LXKDXOmbrixInterfaceWindow::kIDLibraryVersion), "Library 2.5 (2.5)");
        window->hide();
    }
}

TEST_F(MultiChannelBaseTest, TheHandheldsAboutTextIsAskedForOncePerShowingTheOlderInterfacesAtEveryRefresh) {
    OmbrixProbe* handheld = nullptr;
    TessaroProbe* tessaro = nullptr;
    auto* family = dynamic_cast<MC*>(Connect(&handheld));
    auto* older = dynamic_cast<MC*>(Connect(&tessaro));
    ASSERT_NE(family, nullptr);
    ASSERT_NE(older, nullptr);
    for (MC* window : {family, older}) {
        window->Show();
        // The text is a marker. A refresh that asks for the about text overwrites it, and one that
        // does not ask leaves it in place.
        OSSetControlText(window->GetHandle(), MC::kIDInterfaceInfo, L"stale");
        window->UpdateControls();
    }
    EXPECT_EQ(Text(*family, MC::kIDInterfaceInfo), "stale");
    EXPECT_NE(Text(*older, MC::kIDInterfaceInfo), "stale");
    // Hiding and showing starts a new showing, so the handheld's window has to ask again and the
    // marker must disappear.
    family->hide();
    family->Show();
    EXPECT_EQ(Text(*family, MC::kIDInterfaceInfo), WideToUTF8String(family->GetInterface().GetVersionInfo()));
    // Without this check the comparison above would also pass if the version info and the label
    // were both empty.
    EXPECT_FALSE(Text(*family, MC::kIDInterfaceInfo).empty());
}

TEST_F(MultiChannelBaseTest, AHiddenWindowIsNotRefreshedUntilItIsShown) {
    TessaroProbe* source = nullptr;
    auto* window = dynamic_cast<MC*>(Connect(&source));
    ASSERT_NE(window, nullptr);
    GKDXInterface& logic = window->GetInterface();
    // With a sensor on channel 1 a refresh would have a name to write, so the label staying empty
    // after the three messages means that no refresh took place.
    PutSensor(source->GetID(), 1, L"TMP", 20.0);
    for (int32_t message : {kMsgSetupLiveDataChanged, kMsgSetupSensorsChanged, kMsgSetupCollectionStops})
        logic.Message(message, nullptr);
    EXPECT_EQ(Text(*window, MC::kIDSensorNameBase + 1), "");
    // The first toggle shows the window, and the name appears without any further message: showing
    // brings the window up to date with what it missed while hidden. The second toggle hides it
    // again.
    logic.Message(kMsgSetupToggle, nullptr);
    EXPECT_TRUE(window->is_visible());
    EXPECT_NE(Text(*window, MC::kIDSensorNameBase + 1), "");
    logic.Message(kMsgSetupToggle, nullptr);
    EXPECT_FALSE(window->is_visible());
}

TEST_F(MultiChannelBaseTest, ASourceGoneOrOfAnotherFamilyMakesTheRefreshAndHandlersDoNothing) {
    StRecordAssertions assertions;
    {
        SCOPED_TRACE("gone");
        TessaroProbe* source = nullptr;
        auto* window = dynamic_cast<MC*>(Connect(&source));
        ASSERT_NE(window, nullptr);
        // A second logic and window on the same source, held by this block. The window from
        // Connect goes with its source and must not be used after the destruction, whereas this
        // pair outlives the source and can still be driven. The logic is declared first because
        // the window refers to it and has to be destroyed before it.
        GKDXTessaroInterface logic(app->GetMainWindow(), source->GetID());
        TestTessaroWindow orphan(logic);
        OSSetControlText(orphan.GetHandle(), MC::kIDSensorNameBase + 1, L"kept");
        brain->DestroyKDXSource(source->GetID(), false);
        // The captures start after the destruction, so what they hold comes from the calls below
        // and not from the source's own removal.
        TraceCapture traces;
        StScriptMessageBoxes boxes;
        orphan.UpdateControls();
        orphan.OnUpdateFirmwareButton();
        Drop(orphan, 1, "TMP", true);
        EXPECT_EQ(Text(orphan, MC::kIDSensorNameBase + 1), "kept");
        EXPECT_TRUE(boxes.Requests().empty());
        EXPECT_NE(traces.Text().find(L"is gone"), std::wstring::npos) << traces.Text();
        // Messages still waiting are delivered while the logic and its window exist, before the
        // block destroys them.
        DeliverAllPendingMessages();
    }
    {
        SCOPED_TRACE("another family");
        // This source exists, so looking it up by id succeeds. The refresh has to stop because the
        // source is not of the window's family, which is a different path from the missing source
        // above.
        GKDXSource* plain = brain->AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXZandle, brain));
        plain->SetPortType(0);
        GKDXTessaroInterface tessaroLogic(app->GetMainWindow(), plain->GetID());
        GKDXOmbrixInterface ombrixLogic(app->GetMainWindow(), plain->GetID());
        TestTessaroWindow tessaro(tessaroLogic);
        TestOmbrixWindow ombrix(ombrixLogic);
        OSSetControlText(ombrix.GetHandle(), LXKDXOmbrixInterfaceWindow::kIDLibraryVersion, L"kept");
        TraceCapture traces;
        tessaro.UpdateControls();
        ombrix.UpdateControls();
        EXPECT_EQ(Text(ombrix, LXKDXOmbrixInterfaceWindow::kIDLibraryVersion), "kept");
        EXPECT_NE(traces.Text().find(L"not an older interface's"), std::wstring::npos) << traces.Text();
        EXPECT_NE(traces.Text().find(L"not of the handheld family"), std::wstring::npos) << traces.Text();
    }
    // The recorder spans both blocks: a source that is gone or of another family is reported as a
    // trace and must not raise an assertion.
    EXPECT_EQ(assertions.Count(), 0u);
}
