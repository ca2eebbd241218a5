// Checks over the shipped sensor catalogue (sensormap.xml and sensormapextensions.xml): the files read
// with the resource XML reader, every element says what the catalogue reader takes from it, the
// auto-ID ranges leave no number to two sensors, the memory defaults fit the 128-byte record, and every
// catalogue name the code tests (the constants of collect/KDXSensorIDNames.h and
// data/DataSensorIDNames.h, and any name the code still compares as a literal) is there.
#include "SourceTree.h"
#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXMLElement.h"
#include "core/GXMLReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kSupportFolder = "/Source/Support/LanguageIndependent/";

std::string Narrow(const std::wstring& text) {
    return WideToUTF8String(text);
}

// Text is decoded from UTF-8 before parsing, so names and units outside ASCII reach the checks as
// wide characters. The return value says whether parsing worked; the number and kind of items are
// checked by the first test.
bool ReadCatalogue(const std::string& name, GXMLElementList& items) {
    std::wistringstream stream(UTF8ToWideString(ReadWhole(SourceDir() + kSupportFolder + name)));
    return ReadDocument(&stream, &items);
}

// A missing attribute and an empty one both give an empty text here. Where the difference matters,
// as for LegalMin or the K coefficients, the tests ask HasAttribute first.
std::wstring Attribute(const GXMLElement& element, const wchar_t* name) {
    std::wstring value;
    element.GetAttributeValue(name, value);
    return value;
}

bool HasAttribute(const GXMLElement& element, const wchar_t* name) {
    std::wstring value;
    return element.GetAttributeValue(name, value);
}

// The catalogue's numbers are written plainly: a text that the reader would take only in part (or
// not at all) is a typing mistake.
bool IsInteger(const std::wstring& text) {
    // regex_match must cover the whole text, so "12" and "-3" pass while "12 ", "+3", "1.5" and an
    // empty text fail. The static expression is built once, on the first call, as the function
    // runs for very many values.
    static const std::wregex integer(L"-?[0-9]+");
    return std::regex_match(text, integer);
}

bool IsReal(const std::wstring& text) {
    // Digits are needed on both sides of a decimal point: "0.5", "-2" and "1e-3" pass, ".5" and
    // "5." do not.
    static const std::wregex real(L"-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?");
    return std::regex_match(text, real);
}

// The value for a missing attribute is chosen by the caller and skips the text check. With 0 the
// attribute is optional; with -1 followed by a test for >= 0 it is required. The check is an
// EXPECT because the fatal ASSERT form cannot be used in a function that returns a value.
int32_t IntegerAttribute(const GXMLElement& element, const wchar_t* name, int32_t absent) {
    std::wstring text;
    if (!element.GetAttributeValue(name, text))
        return absent;
    EXPECT_TRUE(IsInteger(text)) << Narrow(name) << "=\"" << Narrow(text) << "\"";
    return XMLValueToInt(text);
}

// Unlike IntegerAttribute there is no value for a missing attribute: the empty text fails IsReal,
// so calling this makes the attribute compulsory.
double RealAttribute(const GXMLElement& element, const wchar_t* name) {
    const std::wstring text = Attribute(element, name);
    EXPECT_TRUE(IsReal(text)) << Narrow(name) << "=\"" << Narrow(text) << "\"";
    return XMLValueToReal(text);
}

// Catches misspelt attributes, which would otherwise go unnoticed because a lookup under the right
// name just finds nothing. A new attribute in the catalogue has to be added to the caller's set.
void ExpectOnlyAttributes(const GXMLElement& element, const std::set<std::wstring>& known) {
    for (const GXMLAttribute& attribute : element.GetAttributes())
        EXPECT_TRUE(known.count(attribute.first))
            << "unknown attribute " << Narrow(attribute.first) << " of " << Narrow(element.GetName());
}

// The auto-ID a catalogue calibration belongs to once loaded: without one (or with 0) the sensor's base.
int32_t LoadedIDValue(const GXMLElement& calibration, int32_t base) {
    // With base 20, an IDValue of 22 gives 22, while "0" or a negative number gives 20. Both the
    // calibration test and the memory test go through this, so they agree on which auto-ID a
    // calibration serves.
    const int32_t value = XMLValueToInt(Attribute(calibration, L"IDValue"));
    return value > 0 ? value : base;
}

// Coefficients each equation type uses (types 0 to 16).
const int kCoefficientsOfEquation[] = {0, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 0, 2, 1, 2};

// Compared exactly, upper and lower case included. A type newly used in the catalogue must be
// added here.
const std::set<std::wstring> kSensorTypes = {L"Analog5V",   L"Analog10V",  L"HeatPulser",   L"AnalogOut",
                                             L"MD",         L"Photogate",  L"DigitalCount", L"Rotary",
                                             L"DigitalOut", L"InternalMic"};

// Children of a sensor are sorted by name into these sets, and the set decides how the text is
// checked: flags must be "0" or "1", integers must be plain numbers and texts must not be empty. A
// name belongs in one set only, because the first set that holds it settles the check.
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
const std::set<std::wstring> kTextChildren = {
    L"LocalName",    L"lname_base",      L"sname_base",           L"URL",
    L"SensorFamily", L"SensorSubFamily", L"UnitConversionFamily", L"DefaultSubstitutionIDName"};
