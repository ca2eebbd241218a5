// The channel button of the sensor-setup windows: the picture of the channel's sensor (the empty
// socket with the down-arrow in its corner, fitted inside the margin), what a missing or broken
// picture leaves, the one drop target of its kind, and the drops and chooser choices that put a
// sensor on the channel.
#include "GuiAppWindowFixture.h"
#include "GuiPageWindow.h"
#include "GuiSensorListRecords.h"
#include "TestSupport.h"

#include "Linux/gtk/LXWidgetSensorList.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "app/GPopupMenuText.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The RGBA of a pixel.
std::array<guint8, 4> PixelAt(const Glib::RefPtr<Gdk::Pixbuf>& picture, int x, int y) {
    // Rows may be padded, so the step from row to row is the rowstride and not width times
    // channels. With 3 channels and a rowstride of 192, pixel (2, 1) starts at byte 192 + 6 = 198.
    // The coordinates are not checked. A picture without alpha reads as opaque, 255.
    const guint8* p = picture->get_pixels() + y * picture->get_rowstride() + x * picture->get_n_channels();
    return {p[0], p[1], p[2], picture->get_has_alpha() ? p[3] : guint8(255)};
}

// The margin as the resource gives it, again after the test.
class StMargin {
public:
    // The margin is shared by all the buttons, so it has to be put back. The old value is read in
    // the initializer, before the body overrides it.
    explicit StMargin(int32_t margin) : fSaved(LXWidgetSensorSiteButton::GetMargin()) {
        LXWidgetSensorSiteButton::OverrideMargin(margin);
    }
    ~StMargin() { LXWidgetSensorSiteButton::OverrideMargin(fSaved); }

private:
    int32_t fSaved;
};

// A button for channel 1 of an offline source, ready to take analog sensors. It asks for 76 by 76,
// which with the margin of 12 used in many tests leaves a picture of 64 by 64.
class SiteButtonTest : public guidialog::AppWindowTest {
protected:
    void SetUp() override {
        guidialog::AppWindowTest::SetUp();
        InstallIcons();
        brain = app->GetKDXBrainObject();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use brain
        // and link unchecked.
        ASSERT_NE(brain, nullptr);
        link = brain->CreateOfflineSource(kTypeSourceKDXZandle);
        ASSERT_NE(link, 0u);
        // Whatever messages creating the source queued are handled before there is a button to
        // react to them.
        DeliverAllPendingMessages();
        fButton = std::make_unique<LXWidgetSensorSiteButton>();
        Button().SetSourceID(link);
        Button().SetChannel(1);
        Button().set_size_request(76, 76);
        // True picks the analog kind and its target, false the digital one.
        Button().EnableSensorDrop(true);
    }
    // A drop of that text for that target, as the channel's drop signal hands it over.
    void Drop(const char* target, const std::string& text) {
        // The handler is called directly, without a real drag, hence the empty context and zero
        // coordinates. The raw struct just supplies the target and a length of -1, meaning no data
        // yet. Its heap copy is passed with false, so the wrapper takes that copy over and frees
        // it.
        GtkSelectionData raw{};
        raw.target = gdk_atom_intern(target, FALSE);
        raw.length = -1;
        Gtk::SelectionData selection(gtk_selection_data_copy(&raw), false);
        // The 8 is the size of a unit in bits, which makes the length a count of bytes. An empty
        // text is a valid drop of length 0.
        selection.set(target, 8, reinterpret_cast<const guint8*>(text.data()), static_cast<int>(text.size()));
        Button().OnDragDataReceived(Glib::RefPtr<Gdk::DragContext>(), 0, 0, selection, 0, 0);
    }
    // An empty name stands for a channel without a sensor.
    std::wstring SensorOnChannel() const {
        GKDXSensor* sensor = brain->GetSensorForChannelIndex(link, 1);
        return sensor != nullptr ? sensor->GetSensorIDName() : std::wstring();
    }
    // A null pointer stands for no picture. The storage type is asked first because an image that
    // holds something else has no pixbuf to give.
    Glib::RefPtr<Gdk::Pixbuf> Shown() {
        return Button().GetPicture().get_storage_type() == Gtk::IMAGE_PIXBUF
                   ? Button().GetPicture().get_pixbuf()
                   : Glib::RefPtr<Gdk::Pixbuf>();
    }

