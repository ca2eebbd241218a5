// Checks over the sensor catalogue's files: one declaration and one sensor map, every sensor and calibration.
#include "SensorMapFileTestSupport.h"

#include "core/GXMLElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace sensormaptest;

namespace {

// Reports text that is not a real number but still returns the conversion, so the caller carries
// on. It uses EXPECT because a googletest ASSERT returns without a value and cannot stand in a
// function that returns a double.
double RealAttribute(const GXMLElement& element, const wchar_t* name) {
    const std::wstring text = Attribute(element, name);
    EXPECT_TRUE(IsReal(text)) << Narrow(name) << "=\"" << Narrow(text) << "\"";
    return XMLValueToReal(text);
}

// Coefficients each equation type uses (types 0 to 16).
const int kCoefficientsOfEquation[] = {0, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 0, 2, 1, 2};

// Types are compared as exact text, case included, so a new sensor type in the catalogue has to be
// added here as well.
const std::set<std::wstring> kSensorTypes = {L"Analog5V",   L"Analog10V",  L"HeatPulser",   L"AnalogOut",
                                             L"MD",         L"Photogate",  L"DigitalCount", L"Rotary",
                                             L"DigitalOut", L"InternalMic"};

// Child elements whose whole text must be 0 or 1. A flag missing from this set falls through to
// the last branch of the element test and is reported as unknown.
const std::set<std::wstring> kFlagChildren = {L"ShowInCatalog",
                                              L"ShowSensorInfo",
                                              L"UserCalibrationSupported",
                                              L"ReverseSupported",
                                              L"ZeroSupported",
                                              L"ShowZeroButton",
                                              L"UserRemoteSupported",
                                              L"UserOffsetSupported",
                                              L"GroupGraphs",
                                              L"SampleAtTimeZeroSupported",
                                              L"Oversample",
                                              L"TessaroSourceSupported",
                                              L"TervolaSourceSupported",
                                              L"ZandleSourceSupported",
                                              L"ChromixSourceSupported",
                                              L"VantrelSourceSupported",
                                              L"OhausScoutProSourceSupported",
                                              L"OceanOpticsSourceSupported",
                                              L"GPSGarminSourceSupported",
                                              L"WendrixSourceSupported",
                                              L"KorbixSourceSupported",
                                              L"OmbrixSourceSupported",
                                              L"SinglePointCalibrationSupported",
                                              L"SinglePointCalibrationDefault",
                                              L"StrictChecksumRequired",
                                              L"AutoAddDigitalMeter",
                                              L"AutoAddGauge",
                                              L"AutoAddThermometer",
                                              L"PointProtectorsOn",
                                              L"ZeroAtCollection"};
// Children that may hold any text but must not be empty.
const std::set<std::wstring> kTextChildren = {
    L"LocalName",    L"lname_base",      L"sname_base",           L"URL",
    L"SensorFamily", L"SensorSubFamily", L"UnitConversionFamily", L"DefaultSubstitutionIDName"};
// Children that must hold an integer; no range is imposed on them.
const std::set<std::wstring> kIntegerChildren = {L"ForceTimePlaces", L"VoltageDecimalPlaces"};

TEST_F(SensorMapFileTest, BothFilesAreADeclarationAndOneSensorMap) {
    for (GXMLElementList* items : {sMain, sExtensions}) {
        // The list's address tells the two files apart and selects the read flag, the trace text
        // and the expected number of sensors.
        const bool main = items == sMain;
        SCOPED_TRACE(main ? "sensormap.xml" : "sensormapextensions.xml");
        // A file that was not read ends the test here, before its items are indexed below.
        ASSERT_TRUE(main ? sMainRead : sExtensionsRead);
        // The loader reads nothing of a file that is not exactly these two items.
        ASSERT_EQ(items->size(), 2u);
        // The parser delivers the XML declaration as an ordinary element named ?xml, so its
        // version and encoding are read like any other attributes.
        const GXMLElement& declaration = *(*items)[0];
        EXPECT_EQ(declaration.GetName(), L"?xml");
        EXPECT_EQ(Attribute(declaration, L"version"), L"1.0");
        EXPECT_EQ(Attribute(declaration, L"encoding"), L"UTF-8");
        const GXMLElement& root = *(*items)[1];
        EXPECT_EQ(root.GetName(), L"SensorMap");
        EXPECT_EQ(Attribute(root, L"Version"), L"1.0");
        for (const auto& child : root.GetChildren())
            EXPECT_EQ(child->GetName(), L"Sensor") << "the loader passes over other elements";
        // The main map needs more than 40 children, so a truncated file cannot pass, while the
        // extensions file must hold an empty root.
        if (main)
            EXPECT_GT(root.GetChildren().size(), 40u);
        else
            EXPECT_TRUE(root.GetChildren().empty()) << "the shipped extensions file adds nothing";
    }
}

// Checks attributes and child elements by name, so that a misspelled one fails instead of being
// passed over. The contents of CalibrationList and BurnParams are not examined here, only their
// names are accepted.
TEST_F(SensorMapFileTest, EverySensorElementIsReadAsWritten) {
    std::set<std::wstring> names;
    const std::vector<SSensor> sensors = Sensors();
    // Without this, an empty catalogue would pass, because the loop would not run.
    ASSERT_FALSE(sensors.empty());
    for (const SSensor& sensor : sensors) {
        const GXMLElement& element = *sensor.element;
        SCOPED_TRACE(Narrow(sensor.idName));
        ExpectOnlyAttributes(element, {L"ID_Name", L"BaseID", L"NumAutoIDs", L"Product", L"DDS", L"Obnoxious",
                                       L"Type", L"CHType", L"Unknown"});
        EXPECT_FALSE(sensor.idName.empty());
        // The set lives outside the loop, so names must be unique over the whole catalogue, not
        // just within one channel class.
        EXPECT_TRUE(names.insert(sensor.idName).second) << "a second sensor of one name is never found";
        EXPECT_GE(IntegerAttribute(element, L"BaseID", 0), 0);
        EXPECT_GE(IntegerAttribute(element, L"NumAutoIDs", 0), 0);
        // The results of these three calls are not used, so this test sets no limits on the values
        // of DDS, Obnoxious and Unknown.
        IntegerAttribute(element, L"DDS", 0);
        IntegerAttribute(element, L"Obnoxious", 0);
        IntegerAttribute(element, L"Unknown", 0);
        EXPECT_TRUE(kSensorTypes.count(Attribute(element, L"Type")))
            << "Type " << Narrow(Attribute(element, L"Type"));
        const std::wstring channel = Attribute(element, L"CHType");
        EXPECT_TRUE(channel == L"analog-in" || channel == L"digital-in" || channel == L"digital-out")
            << "CHType " << Narrow(channel);

        // Each child takes exactly one branch of this chain, and the final else is the catch-all
        // for unknown names. A new kind of element needs a set entry or a branch of its own.
        for (const auto& child : element.GetChildren()) {
            const std::wstring& name = child->GetName();
            const std::wstring text = child->GetText();
            if (kFlagChildren.count(name)) {
                // The text is compared as it stands, so a value such as "true" or "01" fails.
                EXPECT_TRUE(text == L"0" || text == L"1")
                    << Narrow(name) << " holds \"" << Narrow(text) << "\"";
            } else if (kIntegerChildren.count(name)) {
                EXPECT_TRUE(IsInteger(text)) << Narrow(name);
            } else if (kTextChildren.count(name)) {
                EXPECT_FALSE(text.empty()) << Narrow(name);
            } else if (name.compare(0, 11, L"SwitchLabel") == 0) {
                // Labels are read for the numbers base, base + 1, ... up to five of them.
                const std::wstring number = name.substr(11);
                // The suffix must be known to be an integer before it is converted; 11 is the
                // length of "SwitchLabel".
                ASSERT_TRUE(IsInteger(number)) << Narrow(name);
                const int32_t k = XMLValueToInt(number) - sensor.base;
                // With base 40 and count 3, SwitchLabel40 to SwitchLabel42 give k from 0 to 2 and
                // pass, while SwitchLabel43 fails. With count 8 the limit is 5, so SwitchLabel45
                // fails although 45 is an auto-ID of the sensor.
                EXPECT_TRUE(k >= 0 && k < std::min<int32_t>(sensor.count, 5))
                    << Narrow(name) << " has no auto-ID";
            } else if (name == L"Hardware" || name == L"CollectDefaults") {
                // Both containers share one loop, and this flag decides which items are legal in
                // each. Averaging, for example, passes in CollectDefaults and fails in Hardware.
                const bool hardware = name == L"Hardware";
                for (const auto& item : child->GetChildren()) {
                    const std::wstring& itemName = item->GetName();
                    if (itemName == L"ColumnName" || itemName == L"DefaultColumnShortName") {
                        EXPECT_FALSE(hardware);
                        EXPECT_FALSE(item->GetText().empty());
                    } else if (itemName == L"NumSamples" || itemName == L"Averaging") {
                        EXPECT_FALSE(hardware);
                        EXPECT_TRUE(IsInteger(item->GetText())) << Narrow(itemName);
                    } else {
                        // The remaining items are all reals, but the permitted names depend on the
                        // container: WarmUpTime belongs to Hardware, Delta to CollectDefaults.
                        const std::set<std::wstring> reals =
                            hardware ? std::set<std::wstring>{L"Uncertainty", L"AvgCurrent", L"WarmUpTime"}
                                     : std::set<std::wstring>{L"Delta", L"MaxDelta"};
                        EXPECT_TRUE(reals.count(itemName))
                            << "unknown " << Narrow(itemName) << " in " << Narrow(name);
                        EXPECT_TRUE(IsReal(item->GetText())) << Narrow(itemName);
                    }
                }
            } else {
                EXPECT_TRUE(name == L"CalibrationList" || name == L"BurnParams")
                    << "unknown element " << Narrow(name);
            }
        }
        // The loop above can only judge children that are there. This lookup catches a sensor with
        // no LocalName at all, and the null test has to come before GetText.
        const GXMLElement* local = element.GetChildElement(L"LocalName");
        EXPECT_TRUE(local != nullptr && !local->GetText().empty()) << "a sensor needs its display name";
        // The gauge element carries its flag as text and its limits as attributes. The limits are
        // compared only when the flag is on, and equal ones fail because the gauge would have no
        // span.
        if (const GXMLElement* gauge = element.GetChildElement(L"AutoAddGauge");
            gauge && gauge->GetBoolValue())
            EXPECT_LT(RealAttribute(*gauge, L"Left"), RealAttribute(*gauge, L"Right"));
    }
}

// Goes through each sensor's calibrations and gathers their names and auto-IDs. The checks on the
// default name and on full auto-ID coverage come after the inner loop because they need the
// complete sets.
TEST_F(SensorMapFileTest, EveryCalibrationIsComplete) {
    for (const SSensor& sensor : Sensors()) {
        SCOPED_TRACE(Narrow(sensor.idName));
        const GXMLElement* list = sensor.element->GetChildElement(L"CalibrationList");
        // An ASSERT, because the list is dereferenced below for its default attributes.
        ASSERT_NE(list, nullptr) << "a sensor without calibrations shows no values";
        ASSERT_FALSE(sensor.calibrations.empty());
        ExpectOnlyAttributes(*list, {L"DefaultIndex", L"DefaultCalIDName"});
        // A missing DefaultIndex becomes -1 and fails. With three calibrations, 0 to 2 are valid.
        const int32_t defaultIndex = IntegerAttribute(*list, L"DefaultIndex", -1);
        EXPECT_TRUE(defaultIndex >= 0 && defaultIndex < static_cast<int32_t>(sensor.calibrations.size()));
        const std::wstring defaultName = Attribute(*list, L"DefaultCalIDName");

        std::set<std::wstring> idNames;
        std::set<int32_t> autoIDsCalibrated;
        for (const GXMLElement* calibration : sensor.calibrations) {
            const std::wstring idName = Attribute(*calibration, L"IDName");
            SCOPED_TRACE(Narrow(idName));
            ExpectOnlyAttributes(*calibration,
                                 {L"Units", L"PrettyUnits", L"IDName", L"UserName", L"IDValue", L"DDSIndex",
                                  L"RangeDesc", L"ColumnName", L"ShortColumnName", L"ExperimentType",
                                  L"DecimalPlaces", L"Trace", L"LiveReadouts", L"NumPP", L"LegalMin",
                                  L"LegalMax", L"StripChart", L"SetDistance"});
            // A second calibration of the same name (or without one) would update the first instead.
            EXPECT_FALSE(idName.empty());
            EXPECT_TRUE(idNames.insert(idName).second) << "calibration name given twice";
            EXPECT_FALSE(Attribute(*calibration, L"UserName").empty());
            IntegerAttribute(*calibration, L"IDValue", 0);
            // The range check uses the number LoadedIDValue gives for the calibration, not the raw
            // attribute, and the factory memory test matches its pages through the same function.
            const int32_t idValue = LoadedIDValue(*calibration, sensor.base);
            autoIDsCalibrated.insert(idValue);
            // The first comparison admits the base even when the count is 0 and the range is
            // empty. With base 12 and count 0 only 12 passes; with count 3, 12 to 14 do.
            EXPECT_TRUE(idValue == sensor.base ||
                        (idValue > sensor.base && idValue < sensor.base + sensor.count))
                << "IDValue " << idValue << " is not an auto-ID of the sensor";
            // A calibration need not belong to a memory page: -1, written or by default, means
            // none, and 0 to 2 name the pages.
            const int32_t page = IntegerAttribute(*calibration, L"DDSIndex", -1);
            EXPECT_TRUE(page >= -1 && page <= 2) << "DDSIndex " << page;
            EXPECT_GE(IntegerAttribute(*calibration, L"DecimalPlaces", 0), -1);
            // Once either limit is given, both are read and must be in strict order. A calibration
            // with neither is accepted.
            if (HasAttribute(*calibration, L"LegalMin") || HasAttribute(*calibration, L"LegalMax"))
                EXPECT_LT(RealAttribute(*calibration, L"LegalMin"), RealAttribute(*calibration, L"LegalMax"));

            const GXMLElement* equation = calibration->GetChildElement(L"Equation");
            ASSERT_NE(equation, nullptr);
            ExpectOnlyAttributes(*equation,
                                 {L"Type", L"TessaroOp", L"K0", L"K1", L"K2", L"K3", L"K4", L"K5", L"K6"});
            // The type indexes kCoefficientsOfEquation, which has 17 entries, so a value outside 0
            // to 16 must stop the test before that lookup. A missing Type gives -1 and stops it
            // too.
            const int32_t type = IntegerAttribute(*equation, L"Type", -1);
            ASSERT_TRUE(type >= 0 && type <= 16) << "equation type " << type;
            IntegerAttribute(*equation, L"TessaroOp", 0);
            // Coefficients are taken in the order K0, K1, ...: a gap would shift the later ones down.
            int coefficients = 0;
            // The condition builds the name from the current count and the body increments it
            // after use. The loop ends at the first missing K or after K6, leaving a count from 0
            // to 7.
            while (coefficients <= 6 &&
                   HasAttribute(*equation, (L"K" + std::to_wstring(coefficients)).c_str()))
                RealAttribute(*equation, (L"K" + std::to_wstring(coefficients++)).c_str());
            // All attributes except Type and TessaroOp have to be coefficients reached by the
            // loop. Type, K0, K1 and K3 make four attributes, so three coefficients are expected,
            // but the loop stopped at two and the check fails. Subtracting 1 for Type is sound
            // because its presence was asserted above.
            EXPECT_EQ(coefficients, static_cast<int>(equation->GetAttributes().size()) - 1 -
                                        (HasAttribute(*equation, L"TessaroOp") ? 1 : 0))
                << "the K attributes must run from K0 without a gap";
            // A minimum, not an exact count: type 2 needs K0 to K2 and may have more, and type 0
            // needs none.
            EXPECT_GE(coefficients, kCoefficientsOfEquation[type])
                << "too few coefficients for type " << type;

            const GXMLElement* range = calibration->GetChildElement(L"DisplayRange");
            ASSERT_NE(range, nullptr);
            // The range is mandatory and must have a positive span, so equal ends fail as well as
            // swapped ones.
            EXPECT_LT(RealAttribute(*range, L"YMin"), RealAttribute(*range, L"YMax"));

            // Calculated columns are read from number 0 up to the first number missing.
            int calcColumns = 0;
            for (const auto& child : calibration->GetChildren()) {
                const std::wstring& name = child->GetName();
                if (name == L"Equation" || name == L"DisplayRange" || name == L"UserParameterUnits")
                    continue;
                // The expected number advances with each remaining child, so the columns must
                // stand in the file in ascending order from 0. CalcColumn0 followed by CalcColumn2
                // fails, as 1 is expected second. An element of an unknown name fails here too.
                EXPECT_EQ(name, L"CalcColumn" + std::to_wstring(calcColumns++));
                ExpectOnlyAttributes(*child,
                                     {L"Name", L"ShortName", L"Units", L"Equation", L"YMin", L"YMax",
                                      L"Trace", L"LiveReadouts", L"StripChart", L"DecimalPlaces",
                                      L"AutoAddDigitalMeter", L"AutoAddGauge", L"AutoAddThermometer"});
                EXPECT_FALSE(Attribute(*child, L"Name").empty());
                EXPECT_FALSE(Attribute(*child, L"Equation").empty());
            }
        }
        // A range switch position without a calibration of its own would show another range's values.
        for (int32_t id = sensor.base; id < sensor.base + sensor.count; ++id)
            EXPECT_TRUE(autoIDsCalibrated.count(id)) << "no calibration for auto-ID " << id;
        // The default is looked up among this sensor's own calibration names only, so the name of
        // another sensor's calibration does not count.
        EXPECT_TRUE(idNames.count(defaultName))
            << "DefaultCalIDName " << Narrow(defaultName) << " names no calibration";
    }
}

} // namespace
