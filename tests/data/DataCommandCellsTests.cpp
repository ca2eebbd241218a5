// What the data commands do to the cells they were not asked to change: sorting a data set with a
// shorter column, changing a column's data type, and the questions before Generate and Delete reach
// beyond the column chosen.

#include "DataSetManageTestWorld.h"
#include "TestSupport.h"

#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/SColumnOptions.h"
#include "data/SDataSetDlgOptions.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

int32_t ValidateManualColumnOptions(const SColumnOptions& options);

namespace {

using namespace manage_test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The answers a scripted question gives.
constexpr int kYes = -8;
constexpr int kNo = -9;

// A row as status/kind/content: a text row's text, a number row's number (nothing for a blank row
// or NaN).
std::wstring RowAsText(const GColumn* column, uint32_t row) {
    const GCell cell = column->GetCells()[row];
    std::wstring content = cell.m_cellText.str();
    if (cell.m_cellKind == kCellNumber) {
        content.clear();
        if (cell.m_cellStatus != kCellBlank && !std::isnan(cell.m_cellValue)) {
            wchar_t number[32];
            std::swprintf(number, 32, L"%g", cell.m_cellValue);
            content = number;
        }
    }
    return std::to_wstring(cell.m_cellStatus) + L"/" + std::to_wstring(cell.m_cellKind) + L"/" + content;
}

std::vector<std::wstring> RowsAsText(const GColumn* column) {
    std::vector<std::wstring> rows;
    for (uint32_t row = 0; row < column->GetNumRows(); ++row)
        rows.push_back(RowAsText(column, row));
    return rows;
}

std::vector<std::wstring> Texts(const StScriptMessageBoxes& boxes) {
    std::vector<std::wstring> texts;
    for (const SMessageBoxRequest& request : boxes.Requests())
        texts.push_back(request.message);
    return texts;
}

class DataCommandCellsTest : public ::testing::Test {
protected:
    ManageTestWorld fDoc;

    // Sorts the data set by the column through the sort dialog.
    void SortBy(GDataSet* set, const std::wstring& key, bool ascending) {
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            auto* sort = std::any_cast<SSortDataSetRecord*>(record);
            sort->m_sortColumnName = key;
            sort->m_bAscending = ascending;
            return true;
        });
        const std::vector<uint32_t> ids{set->GetID()};
        fDoc.world->SortDataSet(&ids);
    }
};

