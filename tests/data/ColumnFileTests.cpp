// The column's document element: write, read into an empty world and write again; the row lines and
// how each form reads; escaped free texts and texts of older documents; numbers that read back to the
// same double; which saves carry the rows; refused and repaired input; older element names.

#include "NumberTestSupport.h"
#include "TestDataHost.h"
#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SColumnOptions.h"
#include "data/SUnitConversion.h"
#include "data/SUnitConversionRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An application, a document and a data world with one data set, as a document read finds them.
class ColumnWorld {
public:
    ColumnWorld()
        : fApp(kTypeAppBrain, nullptr), fDocument(kTypeDocument, nullptr),
          fWorld(std::make_unique<GDataWorld>(&fApp)), fSet(new GDataSet(fWorld.get())) {
        fSet->SetName(L"Run 1");
        fWorld->InsertObject(fSet);
    }
    ~ColumnWorld() {
        fWorld.reset();
        ClearPendingMessages();
    }

    GColumn* Add(const std::wstring& name) {
        auto* column = new GColumn(fSet);
        column->SetName(name, false);
        fSet->InsertObject(column);
        return column;
    }

    // Reads one DataColumn element into a new column of the data set.
    GColumn* Read(const std::wstring& text) {
        std::wistringstream in(text);
        GFileIO reader(in);
        EXPECT_EQ(reader.GetNextTag(), kTagDataColumn);
        auto* column = new GColumn(fSet);
        fSet->InsertObject(column);
        column->ReadFromFile(reader);
        return column;
    }

    GStdObject fApp;
    GStdObject fDocument;
    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fSet;
};

std::wstring Write(GColumn& column) {
    gTagIndentLevel = 0;
    std::wostringstream out;
    column.WriteToXKDXStream(out);
    return out.str();
}

// The lines between the ColumnCells tags; empty when the element has none.
std::wstring CellLines(const std::wstring& element) {
    const std::wstring open = L"<ColumnCells>\n", close = L"</ColumnCells>";
    size_t begin = element.find(open);
    if (begin == std::wstring::npos)
        return L"";
    begin += open.size();
    return element.substr(begin, element.find(close) - begin);
}

// A column element holding only the given rows.
std::wstring ElementWithCells(const std::wstring& lines, const std::wstring& extra = L"") {
    return L"<DataColumn>\n" + extra + L"<ColumnCells>\n" + lines + L"</ColumnCells>\n</DataColumn>\n";
}

GCell Cell(double value, int32_t status, int32_t kind, const std::wstring& text = L"") {
    GCell cell(value, status, kind);
    cell.m_cellText = text;
    return cell;
}

void ExpectSameCells(const GColumn& column, const std::vector<GCell>& expected, const std::wstring& what) {
    ASSERT_EQ(column.GetNumRows(), expected.size()) << what;
    for (size_t row = 0; row < expected.size(); ++row) {
        const GCell& got = column.m_cells[row];
        const GCell& want = expected[row];
        EXPECT_EQ(got.m_cellStatus, want.m_cellStatus) << what << " row " << row;
        EXPECT_EQ(got.m_cellKind, want.m_cellKind) << what << " row " << row;
        if (want.m_cellKind == kCellText) {
            EXPECT_EQ(got.m_cellText.str(), want.m_cellText.str()) << what << " row " << row;
        } else if (std::isnan(want.m_cellValue)) {
            EXPECT_TRUE(std::isnan(got.m_cellValue)) << what << " row " << row;
        } else {
            EXPECT_EQ(got.m_cellValue, want.m_cellValue) << what << " row " << row;
        }
    }
}

