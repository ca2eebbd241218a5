// A document holding a data table (two data sets, a hidden column, a date column, set widths, start
// row 37, black and white, a cell being edited) opens from its fixture and saves to the same bytes.
#include "DocumentOpenSaveTests.h"

#include "app/GMenuDispatcher.h"
#include "app/GMenuEnabling.h"
#include "core/GKRXStream.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "data/STextImportRequest.h"
#include "page/table/GUITable.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kFixture = "documents/table/table.ckdx";

std::string WithoutBuildTime(std::string text) {
    const std::string open = "<ApplicationBuildDateTime>", close = "</ApplicationBuildDateTime>";
    const size_t from = text.find(open), to = text.find(close);
    if (from != std::string::npos && to != std::string::npos && to > from)
        text.erase(from + open.size(), to - from - open.size());
    return text;
}

class TableDocumentTest : public DocumentFilesTest {
protected:
    GColumn* AddColumn(GDataSet* set, const wchar_t* name, int rows, double start) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        for (int i = 0; i < rows; ++i)
            column->AppendValue(start + 0.5 * i);
        set->AddColumn(column, false);
        return column;
    }
    // The table of the fixture, built as a user would.
    void BuildDocument() {
        GDataSet* first = app.world->CreateDataSet(L"Run 1");
        GDataSet* second = app.world->CreateDataSet(L"Run 2");
        GColumn* time = AddColumn(first, L"Time", 60, 0.0);
        GColumn* hidden = AddColumn(first, L"Hidden", 60, 1.0);
        GColumn* date = AddColumn(first, L"Date", 60, 1.0e9);
        date->SetDataType(kColumnTimeOfDay2);
        GColumn* other = AddColumn(second, L"Position", 45, 3.0);
        hidden->SetVisible(false);
        GPage* page = doc.GetCurrentPage();
        ASSERT_NE(page, nullptr);
        auto* table = new GUITable(page);
        page->InsertObject(table);
        table->SetXBounds(GRect(0.5, 0.5, 4.5, 5.0));
        table->SetColumnList({time->GetID(), hidden->GetID(), date->GetID(), other->GetID()}, true);
        table->SetColumnWidth(time->GetID(), 1.25);
        table->SetColumnWidth(date->GetID(), 0.8);
        table->SetStartIndex(37);
        table->SetDisplayBlackAndWhite(true);
        table->ResizeElementAreas(page->GetDrawingContext()); // the edited cell must be on screen
        table->SelectCell(other->GetID(), 40);
        table->BeginLocalEdit(std::wstring());
        doc.SetModified(true);
    }
};

TEST_F(TableDocumentTest, FixtureOpensAndSavesToTheSameBytes) {
    const std::string fixture = ReadTestFile(FixturePath(kFixture));
    ASSERT_TRUE(Open(Wide(FixturePath(kFixture))));
    DeliverAllPendingMessages();
    GPage* page = doc.GetCurrentPage();
    ASSERT_NE(page, nullptr);
    const std::vector<GStdObject*> tables = page->GetChildVectorOfType(kTypePageTable);
    ASSERT_EQ(tables.size(), 1u);
    auto* table = static_cast<GUITable*>(tables[0]);
    EXPECT_EQ(table->GetColumnIDVector().size(), 4u);
    EXPECT_EQ(table->GetVisibleColumnIDs().size(), 3u);
    EXPECT_EQ(table->GetStartIndex(), 37u);
    EXPECT_TRUE(table->GetDisplayBlackAndWhite());
    EXPECT_EQ(table->GetColumnWidth(table->GetColumnIDVector()[2]), 0.8); // the date column stays narrow
    EXPECT_EQ(table->GetSavedEditCell().m_row, 40);
    ASSERT_TRUE(SaveTo(PathOf("table.ckdx")));
    EXPECT_EQ(WithoutBuildTime(ReadTestFile(folder + "/table.ckdx")), WithoutBuildTime(fixture));
}

// The fixture was saved from this document (object IDs depend on what the process made before).
TEST_F(TableDocumentTest, ABuiltTableSavesItsSettingsWithItsEditEnded) {
    BuildDocument();
    ASSERT_TRUE(SaveTo(PathOf("table.ckdx")));
    const std::string built = ReadTestFile(folder + "/table.ckdx");
    for (const char* element : {"<StartIndex> 37 </StartIndex>",
                                "<DisplayBlackAndWhite> 1 </DisplayBlackAndWhite>", " 1.25 </TableColumn>"})
        EXPECT_NE(built.find(element), std::string::npos) << element;
    // The person's save ends the cell's edit first: the file holds no edit in progress (the fixture's,
    // written before saves did so, still reads and goes back as read).
    EXPECT_EQ(built.find("<TableEditActive>"), std::string::npos);
}

