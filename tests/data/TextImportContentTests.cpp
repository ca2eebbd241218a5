// What a text import reads: each layout's data sets, names, units and cells, exports read back, odd text.
#include "DataTestWorldSupport.h"
#include "TestDataHost.h"
#include "TextImportTestSupport.h"

#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "data/GTextImportSource.h"
#include "data/STextImportRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>

using namespace textimporttest;

namespace {

std::vector<std::wstring> Told(const StScriptMessageBoxes& boxes) {
    std::vector<std::wstring> told;
    for (const SMessageBoxRequest& request : boxes.Requests())
        told.push_back(request.message);
    return told;
}

TEST_F(TextImportTest, EveryLayoutGivesItsDataSets) {
    struct Case {
        const char* fixture;
        int32_t message;
        std::vector<std::wstring> sets;
        std::vector<std::wstring> told; // the one message after the import, if any
    };
    const Case cases[] = {
        {"import/own_export.txt",
         kMsgImportTextFile,
         {L"Run 1|Time [s]:0,1|Temperature [\u00b0C]:21.5,22",
          L"Run 2|Time [s]:0,0.5|Pressure [kPa]:101.3,\"\""},
         {}},
        {"import/counted_tabbed.txt",
         kMsgImportTextFile,
         {L"First|Time [s]:0,1|Speed [m/s]:1.5,2.5", L"Second|Time [s]:0,1,2|Speed [m/s]:4,\"\",\"fast\""},
         {L"1 value on line 12 could not be read as a number; it was kept as text."}},
        // Each block reads its own fields of the shared rows: the first block's rows are not long.
        {"import/display_table.txt",
         kMsgImportTextFile,
         {L"Run A|Time [s]:0,1|X [m]:1,2", L"Run B|Time [s]:0,1|X [cm]:10,20"},
         {}},
        // A tab-separated first line of names is the header, as a comma-separated file's is.
        {"import/plain_columns.txt",
         kMsgImportTextFile,
         {L"plain_columns|Time []:0,1,2|Value []:3.5,4.5,\"n/a\""},
         {L"1 value on line 5 could not be read as a number; it was kept as text."}},
        {"import/latin.txt", kMsgImportTextFile, {L"latin|Temp\u00b0C []:1|V []:2"}, {}},
        {"import/quoted.csv",
         kMsgImportCSVFile,
         {L"quoted|Time []:0,1,2,3|Note, with comma []:\"a, b\",\"x \"y\"\",\"\",\"\"|Say hi "
          L"[]:1.5,\"\",\"\",4"},
         {L"2 values on lines 2, 3 could not be read as numbers; they were kept as text. 2 lines (4, 5) hold "
          L"fewer or more fields than there are columns: missing fields were left blank and extra fields "
          L"were "
          L"not read."}},
        {"import/tabs.csv", kMsgImportCSVFile, {L"tabs|A []:1,3|B []:2,4"}, {}},
    };
    for (const Case& c : cases) {
        StScriptMessageBoxes boxes;
        int32_t answer = -2;
        EXPECT_EQ(Import(FixturePath(c.fixture), c.message, &answer), c.sets) << c.fixture;
        EXPECT_EQ(answer, 0) << c.fixture;
        EXPECT_EQ(Told(boxes), c.told) << c.fixture;
    }
}

// Any delimited file whose first line holds names takes them as a comma-separated file does; a first
// line with a number among its fields, or of numbers too large to read, stays a row.
TEST_F(TextImportTest, AFirstLineOfNamesIsTheHeaderWhateverTheSeparator) {
    struct Case {
        std::string name;
        std::string bytes;
        std::wstring set;
    };
    const Case cases[] = {
        {"tabbed.txt", "Time\tPosition\n0\t1.5\n1\t2.5\n", L"tabbed|Time []:0,1|Position []:1.5,2.5"},
        {"commas.txt", "Time,Position\r\n0,1.5\r\n1,2.5\r\n", L"commas|Time []:0,1|Position []:1.5,2.5"},
        {"mixed.txt", "Time\t\"x, m\",v\n0\t1,2\n", L"mixed|Time []:0|x, m []:1|v []:2"},
        {"runs.txt", "\n\nTime\t\tPosition\n0\t1\n", L"runs|Time []:0|Position []:1"},
        {"one.txt",
         "Temperature (\xB0"
         "C)\n21.5\n",
         L"one|Temperature (\u00b0C) []:21.5"},
        {"numbered.txt", "Time\t1\n0\t2\n", L"numbered|Column []:\"Time\",0|Column 2 []:1,2"},
        {"huge.txt", "1e400\t-1e400\n1\t2\n", L"huge|Column []:\"1e400\",1|Column 2 []:\"-1e400\",2"},
        {"digits.txt", "1\t2\n3\t4\n", L"digits|Column []:1,3|Column 2 []:2,4"},
        // A file as a data-frame library writes it: an index column without a name, and a quoted
        // field that holds a comma, which is one field without its quotes.
        {"frame.csv", ",time,value,label\n0,0.0,1.5,\"run, 3\"\n1,0.5,2.5,b\n",
         L"frame|Column []:0,1|time []:0,0.5|value []:1.5,2.5|label []:\"run, 3\",\"b\""},
        // Rows that begin with a separator have an empty first field.
        {"lead.txt", "\t1\t2\n\t3\t4\n", L"lead|Column []:\"\",\"\"|Column 2 []:1,3|Column 3 []:2,4"},
        {"unnamed.txt", "\"a\"\t\"\"\tc\n1\t2\t3\n", L"unnamed|a []:1|Column []:2|c []:3"},
    };
    const std::string folder = MakeTestFolder("headers");
    for (const Case& c : cases) {
        StScriptMessageBoxes boxes;
        EXPECT_EQ(Import(WriteTestFile(folder + "/" + c.name, c.bytes), kMsgImportTextFile),
                  std::vector<std::wstring>{c.set})
            << c.name;
    }
    // The same data with tabs through the text import and with commas through the CSV import.
    const std::string rows = "Time\tPosition\tNote\n0\t1.5\tstart\n1\t\t\n2\t-3e-5\n";
    std::string commas = rows;
    std::replace(commas.begin(), commas.end(), '\t', ',');
    const std::string tabs = folder + "/tabs/same.txt";
    const std::string csv = folder + "/csv/same.csv";
    std::filesystem::create_directories(folder + "/tabs");
    std::filesystem::create_directories(folder + "/csv");
    StScriptMessageBoxes boxes;
    const std::vector<std::wstring> viaText = Import(WriteTestFile(tabs, rows), kMsgImportTextFile);
    const std::vector<std::wstring> told = Told(boxes);
    fWorld.DeleteAllDataSets();
    EXPECT_EQ(viaText, Import(WriteTestFile(csv, commas), kMsgImportCSVFile));
    EXPECT_EQ(Told(boxes), std::vector<std::wstring>(2, told.at(0)));
}

// Fields that read as no number, rows of the wrong width and numbers beyond what the columns keep
// are counted as the rows are read and told in one message, naming the lines as an editor counts
// them; nothing is dropped without a word.
TEST_F(TextImportTest, WhatCannotBeTakenAsItStandsIsToldOnce) {
    std::string many = "N\n";
    for (int i = 0; i < 12; ++i)
        many += "a\n";
    struct Case {
        std::string name;
        std::string bytes;
        std::wstring set;
        std::wstring told;
    };
    const Case cases[] = {
        {"bad.txt", "Time\tValue\n0\t1\n1\tx\n\n2\n3\t4\t5\n4\t1e150\n5\t6\t\t \n",
         L"bad|Time []:0,1,2,3,4,5|Value []:1,\"x\",\"\",4,9.9999999999999997e+98,6",
         L"1 value on line 3 could not be read as a number; it was kept as text. 2 lines (5, 6) hold fewer "
         L"or "
         L"more fields than there are columns: missing fields were left blank and extra fields were not "
         L"read. The value 1e150 on line 7 is beyond the largest magnitude a column keeps (1e99); it was "
         L"kept as 1e99."},
        {"many.csv", many, L"",
         L"12 values on lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\u2026 could not be read as numbers; they were "
         L"kept as text."},
        // CR LF, a lone CR and a blank line each end one line; a number nearer zero than a column keeps
        // is kept as 0, as a typed one is, and told.
        {"breaks.csv", "A,B\r\n1,x\r\n\r\n2,y\r3, -1e-120 \r", L"breaks|A []:1,2,3|B []:\"x\",\"y\",0",
         L"2 values on lines 2, 4 could not be read as numbers; they were kept as text. 1 value on line 5 is "
         L"nearer zero than the smallest magnitude a column keeps (1.1e-99); it was kept as 0."},
        {"tiny.csv", "A\n1e-300\n-1e-300\n1.1e-99\n0\n", L"tiny|A []:0,0,1.1e-99,0",
         L"2 values on lines 2, 3 are nearer zero than the smallest magnitude a column keeps (1.1e-99); they "
         L"were kept as 0."},
        {"beyond.csv", "A\n1e99\n -1e200 \n5e300\n",
         L"beyond|A []:9.9999999999999997e+98,-9.9999999999999997e+98,9.9999999999999997e+98",
         L"2 values are beyond the largest magnitude a column keeps (1e99), the first -1e200 on line 3; they "
         L"were kept as 1e99 or -1e99."},
        // Blank fields and a separator closing a row are no fault; quoted text is counted as kept
        // text as unquoted text is, a quoted comma or an empty quoted field with it.
        {"fine.csv", "A,B\n,\"\"\n,2,\n 3 ,  \n", L"fine|A []:\"\",\"\",3|B []:\"\",2,\"  \"", L""},
        // Another program's CSV with semicolons between fields: each line kept whole, and said.
        {"semicolons.csv", "t;d\n0,5;1,25\n\"2\";3\n", L"semicolons|t;d []:\"0,5;1,25\",\"\"2\";3\"",
         L"The fields of this file are separated by semicolons. A CSV file is read with commas or tabs "
         L"between "
         L"its fields and a point in its numbers, so each line was kept whole as text in one column. 2 "
         L"values "
         L"on lines 2, 3 could not be read as numbers; they were kept as text."},
        // A number written with 400 digits reads to the double nearest it; one past the doubles, and
        // an exponent without digits, are text.
        {"digits.csv", "A,B,C\n0." + std::string(400, '7') + "," + std::string(400, '7') + ",1e\n",
         L"digits|A []:0.77777777777777779|B []:\"" + std::wstring(400, L'7') + L"\"|C []:\"1e\"",
         L"2 values on lines 2 could not be read as numbers; they were kept as text."},
        // A byte-order mark goes; a decimal comma inside quotes is a text, kept whole; commas and tabs
        // both separate, and a semicolon among them is part of its field.
        {"marked.csv",
         "\xEF\xBB\xBF"
         "A,B\n1,2\n",
         L"marked|A []:1|B []:2", L""},
        {"comma.csv", "A,B\n\"0,5\",1\n", L"comma|A []:\"0,5\"|B []:1",
         L"1 value on line 2 could not be read as a number; it was kept as text."},
        {"mixed.csv", "A,B\n1\t2\n3;4,5\n", L"mixed|A []:1,\"3;4\"|B []:2,5",
         L"1 value on line 3 could not be read as a number; it was kept as text."},
        {"quoted.csv", "A,B\nx,1\ny,2\n\"a, b\",3\n\"c\",4\n\"\",5\n",
         L"quoted|A []:\"x\",\"y\",\"a, b\",\"c\",\"\"|B []:1,2,3,4,5",
         L"4 values on lines 2, 3, 4, 5 could not be read as numbers; they were kept as text."},
    };
    const std::string folder = MakeTestFolder("told");
    for (const Case& c : cases) {
        StScriptMessageBoxes boxes;
        const std::vector<std::wstring> sets =
            Import(WriteTestFile(folder + "/" + c.name, c.bytes),
                   c.name.find(".csv") != std::string::npos ? kMsgImportCSVFile : kMsgImportTextFile);
        ASSERT_EQ(sets.size(), 1u) << c.name;
        if (!c.set.empty())
            EXPECT_EQ(sets[0], c.set) << c.name;
        EXPECT_EQ(Told(boxes),
                  c.told.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.told})
            << c.name;
    }
}

