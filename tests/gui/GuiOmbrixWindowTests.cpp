// The handheld interface's two sensor-setup windows, each built for a handheld and for a mini
// interface on the scripted device library: the controls each form enters, the channel buttons and
// the drops they take, what the device decides (the picture, the title, the mini's hidden controls,
// Identify), the about text asked once per showing, the library's version line, the small form's
// fonts, the controls EnableControls switches, the built-in sensors' handlers, the interface picture
// and the sensor catalogues the logic hands in.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiSensorListRecords.h"

#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "Linux/gtk/LXKDXOmbrixInterfaceWindowDlg.h"
#include "Linux/gtk/LXKDXOmbrixInterfaceWindowSmallDlg.h"
#include "Linux/gtk/LXWidgetSensorList.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixMiniSource.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GAppContext.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "devices/standin/QuinIO.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"
#include "dialogs/devices/GKDXOmbrixInterface.h"

#include "GuiInterfaceWindowSensors.h"
#include "GuiMissingPicture.h"
#include "GuiMultiChannelCatalogue.h"
#include "TestSupport.h"

#include <gtkmm/menu.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>

using namespace guidialog;

namespace {

using Controls = LXKDXOmbrixWindowControls;

enum class EForm { kNormal, kSmall };

// The form the test's window maker makes whatever the host chose, when set.
std::optional<EForm> gForcedForm;

// The controls of both forms, and of each form alone.
std::set<int32_t> ExpectedIDs(EForm form) {
    std::set<int32_t> ids = {2163, 2782, 2156, 2195, 2630, 2196, 2643, 2591, 2589, 2639, 2640, 2153};
    for (int32_t n = 1; n <= 6; ++n)
        ids.insert({2632 + n, 1424 + n, 2336 + n, 2453 + n});
    if (form == EForm::kNormal)
        ids.insert({2590, 2588, 2184});
    else
        ids.insert(2164);
    return ids;
}

std::set<int32_t> IDsOf(const LXDialog& window) {
    std::set<int32_t> ids;
    for (const auto& [id, widget] : window.m_controls)
        if (widget != nullptr)
            ids.insert(id);
    return ids;
}

// The drag targets a widget takes drops of.
std::set<std::string> DropTargets(Gtk::Widget& widget) {
    std::set<std::string> names;
    GtkTargetList* list = gtk_drag_dest_get_target_list(widget.gobj());
    if (list == nullptr)
        return names;
    gint count = 0;
    GtkTargetEntry* entries = gtk_target_table_new_from_list(list, &count);
    for (gint i = 0; i < count; ++i)
        names.insert(entries[i].target);
    gtk_target_table_free(entries, count);
    return names;
}

class OmbrixWindowTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        ASSERT_TRUE(guiinterface::LoadCatalogue());
        InstallIcons();
        InstallSensorSetupWindows();
        // The logics stand for their windows themselves; each test builds the window it looks at.
        fPreviousHost = SetKDXInterfaceWindowHost(nullptr);
        fPreviousMaker = LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXOmbrix, nullptr);
        LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXOmbrix, fPreviousMaker);
        fPreviousOpener = SetHelpPageOpener([](const std::wstring&) {});
        OSDisplayHTMLHelpPage(kHelpTopicHideButton);
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
    }
    void TearDown() override {
        brain->SetCollecting(false);
        Forget();
        fLogic.reset();
        AppWindowTest::TearDown();
        SetKDXInterfaceWindowHost(fPreviousHost);
        LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXOmbrix, fPreviousMaker);
        SetKDXInterfaceCreator(nullptr);
        SetHelpPageOpener(fPreviousOpener);
        gForcedForm.reset();
    }
    // A handheld or mini source (online), its logic and the window of the form on it, built hidden.
    LXKDXOmbrixInterfaceWindow& Build(bool handheld, EForm form) {
        Forget();
        fLogic.reset();
        std::unique_ptr<GKDXSource> made;
        if (handheld)
            made = std::make_unique<GKDXOmbrixSource>(brain);
        else
            made = std::make_unique<GKDXOmbrixMiniSource>(brain);
        source = static_cast<GKDXOmbrixBaseSource*>(brain->AddSource(std::move(made)));
        source->SetPortType(0);
        fLogic = std::make_unique<GKDXOmbrixInterface>(app->GetMainWindow(), source->GetID());
        return Rebuild(form);
    }
    // Another window of the form on the same logic.
    LXKDXOmbrixInterfaceWindow& Rebuild(EForm form) {
        Forget();
        if (form == EForm::kNormal)
            fWindow = std::make_unique<LXKDXOmbrixInterfaceWindowDlg>(*fLogic);
        else
            fWindow = std::make_unique<LXKDXOmbrixInterfaceWindowSmallDlg>(*fLogic);
        return *fWindow;
    }
    bool Visible(int32_t id) const {
        Gtk::Widget* widget = fWindow->GetControl(id);
        return widget != nullptr && widget->get_visible();
    }
    bool Sensitive(int32_t id) const {
        Gtk::Widget* widget = fWindow->GetControl(id);
        return widget != nullptr && widget->is_sensitive();
    }
    std::string Text(int32_t id) const {
        auto* label = dynamic_cast<Gtk::Label*>(fWindow->GetControl(id));
        return label != nullptr ? std::string(label->get_text()) : "(no label)";
    }

    // A source of the type plugged in through the main window with the shell's window host, which
    // makes the family's windows: its window.
    LXKDXOmbrixInterfaceWindow* Plug(bool handheld) {
        if (GetKDXInterfaceWindowHost() != &host) {
            SetKDXInterfaceWindowHost(&host);
            LXInterfaceWindowHost::SetMultiChannelWindowMaker(
                kTypeSourceKDXOmbrix,
                [](GKDXInterface& logic, bool small) -> std::unique_ptr<LXInterfaceWindow> {
                    auto& family = static_cast<GKDXOmbrixInterface&>(logic);
                    if (gForcedForm)
                        small = *gForcedForm == EForm::kSmall;
                    if (small)
                        return std::make_unique<LXKDXOmbrixInterfaceWindowSmallDlg>(family);
                    return std::make_unique<LXKDXOmbrixInterfaceWindowDlg>(family);
                });
        }
        std::unique_ptr<GKDXSource> made;
        if (handheld)
            made = std::make_unique<GKDXOmbrixSource>(brain);
        else
            made = std::make_unique<GKDXOmbrixMiniSource>(brain);
        GKDXSource* plugged = brain->AddSource(std::move(made));
        plugged->SetPortType(0);
        uint32_t id = plugged->GetID();
        app->GetMainWindow()->Message(kMsgMainSourceCreated, &id);
        DeliverAllPendingMessages();
        GKDXInterface* logic = app->GetMainWindow()->GetKDXInterface(id);
        return logic != nullptr ? dynamic_cast<LXKDXOmbrixInterfaceWindow*>(host.WindowOf(*logic)) : nullptr;
    }

    LXInterfaceWindowHost host; // outlives the logics, which go with the application
    GKDXBrain* brain = nullptr;
    GKDXOmbrixBaseSource* source = nullptr;

