// The search for a former sensor column to reuse when a sensor is attached again.

#include "TestSupport.h"

#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/SSensorMatchInfo.h"

#include "DataSetTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A column of the data set as the data-collection brain left it.
struct SFormerColumn {
    // The ID name and the two texts are what a new sensor is compared with. They differ separately
    // in the cases below, so each rule can be tried alone.
    std::wstring idName;
    std::wstring text1;
    std::wstring text2;
    std::wstring formerUnits; // the units the sensor showed
    std::wstring units;       // the column's own units now
    // Must equal the index that the search asks for; 0 is the sensor's value column.
    int32_t columnIndex = 0;
    // Copied to the column's former-sensor mark, without which the search passes over the column.
    bool former = true;
};

// The sensor attached again: a temperature probe calibrated in °C with conversions to °F (twice)
// and K, so that the last fitting conversion can be told from the first.
SSensorMatchInfo TemperatureSensor(const std::wstring& text1 = L"TMP-BTA") {
    SSensorMatchInfo sensor;
    sensor.m_sensorIDName = L"Temp";
    sensor.m_text1 = text1;
    sensor.m_text2 = L"Temperature";
    sensor.m_units = L"°C";
    sensor.m_calibrationPrettyUnits = L"°C";
    // The position in this list is the number that the search reports: 0 is °F, 1 is K and 2 is °F
    // again. A °F column must therefore give 2, which shows that the last fitting entry wins.
    for (const wchar_t* to : {L"°F", L"K", L"°F"}) {
        SUnitConversion conversion;
        conversion.m_fromUnits = L"°C";
        conversion.m_toUnits = to;
        sensor.m_conversions.push_back(conversion);
    }
    return sensor;
}

// Fixture that adds former sensor columns to the current data set. AddFormer works on whatever set
// points to, so a test that replaces the data set must assign that member again first.
class MatchSensorColumnTest : public ::testing::Test {
protected:
    GColumn* AddFormer(const SFormerColumn& wanted) {
        // The number of columns already present goes into the name, so the columns of one data set
        // get different names.
        GColumn* column = w.AddPlainColumn(set, L"Column " + std::to_wstring(set->GetColumnIDs(true).size()));
        column->m_bFormerSensorColumn = wanted.former;
        column->m_formerSensorIDName = wanted.idName;
        column->m_formerSensorText1 = wanted.text1;
        column->m_formerSensorText2 = wanted.text2;
        column->m_formerSensorUnits = wanted.formerUnits;
        column->m_formerSensorColumnIndex = wanted.columnIndex;
        column->SetUnits(wanted.units);
        return column;
    }

    DataSetTestWorld w;
    // This initializer uses w, and members are initialized in the order of their declaration, so w
    // has to stay above it.
    GDataSet* set = w.NewSet(L"Run 1");
};