// A file whose bytes are all UTF-8 (or that begins with its mark) is read as UTF-8; any other file
// is read as Windows-1252. A file of nothing but the mark imports nothing and says nothing.
TEST_F(TextImportTest, UTF8FilesReadAsUTF8AndOthersAsWindows1252) {
    struct Case {
        std::string name;
        std::string bytes;
        std::vector<std::wstring> sets;
    };
    const Case cases[] = {
        {"utf8.txt", "L\xC3\xA4nge (m)\t\xC2\xB5V\n1\t2\n", {L"utf8|L\u00e4nge (m) []:1|\u00b5V []:2"}},
        {"marked.txt", "\xEF\xBB\xBFL\xC3\xA4nge\n1\n", {L"marked|L\u00e4nge []:1"}},
        {"cp1252.txt", "L\xE4nge \x80\n1\n", {L"cp1252|L\u00e4nge \u20ac []:1"}},
        // One byte that is no UTF-8 makes the whole file Windows-1252.
        {"mixed.txt", "L\xC3\xA4nge\t\xB5V\n1\t2\n", {L"mixed|L\u00c3\u00a4nge []:1|\u00b5V []:2"}},
        {"cut.txt", "A\tB\xC3\n1\t2\n\xE2\x82", {L"cut|A []:1,\"\u00e2\u201a\"|B\u00c3 []:2,\"\""}},
        {"mark_only.txt", "\xEF\xBB\xBF", {}},
    };
    const std::string folder = MakeTestFolder("encodings");
    for (const Case& c : cases) {
        StScriptMessageBoxes boxes;
        int32_t answer = 0;
        EXPECT_EQ(Import(WriteTestFile(folder + "/" + c.name, c.bytes), kMsgImportTextFile, &answer), c.sets)
            << c.name;
        EXPECT_EQ(answer, c.sets.empty() ? -1 : 0) << c.name;
    }
}

