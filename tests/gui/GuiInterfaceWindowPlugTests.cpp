// The sensor-setup windows as a user meets them: a scripted link plugged into the running program
// gets its window, which its live-readout button shows and hides and which goes when the link is
// unplugged; a sensor dropped from the link window's list goes on its channel, except while the
// program itself changes the window's controls.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiSensorListRecords.h"

#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "Linux/gtk/LXLiveReadoutManager.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/devices/LXKDXZandleInterfaceWindowDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"
#include "devices/standin/ZedIO.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"

#include <gtkmm/label.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr uint32_t kLinkProductID = 3;

// The program's main window with its live-readout bar, the families' windows and the shell's host.
class InterfaceWindowPlugTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
        StartGtk();
        InstallIcons();
        InstallSensorSetupWindows();
        // Must be in place before the application exists, so that any window logic made from here
        // on finds this host. The previous one is kept for TearDown.
        fPreviousHost = SetKDXInterfaceWindowHost(&host);
        // Messages left by an earlier test would otherwise be delivered to this test's
        // application.
        DeleteAllPendingMessages();
        window = std::make_unique<LXMainWindow>();
        readouts = std::make_unique<LXLiveReadoutManager>();
        app = std::make_unique<GApplicationBrain>(window.get());
        DeliverAllPendingMessages();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
    }
    void TearDown() override {
        // The application goes first because it holds a plain pointer to the main window; the host
        // is replaced only afterwards, so it is still installed while the window logics are torn
        // down. From here on brain must not be used.
        app.reset();
        readouts.reset();
        window.reset();
        DeleteAllPendingMessages();
        SetKDXInterfaceWindowHost(fPreviousHost);
        SetKDXInterfaceCreator(nullptr);
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
    }
    void HotPlug() {
        window->m_usbChanged = true;
        window->PollForUSBDevices();
        // Several passes leave room for messages posted while earlier ones are handled; the main
        // loop then gives GTK time to catch up.
        for (int pass = 0; pass < 4; ++pass)
            DeliverAllPendingMessages();
        RunMainLoopFor(200);
    }
    // Null when the main window has no logic for the source, which is also how a source that has
    // gone looks.
    LXInterfaceWindow* WindowOfSource(uint32_t sourceID) const {
        GKDXInterface* logic = app->GetMainWindow()->GetKDXInterface(sourceID);
        return logic != nullptr ? host.WindowOf(*logic) : nullptr;
    }
    // A drop of the text as the link window's channel takes it.
    static void Drop(LXKDXZandleInterfaceWindowDlg& link, const std::string& text) {
        GtkSelectionData raw{};
        // An empty selection with the right target; the length of -1 means no data yet.
        raw.target = gdk_atom_intern(LXWidgetSensorSiteButton::kAnalogTarget, FALSE);
        raw.length = -1;
        // The wrapper frees what it is given, so it gets a heap copy, taken over without copying
        // again, and never the struct on the stack.
        Gtk::SelectionData selection(gtk_selection_data_copy(&raw), false);
        // 8 is the number of bits per unit; the length is passed explicitly in bytes.
        selection.set(LXWidgetSensorSiteButton::kAnalogTarget, 8,
                      reinterpret_cast<const guint8*>(text.data()), static_cast<int>(text.size()));
        // Calls the handler without a real drag, hence the null context and the zero position,
        // info and time.
        link.OnSiteDragDataReceived(Glib::RefPtr<Gdk::DragContext>(), 0, 0, selection, 0, 0);
    }

    LXInterfaceWindowHost host;
    std::unique_ptr<LXLiveReadoutManager> readouts;
    // Borrowed from the application and valid until TearDown resets it.
    GKDXBrain* brain = nullptr;

private:
    GKDXInterfaceWindowHost* fPreviousHost = nullptr;
};

} // namespace

