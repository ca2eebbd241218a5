// Checks over the sensor catalogue's numbers: auto-ID ranges per channel class and the memory defaults.
#include "SensorMapFileTestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GXMLElement.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace sensormaptest;

namespace {

// owner is indexed by the digital flag, 0 for analog and 1 for digital, so one number may serve
// both a digital and an analog sensor but not two sensors of the same class.
TEST_F(SensorMapFileTest, AutoIDRangesNeverOverlapWithinAChannelClass) {
    // The first record whose range holds a number answers for it: a number in two ranges would never
    // reach the later sensor.
    std::map<int32_t, std::wstring> owner[2];
    bool unknownAnalog = false;
    for (const SSensor& sensor : Sensors()) {
        // The range is half open: base 10 with count 3 claims 10, 11 and 12. A count of zero
        // claims nothing.
        for (int32_t id = sensor.base; id < sensor.base + sensor.count; ++id) {
            // emplace leaves an existing entry alone, so on a clash the message names the sensor
            // that claimed the number first.
            auto [it, fresh] = owner[sensor.digital].emplace(id, sensor.idName);
            EXPECT_TRUE(fresh) << (sensor.digital ? "digital" : "analog") << " auto-ID " << id << " of "
                               << Narrow(sensor.idName) << " is already " << Narrow(it->second) << "'s";
        }
        // The flag is set here and tested after the loop, because only a full pass can show that
        // the record is absent.
        if (sensor.idName == L"UNKNOWN_ANALOG") {
            unknownAnalog = true;
            EXPECT_FALSE(sensor.digital);
            EXPECT_TRUE(sensor.unknown && sensor.smart)
                << "the placeholder reads the unidentified sensor's memory";
        }
    }
    EXPECT_TRUE(unknownAnalog) << "unidentified analog sensors need the UNKNOWN_ANALOG record";
    // These floors count auto-IDs, not sensors. Without them an empty or half-read catalogue would
    // pass, since the loops above would have nothing to compare.
    EXPECT_GT(owner[0].size(), 20u);
    EXPECT_GT(owner[1].size(), 5u);
}

// Walks sensor, memory record, calibration page and coefficient, comparing each page with the
// catalogue calibration it stands for. An ASSERT ends the whole test at the first failure, while
// an EXPECT lets the walk go on to later records.
TEST_F(SensorMapFileTest, MemoryDefaultsFitTheMemoryRecord) {
    // Item of a memory record: how it is written (0 integer, 1 real) and its largest value.
    struct SItem {
        int kind;
        // Checked for integers only. The items of kind 1 carry a 0 here that is never compared.
        int64_t largest;
    };
    // This is also the list of permitted item names: an element that is neither a sensor name, the
    // CalibrationList nor a key of this map fails the test.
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
        // Only a sensor that is not smart, or the unknown one, may lack BurnParams. The continue
        // also skips the coverage check at the end of the loop body.
        if (!burn) {
            EXPECT_TRUE(!sensor.smart || sensor.unknown) << "a smart sensor needs its factory memory";
            continue;
        }
        EXPECT_TRUE(sensor.smart);
        // Collects the record numbers of one sensor, first to catch duplicates and then to prove
        // that each auto-ID has a record.
        std::set<int32_t> numbers;
        for (const auto& record : burn->GetChildren()) {
            ++records;
            ASSERT_EQ(record->GetName(), L"SensorBurnRec");
            ExpectOnlyAttributes(*record, {L"SensorNumber"});
            // Without a number the record takes the base auto-ID, but only for a single-ID sensor.
            const int32_t number =
                IntegerAttribute(*record, L"SensorNumber", sensor.count <= 1 ? sensor.base : -1);
            SCOPED_TRACE(number);
            // With base 20 and count 3, the numbers 20 to 22 pass. A record of that sensor without
            // SensorNumber gets -1 and fails here, as it does not say which auto-ID it is for.
            EXPECT_TRUE(number >= sensor.base && number < sensor.base + sensor.count && number <= 255)
                << "sensor number outside the sensor's auto-IDs";
            EXPECT_TRUE(numbers.insert(number).second) << "only the first record of a number is found";

            // The -1 makes a missing CalibrationEquation fail the range check below. A missing
            // ActiveCalPage is taken as page 0, which must then be among the pages written.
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
                    // This has to be an ASSERT, because the iterator is dereferenced on the next
                    // line.
                    ASSERT_NE(item, items.end()) << "unknown element " << Narrow(name);
                    if (item->second.kind == 1) {
                        EXPECT_TRUE(IsReal(text)) << Narrow(name);
                        // Reals have no upper bound here, so they leave before the integer test
                        // and the comparison with largest.
                        continue;
                    }
                    EXPECT_TRUE(IsInteger(text)) << Narrow(name);
                    const int64_t value = XMLValueToInt(text);
                    // For SignificantFigures, 15 passes and 16 fails; a negative value fails for
                    // each integer item.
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
                // A page without DDSIndex gets -1 and fails the range check, so the index must be
                // written out even when there is a single page.
                const int32_t index = IntegerAttribute(*page, L"DDSIndex", -1);
                EXPECT_TRUE(index >= 0 && index <= 2) << "the record has three pages";
                EXPECT_TRUE(pageIndices.insert(index).second) << "page " << index << " given twice";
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
                    // Coefficients are kept in document order, and their position, not their
                    // letter, picks the K attribute they are compared with below. Elements in the
                    // order A, B, C line up with K0, K1, K2.
                    coefficients.push_back(XMLValueToReal(field->GetText()));
                }
                // The page keeps 7 bytes of printable ASCII units, read back up to a parenthesis.
                EXPECT_LE(units.size(), 7u) << Narrow(units);
                // The length check above counts wide characters, which equals the number of bytes
                // only because this loop holds each character to ASCII.
                for (wchar_t c : units)
                    EXPECT_TRUE(c >= 32 && c <= 126 && c != L'(' && c != L')') << Narrow(units);
                // A page becomes a calibration that takes its names and ranges from the catalogue
                // calibration of that auto-ID and those units: there must be one, of the same equation.
                const GXMLElement* match = nullptr;
                // The first calibration with the same units and auto-ID wins, because !match stops
                // later ones from replacing it. Units alone would not do, since several ranges of
                // a sensor may share them.
                for (const GXMLElement* calibration : sensor.calibrations)
                    if (!match && Attribute(*calibration, L"Units") == units &&
                        LoadedIDValue(*calibration, sensor.base) == number)
                        match = calibration;
                ASSERT_NE(match, nullptr)
                    << "page units " << Narrow(units) << " match no calibration of " << number;
                const GXMLElement* matchEquation = match->GetChildElement(L"Equation");
                ASSERT_NE(matchEquation, nullptr);
                // Each page is held against the one equation of its record, so the calibrations
                // matched by a record's pages must all have the same equation type.
                EXPECT_EQ(XMLValueToInt(Attribute(*matchEquation, L"Type")), equation);
                // A zero coefficient may stand for a K the catalogue does not give: with K0 and K1
                // only, a page of 1.5, 2 and 0 passes if the first two are equal, but a third
                // value of 4 would be compared with the absent K2. The comparison has no
                // tolerance.
                for (size_t k = 0; k < coefficients.size(); ++k) {
                    const std::wstring name = L"K" + std::to_wstring(k);
                    if (HasAttribute(*matchEquation, name.c_str()) || coefficients[k] != 0)
                        EXPECT_EQ(XMLValueToReal(Attribute(*matchEquation, name.c_str())), coefficients[k])
                            << "factory page " << index << " differs from the catalogue's " << Narrow(name);
                }
            }
            EXPECT_FALSE(pageIndices.empty());
            EXPECT_TRUE(pageIndices.count(activePage)) << "the active page is not written";
        }
        // The reverse of the range check above: for a sensor with base 20 and count 3, records 20
        // and 22 alone leave 21 without memory. The unknown sensor is exempt.
        if (!sensor.unknown)
            for (int32_t id = sensor.base; id < sensor.base + sensor.count; ++id)
                EXPECT_TRUE(numbers.count(id)) << "no factory memory for auto-ID " << id;
    }
    EXPECT_GT(records, 10);
}

} // namespace
