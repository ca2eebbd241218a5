// The map export on the application's own data world: default columns, the dialog (its logic run
// on a control store by the dialog responder, which then plays the user), storing the settings, the page
// written from the template (goldens in tests/fixtures/maps), its escaping and line colours, every fix of
// long and short runs, the user's map key (kept in the preferences, escaped into the page, and without it
// the page's sentence on getting one and its table of points), and the failures that start no browser.
#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "ValueColumn.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "app/LaunchGoogleMaps.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GGoogleMaps.h"
#include "collect/gps/SGoogleMapsSettings.h"
#include "core/GPreferencesFile.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/devices/GLaunchGoogleMapsDlg.h"
#include "page/graph/GUIGraph2D.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The dialog's logic opened on the record over a store of its controls, as its window does; with a
// typed key, the key typed into its field and OK pressed, answering what OK answered.
bool RunDialogLogic(SGoogleMapsSettings* settings, const std::optional<std::wstring>& typedKey = {}) {
    using D = GLaunchGoogleMapsDlg;
    SPlatformDialog* store = OSNewDialogStore();
    for (int32_t id : {D::kLatitudePopup, D::kLongitudePopup, D::kLineColorPopup, D::kLineColumnPopup,
                       D::kMarkerOptionsPopup, D::kValueColumnPopup})
        OSAddControl(store, id, EControlKind::kPopup);
    for (int32_t id : {D::kDrawLineCheck, D::kSingleColorRadio, D::kLineColumnRadio, D::kSmoothCheck,
                       D::kAutoScaleRadio, D::kManualScaleRadio, D::kMarkersCheck, D::kOpenAnnotationsCheck})
        OSAddControl(store, id, EControlKind::kTriState);
    for (int32_t id : {D::kAnnotation, D::kInfoText, D::kMinimumEdit, D::kMaximumEdit, D::kMapKeyEdit})
        OSAddControl(store, id, EControlKind::kText);
    OSAddControl(store, D::kLineColorSwatch, EControlKind::kColorButton);
    OSAddControl(store, D::kScrollBar, EControlKind::kScrollBar);
    bool accepted = true;
    {
        GLaunchGoogleMapsDlg logic;
        logic.Initialize(store, settings);
        EXPECT_EQ(OSControlState(store, D::kMapKeyEdit)->text, settings->m_mapKey);
        if (typedKey) {
            OSSetControlText(store, D::kMapKeyEdit, *typedKey);
            accepted = logic.OnOK();
        }
    }
    OSDeleteDialogStore(store);
    return accepted;
}

// A browser that writes the address it was given to a file.
class StandInBrowser {
public:
    StandInBrowser() {
        const std::string folder = MakeTestFolder("map-browser");
        fOutput = folder + "/address.txt";
        const std::string path = folder + "/browser";
        std::ofstream script(path);
        script << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << fOutput << ".part\"\nmv \"" << fOutput
               << ".part\" \"" << fOutput << "\"\n";
        script.close();
        chmod(path.c_str(), 0700);
        fList = std::make_unique<StReplaceKeyText>(L"IDSX_LINUX_BROWSERS", Wide(path));
    }
    // The address, once the browser wrote it; empty when it did not within the time.
    std::string Address(int milliseconds = 5000) const {
        for (int waited = 0; waited <= milliseconds; waited += 20) {
            std::ifstream in(fOutput);
            if (in)
                return std::string(std::istreambuf_iterator<char>(in), {});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {};
    }

private:
    std::string fOutput;
    std::unique_ptr<StReplaceKeyText> fList;
};

// A coordinate as the page writes it: fixed, nine places, a point.
std::string Coordinate(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.9f", value);
    return text;
}

// The cells of each row of the page's table of points, joined by "|", in order.
std::vector<std::string> TableRows(const std::string& page) {
    std::vector<std::string> rows;
    const std::string start = "<tr><td>";
    for (size_t at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
        const size_t end = page.find("</td></tr>", at);
        if (end == std::string::npos)
            break;
        std::string row = page.substr(at + start.size(), end - at - start.size());
        for (size_t cell = row.find("</td><td>"); cell != std::string::npos; cell = row.find("</td><td>"))
            row.replace(cell, 9, "|");
        rows.push_back(row);
    }
    return rows;
}

// How often the text occurs in the page.
size_t Count(const std::string& page, const std::string& text) {
    size_t count = 0;
    for (size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + text.size()))
        ++count;
    return count;
}