// Every precision kind goes with scientific notation or without it, shown as chosen (scientific to
// three significant figures has two decimal places) and read back from the file as written.
TEST(ColumnFileTest, EveryPrecisionKindWithOrWithoutScientificNotationReadsBackAsShown) {
    const struct {
        bool decimalPlaces, scientific;
        std::wstring shown;
    } cases[] = {
        {true, false, L"1234.568"},
        {false, false, FormatNumber(1234.5678, 3, 2)},
        {true, true, FormatNumber(1234.5678, 3, 4)},
        {false, true, FormatNumber(1234.5678, 2, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "decimal places " << c.decimalPlaces << " scientific " << c.scientific);
        ColumnWorld world;
        GColumn* column = world.Add(L"X");
        column->m_precision = 3;
        column->m_bAutomaticDecimal = false;
        column->m_bPrecisionDecimal = c.decimalPlaces;
        column->m_bForceScientific = c.scientific;
        column->AppendValue(1234.5678);
        EXPECT_EQ(column->GetCellDisplayText(0), c.shown);
        GColumn* read = world.Read(Write(*column));
        EXPECT_EQ(read->m_bPrecisionDecimal, c.decimalPlaces);
        EXPECT_EQ(read->m_bForceScientific, c.scientific);
        EXPECT_EQ(read->m_precision, 3);
        EXPECT_EQ(read->GetCellDisplayText(0), c.shown);
    }
}

TEST(ColumnFileTest, WriteReadWriteKeepsEveryKindOfRowAndTheFreeTexts) {
    const std::wstring name = L"A&B <x>\ny";
    const std::wstring units = L"m<s>&\n2";
    const std::wstring text = L"<tag> & \"q\"\nline 2\r\u00b0 Zebra";
    std::wstring first;
    {
        ColumnWorld world;
        GColumn* column = world.Add(name);
        column->SetUnits(units);
        column->m_matchTag = L"Tag<&>\n";
        column->m_timeOfDayFormat = L"hh<mm>&\n";
        column->m_errorValue = 0.1;
        column->m_generateStart = -1e-7;
        for (double v : {1.5, 0.1, -123456789.123, 1e99, 1.1e-99, 2.0 / 3.0})
            column->AppendValue(v);
        column->AppendText(text);
        column->AppendText(L"a:b");
        column->AppendValue(3.25);
        column->StrikeThroughOrRestoreRows(8, 8, true, false);
        column->AppendValue(7);
        column->AppendValue(0);
        column->BlankRows(10, 10); // a blank in the middle
        column->AppendValue(8);
        column->AppendEmptyNumber(); // a valid row holding NaN
        column->AppendValue(9);
        column->AppendValue(10);
        column->AppendValue(0);
        column->BlankRows(15, 15); // a trailing blank
        first = Write(*column);
    }
    EXPECT_NE(first.find(L"\nZ3 1:3.25\n"), std::wstring::npos);
    EXPECT_NE(first.find(L"\n7\nZ2 2:\n8\nZ1 1:#\n9\n10\nZ2 2:\n</ColumnCells>"), std::wstring::npos)
        << first;
    EXPECT_NE(first.find(L"\n0.6666666666666666\n"), std::wstring::npos);
    // No free text leaves its element or breaks a row line.
    for (const wchar_t* raw : {L"<x>", L"<s>", L"<tag>", L"Tag<", L"hh<", L"\"q\"\n", L"\r"})
        EXPECT_EQ(first.find(raw), std::wstring::npos) << raw;

    std::wstring second;
    {
        ColumnWorld world;
        GColumn* column = world.Read(first);
        EXPECT_EQ(column->GetName(), name);
        EXPECT_EQ(column->GetUnits(), units);
        EXPECT_EQ(column->m_matchTag, L"Tag<&>\n");
        EXPECT_EQ(column->m_timeOfDayFormat, L"hh<mm>&\n");
        EXPECT_EQ(column->m_errorValue, 0.1);
        EXPECT_EQ(column->m_generateStart, -1e-7);
        ExpectSameCells(*column,
                        {Cell(1.5, 1, 1), Cell(0.1, 1, 1), Cell(-123456789.123, 1, 1), Cell(1e99, 1, 1),
                         Cell(1.1e-99, 1, 1), Cell(2.0 / 3.0, 1, 1), Cell(0, 1, 2, text),
                         Cell(0, 1, 2, L"a:b"), Cell(3.25, 3, 1), Cell(7, 1, 1), Cell(kNaN, 2, 2),
                         Cell(8, 1, 1), Cell(kNaN, 1, 1), Cell(9, 1, 1), Cell(10, 1, 1), Cell(kNaN, 2, 2)},
                        L"first read");
        second = Write(*column);
    }
    // Blank rows, in the middle and at the end, come back blank: nothing differs.
    EXPECT_EQ(second, first);

    ColumnWorld world;
    EXPECT_EQ(Write(*world.Read(second)), second);
}

TEST(ColumnFileTest, RowLinesAndWhatTheyReadBackAs) {
    struct Case {
        const wchar_t* what;
        std::vector<GCell> cells;
        const wchar_t* lines;
        std::vector<GCell> readBack;
        bool textColumn = false; // a column of texts, whose marker lines read as texts
    } cases[] = {
        {L"no rows", {}, L"Z2 1:\n", {}},
        {L"no rows in a text column", {}, L"Z2 1:\n", {}, true},
        {L"one blank text row in a text column", {Cell(0, 2, 2)}, L"Z2 2:\n", {Cell(kNaN, 2, 2)}, true},
        // The rows a text typed below a text column's end leaves hold no number, and show nothing.
        {L"rows without a number in a text column",
         {Cell(kNaN, 1, 1), Cell(kNaN, 2, 1), Cell(0, 1, 2, L"x")},
         L"Z1 2:\nZ2 2:\nZ1 2:x\n",
         {Cell(0, 1, 2), Cell(kNaN, 2, 2), Cell(0, 1, 2, L"x")},
         true},
        {L"struck-out number in a text column",
         {Cell(3.25, 3, 1)},
         L"Z3 2:3.25\n",
         {Cell(0, 3, 2, L"3.25")},
         true},
        {L"blanks between numbers",
         {Cell(1.5, 1, 1), Cell(kNaN, 2, 1), Cell(kNaN, 2, 1), Cell(2, 1, 1)},
         L"1.5\nZ2 1:\nZ2 1:\n2\n",
         {Cell(1.5, 1, 1), Cell(kNaN, 2, 1), Cell(kNaN, 2, 1), Cell(2, 1, 1)}},
        {L"trailing blanks",
         {Cell(1, 1, 1), Cell(2, 1, 1), Cell(3, 2, 1), Cell(0, 2, 2)},
         L"1\n2\nZ2 1:\nZ2 2:\n",
         {Cell(1, 1, 1), Cell(2, 1, 1), Cell(kNaN, 2, 1), Cell(kNaN, 2, 2)}},
        // One blank number row is written as a column without rows is, and reads back as one.
        {L"one blank row", {Cell(3, 2, 1)}, L"Z2 1:\n", {}},
        {L"one blank text row", {Cell(0, 2, 2)}, L"Z2 2:\n", {Cell(kNaN, 2, 2)}},
        {L"struck-out number", {Cell(3.25, 3, 1)}, L"Z3 1:3.25\n", {Cell(3.25, 3, 1)}},
        {L"struck-out text", {Cell(0, 3, 2, L"x")}, L"Z3 2:x\n", {Cell(0, 3, 2, L"x")}},
        {L"text with a colon", {Cell(0, 1, 2, L"a:b")}, L"Z1 2:a:b\n", {Cell(0, 1, 2, L"a:b")}},
        {L"empty text", {Cell(0, 1, 2)}, L"Z1 2:\n", {Cell(0, 1, 2)}},
        {L"NaN and infinite numbers",
         {Cell(kNaN, 1, 1), Cell(INFINITY, 1, 1), Cell(kNaN, 3, 1)},
         L"Z1 1:#\nZ1 1:#\nZ3 1:#\n",
         {Cell(kNaN, 1, 1), Cell(kNaN, 1, 1), Cell(kNaN, 3, 1)}},
    };
    for (const Case& c : cases) {
        ColumnWorld world;
        GColumn* column = world.Add(L"X");
        if (c.textColumn)
            column->m_dataType = kColumnText;
        for (const GCell& cell : c.cells)
            column->m_cells.push_back(cell);
        const std::wstring element = Write(*column);
        EXPECT_EQ(CellLines(element), c.lines) << c.what;
        GColumn* read = world.Read(element);
        ExpectSameCells(*read, c.readBack, c.what);
        // Written again, the column writes the rows it was read from.
        EXPECT_EQ(CellLines(Write(*read)), c.lines) << c.what;
    }
}

TEST(ColumnFileTest, ReadsRowLinesOfEveryForm) {
    struct Case {
        const wchar_t* line;
        GCell cell;
    } cases[] = {
        {L"  42.5 \t", Cell(42.5, 1, 1)},
        {L"+7", Cell(7, 1, 1)},
        {L"-.5e1", Cell(-5, 1, 1)},
        {L"1e999", Cell(1e99, 1, 1)},
        {L"-1e-999", Cell(0, 1, 1)},
        {L"Z1 1:#", Cell(kNaN, 1, 1)},
        {L"Z1 1:#junk", Cell(kNaN, 1, 1)},
        {L"Z1 1:", Cell(0, 1, 2)},
        {L"Z1 1:12.5", Cell(12.5, 1, 1)},
        {L"Z1 1:NaN", Cell(0, 1, 2, L"NaN")},
        {L"Z3", Cell(0, 3, 2, L"Z3")},
        {L"Z3 2:a&#60;b&#10;c", Cell(0, 3, 2, L"a<b\nc")},
        {L"Z1 2:a&b <old>", Cell(0, 1, 2, L"a&b <old>")},
        {L"Z1 7:5", Cell(5, 1, 1)},
        // Numbers beyond what a column keeps follow the typed values' rule, and are counted.
        {L"1e-300", Cell(0, 1, 1)},
        {L"-1e-300", Cell(0, 1, 1)},
        {L"1.797e308", Cell(1e99, 1, 1)},
        {L"-1e150", Cell(-1e99, 1, 1)},
        {L"Z3 1:-1e-300", Cell(0, 3, 1)},
        {L"Z1 1:2e200", Cell(1e99, 1, 1)},
        {L"1.1e-99", Cell(1.1e-99, 1, 1)},
        {L"Z1 1:-1.1e-99", Cell(-1.1e-99, 1, 1)},
    };
    for (const Case& c : cases) {
        ColumnWorld world;
        TakeValuesKeptInColumnRange();
        ExpectSameCells(*world.Read(ElementWithCells(std::wstring(c.line) + L"\r\n\n")), {c.cell}, c.line);
        const bool changed = std::wstring(c.line).find(L"e-300") != std::wstring::npos ||
                             std::wstring(c.line).find(L"e308") != std::wstring::npos ||
                             std::wstring(c.line).find(L"e150") != std::wstring::npos ||
                             std::wstring(c.line).find(L"e200") != std::wstring::npos ||
                             std::wstring(c.line) == L"1e999";
        EXPECT_EQ(TakeValuesKeptInColumnRange(), changed ? 1u : 0u) << WideToUTF8String(c.line);
    }
    // In a text column every marker line is a text and a plain line still a number.
    ColumnWorld world;
    GColumn* column =
        world.Read(ElementWithCells(L"Z1 1:12.5\n3\n", L"<ColumnDataType>4</ColumnDataType>\n"));
    ExpectSameCells(*column, {Cell(0, 1, 2, L"12.5"), Cell(3, 1, 1)}, L"text column");
    // An element with nothing at all between its tags, not even a line break, holds no rows.
    for (const wchar_t* empty : {L"<DataColumn>\n<ColumnCells></ColumnCells>\n</DataColumn>\n",
                                 L"<DataColumn>\n<ColumnCells>\n</ColumnCells>\n</DataColumn>\n"}) {
        ColumnWorld emptyWorld;
        ExpectSameCells(*emptyWorld.Read(empty), {}, empty);
    }
}

// A line that is no row the writer writes is no cell: a plain line that is not a number alone (a
// number cut by damage into the line after it, a number with a tail, no number at all), a marker
// that does not begin its line. The element is damage, named for the damage report, and the column
// takes none of its rows, so that no cell of another row moves up.
TEST(ColumnFileTest, ALineThatIsNoCellIsDamage) {
    for (const wchar_t* line : {L"3.40000000000000\x01\xe9\x7f$%00000001", L"42.5 and more", L"1e5x", L"2e",
                                L"0x10", L"abc", L"1.2.3", L".", L"-", L"3.4 Z1 1:5", L"\x7f\x01Z1 2:text"}) {
        SCOPED_TRACE(WideToUTF8String(line));
        ColumnWorld world;
        std::wistringstream in(ElementWithCells(L"1\n2\n" + std::wstring(line) + L"\n4\n"));
        GFileIO reader(in);
        ASSERT_EQ(reader.GetNextTag(), kTagDataColumn);
        auto* column = new GColumn(world.fSet);
        world.fSet->InsertObject(column);
        column->ReadFromFile(reader);
        EXPECT_EQ(reader.GetDamage(), L"<ColumnCells>");
        EXPECT_EQ(column->GetNumRows(), 0u);
    }
}

TEST(ColumnFileTest, NumbersReadBackToTheSameDoubleAsStrtodGives) {
    std::mt19937_64 random(20240521);
    std::uniform_int_distribution<int> exponent(-98, 98);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  0.3,
                                  1.0 / 3.0,
                                  123456789012345678.0,
                                  5e-324 * 0 + 1.1e-99,
                                  1e99,
                                  -9.999999999999999e98,
                                  4.35,
                                  2.675};
    for (int i = 0; i < 2000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));

    ColumnWorld world;
    GColumn* column = world.Add(L"X");
    for (double v : values)
        column->AppendValue(v);
    const std::wstring element = Write(*column);
    GColumn* read = world.Read(element);
    ASSERT_EQ(read->GetNumRows(), values.size());
    std::wistringstream lines(CellLines(element));
    std::wstring line;
    for (size_t row = 0; row < values.size() && std::getline(lines, line); ++row) {
        const std::string narrow(line.begin(), line.end());
        EXPECT_EQ(std::strtod(narrow.c_str(), nullptr), read->m_cells[row].m_cellValue) << narrow;
        const double got = read->m_cells.Value(row);
        const double written = column->m_cells.Value(row);
        EXPECT_EQ(std::memcmp(&got, &written, 8), 0) << narrow;
    }
}

