/*
 * Replaces the two ends of a command's path with recorders, so that tests can check what the shell
 * asks for without carrying it out. A menu command run through the menu manager ends in the
 * dispatcher, which appends to lists the fixture owns. Port and open messages that reach the
 * controller are appended to its own lists instead. The fixture builds window, menus and
 * controller in that order, takes them down in reverse, and empties the message queue at both ends
 * so that no test sees another's messages.
 */
#pragma once
// The shell test fixture: the main window with the menus and tool bar built from the program's menu
// file, a dispatcher that records what it sends and an application that records ports and opens.
#include "GuiTestSupport.h"
#include "RecordingListener.h"
#include "TestSupport.h"

#include "Linux/LXWindowServices.h"
#include "Linux/gtk/LXEdit.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXPageViews.h"
#include "Linux/gtk/LXStartupShell.h"
#include "Linux/gtk/LXUSBPoller.h"
#include "app/GApplicationBrain.h"
#include "app/GDataBrowser.h"
#include "app/GDocument.h"
#include "app/GDynamicMenus.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"
#include "devices/standin/ZedIO.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/draw/GXEdit.h"

#include <gtest/gtest.h>
#include <gtkmm/accelmap.h>
#include <gtkmm/main.h>
#include <gtkmm/menu.h>
#include <gtkmm/menutoolbutton.h>
#include <gtkmm/toggleaction.h>
#include <gtkmm/toolbar.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>
#include <unistd.h>

// Every message of a command, recorded instead of sent: (object ID, message, delivery switch on).
class RecordingDispatcher : public GMenuDispatcher {
public:
    struct SSent {
        uint32_t id;
        int32_t message;
        bool deliveryOn;
        uint32_t pageIndex; // the data of 416
        std::wstring path;  // the file of 127
    };
    explicit RecordingDispatcher(std::vector<SSent>& sent, std::vector<uint32_t>& help)
        : fSent(sent), fHelp(help) {}
    int32_t SendToObject(uint32_t id, int32_t messageID, void* data) override {
        // The type behind the untyped pointer depends on the message, so it is read for 416 and
        // 127 alone. Index 0 can therefore mean page 0, no data or another message.
        const uint32_t index = messageID == 416 && data != nullptr ? *static_cast<uint32_t*>(data) : 0;
        const std::wstring path =
            messageID == 127 && data != nullptr ? static_cast<GFileRef*>(data)->GetPathName() : L"";
        // The delivery switch is sampled during the call, since a command may hold delivery just
        // while it sends: "FNew" records 126 with false, though the switch is on again afterwards.
        fSent.push_back({id, messageID, gMessageDeliveryEnabled.load(), index, path});
        return 0;
    }

protected:
    void OpenHelp(uint32_t topic) override { fHelp.push_back(topic); }

private:
    // References, not copies: both lists must outlive the dispatcher.
    std::vector<SSent>& fSent;
    std::vector<uint32_t>& fHelp;
};

// The controller with the plug, unplug, open and new-document messages recorded, not carried out.
class RecordingApp : public GApplicationBrain {
public:
    explicit RecordingApp(void* window) : GApplicationBrain(window) {}
    struct SPort {
        int32_t message;
        int32_t type;
        std::wstring location;
        std::wstring name;
        int32_t vendor;
        int32_t product;
    };
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == 316 || messageID == 317) {
            // The pointer must be cast to the base GFileRef before the dynamic cast can test for a
            // port. A reference of another kind is swallowed without a record, as the return below
            // applies either way.
            const auto* port = dynamic_cast<const GPortRef*>(static_cast<GFileRef*>(data));
            if (port != nullptr)
                ports.push_back({messageID, port->GetPortType(), port->GetLocation(), port->GetDisplayName(),
                                 port->GetNumber1(), port->GetNumber2()});
            return 0;
        }
        if (messageID == 127 || messageID == 142) {
            // A null file is recorded as an empty path, so a new document gives {142, L""}.
            opened.push_back(
                {messageID, data != nullptr ? static_cast<GFileRef*>(data)->GetPathName() : L""});
            if (!carryOutOpens)
                return 0;
        }
        return GApplicationBrain::Message(messageID, data);
    }
    std::vector<SPort> ports;
    std::vector<std::pair<int32_t, std::wstring>> opened;
    bool carryOutOpens = false; // opens are recorded, then carried out
};

inline std::unique_ptr<GDynamicMenus> ProgramMenus() {
    auto menus = std::make_unique<GDynamicMenus>();
    std::wistringstream stream(
        UTF8ToWideString(ReadTestFile(SourceDir() + "/Source/Support/LanguageIndependent/Menus.xml")));
    menus->ReadMenus(stream);
    return menus;
}

class ShellTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        DeleteAllPendingMessages();
        window = std::make_unique<LXMainWindow>();
        menus = std::make_unique<LXMenuManager>(ProgramMenus());
        menus->SetDispatcher(std::make_unique<RecordingDispatcher>(sent, help));
        app = std::make_unique<RecordingApp>(window.get());
        // Messages queued during construction are delivered first and their records then cleared,
        // so a test counts just what it causes itself.
        DeliverAllPendingMessages();
        app->ports.clear();
        app->opened.clear();
    }
    void TearDown() override {
        // The controller was given the window's raw pointer, so it goes before the window.
        app.reset();
        menus.reset();
        window.reset();
        DeleteAllPendingMessages();
    }
    Glib::RefPtr<Gtk::Action> Action(const char* name) { return menus->GetAction(name); }
    Gtk::Toolbar* ToolBar() {
        // Gives null when the menu file defined no tool bar.
        return dynamic_cast<Gtk::Toolbar*>(menus->GetUIManager()->get_widget("/ToolBar"));
    }

    // Declared before the menus, whose dispatcher refers to these two lists, so they are destroyed
    // after it.
    std::vector<RecordingDispatcher::SSent> sent;
    std::vector<uint32_t> help;
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<LXMenuManager> menus;
    std::unique_ptr<RecordingApp> app;
};
