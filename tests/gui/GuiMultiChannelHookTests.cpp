// Every family's window hooks in the running shell, with small test windows as the multi-channel
// families' windows: which source types get a window when the main window makes their logic (543)
// and that the window goes with the source; a handheld and a mini sibling plugged in through the
// device library and an older interface each get their window, shown and hidden by the live-readout
// button (the shell's own windows); and the choice between the normal and the small-screen form.
#include "GuiMultiChannelFixture.h"

#include "Linux/gtk/LXLiveReadoutManager.h"
#include "Linux/gtk/LXShellUtils.h"
#include "collect/brain/SDeviceFamily.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GPortRef.h"
#include "devices/standin/ZedIO.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace multichannel;

namespace {

class MultiChannelHookTest : public MultiChannelBaseTest {
public:
    using MultiChannelBaseTest::Connect;

protected:
    void SetUp() override {
        MultiChannelBaseTest::SetUp();
        MadeForms().clear();
    }
    // The window the main window's logic of the source has, or null.
    LXInterfaceWindow* WindowOfSource(uint32_t sourceID) const {
        GKDXInterface* logic = app->GetMainWindow()->GetKDXInterface(sourceID);
        return logic != nullptr ? host.WindowOf(*logic) : nullptr;
    }
};

} // namespace

TEST_F(MultiChannelHookTest, TheFamiliesWithAWindowHereGetOneTheOthersNoneAndItGoesWithTheSource) {
    struct SCase {
        int32_t type;
        bool window;
    };
    const SCase cases[] = {
        {kTypeSourceKDXTessaro, true}, {kTypeSourceKDXOmbrix, true},        {kTypeSourceKDXOmbrixMini, true},
        {kTypeSourceKDXZandle, true},  {kTypeSourceKDXTervola, true},       {kTypeSourceKDXVantrel, true},
        {kTypeSourceKDXWendrix, true}, {kTypeSourceKDXOhausScoutPro, true}, {kTypeSourceKDXGPSGarmin, true},
        {kTypeSourceKDXKorbix, false}, {kTypeSourceKDXWattsUp, true},
    };
    // Every family of the family table has its row in the host, and one with a set-up window its
    // case here: a family added to the table cannot be forgotten by the shell.
    for (const SDeviceFamily& family : DeviceFamilies()) {
        EXPECT_TRUE(LXInterfaceWindowHost::HasFamilyRow(family.type)) << family.name;
        const bool listed = std::any_of(std::begin(cases), std::end(cases),
                                        [&](const SCase& c) { return c.type == family.type; });
        EXPECT_EQ(listed, family.sensorSetupWindow) << family.name;
    }
    StRecordAssertions assertions;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.type);
        TraceCapture traces;
        uint32_t id = 0;
        if (c.type != kTypeSourceKDXKorbix) {
            id = brain->CreateOfflineSource(c.type);
        } else {
            // No source class of the brain's: one of its kind, announced as the brain does.
            id = brain->AddSource(std::make_unique<GKDXSource>(c.type, brain))->GetID();
            app->GetMainWindow()->Message(kMsgMainSourceCreated, &id);
        }
        DeliverAllPendingMessages();
        GKDXInterface* logic = app->GetMainWindow()->GetKDXInterface(id);
        ASSERT_NE(logic, nullptr) << "every family has its window logic";
        LXInterfaceWindow* window = host.WindowOf(*logic);
        EXPECT_EQ(window != nullptr, c.window);
        if (window != nullptr)
            EXPECT_FALSE(window->is_visible());
        else
            EXPECT_NE(traces.Text().find(L"no native window"), std::wstring::npos) << traces.Text();
        brain->DestroyKDXSource(id, false);
        DeliverAllPendingMessages();
        EXPECT_EQ(app->GetMainWindow()->GetKDXInterface(id), nullptr);
        EXPECT_EQ(host.WindowOf(*logic), nullptr);
    }
    for (const SRecordedAssertion& failure : assertions.Failures())
        ADD_FAILURE() << failure.sourceFile << " " << failure.function << ": "
                      << WideToUTF8String(failure.message);
    // Each multi-channel window was made once, in the form the main window's size chooses.
    const bool tessaroSmall = LXInterfaceWindowHost::ChooseSmallForm(L"IDD_SENSOR_SETUP_TESSARO");
    const bool ombrixSmall = LXInterfaceWindowHost::ChooseSmallForm(L"IDD_SENSOR_SETUP_OMBRIX");
    EXPECT_EQ(MadeForms(), (std::vector<bool>{tessaroSmall, ombrixSmall, ombrixSmall}));
}

