// The unit-conversion table: the shipped file against exact unit definitions, the reading rules and
// their failures, the locale equations are read in, and the name lookups.
#include "collect/calibration/GUnitConversions.h"

#include "TestSupport.h"
#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"
#include "data/GTreeNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each unit's size in its family's base unit; a value v in the unit is (v + offset) * size base
// units. The definitions are the exact ones (1 ft = 0.3048 m, 1 atm = 101.325 kPa, 760 mm Hg = 1 atm,
// 1 lbf = 4.4482216152605 N, 1 lb = 453.59237 g, ...).
struct SUnitDefinition {
    const wchar_t* family;
    const wchar_t* unit;
    long double size;
    // Added before scaling on the way to the base unit and taken off after scaling on the way out.
    // For 212 °F this gives (212 + 459.67) * 5/9 = 373.15 K.
    long double offset;
};

constexpr long double kPi = 3.141592653589793238462643383279502884L;
// One pound-force spread over a square inch, 0.0254 * 0.0254 = 0.00064516 square metres, then
// pascals to kilopascals: about 6.894757 kPa.
constexpr long double kPsiInKPa = 4.4482216152605L / 0.00064516L / 1000.0L;

// A unit's text is unique only within its family: "lb" stands under Force and Mass, "g" under
// Acceleration and Mass. A row added here makes the shipped-file test demand conversions to and
// from each other unit of that family.
const SUnitDefinition kDefinitions[] = {
    {L"Temperature", L"K", 1.0L, 0.0L},
    {L"Temperature", L"°C", 1.0L, 273.15L},
    {L"Temperature", L"°F", 5.0L / 9.0L, 459.67L},
    {L"Distance", L"m", 1.0L, 0},
    {L"Distance", L"cm", 0.01L, 0},
    {L"Distance", L"mm", 0.001L, 0},
    {L"Distance", L"km", 1000.0L, 0},
    {L"Distance", L"ft", 0.3048L, 0},
    {L"Distance", L"in", 0.0254L, 0},
    {L"Velocity", L"m/s", 1.0L, 0},
    {L"Velocity", L"cm/s", 0.01L, 0},
    {L"Velocity", L"km/h", 1000.0L / 3600.0L, 0},
    {L"Velocity", L"ft/s", 0.3048L, 0},
    {L"Velocity", L"mph", 1609.344L / 3600.0L, 0},
    {L"Acceleration", L"m/s²", 1.0L, 0},
    {L"Acceleration", L"cm/s²", 0.01L, 0},
    {L"Acceleration", L"ft/s²", 0.3048L, 0},
    {L"Acceleration", L"g", 9.80665L, 0},
    {L"Pressure", L"kPa", 1.0L, 0},
    {L"Pressure", L"atm", 101.325L, 0},
    {L"Pressure", L"mm Hg", 101.325L / 760.0L, 0},
    {L"Pressure", L"in Hg", 3.386389L, 0},
    {L"Pressure", L"psi", kPsiInKPa, 0},
    {L"Pressure", L"bar", 100.0L, 0},
    {L"Pressure", L"mbar", 0.1L, 0},
    {L"Force", L"N", 1.0L, 0},
    {L"Force", L"lb", 4.4482216152605L, 0},
    {L"Mass", L"g", 1.0L, 0},
    {L"Mass", L"kg", 1000.0L, 0},
    {L"Mass", L"lb", 453.59237L, 0},
    {L"Mass", L"oz", 453.59237L / 16.0L, 0},
    {L"Angle", L"°", 1.0L, 0},
    {L"Angle", L"rad", 180.0L / kPi, 0},
    {L"Angle", L"rev", 360.0L, 0},
    {L"AngularVelocity", L"°/s", 1.0L, 0},
    {L"AngularVelocity", L"rad/s", 180.0L / kPi, 0},
    {L"AngularVelocity", L"rpm", 6.0L, 0},
    {L"MagneticField", L"mT", 1.0L, 0},
    {L"MagneticField", L"G", 0.1L, 0},
    {L"Light", L"lx", 1.0L, 0},
    {L"Light", L"fc", 1.0L / 0.09290304L, 0},
    {L"CO2", L"ppm", 1.0L, 0},
    {L"CO2", L"%", 10000.0L, 0},
};