TEST(ColumnFileTest, RowsAreWrittenOnlyWhenTheSaveAllowsIt) {
    TestDataHost host;
    int32_t& mode = host.saveMode;
    const uint32_t& gProgress = host.progressCells;

    ColumnWorld world;
    GColumn* typed = world.Add(L"Typed");
    typed->AppendValue(1);
    typed->AppendValue(2);
    GColumn* computed = world.Add(L"Computed");
    computed->AppendValue(3);
    GStdObject calcSource(kTypeSourceCalcColumn, nullptr);
    computed->m_dataSourceID = calcSource.GetID();

    struct Case {
        int32_t mode;
        bool typedCells, computedCells;
    } cases[] = {{kSaveOrdinary, true, false}, {kSaveAutomatic, false, false}, {kSaveHandheld, true, true}};
    for (const Case& c : cases) {
        mode = c.mode;
        EXPECT_EQ(Write(*typed).find(L"<ColumnCells>") != std::wstring::npos, c.typedCells) << c.mode;
        EXPECT_EQ(Write(*computed).find(L"<ColumnCells>") != std::wstring::npos, c.computedCells) << c.mode;
    }
    EXPECT_EQ(gProgress, 2u + 2u + 1u);

    mode = kSaveOrdinary;
    typed->Message(kMsgDoNotStoreCells, nullptr);
    EXPECT_EQ(Write(*typed).find(L"<ColumnCells>"), std::wstring::npos);
    typed->Message(kMsgStoreCells, nullptr);
    EXPECT_NE(Write(*typed).find(L"<ColumnCells>"), std::wstring::npos);
    typed->SetWriteOn(false);
    EXPECT_EQ(Write(*typed), L"");
}