const std::set<std::wstring> kIntegerChildren = {L"ForceTimePlaces", L"VoltageDecimalPlaces"};

// One sensor element, with what the checks across sensors need.
struct SSensor {
    // Points into the list held by the fixture and owns nothing, as do the calibration pointers.
    // Records must not outlive TearDownTestSuite.
    const GXMLElement* element = nullptr;
    std::wstring idName;
    int32_t base = 0;
    int32_t count = 0;
    // Also serves as the index into the two auto-ID maps of the overlap test: false is 0 for
    // analog, true is 1 for digital.
    bool digital = false;
    bool smart = false;
    bool unknown = false;
    std::wstring family;
    std::vector<const GXMLElement*> calibrations;
};

class SensorMapFileTest : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the files are parsed a single time and the
    // tests share the lists. The tests therefore only read them. The outcomes are stored rather
    // than asserted here, and the first test reports a failed read by file name.
    static void SetUpTestSuite() {
        sMain = new GXMLElementList;
        sExtensions = new GXMLElementList;
        sMainRead = ReadCatalogue("sensormap.xml", *sMain);
        sExtensionsRead = ReadCatalogue("sensormapextensions.xml", *sExtensions);
    }
    static void TearDownTestSuite() {
        delete sMain;
        delete sExtensions;
        sMain = sExtensions = nullptr;
    }

    // The sensors of the main file, read by the rules every test below relies on.
    static std::vector<SSensor> Sensors() {
        std::vector<SSensor> sensors;
        // Keeps the index 1 below in range. The price is that a failed read looks like a catalogue
        // without sensors, which is why several tests demand a minimum number of entries besides
        // looping over them.
        if (!sMainRead || sMain->size() != 2)
            return sensors;
        for (const auto& child : (*sMain)[1]->GetChildren()) {
            SSensor sensor;
            sensor.element = child.get();
            sensor.idName = Attribute(*child, L"ID_Name");
            sensor.base = XMLValueToInt(Attribute(*child, L"BaseID"));
            sensor.count = XMLValueToInt(Attribute(*child, L"NumAutoIDs"));
            // This is a test for "not analog-in", so digital-in, digital-out and any mistyped or
            // missing CHType land in the digital class. The accepted spellings are checked in
            // EverySensorElementIsReadAsWritten.
            sensor.digital = Attribute(*child, L"CHType") != L"analog-in";
            sensor.smart = XMLValueToBool(Attribute(*child, L"DDS"));
            sensor.unknown = XMLValueToBool(Attribute(*child, L"Unknown"));
            if (const GXMLElement* family = child->GetChildElement(L"SensorFamily"))
                sensor.family = family->GetText();
            // A sensor without a CalibrationList keeps an empty vector here;
            // EveryCalibrationIsComplete looks the element up again to tell a missing list from an
            // empty one.
            if (const GXMLElement* list = child->GetChildElement(L"CalibrationList"))
                for (const auto& calibration : list->GetChildren())
                    sensor.calibrations.push_back(calibration.get());
            sensors.push_back(sensor);
        }
        return sensors;
    }

    static GXMLElementList* sMain;
    static GXMLElementList* sExtensions;
    static bool sMainRead;
    static bool sExtensionsRead;
};

// Static members declared without inline need these definitions outside the class. The lists stay
// null until SetUpTestSuite has run.
GXMLElementList* SensorMapFileTest::sMain = nullptr;
GXMLElementList* SensorMapFileTest::sExtensions = nullptr;
bool SensorMapFileTest::sMainRead = false;
bool SensorMapFileTest::sExtensionsRead = false;

TEST_F(SensorMapFileTest, BothFilesAreADeclarationAndOneSensorMap) {
    for (GXMLElementList* items : {sMain, sExtensions}) {
        const bool main = items == sMain;
        SCOPED_TRACE(main ? "sensormap.xml" : "sensormapextensions.xml");
        // Fatal, as is the size check below: the two items are dereferenced by index afterwards,
        // and a failure here ends the test before that can go wrong.
        ASSERT_TRUE(main ? sMainRead : sExtensionsRead);
        // The loader reads nothing of a file that is not exactly these two items.
        ASSERT_EQ(items->size(), 2u);
        const GXMLElement& declaration = *(*items)[0];
        // The XML declaration arrives from the reader as an ordinary element whose name keeps the
        // question mark, with version and encoding as its attributes.
        EXPECT_EQ(declaration.GetName(), L"?xml");
        EXPECT_EQ(Attribute(declaration, L"version"), L"1.0");
        EXPECT_EQ(Attribute(declaration, L"encoding"), L"UTF-8");
        const GXMLElement& root = *(*items)[1];
        EXPECT_EQ(root.GetName(), L"SensorMap");
        EXPECT_EQ(Attribute(root, L"Version"), L"1.0");
        for (const auto& child : root.GetChildren())
            EXPECT_EQ(child->GetName(), L"Sensor") << "the loader passes over other elements";
        // The lower bound catches a main file that still parses but has lost most of its sensors.
        // The extensions file is held to the opposite rule: a root with no children.
        if (main)
            EXPECT_GT(root.GetChildren().size(), 40u);
        else
            EXPECT_TRUE(root.GetChildren().empty()) << "the shipped extensions file adds nothing";
    }
}

