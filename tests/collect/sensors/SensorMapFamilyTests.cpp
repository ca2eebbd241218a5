// Sensor families: members, substitutes, support through the family, and the choose-sensor menu's
// groups and order.
#include "SensorMapTestSupport.h"

#include "collect/sensors/GKDXSensorMap.h"

#include <gtest/gtest.h>

namespace {

// The arguments go into the markup unescaped, so they must not contain quotes or angle brackets.
// An empty family still writes its element, and such a sensor counts as having no family. The
// extra elements follow inside the sensor.
std::string Sensor(const char* idName, const char* family, const char* extra = "",
                   const char* channel = "analog-in") {
    return std::string("<Sensor ID_Name=\"") + idName + "\" Type=\"Analog5V\" CHType=\"" + channel +
           "\"><SensorFamily>" + family + "</SensorFamily>" + extra + "</Sensor>";
}

// Both sources must be switched off to keep a sensor out of its family's members: "ZAN", with just
// the first one off, stays in.
const char* const kNotOnSingleSensorInterfaces =
    "<TessaroSourceSupported>0</TessaroSourceSupported><ZandleSourceSupported>0</ZandleSourceSupported>";

} // namespace

TEST(SensorMapFamilies, MembersAndSubstitutes) {
    StSensorMapFiles files(
        SensorMapText(
            Sensor("OFF", "Force", kNotOnSingleSensorInterfaces) + Sensor("DIGF", "Force", "", "digital-in") +
            Sensor("F1", "Force") + Sensor("HID", "Force", "<ShowInCatalog>0</ShowInCatalog>") +
            Sensor("OUTF", "Force", "", "digital-out") +
            Sensor("F2", "Force", "<DefaultSubstitutionIDName>F1</DefaultSubstitutionIDName>") +
            Sensor("F3", "Force", "<DefaultSubstitutionIDName>HID</DefaultSubstitutionIDName>") +
            Sensor("ZAN", "Force", "<TessaroSourceSupported>0</TessaroSourceSupported>") +
            Sensor("f4", "force") + Sensor("SOLO", "", kNotOnSingleSensorInterfaces) + Sensor("ALONE", "") +
            Sensor("TERV", "",
                   "<TessaroSourceSupported>0</TessaroSourceSupported>"
                   "<ZandleSourceSupported>0</ZandleSourceSupported>"
                   "<TervolaSourceSupported>1</TervolaSourceSupported>")),
        std::nullopt);
    files.Load();
    // Members keep catalogue order within their channel kind, but digital inputs come after the
    // analog ones: "DIGF" is second in the file and last here. "OFF", "HID" and "OUTF" drop out
    // for their sources, their catalogue flag and their output channel. "f4" is missing because
    // family names compare with case.
    const std::vector<std::wstring> force{L"F1", L"F2", L"F3", L"ZAN", L"DIGF"};
    // A sensor without a family is its own sole member if it qualifies, as "ALONE" does and "SOLO"
    // does not. With no member to offer, the substitute is the name passed in, even for the
    // unknown "NONE".
    struct SCase {
        const wchar_t* idName;
        std::vector<std::wstring> members;
        const wchar_t* substitute;
    } const cases[] = {
        {L"F1", force, L"F1"},
        {L"F2", force, L"F1"}, // its default substitution, a member
        {L"F3", force, L"F3"}, // its default substitution is no member
        {L"DIGF", force, L"DIGF"},
        {L"OFF", force, L"F1"}, // no member itself: the first member in catalogue order
        {L"HID", force, L"F1"},
        {L"OUTF", force, L"F1"},
        {L"f4", {L"f4"}, L"f4"},
        {L"SOLO", {}, L"SOLO"},
        {L"ALONE", {L"ALONE"}, L"ALONE"},
        {L"NONE", {}, L"NONE"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(GetSensorFamilyMembers(c.idName, false), c.members) << c.idName;
        std::vector<std::wstring> withEmpty = c.members;
        // The flag adds one empty name at the end, even to the empty list of "SOLO". An unknown
        // sensor gets nothing at all.
        if (std::wstring(c.idName) != L"NONE")
            withEmpty.emplace_back();
        EXPECT_EQ(GetSensorFamilyMembers(c.idName, true), withEmpty) << c.idName;
        EXPECT_EQ(GetSubstituteSensorIDName(c.idName), c.substitute) << c.idName;
    }

    // Source type 0 places no restriction, which is why "SOLO" passes although both single-sensor
    // sources are off. For other types the sensor's own flag is enough, or else that of a family
    // member.
    struct SSupport {
        const wchar_t* idName;
        int32_t sourceType;
        bool supported;
    } const support[] = {
        {L"OFF", 32, true},   // through F1
        {L"OFF", 35, false},  // no member on the Tervola source
        {L"TERV", 35, true},  // itself
        {L"TERV", 32, false}, // no family
        {L"SOLO", 0, true},
    };
    for (const SSupport& c : support) {
        SSensorRecord record;
        // Stops the test here, because a record that was not found would be checked with its
        // default flags.
        ASSERT_TRUE(FindSensorRecordByIDName(c.idName, &record));
        EXPECT_EQ(IsSensorOrFamilySupportedBySource(record, c.sourceType), c.supported)
            << c.idName << " " << c.sourceType;
    }
}

TEST(SensorMapFamilies, ChooseSensorMenuSortsFamiliesAndNamesAsOneSequence) {
    auto named = [](const char* idName, const char* family, const char* localName, const char* extra = "",
                    const char* channel = "analog-in") {
        // The joined string is a temporary, but it lives until the end of the full expression, so
        // the pointer stays valid throughout the call.
        return Sensor(idName, family,
                      (std::string("<LocalName>") + localName + "</LocalName>" + extra).c_str(), channel);
    };
    StSensorMapFiles files(
        SensorMapText(
            named("T2", "Temp", "Zeta probe") + named("B", "", "beta") + named("T1", "Temp", "Probe") +
            named("M", "Tem", "Meter") + named("X", "TempX", "A") + named("L", "temp", "Other") +
            named("TANGO", "", "Tango") + named("A", "", "Alpha") +
            named("HID", "", "Hidden", "<ShowInCatalog>0</ShowInCatalog>") + named("EMPTY", "", "") +
            named("OFF", "", "Aardvark", "<TessaroSourceSupported>0</TessaroSourceSupported>") +
            named("DI", "", "Gate", "", "digital-in") + named("DO", "", "Buzzer", "", "digital-out")),
        std::nullopt);
    files.Load();
    StAppPrefsExist prefs;
    // Sensors without a family come first, sorted by local name regardless of case, then the
    // families. A family with several sensors forms one group headed by its name; one with a
    // single sensor shows just the local name. The ID names run in the same order without
    // headings, so the first row has seven groups but eight IDs. Hidden sensors and those with an
    // empty local name are left out, and both digital directions share the second menu.
    struct SCase {
        bool analog;
        int32_t sourceType;
        std::vector<std::vector<std::wstring>> groups;
        std::vector<std::wstring> idNames;
    } const cases[] = {
        {true,
         32,
         {{L"Alpha"},
          {L"beta"},
          {L"Tango"},
          {L"Meter"},
          {L"Other"},
          {L"Temp", L"Probe", L"Zeta probe"},
          {L"A"}},
         {L"A", L"B", L"TANGO", L"M", L"L", L"T1", L"T2", L"X"}},
        {true,
         0,
         {{L"Aardvark"},
          {L"Alpha"},
          {L"beta"},
          {L"Tango"},
          {L"Meter"},
          {L"Other"},
          {L"Temp", L"Probe", L"Zeta probe"},
          {L"A"}},
         {L"OFF", L"A", L"B", L"TANGO", L"M", L"L", L"T1", L"T2", L"X"}},
        {false, 0, {{L"Buzzer"}, {L"Gate"}}, {L"DO", L"DI"}},
        {true, 40, {}, {}},
    };
    for (const SCase& c : cases) {
        // Both lists start with a stale entry to show that the call replaces their contents, even
        // when it finds nothing, as for source type 40.
        std::vector<std::vector<std::wstring>> groups{{L"old"}};
        std::vector<std::wstring> idNames{L"old"};
        GetChooseSensorPopupNames(c.analog, c.sourceType, &groups, &idNames);
        EXPECT_EQ(groups, c.groups) << c.analog << " " << c.sourceType;
        EXPECT_EQ(idNames, c.idNames) << c.analog << " " << c.sourceType;
    }
    StRecordAssertions assertions;
    std::vector<std::wstring> idNames;
    // A null output list is a caller's error that is reported by one assertion, not by a return
    // value.
    GetChooseSensorPopupNames(true, 0, nullptr, &idNames);
    EXPECT_EQ(assertions.Count(), 1u);
}
