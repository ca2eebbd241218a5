// The channel button of the sensor-setup windows: the picture of the channel's sensor (the empty
// socket with the down-arrow in its corner, fitted inside the margin), what a missing or broken
// picture leaves, the one drop target of its kind, and the drops and chooser choices that put a
// sensor on the channel.
#include "GuiAppWindowFixture.h"
#include "GuiSensorListRecords.h"
#include "TestSupport.h"

#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "app/GPopupMenuText.h"
#include "collect/GKDXBrain.h"
#include "collect/GKDXSensor.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// The RGBA of a pixel.
std::array<guint8, 4> PixelAt(const Glib::RefPtr<Gdk::Pixbuf>& picture, int x, int y) {
    const guint8* p = picture->get_pixels() + y * picture->get_rowstride() + x * picture->get_n_channels();
    return {p[0], p[1], p[2], picture->get_has_alpha() ? p[3] : guint8(255)};
}

// The margin as the resource gives it, again after the test.
class StMargin {
public:
    explicit StMargin(int32_t margin) : fSaved(LXWidgetSensorSiteButton::GetMargin()) {
        LXWidgetSensorSiteButton::OverrideMargin(margin);
    }
    ~StMargin() { LXWidgetSensorSiteButton::OverrideMargin(fSaved); }

private:
    int32_t fSaved;
};

class SiteButtonTest : public guidialog::AppWindowTest {
protected:
    void SetUp() override {
        guidialog::AppWindowTest::SetUp();
        InstallIcons();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        link = brain->CreateOfflineSource(kTypeSourceKDXZandle);
        ASSERT_NE(link, 0u);
        DeliverAllPendingMessages();
        button.SetSourceID(link);
        button.SetChannel(1);
        button.set_size_request(76, 76);
        button.EnableSensorDrop(true);
    }
    // A drop of that text for that target, as the channel's drop signal hands it over.
    void Drop(const char* target, const std::string& text) {
        GtkSelectionData raw{};
        raw.target = gdk_atom_intern(target, FALSE);
        raw.length = -1;
        Gtk::SelectionData selection(gtk_selection_data_copy(&raw), false);
        selection.set(target, 8, reinterpret_cast<const guint8*>(text.data()), static_cast<int>(text.size()));
        button.OnDragDataReceived(Glib::RefPtr<Gdk::DragContext>(), 0, 0, selection, 0, 0);
    }
    std::wstring SensorOnChannel() const {
        GKDXSensor* sensor = brain->GetSensorForChannelIndex(link, 1);
        return sensor != nullptr ? sensor->GetSensorIDName() : std::wstring();
    }
    Glib::RefPtr<Gdk::Pixbuf> Shown() {
        return button.GetPicture().get_storage_type() == Gtk::IMAGE_PIXBUF ? button.GetPicture().get_pixbuf()
                                                                           : Glib::RefPtr<Gdk::Pixbuf>();
    }

    GKDXBrain* brain = nullptr;
    uint32_t link = 0;
    LXWidgetSensorSiteButton button;
};

TEST_F(SiteButtonTest, AnEmptyChannelShowsTheSocketInsideTheMarginWithTheArrowInItsCorner) {
    StMargin margin(12);
    button.UpdateSensorDisplay();
    EXPECT_TRUE(button.GetSensorIDName().empty());
    const Glib::RefPtr<Gdk::Pixbuf> shown = Shown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->get_width(), 64);
    EXPECT_EQ(shown->get_height(), 64);
    const Glib::RefPtr<Gdk::Pixbuf> arrow =
        Gdk::Pixbuf::create_from_file(WideToUTF8String(OSGetIconsFolder() + L"downarrow.png"));
    // Every opaque pixel of the arrow, on the picture's lower right corner.
    int probed = 0;
    for (int y = 0; y < arrow->get_height(); ++y)
        for (int x = 0; x < arrow->get_width(); ++x)
            if (PixelAt(arrow, x, y)[3] == 255) {
                ++probed;
                const auto at = PixelAt(shown, 64 - arrow->get_width() + x, 64 - arrow->get_height() + y);
                const auto want = PixelAt(arrow, x, y);
                ASSERT_TRUE(std::equal(want.begin(), want.begin() + 3, at.begin())) << x << "," << y;
            }
    EXPECT_GT(probed, 0);
    EXPECT_NE(PixelAt(shown, 32, 32), PixelAt(shown, 60, 60)) << "the socket shows outside the arrow";
}

TEST_F(SiteButtonTest, TheMarginDecidesThePicturesSizeAndNoRoomLeavesNoPicture) {
    const struct {
        int32_t margin, width, height;
        bool shown;
        int pictureWidth, pictureHeight;
    } cases[] = {
        {0, 50, 40, true, 50, 40},                             // fills the button
        {12, 50, 40, true, 38, 28},                            // the arrow is clipped to nothing outside
        {12, 20, 14, true, 8, 2},                              // smaller than the arrow: clipped
        {12, 12, 40, false, 0, 0},                             // nothing left inside the margin
        {12, 10, 10, false, 0, 0},  {12, -1, -1, false, 0, 0}, // no size asked for
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.margin) + " " + std::to_string(each.width) + "x" +
                     std::to_string(each.height));
        StMargin margin(each.margin);
        button.set_size_request(each.width, each.height);
        button.UpdateSensorDisplay();
        const Glib::RefPtr<Gdk::Pixbuf> shown = Shown();
        ASSERT_EQ(bool(shown), each.shown);
        if (shown) {
            EXPECT_EQ(shown->get_width(), each.pictureWidth);
            EXPECT_EQ(shown->get_height(), each.pictureHeight);
        }
    }
}

