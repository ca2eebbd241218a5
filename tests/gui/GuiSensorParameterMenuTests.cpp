// The motion detector's channel menu in the running program: a stand-in detector plugged in (with the
// sensor map's motion detector record), its channel button's menu offers the distance offset and the
// air temperature, and each choice opens its window; OK there changes the sensor or the preferences,
// Cancel nothing.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiSensorConflictWorld.h"
#include "GuiTestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "Linux/gtk/dialogs/sensors/LXSetOffsetDlg.h"
#include "Linux/gtk/dialogs/sensors/LXSetTemperatureDlg.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"
#include "devices/standin/ZedIO.h"

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>

#include <functional>
#include <string>

using namespace guidialog;

namespace {

constexpr uint32_t kMotionDetectorProductID = 4;

class SensorParameterMenuTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
        OpenPageWindow();
        ASSERT_NE(page, nullptr);
        fQuinIO = QuinIO_Init();
        // The poller works through this handle, so it is set before the first poll below.
        window->GetUSBPoller().SetQuinIOHandle(fQuinIO);
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        // The responder set here outlives the fixture, so the earlier one is kept for TearDown to
        // put back.
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        app->Message(GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
        DeliverAllPendingMessages();
        window->resize(1000, 700);
        window->show();
        RunMainLoopFor(300);
        // A detector that sees the cart at one place.
        ZedIOStandIn_AddMeasuringDevice("Vantrel 01", GPortRef::kMakerVendorID, kMotionDetectorProductID,
                                        [](int64_t, int64_t) { return int32_t(-20000); });
        // The change flag is set and the poll called directly, so finding the device does not wait
        // for a system notice.
        window->m_usbChanged = true;
        window->PollForUSBDevices();
        // Several passes give messages posted while handling earlier ones their turn as well.
        for (int pass = 0; pass < 4; ++pass)
            DeliverAllPendingMessages();
        RunMainLoopFor(300);
    }
    void TearDown() override {
        SetDialogResponder(previous);
        // The window goes before the handle is released, since its poller was given that handle.
        ClosePageWindow();
        QuinIO_Uninit(fQuinIO);
        ZedIOStandIn_Reset();
        QuinIOStandIn_Reset();
    }
    // Gives null when there is no such source, and also when the first source has no sensor or
    // more than one, so a test never works on an ambiguous sensor.
    GKDXSensor* Detector() const {
        const std::vector<uint32_t> ids = brain->GetKDXSourceIDs(kTypeSourceKDXVantrel);
        if (ids.empty())
            return nullptr;
        const std::vector<GKDXSensor*> sensors = brain->GetSensorPtrVector(std::wstring(), ids.front());
        return sensors.size() == 1u ? sensors[0] : nullptr;
    }
    // Pops up the channel button's menu and chooses the item of that text.
    void Choose(GKDXSensor& sensor, const std::wstring& text) {
        LXWidgetSensorSiteButton button;
        // The button finds its sensor by source ID and channel index, so both are set before the
        // menu is asked for.
        button.SetSourceID(sensor.GetSourceID());
        button.SetChannel(sensor.GetChannelIndex());
        Gtk::Menu* menu = button.ShowSensorMenu();
        ASSERT_NE(menu, nullptr);
        Gtk::MenuItem* chosen = nullptr;
        std::string offered;
        // The loop runs to the end even after a match, so the failure text lists the whole menu;
        // with a repeated label the last item wins.
        for (Gtk::MenuItem& item : menu->items()) {
            offered += "[" + item.get_label() + "]";
            if (item.get_label() == WideToUTF8String(text))
                chosen = &item;
        }
        // A fatal assertion here leaves only this helper, and the calling test goes on to its own
        // checks.
        ASSERT_NE(chosen, nullptr) << "no " << WideToUTF8String(text) << " in the channel menu: " << offered;
        // The popup closes first, so its input grab does not compete with the window that
        // activate() opens.
        menu->popdown();
        chosen->activate();
    }

    GKDXBrain* brain = nullptr;
    QuinIOHandle fQuinIO = 0;
    DialogResponder previous;
};

TEST_F(SensorParameterMenuTest, TheDetectorsChannelMenuOpensTheOffsetAndTemperatureWindows) {
    GKDXSensor* sensor = Detector();
    ASSERT_NE(sensor, nullptr);
    guiconflict::MakeMotionDetectorWithOffset(*sensor);
    // Read after the detector's record is set up, so the cancel check compares against the offset
    // that setup left.
    const double offset = sensor->GetChannelOffset();
    {
        SCOPED_TRACE("offset, cancelled");
        bool shown = false;
        WhenShown<LXSetOffsetDlg>([&](LXSetOffsetDlg& d) {
            shown = true;
            // A new value is typed before Cancel, so the check covers a discarded edit and not
            // just an untouched window.
            ControlAs<Gtk::Entry>(d, 2604)->set_text("0.25");
            Click(d, LXDialog::kCancelButtonID);
        });
        Choose(*sensor, GetStringByKey(L"IDSX_SENSOR_MENU_MD_SET_OFFSET"));
        EXPECT_TRUE(shown);
        EXPECT_EQ(sensor->GetChannelOffset(), offset);
    }
    {
        SCOPED_TRACE("offset, OK");
        WhenShown<LXSetOffsetDlg>([&](LXSetOffsetDlg& d) {
            ControlAs<Gtk::Entry>(d, 2604)->set_text("0.25");
            // Gives GTK time to draw the typed text before the screenshot.
            RunMainLoopFor(50);
            SaveScreenShot("channel-menu-offset");
            Click(d, LXDialog::kOKButtonID);
        });
        Choose(*sensor, GetStringByKey(L"IDSX_SENSOR_MENU_MD_SET_OFFSET"));
        // The entry is in the sensor's units while the stored offset is in metres: 0.25 typed in
        // feet becomes 0.25 * 0.3048 = 0.0762, otherwise it stays 0.25.
        EXPECT_DOUBLE_EQ(sensor->GetChannelOffset(),
                         sensor->GetUnits() == GetStringByKey(L"IDSX_SENSORMAP_UNITS_FEET") ? 0.25 * 0.3048
                                                                                            : 0.25);
    }
    {
        SCOPED_TRACE("temperature, OK");
        bool shown = false;
        WhenShown<LXSetTemperatureDlg>([&](LXSetTemperatureDlg& d) {
            shown = true;
            ControlAs<Gtk::Entry>(d, 2606)->set_text("25");
            // The chosen row index is what the preferences keep as the unit, and the number is
            // stored as typed: 25 with row 1 gives 25.0 and 1.
            ControlAs<Gtk::ComboBoxText>(d, 2607)->set_active(1);
            Click(d, LXDialog::kOKButtonID);
        });
        Choose(*sensor, GetStringByKey(L"IDSX_SENSOR_MENU_MD_SET_TEMP"));
        EXPECT_TRUE(shown);
        GPreferences* preferences = app->GetPreferences();
        ASSERT_NE(preferences, nullptr);
        EXPECT_EQ(preferences->m_temperature, 25.0);
        EXPECT_EQ(preferences->m_nTemperatureUnits, 1);
    }
}

} // namespace