private:
    // The window goes before its logic.
    void Forget() { fWindow.reset(); }

    std::unique_ptr<GKDXOmbrixInterface> fLogic;
    std::unique_ptr<LXKDXOmbrixInterfaceWindow> fWindow;
    GKDXInterfaceWindowHost* fPreviousHost = nullptr;
    LXInterfaceWindowHost::MultiChannelWindowMaker fPreviousMaker = nullptr;
    HelpPageOpener fPreviousOpener;
};

// The sensor ID names a window's list offers.
std::vector<std::string> ListedIDNames(LXDialog& window, int32_t id) {
    std::vector<std::string> names;
    if (auto* list = ControlAs<LXWidgetSensorList>(window, id))
        for (const Gtk::TreeRow& row : list->GetStore()->children())
            names.push_back(Glib::ustring(row[list->GetColumns().m_sensorIDName]));
    return names;
}

struct SFormCase {
    EForm form;
    bool handheld;
    const char* name;
};

const SFormCase kFormCases[] = {
    {EForm::kNormal, true, "normal, handheld"},
    {EForm::kNormal, false, "normal, mini"},
    {EForm::kSmall, true, "small, handheld"},
    {EForm::kSmall, false, "small, mini"},
};

} // namespace

TEST_F(OmbrixWindowTest, EachFormEntersItsControlsAndTakesDropsByChannelKind) {
    for (const SFormCase& c : kFormCases) {
        SCOPED_TRACE(c.name);
        LXKDXOmbrixInterfaceWindow& window = Build(c.handheld, c.form);
        EXPECT_EQ(IDsOf(window), ExpectedIDs(c.form));
        EXPECT_FALSE(window.get_visible());

        const std::vector<LXWidgetSensorSiteButton*>& buttons = window.GetSiteButtons();
        ASSERT_EQ(buttons.size(), 7u);
        EXPECT_EQ(buttons[0], nullptr);
        for (int32_t n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            ASSERT_NE(buttons[n], nullptr);
            EXPECT_EQ(static_cast<Gtk::Widget*>(buttons[n]), window.GetControl(1424 + n));
            EXPECT_EQ(buttons[n]->GetChannel(), n);
            EXPECT_EQ(buttons[n]->GetSourceID(), source->GetID());
            const char* target =
                n <= 4 ? LXWidgetSensorSiteButton::kAnalogTarget : LXWidgetSensorSiteButton::kDigitalTarget;
            EXPECT_EQ(DropTargets(*buttons[n]), std::set<std::string>{target});
        }

        // What the device decides: the title, the picture (normal form), the mini's hidden controls.
        EXPECT_EQ(window.get_title(),
                  GetNarrowStringByKey(c.handheld ? L"IDSX_INTERFACE_DLG_TITLE_OMBRIX"
                                                  : L"IDSX_INTERFACE_DLG_TITLE_OMBRIX_MINI"));
        if (c.form == EForm::kNormal) {
            auto* picture = ControlAs<Gtk::Image>(window, Controls::kIDInterfacePicture);
            ASSERT_NE(picture, nullptr);
            ASSERT_EQ(picture->get_storage_type(), Gtk::IMAGE_PIXBUF);
            EXPECT_EQ(picture->get_pixbuf()->get_height(), c.handheld ? 236 : 150);
        }
        EXPECT_EQ(Visible(1428), c.handheld);
        EXPECT_EQ(Visible(Controls::kIDChannel7Frame), c.handheld);
        EXPECT_TRUE(Visible(Controls::kIDChannel8Frame));
        EXPECT_EQ(Visible(2156), !c.handheld);
        // Later refreshes and showings leave the mini's controls hidden.
        window.Show();
        window.UpdateControls();
        EXPECT_EQ(Visible(1428), c.handheld);
        EXPECT_EQ(Visible(Controls::kIDChannel7Frame), c.handheld);
        window.hide();
    }
}

