// The law of files for other programs under the desktop's locale: for every export kind and every
// fixture, what is written under de_DE and fr_FR is byte-equal to what is written under C (the text
// export, whose header names its decimal character, reads back to the same cells instead), and every
// file read under each locale gives the same cells. A CSV file is read by Python's csv module too, and
// gives the cells the import reads. The fixtures are the import files, each imported under C, and a
// data set of the numbers, clock times and texts a locale writes differently.
#include "TextImportTestSupport.h"

#include "core/GKRXStream.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace textimporttest;

namespace {

struct SExportKind {
    const char* name;
    std::function<void(GDataWorld&, std::wostream&)> write;
    int32_t importMessage; // how the file is read back; 0 when the program does not read it
    bool namesDecimal;     // the format records its decimal character
};

const std::vector<SExportKind>& ExportKinds() {
    static const std::vector<SExportKind> kinds = {
        {"text", [](GDataWorld& w, std::wostream& out) { w.TextExportDataSets(out); }, kMsgImportTextFile,
         true},
        {"CSV", [](GDataWorld& w, std::wostream& out) { w.CSVExportDataSets(out); }, kMsgImportCSVFile,
         false},
        {"GIS", [](GDataWorld& w, std::wostream& out) { w.GISExportDataSets(out); }, 0, false},
    };
    return kinds;
}

// The fields of a CSV file as Python's csv module reads them: one line a row, fields separated by
// U+001F. Empty when Python cannot be run.
std::string PythonCSVFields(const std::string& path) {
    const std::string out = path + ".fields";
    const char* const script = "import csv, sys\n"
                               "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f, "
                               "open(sys.argv[2], 'w', encoding='utf-8') as o:\n"
                               "    for row in csv.reader(f):\n"
                               "        o.write('\\x1f'.join(row) + '\\n')\n";
    const pid_t child = fork();
    if (child == 0) {
        execl("/usr/bin/python3", "python3", "-c", script, path.c_str(), out.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::string();
    return ReadTestFile(out);
}

std::vector<std::vector<std::string>> SplitRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> fields;
        const std::string line = text.substr(start, end - start);
        size_t from = 0;
        for (size_t at; (at = line.find('\x1f', from)) != std::string::npos; from = at + 1)
            fields.push_back(line.substr(from, at - from));
        fields.push_back(line.substr(from));
        rows.push_back(fields);
    }
    return rows;
}

// Half seconds, and a day far from the column's start, which a clock text does not show.
const double kClockSeconds[] = {0.0, 3600.0, 45296.0, 45296.5, 1.0e9 + 0.5};

class InterchangeLocaleLawTest : public TextImportTest {
protected:
    InterchangeLocaleLawTest() { OSSetClockForTesting(1700000000); }
    ~InterchangeLocaleLawTest() override { OSSetClockForTesting(0); }

    GColumn* AddColumn(GDataSet* set, const std::wstring& name) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        set->AddColumn(column, false);
        return column;
    }

    // Numbers a comma-decimal locale writes with its point and its digit groups, and texts that hold
    // commas, semicolons and quotes.
    void BuildNumbers() {
        GDataSet* set = fWorld.CreateDataSet(L"Numbers");
        GColumn* x = AddColumn(set, L"x, m");
        for (double value : {0.5, -2.25, 1234567.5, -0.000125, 1e99, 0.0})
            x->AppendValue(value);
        x->m_precision = 4;
        GColumn* y = AddColumn(set, L"y");
        y->m_name = L"y \"quoted\""; // as an older document may name it
        for (double value : {3.2, 4.9, -1e-7, 98765.4321})
            y->AppendValue(value);
        y->AppendText(L"3,191 m");
        y->m_precision = 3;
        GColumn* clock = AddColumn(set, L"Clock");
        clock->SetDataType(kColumnTimeOfDay1);
        for (double seconds : kClockSeconds)
            clock->AppendValue(seconds);
        GColumn* note = AddColumn(set, L"Note");
        note->SetDataType(kColumnText);
        for (const wchar_t* text :
             {L"a, b", L"0,5;1,25", L"say \"hi\"", L"", L"12", L"4,5", L"", L"-", L"\"x\""})
            note->AppendText(text);
    }

