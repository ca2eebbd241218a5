// The data table's options record and the edit of the selected tables' options.
#include "table/TableTestSupport.h"

#include "page/options/GOptionEdit.h"

#include <gtest/gtest.h>

namespace {

struct TwoTables {
    TwoTables() {
        GDataSet* set = world.AddDataSet(L"Run 1");
        a = world.AddColumn(set, L"A", L"", Rows(5));
        b = world.AddColumn(set, L"B", L"", Rows(5, 11.0));
        first = world.AddTable({a, b}, GRect(0.5, 0.5, 3.5, 4.5));
        second = world.AddTable({b}, GRect(4.0, 0.5, 7.0, 4.5));
    }
    std::vector<uint32_t> Ids(std::initializer_list<GColumn*> columns) {
        std::vector<uint32_t> ids;
        for (GColumn* column : columns)
            ids.push_back(column->GetID());
        return ids;
    }
    TableWorld world;
    GColumn* a = nullptr;
    GColumn* b = nullptr;
    GUITable* first = nullptr;
    GUITable* second = nullptr;
};

TEST(TableOptionsEditTest, TablesShowingDifferentColumnsOpenWithNoneAndKeepTheirOwn) {
    TwoTables t;
    t.second->SetDisplayBlackAndWhite(true);
    SGUITableDlgOptions shown;
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSTableOptionsDialog");
        auto* options = std::any_cast<SGUITableDlgOptions*>(record);
        shown = *options;
        options->m_setBlackAndWhite = true; // the user clicks the mixed box once
        options->m_blackAndWhite = false;
        options->m_fontSize = 14;
        return true;
    });
    t.world.Page().App().fMessages.clear();
    EXPECT_TRUE(t.world.Page().Page()->EditTableOptions({t.first, t.second}));
    EXPECT_FALSE(shown.m_setColumns);
    EXPECT_TRUE(shown.m_columnIDs.empty());
    EXPECT_FALSE(shown.m_setBlackAndWhite);
    EXPECT_TRUE(shown.m_setFontSize);

    EXPECT_EQ(t.first->GetColumnIDVector(), t.Ids({t.a, t.b}));
    EXPECT_EQ(t.second->GetColumnIDVector(), t.Ids({t.b}));
    for (GUITable* table : {t.first, t.second}) {
        EXPECT_FALSE(table->GetDisplayBlackAndWhite());
        EXPECT_EQ(table->GetTextStyle().m_size, 14);
    }
    const auto& undo = t.world.Page().Host().fUndoSteps;
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0], std::make_pair(std::wstring(L"IDSX_ONTABLEOPTIONS"), false));
    EXPECT_EQ(t.world.Page().App().fMessages, (std::vector<int32_t>{52, 573}));
}

TEST(TableOptionsEditTest, OpeningTheOptionsDiscardsATypedCell) {
    TwoTables t;
    t.first->SelectCell(t.a->GetID(), 0);
    t.first->BeginLocalEdit(std::wstring());
    ASSERT_TRUE(t.first->IsLocalEditActive());
    t.first->GetEditor().OSSetText(L"99");
    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
    EXPECT_FALSE(t.world.Page().Page()->EditTableOptions({t.first}));
    EXPECT_FALSE(t.first->IsLocalEditActive());
    double value = 0.0;
    EXPECT_TRUE(t.a->GetValue(0, value, true));
    EXPECT_EQ(value, 1.0);
    EXPECT_TRUE(t.world.Page().Host().fUndoSteps.empty());
}

TEST(TableOptionsEditTest, ApplyingTheRecordTakesOnlyFlaggedValues) {
    TwoTables t;
    GUITable& table = *t.first;
    const GRect before = table.GetXBounds();
    struct Case {
        const char* what;
        int32_t size;
        bool setSize;
        int32_t expectedSize;
        bool grows;
        size_t assertions;
    } cases[] = {
        {"unflagged size", 30, false, 12, false, 0},
        {"smaller size", 9, true, 9, false, 0},
        {"large size grows the table", 72, true, 72, true, 0},
        {"size 0 refused", 0, true, 72, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.SetXBounds(before);
        SGUITableDlgOptions options = table.GetSGUITableDlgOptions();
        options.m_setColumns = false;
        options.m_columnIDs.clear();
        options.m_setFontSize = c.setSize;
        options.m_fontSize = c.size;
        StRecordAssertions assertions;
        table.SetSGUITableDlgOptions(options);
        EXPECT_EQ(assertions.Count(), c.assertions);
        EXPECT_EQ(table.GetTextStyle().m_size, c.expectedSize);
        EXPECT_EQ(table.GetColumnIDVector(), t.Ids({t.a, t.b}));
        const GRect after = table.GetXBounds();
        EXPECT_EQ(after.bottom > before.bottom, c.grows);
        EXPECT_GE(after.right, before.right);
    }
}

TEST(TableOptionsEditTest, ADoubleClickOnTheCellsOpensTheTableOptionsAndOnAHeadingTheColumns) {
    TwoTables t;
    t.first->SetSelected(true);
    std::vector<std::string> names;
    StScriptDialogs dialogs([&](const std::string& name, std::any) {
        names.push_back(name);
        return false;
    });
    const auto doubleClick = [&](const wchar_t* area, const GRealPoint& local) {
        GXMouseEvent event;
        event.kind = GXMouseEvent::kDown;
        event.point = t.first->LocalToPagePoint(local);
        event.clickCount = 2;
        event.areaName = area;
        return t.first->HandleDoubleClick(event);
    };
    const GRect cells = t.first->GetArea(L"GXE_TableCells").rect;
    const GRect headings = t.first->GetArea(L"GXE_TableColumnNames").rect;
    const GRealPoint inFirstColumn(headings.left + 0.05, (headings.top + headings.bottom) / 2);
    EXPECT_FALSE(doubleClick(L"GXE_TableCells", GRealPoint(cells.left + 0.05, cells.top + 0.05)));
    EXPECT_EQ(names, std::vector<std::string>{"OSTableOptionsDialog"});
    names.clear();
    EXPECT_TRUE(doubleClick(L"GXE_TableColumnNames", inFirstColumn));
    EXPECT_EQ(names.size(), 1u);
    EXPECT_NE(names, std::vector<std::string>{"OSTableOptionsDialog"});
}

} // namespace