// A selected table goes with Delete whether or not the click that selected it gave it the keyboard
// focus, and Undo brings it back with its columns.
TEST_F(TableDocumentTest, DeleteRemovesTheSelectedTableAndUndoBringsItBack) {
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        ASSERT_TRUE(Open(Wide(FixturePath(kFixture))));
        DeliverAllPendingMessages();
        GPage* page = doc.GetCurrentPage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetChildVectorOfType(kTypePageTable).size(), 1u);
        auto* table = static_cast<GUITable*>(page->GetChildVectorOfType(kTypePageTable)[0]);
        table->EndLocalEdit(true);
        table->SelectAllCells(false);
        page->SelectAll(false);
        table->SetSelected(true);
        table->SetFocused(focused);
        app.application.ClearUndoAndRedo();

        ASSERT_TRUE(IsMenuItemEnabled(L"Dele"));
        GMenuDispatcher dispatcher;
        EXPECT_TRUE(dispatcher.Dispatch(L"Dele"));
        DeliverAllPendingMessages();
        EXPECT_TRUE(page->GetChildVectorOfType(kTypePageTable).empty());
        EXPECT_EQ(app.application.GetUndoCount(), 1u);

        app.application.DoAppUndo();
        DeliverAllPendingMessages();
        page = doc.GetCurrentPage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetChildVectorOfType(kTypePageTable).size(), 1u);
        EXPECT_EQ(
            static_cast<GUITable*>(page->GetChildVectorOfType(kTypePageTable)[0])->GetColumnIDVector().size(),
            4u);
    }
}

// Run 1's "Date", a time-of-day column, through Export > Text File and back: the export writes each
// cell's stored number (seconds after the column's start time) in full, under its names and units;
// its header has no line that records a column's kind or start time, so the import reads a column of
// those numbers, every one exact, and makes no time-of-day column of it (its clock times, taken from
// the moment of the import, would all be wrong).
TEST_F(TableDocumentTest, ATimeOfDayColumnComesBackFromTheTextExportAsItsExactNumbers) {
    ASSERT_TRUE(Open(Wide(FixturePath(kFixture))));
    DeliverAllPendingMessages();
    GDataSet* run = nullptr;
    for (uint32_t id : app.world->GetChildIDsOfType(kTypeDataSet))
        if (auto* set = app.world->GetDataSetByID(id); set != nullptr && set->GetName() == L"Run 1")
            run = set;
    ASSERT_NE(run, nullptr);
    GColumn* date = nullptr;
    for (uint32_t id : app.world->GetColumnIDsInDataSet(run->GetID()))
        if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)); column->GetName() == L"Date")
            date = column;
    ASSERT_NE(date, nullptr);
    ASSERT_TRUE(date->IsTimeOfDay()) << "the fixture's Date is a time-of-day column";
    std::vector<double> stored;
    for (uint32_t row = 0; row < date->GetNumRows(); ++row) {
        double value = 0.0;
        ASSERT_TRUE(date->GetValue(row, value, false));
        stored.push_back(value);
    }
    ASSERT_EQ(stored.size(), 60u);
    EXPECT_EQ(stored[1], 1.0e9 + 0.5) << "half seconds the clock text does not show";

    const std::wstring path = PathOf("run1.txt");
    {
        GKRXStream stream;
        ASSERT_TRUE(stream.Open(path, std::ios_base::out));
        std::vector<uint32_t> sets{run->GetID()};
        app.world->TextExportDataSets(stream, &sets);
        stream.Close();
    }
    const std::vector<uint32_t> before = app.world->GetChildIDsOfType(kTypeDataSet);
    STextImportRequest request;
    request.path = path;
    StScriptMessageBoxes boxes;
    ASSERT_EQ(GetObjectByID(kTypeSourceServer)->Message(kMsgImportTextFile, &request), 0);
    GColumn* read = nullptr;
    for (uint32_t id : app.world->GetChildIDsOfType(kTypeDataSet))
        if (std::find(before.begin(), before.end(), id) == before.end())
            for (uint32_t column : app.world->GetColumnIDsInDataSet(id))
                if (auto* c = dynamic_cast<GColumn*>(GetObjectByID(column)); c->GetName() == L"Date")
                    read = c;
    ASSERT_NE(read, nullptr) << "the export's Date came back";
    EXPECT_FALSE(read->IsTimeOfDay()) << "no kind the file does not record";
    EXPECT_EQ(read->GetUnits(), date->GetUnits());
    ASSERT_GE(read->GetNumRows(), stored.size());
    for (uint32_t row = 0; row < stored.size(); ++row) {
        double value = 0.0;
        EXPECT_TRUE(read->GetValue(row, value, false)) << "row " << row;
        EXPECT_EQ(value, stored[row]) << "row " << row;
    }
}

} // namespace