// The text export read back by the text import: a number that is not one comes back as one, and a
// blank row as a row without text (an empty field), never as a text naming NaN.
TEST_F(TextImportTest, TheTextExportReadsBackWithoutTextsForMissingNumbers) {
    GDataSet* set = fWorld.CreateDataSet(L"Run 1");
    auto* column = new GColumn(set);
    column->SetName(L"X", false);
    column->m_shortName = L"x";
    column->SetUnits(L"m");
    set->AddColumn(column, false);
    column->AppendValue(1.5);
    column->AppendEmptyNumber(); // a valid row holding NaN
    column->AppendValue(7);
    column->SetCellStatus(2, kCellBlank);
    column->AppendValue(2);
    const std::string path = MakeTestFolder("export_import") + "/run.txt";
    {
        GFileRef file;
        file.SetPathName(Wide(path));
        ASSERT_TRUE(file.OSOpenFStream(std::ios::out, false));
        fWorld.TextExportDataSets(*file.GetStream());
        file.OSCloseFStream();
    }
    const std::string bytes = ReadTestFile(path);
    EXPECT_NE(bytes.find("\r\n1.5\r\nNaN\r\n \r\n2\r\n"), std::string::npos) << bytes;
    fWorld.DeleteAllDataSets();
    StScriptMessageBoxes boxes;
    ASSERT_EQ(Import(path, kMsgImportTextFile).size(), 1u);
    EXPECT_TRUE(Told(boxes).empty());
    GColumn* back = dynamic_cast<GColumn*>(GetObjectByID(GetColumnIDsBelow(&fWorld).at(0)));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetNumRows(), 4u);
    EXPECT_EQ(back->m_cells.Kind(1), kCellNumber);
    EXPECT_TRUE(std::isnan(back->m_cells.Value(1)));
    EXPECT_TRUE(back->GetCellTextAt(2).find(L"NaN") == std::wstring::npos);
    EXPECT_EQ(back->m_cells.Value(3), 2.0);
}

