// The sensor catalogue list of the sensor-setup windows: the titles of its rows, the pictures (the
// empty socket for a sensor without one, an empty picture for a file that is no picture), the one
// drag target of its kind, and the drag data of the selected row.
#include "GuiSensorListRecords.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXWidgetSensorList.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

TEST(SensorListTitleTest, LocalNamesBreakAtTheLastBlankPastFourteenCharacters) {
    const struct {
        std::wstring localName, title;
    } cases[] = {
        {L"Dual Range Force Sensor", L"Dual Range\nForce Sensor\nP"},
        {L"Current Probe", L"Current Probe\nP"},
        {L"Fifteen chars 1", L"Fifteen chars 1\nP"},
        {L"Conductivity Probe With Long Cable Option", L"Conductivity\nProbe With Long\nCable Option P"},
        {L"Thermocouplewithoutanyblankatall", L"Thermocouplewithoutanyblankatall\nP"},
        // One real break; the long last word raises the count on, so a blank leads to the product.
        {L"Ab Supercalifragilisticexp", L"Ab\nSupercalifragilisticexp P"},
        {L"", L"\nP"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(LXWidgetSensorList::MakeTitle(each.localName, L"P"), each.title)
            << WideToUTF8String(each.localName);
}

class SensorListTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        InstallIcons();
        fList = std::make_unique<LXWidgetSensorList>();
    }
    // Made once GTK runs.
    LXWidgetSensorList& List() { return *fList; }
    const LXWidgetSensorList& List() const { return *fList; }
    void Fill(const std::vector<SSensorListRow>& rows, bool analog) {
        WithSensorRecords(rows, [&](const std::vector<SSensorRecord>& records) {
            List().InitWithSensorList(records, L"not shown", analog);
        });
    }
    std::vector<Gtk::TreeModel::Row> Rows() const {
        std::vector<Gtk::TreeModel::Row> rows;
        for (const Gtk::TreeModel::Row& row : List().GetStore()->children())
            rows.push_back(row);
        return rows;
    }
    // The drag data the list gives for the target, as a drop asks for it; its length is -1 when the
    // list sent nothing.
    std::pair<int, std::string> DragData(const char* target) {
        GtkSelectionData raw{};
        raw.target = gdk_atom_intern(target, FALSE);
        raw.length = -1;
        Gtk::SelectionData selection(gtk_selection_data_copy(&raw), false);
        List().OnDragDataGet(Glib::RefPtr<Gdk::DragContext>(), selection, 0, 0);
        const int length = selection.get_length();
        return {length, length > 0 ? selection.get_data_as_string() : std::string()};
    }
    // The names of a widget's drag source targets, with their flags.
    static std::vector<std::pair<std::string, guint>> SourceTargets(Gtk::Widget& widget) {
        std::vector<std::pair<std::string, guint>> names;
        GtkTargetList* targets = gtk_drag_source_get_target_list(widget.gobj());
        if (targets != nullptr)
            for (GList* link = targets->list; link != nullptr; link = link->next) {
                auto* pair = static_cast<GtkTargetPair*>(link->data);
                gchar* name = gdk_atom_name(pair->target);
                names.emplace_back(name, pair->flags);
                g_free(name);
            }
        return names;
    }

    std::unique_ptr<LXWidgetSensorList> fList;
};

TEST_F(SensorListTest, RowsShowPictureTitleAndIDNameAndAMissingPictureIsTheEmptySocketWithItsLogLine) {
    TraceCapture trace;
    Fill({{L"FRC", L"DFS-BTA", L"Dual Range Force Sensor"}, {L"NO_SUCH_SENSOR", L"X-1", L"Nothing"}}, true);
    const std::vector<Gtk::TreeModel::Row> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Glib::ustring(rows[0][List().GetColumns().m_title]), "Dual Range\nForce Sensor\nDFS-BTA");
    EXPECT_EQ(Glib::ustring(rows[0][List().GetColumns().m_sensorIDName]), "FRC");
    EXPECT_EQ(Glib::ustring(rows[1][List().GetColumns().m_sensorIDName]), "NO_SUCH_SENSOR");
    const Glib::RefPtr<Gdk::Pixbuf> missing = rows[1][List().GetColumns().m_picture];
    ASSERT_TRUE(missing) << "the empty socket's picture";
    const Glib::RefPtr<Gdk::Pixbuf> socket =
        Gdk::Pixbuf::create_from_file(WideToUTF8String(OSGetIconsFolder() + L"empty_sensor.png"));
    EXPECT_EQ(missing->get_width(), socket->get_width());
    const std::wstring line =
        L"IMPORTANT >>>> Missing bitmap for: " + OSGetIconsFolder() + L"sensor_NO_SUCH_SENSOR.bmp";
    const std::wstring text = trace.Text();
    EXPECT_NE(text.find(line), std::wstring::npos) << WideToUTF8String(text);
    EXPECT_EQ(text.find(line), text.rfind(line)) << "one line";
    EXPECT_EQ(List().GetView().get_columns().size(), 2u);
    EXPECT_FALSE(List().GetView().get_headers_visible());

    // Filled again: rows and view columns are replaced, not added to.
    Fill({{L"FRC", L"DFS-BTA", L"Dual Range Force Sensor"}}, true);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(List().GetView().get_columns().size(), 2u);
}