TEST(ColumnFileTest, ElementsReadWithTheirRulesAndOlderNames) {
    ColumnWorld world;
    GColumn* column = world.Read(L"<DataColumn>\n"
                                 L"<ColumnTreatAsText>1</ColumnTreatAsText>\n"
                                 L"<ColumnDataType>0</ColumnDataType>\n"
                                 L"<ColumnDisplayPPInterval>7</ColumnDisplayPPInterval>\n"
                                 L"<ColumnAutoIDInstanceID>x&#38;y</ColumnAutoIDInstanceID>\n"
                                 L"<ColumnAutoIDAllowUserDelete>0</ColumnAutoIDAllowUserDelete>\n"
                                 L"<ColumnAutoIDSensorColumn>1</ColumnAutoIDSensorColumn>\n"
                                 L"<ColumnStart>nan</ColumnStart>\n"
                                 L"<ColumnEnd>inf</ColumnEnd>\n"
                                 L"<ColumnIncrement>0.25</ColumnIncrement>\n"
                                 L"<ColumnErrorValue>nan</ColumnErrorValue>\n"
                                 L"<ColumnProtected>yes</ColumnProtected>\n"
                                 L"<ColumnPPSize>abc</ColumnPPSize>\n"
                                 L"<SorvadaCalcEquation>x*2</SorvadaCalcEquation>\n"
                                 L"<ColumnType>3</ColumnType>\n"
                                 L"</DataColumn>\n");
    EXPECT_EQ(column->m_dataType, kColumnText) << "treated as text whatever type follows";
    EXPECT_EQ(column->m_pointInterval, 5);
    EXPECT_FALSE(column->m_bPointIntervalAuto);
    EXPECT_EQ(column->m_matchTag, L"x&y");
    EXPECT_FALSE(column->m_bAllowUserDelete);
    EXPECT_TRUE(column->m_bSensorColumn);
    EXPECT_EQ(column->m_generateStart, 0.0);
    EXPECT_EQ(column->m_generateEnd, 0.0);
    EXPECT_EQ(column->m_generateIncrement, 0.25);
    EXPECT_TRUE(std::isnan(column->m_errorValue));
    EXPECT_FALSE(column->m_bProtected);
    EXPECT_EQ(column->m_pointSize, 0);
    EXPECT_EQ(column->m_oldCalcEquation, L"x*2");

    // Marker intervals snap to the nearest offered one; ties go to the later entry.
    struct Case {
        int value, interval;
    } cases[] = {{7, 5}, {8, 10}, {15, 20}, {0, 1}, {-3, 1}, {100, 100}, {20000, 1}};
    for (const Case& c : cases) {
        GColumn* snapped =
            world.Read(L"<DataColumn>\n<ColumnDisplayPPIntervalAuto>1</ColumnDisplayPPIntervalAuto>"
                       L"<ColumnDisplayPPInterval>" +
                       std::to_wstring(c.value) + L"</ColumnDisplayPPInterval>\n</DataColumn>\n");
        EXPECT_EQ(snapped->m_pointInterval, c.interval) << c.value;
        EXPECT_FALSE(snapped->m_bPointIntervalAuto);
    }
}