std::vector<std::string> FieldLines(const std::string& page, const std::string& field);

class MapPage : public ::testing::Test {
protected:
    MapPage() {
        fSet = fApp.GetDataWorld()->CreateDataSet(L"Run 1");
        fs::remove(PagePath());
    }
    static std::string PagePath() { return WideToUTF8String(GetMapPagePath()); }
    static std::string TemplatePath() {
        return WideToUTF8String(GetRuntimeSupportFolder() + L"GoogleMaps.html");
    }
    GGoogleMaps& Maps() { return fApp.GetKDXBrainObject()->GetGoogleMaps(); }
    // NaN marks an empty cell.
    GColumn* AddColumn(const std::wstring& name, const std::vector<double>& values, GDataSet* set = nullptr) {
        return AddValueColumn(set != nullptr ? set : fSet, name, values);
    }
    // Latitude, longitude and a speed column of n points.
    void AddRun(int32_t n) {
        std::vector<double> lat, lng, speed;
        for (int32_t i = 0; i < n; ++i) {
            lat.push_back(FixLatitude(i));
            lng.push_back(FixLongitude(i));
            speed.push_back(i * i);
        }
        fLatitude = AddColumn(L"Latitude", lat);
        fLongitude = AddColumn(L"Longitude", lng);
        fSpeed = AddColumn(L"Speed", speed);
    }
    // Exports with the dialog confirmed after edit; the page text, empty when none was written.
    std::string Export(const std::function<void(SGoogleMapsSettings&)>& edit = {}, bool confirm = true) {
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            EXPECT_EQ(name, "LXLaunchGoogleMapsDlg");
            auto* settings = std::any_cast<SGoogleMapsSettings*>(record);
            fShown = *settings;
            const bool accepted = RunDialogLogic(settings, fTypedKey);
            if (edit)
                edit(*settings);
            return confirm && accepted;
        });
        LaunchGoogleMaps(Maps());
        fDialogs = dialogs.Names().size();
        return ReadTestFile(PagePath());
    }
    void ExpectGolden(const std::string& page, const std::string& name) {
        const std::string path = FixturePath("maps/" + name);
        const std::string golden = ReadTestFile(path);
        if (golden.empty()) {
            std::ofstream(path) << page;
            ADD_FAILURE() << "golden written: " << path;
            return;
        }
        EXPECT_EQ(page, golden) << name;
    }

    // The first export of a run of n points, on the columns the page writer chooses.
    void FirstExport(int32_t n, const std::string& golden) {
        AddRun(n);
        fApp.GetDocument()->SetModified(false);
        const std::string page = Export();
        EXPECT_EQ(fDialogs, 1u);
        EXPECT_EQ(fShown.m_latitudeColumnID, fLatitude->GetID()) << "the columns named so";
        EXPECT_EQ(fShown.m_longitudeColumnID, fLongitude->GetID());
        EXPECT_EQ(fShown.m_lineColumnID, fSpeed->GetID());
        EXPECT_EQ(fShown.m_valueColumnID, fSpeed->GetID()) << "the data world's third column";
        EXPECT_EQ(fShown.m_drawLine, n > 10);
        EXPECT_EQ(fShown.m_showMarkers, n <= 10);
        EXPECT_TRUE(fShown.m_autoScale);
        EXPECT_TRUE(fApp.GetDocument()->IsModified());
        EXPECT_EQ(Maps().GetSettings().m_latitudeColumnID, fLatitude->GetID()) << "stored";
        EXPECT_EQ(Maps().GetSettings().m_annotations.size(), static_cast<size_t>(n));
        ExpectGolden(page, golden);
        EXPECT_EQ(fBrowser.Address(), PagePath());
    }

    GPreferences& Prefs() { return *fApp.GetPreferences(); }
    // Latitude and longitude of fix i of a walked run, as the run's columns hold them.
    static double FixLatitude(int32_t i) { return 45.5 + i * 0.001; }
    static double FixLongitude(int32_t i) { return -73.6 + i * 0.002; }
    // A run of n fixes exported without a key and with one: each page holds every fix in order, in
    // its script records, and without a key in its table as well.
    void ExpectEveryFixInOrder(int32_t n) {
        AddRun(n);
        std::vector<std::string> latitudes, longitudes, rows;
        for (int32_t i = 0; i < n; ++i) {
            latitudes.push_back(Coordinate(FixLatitude(i)));
            longitudes.push_back(Coordinate(FixLongitude(i)));
            rows.push_back(std::to_string(i + 1) + "|" + latitudes.back() + "|" + longitudes.back());
        }
        for (const wchar_t* key : {L"", L"AIza-fixes"}) {
            SCOPED_TRACE(WideToUTF8String(key));
            Prefs().m_googleMapsKey = key;
            const std::string page = Export();
            ASSERT_FALSE(page.empty());
            EXPECT_EQ(FieldLines(page, "lat"), latitudes);
            EXPECT_EQ(FieldLines(page, "lng"), longitudes);
            EXPECT_NE(page.find("p = addPoint(" + std::to_string(n) + ");"), std::string::npos);
            EXPECT_EQ(page.find("p = addPoint(" + std::to_string(n + 1) + ");"), std::string::npos);
            EXPECT_EQ(TableRows(page), *key == 0 ? rows : std::vector<std::string>());
        }
    }

    GApplicationBrain fApp;
    StandInBrowser fBrowser;
    GDataSet* fSet = nullptr;
    GColumn* fLatitude = nullptr;
    GColumn* fLongitude = nullptr;
    GColumn* fSpeed = nullptr;
    SGoogleMapsSettings fShown;
    size_t fDialogs = 0;
    // What the user types into the key field before OK; nothing typed when unset.
    std::optional<std::wstring> fTypedKey;
};