// Both texts must match exactly, since a unit alone can be ambiguous. The pointer leads into the
// constant table, so it stays valid; null means that the table has no such unit.
const SUnitDefinition* FindDefinition(const std::wstring& family, const std::wstring& unit) {
    for (const SUnitDefinition& definition : kDefinitions)
        if (family == definition.family && unit == definition.unit)
            return &definition;
    return nullptr;
}

double Evaluate(const SUnitConversion& conversion, double x) {
    // The NaN stands until the evaluation stores a value. It compares false in WithinRelative, so
    // a conversion that yields nothing fails its check instead of passing with a leftover number.
    double result = std::numeric_limits<double>::quiet_NaN();
    EvaluateTreeAtX(conversion.m_tree.get(), x, conversion.m_coefficients, &result);
    return result;
}

// The tolerance scales with the reference: for 1234.5 it is about 1.2e-9. A reference of zero
// leaves no tolerance at all, and a NaN in either argument gives false.
bool WithinRelative(double got, long double reference) {
    return std::fabs(static_cast<long double>(got) - reference) <= 1e-12L * std::fabs(reference);
}

// Returns the first conversion with exactly these two units, or null. The pointer leads into the
// family's own vector, so it must not be kept across a new Initialize.
const SUnitConversion* FindConversion(const SUnitConversionFamily& family, const std::wstring& from,
                                      const std::wstring& to) {
    for (const SUnitConversion& conversion : family.m_Conversions)
        if (conversion.m_fromUnits == from && conversion.m_toUnits == to)
            return &conversion;
    return nullptr;
}

// The folder and the file name are joined without a separator, so the folder's text has to end in
// one.
std::string ShippedFilePath() {
    return WideToUTF8String(GetRuntimeSupportFolder()) + "UnitConversions.xml";
}

// The support folder's "UnitConversions.xml" holds the given text (none: no file) until the object
// goes; then the shipped file is back.
class StUnitConversionsFile {
public:
    // The shipped text is read in the initializer list, before the body overwrites or removes the
    // file. With the order reversed, the destructor would put back the test's text.
    explicit StUnitConversionsFile(const std::optional<std::string>& text)
        : fShipped(ReadTestFile(ShippedFilePath())) {
        // An empty string is still a text and writes a file of no bytes; only an absent optional
        // removes the file. The reading cases use both.
        if (text)
            WriteTestFile(ShippedFilePath(), *text);
        else
            std::remove(ShippedFilePath().c_str());
    }
    // Runs also when an ASSERT leaves the test body early, so the fixture's TearDown, which comes
    // later, finds the shipped file again.
    ~StUnitConversionsFile() { WriteTestFile(ShippedFilePath(), fShipped); }
    // A copy would write the file back at its own end, possibly while the first object's text is
    // still needed.
    StUnitConversionsFile(const StUnitConversionsFile&) = delete;
    StUnitConversionsFile& operator=(const StUnitConversionsFile&) = delete;

private:
    std::string fShipped;
};

// Gives a document with two top-level items, the declaration and the root. Text appended to the
// result lands outside the root, which is how the case with a third item is built.
std::string Document(const std::string& families) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UnitConversions>\n" + families +
           "</UnitConversions>\n";
}

// Keeps the table's order and any repeated names, so a comparison with an expected list checks
// order and count as well.
std::vector<std::wstring> FamilyNames() {
    std::vector<std::wstring> names;
    for (const SUnitConversionFamily& family : GetUnitConversionFamilies())
        names.push_back(family.m_Name);
    return names;
}

class UnitConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The equations' variable and function names come from the string table.
        std::wstring text;
        // The strings are loaded only when the key is not found, so the tests after the first can
        // skip the work.
        if (!FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
            OSInitResourceStrings();
    }
    // The body's locals are gone by now, so a replaced file and a comma locale have already been
    // undone. This load leaves the shipped table for whatever test runs next, and fWorld still
    // exists while it reads.
    void TearDown() override { GUnitConversions::Initialize(); }

    // Equations are read as the application reads them, with its data world present.
    GDataWorld fWorld{nullptr};
};