TEST_F(SiteButtonTest, ADroppedAnalogSensorGoesOnTheChannelAndItsPictureIsShown) {
    StMargin margin(12);
    TraceCapture trace;
    Drop(LXWidgetSensorSiteButton::kAnalogTarget, "TMP");
    EXPECT_EQ(SensorOnChannel(), L"TMP");
    EXPECT_EQ(button.GetSensorIDName(), L"TMP");
    const std::wstring picture = OSGetIconsFolder() + L"sensor_TMP.bmp";
    if (std::filesystem::exists(WideToUTF8String(picture)))
        EXPECT_TRUE(Shown());
    else
        EXPECT_NE(trace.Text().find(L"Trying to open nonexistant sensor bitmap " + picture),
                  std::wstring::npos)
            << "a missing picture names its full path";
}

TEST_F(SiteButtonTest, DropsOfTheOtherKindOrOfNamesTheSensorMapLacksAreRefusedAndTraced) {
    const struct {
        const char* what;
        const char* target;
        std::string text;
    } cases[] = {
        {"a digital row on an analog channel", LXWidgetSensorSiteButton::kDigitalTarget, "TMP"},
        {"a name the sensor map lacks", LXWidgetSensorSiteButton::kAnalogTarget, "NOT_A_SENSOR"},
        {"a path", LXWidgetSensorSiteButton::kAnalogTarget, "../TMP"},
        {"a name with a separator", LXWidgetSensorSiteButton::kAnalogTarget, "TMP/x"},
        {"nothing", LXWidgetSensorSiteButton::kAnalogTarget, ""},
        {"too long for a name", LXWidgetSensorSiteButton::kAnalogTarget, std::string(300, 'T')},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        TraceCapture trace;
        Drop(each.target, each.text);
        EXPECT_TRUE(SensorOnChannel().empty());
        EXPECT_NE(trace.Text().find(L"Sensor drop refused"), std::wstring::npos);
    }
    // A button that takes no drops refuses even its kind's.
    LXWidgetSensorSiteButton plain;
    plain.SetSourceID(link);
    TraceCapture trace;
    GtkSelectionData raw{};
    raw.target = gdk_atom_intern(LXWidgetSensorSiteButton::kAnalogTarget, FALSE);
    raw.length = -1;
    Gtk::SelectionData selection(gtk_selection_data_copy(&raw), false);
    selection.set(LXWidgetSensorSiteButton::kAnalogTarget, 8, reinterpret_cast<const guint8*>("TMP"), 3);
    plain.OnDragDataReceived(Glib::RefPtr<Gdk::DragContext>(), 0, 0, selection, 0, 0);
    EXPECT_TRUE(SensorOnChannel().empty());
}

TEST_F(SiteButtonTest, TheButtonTakesOnlyItsKindsTargetFromThisProgram) {
    const auto targets = [](Gtk::Widget& widget) {
        std::vector<std::pair<std::string, guint>> names;
        if (GtkTargetList* list = gtk_drag_dest_get_target_list(widget.gobj()))
            for (GList* link = list->list; link != nullptr; link = link->next) {
                auto* pair = static_cast<GtkTargetPair*>(link->data);
                gchar* name = gdk_atom_name(pair->target);
                names.emplace_back(name, pair->flags);
                g_free(name);
            }
        return names;
    };
    EXPECT_EQ(targets(button), (std::vector<std::pair<std::string, guint>>{
                                   {"KRX_Analog_Sensor_Drag_Source", GTK_TARGET_SAME_APP}}));
    LXWidgetSensorSiteButton digital;
    digital.EnableSensorDrop(false);
    EXPECT_EQ(targets(digital), (std::vector<std::pair<std::string, guint>>{
                                    {"KRX_Digital_Sensor_Drag_Source", GTK_TARGET_SAME_APP}}));
}

TEST_F(SiteButtonTest, AChooserChoiceActsAsADrop) {
    std::vector<std::vector<std::wstring>> groups;
    std::vector<std::wstring> idNames;
    GPopupMenuText::GetSensorChoices(link, 1, &groups, &idNames);
    const auto found = std::find(idNames.begin(), idNames.end(), L"TMP");
    ASSERT_NE(found, idNames.end());
    button.ShowSensorMenu(); // the lists of the menu the user sees
    button.OnSensorNames(static_cast<int32_t>(found - idNames.begin()));
    EXPECT_EQ(SensorOnChannel(), L"TMP");
}

TEST_F(SiteButtonTest, AFileThatIsNoPictureLeavesNoPicture) {
    const std::wstring top = OSGetTopLevelFolder();
    const std::string folder = MakeTestFolder("site_button_bad_pictures");
    const std::filesystem::path icons = std::filesystem::path(folder) / "Linux/Support/icons";
    std::filesystem::create_directories(icons);
    std::ofstream(icons / "empty_sensor.png") << "not a picture";
    OSSetTopLevelFolder(UTF8ToWideString(folder + "/"));
    TraceCapture trace;
    button.UpdateSensorDisplay();
    OSSetTopLevelFolder(top);
    EXPECT_FALSE(Shown());
    EXPECT_NE(trace.Text().find(L"Trying to open nonexistant sensor bitmap"), std::wstring::npos);
}

} // namespace
