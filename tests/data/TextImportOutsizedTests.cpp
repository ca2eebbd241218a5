// Text imports of outsized input: lines of megabytes, a line of a million fields, numbers of
// thousands of digits. Each import ends in its data or a message, in time that grows with the bytes
// read, never a hang or a crash.
#include "TestDataHost.h"
#include "TextImportTestSupport.h"

#include "core/GMemoryBudget.h"
#include "core/GTextUtils_Convert.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "data/GTextImportSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

using namespace textimporttest;

namespace {

// A generous bound: the sanitized build reads each of these files in seconds, and a cost
// that grew with the square of a line's length would take hours.
constexpr double kMostSeconds = 60.0;

struct SOutsized {
    const char* name;
    std::string text;
    uint32_t rows; // in each of the four columns
    size_t told;   // messages
};

std::string Repeated(const std::string& piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

std::vector<std::wstring> Told(const StScriptMessageBoxes& boxes) {
    std::vector<std::wstring> told;
    for (const SMessageBoxRequest& request : boxes.Requests())
        told.push_back(request.message);
    return told;
}

class TextImportOutsizedTest : public TextImportTest {
protected:
    // Imports the text as a comma-separated file; the seconds it took.
    double ImportTimed(const std::string& name, const std::string& text, int32_t& answer,
                       std::vector<std::wstring>& sets) {
        const std::string path = WriteTestFile(MakeTestFolder("outsized") + "/" + name + ".csv", text);
        const auto start = std::chrono::steady_clock::now();
        sets = Import(path, kMsgImportCSVFile, &answer);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// Lines of megabytes: a row of half a million fields past its four columns, a field of four million
// characters, a line of blanks. Each reads its four columns and tells the odd rows once.
TEST_F(TextImportOutsizedTest, LinesOfMegabytesReadInTimeOfTheirBytes) {
    const std::string wide = "1,2,3,4," + Repeated("5,", 500000) + "6\n";
    const std::vector<SOutsized> cases = {
        {"long_rows", "A,B,C,D\n" + wide + "7,8,9,10\n" + wide, 3, 1},
        {"long_field", "A,B,C,D\n1,2," + Repeated("x", 4000000) + ",4\n5,6,7,8\n", 2, 1},
        {"long_blank", "A,B,C,D\n1,2,3,4" + Repeated(" ", 4000000) + "\n5,6,7,8\n", 2, 0},
    };
    for (const SOutsized& c : cases) {
        SCOPED_TRACE(c.name);
        StScriptMessageBoxes boxes;
        int32_t answer = -2;
        std::vector<std::wstring> sets;
        EXPECT_LT(ImportTimed(c.name, c.text, answer, sets), kMostSeconds);
        EXPECT_EQ(answer, 0);
        ASSERT_EQ(sets.size(), 1u);
        const std::wstring& set = sets[0];
        EXPECT_EQ(set.find(L"|A ["), set.find(L'|'));
        EXPECT_NE(set.find(L"|D ["), std::wstring::npos);
        EXPECT_EQ(set.find(L"|E"), std::wstring::npos) << "the header names four columns";
        const std::vector<uint32_t> columns = fWorld.GetColumnIDs();
        ASSERT_EQ(columns.size(), 4u);
        EXPECT_EQ(dynamic_cast<GColumn*>(GetObjectByID(columns[3]))->GetNumRows(), c.rows);
        EXPECT_EQ(Told(boxes).size(), c.told);
        fWorld.DeleteAllDataSets();
    }
}

// A line of a million fields makes no million columns: the import is refused with a message, in
// comma-separated and in tab-separated text, as a header or as the first row. A thousand columns
// still import.
TEST_F(TextImportOutsizedTest, AMillionColumnsAreRefusedAndAThousandImport) {
    std::string names;
    std::string numbers;
    for (int i = 0; i < 1000000; ++i) {
        names += "c" + std::to_string(i) + "\t";
        numbers += std::to_string(i % 97) + "\t";
    }
    names += "z\n";
    numbers += "1\n";
    std::string commaNames = names;
    std::replace(commaNames.begin(), commaNames.end(), '\t', ',');
    const struct {
        const char* name;
        const char* extension;
        int32_t message;
        std::string text;
    } cases[] = {
        {"names", ".csv", kMsgImportCSVFile, commaNames + "1,2,3\n"},
        {"tabbed_names", ".txt", kMsgImportTextFile, names + "1\t2\t3\n"},
        {"tabbed_numbers", ".txt", kMsgImportTextFile, numbers + numbers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            WriteTestFile(MakeTestFolder("outsized") + "/" + c.name + c.extension, c.text);
        StScriptMessageBoxes boxes;
        int32_t answer = 0;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(Import(path, c.message, &answer).empty());
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  kMostSeconds);
        EXPECT_EQ(answer, -1);
        const std::vector<std::wstring> told = Told(boxes);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(L"more columns"), std::wstring::npos) << WideToUTF8String(told[0]);
        EXPECT_NE(told[0].find(Wide(c.name)), std::wstring::npos) << WideToUTF8String(told[0]);
    }
    EXPECT_TRUE(fWorld.GetChildIDsOfType(kTypeDataSet).empty());

    std::string thousand;
    for (int i = 0; i < kMostImportColumns; ++i)
        thousand += (i == 0 ? "" : ",") + std::to_string(i);
    thousand += "\n" + thousand + "\n";
    StScriptMessageBoxes boxes;
    int32_t answer = -1;
    std::vector<std::wstring> sets;
    // Each column's colour sees the columns before it: a thousand took most of a minute when each
    // was looked up by a walk of the set.
    EXPECT_LT(ImportTimed("thousand", thousand, answer, sets), kMostSeconds / 3);
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(fWorld.GetColumnIDs().size(), static_cast<size_t>(kMostImportColumns));
    EXPECT_TRUE(Told(boxes).empty());
}

// Numbers of thousands of digits read as the C library reads them, each in time of its length; one
// beyond what a column keeps is told, as any such number is.
TEST_F(TextImportOutsizedTest, NumbersOfThousandsOfDigitsReadAsStrtodReadsThem) {
    const std::string digits = Repeated("1234567890", 1000);
    const std::vector<std::string> numbers = {
        "3." + digits,
        "0." + Repeated("0", 10000) + digits,
        digits + "e-9990",
        "-" + digits + "e-10010",
        "0.5e-99999999999999999999",
        "-" + Repeated("0", 20000) + "2.5",
        "1" + Repeated("0", 90) + "." + digits,
    };
    std::string text = "A\n";
    for (const std::string& number : numbers)
        text += number + "\n";
    text += "1" + Repeated("0", 10000) + "\n";
    StScriptMessageBoxes boxes;
    int32_t answer = -1;
    std::vector<std::wstring> sets;
    EXPECT_LT(ImportTimed("long_numbers", text, answer, sets), kMostSeconds);
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(sets.size(), 1u);
    const std::vector<uint32_t> columns = fWorld.GetColumnIDs();
    ASSERT_EQ(columns.size(), 1u);
    auto* column = dynamic_cast<GColumn*>(GetObjectByID(columns[0]));
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->GetNumRows(), numbers.size() + 1);
    for (size_t row = 0; row < numbers.size(); ++row) {
        SCOPED_TRACE(numbers[row].substr(0, 24));
        double value = -1.0;
        ASSERT_TRUE(column->GetValue(static_cast<uint32_t>(row), value, true));
        EXPECT_EQ(value, std::strtod(numbers[row].c_str(), nullptr));
    }
    // The last is beyond any double: a text, told once with its line.
    double value = 0.0;
    EXPECT_FALSE(column->GetValue(static_cast<uint32_t>(numbers.size()), value, true));
    EXPECT_EQ(Told(boxes).size(), 1u);
}

} // namespace
