// The brain's temperature units: the setting the data world's columns give, where the switch goes,
// and the switch over temperature sensors and stored runs (each column converted once).
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include "CatalogueSensor.h"
#include "DataWorldReading.h"
#include "StatefulKDXSource.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks how the brain reads one temperature setting from the units of the stored columns and how
// the unit switch rewrites them. The fixture fills the application's data world with small runs,
// and the brain under test works on that same world. The first test covers the setting and the
// switch target for given columns, the second follows two switches over a sensor and stored runs,
// and the third covers a world with nothing to switch. The expected values show the codes: 0 no
// temperature column, 1 mixed units, 2 Celsius, 3 Fahrenheit, 4 Kelvin.
class BrainTemperature : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        // The unit names below come from the string resources, so these must be loaded before the
        // first GetStringByKey.
        if (!FindStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS", text))
            OSInitResourceStrings();
        if (GetSensorMapRecords().empty())
            ASSERT_TRUE(InitMap());
        fCelsius = GetStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS");
        fFahrenheit = GetStringByKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT");
        fKelvin = GetStringByKey(L"IDSX_SENSORMAP_UNITS_KELVIN");
    }
    void TearDown() override { fBrain.DeleteAllSensors(); }

    // A stored run with one column per units, holding the value.
    std::vector<GColumn*> Run(const std::vector<std::wstring>& units, double value,
                              const wchar_t* name = L"T") {
        // The counter rises before use, so the runs of a test are named Run 1, Run 2 and so on,
        // without duplicates.
        GDataSet* set = fWorld.CreateDataSet(L"Run " + std::to_wstring(++fRuns));
        std::vector<GColumn*> columns;
        for (const std::wstring& u : units) {
            GColumn* column = set->AddNewColumn(name, L"T", u, false, true);
            column->AppendValue(value);
            columns.push_back(column);
        }
        return columns;
    }
    void ClearDataSets() { DeleteAllDataSets(fWorld); }

    // Declaration order matters: fWorld and fBrain are both initialized from fApp, so it must be
    // constructed before them.
    TestApplication fApp;
    GDataWorld& fWorld = *fApp.GetDataWorld();
    GKDXBrain fBrain{&fApp};
    std::wstring fCelsius, fFahrenheit, fKelvin;
    int fRuns = 0;
};

} // namespace

TEST_F(BrainTemperature, TheColumnsUnitsGiveTheSettingAndTheSwitchTarget) {
    const struct {
        std::vector<std::vector<const wchar_t*>> runs; // "C", "F", "K" or other units, run by run
        int32_t setting;
        int32_t target;
    } cases[] = {
        {{}, 0, 0},       {{{L"V", L"s"}}, 0, 0},   {{{L"C", L"s"}, {L"C"}}, 2, 3}, {{{L"F"}}, 3, 2},
        {{{L"K"}}, 4, 2}, {{{L"C"}, {L"F"}}, 1, 2}, {{{L"F"}, {L"V", L"C"}}, 1, 2},
    };
    for (const auto& c : cases) {
        // Columns left from the previous case would count too: a Celsius column still there would
        // turn the Fahrenheit case from 3 into 1.
        ClearDataSets();
        for (const auto& run : c.runs) {
            std::vector<std::wstring> units;
            // Building a wstring makes each comparison one of text, not of pointers; other units,
            // such as V, pass through unchanged.
            for (const wchar_t* u : run)
                units.push_back(u == std::wstring(L"C")   ? fCelsius
                                : u == std::wstring(L"F") ? fFahrenheit
                                : u == std::wstring(L"K") ? fKelvin
                                                          : std::wstring(u));
            Run(units, 1.0);
        }
        EXPECT_EQ(fBrain.GetCurrentTemperatureSetting(), c.setting) << c.setting << " " << c.runs.size();
        EXPECT_EQ(fBrain.GetTemperatureSwitchTarget(), c.target) << c.setting << " " << c.runs.size();
    }
}

TEST_F(BrainTemperature, TheSwitchConvertsSensorsAndStoredRunsOnce) {
    auto* source = static_cast<StatefulKDXSource*>(
        fBrain.AddSource(std::make_unique<StatefulKDXSource>(kTypeSourceKDXZandle, &fBrain)));
    GKDXSensor* sensor = fBrain.AddSensor(CatalogueSensor(L"TMP", source->GetID(), 1));
    ASSERT_EQ(sensor->GetUnits(), fCelsius);
    // The sensor's column in the latest run and in a stored run, and stored runs no sensor shows.
    GDataSet* latest = fBrain.FindOrCreateLatestDataSet();
    GColumn* own = latest->AddNewColumn(L"Temperature", L"T", fCelsius, false, true);
    own->AppendValue(100.0);
    // Ties the sensor to its column by ID, so the switch can reach this column through the sensor
    // as well as through the data set.
    SetColumnIDs(*sensor, {own->GetID()});
    GColumn* ownStored = Run({fCelsius}, 100.0, L"Temperature").front();
    const std::vector<GColumn*> stored = Run({fCelsius, L"V"}, 0.0);
    // The V column has no say in the setting, so it is Celsius and not mixed.
    EXPECT_EQ(fBrain.GetCurrentTemperatureSetting(), 2);

    fBrain.Message(kMsgKDXSwitchTemperatureUnits, nullptr);
    EXPECT_EQ(fApp.Host().undoNames, std::vector<std::wstring>{GetStringByKey(L"IDSX_CHANGE_UNITS")});
    EXPECT_EQ(sensor->GetUnits(), fFahrenheit);
    // 100 Celsius becomes 100 * 9 / 5 + 32 = 212; a second conversion of the same column would
    // give 413.6.
    for (GColumn* column : {own, ownStored})
        EXPECT_EQ(column->GetValidValues(), std::vector<double>{212.0}) << "converted once";
    EXPECT_EQ(stored[0]->GetUnits(), fFahrenheit);
    EXPECT_DOUBLE_EQ(stored[0]->GetValidValues().at(0), 32.0);
    EXPECT_EQ(stored[1]->GetUnits(), L"V") << "no conversion to the new units";
    EXPECT_EQ(stored[1]->GetValidValues(), std::vector<double>{0.0});
    EXPECT_EQ(fBrain.GetCurrentTemperatureSetting(), 3);

    // Mixed units go to Celsius: Kelvin and Fahrenheit columns alike.
    GColumn* kelvin = Run({fKelvin}, 273.15).front();
    EXPECT_EQ(fBrain.GetCurrentTemperatureSetting(), 1);
    fBrain.ChangeThermometerUnits();
    EXPECT_EQ(fBrain.GetCurrentTemperatureSetting(), 2);
    EXPECT_NEAR(kelvin->GetValidValues().at(0), 0.0, 1e-9);
    EXPECT_NEAR(stored[0]->GetValidValues().at(0), 0.0, 1e-9);
    EXPECT_NEAR(own->GetValidValues().at(0), 100.0, 1e-9);
}

TEST_F(BrainTemperature, WithoutTemperatureColumnsTheSwitchChangesNothing) {
    const std::vector<GColumn*> columns = Run({L"V"}, 5.0);
    // The capture must exist before the switch is called, since the trace text is the evidence
    // that setting 0 was turned down.
    TraceCapture trace;
    fBrain.ChangeThermometerUnits();
    EXPECT_NE(trace.Text().find(L"ChangeThermometerUnits: Unexpected temperature setting"),
              std::wstring::npos);
    EXPECT_EQ(columns[0]->GetValidValues(), std::vector<double>{5.0});
}