// The lines of the page that set the field, in order.
std::vector<std::string> FieldLines(const std::string& page, const std::string& field) {
    std::vector<std::string> lines;
    const std::string start = "p." + field + " = ";
    for (size_t at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
        std::string line = page.substr(at + start.size(), page.find('\n', at) - at - start.size());
        while (!line.empty() && (line.back() == ';' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST_F(MapPage, AFirstExportOfTenPointsGivesMarkers) {
    FirstExport(10, "page_10_points.html");
}

TEST_F(MapPage, AFirstExportOfElevenPointsGivesAColouredLine) {
    FirstExport(11, "page_11_points.html");
}

TEST_F(MapPage, TextsFromTheDocumentAreEscapedForThePageAndItsScript) {
    AddRun(2);
    AddColumn(L"</script><script>x()</script>", {1, kNaN});
    const std::string page = Export([](SGoogleMapsSettings& s) {
        s.m_annotations[1] = L"He said \"stop\" & 'go'\r\nback\\slash\rend";
        s.m_markerOptions = 2;
        s.m_openAnnotations = true;
    });
    ASSERT_FALSE(page.empty());
    ExpectGolden(page, "page_escaped.html");
    EXPECT_EQ(page.find("</script><script>x()"), std::string::npos);
    const std::vector<std::string> notes = FieldLines(page, "note");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1], "\"He said &quot;stop&quot; &amp; &#39;go&#39;<br>back\\\\slashend\"");
    EXPECT_NE(notes[0].find("&lt;/script&gt;&lt;script&gt;x()&lt;/script&gt;: 1"), std::string::npos);

    const struct {
        const wchar_t* text;
        const wchar_t* escaped;
    } cases[] = {
        {L"a\r\nb", L"a<br>b"},
        {L"a\rb", L"ab"},
        {L"a\n\nb", L"a<br><br>b"},
        {L"<b>", L"&lt;b&gt;"},
        {L"\\\"", L"\\\\&quot;"},
        {L"tab\tx\x01", L"tab\\u0009x\\u0001"},
        {L"line\x2028sep", L"line\\u2028sep"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeForMapPage(c.text), c.escaped) << WideToUTF8String(c.text);
}

TEST_F(MapPage, LineColoursFollowTheRangeAndRepeatOverUnreadableValues) {
    fLatitude = AddColumn(L"Latitude", {1, 2, 3, 4, 5, 6});
    fLongitude = AddColumn(L"Longitude", {1, 2, 3, 4, 5, 6});
    GColumn* line = AddColumn(L"Line", {kNaN, 10, 20, kNaN, -5, 99});
    auto html = [](double wavelength) {
        return "\"" + WideToUTF8String(ColorToHTMLString(GUIGraph2D::GetWavelengthColor(wavelength))) + "\"";
    };
    const std::string start = "\"" + WideToUTF8String(ColorToHTMLString(GXColor(0, 0xffff, 0))) + "\"";
    const std::string page = Export([&](SGoogleMapsSettings& s) {
        s.m_drawLine = true;
        s.m_singleColor = false;
        s.m_smooth = false;
        s.m_lineColumnID = line->GetID();
        s.m_lineColor = GXColor(0, 0xffff, 0);
        s.m_minimum = 10;
        s.m_maximum = 20;
    });
    EXPECT_EQ(FieldLines(page, "color"),
              (std::vector<std::string>{start, html(400), html(700), html(700), html(400), html(700)}));
    EXPECT_EQ(FieldLines(page, "line"), std::vector<std::string>(6, "1"));

    // One colour for the whole line.
    const std::string single = Export([&](SGoogleMapsSettings& s) {
        s.m_drawLine = true;
        s.m_singleColor = true;
        s.m_lineColumnID = line->GetID();
        s.m_lineColor = GXColor(0, 0xffff, 0);
    });
    EXPECT_EQ(FieldLines(single, "color"), std::vector<std::string>(6, start));
}

TEST_F(MapPage, MarkerLabelsShowRowNumbersOrTheValueColumn) {
    fLatitude = AddColumn(L"Latitude", {1, kNaN, 3, 4});
    fLongitude = AddColumn(L"Longitude", {1, 2, 3, 4});
    GColumn* value = AddColumn(L"Tag", {7, 8, 9});
    const struct {
        int32_t option;
        bool withValue;
        std::vector<std::string> labels;
    } cases[] = {
        {0, true, {}},
        {1, true, {"\"1\"", "\"3\"", "\"4\""}},
        {2, true, {"\"7\"", "\"9\"", "\"\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const std::string page = Export([&](SGoogleMapsSettings& s) {
            s.m_markerOptions = c.option;
            s.m_valueColumnID = value->GetID();
            s.m_latitudeColumnID = fLatitude->GetID();
            s.m_longitudeColumnID = fLongitude->GetID();
        });
        EXPECT_EQ(FieldLines(page, "label"), c.labels);
        EXPECT_EQ(page.find("p.open"), std::string::npos);
        // Record numbers run over the points.
        EXPECT_NE(page.find("addPoint(3)"), std::string::npos);
        EXPECT_EQ(page.find("addPoint(4)"), std::string::npos);
    }
}

TEST_F(MapPage, AValueTokenInAnAnnotationTakesTheMarkerLabel) {
    AddRun(3);
    const std::wstring token = GetStringByKey(L"IDSX_GOOGLE_MAPS_HTML_VALUE_SUB");
    const std::string page = Export([&](SGoogleMapsSettings& s) {
        s.m_markerOptions = 1;
        s.m_annotations[1] = L"row " + token + L" of " + GetStringByKey(L"IDSX_GOOGLE_MAPS_HTML_NUM_SUB");
        s.m_annotations[2] = L"no label";
    });
    const std::vector<std::string> notes = FieldLines(page, "note");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[1],
              "\"row 2 of " + WideToUTF8String(GetStringByKey(L"IDSX_GOOGLE_MAPS_HTML_NUM_SUB")) + "\"")
        << "the number token is replaced in the line templates only";
    EXPECT_EQ(notes[2], "\"no label\"");
    EXPECT_EQ(FieldLines(page, "label"), (std::vector<std::string>{"\"1\"", "\"2\"", "\"3\""}));
}

TEST_F(MapPage, DefaultColumnsPreferCoordinateColumnsThenNamesAndPairsWithCells) {
    GColumn* namedLat = AddColumn(L"Latitude", {1, 2});
    GColumn* namedLong = AddColumn(L"Longitude", {1, 2});
    GDataSet* second = fApp.GetDataWorld()->CreateDataSet(L"Run 2");
    GColumn* emptyLat = AddColumn(L"A", {}, second);
    GColumn* emptyLong = AddColumn(L"B", {}, second);
    GColumn* markedLat = AddColumn(L"C", {3, 4}, second);
    GColumn* markedLong = AddColumn(L"D", {3, 4}, second);
    GColumn* acceleration = AddColumn(GetStringByKey(L"IDSX_SCALAR_ACCELERATION"), {0, 1}, second);
    emptyLat->m_geoRole = kGeoLatitude;
    emptyLong->m_geoRole = kGeoLongitude;
    markedLat->m_geoRole = kGeoLatitude;
    markedLong->m_geoRole = kGeoLongitude;
    Export({}, false);
    EXPECT_EQ(fShown.m_latitudeColumnID, markedLat->GetID()) << "the first pair holding cells";
    EXPECT_EQ(fShown.m_longitudeColumnID, markedLong->GetID());
    EXPECT_EQ(fShown.m_lineColumnID, acceleration->GetID());

    // Without a candidate pair holding cells, the first candidates.
    markedLat->ClearCells(false);
    namedLat->ClearCells(false);
    Export({}, false);
    EXPECT_EQ(fShown.m_latitudeColumnID, emptyLat->GetID());
    EXPECT_EQ(fShown.m_longitudeColumnID, emptyLong->GetID());

    // Without marked columns, the columns named so.
    for (GColumn* column : {emptyLat, emptyLong, markedLat, markedLong})
        column->m_geoRole = kGeoNone;
    Export({}, false);
    EXPECT_EQ(fShown.m_latitudeColumnID, namedLat->GetID());
    EXPECT_EQ(fShown.m_longitudeColumnID, namedLong->GetID());
}

TEST_F(MapPage, AGPSReceiversColumnsComeBeforeColumnsNamedAsCoordinates) {
    AddColumn(L"Latitude", {1, 2});
    AddColumn(L"Longitude", {1, 2});
    GColumn* north = AddColumn(L"North", {3, 4});
    GColumn* east = AddColumn(L"East", {3, 4});
    GKDXBrain& brain = *fApp.GetKDXBrainObject();
    SetColumnIDs(*brain.AddSensor(CatalogueSensor(L"GPS_LAT")), {north->GetID()});
    Export({}, false);
    EXPECT_NE(fShown.m_latitudeColumnID, north->GetID()) << "a latitude sensor alone adds nothing";
    SetColumnIDs(*brain.AddSensor(CatalogueSensor(L"GPS_LONG")), {east->GetID()});
    Export({}, false);
    EXPECT_EQ(fShown.m_latitudeColumnID, north->GetID());
    EXPECT_EQ(fShown.m_longitudeColumnID, east->GetID());
    brain.DeleteAllSensors();
}

TEST_F(MapPage, CancelStoresNothingAndFailuresStartNoBrowser) {
    AddRun(3);
    fApp.GetDocument()->SetModified(false);
    EXPECT_TRUE(Export({}, false).empty());
    EXPECT_EQ(Maps().GetSettings().m_latitudeColumnID, 0u) << "not even the defaults";
    EXPECT_FALSE(fApp.GetDocument()->IsModified());

    // No template: the message, no page and no browser; the settings are stored.
    const std::string saved = TemplatePath() + ".saved";
    fs::rename(TemplatePath(), saved);
    {
        StScriptMessageBoxes boxes;
        EXPECT_TRUE(Export().empty());
        fs::rename(saved, TemplatePath());
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_CANT_FIND_GOOGLE_MAPS"));
    }
    EXPECT_EQ(Maps().GetSettings().m_latitudeColumnID, fLatitude->GetID());
    EXPECT_TRUE(fApp.GetDocument()->IsModified());

    // A page that cannot be written: a sentence, no browser.
    fs::create_directory(PagePath());
    {
        StScriptMessageBoxes boxes;
        Export();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_GOOGLE_MAPS_CANT_WRITE_PAGE"));
    }
    fs::remove(PagePath());
    EXPECT_EQ(fBrowser.Address(300), "");
}

// The program's own folders are not the user's to write in an installed copy, and two running copies
// must not write over each other's page: the page goes into the user's cache folder, named for the copy.
TEST_F(MapPage, ThePageIsTheUsersOwnAndNamedForTheRunningCopy) {
    AddRun(3);
    const std::string shared = WideToUTF8String(OSGetTempFolder() + L"GoogleMaps.html");
    fs::remove(shared);
    EXPECT_FALSE(Export().empty());
    EXPECT_FALSE(fs::exists(shared)) << "written into the program's temporary folder";
    const std::string opened = fBrowser.Address();
    const std::string cache = WideToUTF8String(OSGetUserCacheFolder());
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(opened.compare(0, cache.size(), cache), 0) << opened;
    EXPECT_EQ(opened.find('/', cache.size()), std::string::npos) << opened;
    EXPECT_NE(opened.find("-" + std::to_string(::getpid()) + "-"), std::string::npos) << opened;
    EXPECT_TRUE(fs::is_regular_file(opened));
    fs::remove(opened);
}

TEST_F(MapPage, AWorldOfFewerThanTwoColumnsIsReportedWithoutTheDialog) {
    AddColumn(L"Latitude", {45});
    ASSERT_EQ(fApp.GetDataWorld()->GetColumnIDs().size(), 1u);
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(Export().empty());
    EXPECT_EQ(fDialogs, 0u);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_GOOGLE_MAPS_NO_POINTS_ERROR"));
    EXPECT_EQ(fBrowser.Address(300), "");
}

TEST_F(MapPage, TheMapCommandRunsTheExportOnTheBrainsSettings) {
    AddRun(3);
    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
    fApp.Message(GApplicationBrain::kMsgAppMapPage, nullptr);
    EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"LXLaunchGoogleMapsDlg"});
}