TEST(ColumnFileTest, NegativeStartTimeIsRefusedAndTimesStillParse) {
    ColumnWorld world;
    GColumn* column = world.Read(L"<DataColumn>\n<ColumnDataType>1</ColumnDataType>\n"
                                 L"<StartTime>-5</StartTime>\n</DataColumn>\n");
    EXPECT_GE(column->m_startTime, 0);
    GColumn* kept = world.Read(L"<DataColumn>\n<StartTime>86400</StartTime>\n</DataColumn>\n");
    EXPECT_EQ(kept->m_startTime, 86400);
    // No assertion is met on the way (outside a recording scope it would fail the test).
    EXPECT_TRUE(std::isfinite(column->ParseTimeOfDayValue(0.0, L"10:00:00")));
}

TEST(ColumnFileTest, LiveReadoutSettingTellsTheDocument) {
    TestDataHost host;
    const int& gCleared = host.noLiveReadoutClears;
    const std::wstring element =
        L"<DataColumn>\n<ColumnShowLiveReadout>1</ColumnShowLiveReadout>\n</DataColumn>\n";
    {
        ColumnWorld world;
        EXPECT_TRUE(world.Read(element)->GetShowLiveReadout());
        EXPECT_EQ(gCleared, 1);
    }
    {
        GStdObject app(kTypeAppBrain, nullptr);
        GDataWorld dataWorld(&app);
        auto* set = new GDataSet(&dataWorld);
        dataWorld.InsertObject(set);
        auto* column = new GColumn(set);
        set->InsertObject(column);
        std::wistringstream in(element);
        GFileIO reader(in);
        reader.GetNextTag();
        StRecordAssertions assertions;
        column->ReadFromFile(reader);
        ASSERT_EQ(assertions.Count(), 1u);
        EXPECT_EQ(assertions.Failures()[0].function, "ProcessTag");
        EXPECT_EQ(gCleared, 1);
    }
    ClearPendingMessages();
}