TEST_F(SensorMapFileTest, EverySensorElementIsReadAsWritten) {
    std::set<std::wstring> names;
    const std::vector<SSensor> sensors = Sensors();
    ASSERT_FALSE(sensors.empty());
    for (const SSensor& sensor : sensors) {
        const GXMLElement& element = *sensor.element;
        SCOPED_TRACE(Narrow(sensor.idName));
        // Product is accepted here without a look at its value; the other attributes listed are
        // examined below or, for ID_Name, through the record.
        ExpectOnlyAttributes(element, {L"ID_Name", L"BaseID", L"NumAutoIDs", L"Product", L"DDS", L"Obnoxious",
                                       L"Type", L"CHType", L"Unknown"});
        EXPECT_FALSE(sensor.idName.empty());
        EXPECT_TRUE(names.insert(sensor.idName).second) << "a second sensor of one name is never found";
        EXPECT_GE(IntegerAttribute(element, L"BaseID", 0), 0);
        EXPECT_GE(IntegerAttribute(element, L"NumAutoIDs", 0), 0);
        // The results of these three calls are not needed: the calls are made for the check inside
        // IntegerAttribute, which reports a value that is present but not a plain integer. A
        // missing attribute passes.
        IntegerAttribute(element, L"DDS", 0);
        IntegerAttribute(element, L"Obnoxious", 0);
        IntegerAttribute(element, L"Unknown", 0);
        EXPECT_TRUE(kSensorTypes.count(Attribute(element, L"Type")))
            << "Type " << Narrow(Attribute(element, L"Type"));
        const std::wstring channel = Attribute(element, L"CHType");
        EXPECT_TRUE(channel == L"analog-in" || channel == L"digital-in" || channel == L"digital-out")
            << "CHType " << Narrow(channel);

        // Each child falls into the first branch that fits its name, and the last branch rejects
        // names that no rule covers. An element newly added to the catalogue fails here until it
        // is given a rule.
        for (const auto& child : element.GetChildren()) {
            const std::wstring& name = child->GetName();
            const std::wstring text = child->GetText();
            if (kFlagChildren.count(name)) {
                EXPECT_TRUE(text == L"0" || text == L"1")
                    << Narrow(name) << " holds \"" << Narrow(text) << "\"";
            } else if (kIntegerChildren.count(name)) {
                EXPECT_TRUE(IsInteger(text)) << Narrow(name);
            } else if (kTextChildren.count(name)) {
                EXPECT_FALSE(text.empty()) << Narrow(name);
            } else if (name.compare(0, 11, L"SwitchLabel") == 0) {
                // Labels are read for the numbers base, base + 1, ... up to five of them.
                const std::wstring number = name.substr(11);
                // Fatal because the number is used for arithmetic next. "SwitchLabel" is 11
                // characters long, so the rest of the name is the auto-ID; with nothing after the
                // prefix the empty text fails here.
                ASSERT_TRUE(IsInteger(number)) << Narrow(name);
                // With base 10 and three auto-IDs, SwitchLabel10 to SwitchLabel12 give k from 0 to
                // 2 and pass, while SwitchLabel13 gives 3 and fails. With eight auto-IDs the limit
                // is 5, so SwitchLabel15 fails although 15 is an auto-ID.
                const int32_t k = XMLValueToInt(number) - sensor.base;
                EXPECT_TRUE(k >= 0 && k < std::min<int32_t>(sensor.count, 5))
                    << Narrow(name) << " has no auto-ID";
            } else if (name == L"Hardware" || name == L"CollectDefaults") {
                // Both containers share this loop, but their contents differ: column names,
                // NumSamples and Averaging are accepted only under CollectDefaults, and the
                // permitted real-valued items depend on this flag.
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
                        // Reached by any item not handled above, so a misspelt name is reported as
                        // unknown and its text is still checked as a number.
                        const std::set<std::wstring> reals =
                            hardware ? std::set<std::wstring>{L"Uncertainty", L"AvgCurrent", L"WarmUpTime"}
                                     : std::set<std::wstring>{L"Delta", L"MaxDelta"};
                        EXPECT_TRUE(reals.count(itemName))
                            << "unknown " << Narrow(itemName) << " in " << Narrow(name);
                        EXPECT_TRUE(IsReal(item->GetText())) << Narrow(itemName);
                    }
                }
            } else {
                // These two are merely allowed here; their contents are checked by
                // EveryCalibrationIsComplete and MemoryDefaultsFitTheMemoryRecord.
                EXPECT_TRUE(name == L"CalibrationList" || name == L"BurnParams")
                    << "unknown element " << Narrow(name);
            }
        }
        const GXMLElement* local = element.GetChildElement(L"LocalName");
        EXPECT_TRUE(local != nullptr && !local->GetText().empty()) << "a sensor needs its display name";
        // Only a gauge that is switched on needs its limits. RealAttribute makes both Left and
        // Right compulsory in that case, and equal limits fail too, since the comparison is
        // strict.
        if (const GXMLElement* gauge = element.GetChildElement(L"AutoAddGauge");
            gauge && gauge->GetBoolValue())
            EXPECT_LT(RealAttribute(*gauge, L"Left"), RealAttribute(*gauge, L"Right"));
    }
}