TEST_F(MultiChannelHookTest, PluggedInterfacesGetTheirWindowsWhichTheirReadoutButtonsShowAndHide) {
    // The shell's own windows of the families (the fixture puts its makers back afterwards).
    InstallMultiChannelWindowMakers();
    // Room for the normal forms.
    window->resize(1000, 700);
    LXLiveReadoutManager readouts;
    app->Message(GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
    DeliverAllPendingMessages();
    brain->SetHotPlugHandling(true);
    window->GetUSBPoller().SetQuinIOHandle(quinIO);
    for (const char* name : {"handheld-1", "mini-1"})
        QuinIOStandIn_AddMeasuringDevice(name, 2, [](int64_t, int32_t) { return 0.0; });
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {"handheld-1"});
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeMini, {"mini-1"});
    window->m_usbChanged = true;
    window->PollForUSBDevices();
    for (int pass = 0; pass < 4; ++pass)
        DeliverAllPendingMessages();
    // The older interface, on a port as the brain announces a connected source.
    uint32_t older = brain->CreateOfflineSource(kTypeSourceKDXTessaro);
    brain->GetSourceByID(older)->SetPortType(0);
    app->GetMainWindow()->Message(kMsgKDXSourceConnected, &older);
    DeliverAllPendingMessages();
    RunMainLoopFor(100);

    std::vector<uint32_t> ids = brain->GetKDXSourceIDs(kTypeSourceKDXOmbrix);
    ASSERT_EQ(ids.size(), 1u);
    const std::vector<uint32_t> minis = brain->GetKDXSourceIDs(kTypeSourceKDXOmbrixMini);
    ASSERT_EQ(minis.size(), 1u);
    ids.push_back(minis.front());
    ids.push_back(older);
    for (uint32_t id : ids) {
        SCOPED_TRACE(id);
        LXInterfaceWindow* shown = WindowOfSource(id);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->is_visible());
        auto* button = dynamic_cast<Gtk::Button*>(readouts.GetWidget(static_cast<int32_t>(id)));
        ASSERT_NE(button, nullptr);
        button->clicked();
        RunMainLoopFor(50);
        EXPECT_TRUE(shown->is_visible());
        SaveScreenShot("plugged_interface_" + std::to_string(GetObjectTypeFromID(id)));
        button->clicked();
        RunMainLoopFor(50);
        EXPECT_FALSE(shown->is_visible());
    }

    // Unplugged, the handheld and the mini sibling lose their windows with their sources.
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {});
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeMini, {});
    window->m_usbChanged = true;
    window->PollForUSBDevices();
    for (int pass = 0; pass < 4; ++pass)
        DeliverAllPendingMessages();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(brain->GetSourceByID(ids[i]), nullptr);
        EXPECT_EQ(app->GetMainWindow()->GetKDXInterface(ids[i]), nullptr);
    }
    EXPECT_NE(WindowOfSource(older), nullptr);
}

TEST_F(MultiChannelHookTest, AMainWindowSmallerThanTheNormalFormEitherWayGetsTheSmallForm) {
    ASSERT_FALSE(IsSmallScreenForced()) << "the resources say \"no\"";
    struct SFamily {
        const wchar_t* layout;
        std::function<bool(MultiChannelHookTest&)> connect;
    };
    const SFamily families[] = {
        {L"IDD_SENSOR_SETUP_TESSARO",
         [](MultiChannelHookTest& t) {
             TessaroProbe* s = nullptr;
             return t.Connect(&s) != nullptr;
         }},
        {L"IDD_SENSOR_SETUP_OMBRIX",
         [](MultiChannelHookTest& t) {
             OmbrixProbe* s = nullptr;
             return t.Connect(&s) != nullptr;
         }},
    };
    for (const SFamily& family : families) {
        SCOPED_TRACE(WideToUTF8String(family.layout));
        const std::wstring layout = family.layout;
        LXDialog::LoadResources(layout);
        const int32_t width = LXDialog::LayoutNumber(L"LINUXSX_" + layout + L"_W");
        const int32_t height = LXDialog::LayoutNumber(L"LINUXSX_" + layout + L"_H");
        ASSERT_GT(width, 400);
        ASSERT_GT(height, 400);
        struct SCase {
            const char* name;
            int32_t width;
            int32_t height;
            bool small;
        };
        const SCase cases[] = {
            {"exactly the normal size", width, height, false},
            {"a pixel narrower", width - 1, height, true},
            {"a pixel lower", width, height - 1, true},
            {"larger", width + 200, height + 200, false},
        };
        for (const SCase& c : cases) {
            SCOPED_TRACE(c.name);
            window->resize(c.width, c.height);
            int w = 0, h = 0;
            window->get_size(w, h);
            ASSERT_EQ(std::make_pair(w, h), std::make_pair(c.width, c.height));
            MadeForms().clear();
            ASSERT_TRUE(family.connect(*this));
            EXPECT_EQ(MadeForms(), std::vector<bool>{c.small});
        }
    }
    // Without size keys (a layout with none) the normal form, even in the smallest main window.
    window->resize(10, 10);
    TraceCapture traces;
    StRecordAssertions assertions;
    // The missing layout file is reported once, in a message box.
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(LXInterfaceWindowHost::ChooseSmallForm(L"IDD_NO_SUCH_LAYOUT"));
    EXPECT_LE(boxes.Requests().size(), 1u);
}

// The resources' answer is looked up once per run, so a process of its own asks each.
TEST_F(MultiChannelHookTest, OnlyYesInTheResourcesForcesTheSmallForm) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::pair<const wchar_t*, bool> cases[] = {{L"yes", true}, {L"Yes", false}, {L" yes", false}};
    for (const auto& [text, small] : cases) {
        SCOPED_TRACE(WideToUTF8String(text));
        EXPECT_EXIT(
            {
                SetStringByIndex(GetStringIndexByKey(L"IDSX_LINUX_FORCE_SMALL_SCREEN"), text);
                window->resize(2000, 2000);
                TessaroProbe* source = nullptr;
                const bool made = Connect(&source) != nullptr;
                std::_Exit(made && MadeForms() == std::vector<bool>{small} ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}