TEST_F(TextImportTest, DecimalCommaPreference) {
    StCommaDecimalPoint comma;
    SetAppPrefsExist(true);
    const std::string folder = MakeTestFolder("decimal_comma");
    // Own export written with a point reads with the preference's comma; a CSV file, for other
    // programs, has commas between fields and points in its numbers whatever the preference.
    EXPECT_EQ(Import(FixturePath("import/own_export.txt"), kMsgImportTextFile),
              (std::vector<std::wstring>{L"Run 1|Time [s]:0,1|Temperature [\u00b0C]:21.5,22",
                                         L"Run 2|Time [s]:0,0.5|Pressure [kPa]:101.3,\"\""}));
    const std::string csv = WriteTestFile(folder + "/comma.csv", "A,B\n1.5,2.25\n");
    EXPECT_EQ(Import(csv, kMsgImportCSVFile), std::vector<std::wstring>{L"comma|A []:1.5|B []:2.25"});
    SetAppPrefsExist(false);
}

TEST_F(TextImportTest, CommaSeparatedRowsAndFields) {
    struct Case {
        std::string name;
        std::string bytes;
        std::wstring set;
    };
    const Case cases[] = {
        // The byte-order mark goes; CRLF and blank lines end rows.
        {"bom.csv",
         "\xEF\xBB\xBF"
         "A,B\r\n1,2\r\n\r\n3,4\r\n",
         L"bom|A []:1,3|B []:2,4"},
        // Short rows leave blank cells, long rows lose their extra fields, an empty field is blank.
        {"ragged.csv", "A,B,C\n1\n1,2,3,4\n,5\n\n7,8,9",
         L"ragged|A []:1,1,\"\",7|B []:\"\",2,5,8|C []:\"\",3,\"\",9"},
        {"mixed.csv", "A\tB,C\n1\t2,3\n4,5\t6\n", L"mixed|A []:1,4|B []:2,5|C []:3,6"},
        // A quoted field is text, whatever it holds; text after its closing quote stays with it.
        {"quotes.csv", "\"A\",B\n\"1.5\",2\n\"a\"\"b\"c,\"\"\n",
         L"quotes|A []:\"1.5\",\"a\"bc\"|B []:2,\"\""},
        {"cr.csv", "A,B\r1,2\r3,4", L"cr|A []:1,3|B []:2,4"},
        // A header that begins with a separator names an index column too.
        {"frame.csv", ",time,label\n0,0.5,\"run, 3\"\n",
         L"frame|Column []:0|time []:0.5|label []:\"run, 3\""},
        // Blanks around a number, signs, bare points, exponents; anything else is text.
        {"numbers.csv",
         "N\n 1.5 \n+2\n.5\n5.\n-0\n1e3\n1E-3\n1e\n1.2.3\n0x10\ninf\nnan\n1e400\n-1e400\n1e-400\n4.9e-324\n1 "
         "2\n-\n.\n+.5\n1e+\n-.e1\n2e-0005\n\v3\f\n12ab\n",
         L"numbers|N "
         L"[]:1.5,2,0.5,5,-0,1000,0.001,\"1e\",\"1.2.3\",\"0x10\",\"inf\",\"nan\",\"1e400\",\"-1e400\",0,"
         L"0,\"1 2\",\"-\",\".\",0.5,\"1e+\",\"-.e1\",2.0000000000000002e-05,3,\"12ab\""},
    };
    const std::string folder = MakeTestFolder("csv_rows");
    for (const Case& c : cases)
        EXPECT_EQ(Import(WriteTestFile(folder + "/" + c.name, c.bytes), kMsgImportCSVFile),
                  std::vector<std::wstring>{c.set})
            << c.name;

    // With a decimal comma, every file reads as it does with the point: commas and tabs separate, a
    // decimal comma in quotes is text.
    for (const Case& c : cases) {
        const auto cells = [&]() {
            const std::wstring set =
                Import(WriteTestFile(folder + "/" + c.name, c.bytes), kMsgImportCSVFile).at(0);
            return set.substr(set.find(L'|')); // the set's name is made unique
        };
        const std::wstring withPoint = cells();
        StCommaDecimalPoint comma;
        SetAppPrefsExist(true);
        EXPECT_EQ(cells(), withPoint) << c.name;
        SetAppPrefsExist(false);
    }
}

