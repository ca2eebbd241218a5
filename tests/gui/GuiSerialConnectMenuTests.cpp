// The Experiment menu's connect sub-menus of the serial families in the real shell under Xvfb: the
// GPS receiver, balance and power meter sub-menus list the free ports of a folder of links to
// pseudo-terminals (an adapter's product name beside its path), and choosing an entry has the brain
// connect that family on that entry's port: nothing answers on these lines, so the one question
// that comes names the family and the port. A port plugged the moment before the menu opens is
// listed by that opening; a newly plugged adapter is asked what it holds while the menu a person
// opened stays open, the list the person is in unchanged, and its family's list shows it when it
// opens next.

#include "GuiPageWindow.h"
#include "GuiShellFixture.h"
#include "WattsUpPtyPeer.h"

#include "Linux/gtk/LXProgressWindowHost.h"
#include "Linux/gtk/LXShellResponders.h"
#include "TestSupport.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GOffThreadExchange.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include <gtkmm/menu.h>
#include <gtkmm/menubar.h>
#include <gtkmm/menuitem.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

// Last: the X11 headers it brings define names the program's headers use.
#include "GuiMenuPointer.h"

#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;

// A pseudo-terminal whose other end stays silent.
class SilentLine {
public:
    SilentLine() {
        fMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fMaster >= 0 && grantpt(fMaster) == 0 && unlockpt(fMaster) == 0)
            if (const char* name = ptsname(fMaster))
                fPath = name;
    }
    ~SilentLine() {
        if (fMaster >= 0)
            close(fMaster);
    }
    SilentLine(const SilentLine&) = delete;
    SilentLine& operator=(const SilentLine&) = delete;
    const std::string& Path() const { return fPath; }

private:
    int fMaster = -1;
    std::string fPath;
};

class SerialConnectMenuTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        ports = MakeTestFolder("gui-serial-ports");
        sysfs = MakeTestFolder("gui-serial-sysfs");
        previousFolder = OSSetSerialPortFolder(ports);
        previousSysfs = SetUSBSerialSysfsRoot(sysfs);
        previousResponder = SetPortNamesResponder(nullptr);
    }
    void TearDown() override {
        // A probe of an adapter still running asks nothing past the test.
        GOffThreadExchange::WaitForAdapterProbe();
        for (const std::wstring& name : remembered)
            RememberUSBSerialDevice(name, kUSBSerialUnknown);
        SetPortNamesResponder(previousResponder);
        SetUSBSerialSysfsRoot(previousSysfs);
        OSSetSerialPortFolder(previousFolder);
        ShellTest::TearDown();
    }
    std::wstring Link(const std::string& name, const std::string& target) {
        const std::string path = ports + "/" + name;
        EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
        remembered.push_back(Wide(path));
        return Wide(path);
    }
    // The terminal hangs below a USB-serial adapter with the product name.
    void AddAdapter(const std::string& name, const std::string& product) {
        const fs::path usb = fs::path(sysfs) / "devices" / name / "usb1-1";
        const fs::path device = usb / "1-1:1.0" / "port";
        fs::create_directories(device);
        std::ofstream(usb / "idVendor") << "0403\n";
        std::ofstream(usb / "idProduct") << "6001\n";
        std::ofstream(usb / "product") << product << "\n";
        const fs::path tty = fs::path(sysfs) / "class" / "tty" / name;
        fs::create_directories(tty);
        fs::create_directory_symlink(device, tty / "device");
    }
    void Refresh() { menus->UpdateMenu("EXPR"); }
    // The (action name, label) of the visible entries of the sub-menu's placeholder.
    std::vector<std::pair<std::string, std::string>> Entries(const std::string& code) {
        std::vector<std::pair<std::string, std::string>> entries;
        const auto place = menus->placeholderPaths.find(code);
        if (place == menus->placeholderPaths.end()) {
            ADD_FAILURE() << code << " has no placeholder";
            return entries;
        }
        const std::string path = place->second.substr(0, place->second.rfind('/'));
        auto* item = dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget(path));
        if (item == nullptr || item->get_submenu() == nullptr) {
            ADD_FAILURE() << path << " is no sub-menu";
            return entries;
        }
        for (Gtk::Widget* child : item->get_submenu()->get_children()) {
            GtkAction* action = gtk_activatable_get_related_action(GTK_ACTIVATABLE(child->gobj()));
            auto* menuItem = dynamic_cast<Gtk::MenuItem*>(child);
            if (action == nullptr || menuItem == nullptr || !child->get_visible())
                continue;
            std::string label;
            if (auto* text = dynamic_cast<Gtk::Label*>(menuItem->get_child()))
                label = text->get_text();
            entries.emplace_back(gtk_action_get_name(action), label);
        }
        return entries;
    }
    static std::string Narrow(const std::wstring& text) { return WideToUTF8String(text); }
    std::wstring Question(const wchar_t* key, const std::wstring& port) const {
        return ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_COULD_NOT_CONNECT_DEVICE"),
                                  port);
    }

    GKDXBrain* brain = nullptr;
    std::string ports;
    std::string sysfs;
    std::string previousFolder;
    std::string previousSysfs;
    PortNamesResponder previousResponder;
    std::vector<std::wstring> remembered;
};