TEST_F(MapPage, ASingleFixIsOnThePage) {
    ExpectEveryFixInOrder(1);
}

TEST_F(MapPage, FiveThousandFixesAreAllOnThePageInOrder) {
    ExpectEveryFixInOrder(5000);
}

TEST_F(MapPage, TheUsersKeyIsEscapedAndCannotChangeThePage) {
    AddRun(3);
    const struct {
        std::wstring key;
        std::string inAddress;
    } cases[] = {
        {L"AIza\"><script>alert(1)</script>&x='y'",
         "AIza%22%3E%3Cscript%3Ealert%281%29%3C%2Fscript%3E%26x%3D%27y%27"},
        // Placeholder names in a key are not filled in: the records stay where the template has them.
        {L"ReplaceMe ReplaceFixRows ReplaceNoKeyNotice ReplaceMapKey",
         "ReplaceMe%20ReplaceFixRows%20ReplaceNoKeyNotice%20ReplaceMapKey"},
        {L"cl\u00e9&amp;\\n<!--/MapKeyOnly-->", "cl%C3%A9%26amp%3B%5Cn%3C%21--%2FMapKeyOnly--%3E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inAddress);
        Prefs().m_googleMapsKey = c.key;
        const std::string page = Export();
        EXPECT_NE(page.find("<script async src=\"https://maps.googleapis.com/maps/api/js?key=" + c.inAddress +
                            "&amp;callback=initMap\"></script>\n"),
                  std::string::npos)
            << page;
        EXPECT_EQ(Count(page, "<script"), 2u) << "the points' script and the map's";
        EXPECT_EQ(Count(page, "</script>"), 2u);
        EXPECT_EQ(Count(page, "p = addPoint(1);"), 1u);
        EXPECT_EQ(Count(page, "<div id=\"map\"></div>"), 1u);
        EXPECT_EQ(page.find("class=\"nokey\""), std::string::npos);
        EXPECT_TRUE(TableRows(page).empty());
        EXPECT_EQ(page.find("MapKeyOnly-->\n"), std::string::npos) << "the template's marks are dropped";
    }
}

TEST_F(MapPage, WithoutAKeyThePageSaysHowToGetOneAndListsThePoints) {
    AddRun(3);
    for (const wchar_t* none : {L"", L"  \t "}) {
        SCOPED_TRACE(WideToUTF8String(none));
        Prefs().m_googleMapsKey = none;
        const std::string page = Export();
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.find("key="), std::string::npos);
        EXPECT_EQ(page.find("googleapis"), std::string::npos);
        EXPECT_EQ(page.find("id=\"map\""), std::string::npos);
        EXPECT_EQ(page.find("Replace"), std::string::npos) << "every placeholder filled";
        EXPECT_EQ(page.find("MapKeyOnly"), std::string::npos);
        // The sentence names the key, where to get it and where the program takes it, as page text.
        const size_t notice = page.find("<p>This page shows no map because no map key has been entered");
        ASSERT_NE(notice, std::string::npos);
        const std::string sentence = page.substr(notice, page.find("</p>", notice) - notice);
        EXPECT_NE(sentence.find("console.cloud.google.com"), std::string::npos) << sentence;
        EXPECT_NE(sentence.find("Map key field of File &gt; Export &gt; GPS Data as Map Page"),
                  std::string::npos)
            << sentence;
        EXPECT_EQ(TableRows(page).size(), 3u);
        EXPECT_NE(page.find("<th>Latitude</th><th>Longitude</th>"), std::string::npos);
        EXPECT_EQ(FieldLines(page, "lat").size(), 3u) << "the records stay";
    }

    // The installation's key serves while the user has entered none; the user's own comes first.
    StReplaceKeyText site(L"IDSX_GOOGLE_MAPS_API_KEY", L" site-key ");
    Prefs().m_googleMapsKey.clear();
    EXPECT_NE(Export().find("key=site-key&amp;callback"), std::string::npos);
    Prefs().m_googleMapsKey = L"mine";
    EXPECT_NE(Export().find("key=mine&amp;callback"), std::string::npos);
    // A key longer than any key is not put in the page.
    Prefs().m_googleMapsKey = std::wstring(kMaxMapKeyLength + 1, L'k');
    const std::string tooLong = Export();
    EXPECT_NE(tooLong.find("key=site-key&amp;callback"), std::string::npos);
}

