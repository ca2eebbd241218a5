// Checks that every sensor, calibration and family name the code tests is in the sensor catalogue.
#include "SensorMapFileTestSupport.h"
#include "SourceTree.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXMLElement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace sensormaptest;

namespace {

// The names of the shipped catalogue: its sensors, their calibrations and their families.
struct SCatalogueNames {
    std::set<std::wstring> sensors, calibrations, families;
};

// Flattens the sensors into three sets, so that both tests can ask for a name with a plain
// count(). A name that several sensors share, as a family is, is held once.
SCatalogueNames CatalogueNames(const std::vector<SSensor>& sensors) {
    SCatalogueNames names;
    for (const SSensor& sensor : sensors) {
        names.sensors.insert(sensor.idName);
        // A sensor may have no family. Were its empty text let in, an empty family name would
        // count as known.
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
    // With no sensors every lookup below would fail, so the test stops here with one message.
    ASSERT_FALSE(sensorNames.empty());

    // The texts of the keys, as the English installation reads them.
    ClearStringTable();
    // The family and calibration keys below are turned into text by GetStringByKey, so these files
    // have to be read before the headers are gone through.
    for (const char* file : {"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"})
        ASSERT_TRUE(ReadStringsFromFile(Wide(SourceDir() + "/Source/Support/en-US/" + file)));

    // The data layer's copies of the names it tests carry its prefix: kDataSensorID... is a
    // kSensorID... name.
    std::string header = ReadWhole(SourceDir() + "/Source/collect/sensors/KDXSensorIDNames.h");
    header += ReadWhole(SourceDir() + "/Source/data/DataSensorIDNames.h");
    // Group 1 is the name without its k and without a Data after it, group 2 the text between the
    // quotes. For kDataSensorIDX = L"HP" they are SensorIDX and HP. White space may include a line
    // break, so a value written on the line after its name is found too.
    const std::regex constant("\\bk(?:Data)?([A-Za-z0-9]+)\\s*=\\s*L\"([^\"]*)\"");
    std::map<std::string, int> checked;
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it) {
        // Puts back the k that the pattern leaves out of the group, so that the prefixes below
        // read as in the headers: SensorIDX becomes kSensorIDX, with or without Data.
        const std::string name = "k" + (*it)[1].str();
        const std::wstring value = UTF8ToWideString((*it)[2].str());
        SCOPED_TRACE(name + " = " + (*it)[2].str());
        auto startsWith = [&](const char* prefix) { return name.compare(0, strlen(prefix), prefix) == 0; };
        if (startsWith("kSensorFamilyKey")) {
            const std::wstring family = GetStringByKey(value);
            EXPECT_TRUE(families.count(family)) << "no sensor of the family \"" << Narrow(family) << "\"";
            ++checked["families"];
        } else if (startsWith("kCalibrationIDKey")) {
            // This branch must stay ahead of the kCalibrationID one: that shorter prefix fits
            // these names as well, and the key itself would then be looked up as a calibration
            // name.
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
    ClearStringTable();
    // Least counts, so that the test can't pass by finding nothing, say after the constants are
    // renamed or written in another form. They count constants, not distinct names: one that
    // stands in both headers counts twice.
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

    // Says where a found name is looked up: among the sensors, among sensors and calibrations
    // together, or, for a key, among the families after its text is fetched.
    enum EKind { kSensor, kSensorOrCalibration, kFamilyKey };
    struct SForm {
        const char* pattern; // its first group is the name
        EKind kind;
        const char* sample; // a line the form finds
    };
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
    std::vector<std::regex> patterns;
    for (const SForm& form : kForms) {
        patterns.emplace_back(form.pattern);
        // A pattern that no longer matches would find nothing in the sources and so report
        // nothing; its sample shows that it still works.
        EXPECT_TRUE(std::regex_search(form.sample, patterns.back())) << form.sample;
    }
    // Line by line: a comparison is written on one line.
    for (const std::filesystem::path& path : SourceFiles()) {
        std::istringstream text(ReadWhole(path));
        std::string line;
        for (size_t number = 1; std::getline(text, line); ++number) {
            // A cheap test that spares most lines the regular expressions. It must let through
            // whatever the forms can match: a new form whose lines hold none of these texts needs
            // its own text added here.
            if (line.find("L\"") == std::string::npos ||
                (line.find("Name") == std::string::npos && line.find("FindRecord") == std::string::npos &&
                 line.find("GetSensorPtrVector") == std::string::npos &&
                 line.find("IDSX_SENSORMAP_FAMILY_") == std::string::npos))
                continue;
            for (size_t i = 0; i < patterns.size(); ++i) {
                std::smatch match;
                // Goes on after each match, so a line that compares with two literals has both
                // checked.
                for (auto from = line.cbegin(); std::regex_search(from, line.cend(), match, patterns[i]);
                     from = match.suffix().first) {
                    const std::wstring name = UTF8ToWideString(match[1].str());
                    bool known = false;
                    switch (kForms[i].kind) {
                    case kSensor:
                        known = names.sensors.count(name) > 0;
                        break;
                    case kSensorOrCalibration:
                        // These field names don't tell a sensor's record from a calibration's, so
                        // either set will do.
                        known = names.sensors.count(name) > 0 || names.calibrations.count(name) > 0;
                        break;
                    case kFamilyKey:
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