TEST_F(OmbrixWindowTest, TheAboutTextIsAskedOncePerShowingAndTheLibraryVersionAtEveryRefresh) {
    const QuinIOHandle library = QuinIO_Init();
    const intptr_t previous = GetQuinIOLibraryHandle();
    SetQuinIOLibraryHandle(library);
    QuinIOStandIn_SetDLLVersion(2, 5);
    const std::string version =
        WideToUTF8String(ReplaceAllInString(GetStringByKey(L"IDSX_ABOUT_OMBRIX_QuinIO_VERSION"),
                                            GetStringByKey(L"IDSX_ABOUT_OMBRIX_QuinIO_VERSION_SUB"), L"2.5"));
    ASSERT_NE(version.find("2.5"), std::string::npos);
    for (const SFormCase& c : kFormCases) {
        SCOPED_TRACE(c.name);
        LXKDXOmbrixInterfaceWindow& window = Build(c.handheld, c.form);
        auto* info = ControlAs<Gtk::Label>(window, 2163);
        ASSERT_NE(info, nullptr);
        const std::string about = info->get_text();
        window.Show();
        // Refreshes while shown leave the about text as it is.
        info->set_text("stale");
        window.UpdateControls();
        window.UpdateControls();
        EXPECT_EQ(Text(2163), "stale");
        // The next showing asks again.
        window.hide();
        window.Show();
        EXPECT_EQ(Text(2163), about);
        // Only the small form shows the library's version.
        if (c.form == EForm::kSmall)
            EXPECT_EQ(Text(LXKDXOmbrixInterfaceWindow::kIDLibraryVersion), version);
        else
            EXPECT_EQ(window.GetControl(LXKDXOmbrixInterfaceWindow::kIDLibraryVersion), nullptr);
        window.hide();
    }
    QuinIOStandIn_Reset();
    SetQuinIOLibraryHandle(previous);
    QuinIO_Uninit(library);
}