TEST_F(UnitConversionTest, EveryShippedConversionMatchesTheUnitDefinitionsAndReverses) {
    // Created before the load so that it catches whatever the load reports; a good file must
    // report nothing.
    TraceCapture trace;
    ASSERT_TRUE(GUnitConversions::Initialize());
    EXPECT_EQ(trace.Text(), L"");
    // This is a reference to the live table, not a copy, so Initialize must not run again while
    // the loops below use it.
    const std::vector<SUnitConversionFamily>& families = GetUnitConversionFamilies();
    ASSERT_FALSE(families.empty());

    // A negative, a small and a large start: an offset that is wrong or missing shows most at
    // small values, a wrong factor at each of them.
    const double starts[] = {-12.5, 3.75, 1234.5};
    size_t checked = 0;
    for (const SUnitConversionFamily& family : families) {
        for (const SUnitConversion& conversion : family.m_Conversions) {
            const std::string name = WideToUTF8String(family.m_Name + L": " + conversion.m_fromUnits +
                                                      L" to " + conversion.m_toUnits);
            const SUnitDefinition* from = FindDefinition(family.m_Name, conversion.m_fromUnits);
            const SUnitDefinition* to = FindDefinition(family.m_Name, conversion.m_toUnits);
            // A unit missing from the reference table stops the test here, because both pointers
            // are dereferenced below.
            ASSERT_TRUE(from != nullptr && to != nullptr) << name << " has no reference";
            ASSERT_NE(conversion.m_tree, nullptr) << name;
            // The reverse is looked up in the same family object, so a reverse that stands only in
            // another family of the same name does not count.
            const SUnitConversion* back =
                FindConversion(family, conversion.m_toUnits, conversion.m_fromUnits);
            ASSERT_NE(back, nullptr) << name << " has no reverse";
            for (double start : starts) {
                // Goes through the base unit. For -12.5 °C to °F: (-12.5 + 273.15) * 1 / (5/9) -
                // 459.67 = 469.17 - 459.67 = 9.5.
                const long double reference =
                    (static_cast<long double>(start) + from->offset) * from->size / to->size - to->offset;
                const double converted = Evaluate(conversion, start);
                EXPECT_TRUE(WithinRelative(converted, reference))
                    << name << " at " << start << ": " << converted << " for "
                    << static_cast<double>(reference);
                // The way back starts from the converted value, not from the reference, so the
                // rounding of both equations together has to stay within the tolerance.
                EXPECT_TRUE(WithinRelative(Evaluate(*back, converted), start))
                    << name << " back from " << converted;
            }
            ++checked;
        }
    }
    // Every pair of units of a defined family converts both ways.
    size_t pairs = 0;
    // The pairs are ordered, so a family of n units gives n * (n - 1) of them: Temperature has 3
    // units and 6 pairs, Pressure 7 units and 42. The addresses are compared to leave out a unit
    // paired with itself.
    for (const SUnitDefinition& a : kDefinitions)
        for (const SUnitDefinition& b : kDefinitions)
            if (&a != &b && std::wstring(a.family) == b.family) {
                ++pairs;
                const std::vector<SUnitConversion> conversions = GetUnitConversionsOfFamily(a.family);
                bool found = false;
                for (const SUnitConversion& conversion : conversions)
                    found = found || (conversion.m_fromUnits == a.unit && conversion.m_toUnits == b.unit);
                EXPECT_TRUE(found) << WideToUTF8String(std::wstring(a.unit) + L" to " + b.unit);
            }
    // Each pair was found at least once above, so equal counts also rule out extras: a conversion
    // listed twice or one from a unit to itself would make checked the larger number.
    EXPECT_EQ(checked, pairs);
    // Each family names each of its units.
    for (const SUnitConversionFamily& family : families) {
        // The two lists belong together by index, so their lengths must agree. The loop then goes
        // from each internal name to the reference table and fails on a name without a definition.
        ASSERT_EQ(family.m_InternalNames.size(), family.m_DisplayedNames.size());
        for (const std::wstring& name : family.m_InternalNames)
            EXPECT_NE(FindDefinition(family.m_Name, name), nullptr) << WideToUTF8String(name);
    }
}

