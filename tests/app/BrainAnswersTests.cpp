// The brain's answers reach the page objects of a document: the table's column tooltip names the
// sensor that feeds the column, a thermometer takes only a temperature sensor's column and meters take
// the sensor's range, and a graph's axis keeps its limits while a sibling sensor column is in other
// units.
#include "DocumentOpenSaveTests.h"

#include "CatalogueSensor.h"

#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GObjectTypes.h"
#include "data/GTreeNode.h"
#include "data/SColumnOptions.h"
#include "data/SUnitConversionRequest.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"
#include "page/table/GUITable.h"

namespace {

// Temperature (TMP on channel 1) and Force (FRC on channel 2, which also feeds Time) of one source,
// a second temperature column in °F (a TMP on channel 3) and a column no sensor feeds.
class BrainAnswersTest : public DocumentFilesTest {
protected:
    void SetUp() override {
        DocumentFilesTest::SetUp();
        if (GetSensorMapRecords().empty())
            ASSERT_TRUE(InitMap());
        brain = GetKDXBrain(false);
        ASSERT_NE(brain, nullptr);
        source = brain->AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, brain));
        GDataSet* run = app.world->CreateDataSet(L"Run 1");
        time = Column(run, L"Time", L"s");
        time->m_matchTag = L"Time";
        temperature = Column(run, L"Temperature", L"°C");
        force = Column(run, L"Force", L"N");
        fahrenheit = Column(run, L"Temperature 2", L"°F");
        notes = Column(run, L"Notes", L"");
        thermometer = Sensor(L"TMP", L"Temperature Probe", 1, {temperature});
        Sensor(L"FRC", L"Force Sensor", 2, {force, time});
        second = Sensor(L"TMP", L"Temperature Probe", 3, {fahrenheit});
    }
    void TearDown() override { brain->DeleteAllSensors(); }

    GColumn* Column(GDataSet* set, const wchar_t* name, const wchar_t* units) {
        GColumn* column = set->AddNewColumn(name, name, units, false, true);
        column->m_bSensorColumn = column->m_bSensorInputColumn = true;
        return column;
    }
    GKDXSensor* Sensor(const wchar_t* idName, const wchar_t* longName, int32_t channel,
                       const std::vector<GColumn*>& columns) {
        GKDXSensor* sensor = brain->AddSensor(CatalogueSensor(idName, source->GetID(), channel));
        for (GColumn* column : columns)
            sensor->AddColumnMatch({column->GetID(), L""});
        return sensor;
    }
    template <class T> T* Add(const GRect& bounds) {
        GPage* page = doc.GetCurrentPage();
        auto* object = new T(page);
        page->InsertObject(object);
        object->SetXBounds(bounds);
        return object;
    }

    GKDXBrain* brain = nullptr;
    GKDXSource* source = nullptr;
    GColumn* time = nullptr;
    GColumn* temperature = nullptr;
    GColumn* force = nullptr;
    GColumn* fahrenheit = nullptr;
    GColumn* notes = nullptr;
    GKDXSensor* thermometer = nullptr;
    GKDXSensor* second = nullptr;
};

TEST_F(BrainAnswersTest, TheTablesColumnTooltipNamesTheSensor) {
    ASSERT_NE(doc.GetCurrentPage(), nullptr);
    auto* table = Add<GUITable>(GRect(0.5, 0.5, 6.5, 4.5));
    table->SetColumnList({time->GetID(), temperature->GetID(), notes->GetID()}, true);
    table->ResizeElementAreas(doc.GetCurrentPage()->GetDrawingContext());
    const GRect names = table->GetArea(table_areas::kAreaColumnNames).rect;
    const std::wstring generic = GetStringByKey(L"IDSX_TABLE_COLUMNNAME");
    const struct {
        GColumn* column;
        std::wstring tip;
    } cases[] = {
        {temperature, thermometer->GetDisplayName(true, true)},
        {time, generic}, // the time column is never a sensor's
        {notes, generic},
    };
    ASSERT_FALSE(cases[0].tip.empty());
    for (const auto& c : cases) {
        GXMouseEvent event;
        event.kind = GXMouseEvent::kMove;
        event.areaName = table_areas::kAreaColumnNames;
        bool found = false;
        for (double x = names.left + 0.05; x < names.right && !found; x += 0.05) {
            bool onBorder = false;
            const GRealPoint point(x, (names.top + names.bottom) / 2);
            found = table->GetColumnAtPoint(point, &onBorder) == c.column->GetID() && !onBorder;
            event.point = table->LocalToPagePoint(point);
        }
        ASSERT_TRUE(found) << WideToUTF8String(c.column->m_name);
        EXPECT_EQ(table->GetToolTipForArea(event), c.tip) << WideToUTF8String(c.column->m_name);
    }
}