TEST_F(OmbrixWindowTest, TheSmallFormScalesItsTextsByTheFactorReadOnce) {
    // The fonts pinned for the tests are 10 points: 10240 Pango units.
    // An empty setting stands for a missing key.
    struct SCase {
        const wchar_t* setting;
        int units;
    } cases[] = {{L"0.5", 5120}, {L"0.8", 8192}, {L"", 8192},   {L"0", 8192},
                 {L"-1", 8192},  {L"abc", 8192}, {L"inf", 8192}};
    for (const SCase& c : cases) {
        Gtk::Label label("10 points");
        LXDialog::ScaleWidgetFont(
            &label, LXKDXOmbrixInterfaceWindowSmallDlg::FontScaleFrom(StringToDouble(c.setting)));
        EXPECT_EQ(label.get_modifier_style()->get_font().get_size(), c.units) << WideToUTF8String(c.setting);
    }

    testing::internal::CaptureStderr();
    LXKDXOmbrixInterfaceWindow& first = Build(true, EForm::kSmall);
    const std::string written = testing::internal::GetCapturedStderr();
    // The six channel buttons, Help and the two lists hold no label of their own.
    size_t lines = 0;
    for (size_t at = written.find("Scaling "); at != std::string::npos;
         at = written.find("Scaling ", at + 1)) {
        EXPECT_EQ(written.compare(at, 31, "Scaling LXWidgetSensorList TBD\n"), 0);
        ++lines;
    }
    EXPECT_EQ(lines, 9u);
    const int scaled = static_cast<int>(10240 * LXKDXOmbrixInterfaceWindowSmallDlg::GetFontScale());
    auto sizeOf = [](LXDialog& window, int32_t id) {
        Gtk::Widget* widget = window.GetControl(id);
        if (auto* frame = dynamic_cast<Gtk::Frame*>(widget))
            widget = frame->get_label_widget();
        else if (auto* bin = dynamic_cast<Gtk::Bin*>(widget))
            widget = bin->get_child();
        return widget != nullptr ? widget->get_modifier_style()->get_font().get_size() : -1;
    };
    // A frame's title, a label (written after the scaling), a button and the check box.
    for (int32_t id : {2633, 2163, int32_t(LXKDXOmbrixInterfaceWindow::kIDLibraryVersion), 2782,
                       int32_t(LXKDXOmbrixInterfaceWindow::kIDTemperatureCheck), 2640})
        EXPECT_EQ(sizeOf(first, id), scaled) << id;

    // A later window keeps the factor of the first, whatever the setting says by then.
    StReplaceKeyText changed(L"IDSX_TESSARO_OMBRIX_SMALLSCREEN_FONT_SCALE",
                             LXKDXOmbrixInterfaceWindowSmallDlg::GetFontScale() == 0.5 ? L"0.8" : L"0.5");
    testing::internal::CaptureStderr();
    LXKDXOmbrixInterfaceWindow& second = Rebuild(EForm::kSmall);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(sizeOf(second, 2163), scaled);
}

TEST_F(OmbrixWindowTest, EnableControlsSwitchesTheChannelsButtonsListsAndTemperaturePairOnly) {
    std::set<int32_t> switched = {2782, 2156, 2195, 2196, 2591, 2589};
    for (int32_t n = 1; n <= 6; ++n)
        switched.insert(1424 + n);
    for (EForm form : {EForm::kNormal, EForm::kSmall}) {
        SCOPED_TRACE(form == EForm::kNormal ? "normal" : "small");
        LXKDXOmbrixInterfaceWindow& window = Build(true, form);
        for (const auto& [id, widget] : window.m_controls)
            widget->set_sensitive(true);
        window.EnableControls(false);
        std::set<int32_t> off;
        for (const auto& [id, widget] : window.m_controls)
            if (!widget->is_sensitive())
                off.insert(id);
        EXPECT_EQ(off, switched);
        window.EnableControls(true);
        for (const auto& [id, widget] : window.m_controls)
            EXPECT_TRUE(widget->is_sensitive()) << id;
    }
}