// "Earlier" means earlier in the same file. Each load starts from an empty table: the case without
// From follows one that left Distance behind, yet expects no families. The family that fails is
// dropped whole, even where its first conversion was good.
TEST_F(UnitConversionTest, ReadingRulesAndFailuresKeepEarlierFamilies) {
    const std::string distance = "<Distance><UnitConversion From=\"m\" To=\"cm\" Equation=\"x*100\"/>"
                                 "<UnitName RealName=\"m\" DisplayedName=\"m\"/></Distance>\n";
    const std::string speed =
        "<Speed><UnitConversion From=\"m/s\" To=\"km/h\" Equation=\"x*3.6\"/></Speed>\n";
    // One file text and what the load must make of it.
    struct Case {
        const char* name;
        std::optional<std::string> file;
        bool result;
        // The table after the call in file order, checked for failed loads too.
        std::vector<std::wstring> families;
        const wchar_t* trace; // a part of the trace; null: no trace
    };
    // The failures differ in what they report: a missing or empty file returns false without a
    // trace, while a bad tag or equation leaves a message. A document whose top level is not
    // exactly declaration and root loads nothing and still returns true. In the bad-tag case a
    // good Distance follows the bad Mass and must not appear, as reading stops at the first
    // failure.
    const Case cases[] = {
        {"missing file", std::nullopt, false, {}, nullptr},
        {"empty file", "", false, {}, nullptr},
        {"declaration alone", "<?xml version=\"1.0\"?>\n", true, {}, nullptr},
        {"root without families", Document(""), true, {}, nullptr},
        {"a third top-level item", Document(distance) + "<More><Speed/></More>\n", true, {}, nullptr},
        {"two good families", Document(distance + speed), true, {L"Distance", L"Speed"}, nullptr},
        {"bad tag in the third family",
         Document(distance + speed + "<Mass><Conversion From=\"g\" To=\"kg\" Equation=\"x/1000\"/></Mass>" +
                  distance),
         false,
         {L"Distance", L"Speed"},
         L"Bad Tag in Unit Conversion"},
        {"unit name without its displayed name",
         Document(distance + "<Mass><UnitConversion From=\"g\" To=\"kg\" Equation=\"x/1000\"/>"
                             "<UnitName RealName=\"g\"/></Mass>"),
         false,
         {L"Distance"},
         L"Bad Unit Name Tag in Unit Conversion"},
        {"conversion without its equation",
         Document(distance + "<Mass><UnitConversion From=\"g\" To=\"kg\"/></Mass>"),
         false,
         {L"Distance"},
         L"Problem with Unit Conversion"},
        {"conversion without From",
         Document("<Mass><UnitConversion To=\"kg\" Equation=\"x\"/></Mass>"),
         false,
         {},
         L"Problem with Unit Conversion"},
        {"equation that does not parse",
         Document(distance + "<Mass><UnitConversion From=\"g\" To=\"kg\" Equation=\"x*(\"/></Mass>"),
         false,
         {L"Distance"},
         L"Problem with parsing Unit Conversion g to kg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The load runs under a comma locale in each case, so the last check of the loop also
        // covers the paths that return early on a failure.
        StCommaDecimalPoint comma;
        StUnitConversionsFile file(c.file);
        // A fresh capture for each case, so that a message from an earlier one cannot satisfy or
        // spoil the check.
        TraceCapture trace;
        EXPECT_EQ(GUnitConversions::Initialize(), c.result);
        EXPECT_EQ(FamilyNames(), c.families);
        if (c.trace)
            EXPECT_NE(trace.Text().find(c.trace), std::wstring::npos) << WideToUTF8String(trace.Text());
        else
            EXPECT_EQ(trace.Text(), L"");
        EXPECT_EQ(GetAppDecimalPoint(), ',') << "the preferences' locale is put back";
    }
}

TEST_F(UnitConversionTest, AxisFlagFromTheFamilyReachesItsConversions) {
    struct Case {
        // Pasted directly after the tag name, which is why each text that is not empty begins with
        // a blank.
        const char* attribute;
        bool expected;
    };
    // Leaving the attribute out means true, while an empty value means false. "0x10" shows that
    // the hexadecimal prefix is understood: a plain decimal reading would stop at the x with 0 and
    // give false. "2" shows that the value need not be 1.
    const Case cases[] = {{"", true},
                          {" UseForAxisConversion=\"0\"", false},
                          {" UseForAxisConversion=\"\"", false},
                          {" UseForAxisConversion=\"0x10\"", true},
                          {" UseForAxisConversion=\"2\"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        StUnitConversionsFile file(
            Document(std::string("<Distance") + c.attribute +
                     "><UnitConversion From=\"m\" To=\"cm\" Equation=\"x*100\"/></Distance>"));
        ASSERT_TRUE(GUnitConversions::Initialize());
        // The size is asserted because the lines below index the first element; the same holds for
        // the conversions.
        ASSERT_EQ(GetUnitConversionFamilies().size(), 1u);
        EXPECT_EQ(GetUnitConversionFamilies()[0].m_UseForAxisConversion, c.expected);
        ASSERT_EQ(GetUnitConversionFamilies()[0].m_Conversions.size(), 1u);
        // The attribute stands on the family only, so this value has to be handed down while
        // reading.
        EXPECT_EQ(GetUnitConversionFamilies()[0].m_Conversions[0].m_useForAxisConversion, c.expected);
    }
}

TEST_F(UnitConversionTest, EquationsAreReadWithAPointUnderACommaLocale) {
    ASSERT_TRUE(GUnitConversions::Initialize());
    // A copy by value, because the next Initialize replaces the table. It holds the trees built
    // before the comma locale is set.
    const std::vector<SUnitConversionFamily> classic = GetUnitConversionFamilies();

    StCommaDecimalPoint comma;
    ASSERT_TRUE(GUnitConversions::Initialize());
    const std::vector<SUnitConversionFamily>& families = GetUnitConversionFamilies();
    ASSERT_EQ(families.size(), classic.size());
    for (size_t f = 0; f < families.size(); ++f) {
        ASSERT_EQ(families[f].m_Conversions.size(), classic[f].m_Conversions.size());
        for (size_t i = 0; i < families[f].m_Conversions.size(); ++i) {
            const SUnitConversion& conversion = families[f].m_Conversions[i];
            // Exact equality, without a tolerance: the same text read under either locale must
            // give the same numbers and so the same result. A factor cut off at its decimal point
            // would show here.
            EXPECT_EQ(Evaluate(conversion, 3.75), Evaluate(classic[f].m_Conversions[i], 3.75))
                << WideToUTF8String(conversion.m_equation);
        }
    }
    EXPECT_EQ(GetAppDecimalPoint(), ',');

    // A comma in the file separates a function's arguments, whatever the user's decimal point.
    StUnitConversionsFile file(
        Document("<Speed><UnitConversion From=\"m/s\" To=\"km/h\" Equation=\"max2(x*3.6,0.5)\"/></Speed>"));
    // The equation holds both signs, points in 3.6 and 0.5 and a comma between the two arguments.
    // An equation that does not parse makes the load return false, so success shows that the comma
    // separated them.
    ASSERT_TRUE(GUnitConversions::Initialize());
    ASSERT_EQ(GetUnitConversionsOfFamily(L"Speed").size(), 1u);
    // The stored equation is the file's text unchanged, not rewritten with the user's decimal
    // point.
    EXPECT_EQ(GetUnitConversionsOfFamily(L"Speed")[0].m_equation, L"max2(x*3.6,0.5)");
}

TEST_F(UnitConversionTest, NameLookups) {
    StUnitConversionsFile file(
        Document("<Temperature><UnitConversion From=\"degC\" To=\"degF\" Equation=\"x*1.8+32\"/>"
                 "<UnitName RealName=\"degC\" DisplayedName=\"°C\"/>"
                 "<UnitName RealName=\"degF\" DisplayedName=\"°F\"/>"
                 "<UnitName RealName=\"degC\" DisplayedName=\"Celsius\"/></Temperature>"
                 "<Temperature><UnitConversion From=\"K\" To=\"degC\" Equation=\"x-273.15\"/>"
                 "<UnitName RealName=\"K\" DisplayedName=\"kelvin\"/>"
                 "<UnitName RealName=\"degF\" DisplayedName=\"Fahrenheit\"/></Temperature>"));
    // The file has two families named Temperature. Name lookups go on to the second when the first
    // lacks the unit, while the lookup of conversions stops at the first.
    ASSERT_TRUE(GUnitConversions::Initialize());

    struct Case {
        bool toDisplayed; // else from displayed to real
        const wchar_t* family;
        const wchar_t* name;
        const wchar_t* expected;
    };
    // A name that is not found comes back as the answer. On the way from displayed to real its
    // leading spaces are already gone by then, so "  °C" under Pressure returns "°C".
    const Case cases[] = {
        {true, L"Temperature", L"degC", L"°C"},         // the first of two pairs
        {true, L"Temperature", L"K", L"kelvin"},        // in the second family of the name
        {true, L"Temperature", L"degF", L"°F"},         // the first family that holds it
        {true, L"Temperature", L"Rankine", L"Rankine"}, // no such unit
        {true, L"Pressure", L"degC", L"degC"},          // no such family
        {true, L"Temperature", L"degc", L"degc"},       // exact comparison
        {false, L"Temperature", L"°F", L"degF"},        //
        {false, L"Temperature", L"  °C", L"degC"},      // leading blanks dropped
        {false, L"Temperature", L"°C ", L"°C "},        // trailing blanks kept
        {false, L"Temperature", L"  kelvin", L"K"},     // second family
        {false, L"Pressure", L"  °C", L"°C"},           // no such family: the stripped text
        {false, L"Temperature", L"   ", L""},           // blanks alone
        {false, L"Temperature", L"", L""},              //
        {false, L"Temperature", L"\t°C", L"\t°C"},      // only spaces are blanks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.name));
        EXPECT_EQ(c.toDisplayed ? GetDisplayedNameFromRealName(c.family, c.name)
                                : GetRealNameFromDisplayedName(c.family, c.name),
                  c.expected);
    }

    // The conversions of the first family of the name; none for an unknown family.
    const std::vector<SUnitConversion> first = GetUnitConversionsOfFamily(L"Temperature");
    // The K to degC conversion belongs to the second family and must not be counted here.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].m_fromUnits, L"degC");
    EXPECT_EQ(first[0].m_toUnits, L"degF");
    // Family names are compared with their case, so the lower-case name finds nothing.
    EXPECT_TRUE(GetUnitConversionsOfFamily(L"temperature").empty());
}

TEST_F(UnitConversionTest, FreeingTheTreesLeavesCopiesWorking) {
    ASSERT_TRUE(GUnitConversions::Initialize());
    // Taken by value before the trees are freed; a reference into the table would see its trees
    // go.
    const std::vector<SUnitConversion> held = GetUnitConversionsOfFamily(L"Distance");
    ASSERT_FALSE(held.empty());
    const size_t familyCount = GetUnitConversionFamilies().size();
    // Drops the trees only. The families and their conversions stay listed, with null trees, until
    // TearDown loads the table again.
    FreeUnitConversionTrees();
    EXPECT_EQ(GetUnitConversionFamilies().size(), familyCount);
    for (const SUnitConversionFamily& family : GetUnitConversionFamilies())
        for (const SUnitConversion& conversion : family.m_Conversions)
            EXPECT_EQ(conversion.m_tree, nullptr);
    const SUnitConversion& feet = held[0];
    ASSERT_NE(feet.m_tree, nullptr);
    // Evaluate gives NaN if nothing is stored, so this shows that the held tree still computes and
    // is not merely a pointer that is not null.
    EXPECT_FALSE(std::isnan(Evaluate(feet, 2.0)));
}

} // namespace
