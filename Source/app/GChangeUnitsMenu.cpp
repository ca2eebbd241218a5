// The Change Units sub-menu's entries, choices and their handling.
#include "app/GChangeUnitsMenu.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/GUnitConversions.h"
#include "collect/calibration/SChangeUnitsRequest.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"

namespace {

// Builds the items and unit choices of a menu and carries out the one chosen. Nothing is kept
// between calls: the sensors and the data world are looked up in the object registry each time. An
// item's text is its key, compared with the GPS entry first and then with the sensors' display
// names. A choice is a position in the sensor's conversion list, so listing and handling must walk
// that list in the same order.
constexpr int32_t kMsgAppUnitsChanged = 337;

std::wstring GPSEntryText() {
    return GetStringByKey(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_ENTRY");
}

// Null when no such brain is registered; the callers then act as if there were no sensors.
GKDXBrain* Brain() {
    return dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));
}

std::vector<GKDXSensor*> SensorsNamed(const std::wstring& itemText) {
    std::vector<GKDXSensor*> named;
    if (GKDXBrain* brain = Brain())
        for (GKDXSensor* sensor : brain->GetSensorPtrVector(int32_t{GKDXBrain::kSensorsWithConversions}))
            if (sensor->GetDisplayName(true, false) == itemText)
                named.push_back(sensor);
    return named;
}

bool DataWorldHasGPSColumn() {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (world == nullptr)
        return false;
    for (uint32_t id : world->GetColumnIDs()) {
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        if (column != nullptr && column->m_geoRole != kGeoNone)
            return true;
    }
    return false;
}

} // namespace

std::vector<std::wstring> GetChangeUnitsEntries() {
    std::vector<std::wstring> entries;
    if (DataWorldHasGPSColumn())
        entries.push_back(GPSEntryText());
    if (GKDXBrain* brain = Brain())
        for (const std::wstring& name : brain->GetSensorNames(GKDXBrain::kSensorsWithConversions))
            entries.push_back(name);
    return entries;
}

std::vector<std::wstring> GetUnitsForSubMenuItem(const std::wstring& itemText, int32_t* currentIndex) {
    std::vector<std::wstring> choices;
    if (!GASSERT(currentIndex != nullptr, L"GetUnitsForSubMenuItem needs its current index"))
        return choices;
    *currentIndex = -1;
    if (itemText == GPSEntryText()) {
        // Types 1 and 2 are the positions of the DM and UTM choices below; another value, say 5,
        // marks position 0, the DD choice.
        const int32_t type = GetGlobalGeoDisplayType();
        *currentIndex = type == 1 || type == 2 ? type : 0;
        for (const wchar_t* key :
             {L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_DD", L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_DM",
              L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_UTM"})
            choices.push_back(GetStringByKey(key));
        return choices;
    }
    for (GKDXSensor* sensor : SensorsNamed(itemText)) {
        // Emptied for each sensor, so that the index found below counts from this sensor's own
        // first choice.
        choices.clear();
        for (const std::wstring& name : sensor->GetConversionNames())
            choices.push_back(
                GetDisplayedNameFromRealName(sensor->GetSensorRecord().m_UnitConversionFamily, name));
        *currentIndex = -1;
        // The units are compared with the displayed names, not the real ones. The loop runs to the
        // end, so the last equal name wins: for m, cm, m and units m the index is 2.
        for (size_t i = 0; i < choices.size(); ++i)
            if (choices[i] == sensor->GetUnits())
                *currentIndex = static_cast<int32_t>(i);
    }
    return choices;
}

void HandleChangeUnitsMenu(const std::wstring& itemText, int32_t chosenIndex) {
    if (itemText == GPSEntryText()) {
        // The undo step is recorded before the type changes. Without an application object the
        // change still happens, only without that step.
        if (GApplicationBrain* application = GetApplicationBrain())
            application->RecordComboUndo(GetStringByKey(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_UNDO"), true,
                                         false);
        SetGlobalGeoDisplayType(chosenIndex == 1 || chosenIndex == 2 ? chosenIndex : 0, true, true);
        return;
    }
    for (GKDXSensor* sensor : SensorsNamed(itemText)) {
        const std::vector<std::wstring> names = sensor->GetConversionNames();
        // With 3 conversions the positions 0 to 2 pass; -1 and 3 are traced, and the next sensor
        // of the same name still gets its turn.
        if (chosenIndex < 0 || static_cast<size_t>(chosenIndex) >= names.size()) {
            GTRACE(L"Change Units: no unit choice " + std::to_wstring(chosenIndex) + L" for " + itemText);
            continue;
        }
        SChangeUnitsRequest request;
        request.sensor = sensor;
        request.currentUnits = sensor->GetUnits();
        // The real name is sent, not the displayed one. The position fits both, because the
        // choices were made one for one from this list.
        request.newUnits = names[static_cast<size_t>(chosenIndex)];
        SendMessageToID(kTypeKDXBrain, kMsgKDXChangeUnits, &request);
        PostAsyncMessageNoData(kTypeAppBrain, kMsgAppUnitsChanged, "GDynamicMenus", "HandleChangeUnitsMenu",
                               2308);
    }
}
