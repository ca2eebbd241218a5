/*
 * Checks the units choices offered for sensors and for the GPS display, and what choosing one
 * changes. The fixture puts sensors with made-up conversions into the application's brain; the
 * tests then ask the menu functions for entries and choices by name and apply a choice by its
 * index. Results are read back from the sensors, the message queue, the global geo display type
 * and the undo count. The queue and the display type outlive a single call, so they are reset
 * after each test.
 */
#include "app/GChangeUnitsMenu.h"

#include "TestSupport.h"
#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/SUnitConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class ChangeUnitsTest : public testing::Test {
protected:
    GApplicationBrain fApplication;
    // Must stay declared after fApplication: members are initialised in this order, and the lookup
    // by ID comes after the application has been constructed.
    GKDXBrain* fBrain = dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain));

    // A sensor whose calibration shows the first conversion's units (or the units shown, when no
    // conversion goes to them), with conversions from them to each of the texts, showing the units.
    GKDXSensor* AddSensor(const std::wstring& name, const std::vector<std::wstring>& conversions,
                          const std::wstring& units) {
        // Three cases follow from this search. {°C, °F} showing °F calibrates in °C and selects
        // index 1. {N, lb} showing kgf finds nothing, so it calibrates in kgf and selects -1. An
        // empty list also finds nothing, so front() is not called on it.
        const auto shown = std::find(conversions.begin(), conversions.end(), units);
        SCalibrationRecord calibration;
        calibration.m_IDName = L"C";
        calibration.m_PrettyUnits = shown == conversions.end() ? units : conversions.front();
        SSensorRecord record;
        record.m_IDName = L"TMP";
        record.m_LocalName = name;
        record.m_Calibrations = {calibration};
        for (const std::wstring& to : conversions) {
            SUnitConversion conversion;
            conversion.m_fromUnits = calibration.m_PrettyUnits;
            conversion.m_toUnits = to;
            record.m_UnitConversions.push_back(conversion);
        }
        record.m_SelectedUnitConversion =
            shown == conversions.end() ? -1 : static_cast<int32_t>(shown - conversions.begin());
        return fBrain->AddSensor(std::make_unique<GKDXSensor>(record, 0, -1, calibration));
    }
    void TearDown() override {
        DeleteAllPendingMessages();
        SetGlobalGeoDisplayType(0, false, false);
    }
};

} // namespace

TEST_F(ChangeUnitsTest, SensorChoicesComeFromTheLaterSensorOfAName) {
    ASSERT_NE(fBrain, nullptr);
    AddSensor(L"Temperature", {L"°C", L"°F"}, L"°F");
    AddSensor(L"Temperature", {L"°C", L"°F", L"K"}, L"K");
    // The same units twice: the choices list them once, and the current choice is the first, index
    // 0.
    AddSensor(L"Pressure", {L"kPa", L"kPa"}, L"kPa");
    AddSensor(L"Light", {}, L"lux");
    AddSensor(L"Force", {L"N", L"lb"}, L"kgf");

    // A name shared by two sensors appears twice, in the order the sensors were added, and Light,
    // which has no conversions, gets no entry.
    EXPECT_EQ(GetChangeUnitsEntries(),
              (std::vector<std::wstring>{L"Temperature", L"Temperature", L"Pressure", L"Force"}));
    // Starts at a value that is no valid index, so the check below shows that the call wrote it.
    int32_t current = 99;
    EXPECT_EQ(GetUnitsForSubMenuItem(L"Temperature", &current),
              (std::vector<std::wstring>{L"°C", L"°F", L"K"}));
    // K is index 2 in the second sensor's list; the first sensor shows °F, index 1, and has no K.
    EXPECT_EQ(current, 2);
    EXPECT_EQ(GetUnitsForSubMenuItem(L"Pressure", &current), std::vector<std::wstring>{L"kPa"}); // each once
    EXPECT_EQ(current, 0);
    // The units shown, kgf, are not among the choices, so no index is current.
    GetUnitsForSubMenuItem(L"Force", &current);
    EXPECT_EQ(current, -1);
    EXPECT_TRUE(GetUnitsForSubMenuItem(L"Light", &current).empty());
    EXPECT_EQ(current, -1);
    // Without a place for the current index the answer is an empty list and exactly one assertion,
    // recorded here.
    StRecordAssertions assertions;
    EXPECT_TRUE(GetUnitsForSubMenuItem(L"Temperature", nullptr).empty());
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST_F(ChangeUnitsTest, AChoiceGoesToEverySensorOfTheNameAndOutsideTheListChangesNothing) {
    GKDXSensor* first = AddSensor(L"Temperature", {L"°C", L"°F"}, L"°F");
    GKDXSensor* second = AddSensor(L"Temperature", {L"°C", L"°F", L"K"}, L"K");
    HandleChangeUnitsMenu(L"Temperature", 0);
    EXPECT_EQ(first->GetUnits(), L"°C");
    EXPECT_EQ(second->GetUnits(), L"°C");
    EXPECT_TRUE(IsMessageIdQueued(337));

    // Index 2 lies outside the first sensor's two conversions, so it keeps the °C of the choice
    // before while the second goes to K.
    HandleChangeUnitsMenu(L"Temperature", 2); // only the second sensor has a third choice
    EXPECT_EQ(first->GetUnits(), L"°C");
    EXPECT_EQ(second->GetUnits(), L"K");
    // Clears what the accepted choices queued, so that the last check sees only what -1 and 9 do.
    DeleteAllPendingMessages();
    HandleChangeUnitsMenu(L"Temperature", -1);
    HandleChangeUnitsMenu(L"Temperature", 9);
    EXPECT_EQ(first->GetUnits(), L"°C");
    EXPECT_EQ(second->GetUnits(), L"K");
    EXPECT_FALSE(IsMessageIdQueued(337));
}

TEST_F(ChangeUnitsTest, GPSEntry) {
    const std::wstring gps = GetStringByKey(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_ENTRY");
    int32_t current = -1;
    // Type 5 matches none of the three choices, and the first is then reported as current.
    SetGlobalGeoDisplayType(5, false, false);
    const std::vector<std::wstring> choices = GetUnitsForSubMenuItem(gps, &current);
    EXPECT_EQ(choices,
              (std::vector<std::wstring>{GetStringByKey(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_DD"),
                                         GetStringByKey(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_DM"),
                                         GetStringByKey(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_UTM")}));
    EXPECT_EQ(current, 0);
    const size_t undoSteps = fApplication.GetUndoCount();
    HandleChangeUnitsMenu(gps, 2);
    EXPECT_EQ(GetGlobalGeoDisplayType(), 2);
    GetUnitsForSubMenuItem(gps, &current);
    EXPECT_EQ(current, 2);
    // Unlike a sensor's entry, an index outside the list is not ignored here: 7 sets type 0. It
    // adds an undo step as the valid choice did, hence two more in all.
    HandleChangeUnitsMenu(gps, 7);
    EXPECT_EQ(GetGlobalGeoDisplayType(), 0);
    EXPECT_EQ(fApplication.GetUndoCount(), undoSteps + 2);
}