    // The world of one fixture: an import file read under C, or the built data set.
    void MakeWorld(const std::string& fixture) {
        fWorld.DeleteAllDataSets();
        StScriptMessageBoxes boxes;
        if (fixture.empty()) {
            BuildNumbers();
            return;
        }
        const bool csv = fixture.size() > 4 && fixture.substr(fixture.size() - 4) == ".csv";
        EXPECT_FALSE(Import(fixture, csv ? kMsgImportCSVFile : kMsgImportTextFile).empty()) << fixture;
    }

    std::string Write(const SExportKind& kind, const std::string& path) {
        GKRXStream stream;
        EXPECT_TRUE(stream.Open(Wide(path), std::ios_base::out));
        kind.write(fWorld, stream);
        stream.Close();
        return ReadTestFile(path);
    }

    // The cells of the file read into a world of its own, under the locale; the world's data sets stay.
    std::vector<std::wstring> ReadBack(const std::string& path, int32_t message) {
        StScriptMessageBoxes boxes;
        std::vector<std::wstring> sets = Import(path, message);
        for (std::wstring& set : sets)
            set = set.substr(set.find(L'|')); // the data set's name is the file's
        std::vector<uint32_t> read;
        for (uint32_t id : fWorld.GetChildIDsOfType(kTypeDataSet))
            if (std::find(fKept.begin(), fKept.end(), id) == fKept.end())
                read.push_back(id);
        fWorld.DeleteDataObjects(&read);
        return sets;
    }

    // Python's fields of the CSV file against the cells the import reads of it (header first).
    void ExpectPythonReadsTheCells(const std::string& path) {
        const std::vector<std::vector<std::string>> rows = SplitRows(PythonCSVFields(path));
        ASSERT_FALSE(rows.empty()) << "python3 read " << path;
        const std::vector<uint32_t> before = fWorld.GetChildIDsOfType(kTypeDataSet);
        StScriptMessageBoxes boxes;
        Import(path, kMsgImportCSVFile);
        std::vector<GColumn*> columns;
        for (uint32_t id : fWorld.GetChildIDsOfType(kTypeDataSet))
            if (std::find(before.begin(), before.end(), id) == before.end())
                for (uint32_t column : fWorld.GetColumnIDsInDataSet(id))
                    columns.push_back(dynamic_cast<GColumn*>(GetObjectByID(column)));
        // The header holds the names of the columns written (the import makes them unique).
        std::vector<std::wstring> names;
        for (uint32_t set : fKept)
            for (uint32_t column : fWorld.GetColumnIDsInDataSet(set))
                names.push_back(dynamic_cast<GColumn*>(GetObjectByID(column))->GetName());
        std::vector<std::wstring> header;
        for (const std::string& field : rows[0])
            header.push_back(UTF8ToWideString(field));
        EXPECT_EQ(header, names) << "the header's names";
        ASSERT_EQ(rows[0].size(), columns.size()) << "header fields";
        for (size_t r = 1; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].size(), columns.size()) << "fields on line " << r + 1;
            for (size_t c = 0; c < columns.size() && c < rows[r].size(); ++c) {
                const auto row = static_cast<uint32_t>(r - 1);
                double value = 0;
                if (columns[c]->IsTimeOfDay())
                    EXPECT_EQ(UTF8ToWideString(rows[r][c]), columns[c]->GetCellDisplayText(row))
                        << "line " << r + 1 << " field " << c;
                else if (columns[c]->GetValue(row, value, true))
                    EXPECT_EQ(ClassicStrtod(rows[r][c]), value) << "line " << r + 1 << " field " << c;
                else
                    EXPECT_EQ(UTF8ToWideString(rows[r][c]), columns[c]->GetCellTextAt(row))
                        << "line " << r + 1 << " field " << c;
            }
        }
    }

    std::vector<uint32_t> fKept;
};

std::vector<std::string> Fixtures() {
    std::vector<std::string> fixtures{std::string()};
    for (const auto& entry : std::filesystem::directory_iterator(FixturePath("import")))
        fixtures.push_back(entry.path().string());
    std::sort(fixtures.begin(), fixtures.end());
    return fixtures;
}