// Tries the matching rules one by one: the same ID name and texts, then the same first text, then
// the same second text, each with equal units or through a conversion. One case also puts a weaker
// match in front of a stronger one, and the stronger one must win.
TEST_F(MatchSensorColumnTest, RulesFromStrictestToLoosest) {
    const SFormerColumn sameSensor{L"Temp", L"TMP-BTA", L"Temperature", L"°C", L"°C"};
    const SFormerColumn sameSensorInFahrenheit{L"Temp", L"TMP-BTA", L"Temperature", L"°F", L"°F"};
    const SFormerColumn sameFirstText{L"Other", L"TMP-BTA", L"x", L"°C", L"°C"};
    const SFormerColumn sameSecondText{L"Other", L"x", L"Temperature", L"°C", L"°C"};
    const SFormerColumn secondTextInFahrenheit{L"Other", L"x", L"Temperature", L"°F", L"°F"};
    const SFormerColumn noFirstText{L"Other", L"", L"x", L"°C", L"°C"};
    const SFormerColumn noFirstTextInKelvin{L"Other", L"", L"x", L"K", L"K"};
    // This copy and the next differ from a perfect match in one field each, so that field alone
    // must explain why they are refused.
    SFormerColumn otherColumnIndex = sameSensor;
    otherColumnIndex.columnIndex = 1;
    SFormerColumn notFormer = sameSensor;
    notFormer.former = false;

    struct Case {
        const char* what;
        std::vector<SFormerColumn> columns;
        std::wstring sensorText1;
        // When false, the search gets a null pointer for the conversion and may match only columns
        // whose units already fit.
        bool askConversion;
        int expected;           // position among the columns, -1 none
        int expectedConversion; // -1 when none (or not asked)
    };
    // A °F column with a °C sensor is found only if the conversion is asked for. Empty first texts
    // are a special case: the °C column is refused although the units agree, while the K column is
    // accepted through conversion 1.
    const Case cases[] = {
        {"same sensor and units: the first of two", {sameSensor, sameSensor}, L"TMP-BTA", true, 0, -1},
        {"same sensor wins over an earlier first-text match",
         {sameFirstText, sameSensor},
         L"TMP-BTA",
         true,
         1,
         -1},
        {"converted units: the last fitting conversion", {sameSensorInFahrenheit}, L"TMP-BTA", true, 0, 2},
        {"converted units need the conversion asked for",
         {sameSensorInFahrenheit},
         L"TMP-BTA",
         false,
         -1,
         -1},
        {"same first text and units", {sameFirstText}, L"TMP-BTA", false, 0, -1},
        {"empty first texts do not match by units", {noFirstText}, L"", true, -1, -1},
        {"empty first texts match through a conversion", {noFirstTextInKelvin}, L"", true, 0, 1},
        {"same second text and units", {sameSecondText}, L"TMP-BTA", false, 0, -1},
        {"second text through a conversion", {secondTextInFahrenheit}, L"TMP-BTA", true, 0, 2},
        {"another column index is never chosen", {otherColumnIndex}, L"TMP-BTA", true, -1, -1},
        {"a column not marked is never chosen", {notFormer}, L"TMP-BTA", true, -1, -1},
        {"no former columns", {}, L"TMP-BTA", true, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // After this call set points to a data set that is gone, so it must be assigned again
        // before AddFormer runs.
        w.world->DeleteAllDataSets(); // a fresh data set per case
        set = w.NewSet(L"Run");
        std::vector<GColumn*> columns;
        for (const SFormerColumn& wanted : c.columns)
            columns.push_back(AddFormer(wanted));

        // 99 is neither -1 nor one of the positions 0 to 2, so the check below also proves that
        // the search writes the result when it finds nothing.
        int32_t conversion = 99;
        GColumn* found = MatchOldSensorColumn(TemperatureSensor(c.sensorText1), set,
                                              c.askConversion ? &conversion : nullptr, 0, L"");
        // The index is used only when a match is expected; -1 must never reach the vector.
        EXPECT_EQ(found, c.expected < 0 ? nullptr : columns[static_cast<size_t>(c.expected)]);
        if (c.askConversion)
            EXPECT_EQ(conversion, c.expectedConversion);
    }
}

TEST_F(MatchSensorColumnTest, DerivedColumnByItsEquation) {
    // A derived column of another sensor: only its equation ties it to the new one.
    GColumn* derived = AddFormer({L"Other", L"a", L"b", L"m/s", L"m/s", 1});
    // The source lives on the stack and is tied to the column in both directions by hand: it holds
    // the column's ID as output, and the column holds the ID of the source.
    GCalcColumnSource source(set);
    source.SetEquationString(L"derivative(\"Position\",\"Time\")");
    source.m_outputColumnID = derived->GetID();
    derived->m_dataSourceID = source.GetID();

    const SSensorMatchInfo sensor = TemperatureSensor();
    int32_t conversion = 99;
    // The ID name, both texts and the units all differ from the sensor's, so the equation is the
    // only possible link. No units are converted, hence -1.
    EXPECT_EQ(MatchOldSensorColumn(sensor, set, &conversion, 1, L"derivative(\"Position\",\"Time\")"),
              derived);
    EXPECT_EQ(conversion, -1);
    // The equations must agree exactly: one trailing space is enough to lose the match, and an
    // empty equation matches nothing.
    EXPECT_EQ(MatchOldSensorColumn(sensor, set, nullptr, 1, L"derivative(\"Position\",\"Time\") "), nullptr);
    EXPECT_EQ(MatchOldSensorColumn(sensor, set, nullptr, 1, L""), nullptr);
    // The value column (index 0) is never matched by equation.
    derived->m_formerSensorColumnIndex = 0;
    // The column's index is now the one asked for and the equation is still equal, so the refusal
    // comes from index 0 itself.
    EXPECT_EQ(MatchOldSensorColumn(sensor, set, nullptr, 0, L"derivative(\"Position\",\"Time\")"), nullptr);
    // Without a data set the answer is null and the conversion reads -1, the same result as for an
    // unsuccessful search.
    EXPECT_EQ(MatchOldSensorColumn(sensor, nullptr, &conversion, 0, L""), nullptr);
    EXPECT_EQ(conversion, -1);
}

} // namespace
