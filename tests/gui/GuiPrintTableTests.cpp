// A data table printed through GTK's print operation into a PDF file: every row once across the
// sheets, none reaching the footer band, and a sheet printed alone holding the rows it holds in the
// whole job.
#include "GuiPrintSupport.h"

#include "Linux/gtk/LXPrintOperationTables.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

using guiprint::CommandOutput;
using guiprint::PdfPageCount;
using guiprint::PrintJobTest;
using guiprint::StExportTo;

constexpr int kRows = 200;
constexpr int kFirstValue = 10001; // apart from the printed row numbers

// A word of one sheet and where it stands (PDF points from the top).
struct SWord {
    int sheet = 0;
    std::string text;
    double top = 0.0;
    double bottom = 0.0;
};

// The words of every sheet with their boxes.
std::vector<SWord> PdfWords(const std::string& pdf) {
    const std::string html = CommandOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    std::vector<SWord> words;
    int sheet = 0;
    const std::regex word(
        R"re(<word xMin="[-0-9.]+" yMin="([-0-9.]+)" xMax="[-0-9.]+" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<page ") != std::string::npos)
            ++sheet;
        std::smatch m;
        if (std::regex_search(line, m, word))
            words.push_back({sheet, m[3].str(), std::stod(m[1].str()), std::stod(m[2].str())});
    }
    return words;
}

class PrintTableTest : public PrintJobTest {
protected:
    void SetUp() override {
        PrintJobTest::SetUp();
        Open("print/three_pages.ckdx");
        page = app->GetDocument()->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        // The numbers, and two wide columns that keep the table from fitting on one sheet.
        GDataSet* set = app->GetDataWorld()->CreateDataSet(L"Numbers");
        std::vector<uint32_t> ids;
        for (const wchar_t* name : {L"N", L"Wide", L"Wider"}) {
            auto* column = new GColumn(set);
            column->SetName(name, false);
            for (int i = 0; i < kRows; ++i)
                column->AppendValue(ids.empty() ? kFirstValue + i : 2000000.5 + i);
            set->InsertObject(column);
            ids.push_back(column->GetID());
        }
        table = new GUITable(page);
        page->InsertObject(table);
        table->SetXBounds(GRect(0.5, 0.5, 4.5, 5.5));
        table->SetColumnList(ids, true);
        prefs->m_bShowFooter = true;
        prefs->m_footerName = L"Footer";
        prefs->m_bShowFooterDate = false;
    }
    // The table's job into the file; the number of sheets.
    int PrintInto(const std::string& pdf) {
        StExportTo exporting(pdf);
        StScriptMessageBoxes yes; // "print so many pages?"
        table->PrintTableData();
        return PdfPageCount(pdf);
    }

    GPage* page = nullptr;
    GUITable* table = nullptr;
};

TEST_F(PrintTableTest, EveryRowPrintsOnceAboveTheFooter) {
    const std::string pdf = folder + "/table.pdf";
    const int sheets = PrintInto(pdf);
    ASSERT_GE(sheets, 2) << "200 rows take more than one sheet";
    std::map<int, int> seen;
    std::map<int, double> footerTop;
    for (const SWord& w : PdfWords(pdf))
        if (w.text == "Footer")
            footerTop[w.sheet] = w.top;
    for (const SWord& w : PdfWords(pdf)) {
        if (w.text.size() != 5 || w.text[0] != '1')
            continue;
        const int value = std::stoi(w.text);
        if (value < kFirstValue || value >= kFirstValue + kRows)
            continue;
        ++seen[value];
        ASSERT_TRUE(footerTop.count(w.sheet)) << "sheet " << w.sheet << " has its footer";
        EXPECT_LE(w.bottom, footerTop[w.sheet]) << value << " reaches into the footer of sheet " << w.sheet;
    }
    EXPECT_EQ(footerTop.size(), static_cast<size_t>(sheets));
    for (int value = kFirstValue; value < kFirstValue + kRows; ++value)
        EXPECT_EQ(seen[value], 1) << value;
}

TEST_F(PrintTableTest, ASheetPrintedAloneHoldsItsRowsOfTheWholeJob) {
    const std::string whole = folder + "/whole.pdf";
    ASSERT_GE(PrintInto(whole), 2);
    std::vector<std::string> expected;
    for (const SWord& w : PdfWords(whole))
        if (w.sheet == 2)
            expected.push_back(w.text);
    // The second sheet alone, as when it is the page range chosen in GTK's dialog: the first sheet is
    // never drawn.
    const std::string alone = folder + "/alone.pdf";
    {
        guiprint::StRecordHandlerCalls recording;
        for (int sheet = 0; sheet < 10; ++sheet)
            if (sheet != 1)
                guiprint::SkippedSheets().push_back(sheet);
        PrintInto(alone);
    }
    std::vector<std::string> printed;
    for (const SWord& w : PdfWords(alone))
        if (w.sheet == 2)
            printed.push_back(w.text);
    EXPECT_EQ(printed, expected);
}

} // namespace