TEST_F(InterchangeLocaleLawTest, FilesForOtherProgramsAreTheSameUnderEveryLocaleAndReadBackToTheCells) {
    const std::string folder = MakeTestFolder("interchange");
    for (const std::string& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.empty() ? std::string("built numbers") : fixture);
        MakeWorld(fixture);
        fKept = fWorld.GetChildIDsOfType(kTypeDataSet);
        for (const SExportKind& kind : ExportKinds()) {
            SCOPED_TRACE(kind.name);
            const std::string stem = folder + "/" + std::to_string(&kind - ExportKinds().data());
            const std::string inC = stem + "-C.csv";
            std::string bytesInC;
            std::vector<std::wstring> cellsInC;
            {
                StDesktopLocale c("C");
                bytesInC = Write(kind, inC);
                if (kind.importMessage != 0)
                    cellsInC = ReadBack(inC, kind.importMessage);
            }
            ASSERT_FALSE(bytesInC.empty());
            for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
                SCOPED_TRACE(name);
                StDesktopLocale desktop(name);
                if (!desktop.Present())
                    return;
                const std::string inLocale = stem + "-" + name + ".csv";
                const std::string bytes = Write(kind, inLocale);
                if (!kind.namesDecimal)
                    EXPECT_EQ(bytes, bytesInC) << "written under " << name;
                if (kind.importMessage == 0)
                    continue;
                EXPECT_EQ(ReadBack(inC, kind.importMessage), cellsInC) << "the C file read under " << name;
                EXPECT_EQ(ReadBack(inLocale, kind.importMessage), cellsInC)
                    << "the file written and read under " << name;
            }
            if (kind.importMessage == kMsgImportCSVFile)
                ExpectPythonReadsTheCells(inC);
        }
    }
}

// A time-of-day column the program writes comes back: from CSV, which has its display form, as a
// time-of-day column of the same clock texts; from the text export, which has its stored values, as
// the same numbers.
TEST_F(InterchangeLocaleLawTest, ATimeOfDayColumnComesBackFromEveryFormTheProgramReads) {
    const std::string folder = MakeTestFolder("interchange-clock");
    for (const SExportKind& kind : ExportKinds()) {
        if (kind.importMessage == 0)
            continue;
        SCOPED_TRACE(kind.name);
        MakeWorld(std::string());
        fKept = fWorld.GetChildIDsOfType(kTypeDataSet);
        std::vector<std::wstring> written;
        GColumn* clock = nullptr;
        for (uint32_t id : GetColumnIDsBelow(&fWorld))
            if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)); column->GetName() == L"Clock")
                clock = column;
        ASSERT_NE(clock, nullptr);
        for (uint32_t row = 0; row < clock->GetNumRows(); ++row)
            written.push_back(clock->GetCellDisplayText(row));
        const std::string path = folder + "/" + kind.name + ".txt";
        Write(kind, path);
        StScriptMessageBoxes boxes;
        Import(path, kind.importMessage);
        GColumn* read = nullptr;
        for (uint32_t id : GetColumnIDsBelow(&fWorld))
            if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
                column != clock && column->GetName() == L"Clock")
                read = column;
        ASSERT_NE(read, nullptr);
        // The file has as many rows as the data set's longest column.
        ASSERT_GE(read->GetNumRows(), clock->GetNumRows());
        if (!kind.namesDecimal) {
            EXPECT_TRUE(read->IsTimeOfDay());
            std::vector<std::wstring> cells;
            for (uint32_t row = 0; row < clock->GetNumRows(); ++row) {
                EXPECT_TRUE(read->IsValidNumber(row)) << "row " << row;
                cells.push_back(read->GetCellDisplayText(row));
            }
            EXPECT_EQ(cells, written);
            continue;
        }
        for (uint32_t row = 0; row < clock->GetNumRows(); ++row) {
            double value = 0;
            EXPECT_TRUE(read->GetValue(row, value, true)) << "row " << row;
            EXPECT_EQ(value, kClockSeconds[row]) << "row " << row;
        }
    }
}

} // namespace
