// Text, CSV and GIS exports: whole files against golden copies, which data sets each form takes, row
// texts against the column's own, and GPS columns put back after a GIS export.

#include "TestSupport.h"

#include "core/GKRXStream.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The open document as far as the export asks it: its display name.
class DocumentStub : public GStdObject {
public:
    // The stub is made without a parent and is never handed to the data world by a test; the
    // fixture only keeps it alive.
    DocumentStub() : GStdObject(kTypeDocument, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        // The caller passes a std::wstring through the untyped pointer, and the stub fills it in
        // and returns 0. Any other message, or this one without a target, goes to the base class.
        // The name set here is what the text export's second line begins with.
        if (messageID == 145 && data != nullptr) {
            *static_cast<std::wstring*>(data) = L"Lab Notes.dpx";
            return 0;
        }
        return GStdObject::Message(messageID, data);
    }
};

// Splits at CR LF and drops the line ends: "a\r\n\r\nb\r\n" gives "a", "" and "b", and an empty
// text gives no lines. A lone line feed does not split, so it stays in its line and shows up as a
// mismatch.
std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // After the loop start is just behind the last line end, so it equals the size only if the
    // text closes with one. This is EXPECT rather than ASSERT because a fatal assertion cannot be
    // used in a function that returns a value.
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// Each test gets its own data world and a fixed clock, so that the date in the text export's
// header does not change from run to run.
class ExportTest : public ::testing::Test {
protected:
    ExportTest() { OSSetClockForTesting(1700000000); } // 11/14/23 22:13 UTC
    // The clock is global, so it is set back here and the fixed time does not carry over into
    // later tests.
    ~ExportTest() override { OSSetClockForTesting(0); }

    // Makes a column below the set and fills it before adding it. Without values the column has no
    // rows. Tests go on using the returned pointer to change formats and cells, and do not delete
    // it.
    GColumn* AddColumn(GDataSet* set, const std::wstring& name, const std::vector<double>& values = {}) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        for (double value : values)
            column->AppendValue(value);
        set->AddColumn(column, false);
        return column;
    }

    // Run 1: numbers of 5 and 3 rows and a text column; a hidden set, a set without columns and an
    // FFT set.
    void BuildLab() {
        GDataSet* run = fWorld.CreateDataSet(L"Run 1");
        GColumn* time = AddColumn(run, L"Time", {0, 0.5, 1, 1.5, 2});
        time->m_shortName = L"t";
        time->SetUnits(L"s");
        time->m_precision = 2;
        // Three rows against the five of Time, so rows 4 and 5 of the table lie past this column's
        // end. The first value needs far more digits than the precision of 3 set below, which
        // tells full precision apart from the displayed text.
        GColumn* temp = AddColumn(run, L"Temp\u00e9rature", {21.123456789012345, 22.5, -0.000125});
        temp->m_shortName = L"T";
        temp->SetUnits(L"\u00b0C");
        temp->m_precision = 3;
        // Row indexes start at 0, so this strikes out 22.5. The text export is still expected to
        // write it.
        temp->SetCellStatus(1, kCellStruckOut);
        GColumn* notes = AddColumn(run, L"Notes");
        notes->m_name = L"Notes \"x\""; // as an old document may name it
        notes->m_shortName = L"N";
        notes->SetDataType(kColumnText);
        // These cells hold what a separated format can trip over: a quote, an empty text, a comma
        // together with letters outside ASCII, and an empty number. With four cells the column is
        // still one row shorter than Time.
        notes->AppendText(L"a\"b");
        notes->AppendText(L"");
        notes->AppendText(L"\u00fcn\u00ef, 2");
        notes->AppendEmptyNumber();

        GDataSet* hidden = fWorld.CreateDataSet(L"Hidden");
        AddColumn(hidden, L"X", {1, 2});
        hidden->SetVisible(false);
        fWorld.CreateDataSet(L"No Columns");
        GDataSet* fft = fWorld.CreateDataSet(L"Spectrum");
        fft->m_bFFT = true;
        AddColumn(fft, L"Freq", {10});
    }

    // The bytes an export writes into a file stream.
    std::string ExportToFile(const std::function<void(std::wostream&)>& write) {
        const std::string path = MakeTestFolder("export") + "/out.txt";
        GKRXStream stream;
        EXPECT_TRUE(stream.Open(Wide(path), std::ios_base::out));
        write(stream);
        // Closing has to come before reading the file back, since buffered output may not have
        // reached it until then.
        stream.Close();
        EXPECT_FALSE(stream.bad());
        return ReadTestFile(path);
    }

    // Gives the wide text as the export wrote it, before any conversion to bytes, so tests can
    // compare it with wide literals directly.
    std::wstring ExportToText(const std::function<void(std::wostream&)>& write) {
        std::wostringstream out;
        write(out);
        return out.str();
    }

    // Declared before the data world, so it is destroyed after it and the document object outlives
    // the world's teardown.
    DocumentStub fDocument;
    GDataWorld fWorld{nullptr};
};