using Entry = std::pair<std::string, std::string>;

const char* const kMeterVersion = "#v,-,8,1,64K,1,3,2,10,200812251330,0;";

} // namespace

// A family added to the family table gets its row of Experiment menu entries, or is said to have
// none.
TEST(ExperimentMenuFamilies, EveryFamilyOfTheTableHasItsRow) {
    for (const SDeviceFamily& family : DeviceFamilies())
        EXPECT_TRUE(LXMenuManager::HasFamilyMenuRow(family.type)) << family.name;
    EXPECT_FALSE(LXMenuManager::HasFamilyMenuRow(kTypeSourceKDXPylox)) << "the digital-out line is no family";
}

TEST_F(SerialConnectMenuTest, TheSerialSubMenusListTheirPortsAndAChoiceConnectsThatFamilyThere) {
    SilentLine first, second, adapter;
    ASSERT_FALSE(first.Path().empty() || second.Path().empty() || adapter.Path().empty());
    const std::wstring acm = Link("ttyACM37", first.Path());
    const std::wstring serial = Link("ttyS38", second.Path());
    const std::wstring meter = Link("ttyUSB39", adapter.Path());
    AddAdapter("ttyUSB39", "FT232R USB UART");
    // The adapter answered as the power meter when it was plugged in.
    RememberUSBSerialDevice(meter, kUSBSerialPowerMeter);

    Refresh();
    const std::string meterLabel = Narrow(meter) + " (FT232R USB UART)";
    EXPECT_EQ(Entries("EGPS"),
              (std::vector<Entry>{{"EGPS0", Narrow(acm)}, {"EGPS1", Narrow(serial)}, {"EGPS2", meterLabel}}));
    EXPECT_EQ(Entries("EOHa"), (std::vector<Entry>{{"EOHa0", Narrow(acm)}, {"EOHa1", Narrow(serial)}}));
    EXPECT_EQ(Entries("WUCn"), (std::vector<Entry>{{"WUCn0", meterLabel}}));

    // Each choice has the brain connect its family on its entry's port; nothing answers.
    const struct {
        const char* entry;
        const wchar_t* questionKey;
        std::wstring port;
    } choices[] = {
        {"EGPS1", L"IDSX_COULD_NOT_CONNECT_GPSGARMIN", serial},
        {"EOHa0", L"IDSX_COULD_NOT_CONNECT_OHAUSSCOUTPRO", acm},
        {"WUCn0", L"IDSX_COULD_NOT_CONNECT_WATTSUP", meter},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.entry);
        ASSERT_TRUE(Action(choice.entry));
        StScriptMessageBoxes boxes({-9});
        Action(choice.entry)->activate();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, Question(choice.questionKey, choice.port));
        EXPECT_TRUE(brain->GetKDXSourceIDs(0).empty()) << "no source is left behind";
    }

    // A port plugged in later is offered at the next opening of the menu.
    SilentLine later;
    const std::wstring added = Link("ttyACM40", later.Path());
    Refresh();
    EXPECT_EQ(Entries("EGPS").size(), 4u);
    EXPECT_EQ(Entries("EGPS")[1], (Entry{"EGPS1", Narrow(added)}));
}

