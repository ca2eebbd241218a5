// The application shell under Xvfb, its start: USB polling with the scripted device libraries, the
// command line and the count of running copies.
#include "GuiShellFixture.h"

// ---- USB polling.

namespace {
class USBPollTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
        quinIO = QuinIO_Init();
        window->GetUSBPoller().SetQuinIOHandle(quinIO);
    }
    void TearDown() override {
        QuinIO_Uninit(quinIO);
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
        ShellTest::TearDown();
    }
    // One hot-plug settle: the flag is set and the poll runs; the queue is delivered.
    void HotPlug() {
        window->m_usbChanged = true;
        window->PollForUSBDevices();
        DeliverAllPendingMessages();
    }
    std::string Messages() const {
        std::string text;
        for (const auto& port : app->ports)
            text += std::to_string(port.message) + ":" + WideToUTF8String(port.name) + " ";
        return text;
    }
    QuinIOHandle quinIO = 0;
};
} // namespace

TEST_F(USBPollTest, PluggedInterfacePostsOnePortMessage) {
    ZedIOStandIn_SetDevices(kMakerUSBVendorID, 3, {"Zandle 01"});
    HotPlug();
    ASSERT_EQ(app->ports.size(), 1u);
    const RecordingApp::SPort& port = app->ports[0];
    EXPECT_EQ(port.message, 316);
    EXPECT_EQ(port.type, GPortRef::kPortUSB);
    EXPECT_EQ(port.location, L"Zandle 01");
    EXPECT_EQ(port.name, L"Zandle 01");
    EXPECT_EQ(port.vendor, kMakerUSBVendorID);
    EXPECT_EQ(port.product, 3);
    EXPECT_FALSE(window->m_usbChanged);

    // The next tick finds the flag cleared and does nothing.
    app->ports.clear();
    window->PollForUSBDevices();
    DeliverAllPendingMessages();
    EXPECT_TRUE(app->ports.empty());
}

TEST_F(USBPollTest, RemovalsGoBeforeAdditionsFamilyByFamilyAndNamesAreComparedWhole) {
    ZedIOStandIn_SetDevices(kMakerUSBVendorID, 3, {"A", "B"});
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {"H1"});
    HotPlug();
    EXPECT_EQ(Messages(), "316:A 316:B 316:H1 ");
    EXPECT_EQ(app->ports.back().product, 5);
    EXPECT_EQ(QuinIOStandIn_GetOpenSnapshotCount(), 0);

    app->ports.clear();
    ZedIOStandIn_SetDevices(kMakerUSBVendorID, 3, {"B", "C", "A0"});
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {});
    HotPlug();
    EXPECT_EQ(Messages(), "317:A 316:C 316:A0 317:H1 ");

    // A device back under its name between two polls posts nothing.
    app->ports.clear();
    HotPlug();
    EXPECT_TRUE(app->ports.empty());
}

TEST_F(USBPollTest, FailedEnumerationKeepsTheFamilyAndNothingRunsBeforeTheStart) {
    ZedIOStandIn_SetDevices(kMakerUSBVendorID, 4, {"Motion"});
    HotPlug();
    ASSERT_EQ(Messages(), "316:Motion ");

    app->ports.clear();
    ZedIOStandIn_SetEnumerationFails(true);
    HotPlug();
    EXPECT_TRUE(app->ports.empty()); // not read as every device unplugged
    ZedIOStandIn_SetEnumerationFails(false);
    HotPlug();
    EXPECT_TRUE(app->ports.empty());

    // Without a started application the flag stays set for a later tick.
    app.reset();
    window->m_usbChanged = true;
    window->PollForUSBDevices();
    EXPECT_TRUE(window->m_usbChanged);
}

TEST_F(USBPollTest, HotPlugEventsSettleForASecondThenPollOnce) {
    ZedIOStandIn_SetDevices(kMakerUSBVendorID, 2, {"Probe"});
    // A burst of events: the settle starts again with each and polls once, a second after the last.
    window->ScheduleSettle();
    window->ScheduleSettle();
    const auto start = std::chrono::steady_clock::now();
    bool polled = false;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2500)) {
        Gtk::Main::iteration(false);
        DeliverAllPendingMessages();
        if (!app->ports.empty() && !polled) {
            polled = true;
            EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(950));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Messages(), "316:Probe ");
    EXPECT_EQ(app->ports[0].product, 2);
    EXPECT_FALSE(window->m_usbChanged);
}

// ---- Start-up.