// The text form's header carries the stub's document name and the fixed time, so its golden copy
// holds only as long as both stay as they are. A change to BuildLab likewise needs new golden
// copies.
TEST_F(ExportTest, FilesMatchTheirGoldenCopies) {
    BuildLab();
    struct Case {
        const char* golden;
        std::function<void(GDataWorld&, std::wostream&)> write;
    } cases[] = {
        {"export/lab_text.txt", [](GDataWorld& w, std::wostream& out) { w.TextExportDataSets(out); }},
        {"export/lab_gis.txt", [](GDataWorld& w, std::wostream& out) { w.GISExportDataSets(out); }},
        {"export/lab_csv.csv", [](GDataWorld& w, std::wostream& out) { w.CSVExportDataSets(out); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string bytes = ExportToFile([&](std::wostream& out) { c.write(fWorld, out); });
        // The comparison is of raw bytes, so a different line end or encoding fails just as a
        // different number does.
        EXPECT_EQ(bytes, ReadTestFile(FixturePath(c.golden)));
    }
}

TEST_F(ExportTest, TextInMemoryHasNoByteOrderMarkAndReadsBackAsWritten) {
    BuildLab();
    const std::vector<std::wstring> lines =
        Lines(ExportToText([&](std::wostream& out) { fWorld.TextExportDataSets(out); }));
    // The highest index read below is 11; the fatal check keeps a short export from being read
    // past its end.
    ASSERT_GE(lines.size(), 13u);
    // Equality with the whole resource string also shows that no byte order mark stands in front
    // of it.
    EXPECT_EQ(lines[0], GetStringByKey(L"IDSX_KESTROM_FORMAT2"));
    EXPECT_EQ(lines[1], L"Lab Notes.dpx 11/14/23 22:13 .");
    EXPECT_EQ(lines[2], L"Run 1");
    EXPECT_EQ(lines[3], L"Time\tTemp\u00e9rature\tNotes \"x\"");
    EXPECT_EQ(lines[4], L"t\tT\tN");
    // Notes has no units, so the line ends with its tab. Header fields are left empty, unlike the
    // cells below, where an empty one becomes a blank.
    EXPECT_EQ(lines[5], L"s\t\u00b0C\t");
    EXPECT_EQ(lines[6], L"");
    // Full precision, the struck-out value included; empty texts and rows past a column's end are
    // one blank.
    EXPECT_EQ(lines[7], L"0\t21.123456789012344\ta\"b"); // every digit the double needs
    EXPECT_EQ(lines[8], L"0.5\t22.5\t ");
    // In the fourth row Temperature has already ended and Notes holds its empty number; in the
    // fifth both columns have ended. The two cases must look the same.
    EXPECT_EQ(lines[10], L"1.5\t \t ");
    EXPECT_EQ(lines[11], L"2\t \t ");
    // The given list decides, in its order; unknown IDs and sets without columns write nothing.
    const uint32_t hidden = fWorld.GetDataSetID(L"Hidden");
    const std::vector<uint32_t> ids = {hidden, 99999, fWorld.GetDataSetID(L"No Columns")};
    const std::vector<std::wstring> only =
        Lines(ExportToText([&](std::wostream& out) { fWorld.TextExportDataSets(out, &ids); }));
    // Two header lines, the set's name, three lines of names, short names and units, an empty line
    // and two rows make nine. The other two IDs therefore added nothing, not even a set name.
    ASSERT_EQ(only.size(), 9u);
    EXPECT_EQ(only[2], L"Hidden");
    EXPECT_EQ(only[8], L"2");
}

TEST_F(ExportTest, ColumnTableWithoutColumnsIsOneEmptyLine) {
    // The world has no data sets yet, so this ID cannot match one. The header line is still
    // written, with nothing in it.
    const std::vector<uint32_t> none = {12345};
    EXPECT_EQ(ExportToText([&](std::wostream& out) { fWorld.TextExportColumns(out, &none); }), L"\r\n");
    // Without a list: every column below the data world.
    BuildLab();
    const std::vector<std::wstring> lines =
        Lines(ExportToText([&](std::wostream& out) { fWorld.TextExportColumns(out); }));
    // Columns of different data sets stand side by side in one table, in the order the sets were
    // created. The hidden set and the FFT set are included, and the set without columns leaves no
    // gap.
    EXPECT_EQ(lines[0], L"Time\tTemp\u00e9rature\tNotes \"x\"\tX\tFreq");
    // Four header lines, then five rows, as many as the longest column, Time, has. The table has
    // no title or date lines.
    EXPECT_EQ(lines.size(), 4u + 5u);
}

// Each case turns a fresh data set into one kind and looks for its column's name in the three
// exports. The text form is expected to take even sets that are hidden or have no rows; GIS takes
// just the ordinary one.
TEST_F(ExportTest, EachFormTakesItsDataSets) {
    struct Case {
        const char* what;
        std::function<void(GDataSet*)> mark;
        bool text, csv, gis;
    } cases[] = {
        {"ordinary", [](GDataSet*) {}, true, true, true},
        {"hidden", [](GDataSet* s) { s->SetVisible(false); }, true, false, false},
        {"not in the data browser", [](GDataSet* s) { s->m_bShowInDataBrowser = false; }, true, false, false},
        {"FFT", [](GDataSet* s) { s->m_bFFT = true; }, true, true, false},
        {"histogram", [](GDataSet* s) { s->m_bHistogram = true; }, true, true, false},
        {"prediction", [](GDataSet* s) { s->m_bPrediction = true; }, true, true, false},
        {"no rows", [this](GDataSet* s) { AddColumn(s, L"Rowless"); }, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the column of an earlier case, which has the same name, would be found in
        // the output.
        fWorld.DeleteAllDataSets();
        GDataSet* set = fWorld.CreateDataSet(L"Marked");
        // The case is recognised by its label, so the label in the table and this text must change
        // together. Its set gets no ordinary column, because one with a value would give the set a
        // row.
        const bool rowless = std::string(c.what) == "no rows";
        if (!rowless)
            AddColumn(set, L"Mine", {1.5});
        c.mark(set);
        const std::wstring mine = rowless ? L"Rowless" : L"Mine";
        auto has = [&](const std::wstring& text) { return text.find(mine) != std::wstring::npos; };
        EXPECT_EQ(has(ExportToText([&](std::wostream& out) { fWorld.TextExportDataSets(out); })), c.text);
        EXPECT_EQ(has(ExportToText([&](std::wostream& out) { fWorld.CSVExportDataSets(out); })), c.csv);
        const std::wstring gis = ExportToText([&](std::wostream& out) { fWorld.GISExportDataSets(out); });
        EXPECT_EQ(has(gis), c.gis);
        // An empty selection writes nothing at all.
        if (!c.gis)
            EXPECT_EQ(gis, L"");
    }
    // A given list is filtered in place.
    fWorld.DeleteAllDataSets();
    GDataSet* shown = fWorld.CreateDataSet(L"Shown");
    AddColumn(shown, L"A", {1});
    GDataSet* fft = fWorld.CreateDataSet(L"FFT");
    AddColumn(fft, L"B", {1});
    fft->m_bFFT = true;
    // The FFT set is refused for its kind and 4242 names no set, so one ID of three is left. The
    // GIS export changes the caller's list, which is why this one is not const, unlike the lists
    // given to the text export.
    std::vector<uint32_t> ids = {fft->GetID(), 4242, shown->GetID()};
    ExportToText([&](std::wostream& out) { fWorld.GISExportDataSets(out, &ids); });
    EXPECT_EQ(ids, std::vector<uint32_t>{shown->GetID()});
}

// The expected lines are built from GetCellText, cell by cell, so the test follows the column's
// own formatting and checks what the exports add: separators, quotes and blanks.
TEST_F(ExportTest, RowTextsAreTheColumnsOwnInBothForms) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    GDataSet* set = fWorld.CreateDataSet(L"Kinds");
    std::vector<GColumn*> columns;
    auto add = [&](const std::wstring& name, const std::function<void(GColumn*)>& setUp) {
        // Every kind of column gets the same seven cells: five numbers, among them NaN and 0, then
        // a text and an empty number. The second cell is struck out. The format is set last, on
        // cells that already exist.
        GColumn* column = AddColumn(set, name, {1234.56789, -0.00012345, 1e15, kNaN, 0});
        column->AppendText(L"txt");
        column->AppendEmptyNumber();
        column->SetCellStatus(1, kCellStruckOut);
        setUp(column);
        columns.push_back(column);
    };
    add(L"places", [](GColumn* c) { c->m_precision = 2; });
    add(L"figures", [](GColumn* c) {
        c->m_bPrecisionDecimal = false;
        c->m_precision = 3;
    });
    add(L"scientific", [](GColumn* c) {
        c->m_bForceScientific = true;
        c->m_precision = 4;
    });
    add(L"clock", [](GColumn* c) { c->SetDataType(kColumnTimeOfDay1); });
    add(L"UTM", [](GColumn* c) {
        c->m_geoRole = kGeoLatitude;
        c->m_geoDisplay = kGeoUTM;
        c->m_precision = 5;
    });
    add(L"text", [](GColumn* c) { c->SetDataType(kColumnText); });
    // The last column is shorter: its missing rows are empty.
    columns.push_back(AddColumn(set, L"short", {7}));

    const std::vector<std::wstring> text =
        Lines(ExportToText([&](std::wostream& out) { fWorld.TextExportColumns(out); }));
    const std::vector<std::wstring> csv =
        Lines(ExportToText([&](std::wostream& out) { fWorld.CSVExportDataSets(out); }));
    // Four header lines in the text form and one in CSV, each followed by seven rows. The short
    // column does not cut the table down.
    ASSERT_EQ(text.size(), 4u + 7u);
    ASSERT_EQ(csv.size(), 1u + 7u);
    for (uint32_t row = 0; row < 7; ++row) {
        std::wstring full, display;
        for (size_t i = 0; i < columns.size(); ++i) {
            // The flag asks for full precision, which the text form writes; without it the cell
            // reads as displayed, which CSV writes.
            std::wstring f = columns[i]->GetCellText(row, true);
            // A time-of-day column's stored number, not the clock text that rounds it to whole
            // seconds and shows no date.
            double value = 0;
            // An empty cell must stay empty and not turn into the 0 that value starts with, hence
            // the two checks before the text is replaced.
            if (columns[i]->IsTimeOfDay() && !f.empty() && columns[i]->GetValue(row, value, false))
                f = FormatNumberFullPrecision(value);
            const std::wstring d = columns[i]->GetCellText(row, false);
            // A text that reads as a number is quoted, so that it reads back as a text.
            const bool givesText = columns[i]->m_dataType == kColumnText || columns[i]->IsTextCell(row);
            // A cell text of "7" is written with quotes and "txt" without, while an empty cell
            // becomes one blank.
            full += (i ? L"\t" : L"") + (f.empty()                     ? L" "
                                         : givesText && ParseDouble(f) ? L"\"" + f + L"\""
                                                                       : f);
            // CSV quotes any text cell that is not empty, whether or not it reads as a number, and
            // leaves an empty cell as nothing between the commas.
            display += (i ? L"," : L"") + (columns[i]->IsTextCell(row) && !d.empty() ? L"\"" + d + L"\"" : d);
        }
        EXPECT_EQ(text[4 + row], full) << "row " << row;
        EXPECT_EQ(csv[1 + row], display) << "row " << row;
    }
}

TEST_F(ExportTest, GISWritesDecimalDegreesAndPutsTheColumnsBack) {
    // The display type is shared by the whole program, so the value found here is kept for the
    // last line to put back.
    const int32_t saved = GetGlobalGeoDisplayType();
    SetGlobalGeoDisplayType(kGeoUTM, false, false);
    GDataSet* set = fWorld.CreateDataSet(L"Walk");
    GColumn* lat = AddColumn(set, L"lat", {45.5, 45.25});
    lat->SetGeoRole(kGeoLatitude, kGeoUTM);
    lat->m_precision = 2; // UTM shows one place whatever the precision
    GColumn* alt = AddColumn(set, L"Altitude", {100});
    alt->SetGeoRole(kGeoAltitude, kGeoUTM);
    // Under UTM the name no longer reads "lat": it comes from the display type. Name and units are
    // noted now as the state the export has to restore.
    const std::wstring utmName = lat->GetName();
    const std::wstring utmUnits = lat->GetUnits();
    EXPECT_EQ(utmName, GetStringByKey(L"IDSX_GPS_UNIT_UTM_NORTHING_LONG"));

    const std::vector<std::wstring> lines =
        Lines(ExportToText([&](std::wostream& out) { fWorld.GISExportDataSets(out); }));
    ASSERT_EQ(lines.size(), 3u);
    // The latitude column is written under its name for degrees and without a units line, while
    // Altitude keeps the name it was given.
    EXPECT_EQ(lines[0], GetStringByKey(L"IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME") + L"\tAltitude");
    // The precision of 2, which UTM ignores, applies again in degrees: 45.5 becomes 45.50.
    EXPECT_EQ(lines[1], L"45.50\t100");
    // Altitude has one row, and its missing second cell is written as -999 instead of a blank.
    EXPECT_EQ(lines[2], L"45.25\t-999");
    EXPECT_EQ(lat->GetName(), utmName);
    EXPECT_EQ(lat->GetUnits(), utmUnits);
    EXPECT_EQ(lat->m_geoDisplay, kGeoUTM);
    EXPECT_EQ(alt->GetName(), L"Altitude");
    SetGlobalGeoDisplayType(saved, false, false);
}

} // namespace

// The values include fractions without an exact binary form and both ends of the range: the
// smallest positive double, 5e-324, and the largest finite one.
TEST(ExportNumbers, FullPrecisionReadsBackToTheSameDouble) {
    for (double x :
         {0.1, 1.0 / 3.0, 21.123456789012345, -0.000125, 6.02214076e23, 5e-324, 1.7976931348623157e308}) {
        const std::wstring text = FormatNumberFullPrecision(x);
        // Exact equality is meant here: a tolerance would hide a lost last digit.
        EXPECT_EQ(std::wcstod(text.c_str(), nullptr), x) << text;
    }
    // Reading back alone would also accept 0.10000000000000001, so these two check that no
    // needless digits are written.
    EXPECT_EQ(FormatNumberFullPrecision(0.1), L"0.1");
    EXPECT_EQ(FormatNumberFullPrecision(22.5), L"22.5");
}
