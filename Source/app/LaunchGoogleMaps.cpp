// The map export's course: default columns, the dialog, storing the settings, writing and opening
// the page.
#include "app/LaunchGoogleMaps.h"

#include "app/GApplicationBrain.h"
#include "app/GAutoSavePair.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GGoogleMaps.h"
#include "collect/gps/SGoogleMapsSettings.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GAssertReport.h"
#include "core/GFileReplacer.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>

namespace {

constexpr char kSourceFile[] = "LaunchGoogleMaps.cpp";
// Names the template in the support folder and is also the base of the written page's name in
// GetMapPagePath.
constexpr wchar_t kPageFileName[] = L"GoogleMaps.html";

// An ID that no longer names a column counts as having no cells.
bool HasCells(uint32_t id) {
    GColumn* column = GetColumnFromID(id);
    return column != nullptr && column->GetNumRows() > 0;
}

// The first column of the first sensor with that ID name, appended to the candidates.
void AddSensorColumn(GKDXBrain* brain, const wchar_t* idName, std::vector<uint32_t>& candidates) {
    if (brain == nullptr)
        return;
    const std::vector<GKDXSensor*> sensors = brain->GetSensorPtrVector(idName);
    if (sensors.empty() || sensors.front() == nullptr)
        return;
    const std::vector<uint32_t> columns = sensors.front()->GetColumnIDs();
    if (!columns.empty())
        candidates.push_back(columns.front());
}

// Needs at least two columns, which LaunchGoogleMaps checks before the call. Candidates are
// gathered in order of preference: columns with a geographic role, then the GPS sensors' columns,
// then columns with the usual names. Latitudes and longitudes are paired by their place in the two
// lists.
void ChooseLatitudeAndLongitude(GDataWorld& world, const std::vector<uint32_t>& columns,
                                SGoogleMapsSettings& s) {
    // These two stand when either candidate list stays empty.
    s.m_latitudeColumnID = columns[0];
    s.m_longitudeColumnID = columns[1];
    std::vector<uint32_t> latitudes, longitudes;
    for (uint32_t id : columns) {
        GColumn* column = GetColumnFromID(id);
        if (column == nullptr)
            continue;
        if (column->m_geoRole == kGeoLatitude)
            latitudes.push_back(id);
        else if (column->m_geoRole == kGeoLongitude)
            longitudes.push_back(id);
    }
    GKDXBrain* brain = GetKDXBrain(false);
    // The sensors are consulted only when both kinds are there, as one coordinate alone makes no
    // pair.
    if (brain != nullptr && !brain->GetSensorPtrVector(L"GPS_LAT").empty() &&
        !brain->GetSensorPtrVector(L"GPS_LONG").empty()) {
        AddSensorColumn(brain, L"GPS_LAT", latitudes);
        AddSensorColumn(brain, L"GPS_LONG", longitudes);
    }
    // A column already listed for its role or its sensor can be listed again here; duplicates are
    // kept.
    for (uint32_t id : world.GetColumnIDsWithName(GetStringByKey(L"IDSX_LATITUDE")))
        latitudes.push_back(id);
    for (uint32_t id : world.GetColumnIDsWithName(GetStringByKey(L"IDSX_LONGITUDE")))
        longitudes.push_back(id);
    if (!latitudes.empty() && !longitudes.empty()) {
        // The first pair is the fallback when no pair has cells on both sides.
        s.m_latitudeColumnID = latitudes[0];
        s.m_longitudeColumnID = longitudes[0];
        // Candidates beyond the shorter list have no partner and are not tried. With latitudes 5,
        // 8 and longitudes 6, 9, where column 5 is empty, the pair 5 and 6 fails and 8 and 9 are
        // taken.
        const size_t pairs = std::min(latitudes.size(), longitudes.size());
        for (size_t i = 0; i < pairs; ++i) {
            if (HasCells(latitudes[i]) && HasCells(longitudes[i])) {
                s.m_latitudeColumnID = latitudes[i];
                s.m_longitudeColumnID = longitudes[i];
                break;
            }
        }
    }
    const size_t count =
        world.GetValidPoints(s.m_latitudeColumnID, s.m_longitudeColumnID, nullptr, nullptr).size();
    // Ten valid points still show as markers; from eleven on a line is drawn instead. These four
    // settings are reset only when the columns are chosen anew, so settings whose columns still
    // exist keep the user's choices.
    s.m_drawLine = count > 10;
    s.m_autoScale = true;
    s.m_singleColor = false;
    s.m_showMarkers = !s.m_drawLine;
}

// Reads the latitude column to find its data set, so the latitude must be chosen first. A column
// named as scalar acceleration in that data set wins, then the first other column with valid
// values.
void ChooseLineColumn(const std::vector<uint32_t>& columns, SGoogleMapsSettings& s) {
    GColumn* latitude = GetColumnFromID(s.m_latitudeColumnID);
    // Null when the latitude column is gone or its parent is no data set; the search then goes
    // straight to the general list.
    auto* set = latitude != nullptr ? dynamic_cast<GDataSet*>(latitude->GetParent()) : nullptr;
    if (set != nullptr) {
        const std::wstring name = GetStringByKey(L"IDSX_SCALAR_ACCELERATION");
        for (uint32_t id : set->GetColumnIDs(true)) {
            GColumn* column = GetColumnFromID(id);
            if (column != nullptr && column->GetName() == name) {
                s.m_lineColumnID = id;
                return;
            }
        }
    }
    for (uint32_t id : columns) {
        // A line coloured by its own coordinates is left as the last resort, below.
        if (id == s.m_latitudeColumnID || id == s.m_longitudeColumnID)
            continue;
        GColumn* column = GetColumnFromID(id);
        if (column != nullptr && column->HasValidValues()) {
            s.m_lineColumnID = id;
            return;
        }
    }
    s.m_lineColumnID = s.m_latitudeColumnID;
}

// Writes the page whole or not at all; false (traced) when it could not be written.
bool WritePage(const std::wstring& path, const std::wstring& page) {
    return ReplaceFileWithBytes(WideToUTF8String(path), WideToUTF8String(page));
}

} // namespace