    // Made once GTK runs.
    LXWidgetSensorSiteButton& Button() { return *fButton; }

    GKDXBrain* brain = nullptr;
    uint32_t link = 0;
    std::unique_ptr<LXWidgetSensorSiteButton> fButton;
};

// The button asks for 76 and the margin takes 12, so the picture is 64 on each side. The arrow's
// pixel (x, y) is then expected at (64 - arrow width + x, 64 - arrow height + y), which puts its
// last pixel at (63, 63).
TEST_F(SiteButtonTest, AnEmptyChannelShowsTheSocketInsideTheMarginWithTheArrowInItsCorner) {
    StMargin margin(12);
    Button().UpdateSensorDisplay();
    EXPECT_TRUE(Button().GetSensorIDName().empty());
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
                // Just red, green and blue are compared. The ASSERT stops at the first wrong
                // pixel, so one misplaced arrow does not report hundreds of failures.
                ASSERT_TRUE(std::equal(want.begin(), want.begin() + 3, at.begin())) << x << "," << y;
            }
    // An arrow file without opaque pixels would let the loop pass without comparing anything.
    EXPECT_GT(probed, 0);
    EXPECT_NE(PixelAt(shown, 32, 32), PixelAt(shown, 60, 60)) << "the socket shows outside the arrow";
}

// The picture is the requested size less the margin, once per dimension: 50x40 with a margin of 12
// gives 38x28. As soon as one dimension comes to zero or less, as with 12 - 12, there is no
// picture. A request of -1 is GTK's value for a size that was not set.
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
        // Made anew in each round, so the margin is restored before the next case saves and
        // overrides it.
        StMargin margin(each.margin);
        Button().set_size_request(each.width, each.height);
        Button().UpdateSensorDisplay();
        const Glib::RefPtr<Gdk::Pixbuf> shown = Shown();
        // Wrapped in bool because the expectation is about there being a picture; the sizes are
        // read only if there is one.
        ASSERT_EQ(bool(shown), each.shown);
        if (shown) {
            EXPECT_EQ(shown->get_width(), each.pictureWidth);
            EXPECT_EQ(shown->get_height(), each.pictureHeight);
        }
    }
}

// The refresh runs on every live reading: the picture is made again only when what it shows changes.
TEST_F(SiteButtonTest, ThePictureIsMadeAgainOnlyForAnotherSensorSizeOrMargin) {
    StMargin margin(12);
    Button().UpdateSensorDisplay();
    // The address is kept, not the pixels: a picture made again from the same file would look the
    // same, and only its identity shows that it was reused.
    const GdkPixbuf* first = Shown()->gobj();
    Button().UpdateSensorDisplay();
    EXPECT_EQ(Shown()->gobj(), first) << "nothing changed";
    // 60 - 12 = 48 for the new size; with the margin of 4 set next, 60 - 4 = 56.
    Button().set_size_request(60, 60);
    Button().UpdateSensorDisplay();
    EXPECT_EQ(Shown()->get_width(), 48) << "a new size";
    // Set directly, and still undone at the end: the StMargin above saved the value from before
    // both overrides.
    LXWidgetSensorSiteButton::OverrideMargin(4);
    Button().UpdateSensorDisplay();
    EXPECT_EQ(Shown()->get_width(), 56) << "a new margin";
    Drop(LXWidgetSensorSiteButton::kAnalogTarget, "FRC");
    EXPECT_EQ(Button().GetSensorIDName(), L"FRC");
    const Glib::RefPtr<Gdk::Pixbuf> force = Shown();
    ASSERT_TRUE(force);
    // The expected pixel comes from the sensor's own file, scaled to the same 56x56 with bilinear
    // interpolation. Another size or interpolation could give slightly different colours. Pixel
    // (28, 28) is the middle of the picture.
    const Glib::RefPtr<Gdk::Pixbuf> source =
        Gdk::Pixbuf::create_from_file(WideToUTF8String(OSGetIconsFolder() + L"sensor_FRC.bmp"));
    EXPECT_EQ(PixelAt(force, 28, 28), PixelAt(source->scale_simple(56, 56, Gdk::INTERP_BILINEAR), 28, 28))
        << "the new sensor's picture";
}