// Every field the reader takes as a number holds exactly the double the C library's strtod reads
// from it (clamped to the columns' range), and every other field is text.
TEST_F(TextImportTest, NumbersReadExactlyAsTheCLibraryReadsThem) {
    std::mt19937_64 random(20261217);
    std::vector<std::string> fields;
    char buffer[64];
    const char* const formats[] = {"%.17g", "%.16g", "%.15g", "%.9g", "%.6e", "%.3f", "%.12g", "%.20e"};
    for (int i = 0; i < 6000; ++i) {
        double x = 0;
        const uint64_t bits = random();
        switch (i % 3) {
        case 0: // any finite double
            std::memcpy(&x, &bits, sizeof x);
            if (!std::isfinite(x))
                x = 1.0 / static_cast<double>(bits | 1);
            break;
        case 1: // readings of an ordinary size
            x = (static_cast<double>(bits >> 11) / 9007199254740992.0 - 0.5) * std::pow(10.0, i % 13 - 6);
            break;
        default: // values near the ends of the double range and halfway cases
            x = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(i % 2100) - 1100);
            break;
        }
        std::snprintf(buffer, sizeof buffer, formats[i % 8], x);
        fields.push_back(buffer);
    }
    // Halfway points between neighbouring doubles, written out in full.
    fields.insert(fields.end(),
                  {"9007199254740993", "9007199254740993.0000000000000001", "0.1", "1e23",
                   "8.98846567431158e307", "2.2250738585072011e-308", "2.2250738585072012e-308",
                   "4.9406564584124654e-324", "1.7976931348623157e308", "1.7976931348623159e308",
                   "000000000000000000000000000000000000000000000000000000001.5", "1e-99", "1.1e-99", "-1e99",
                   "1.0000000000000001e99", "  +7.5e-3  "});
    std::string bytes = "N\n";
    for (const std::string& field : fields)
        bytes += field + "\n";
    const std::string path = WriteTestFile(MakeTestFolder("exact") + "/exact.csv", bytes);
    const std::vector<uint32_t> before = fWorld.GetChildIDsOfType(kTypeDataSet);
    STextImportRequest request;
    request.path = Wide(path);
    ASSERT_EQ(fServer.Message(kMsgImportCSVFile, &request), 0);
    GColumn* column = nullptr;
    for (uint32_t id : fWorld.GetChildIDsOfType(kTypeDataSet))
        if (std::find(before.begin(), before.end(), id) == before.end())
            column = dynamic_cast<GColumn*>(GetObjectByID(fWorld.GetColumnIDsInDataSet(id).at(0)));
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->GetNumRows(), fields.size());
    int numbers = 0;
    for (uint32_t row = 0; row < fields.size(); ++row) {
        const std::string& field = fields[row];
        char* end = nullptr;
        const double expected = std::strtod(field.c_str(), &end);
        while (*end == ' ')
            ++end;
        double value = 0;
        if (end != field.c_str() && *end == '\0' && std::isfinite(expected)) {
            ++numbers;
            ASSERT_TRUE(column->GetValue(row, value, true)) << field;
            const double clamped = KeepInColumnRange(expected);
            EXPECT_EQ(std::memcmp(&value, &clamped, sizeof value), 0) << field << " read as " << value;
        } else {
            EXPECT_FALSE(column->GetValue(row, value, true)) << field;
            EXPECT_EQ(column->GetCellTextAt(row), Wide(field));
        }
    }
    EXPECT_GT(numbers, 5900);
}