TEST(ColumnFileTest, ReadingRowsAsksTheSourceToRecompute) {
    ClearPendingMessages();
    ColumnWorld world;
    GColumn* column =
        world.Read(ElementWithCells(L"1\n", L"<DataObjectDataSource>4321</DataObjectDataSource>\n"));
    EXPECT_EQ(column->m_dataSourceID, 4321u);
    EXPECT_TRUE(IsMessageIdQueued(kMsgRecomputeAfterRead));
}

// Reading a column finds its automatic decimal places from every number it holds, struck out or not:
// each way a column's automatic places are chosen afresh leaves the places its cells ask, so that
// saving, opening and saving again writes the same element.
TEST(ColumnFileTest, AutomaticPlacesChosenAfreshAreThoseTheCellsAsk) {
    struct Case {
        const char* what;
        std::function<void(GColumn&)> choose;
    };
    const Case cases[] = {
        // As a column is taken over with its cells by a sensor or the collection's own columns.
        {"automatic places given", [](GColumn& column) { column.SetDisplayPrecision(-1); }},
        {"automatic places ticked in the options",
         [](GColumn& column) {
             SColumnOptions options = column.GetColumnOptions(false);
             options.m_displayOptions.m_bAutomaticDecimal = false;
             column.SetColumnOptions(options);
             options.m_displayOptions.m_bAutomaticDecimal = true;
             column.SetColumnOptions(options);
         }},
        {"units converted to automatic places",
         [](GColumn& column) {
             SUnitConversionRequest request;
             request.m_columnID = column.GetID();
             request.m_toPlaces = -1;
             request.m_conversion.m_tree.reset(
                 MakeMultiplyNode(MakeNameNode(kNodeVariable, "x"), MakeNameNode(kNodeCoefficient1, "A")),
                 DeleteTree);
             request.m_conversion.m_coefficients = {1.0};
             column.ConvertUnits(request);
         }},
    };
    for (const Case& c : cases) {
        std::wstring first;
        {
            ColumnWorld world;
            GColumn* column = world.Add(L"Drops");
            for (double v : {1.0, -2.5, 0.125})
                column->AppendValue(v);
            column->StrikeThroughOrRestoreRows(2, 2, true, false);
            column->AppendText(L"9.87654");
            c.choose(*column);
            EXPECT_TRUE(column->m_bAutomaticDecimal) << c.what;
            EXPECT_EQ(column->m_precision, 3) << c.what;
            first = Write(*column);
        }
        ColumnWorld world;
        GColumn* read = world.Read(first);
        EXPECT_EQ(read->m_precision, 3) << c.what;
        EXPECT_EQ(Write(*read), first) << c.what;
    }
}

} // namespace