TEST_F(SiteButtonTest, ADroppedAnalogSensorGoesOnTheChannelAndItsPictureIsShown) {
    StMargin margin(12);
    // Capturing starts before the drop, because a missing picture is traced while the drop is
    // handled.
    TraceCapture trace;
    Drop(LXWidgetSensorSiteButton::kAnalogTarget, "TMP");
    EXPECT_EQ(SensorOnChannel(), L"TMP");
    EXPECT_EQ(Button().GetSensorIDName(), L"TMP");
    const std::wstring picture = OSGetIconsFolder() + L"sensor_TMP.bmp";
    // The sensor goes on the channel whether or not its picture file exists. With the file the
    // picture must show; without it the trace must name the path, so the test holds for either set
    // of icons.
    if (std::filesystem::exists(WideToUTF8String(picture)))
        EXPECT_TRUE(Shown());
    else
        EXPECT_NE(trace.Text().find(L"Trying to open nonexistant sensor bitmap " + picture),
                  std::wstring::npos)
            << "a missing picture names its full path";
}

// Each refusal has to leave the channel empty and say so in the trace. The cases can share one
// button because none of them may change the channel.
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
        // A new capture for each case, so that an earlier refusal's line cannot satisfy a later
        // check.
        TraceCapture trace;
        Drop(each.target, each.text);
        EXPECT_TRUE(SensorOnChannel().empty());
        EXPECT_NE(trace.Text().find(L"Sensor drop refused"), std::wstring::npos);
    }
    // A button that takes no drops refuses even its kind's.
    LXWidgetSensorSiteButton plain;
    // Drops were not enabled on this button. The drop is built by hand because Drop() delivers to
    // the fixture's own button.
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
    // Lists the targets a widget accepts, with their flags. A widget that is no drop destination
    // has no target list and gives an empty result.
    const auto targets = [](Gtk::Widget& widget) {
        std::vector<std::pair<std::string, guint>> names;
        if (GtkTargetList* list = gtk_drag_dest_get_target_list(widget.gobj()))
            for (GList* link = list->list; link != nullptr; link = link->next) {
                auto* pair = static_cast<GtkTargetPair*>(link->data);
                // gdk_atom_name() returns a new string, so it is freed once copied. The target
                // list itself belongs to the widget and is left alone.
                gchar* name = gdk_atom_name(pair->target);
                names.emplace_back(name, pair->flags);
                g_free(name);
            }
        return names;
    };
    // The names are written out, not taken from the button's constants, so a changed constant
    // fails here. The flag limits the target to drags that start in this program.
    EXPECT_EQ(targets(Button()), (std::vector<std::pair<std::string, guint>>{
                                     {"KRX_Analog_Sensor_Drag_Source", GTK_TARGET_SAME_APP}}));
    LXWidgetSensorSiteButton digital;
    digital.EnableSensorDrop(false);
    EXPECT_EQ(targets(digital), (std::vector<std::pair<std::string, guint>>{
                                    {"KRX_Digital_Sensor_Drag_Source", GTK_TARGET_SAME_APP}}));
}

TEST_F(SiteButtonTest, AChooserChoiceActsAsADrop) {
    std::vector<std::vector<std::wstring>> groups;
    std::vector<std::wstring> idNames;
    // Asked for the same source and channel as the button's, so a position in idNames can stand
    // for the user's choice in the menu.
    GPopupMenuText::GetSensorChoices(link, 1, &groups, &idNames);
    const auto found = std::find(idNames.begin(), idNames.end(), L"TMP");
    ASSERT_NE(found, idNames.end());
    Button().ShowSensorMenu(); // the lists of the menu the user sees
    // The chooser hands over a position, not a name; it refers to the lists that ShowSensorMenu()
    // has just made, so the order of these two calls matters.
    Button().OnSensorNames(static_cast<int32_t>(found - idNames.begin()));
    EXPECT_EQ(SensorOnChannel(), L"TMP");
}