TEST_F(TextImportTest, OwnExportsReadBack) {
    GDataSet* set = fWorld.CreateDataSet(L"Exported");
    GColumn* time = AddNumberColumn(set, L"Time", {0.1, 1.0 / 3.0, -2.5e10, 1.5e-90});
    time->SetUnits(L"s");
    GColumn* temperature = AddNumberColumn(set, L"Temperature", {21.5, 22, 23});
    temperature->SetUnits(L"\u00b0C");
    temperature->AppendText(L"cold, then warm");
    // Empty text cells, in a row with other fields and alone on their rows.
    auto addTexts = [](GDataSet* owner, const std::wstring& name, const std::vector<std::wstring>& texts) {
        auto* column = new GColumn(owner);
        column->SetName(name, false);
        column->SetDataType(kColumnText);
        for (const std::wstring& text : texts)
            column->AppendText(text);
        owner->AddColumn(column, false);
    };
    addTexts(set, L"Notes", {L"dry", L"", L"wet", L""});
    GDataSet* remarks = fWorld.CreateDataSet(L"Remarks");
    addTexts(remarks, L"Seen", {L"", L"fog", L""});
    const std::string folder = MakeTestFolder("exports");
    const std::vector<uint32_t> ids{set->GetID(), remarks->GetID()};

    GFileRef text(Wide(folder + "/export.txt"));
    ASSERT_TRUE(text.OSOpenFStream(std::ios::out, false));
    fWorld.TextExportDataSets(*text.GetStream(), &ids);
    text.OSCloseFStream();
    const std::wstring expected =
        L"Exported 2|Time [s]:0.10000000000000001,0.33333333333333331,-25000000000,1.5000000000000001e-90"
        L"|Temperature [\u00b0C]:21.5,22,23,\"cold, then warm\"|Notes []:\"dry\",\"\",\"wet\",\"\"";
    EXPECT_EQ(Import(folder + "/export.txt", kMsgImportTextFile),
              (std::vector<std::wstring>{expected, L"Remarks 2|Seen []:\"\",\"fog\",\"\""}));

    GFileRef csv(Wide(folder + "/export.csv"));
    ASSERT_TRUE(csv.OSOpenFStream(std::ios::out, false));
    std::vector<uint32_t> csvIDs{set->GetID()};
    fWorld.CSVExportDataSets(*csv.GetStream(), &csvIDs);
    csv.OSCloseFStream();
    const auto read = Import(folder + "/export.csv", kMsgImportCSVFile);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_NE(read[0].find(L"|Temperature []:21.5,22,23,\"cold, then warm\""), std::wstring::npos) << read[0];
}