TEST_F(DataCommandCellsTest, SortingMovesTheRowsAShorterColumnHasAndInventsNone) {
    struct Case {
        const char* what;
        bool ascending;
        std::vector<std::wstring> force; // Force's rows after the sort by Time
    } cases[] = {
        // Time is in order already: Force keeps its three rows and gains none.
        {"in order", true, {L"1/1/5", L"1/1/6", L"1/1/7"}},
        // Reversed: Force's rows go to the bottom, the rows above are blank and show nothing.
        {"reversed", false, {L"2/1/", L"2/1/", L"2/1/", L"2/1/", L"2/1/", L"1/1/7", L"1/1/6", L"1/1/5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fDoc.world->DeleteAllDataSets();
        GDataSet* set = fDoc.NewSet(L"Run");
        GColumn* time = fDoc.AddColumn(set, L"Time", {0, 1, 2, 3, 4, 5, 6, 7});
        GColumn* temperature = fDoc.AddColumn(set, L"Temperature", {20, 21, 22, 23, 24, 25, 26, 27});
        GColumn* force = fDoc.AddColumn(set, L"Force", {5, 6, 7});
        SortBy(set, L"Time", c.ascending);
        EXPECT_EQ(RowsAsText(force), c.force);
        EXPECT_EQ(time->GetNumRows(), 8u);
        EXPECT_EQ(temperature->GetValuesWithNANs().front(), c.ascending ? 20 : 27);
        for (uint32_t row = 0; row < force->GetNumRows(); ++row)
            if (force->GetCellStatus(row) == kCellBlank) {
                EXPECT_TRUE(std::isnan(force->GetCells()[row].m_cellValue)) << "a blank holds no number";
                EXPECT_EQ(force->GetCellDisplayText(row), L"") << "and shows none";
                EXPECT_EQ(force->GetCellText(row, true), L"") << "nor gives one to edit";
            }
    }
}

TEST_F(DataCommandCellsTest, ChangingTheDataTypeKeepsBlanksBlankAndLosesNoText) {
    struct Case {
        const char* what;
        int32_t from;
        int32_t to;
        std::vector<std::wstring> rows; // after the change, as status/kind/shown text
    } cases[] = {
        // Rows: 1.5, blank, struck-out 2, text "n/a", NaN.
        {"numbers to text", kColumnNumber, kColumnText, {L"1/2/1.5", L"2/2/", L"3/2/2", L"1/2/n/a", L"1/2/"}},
        // Rows: "3.25", blank, struck-out "4", "n/a", empty text (a field left empty, as an import
        // reads it, stays the empty row it is).
        {"text to numbers",
         kColumnText,
         kColumnNumber,
         {L"1/1/3.25", L"2/1/", L"3/1/4", L"1/2/n/a", L"1/2/"}},

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fDoc.world->DeleteAllDataSets();
        GDataSet* set = fDoc.NewSet(L"Run");
        GColumn* column = fDoc.AddColumn(set, L"Column");
        column->SetDataType(c.from);
        if (c.from == kColumnNumber) {
            column->AppendValue(1.5);
            column->AppendEmptyNumber();
            column->AppendValue(2);
            column->AppendText(L"n/a");
            column->AppendValue(kNaN);
        } else {
            for (const wchar_t* text : {L"3.25", L"", L"4", L"n/a", L""})
                column->AppendText(text);
        }
        column->BlankRows(1, 1);
        column->StrikeThroughOrRestoreRows(2, 2, true, false);

        EXPECT_TRUE(column->SetDataType(c.to));
        EXPECT_EQ(RowsAsText(column), c.rows);
        // What looks blank is blank to an export and a copy too, not a number that is none.
        for (uint32_t row = 0; row < column->GetNumRows(); ++row)
            if (column->GetCellDisplayText(row).empty())
                EXPECT_EQ(column->GetCellText(row, true), L"") << "row " << row;
    }
}

// A blank row stays a blank row after every change of type and any chain of them, and a text row
// left empty stays the empty row it is: neither becomes a number that is none.
TEST_F(DataCommandCellsTest, EveryChangeOfTheDataTypeKeepsABlankBlank) {
    for (int32_t from = kColumnNumber; from <= kColumnText; ++from)
        for (int32_t to = kColumnNumber; to <= kColumnText; ++to) {
            if (from == to)
                continue;
            SCOPED_TRACE(::testing::Message() << "type " << from << " to " << to);
            fDoc.world->DeleteAllDataSets();
            GColumn* column = fDoc.AddColumn(fDoc.NewSet(L"Run"), L"Column");
            column->SetDataType(from);
            if (from == kColumnText)
                for (const wchar_t* text : {L"1", L"", L"", L"2"})
                    column->AppendText(text);
            else
                for (double value : {1.0, 0.0, 0.0, 2.0})
                    column->AppendValue(value);
            column->BlankRows(1, 1); // row 2 is an empty text in a text column, else a number
            for (int32_t type : {to, from, to}) {
                column->SetDataType(type);
                for (uint32_t row : {1u, 2u}) {
                    if (row == 2 && from != kColumnText)
                        continue;
                    SCOPED_TRACE(::testing::Message() << "row " << row << " as type " << type);
                    EXPECT_EQ(column->GetCellDisplayText(row), L"");
                    EXPECT_EQ(column->GetCellText(row, true), L"");
                    const GCell cell = column->GetCells()[row];
                    if (row == 1) {
                        EXPECT_EQ(cell.m_cellStatus, kCellBlank);
                    } else {
                        EXPECT_EQ(cell.m_cellStatus, kCellValid);
                        EXPECT_EQ(cell.m_cellKind, kCellText);
                    }
                }
            }
        }
}

TEST_F(DataCommandCellsTest, GenerateNamesEveryColumnWhoseDataItReplaces) {
    GDataSet* first = fDoc.NewSet(L"Data Set");
    GDataSet* second = fDoc.NewSet(L"Data Set 2");
    GColumn* x1 = fDoc.AddColumn(first, L"X", {1, 2});
    GColumn* x2 = fDoc.AddColumn(second, L"X", {10, 20, 30, 40});
    x2->StrikeThroughOrRestoreRows(1, 1, true, false);
    GColumn* struckOnly = fDoc.AddColumn(first, L"Struck", {3});
    struckOnly->StrikeThroughOrRestoreRows(0, 0, true, false);

    SColumnOptions options = x1->GetColumnOptions();
    options.m_bEdit = true;
    options.m_bUseName = false;
    options.m_bUseGenerate = true;
    options.m_bGenerateValues = true;
    options.m_dialogNumbers = {static_cast<double>(x1->GetID()), static_cast<double>(x2->GetID())};
    {
        StScriptMessageBoxes boxes({kNo});
        EXPECT_EQ(ValidateManualColumnOptions(options), 8);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        const std::wstring& question = boxes.Requests()[0].message;
        EXPECT_NE(question.find(x1->GetFullName()), std::wstring::npos) << question;
        EXPECT_NE(question.find(x2->GetFullName()), std::wstring::npos) << question;
    }
    // A single column whose only row is struck out still holds data: asked too.
    options.m_dialogNumbers = {static_cast<double>(struckOnly->GetID())};
    StScriptMessageBoxes boxes({kNo});
    EXPECT_EQ(ValidateManualColumnOptions(options), 8);
    EXPECT_EQ(Texts(boxes), std::vector<std::wstring>{GetStringByKey(L"IDSX_GENERATE_WILL_WIPEOUT_DATA")});
}

TEST_F(DataCommandCellsTest, DeleteColumnByNameNamesWhatElseGoesAndNoKeepsEverything) {
    GDataSet* first = fDoc.NewSet(L"Data Set");
    GDataSet* second = fDoc.NewSet(L"Data Set 2");
    GColumn* x1 = fDoc.AddColumn(first, L"X", {1, 2});
    GColumn* x2 = fDoc.AddColumn(second, L"X", {10, 20});
    GColumn* calc = first->NewColumnFromNames(L"Double", L"D", L"", L"2*\"X\"");
    ASSERT_NE(calc, nullptr);
    const std::vector<uint32_t> ids{x1->GetID(), x2->GetID()};
    const std::vector<uint32_t> computed = fDoc.world->GetColumnsComputedFrom({x1->GetID()});
    EXPECT_EQ(computed, std::vector<uint32_t>{calc->GetID()});

    {
        StScriptMessageBoxes boxes({kNo});
        std::vector<uint32_t> chosen = ids;
        fDoc.world->Message(kMsgDWDeleteAndRebuild, &chosen);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        const std::wstring& question = boxes.Requests()[0].message;
        EXPECT_NE(question.find(x2->GetFullName()), std::wstring::npos) << question;
        EXPECT_NE(question.find(calc->GetFullName()), std::wstring::npos) << question;
        EXPECT_EQ(question.find(L"\"" + x1->GetFullName()), std::wstring::npos)
            << "the chosen one is no news";
        EXPECT_EQ(first->GetChildCount(), 2u);
        EXPECT_EQ(second->GetChildCount(), 1u);
        EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_BLANK"));
    }
    // From the data browser the chosen columns are what goes; only the computed one is news.
    const std::wstring secondX = x2->GetFullName();
    StScriptMessageBoxes boxes({kYes});
    std::vector<uint32_t> chosen = ids;
    fDoc.world->Message(kMsgDWDeleteDataObjects, &chosen);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message.find(secondX), std::wstring::npos);
    EXPECT_EQ(first->GetChildCount(), 0u) << "the computed column went with its input";
    EXPECT_EQ(second->GetChildCount(), 0u);
    EXPECT_EQ(fDoc.UndoText(), fDoc.Undo(L"IDSX_EDITDELETE"));
}

} // namespace