TEST_F(ShellTest, CommandLineOpensItsFirstArgumentOrStartsANewDocument) {
    const std::string folder = MakeTestFolder("shell_command_line");
    const std::string file = WriteTestFile(folder + "/doc.ckdx", "<Document>\n</Document>\n");
    struct SCase {
        std::vector<std::string> args;
        int32_t message;
        std::string path;
        std::string told; // the message box shown first; empty: none
    };
    const std::string missing = folder + "/missing.ckdx";
    const SCase cases[] = {
        {{}, 142, "", ""},
        // A name that leads nowhere is told as a sentence, then the program starts as without one.
        {{missing}, 142, "", "The file " + missing + " could not be found."},
        {{file, missing}, 127, file, ""},
        {{folder}, 127, folder, ""}, // the open refuses a folder with its own message
    };
    for (const SCase& c : cases) {
        std::vector<std::string> storage = {"DatrionPro"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& arg : storage)
            argv.push_back(arg.data());
        app->opened.clear();
        StScriptMessageBoxes boxes;
        ProcessCommandLine(int(argv.size()), argv.data());
        DeliverAllPendingMessages();
        ASSERT_EQ(app->opened.size(), 1u);
        EXPECT_EQ(app->opened[0].first, c.message);
        EXPECT_EQ(WideToUTF8String(app->opened[0].second).rfind(c.path, 0), 0u) << c.path;
        ASSERT_EQ(boxes.Requests().size(), c.told.empty() ? 0u : 1u) << c.path;
        if (!c.told.empty())
            EXPECT_EQ(WideToUTF8String(boxes.Requests()[0].message), c.told);
    }

    // The start-up document of the preferences, read-only as they say.
    app->GetPreferences()->m_bStartupFile = true;
    app->GetPreferences()->m_startupFileRef.SetPath(UTF8ToWideString(file), 0);
    app->opened.clear();
    char program[] = "DatrionPro";
    char* argv[] = {program};
    ProcessCommandLine(1, argv);
    DeliverAllPendingMessages();
    ASSERT_EQ(app->opened.size(), 1u);
    EXPECT_EQ(app->opened[0].first, 127);
    EXPECT_EQ(WideToUTF8String(app->opened[0].second), file);
}

TEST(ShellStartup, InstancesAreCountedFromTheProcessNames) {
    using namespace std::string_literals;
    EXPECT_EQ(CountOccurrences("datrionpro datrionprodatrionpro", "datrionpro"), 3);
    EXPECT_EQ(CountOccurrences("aaaa", "aa"), 2);
    EXPECT_EQ(CountOccurrences("text", ""), 0);

    // A fake process folder: "self" links to this process's entry.
    const std::string proc = MakeTestFolder("shell_proc");
    auto process = [&](const std::string& id, const std::string& name, char state = 'S',
                       const std::string& environ = "DISPLAY=:72\0HOME=/h\0"s) {
        std::filesystem::remove_all(proc + "/" + id);
        std::filesystem::create_directories(proc + "/" + id);
        WriteTestFile(proc + "/" + id + "/comm", name + "\n");
        WriteTestFile(proc + "/" + id + "/stat", id + " (" + name + ") " + state + " 1 1 1\n");
        if (environ != "-")
            WriteTestFile(proc + "/" + id + "/environ", environ);
    };
    const uid_t user = getuid();
    process("100", "DatrionPro");
    std::filesystem::create_directory_symlink("100", proc + "/self");
    process("200", "bash");
    EXPECT_FALSE(CountRunningInstances(proc, user, ":72", "/h")); // only this process
    EXPECT_FALSE(CountRunningInstances(proc + "/none", user, ":72", "/h"));

    struct SCase {
        const char* what;
        std::string name;
        char state;
        std::string environ; // "-": cannot be read
        uid_t user;          // the user who asks
        std::string display; // the display of the one who asks
        bool counted;
        std::string home = "/h"; // the home of the one who asks
    };
    const std::string here = "LANG=C\0DISPLAY=:72.0\0HOME=/h\0"s;
    const std::string there = "DISPLAY=:73\0HOME=/h\0"s;
    const std::string account = g_get_home_dir();
    for (const SCase& c : {
             SCase{"live, same display", "datrionlite", 'R', here, user, ":72", true},
             SCase{"own name, sleeping", "DatrionPro", 'S', here, user, ":72.0", true},
             SCase{"environment unreadable", "DatrionPro", 'S', "-", user, ":72", true},
             SCase{"zombie", "DatrionPro", 'Z', here, user, ":72", false},
             SCase{"dead", "DatrionPro", 'X', here, user, ":72", false},
             SCase{"another user's", "DatrionPro", 'S', here, user + 1, ":72", false},
             SCase{"another user's, environment unreadable", "DatrionPro", 'S', "-", user + 1, ":72", false},
             SCase{"another display", "DatrionPro", 'S', there, user, ":72", false},
             SCase{"no display", "DatrionPro", 'S', "HOME=/h\0"s, user, ":72", false},
             SCase{"another program", "bash", 'S', here, user, ":72", false},
             // One user's copies with other homes keep their own folders: not another copy.
             SCase{"another home", "DatrionPro", 'S', "DISPLAY=:72\0HOME=/other\0"s, user, ":72", false},
             SCase{"another home, asked from a home below it", "DatrionPro", 'S', here, user, ":72", false,
                   "/h/sub"},
             SCase{"the same home with a final '/'", "DatrionPro", 'S', "DISPLAY=:72\0HOME=/h/\0"s, user,
                   ":72", true},
             SCase{"no HOME: the account's home", "DatrionPro", 'S', "DISPLAY=:72\0"s, user, ":72", true,
                   account},
             SCase{"no HOME, asked from another home", "DatrionPro", 'S', "DISPLAY=:72\0"s, user, ":72",
                   false},
         }) {
        process("300", c.name, c.state, c.environ);
        EXPECT_EQ(CountRunningInstances(proc, c.user, c.display, c.home), c.counted) << c.what;
    }
}