// A file that exists but cannot be decoded must end like a missing one: no picture, and the same
// trace line.
TEST_F(SiteButtonTest, AFileThatIsNoPictureLeavesNoPicture) {
    const std::wstring top = OSGetTopLevelFolder();
    const std::string folder = MakeTestFolder("site_button_bad_pictures");
    const std::filesystem::path icons = std::filesystem::path(folder) / "Linux/Support/icons";
    std::filesystem::create_directories(icons);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the button reads the file.
    std::ofstream(icons / "empty_sensor.png") << "not a picture";
    // Sends the icon lookup to the test's folder, where this broken file is the only icon placed.
    OSSetTopLevelFolder(UTF8ToWideString(folder + "/"));
    TraceCapture trace;
    Button().UpdateSensorDisplay();
    // Restored before the checks, so the program's folder is back whatever they find.
    OSSetTopLevelFolder(top);
    EXPECT_FALSE(Shown());
    EXPECT_NE(trace.Text().find(L"Trying to open nonexistant sensor bitmap"), std::wstring::npos);
}

} // namespace

namespace {

// The list and the buttons as a sensor-setup window holds them, shown: a dropped sensor's picture,
// an empty socket, and rows of pictures and titles.
TEST_F(SiteButtonTest, AWindowOfListAndButtonsShowsTheirPictures) {
    // The fixture's button is packed next to local widgets. It stays owned by the fixture, so it
    // survives when the local boxes and the window are destroyed at the end of the test.
    StMargin margin(12);
    Gtk::Window shown;
    Gtk::HBox box(false, 8);
    Gtk::VBox buttons(false, 8);
    LXWidgetSensorSiteButton empty;
    empty.SetSourceID(link);
    empty.SetChannel(2);
    empty.set_size_request(76, 76);
    LXWidgetSensorList list;
    list.set_size_request(260, 300);
    // The records exist just during this call, so the list has to be filled inside the callback.
    WithSensorRecords(
        {{L"TMP", L"TMP-BTA", L"Stainless Steel Temperature Probe"},
         {L"FRC", L"DFS-BTA", L"Dual Range Force Sensor"},
         {L"CUR", L"DCP-BTA", L"Current Probe"}},
        [&](const std::vector<SSensorRecord>& records) { list.InitWithSensorList(records, L"", true); });
    buttons.pack_start(Button(), Gtk::PACK_SHRINK);
    buttons.pack_start(empty, Gtk::PACK_SHRINK);
    box.pack_start(buttons, Gtk::PACK_SHRINK);
    box.pack_start(list, Gtk::PACK_EXPAND_WIDGET);
    shown.add(box);
    shown.move(20, 20);
    Drop(LXWidgetSensorSiteButton::kAnalogTarget, "TMP");
    // This button gets no drop, so its picture is asked for directly.
    empty.UpdateSensorDisplay();
    shown.show_all();
    // Gives the window time to be mapped, laid out and drawn. Both the screenshot and the cell
    // area below depend on that.
    RunMainLoopFor(300);
    SaveScreenShot("sensor_list_and_channels");
    EXPECT_TRUE(Shown()) << "the dropped sensor's picture";
    EXPECT_EQ(empty.GetPicture().get_storage_type(), Gtk::IMAGE_PIXBUF) << "the empty socket";
    Gdk::Rectangle rows;
    // The height of the first row's cell in column 1. A title wrapped to three lines needs at
    // least 3 * 10 = 30 pixels at 10 a line, so a title kept on one line would normally fall
    // short.
    list.GetView().get_cell_area(Gtk::TreePath("0"), *list.GetView().get_column(1), rows);
    EXPECT_GE(rows.get_height(), 3 * 10) << "a title of three lines";
}

} // namespace