TEST_F(InterfaceWindowPlugTest, APluggedLinksWindowOpensFromItsReadoutButtonAndGoesWithTheLink) {
    window->GetUSBPoller().SetQuinIOHandle(0);
    app->Message(GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
    DeliverAllPendingMessages();
    window->resize(900, 600);
    window->show();
    RunMainLoopFor(200);
    // Raw readings cycle from 2000 to 2004, so the link delivers changing values.
    ZedIOStandIn_AddMeasuringDevice("Zandle 01", GPortRef::kMakerVendorID, kLinkProductID,
                                    [](int64_t, int64_t sample) { return int32_t(2000 + sample % 5); });
    // Set before the poll, so that the sensor can be identified as soon as the link is found.
    ZedIOStandIn_SetSensorAutoID("Zandle 01", 10);
    HotPlug();
    const std::vector<uint32_t> links = brain->GetKDXSourceIDs(kTypeSourceKDXZandle);
    ASSERT_EQ(links.size(), 1u);
    LXInterfaceWindow* link = WindowOfSource(links.front());
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->is_visible());
    // Readout widgets are looked up by source ID, here as a signed number.
    auto* button = dynamic_cast<Gtk::Button*>(readouts->GetWidget(static_cast<int32_t>(links.front())));
    ASSERT_NE(button, nullptr);

    button->clicked();
    RunMainLoopFor(300);
    EXPECT_TRUE(link->is_visible());
    // This pointer is kept to the end of the test, to tell whether the same sensor object survives
    // the replugging.
    const GKDXSensor* sensor = brain->GetSensorForChannelIndex(links.front(), 1);
    ASSERT_NE(sensor, nullptr) << "the link identified its sensor";
    auto* name = dynamic_cast<Gtk::Label*>(link->GetControl(2337));
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(std::string(name->get_text()).empty());
    SaveScreenShot("interface_window_plugged_link");
    button->clicked();
    RunMainLoopFor(100);
    EXPECT_FALSE(link->is_visible());

    // Unplugged, the link waits offline with its sensor; its readout button goes.
    ZedIOStandIn_SetDevices(GPortRef::kMakerVendorID, kLinkProductID, {});
    HotPlug();
    EXPECT_TRUE(brain->GetLiveSourceIDs(kTypeSourceKDXZandle).empty());
    EXPECT_EQ(readouts->GetWidget(static_cast<int32_t>(links.front())), nullptr);
    // Plugged back, the new link takes the sensor over: the offline source goes, and its window with it.
    ZedIOStandIn_AddMeasuringDevice("Zandle 01", GPortRef::kMakerVendorID, kLinkProductID,
                                    [](int64_t, int64_t sample) { return int32_t(2000 + sample % 5); });
    ZedIOStandIn_SetSensorAutoID("Zandle 01", 10);
    // After this the old window is gone with its source, so link must not be touched any more.
    HotPlug();
    const std::vector<uint32_t> back = brain->GetKDXSourceIDs(kTypeSourceKDXZandle);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NE(back.front(), links.front());
    EXPECT_EQ(app->GetMainWindow()->GetKDXInterface(links.front()), nullptr);
    EXPECT_NE(WindowOfSource(back.front()), nullptr);
    // The very same sensor object has moved to the new source; it wasn't made anew.
    EXPECT_EQ(brain->GetSensorForChannelIndex(back.front(), 1), sensor);
}

TEST_F(InterfaceWindowPlugTest, ASensorDroppedOnTheLinksChannelGoesThereUnlessTheProgramIsChangingTheWindow) {
    const uint32_t linkID = brain->CreateOfflineSource(kTypeSourceKDXZandle);
    ASSERT_NE(linkID, 0u);
    // The window is made while these messages are handled, so looking it up earlier would find
    // none.
    DeliverAllPendingMessages();
    auto* link = dynamic_cast<LXKDXZandleInterfaceWindowDlg*>(WindowOfSource(linkID));
    ASSERT_NE(link, nullptr);
    // An empty channel gives an empty string, so a failed drop shows up as a text mismatch and not
    // as a null access.
    auto SensorOnChannel = [&] {
        const GKDXSensor* sensor = brain->GetSensorForChannelIndex(linkID, 1);
        return sensor != nullptr ? sensor->GetSensorIDName() : std::wstring();
    };

    Drop(*link, "TMP");
    EXPECT_EQ(SensorOnChannel(), L"TMP");
    // Raising the depth marks the window as being changed by the program. The drop of CUR must
    // then be ignored, leaving TMP on the channel.
    ++link->m_suppressionDepth;
    Drop(*link, "CUR");
    --link->m_suppressionDepth;
    EXPECT_EQ(SensorOnChannel(), L"TMP");
}