// A key pressed and let go, as a person types it.
void PressKey(KeySym key) {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

// A person opens the Experiment menu and goes to Connect and a family's list, a serial port or an
// adapter the program does not know yet plugged in the moment before (a balance's, which answers
// nothing and is asked for the probe's whole time, or the power meter's, which answers at once), or
// plugs one in while in the Balance list. The opening lists a plain port plugged before it; an adapter
// it starts asking what it holds and lists nowhere meanwhile. The refreshes go on, but the open menus
// stay open and the list the person is in stays as it was: none of its entries is made anew under the
// pointer. Each list shows what is current when it opens: the adapter asked while the person was at
// Connect under its family at once, the port plugged while the person was in a list once that list
// opens again. Closed, the menu has taken the change, and its next opening lists the new port under its
// family. The program's own progress windows and event pump are in place: a window that took the
// menu's grab would close the menu.
TEST_F(SerialConnectMenuTest, ANewPortLeavesTheListAPersonIsInAsItWasAndEachListOpenedListsIt) {
    LXProgressWindowHost progressWindows;
    GProgressWindowHost* previousHost = SetProgressWindowHost(&progressWindows);
    const EventPump previousPump = SetEventPump(PumpPendingEvents);
    window->move(0, 0);
    window->resize(900, 600);
    window->show_all();
    RunMainLoopFor(300);
    // A plain port plugged all along: the Balance and GPS lists always hold an entry, and open.
    SilentLine always;
    ASSERT_FALSE(always.Path().empty());
    Link("ttyACM30", always.Path());
    Refresh();
    auto* bar = dynamic_cast<Gtk::MenuBar*>(menus->GetUIManager()->get_widget("/MenuBar"));
    auto* experiment =
        dynamic_cast<Gtk::MenuItem*>(menus->GetUIManager()->get_widget(menus->menuPaths["EXPR"]));
    ASSERT_TRUE(bar != nullptr && experiment != nullptr && experiment->get_submenu() != nullptr);
    auto isOpen = [&] {
        return gtk_widget_get_mapped(GTK_WIDGET(experiment->get_submenu()->gobj())) &&
               GTK_MENU_SHELL(bar->gobj())->active;
    };
    // The family's entry in Connect, whose sub-menu is the family's list.
    auto listItem = [&](const std::string& code) {
        const std::string place = menus->placeholderPaths[code];
        return dynamic_cast<Gtk::MenuItem*>(
            menus->GetUIManager()->get_widget(place.substr(0, place.rfind('/'))));
    };
    auto isListOpen = [&](const std::string& code) {
        Gtk::MenuItem* item = listItem(code);
        return item != nullptr && item->get_submenu() != nullptr &&
               gtk_widget_get_mapped(GTK_WIDGET(item->get_submenu()->gobj()));
    };
    const std::string balancePath =
        menus->placeholderPaths["EOHa"].substr(0, menus->placeholderPaths["EOHa"].rfind('/'));
    auto* connect = dynamic_cast<Gtk::MenuItem*>(
        menus->GetUIManager()->get_widget(balancePath.substr(0, balancePath.rfind('/'))));
    ASSERT_TRUE(connect != nullptr && connect->get_submenu() != nullptr);
    // Opens the menu as a person does; goes to Connect, and to a family's list.
    auto open = [&] {
        ClickOn(*experiment);
        for (int wait = 0; wait < 100 && !isOpen(); ++wait)
            RunMainLoopFor(20);
    };
    auto moveTo = [&](Gtk::MenuItem& item) {
        for (int wait = 0; wait < 100 && !gtk_widget_get_mapped(GTK_WIDGET(item.gobj())); ++wait)
            RunMainLoopFor(20);
        MoveOnto(item);
        RunMainLoopFor(400);
    };
    auto goToList = [&](const std::string& code) {
        moveTo(*connect);
        moveTo(*listItem(code));
        for (int wait = 0; wait < 50 && !isListOpen(code); ++wait)
            RunMainLoopFor(20);
    };
    auto lists = [&](const std::string& code, const std::string& label) {
        const std::vector<Entry> entries = Entries(code);
        return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.second == label; });
    };
    // The probe of an adapter takes up to 800 ms; the refreshes go on meanwhile, the timer's among
    // them, and two passes of the timer after it. False when the menu closed meanwhile.
    auto waitForTheProbe = [&](const std::wstring& port, bool adapter) {
        bool stayedOpen = true;
        for (int wait = 0; wait < 250 && adapter &&
                           (IdentifyUSBSerialDevice(port) == kUSBSerialUnknown ||
                            GOffThreadExchange::IsUSBSerialAdapterBeingAsked(port));
             ++wait) {
            RunMainLoopFor(20);
            stayedOpen = stayedOpen && isOpen();
        }
        for (int wait = 0; wait < 60; ++wait) {
            RunMainLoopFor(20);
            stayedOpen = stayedOpen && isOpen();
        }
        EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
        return stayedOpen;
    };
    enum class EKind { kPlain, kBalanceAdapter, kMeter };
    const struct {
        const char* terminal;
        EKind kind;
        bool pluggedInTheList; // else the moment before the menu opens
    } cases[] = {{"ttyUSB41", EKind::kBalanceAdapter, false},
                 {"ttyUSB45", EKind::kMeter, false},
                 {"ttyACM44", EKind::kPlain, false},
                 {"ttyUSB42", EKind::kBalanceAdapter, true},
                 {"ttyACM43", EKind::kPlain, true}};
    for (const auto& plugged : cases) {
        SCOPED_TRACE(plugged.terminal);
        const bool adapter = plugged.kind != EKind::kPlain;
        const std::string code = plugged.kind == EKind::kMeter ? "WUCn" : "EOHa";
        SilentLine line;
        WattsUpPtyPeer meter;
        meter.SetReply("#V,R,0;", kMeterVersion);
        ASSERT_TRUE(!line.Path().empty() && meter.IsReady());
        std::wstring port;
        auto plug = [&] {
            port = Link(plugged.terminal, plugged.kind == EKind::kMeter
                                              ? WideToUTF8String(meter.GetSlavePathWide())
                                              : line.Path());
            if (adapter)
                AddAdapter(plugged.terminal, "FT232R USB UART");
        };
        const std::string label = ports + "/" + plugged.terminal + (adapter ? " (FT232R USB UART)" : "");
        // Just after a pass of the window's refresh timer: the click, not the timer, meets the
        // port first.
        const int64_t refreshes = menus->GetMenuRefreshCount();
        for (int wait = 0; wait < 200 && menus->GetMenuRefreshCount() == refreshes; ++wait)
            RunMainLoopFor(5);
        // What the menu holds as it comes on the screen.
        bool askedWhenMapped = false;
        sigc::connection mapped = experiment->get_submenu()->signal_map().connect([&] {
            askedWhenMapped = !port.empty() && GOffThreadExchange::IsUSBSerialAdapterBeingAsked(port);
        });
        if (!plugged.pluggedInTheList)
            plug();
        open();
        mapped.disconnect();
        EXPECT_TRUE(isOpen()) << "the click opened the menu";
        if (plugged.pluggedInTheList) {
            // In the Balance list, the port is plugged: the list stays as it was.
            goToList("EOHa");
            ASSERT_TRUE(isListOpen("EOHa"));
            for (Gtk::Menu* menu :
                 {experiment->get_submenu(), connect->get_submenu(), listItem("EOHa")->get_submenu()})
                WatchOwnMenuEntries(GTK_WIDGET(menu->gobj()));
            const int destroyed = DestroyedMenuEntries();
            const std::vector<Entry> shown = Entries("EOHa");
            plug();
            const bool stayedOpen = waitForTheProbe(port, adapter);
            SaveScreenShot(std::string("serial_menu_open_") + plugged.terminal);
            EXPECT_TRUE(isOpen()) << "and answers the pointer";
            EXPECT_TRUE(stayedOpen) << "the menu stayed open while the adapter was asked";
            EXPECT_TRUE(isListOpen("EOHa")) << "the list the person is in closed";
            EXPECT_EQ(DestroyedMenuEntries(), destroyed)
                << "entries of the open menus were made anew under the pointer";
            EXPECT_EQ(Entries("EOHa"), shown) << "the list the person is in changed";
            // The person goes back to Connect (its Left key), to the entry above and into Balance
            // again: the list, opened again, lists the port.
            PressKey(XK_Left);
            RunMainLoopFor(400);
            EXPECT_FALSE(isListOpen("EOHa"));
            moveTo(*listItem("ETes"));
            moveTo(*listItem("EOHa"));
            for (int wait = 0; wait < 50 && !isListOpen("EOHa"); ++wait)
                RunMainLoopFor(20);
            EXPECT_TRUE(isListOpen("EOHa"));
            EXPECT_TRUE(lists("EOHa", label)) << "the list opened again does not list the new port";
        } else {
            if (adapter) {
                EXPECT_FALSE(lists(code, label)) << "an adapter being asked is listed";
                EXPECT_FALSE(lists("EOHa", ports + "/" + plugged.terminal)) << "offered as a plain port";
                EXPECT_TRUE(askedWhenMapped) << "the opening asks the adapter";
            } else {
                EXPECT_TRUE(lists(code, label)) << "the opening lists the port plugged before it";
            }
            // At Connect while the adapter is asked; then in its family's list, which lists it.
            moveTo(*connect);
            EXPECT_TRUE(waitForTheProbe(port, adapter)) << "the menu stayed open while the adapter was asked";
            goToList(code);
            SaveScreenShot(std::string("serial_menu_open_") + plugged.terminal);
            EXPECT_TRUE(isOpen()) << "and answers the pointer";
            EXPECT_TRUE(isListOpen(code)) << "the family's list does not open";
            EXPECT_TRUE(lists(code, label)) << "the list opened does not list the port";
        }
        if (adapter)
            EXPECT_EQ(IdentifyUSBSerialDevice(port),
                      plugged.kind == EKind::kMeter ? kUSBSerialPowerMeter : kUSBSerialBalance)
                << "the adapter was asked";

        // Closed, the menu has the change; opened again, it lists the port under its family alone.
        gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar->gobj()));
        RunMainLoopFor(200);
        EXPECT_TRUE(lists(code, label)) << "listed once the menu closed";
        open();
        goToList(code);
        SaveScreenShot(std::string("serial_menu_reopened_") + plugged.terminal);
        EXPECT_TRUE(isOpen());
        EXPECT_TRUE(lists(code, label)) << "listed under its family";
        if (adapter)
            EXPECT_FALSE(lists(code == "WUCn" ? "EOHa" : "WUCn", label)) << "listed under another family";
        gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar->gobj()));
        RunMainLoopFor(200);
        fs::remove(Narrow(port));
        // Gone, the port leaves the lists before the next case.
        Refresh();
    }
    SetEventPump(previousPump);
    SetProgressWindowHost(previousHost);
}