TEST_F(OmbrixWindowTest, TheBuiltInSensorsControlsActOnTheirChannelsOnlyForTheUser) {
    LXKDXOmbrixInterfaceWindow& window = Build(true, EForm::kNormal);
    const uint32_t sourceID = source->GetID();
    GKDXSensor* temperature = guiinterface::AddCatalogueSensor(*brain, L"QWITMP", sourceID, 7);
    ASSERT_NE(temperature, nullptr);
    window.UpdateControls();

    // The built-in microphone is usable from this version on.
    source->SetVersion(2.5, L"2.50");
    window.UpdateControls();
    ASSERT_TRUE(Visible(LXKDXOmbrixInterfaceWindow::kIDMicrophoneCheck));

    // While the window changes its own controls, nothing reaches the logic or pops up.
    window.m_suppressionDepth = 1;
    for (int32_t id : {int32_t(LXKDXOmbrixInterfaceWindow::kIDConfigureTemperature),
                       int32_t(LXKDXOmbrixInterfaceWindow::kIDConfigureMicrophone), 2153,
                       int32_t(LXKDXOmbrixInterfaceWindow::kIDMicrophoneCheck)})
        Click(window, id);
    EXPECT_EQ(window.GetConfigMenuChannel(), 0);
    EXPECT_EQ(OSLastHelpTopic(), kHelpTopicHideButton);
    EXPECT_EQ(brain->GetSensorForChannelIndex(sourceID, 8), nullptr);
    window.m_suppressionDepth = 0;
    window.UpdateControls();

    // The microphone's check box turns channel 8 on as the temperature sensor's turns on channel 7.
    Click(window, LXKDXOmbrixInterfaceWindow::kIDMicrophoneCheck);
    GKDXSensor* microphone = brain->GetSensorForChannelIndex(sourceID, 8);
    ASSERT_NE(microphone, nullptr);
    EXPECT_EQ(microphone->GetSensorIDName(), L"QWIMIC");
    EXPECT_TRUE(Sensitive(LXKDXOmbrixInterfaceWindow::kIDConfigureMicrophone));

    // Each configure button asks for its own channel's menu.
    struct SCase {
        int32_t button;
        int32_t channel;
    } cases[] = {{LXKDXOmbrixInterfaceWindow::kIDConfigureMicrophone, 8},
                 {LXKDXOmbrixInterfaceWindow::kIDConfigureTemperature, 7}};
    for (const SCase& c : cases) {
        Click(window, c.button);
        EXPECT_EQ(window.GetConfigMenuChannel(), c.channel);
    }
    // The temperature sensor's menu lists its units; a pick acts on channel 7.
    const std::vector<std::wstring>& items = window.GetConfigMenuItems();
    ASSERT_FALSE(items.empty());
    int32_t fahrenheit = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].find(L"\x00B0"
                          L"F") != std::wstring::npos)
            fahrenheit = static_cast<int32_t>(i);
    ASSERT_GE(fahrenheit, 0);
    if (Gtk::Menu* shown = window.ShowConfigMenu(7))
        shown->popdown();
    window.OnSensorChooser(fahrenheit);
    EXPECT_EQ(brain->GetSensorForChannelIndex(sourceID, 7)->GetUnits(), L"\x00B0"
                                                                        L"F");

    // Help opens the family's page.
    Click(window, 2153);
    EXPECT_EQ(OSLastHelpTopic(), 98u);
}

TEST_F(OmbrixWindowTest, TheInterfacePictureStandsInPlaceWithItsBlackTransparent) {
    LXKDXOmbrixInterfaceWindow& window = Build(true, EForm::kNormal);
    auto* picture = ControlAs<Gtk::Image>(window, Controls::kIDInterfacePicture);
    ASSERT_NE(picture, nullptr);
    Glib::RefPtr<Gdk::Pixbuf> pixels = picture->get_pixbuf();
    ASSERT_TRUE(pixels);
    ASSERT_TRUE(pixels->get_has_alpha());
    auto alpha = [&](int x, int y) { return pixels->get_pixels()[y * pixels->get_rowstride() + x * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);      // the corner is black
    EXPECT_EQ(alpha(80, 150), 255); // the device's body
    int width = 0, height = 0;
    picture->get_size_request(width, height);
    EXPECT_EQ(width, pixels->get_width());
    EXPECT_EQ(height, pixels->get_height());
    gint x = -1, y = -1;
    gtk_container_child_get(GTK_CONTAINER(picture->get_parent()->gobj()), GTK_WIDGET(picture->gobj()), "x",
                            &x, "y", &y, nullptr);
    EXPECT_EQ(x, LXKDXOmbrixInterfaceWindowDlg::kPictureX);
    EXPECT_EQ(y, LXKDXOmbrixInterfaceWindowDlg::kPictureY);

    // A picture that is missing or not a picture leaves the image empty and unsized, with a trace.
    guipicture::WithPictureMissingThenDamaged("res/Ombrix.bmp", [&] {
        TraceCapture traces;
        LXKDXOmbrixInterfaceWindow& again = Rebuild(EForm::kNormal);
        auto* empty = ControlAs<Gtk::Image>(again, Controls::kIDInterfacePicture);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->get_storage_type(), Gtk::IMAGE_EMPTY);
        empty->get_size_request(width, height);
        EXPECT_EQ(width, -1);
        EXPECT_EQ(height, -1);
        EXPECT_NE(traces.Text().find(L"Ombrix.bmp"), std::wstring::npos);
    });
}