TEST_F(SensorMapFileTest, EveryCalibrationIsComplete) {
    for (const SSensor& sensor : Sensors()) {
        SCOPED_TRACE(Narrow(sensor.idName));
        const GXMLElement* list = sensor.element->GetChildElement(L"CalibrationList");
        // A fatal failure ends the whole test, so sensors after this one are not examined until
        // the mistake is corrected. It is needed because list is dereferenced below.
        ASSERT_NE(list, nullptr) << "a sensor without calibrations shows no values";
        ASSERT_FALSE(sensor.calibrations.empty());
        ExpectOnlyAttributes(*list, {L"DefaultIndex", L"DefaultCalIDName"});
        // The default of -1 lies outside the accepted range, which makes DefaultIndex compulsory.
        // The index counts from 0: with three calibrations, 0 to 2 pass.
        const int32_t defaultIndex = IntegerAttribute(*list, L"DefaultIndex", -1);
        EXPECT_TRUE(defaultIndex >= 0 && defaultIndex < static_cast<int32_t>(sensor.calibrations.size()));
        const std::wstring defaultName = Attribute(*list, L"DefaultCalIDName");

        // Both sets are filled while the calibrations are walked and read after the loop, when it
        // is known which names and auto-IDs the whole list covers. They start afresh for every
        // sensor, so two sensors may use the same calibration name.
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
            // The line before checks how the number is written; this one turns it into the auto-ID
            // it stands for. With base 20 and three auto-IDs, 20 to 22 are accepted. The base
            // itself passes even where NumAutoIDs is 0.
            const int32_t idValue = LoadedIDValue(*calibration, sensor.base);
            autoIDsCalibrated.insert(idValue);
            EXPECT_TRUE(idValue == sensor.base ||
                        (idValue > sensor.base && idValue < sensor.base + sensor.count))
                << "IDValue " << idValue << " is not an auto-ID of the sensor";
            // Here -1 is a legal value as well as the one for a missing attribute, so DDSIndex is
            // optional, in contrast to the pages of a memory record, which must name 0, 1 or 2.
            const int32_t page = IntegerAttribute(*calibration, L"DDSIndex", -1);
            EXPECT_TRUE(page >= -1 && page <= 2) << "DDSIndex " << page;
            EXPECT_GE(IntegerAttribute(*calibration, L"DecimalPlaces", 0), -1);
            // Either limit calls for the other: once one is present, RealAttribute fails on the
            // one that is missing. With neither, there is nothing to compare.
            if (HasAttribute(*calibration, L"LegalMin") || HasAttribute(*calibration, L"LegalMax"))
                EXPECT_LT(RealAttribute(*calibration, L"LegalMin"), RealAttribute(*calibration, L"LegalMax"));

            const GXMLElement* equation = calibration->GetChildElement(L"Equation");
            ASSERT_NE(equation, nullptr);
            ExpectOnlyAttributes(*equation,
                                 {L"Type", L"TessaroOp", L"K0", L"K1", L"K2", L"K3", L"K4", L"K5", L"K6"});
            const int32_t type = IntegerAttribute(*equation, L"Type", -1);
            // Has to be fatal, since type indexes kCoefficientsOfEquation further down. A missing
            // Type yields -1 and stops here as well.
            ASSERT_TRUE(type >= 0 && type <= 16) << "equation type " << type;
            IntegerAttribute(*equation, L"TessaroOp", 0);
            // Coefficients are taken in the order K0, K1, ...: a gap would shift the later ones down.
            int coefficients = 0;
            // Counts K0, K1 and so on until the first one missing, at most seven, checking each
            // text as a real. The increment sits in the body, so the condition and the check look
            // at the same name.
            while (coefficients <= 6 &&
                   HasAttribute(*equation, (L"K" + std::to_wstring(coefficients)).c_str()))
                RealAttribute(*equation, (L"K" + std::to_wstring(coefficients++)).c_str());
            // Subtracting Type and the optional TessaroOp from the attribute count leaves the
            // number of K attributes. With Type, K0, K1 and K3 the loop stops at 2 while the count
            // gives 3, so the gap at K2 shows up.
            EXPECT_EQ(coefficients, static_cast<int>(equation->GetAttributes().size()) - 1 -
                                        (HasAttribute(*equation, L"TessaroOp") ? 1 : 0))
                << "the K attributes must run from K0 without a gap";
            // More coefficients than the type uses are accepted; too few are not. Type 12 needs 3,
            // so K0 and K1 alone fail.
            EXPECT_GE(coefficients, kCoefficientsOfEquation[type])
                << "too few coefficients for type " << type;

            const GXMLElement* range = calibration->GetChildElement(L"DisplayRange");
            ASSERT_NE(range, nullptr);
            // Both ends are compulsory and must differ, as for the gauge limits.
            EXPECT_LT(RealAttribute(*range, L"YMin"), RealAttribute(*range, L"YMax"));

            // Calculated columns are read from number 0 up to the first number missing.
            int calcColumns = 0;
            for (const auto& child : calibration->GetChildren()) {
                const std::wstring& name = child->GetName();
                if (name == L"Equation" || name == L"DisplayRange" || name == L"UserParameterUnits")
                    continue;
                // The counter moves on with each child that reaches this line, so the columns must
                // stand in numerical order: CalcColumn2 straight after CalcColumn0 is compared
                // with CalcColumn1 and fails. An element with some unknown name fails in the same
                // way.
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
        // Needs the completed set, because the default may name a calibration anywhere in the
        // list. A missing attribute gives an empty name, which does not match any properly named
        // calibration.
        EXPECT_TRUE(idNames.count(defaultName))
            << "DefaultCalIDName " << Narrow(defaultName) << " names no calibration";
    }
}

TEST_F(SensorMapFileTest, AutoIDRangesNeverOverlapWithinAChannelClass) {
    // The first record whose range holds a number answers for it: a number in two ranges would never
    // reach the later sensor.
    std::map<int32_t, std::wstring> owner[2];
    bool unknownAnalog = false;
    for (const SSensor& sensor : Sensors()) {
        for (int32_t id = sensor.base; id < sensor.base + sensor.count; ++id) {
            // emplace leaves an existing entry alone, so on a clash the iterator shows the earlier
            // owner, which the message names. If one analog sensor has base 10 with three auto-IDs
            // and a later one starts at 12, the failure names number 12 and both sensors. A sensor
            // with no auto-IDs claims nothing.
            auto [it, fresh] = owner[sensor.digital].emplace(id, sensor.idName);
            EXPECT_TRUE(fresh) << (sensor.digital ? "digital" : "analog") << " auto-ID " << id << " of "
                               << Narrow(sensor.idName) << " is already " << Narrow(it->second) << "'s";
        }
        if (sensor.idName == L"UNKNOWN_ANALOG") {
            unknownAnalog = true;
            EXPECT_FALSE(sensor.digital);
            EXPECT_TRUE(sensor.unknown && sensor.smart)
                << "the placeholder reads the unidentified sensor's memory";
        }
    }
    EXPECT_TRUE(unknownAnalog) << "unidentified analog sensors need the UNKNOWN_ANALOG record";
    // Without these minimums a catalogue that failed to load, or one whose ranges came out empty,
    // would have no clashes to report.
    EXPECT_GT(owner[0].size(), 20u);
    EXPECT_GT(owner[1].size(), 5u);
}

TEST_F(SensorMapFileTest, MemoryDefaultsFitTheMemoryRecord) {
    // Item of a memory record: how it is written (0 integer, 1 real) and its largest value.
    struct SItem {
        int kind;
        // Not consulted for reals, whose entries simply hold 0; the smallest value allowed for
        // integers is 0 in every case.
        int64_t largest;
    };
    const std::map<std::wstring, SItem> items = {
        {L"MemMapVersion", {0, 255}}, {L"ManufacturerID", {0, 255}},
        {L"Uncertainty", {0, 255}},   {L"SignificantFigures", {0, 15}},
        {L"Precision", {0, 15}},      {L"CurrentRequirement", {0, 255}},
        {L"Averaging", {0, 255}},     {L"MinSamplePeriod", {1, 0}},
        {L"TypSamplePeriod", {1, 0}}, {L"TypNumberofSamples", {0, 65535}},
        {L"WarmUpTime", {0, 65535}},  {L"ExperimentType", {0, 255}},
        {L"OperationType", {0, 255}}, {L"CalibrationEquation", {0, 16}},
        {L"YminValue", {1, 0}},       {L"YmaxValue", {1, 0}},
        {L"Yscale", {0, 255}},        {L"ActiveCalPage", {0, 2}}};
    int records = 0;
    for (const SSensor& sensor : Sensors()) {
        SCOPED_TRACE(Narrow(sensor.idName));
        const GXMLElement* burn = sensor.element->GetChildElement(L"BurnParams");
        if (!burn) {
            // Memory defaults and the smart flag go together: a smart sensor must have them and,
            // by the check below, a sensor that has them must be smart. The one exception is a
            // sensor marked unknown, which may go without.
            EXPECT_TRUE(!sensor.smart || sensor.unknown) << "a smart sensor needs its factory memory";
            continue;
        }
        EXPECT_TRUE(sensor.smart);
        // Collects the auto-IDs that have a record, both to refuse a second record for one number
        // and to find the numbers left out once the loop is done.
        std::set<int32_t> numbers;
        for (const auto& record : burn->GetChildren()) {
            ++records;
            ASSERT_EQ(record->GetName(), L"SensorBurnRec");
            ExpectOnlyAttributes(*record, {L"SensorNumber"});
            // Without a number the record takes the base auto-ID, but only for a single-ID sensor.
            const int32_t number =
                IntegerAttribute(*record, L"SensorNumber", sensor.count <= 1 ? sensor.base : -1);
            SCOPED_TRACE(number);
            // The extra limit of 255 applies to sensors with memory records only; auto-IDs
            // elsewhere are not bound by it.
            EXPECT_TRUE(number >= sensor.base && number < sensor.base + sensor.count && number <= 255)
                << "sensor number outside the sensor's auto-IDs";
            EXPECT_TRUE(numbers.insert(number).second) << "only the first record of a number is found";

            // Gathered while the children are walked and used only afterwards, so their order
            // within the record does not matter. A missing CalibrationEquation stays -1 and fails;
            // a missing ActiveCalPage means page 0, which must then exist.
            int32_t equation = -1, activePage = 0;
            const GXMLElement* pages = nullptr;
            for (const auto& child : record->GetChildren()) {
                const std::wstring& name = child->GetName();
                const std::wstring text = child->GetText();
                if (name == L"SensorLongName" || name == L"SensorShortName") {
                    // The record keeps 19 and 11 bytes of them.
                    EXPECT_LE(WideToUTF8String(text).size(), name == L"SensorLongName" ? 19u : 11u)
                        << Narrow(text);
                } else if (name == L"CalibrationList") {
                    pages = child.get();
                } else {
                    auto item = items.find(name);
                    // Fatal because the iterator is dereferenced next, which is not allowed for
                    // the end of the map.
                    ASSERT_NE(item, items.end()) << "unknown element " << Narrow(name);
                    // Reals leave the loop here, before the integer check and the range check that
                    // would hold them to a largest value of 0.
                    if (item->second.kind == 1) {
                        EXPECT_TRUE(IsReal(text)) << Narrow(name);
                        continue;
                    }
                    EXPECT_TRUE(IsInteger(text)) << Narrow(name);
                    const int64_t value = XMLValueToInt(text);
                    EXPECT_TRUE(value >= 0 && value <= item->second.largest) << Narrow(name) << " " << value;
                    if (name == L"CalibrationEquation")
                        equation = static_cast<int32_t>(value);
                    if (name == L"ActiveCalPage")
                        activePage = static_cast<int32_t>(value);
                }
            }
            ASSERT_NE(pages, nullptr) << "a memory record without calibration pages";
            EXPECT_TRUE(equation >= 0 && equation <= 16);
            std::set<int32_t> pageIndices;
            for (const auto& page : pages->GetChildren()) {
                ASSERT_EQ(page->GetName(), L"Calibration");
                // A page must give its index, since the default of -1 is refused. Pages may come
                // in any order and need not be all three.
                const int32_t index = IntegerAttribute(*page, L"DDSIndex", -1);
                EXPECT_TRUE(index >= 0 && index <= 2) << "the record has three pages";
                EXPECT_TRUE(pageIndices.insert(index).second) << "page " << index << " given twice";
                // Filled in the order the elements appear, not by their letter. The comparison
                // below pairs the first with K0 and the second with K1, so the elements are
                // expected as A, B, C.
                std::vector<double> coefficients;
                std::wstring units;
                for (const auto& field : page->GetChildren()) {
                    const std::wstring& name = field->GetName();
                    if (name == L"Units") {
                        units = field->GetText();
                        continue;
                    }
                    ASSERT_TRUE(name == L"CalibrationCoefficientA" || name == L"CalibrationCoefficientB" ||
                                name == L"CalibrationCoefficientC")
                        << "unknown element " << Narrow(name);
                    EXPECT_TRUE(IsReal(field->GetText())) << Narrow(name);
                    coefficients.push_back(XMLValueToReal(field->GetText()));
                }
                // The page keeps 7 bytes of printable ASCII units, read back up to a parenthesis.
                EXPECT_LE(units.size(), 7u) << Narrow(units);
                for (wchar_t c : units)
                    EXPECT_TRUE(c >= 32 && c <= 126 && c != L'(' && c != L')') << Narrow(units);
                // A page becomes a calibration that takes its names and ranges from the catalogue
                // calibration of that auto-ID and those units: there must be one, of the same equation.
                const GXMLElement* match = nullptr;
                // The first calibration that fits wins, as the test on match stops later ones from
                // replacing it. Units and auto-ID must both agree: for base 20, a calibration
                // without an IDValue can match the record of number 20 but not that of 21.
                for (const GXMLElement* calibration : sensor.calibrations)
                    if (!match && Attribute(*calibration, L"Units") == units &&
                        LoadedIDValue(*calibration, sensor.base) == number)
                        match = calibration;
                ASSERT_NE(match, nullptr)
                    << "page units " << Narrow(units) << " match no calibration of " << number;
                const GXMLElement* matchEquation = match->GetChildElement(L"Equation");
                ASSERT_NE(matchEquation, nullptr);
                // The record has one CalibrationEquation for all its pages, so the calibration
                // matched by each page must have that same type.
                EXPECT_EQ(XMLValueToInt(Attribute(*matchEquation, L"Type")), equation);
                for (size_t k = 0; k < coefficients.size(); ++k) {
                    const std::wstring name = L"K" + std::to_wstring(k);
                    // A zero coefficient may be left out of the catalogue: a page with 1.5, 2 and
                    // 0 agrees with K0=1.5 and K1=2 and no K2. If the attribute is there, or the
                    // coefficient is not zero, the two are compared. Exact equality works because
                    // both texts go through the same conversion.
                    if (HasAttribute(*matchEquation, name.c_str()) || coefficients[k] != 0)
                        EXPECT_EQ(XMLValueToReal(Attribute(*matchEquation, name.c_str())), coefficients[k])
                            << "factory page " << index << " differs from the catalogue's " << Narrow(name);
                }
            }
            EXPECT_FALSE(pageIndices.empty());
            // Checked after the loop, when the set of pages is complete: with pages 0 and 1
            // present, an ActiveCalPage of 2 fails.
            EXPECT_TRUE(pageIndices.count(activePage)) << "the active page is not written";
        }
        // The sensor marked unknown is exempt, as it was from having any memory defaults. For the
        // others every auto-ID needs a record, so base 20 with three auto-IDs needs 20, 21 and 22.
        if (!sensor.unknown)
            for (int32_t id = sensor.base; id < sensor.base + sensor.count; ++id)
                EXPECT_TRUE(numbers.count(id)) << "no factory memory for auto-ID " << id;
    }
    // Makes sure the checks above had something to work on; a catalogue without records would run
    // through the loop in silence.
    EXPECT_GT(records, 10);
}

// The names of the shipped catalogue: its sensors, their calibrations and their families.
struct SCatalogueNames {
    std::set<std::wstring> sensors, calibrations, families;
};

// Calibration names of all sensors go into one set, so a name counts as known whichever sensor has
// it. Sensors without a family are left out, because an empty entry would make an empty family
// name look known.
SCatalogueNames CatalogueNames(const std::vector<SSensor>& sensors) {
    SCatalogueNames names;
    for (const SSensor& sensor : sensors) {
        names.sensors.insert(sensor.idName);
        if (!sensor.family.empty())
            names.families.insert(sensor.family);
        for (const GXMLElement* calibration : sensor.calibrations)
            names.calibrations.insert(Attribute(*calibration, L"IDName"));
    }
    return names;
}

TEST_F(SensorMapFileTest, EveryNameTheCodeTestsIsInTheCatalogue) {
    const SCatalogueNames names = CatalogueNames(Sensors());
    const std::set<std::wstring>& sensorNames = names.sensors;
    const std::set<std::wstring>& calibrationNames = names.calibrations;
    const std::set<std::wstring>& families = names.families;
    // Stops early when the catalogue gave no sensors; otherwise every constant would be reported
    // as missing and hide the real cause.
    ASSERT_FALSE(sensorNames.empty());

    // The texts of the keys, as the English installation reads them.
    ClearStringTable();
    // Needed because families and some calibration names are held in the code as string keys,
    // while the catalogue holds the text itself. GetStringByKey can translate them only once these
    // files are read.
    for (const char* file : {"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"})
        ASSERT_TRUE(ReadStringsFromFile(Wide(SourceDir() + "/Source/Support/en-US/" + file)));

    // The data layer's copies of the names it tests carry its prefix: kDataSensorID... is a
    // kSensorID... name.
    std::string header = ReadWhole(SourceDir() + "/Source/collect/KDXSensorIDNames.h");
    // The two headers are joined so that one pass handles both. A name defined in each of them is
    // checked, and counted, twice.
    header += ReadWhole(SourceDir() + "/Source/data/DataSensorIDNames.h");
    // The first group leaves out the k and the optional Data, the second is the literal. From
    // kDataSensorIDAbc = L"X" it takes SensorIDAbc and X, and the loop puts the k back to get
    // kSensorIDAbc, so both layers' names meet the same prefix tests.
    const std::regex constant("\\bk(?:Data)?([A-Za-z0-9]+)\\s*=\\s*L\"([^\"]*)\"");
    std::map<std::string, int> checked;
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it) {
        const std::string name = "k" + (*it)[1].str();
        const std::wstring value = UTF8ToWideString((*it)[2].str());
        SCOPED_TRACE(name + " = " + (*it)[2].str());
        auto startsWith = [&](const char* prefix) { return name.compare(0, strlen(prefix), prefix) == 0; };
        // The order of these branches matters where one prefix begins another: kCalibrationIDKey
        // must be tested before kCalibrationID, or the keys would be looked up as if they were
        // names. Constants with other prefixes are passed over.
        if (startsWith("kSensorFamilyKey")) {
            const std::wstring family = GetStringByKey(value);
            EXPECT_TRUE(families.count(family)) << "no sensor of the family \"" << Narrow(family) << "\"";
            ++checked["families"];
        } else if (startsWith("kCalibrationIDKey")) {
            const std::wstring idName = GetStringByKey(value);
            EXPECT_TRUE(calibrationNames.count(idName)) << "no calibration \"" << Narrow(idName) << "\"";
            ++checked["calibration keys"];
        } else if (startsWith("kCalibrationID")) {
            EXPECT_TRUE(calibrationNames.count(value)) << "no calibration of that name";
            ++checked["calibrations"];
        } else if (startsWith("kSensorID")) {
            EXPECT_TRUE(sensorNames.count(value)) << "no sensor of that name";
            ++checked["sensors"];
        }
    }
    // The string table is not part of the fixture, so it is emptied again rather than left filled
    // for whichever test comes next.
    ClearStringTable();
    // If the headers changed their style and the expression stopped matching, the loop would find
    // nothing to complain about; these minimums turn that into a failure. A count never touched
    // reads as 0.
    EXPECT_GE(checked["sensors"], 40);
    EXPECT_GE(checked["calibrations"], 10);
    EXPECT_GE(checked["calibration keys"], 3);
    EXPECT_GE(checked["families"], 4);
}