// Every sensor the catalogue names shows a picture: its own, or the one of the empty socket; a list
// filled again and again (each sensor-setup window fills its lists anew) traces a missing picture
// once, not at each fill.
TEST_F(SensorListTest, EveryCatalogueSensorShowsAPictureAndAMissingOneIsTracedOnce) {
    const std::string catalogue =
        ReadTestFile(SourceDir() + "/Source/Support/LanguageIndependent/sensormap.xml");
    std::vector<SSensorListRow> sensors;
    const std::string key = "ID_Name=\"";
    for (size_t at = catalogue.find(key); at != std::string::npos; at = catalogue.find(key, at)) {
        at += key.size();
        const std::wstring name = UTF8ToWideString(catalogue.substr(at, catalogue.find('"', at) - at));
        sensors.push_back({name, L"P", name});
    }
    ASSERT_GT(sensors.size(), 20u);
    TraceCapture trace;
    Fill(sensors, true);
    const std::vector<Gtk::TreeModel::Row> rows = Rows();
    ASSERT_EQ(rows.size(), sensors.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(Glib::RefPtr<Gdk::Pixbuf>(rows[i][List().GetColumns().m_picture]))
            << WideToUTF8String(sensors[i].m_IDName) << " shows no picture";
    const size_t first = trace.Text().size();
    for (int again = 0; again < 3; ++again)
        Fill(sensors, again % 2 == 0);
    EXPECT_EQ(trace.Text().substr(first).find(L"Missing bitmap"), std::wstring::npos)
        << "a missing picture is traced at every fill";
}

TEST_F(SensorListTest, ACatalogueOffersOnlyItsKindsTargetToThisProgram) {
    Fill({{L"TMP", L"T", L"Temperature"}}, true);
    EXPECT_EQ(SourceTargets(List().GetView()), (std::vector<std::pair<std::string, guint>>{
                                                   {"KRX_Analog_Sensor_Drag_Source", GTK_TARGET_SAME_APP}}));
    Fill({}, false);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(SourceTargets(List().GetView()), (std::vector<std::pair<std::string, guint>>{
                                                   {"KRX_Digital_Sensor_Drag_Source", GTK_TARGET_SAME_APP}}))
        << "an empty list is still a drag source";
}

TEST_F(SensorListTest, TheDragCarriesTheSelectedRowsWholeUTF8NameAndNothingWithoutASelection) {
    Fill({{L"TMP", L"T", L"Temperature"}, {L"K\u00e4lte\u2103", L"C", L"Cold"}}, true);
    EXPECT_EQ(DragData("KRX_Analog_Sensor_Drag_Source").first, -1) << "no selected row: nothing sent";
    List().GetView().get_selection()->select(Rows()[1]);
    const auto [length, data] = DragData("KRX_Analog_Sensor_Drag_Source");
    EXPECT_EQ(data, "K\xc3\xa4lte\xe2\x84\x83");
    EXPECT_EQ(length, 9);
}

// Pictures that do not load leave the row with no picture; the row is still added.
TEST_F(SensorListTest, AFileThatIsNoPictureGivesARowWithoutPicture) {
    const std::wstring top = OSGetTopLevelFolder();
    const std::string folder = MakeTestFolder("sensor_list_bad_pictures");
    const std::filesystem::path icons = std::filesystem::path(folder) / "Linux/Support/icons";
    std::filesystem::create_directories(icons);
    std::ofstream(icons / "sensor_TMP.bmp") << "not a picture";
    std::ofstream(icons / "empty_sensor.png") << "not a picture either";
    OSSetTopLevelFolder(UTF8ToWideString(folder + "/"));
    Fill({{L"TMP", L"T", L"Temperature"}, {L"FRC", L"F", L"Force"}, {L"../../x", L"F", L"Path"}}, true);
    OSSetTopLevelFolder(top);
    const std::vector<Gtk::TreeModel::Row> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    for (const Gtk::TreeModel::Row& row : rows)
        EXPECT_FALSE(Glib::RefPtr<Gdk::Pixbuf>(row[List().GetColumns().m_picture]));
}

} // namespace