TEST_F(TextImportTest, LayoutsAndOddText) {
    struct Case {
        std::string name;
        std::string bytes;
        int32_t format;
        std::vector<std::wstring> sets;
    };
    const Case cases[] = {
        // An extension holding TEXT takes the counted layout, whatever the first line says.
        {"marker.TEXT", "Datrion Pro Format 2\t1\nA\ns\nB:\n1\t1\n5\n", kImportCountedTabbed, {L"B|A [s]:5"}},
        {"marker.text", "1 2\n3 4\n", kImportPlainColumns, {L"marker|Column []:\"1 2\",\"3 4\""}},
        {"ints.txt", "1,2\n3,4\n", kImportPlainColumns, {L"ints|Column []:1,3|Column 2 []:2,4"}},
        // Counts from the file stop at the end of the text; a column count no row nears is cut.
        {"counts.txt",
         "1\t999999\nA\tB\ns\tm\nX:\n2000000000\t2000000000\n1\t2\n",
         kImportCountedTabbed,
         {L"X|A [s]:1|B [m]:2"}},
        {"display.txt", "NW Configuration\nDisplay: TABLE\nno data line\n", kImportDisplayTable, {}},
        {"huge.txt",
         "1e400\t-1e400\n",
         kImportPlainColumns,
         {L"huge|Column []:\"1e400\"|Column 2 []:\"-1e400\""}},
        {"crlf.txt",
         "\r\n\r\n1\t2\r\n\r\n3\r\n",
         kImportPlainColumns,
         {L"crlf|Column []:1,3|Column 2 []:2,\"\""}},
    };
    const std::string folder = MakeTestFolder("layouts");
    for (const Case& c : cases) {
        const std::string path = WriteTestFile(folder + "/" + c.name, c.bytes);
        GTextImportSource source(nullptr);
        STextImportRequest request;
        request.path = Wide(path);
        ASSERT_TRUE(source.PrepareUserRequest(&request)) << c.name;
        source.ImportFromFile(&request);
        EXPECT_EQ(source.GetFormatKind(), c.format) << c.name;
        EXPECT_EQ(Import(path, kMsgImportTextFile), c.sets) << c.name;
    }
}
} // namespace