TEST_F(OmbrixWindowTest, PluggedInTheHandheldAndTheMiniListTheHandheldsSensorsAndGoWhenUnplugged) {
    const std::vector<std::string> analog = multichannel::CatalogueIDNames(kTypeSourceKDXOmbrix, false);
    const std::vector<std::string> digital = multichannel::CatalogueIDNames(kTypeSourceKDXOmbrix, true);
    ASSERT_FALSE(analog.empty());
    ASSERT_FALSE(digital.empty());
    for (bool handheld : {true, false}) {
        SCOPED_TRACE(handheld ? "handheld" : "mini");
        LXKDXOmbrixInterfaceWindow* window = Plug(handheld);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->get_visible());
        EXPECT_EQ(ListedIDNames(*window, 2195), analog);
        EXPECT_EQ(ListedIDNames(*window, 2196), digital);
        const uint32_t id = window->GetInterface().GetSourceID();
        const GKDXInterface* logic = &window->GetInterface();
        brain->RemoveSource(id);
        uint32_t gone = id;
        app->GetMainWindow()->Message(kMsgMainSourceDestroyed, &gone);
        DeliverAllPendingMessages();
        EXPECT_EQ(app->GetMainWindow()->GetKDXInterface(id), nullptr);
        EXPECT_EQ(host.WindowOf(*logic), nullptr);
    }
}

// Not a check: with DP_GUI_SHOTS naming a folder, both forms of a handheld with three sensors and of a
// mini interface are written there as pictures, for a person to look at.
TEST_F(OmbrixWindowTest, ScreenshotsOfBothFormsForTheHandheldAndTheMini) {
    const char* folder = std::getenv("DP_GUI_SHOTS");
    if (folder == nullptr)
        GTEST_SKIP() << "DP_GUI_SHOTS names no folder";
    for (const SFormCase& c : kFormCases) {
        gForcedForm = c.form;
        LXKDXOmbrixInterfaceWindow* plugged = Plug(c.handheld);
        ASSERT_NE(plugged, nullptr);
        LXKDXOmbrixInterfaceWindow& window = *plugged;
        const uint32_t id = window.GetInterface().GetSourceID();
        guiinterface::AddCatalogueSensor(*brain, L"TMP", id, 1);
        guiinterface::AddCatalogueSensor(*brain, L"FRC", id, 2);
        if (c.handheld) {
            guiinterface::AddCatalogueSensor(*brain, L"QWITMP", id, 7);
            // Firmware that can use the built-in microphone.
            brain->GetSourceByID(id)->SetVersion(2.5, L"2.50");
        }
        window.Show();
        RunMainLoopFor(150);
        int width = 0, height = 0;
        window.get_window()->get_size(width, height);
        if (GdkPixbuf* image = gdk_pixbuf_get_from_drawable(nullptr, window.get_window()->gobj(), nullptr, 0,
                                                            0, 0, 0, width, height)) {
            std::string name = std::string(folder) + "/ombrix-" +
                               (c.form == EForm::kNormal ? "normal" : "small") +
                               (c.handheld ? "-handheld" : "-mini") + ".png";
            gdk_pixbuf_save(image, name.c_str(), "png", nullptr, nullptr);
            g_object_unref(image);
        }
        window.hide();
    }
}
