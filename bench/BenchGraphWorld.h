#pragma once
// The data world of the graph and column-tree benchmarks: many data sets of sensor columns, and a
// page with a Cartesian graph of the first one.

#include "BenchSupport.h"

#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// A data set and its columns.
struct SSensorRun {
    GDataSet* set;
    std::vector<GColumn*> columns;
};

// Adds data sets "Run 1", "Run 2", ... of columns sensor columns of rows readings each (see
// AddSensorColumns; set s reads from column s on).
inline std::vector<SSensorRun> AddSensorRuns(GDataWorld* world, int sets, int columns, int64_t rows) {
    std::vector<SSensorRun> runs;
    for (int s = 0; s < sets; ++s) {
        GDataSet* set = world->CreateDataSet(L"Run " + std::to_wstring(s + 1));
        runs.push_back({set, AddSensorColumns(set, columns, rows, s)});
    }
    return runs;
}

// A 10 x 8 page on the document with a Cartesian graph of the run: its first column on x, the next
// two on the left y axis.
inline GUIGraphCartesian* AddGraphOfRun(GStdObject& document, const std::vector<GColumn*>& run) {
    auto* page = new GPage(&document);
    document.InsertObject(page);
    page->SetPageBounds(GRect(0.0, 0.0, 10.0, 8.0));
    auto* graph = new GUIGraphCartesian(page);
    page->InsertObject(graph);
    graph->SetXBounds(GRect(0.5, 0.5, 8.5, 6.5));
    graph->SetXColumn(run[0]->GetID(), true);
    graph->AddYColumn(run[1]->GetID(), 0);
    graph->AddYColumn(run[2]->GetID(), 0);
    return graph;
}

} // namespace bench