TEST_F(MapPage, TheKeyFieldRoundTripsThroughThePreferences) {
    AddRun(3);
    std::remove(OSGetPrefsFilePath().c_str());
    Prefs().m_googleMapsKey = L"first-key";
    fTypedKey = L"  second\"key<&>  ";
    const std::string page = Export();
    EXPECT_EQ(fShown.m_mapKey, L"first-key") << "the field starts with the stored key";
    EXPECT_EQ(Prefs().m_googleMapsKey, L"second\"key<&>");
    EXPECT_NE(page.find("key=second%22key%3C%26%3E&amp;callback"), std::string::npos);
    {
        // Saved at once: preferences read afresh from the file hold it.
        GPreferences loaded;
        LoadPreferences(&loaded, false);
        EXPECT_EQ(loaded.m_googleMapsKey, L"second\"key<&>");
    }
    // The key is the user's, never the document's.
    std::wostringstream element;
    Maps().WriteToXKDXStream(element);
    EXPECT_EQ(element.str().find(L"second"), std::wstring::npos);

    // Cancel keeps the stored key; the next export's field shows it.
    fTypedKey = L"third";
    fs::remove(PagePath());
    EXPECT_TRUE(Export({}, false).empty());
    EXPECT_EQ(Prefs().m_googleMapsKey, L"second\"key<&>");
    fTypedKey.reset();
    Export();
    EXPECT_EQ(fShown.m_mapKey, L"second\"key<&>");

    // An emptied field removes the key.
    fTypedKey = L"";
    EXPECT_EQ(Export().find("key="), std::string::npos);
    GPreferences emptied;
    LoadPreferences(&emptied, false);
    EXPECT_EQ(emptied.m_googleMapsKey, L"");
    std::remove(OSGetPrefsFilePath().c_str());
}