// The folder and the name are joined without a separator, so the folder text has to end with one.
std::wstring GetMapPagePath() {
    const std::wstring cache = OSGetUserCacheFolder();
    if (cache.empty())
        return std::wstring();
    return cache + UTF8ToWideString(GAutoSavePair::DocumentName(WideToUTF8String(kPageFileName),
                                                                GAutoSavePair::OwnWriterName()));
}

// All choices are made on a copy, so a cancelled dialog leaves the stored settings, the document
// and the preferences as they were.
void LaunchGoogleMaps(GGoogleMaps& maps) {
    SGoogleMapsSettings copy = maps.GetSettings();
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    // Without a data world the list is empty and ends in the same message as a document with too
    // few columns.
    const std::vector<uint32_t> columns = world != nullptr ? world->GetColumnIDs() : std::vector<uint32_t>();
    // A document with fewer than two columns has nothing to put on a map.
    if (columns.size() < 2) {
        MessageBox(GetStringByKey(L"IDSX_GOOGLE_MAPS_NO_POINTS_ERROR"));
        return;
    }
    // One missing column is enough to choose both again, since the two must belong together. The
    // world is not null here: the column count above could not be reached without it.
    if (GetColumnFromID(copy.m_latitudeColumnID) == nullptr ||
        GetColumnFromID(copy.m_longitudeColumnID) == nullptr)
        ChooseLatitudeAndLongitude(*world, columns, copy);
    // Comes after the coordinates because ChooseLineColumn starts from the latitude.
    if (GetColumnFromID(copy.m_lineColumnID) == nullptr)
        ChooseLineColumn(columns, copy);
    // The third column when there is one, else the first: with exactly two columns, columns[2]
    // would lie past the end.
    if (GetColumnFromID(copy.m_valueColumnID) == nullptr)
        copy.m_valueColumnID = columns.size() > 2 ? columns[2] : columns[0];

    // The key is the user's: it comes from the preferences whatever the document held.
    GApplicationBrain* app = GetApplicationBrain();
    GPreferences* prefs = app != nullptr ? app->GetPreferences() : nullptr;
    copy.m_mapKey = prefs != nullptr ? prefs->m_googleMapsKey : std::wstring();

    if (!OSLaunchGoogleMapsDialog(&copy))
        return;
    // Stored before the page is attempted, so a missing template or a failed write below costs the
    // page but not the user's choices.
    maps.SetSettings(copy);
    if (app != nullptr)
        if (GDocument* document = app->GetDocument())
            document->SetModified(true);
    // The preferences file is written only when the key differs from the one kept.
    if (prefs != nullptr && prefs->m_googleMapsKey != copy.m_mapKey) {
        prefs->m_googleMapsKey = copy.m_mapKey;
        // A file that cannot be written keeps the key for this run; the page still uses it.
        if (!prefs->WriteAllPreferences())
            MessageBox(GetStringByKey(L"IDSX_GOOGLE_MAPS_KEY_NOT_SAVED"));
    }

    std::wstring pageTemplate;
    if (!ReadFileIntoString(GetRuntimeSupportFolder() + kPageFileName, &pageTemplate)) {
        MessageBox(GetStringByKey(L"IDSX_CANT_FIND_GOOGLE_MAPS"));
        return;
    }
    // Tested again because the dialog was given the copy to change, and its column IDs may no
    // longer be those checked above.
    if (GetColumnFromID(copy.m_latitudeColumnID) == nullptr ||
        GetColumnFromID(copy.m_longitudeColumnID) == nullptr) {
        Assert(false, kSourceFile, "LaunchGoogleMaps", __LINE__, L"The map columns are missing");
        return;
    }
    const std::wstring path = GetMapPagePath();
    // The empty path is tested first, so no page is built when there is nowhere to put it.
    if (path.empty() || !WritePage(path, BuildGoogleMapsPage(pageTemplate, copy))) {
        MessageBox(GetStringByKey(L"IDSX_GOOGLE_MAPS_CANT_WRITE_PAGE"));
        return;
    }
    // Reached only after the whole page has been written, so the browser is not sent to a page
    // that failed.
    OSOpenURL(path);
}