TEST_F(BrainAnswersTest, AThermometerTakesATemperatureSensorsColumnAndMetersTheSensorsRange) {
    ASSERT_NE(doc.GetCurrentPage(), nullptr);
    auto* meter = Add<GUIThermometer>(GRect(0.5, 0.5, 1.7, 4.5));
    EXPECT_TRUE(meter->AcceptsColumn(temperature->GetID()));
    EXPECT_TRUE(meter->AcceptsColumn(fahrenheit->GetID()));
    EXPECT_FALSE(meter->AcceptsColumn(force->GetID()));
    EXPECT_FALSE(meter->AcceptsColumn(notes->GetID()));

    // Without a linked graph the thermometer takes the range of the sensor whose column it shows, a
    // gauge too; 0 to 100 for a sensor column without a sensor.
    meter->SetColumnID(temperature->GetID());
    meter->ResetRange();
    EXPECT_EQ(meter->GetAxis().m_Min, -10.0);
    EXPECT_EQ(meter->GetAxis().m_Max, 110.0);
    meter->SetColumnID(notes->GetID());
    meter->ResetRange();
    EXPECT_EQ(meter->GetAxis().m_Min, 0.0);
    EXPECT_EQ(meter->GetAxis().m_Max, 100.0);
    auto* gauge = Add<GUIGauge>(GRect(2.0, 0.5, 4.0, 2.5));
    gauge->SetColumnID(temperature->GetID());
    gauge->ResetRange();
    EXPECT_EQ(gauge->GetAxis().m_Min, -10.0);
    EXPECT_EQ(gauge->GetAxis().m_Max, 110.0);
}

// A sensor's first column: its options name the sensor, its source and conversions; a units change
// goes through the sensor; the motion detectors share the application's live-readout choice.
TEST_F(BrainAnswersTest, ASensorsFirstColumnAnswersThroughItsSensor) {
    SColumnOptions options = temperature->GetColumnOptions(false);
    EXPECT_TRUE(options.m_bHasSensor);
    EXPECT_EQ(options.m_sensorName, thermometer->GetDisplayName(true, false));
    EXPECT_EQ(options.m_sourceID, static_cast<int32_t>(source->GetID()));
    EXPECT_FALSE(options.m_conversionNames.empty());
    EXPECT_EQ(options.m_conversionNames, thermometer->GetConversionNames());
    EXPECT_FALSE(notes->GetColumnOptions(false).m_bHasSensor);
    EXPECT_FALSE(time->GetColumnOptions(false).m_bHasSensor) << "Time is the force sensor's second column";

    options.m_bUseUnits = true;
    options.m_units = L"°F";
    temperature->SetColumnOptions(options);
    EXPECT_EQ(thermometer->GetUnits(), L"°F") << "the sensor switched its units";
    SColumnOptions plain = notes->GetColumnOptions(false);
    plain.m_bUseUnits = true;
    plain.m_units = L"cm";
    notes->SetColumnOptions(plain);
    EXPECT_EQ(notes->GetUnits(), L"cm");

    GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    ASSERT_NE(prefs, nullptr);
    const bool before = prefs->m_bEnableMDLiveReadouts;
    GKDXSensor* motion = Sensor(L"MD", L"Motion Detector", 4, {notes});
    notes->SetShowLiveReadout(!before);
    EXPECT_EQ(prefs->m_bEnableMDLiveReadouts, !before);
    prefs->m_bEnableMDLiveReadouts = before;
    EXPECT_EQ(notes->GetShowLiveReadout(), before) << "the preference decides";
    SetColumnIDs(*motion, {});
    notes->SetShowLiveReadout(!before);
    EXPECT_EQ(prefs->m_bEnableMDLiveReadouts, before) << "no longer a motion detector's column";
    EXPECT_EQ(notes->GetShowLiveReadout(), !before);
}

// Temperature goes from °C to °F on an axis of 0 to 50 that also shows the second temperature column,
// already in °F: its sensor's limits in °F are not the axis's, so the axis keeps its 50; without a
// sensor on that column the limit is converted.
TEST_F(BrainAnswersTest, AxisLimitsStayWhileASiblingSensorColumnHasOtherUnits) {
    ASSERT_NE(doc.GetCurrentPage(), nullptr);
    for (const bool siblingSensor : {true, false}) {
        if (!siblingSensor)
            SetColumnIDs(*second, {});
        auto* graph = Add<GUIGraphCartesian>(GRect(0.5, 0.5, 6.5, 4.5));
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(temperature->GetID(), time->GetID());
        graph->AddYColumn(fahrenheit->GetID(), time->GetID());
        graph->SetYAxisMin(0.0, false, false);
        graph->SetYAxisMax(50.0, false, false);
        SUnitConversionRequest change;
        change.m_columnID = temperature->GetID();
        change.m_fromMax = 100.0;
        change.m_toMin = 32.0;
        change.m_toMax = 212.0;
        change.m_conversion.m_fromUnits = L"°C";
        change.m_conversion.m_toUnits = L"°F";
        change.m_conversion.m_tree.reset(MakeAddNode(MakeMultiplyNode(MakeNameNode(kNodeVariable, "x"),
                                                                      MakeNameNode(kNodeCoefficient1, "A")),
                                                     MakeNameNode(kNodeCoefficient1 + 1, "B")),
                                         DeleteTree);
        change.m_conversion.m_coefficients = {1.8, 32};
        graph->Message(kMsgGraphPrepareUnitsChange, nullptr);
        graph->Message(kMsgGraphUnitsChange, &change);
        EXPECT_DOUBLE_EQ(graph->mYAxis.m_Min, 32.0) << siblingSensor;
        EXPECT_DOUBLE_EQ(graph->mYAxis.m_Max, siblingSensor ? 50.0 : 122.0) << siblingSensor;
    }
}

} // namespace