// Code that compares a sensor's or a calibration's ID name with a literal instead of a constant, or
// names a sensor family by a literal key: each such name must be in the catalogue all the same.
TEST_F(SensorMapFileTest, NamesTheCodeComparesAsLiteralsAreInTheCatalogue) {
    const SCatalogueNames names = CatalogueNames(Sensors());
    ASSERT_FALSE(names.sensors.empty());
    ClearStringTable();
    for (const char* file : {"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"})
        ASSERT_TRUE(ReadStringsFromFile(Wide(SourceDir() + "/Source/Support/en-US/" + file)));

    // Decides where a found name is looked up: among sensors, among sensors and calibrations
    // together, or, after translation by the string table, among families.
    enum EKind { kSensor, kSensorOrCalibration, kFamilyKey };
    struct SForm {
        const char* pattern; // its first group is the name
        EKind kind;
        const char* sample; // a line the form finds
    };
    // Variables such as idName are used for sensors and calibrations alike, so that form accepts a
    // name from either set. A new form needs a pattern whose first group is the name, a sample it
    // finds, and a word that the line filter below lets through.
    const SForm kForms[] = {
        {"GetSensorIDName\\(\\)\\s*[!=]=\\s*L\"([^\"]*)\"", kSensor, "if (s->GetSensorIDName() == L\"HP\")"},
        {"L\"([^\"]*)\"\\s*[!=]=\\s*[A-Za-z_.>-]*GetSensorIDName\\(\\)", kSensor,
         "return L\"MD\" != sensor.GetSensorIDName();"},
        {"GetSensorPtrVector\\(\\s*(?:std::wstring\\()?L\"([^\"]*)\"", kSensor,
         "brain->GetSensorPtrVector(std::wstring(L\"KDC\")).empty()"},
        {"FindRecord\\(\\s*L\"([^\"]*)\"", kSensor, "FindRecord(L\"UNKNOWN_ANALOG\")"},
        {"\\b(?:m_IDName|idName|IDName|sensorIDName)\\s*[!=]=\\s*L\"([^\"]*)\"", kSensorOrCalibration,
         "fInFeet(record.m_IDName == L\"MDFT\")"},
        {"L\"(IDSX_SENSORMAP_FAMILY_[A-Z0-9_]*)\"", kFamilyKey, "{L\"IDSX_SENSORMAP_FAMILY_CO2\", L\"x\"}"},
    };
    // Kept in step with kForms: pattern i belongs to form i, which is how the search below gets
    // from a match to its kind.
    std::vector<std::regex> patterns;
    for (const SForm& form : kForms) {
        patterns.emplace_back(form.pattern);
        // Each pattern is tried on its own sample first. A mistyped expression would otherwise
        // match nothing in the sources and look like success.
        EXPECT_TRUE(std::regex_search(form.sample, patterns.back())) << form.sample;
    }
    // Line by line: a comparison is written on one line.
    for (const std::filesystem::path& path : SourceFiles()) {
        std::istringstream text(ReadWhole(path));
        std::string line;
        // The counter advances in the loop header, so lines skipped by continue are still counted
        // and the number in a message is the real line, counted from 1.
        for (size_t number = 1; std::getline(text, line); ++number) {
            // Plain searches discard most lines before the slower expressions run. What a form can
            // match always contains L" and one of these four words; "Name" covers GetSensorIDName
            // as well as m_IDName and its relatives. A form without any of them would never be
            // tried.
            if (line.find("L\"") == std::string::npos ||
                (line.find("Name") == std::string::npos && line.find("FindRecord") == std::string::npos &&
                 line.find("GetSensorPtrVector") == std::string::npos &&
                 line.find("IDSX_SENSORMAP_FAMILY_") == std::string::npos))
                continue;
            for (size_t i = 0; i < patterns.size(); ++i) {
                std::smatch match;
                // Goes on after the end of each match, so a line that compares with two literals,
                // such as idName == L"A" || idName == L"B", has both checked. The same text may be
                // found by more than one form and is then checked by each.
                for (auto from = line.cbegin(); std::regex_search(from, line.cend(), match, patterns[i]);
                     from = match.suffix().first) {
                    const std::wstring name = UTF8ToWideString(match[1].str());
                    bool known = false;
                    switch (kForms[i].kind) {
                    case kSensor:
                        known = names.sensors.count(name) > 0;
                        break;
                    case kSensorOrCalibration:
                        known = names.sensors.count(name) > 0 || names.calibrations.count(name) > 0;
                        break;
                    case kFamilyKey:
                        // Families are stored by their text, so the key is translated first;
                        // looking up the key itself would not find it.
                        known = names.families.count(GetStringByKey(name)) > 0;
                        break;
                    }
                    EXPECT_TRUE(known) << path.string() << ":" << number << ": \"" << Narrow(name)
                                       << "\" names nothing of the catalogue";
                }
            }
        }
    }
    ClearStringTable();
}

} // namespace
