#pragma once
// A page with a data world for the table tests: data sets with numeric columns and tables laid out on
// a recording context at 72 pixels per page unit (on screen unless asked otherwise).

#include "graph/GraphTestSupport.h"

#include "page/table/GUITable.h"

#include <memory>
#include <string>
#include <vector>

class TableWorld : public GraphWorld {
public:
    // A table on the page showing the columns, laid out on screen.
    GUITable* AddTable(const std::vector<GColumn*>& columns,
                       const GRect& bounds = GRect(0.5, 0.5, 4.5, 4.5)) {
        auto* table = Page().Add<GUITable>(bounds);
        std::vector<uint32_t> ids;
        for (GColumn* column : columns)
            ids.push_back(column->GetID());
        table->SetColumnList(ids, true);
        LayOut(table);
        return table;
    }
    void LayOut(GUITable* table, bool onScreen = true) {
        fContext = MakeRecordingContext(Target(), 8.0, 6.0);
        fContext.SetOnScreen(onScreen);
        table->ResizeElementAreas(fContext);
    }
    // Lays the table out and draws it in its own coordinates (72 pixels a unit from its corner); the
    // target holds what was drawn.
    void Draw(GUITable* table, bool onScreen = true) {
        LayOut(table, onScreen);
        Target()->Clear();
        table->XDrawSelf(fContext);
    }
    GXDrawingContext& Context() { return fContext; }

private:
    GXDrawingContext fContext;
};

// The rows 0 .. n-1 as values start, start + 1, ...
inline std::vector<double> Rows(int n, double start = 1.0) {
    return Ramp(n, start, 1.0);
}

// A table of two columns of ten rows, A (1 to 10) and B (101 to 110), typed into through its editor.
struct STypedTable {
    TableWorld world;
    GColumn* a = nullptr;
    GColumn* b = nullptr;
    GUITable* table = nullptr;
    STypedTable() {
        GDataSet* set = world.AddDataSet(L"Run 1");
        a = world.AddColumn(set, L"A", L"", Rows(10));
        b = world.AddColumn(set, L"B", L"", Rows(10, 101.0));
        table = world.AddTable({a, b}, GRect(0.5, 0.5, 4.5, 5.9));
    }
    // Opens the editor on the cell, types the text and ends the edit (accepting unless told).
    void Type(GColumn* column, int32_t row, const std::wstring& text, bool accept = true) {
        table->SelectCell(column->GetID(), row);
        table->BeginLocalEdit(std::wstring());
        ASSERT_TRUE(table->IsLocalEditActive());
        table->GetEditor().OSSetText(text);
        table->EndLocalEdit(accept);
    }
    size_t UndoSteps() { return world.Page().Host().fUndoSteps.size(); }
    // Two ticks of the pause timer without typing between them: what was kept otherwise is told.
    void PauseTyping() {
        table->Message(kMsgTableTellKeptValues, nullptr);
        table->Message(kMsgTableTellKeptValues, nullptr);
    }
};
