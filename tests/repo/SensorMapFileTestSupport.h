/*
 * Reads the two sensor catalogue files into element lists and gives the checks a common way to
 * look at them. The fixture loads both files once for its suite and keeps the lists and the read
 * results in static members; Sensors() then flattens the main file into SSensor records. Those
 * records hold pointers into the loaded list, so they are valid only until the suite is torn down.
 * The attribute helpers report malformed values through non-fatal expectations and carry on, so
 * one run can show several mistakes in the catalogue.
 */
#pragma once
// What the sensor catalogue checks share: the catalogue files read, attribute readers and the fixture.

#include "SourceTree.h"
#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GXMLElement.h"
#include "core/GXMLReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sensormaptest {

inline const std::string kSupportFolder = "/Source/Support/LanguageIndependent/";

inline std::string Narrow(const std::wstring& text) {
    return WideToUTF8String(text);
}

// The file's bytes are taken as UTF-8 and widened first, because the reader is given a wide
// stream. The result is ReadDocument's own, and the fixture keeps it beside the list.
inline bool ReadCatalogue(const std::string& name, GXMLElementList& items) {
    std::wistringstream stream(UTF8ToWideString(ReadWhole(SourceDir() + kSupportFolder + name)));
    return ReadDocument(&stream, &items);
}

inline std::wstring Attribute(const GXMLElement& element, const wchar_t* name) {
    std::wstring value;
    element.GetAttributeValue(name, value);
    return value;
}

inline bool HasAttribute(const GXMLElement& element, const wchar_t* name) {
    std::wstring value;
    return element.GetAttributeValue(name, value);
}

// The catalogue's numbers are written plainly: a text that the reader would take only in part (or
// not at all) is a typing mistake.
inline bool IsInteger(const std::wstring& text) {
    static const std::wregex integer(L"-?[0-9]+");
    return std::regex_match(text, integer);
}

inline bool IsReal(const std::wstring& text) {
    static const std::wregex real(L"-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?");
    return std::regex_match(text, real);
}

// A missing attribute returns absent without any check, so a caller can pass a value that its own
// range test refuses and thereby make the attribute compulsory.
inline int32_t IntegerAttribute(const GXMLElement& element, const wchar_t* name, int32_t absent) {
    std::wstring text;
    if (!element.GetAttributeValue(name, text))
        return absent;
    EXPECT_TRUE(IsInteger(text)) << Narrow(name) << "=\"" << Narrow(text) << "\"";
    return XMLValueToInt(text);
}

inline void ExpectOnlyAttributes(const GXMLElement& element, const std::set<std::wstring>& known) {
    for (const GXMLAttribute& attribute : element.GetAttributes())
        EXPECT_TRUE(known.count(attribute.first))
            << "unknown attribute " << Narrow(attribute.first) << " of " << Narrow(element.GetName());
}

// The auto-ID a catalogue calibration belongs to once loaded: without one (or with 0) the sensor's base.
inline int32_t LoadedIDValue(const GXMLElement& calibration, int32_t base) {
    const int32_t value = XMLValueToInt(Attribute(calibration, L"IDValue"));
    return value > 0 ? value : base;
}

// One sensor element, with what the checks across sensors need.
struct SSensor {
    // Borrowed from the loaded list, like the calibrations below: copying a record copies the
    // pointers, not the elements.
    const GXMLElement* element = nullptr;
    std::wstring idName;
    int32_t base = 0;
    int32_t count = 0;
    bool digital = false;
    bool smart = false;
    bool unknown = false;
    std::wstring family;
    std::vector<const GXMLElement*> calibrations;
};

class SensorMapFileTest : public testing::Test {
protected:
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

    // The sensors of the main file, read by the rules every test relies on.
    static std::vector<SSensor> Sensors() {
        std::vector<SSensor> sensors;
        // A file that was not read, or is not exactly two items, gives an empty list. The test
        // must come first, since the loop takes the item at index 1.
        if (!sMainRead || sMain->size() != 2)
            return sensors;
        for (const auto& child : (*sMain)[1]->GetChildren()) {
            SSensor sensor;
            sensor.element = child.get();
            sensor.idName = Attribute(*child, L"ID_Name");
            sensor.base = XMLValueToInt(Attribute(*child, L"BaseID"));
            sensor.count = XMLValueToInt(Attribute(*child, L"NumAutoIDs"));
            // Whatever is not exactly analog-in counts as digital, a missing CHType included.
            sensor.digital = Attribute(*child, L"CHType") != L"analog-in";
            sensor.smart = XMLValueToBool(Attribute(*child, L"DDS"));
            sensor.unknown = XMLValueToBool(Attribute(*child, L"Unknown"));
            if (const GXMLElement* family = child->GetChildElement(L"SensorFamily"))
                sensor.family = family->GetText();
            if (const GXMLElement* list = child->GetChildElement(L"CalibrationList"))
                for (const auto& calibration : list->GetChildren())
                    sensor.calibrations.push_back(calibration.get());
            sensors.push_back(sensor);
        }
        return sensors;
    }

    // Being inline, these members are defined by the header itself, so several sources can include
    // it without clashing definitions.
    inline static GXMLElementList* sMain = nullptr;
    inline static GXMLElementList* sExtensions = nullptr;
    inline static bool sMainRead = false;
    inline static bool sExtensionsRead = false;
};

} // namespace sensormaptest
