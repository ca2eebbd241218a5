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
